#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TimedCall.h"
#include "game/menus/AMenu.h"

namespace engine {
class GameObject;
class Template;
class Transform;
namespace ui {
class Image;
class Slider;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

// The charge screen of a charged special: charges fly up the screen and each tap fills the gauge by a
// twentieth.
class MenuUltimate : public AMenu {
public:
    static constexpr float FORCE_UP = 150000.f;
    static constexpr float FORCE_SIDE = 10000.f;
    static constexpr int CHARGES = 21;
    static constexpr float SPAWN_WINDOW = 2.5f;
    static constexpr float FADE = 1.f;

    std::shared_ptr<engine::Template> chargeTemplate;
    engine::Ref<engine::Transform> trash;
    engine::Ref<engine::ui::Slider> sJauge;
    engine::Ref<engine::ui::Image> iPerfect;

    // Starts a run: count, gauge and sign reset, 21 charges timed over the first 2.5 s.
    void Display() override;
    // Fades the gauge, then clears the run's charges and bursts and hides the screen 1 s later.
    void Hide() override;
    // One charge spawned at the bottom and thrown up.
    engine::GameObject* GenerateCharges();
    void AddCharge();
    // Charges tapped over 20 (above 1 past 20 taps).
    float GetCharge() const { return static_cast<float>(_charge) / 20.f; }

private:
    void PlayPerfect();
    void ResetPerfect(bool shown);
    void ClearRun();

    int _charge = 0;
    engine::TimedCall _cleanup;
};

}  // namespace Mirafen
