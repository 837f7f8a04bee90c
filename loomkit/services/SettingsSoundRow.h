#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class Slider;
class Toggle;
}  // namespace engine::ui

namespace Mirafen::Loomkit {

// One sound row of the settings window: a switch and a 0..10 volume slider kept consistent. Switching the
// row on or off moves the slider to 10 or 0; moving the slider switches the row on, or off at 0.
class SettingsSoundRow {
public:
    using ToggleAction = std::function<void(bool)>;
    using SliderAction = std::function<void(float)>;

    // Shows the saved state (before any listener, so nothing is saved), then listens to both widgets for
    // as long as `owner` lives.
    void Bind(const engine::Object* owner, engine::ui::Toggle* toggle, engine::ui::Slider* slider,
              bool enabled, float sliderValue, ToggleAction onToggle, SliderAction onSlider);

private:
    void OnToggleChanged(bool value);
    void OnSliderChanged(float value);

    engine::Ref<engine::ui::Toggle> _toggle;
    engine::Ref<engine::ui::Slider> _slider;
    ToggleAction _onToggle;
    SliderAction _onSlider;
    // Set while the slider itself switches the row, so the switch does not move the slider away from
    // where the player put it.
    bool _fromSlider = false;
};

}  // namespace Mirafen::Loomkit
