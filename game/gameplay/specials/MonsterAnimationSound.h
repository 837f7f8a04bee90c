#pragma once

#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// Attack sounds called by name from the monster models' animation events.
class MonsterAnimationSound : public Loomkit::MFBehaviour {
public:
    void ChargeAttack();
    void BigAttack();
    void ClapHand();
};

}  // namespace Mirafen
