#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// Drives the player's view camera around special attacks and resets, and shakes the view rig.
class Cam : public Loomkit::MFBehaviour {
public:
    void DayMode();
    void NightMode();
    void GoToSpecialAttackSpot();
    void GoToPlayerSpot(std::function<void()> action);
    void ResetToPlayerSpot();
    void Shake(float strength, float duration);
    void Reset();

    engine::Ref<engine::Camera> mfCamera;
    engine::Ref<engine::Camera> occlusionCamera;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Transform* Rig() const;
};

}  // namespace Mirafen
