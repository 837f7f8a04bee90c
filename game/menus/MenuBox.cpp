/*
 * Tracks the box in reach, breaks it on a press and raises the quest event; Activate and
 * Deactivate set and clear that box.
 */
#include "game/menus/MenuBox.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/props/Box.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuBox, 0);
ENGINE_REFLECT(MenuBox, ENGINE_FIELD(bBreak));

void MenuBox::Awake() {
    AMenu::Awake();
    if (bBreak)
        bBreak->onClick.Add(this, [this] {
            // The break closes this prompt, which forgets the box.
            if (Box* box = _selectedBox.get()) box->Break();
            Game::RaiseQuestEvent("Box");
        });
}

void MenuBox::Display() {
    AMenu::Display();
    SlideIn(AMenu::PROMPT_SLIDE);
}

void MenuBox::Activate(Box* box) {
    _selectedBox = box;
    // A second box replaces the first without a new slide when the prompt is already up.
    if (!isShown()) Display();
}

void MenuBox::Deactivate() {
    // Cleared before hiding, so no later press can reach the old box.
    _selectedBox = nullptr;
    Hide();
}

Box* MenuBox::selectedBox() const {
    return _selectedBox.get();
}

}  // namespace Mirafen
