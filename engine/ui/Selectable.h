#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Colours of a selectable's states, multiplied with its target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1};
    Color disabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5f};
    float colorMultiplier = 1;
};

// Base of the widgets a touch operates (button, toggle, slider, drop-down, input field). A selectable that
// is not interactable, or that sits under a canvas group that is not, takes touches but does nothing.
class Selectable : public UIBehaviour, public IPointerHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable and allowed by every canvas group above.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);

    bool isPressed() const { return pressed_; }

    bool acceptsPointer() const override { return isActiveAndEnabled() && IsInteractable(); }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

    void Awake() override;
    void OnDisable() override;

    // Applies the state colour to the target graphic; the UI calls it while rebuilding.
    void UpdateTint(bool groupsAllow);

protected:
    // Selection by the event system (an input field starts or ends editing).
    friend class EventSystem;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    bool pressed_ = false;
};

}  // namespace engine::ui
