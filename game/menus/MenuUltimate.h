#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class Slider;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

// The charge screen of a charged special.
class MenuUltimate : public AMenu {
public:
    engine::Ref<engine::Transform> trash;
    engine::Ref<engine::ui::Slider> sJauge;
    engine::Ref<engine::ui::Image> iPerfect;

    void Display() override;
    void Hide() override;
    float GetCharge() const { return static_cast<float>(_charge) / 20.f; }
    void AddCharge() { ++_charge; }

private:
    int _charge = 0;
};

}  // namespace Mirafen
