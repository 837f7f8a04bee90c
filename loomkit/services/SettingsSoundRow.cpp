/*
 * Keeps a switch and a volume slider in step: each widget's change handler sets the other widget,
 * then or before that passes the change on to the actions given at binding.
 */
#include "loomkit/services/SettingsSoundRow.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Mirafen::Loomkit {

void SettingsSoundRow::Bind(const engine::Object* owner, engine::ui::Toggle* toggle,
                            engine::ui::Slider* slider, bool enabled, float sliderValue,
                            ToggleAction onToggle, SliderAction onSlider) {
    _toggle = toggle;
    _slider = slider;
    _onToggle = std::move(onToggle);
    _onSlider = std::move(onSlider);
    if (toggle) toggle->SetIsOn(enabled);
    if (slider) slider->SetValue(sliderValue);
    if (toggle) toggle->onValueChanged.Add(owner, [this](bool value) { OnToggleChanged(value); });
    if (slider) slider->onValueChanged.Add(owner, [this](float value) { OnSliderChanged(value); });
}

void SettingsSoundRow::OnToggleChanged(bool value) {
    if (_onToggle) _onToggle(value);
    if (_fromSlider) return;
    if (engine::ui::Slider* slider = _slider.get()) slider->SetValue(value ? 10.f : 0.f);
}

// Dragging from 0 to 4 switches the row on with the flag raised, so the switch handler runs its
// action but leaves the slider at 4; the volume action then gets 4.
void SettingsSoundRow::OnSliderChanged(float value) {
    if (engine::ui::Toggle* toggle = _toggle.get()) {
        _fromSlider = true;
        toggle->SetIsOn(value != 0);
        _fromSlider = false;
    }
    if (_onSlider) _onSlider(value);
}

}  // namespace Mirafen::Loomkit
