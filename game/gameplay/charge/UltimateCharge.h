#pragma once

#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// One tappable charge of the charge screen.
class UltimateCharge : public Loomkit::MFBehaviour {
public:
    // The player's tap: one more charge on the charge screen, then the charge bursts.
    void Touch();
    // Leaves a "ChargeEffect" burst where the charge was, under the charge screen's trash, and goes.
    void Destruct();
};

}  // namespace Mirafen
