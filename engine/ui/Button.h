#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Runs onClick when a press and its release land on it while it is interactable. Every listener of one
// click runs, even when an earlier one makes the button non-interactable, hides or destroys it; listeners
// added or removed during a click take effect from the next click.
class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData&) override;
    // A click from code: the same as a tap, when active and interactable.
    void Press();
};

}  // namespace engine::ui
