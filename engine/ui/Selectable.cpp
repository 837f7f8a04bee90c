/*
 * Tracks whether a widget is pressed and interactable, and turns that into a tint on its target
 * graphic. Changes that go through UpdateTint show at once, while new colours or a new target only
 * mark the widget stale and show at the next UpdateTint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::Awake() {
    UIBehaviour::Awake();
    // The usual set-up: the graphic on the same object shows the state.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    // Disabling ends a press in progress, so enabling again does not bring the pressed colour
    // back.
    if (!v) pressed_ = false;
    UpdateTint(CanvasGroup::GroupsAllowInteraction(gameObject()));
    MarkStale();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic is no longer reached by UpdateTint, so it would keep its last state colour
    // for good.
    if (Graphic* old = targetGraphic_.get()) old->SetTint(Color::white());
    targetGraphic_ = g;
    MarkStale();
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    if (t == Transition::None)
        if (Graphic* g = targetGraphic_.get()) g->SetTint(Color::white());
    MarkStale();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    MarkStale();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    UpdateTint(true);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    UpdateTint(CanvasGroup::GroupsAllowInteraction(gameObject()));
}

void Selectable::OnDisable() {
    pressed_ = false;
    UIBehaviour::OnDisable();
}

void Selectable::UpdateTint(bool groupsAllow) {
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    // Disabled wins over pressed, whether the widget itself or a group above it is the cause.
    const Color& state = !(interactable_ && groupsAllow) ? colors_.disabledColor
                         : pressed_                      ? colors_.pressedColor
                                                         : colors_.normalColor;
    g->SetTint(state * colors_.colorMultiplier);
}

}  // namespace engine::ui
