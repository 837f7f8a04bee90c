#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// One sliding door of the shop: its transform and its open and closed local x.
struct SlidingDoor {
    engine::Ref<engine::Transform> door;
    float xDestination = 0;
    float xInitial = 0;
};

// Trigger at the shop entrance: slides the doors open while the player is inside.
class Shop : public Loomkit::MFBehaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Enable();
    void Disable();

    std::vector<engine::Ref<engine::GameObject>> toHides;
    std::vector<SlidingDoor> doors;

private:
    void MoveDoors(bool open);
};

}  // namespace Mirafen
