#include "game/menus/MenuBox.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/gameplay/props/Box.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuBox, 0);
ENGINE_REFLECT(MenuBox, ENGINE_FIELD(bBreak));

void MenuBox::Display() {
    AMenu::Display();
    SlideIn(AMenu::PROMPT_SLIDE);
}

void MenuBox::Activate(Box* box) {
    _selectedBox = box;
    if (!bBreak) {
        if (!isShown()) Display();
        return;
    }
    bBreak->onClick.RemoveAll();
    engine::Ref<Box> target(box);
    bBreak->onClick.Add(this, [this, target] {
        if (Box* b = target.get()) b->Break();
        Deactivate();
    });
    if (!isShown()) Display();
}

void MenuBox::Deactivate() {
    if (Box* b = _selectedBox.get()) b->Deselect();
    _selectedBox = nullptr;
    Hide();
}

}  // namespace Mirafen
