#pragma once

#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// Trigger at the home door: offers the way home while the player is outside.
class GoHome : public Loomkit::MFBehaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Mirafen
