/*
 * Turns a pointer click into Press, which runs the onClick listeners only while the button is
 * active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Button, 0);

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    MarkStale();
}

}  // namespace engine::ui
