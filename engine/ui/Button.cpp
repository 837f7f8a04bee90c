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
    // The name is copied: a listener may destroy the button.
    std::string name = gameObject().name();
    try {
        onClick.Invoke();
    } catch (const std::exception& e) {
        Log::Error("Button '" + name + "': a click listener threw: " + e.what());
    } catch (...) {
        Log::Error("Button '" + name + "': a click listener threw");
    }
    MarkStale();
}

}  // namespace engine::ui
