#pragma once

#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// Root component of a species' special-attack effect. The attacker instantiates its specialTemplate at its
// own position and rotation under the game's trash holder and calls LaunchCharge() once, right after. The
// effect's timed calls and tweens belong to this component, so they stop when the trash holder (and the
// instance with it) goes away; an effect never deals damage and never destroys itself.
class MonsterSpecial : public Loomkit::MFBehaviour {
public:
    // Starts the effect's timeline; the base shows nothing.
    virtual void LaunchCharge() {}
};

}  // namespace Mirafen
