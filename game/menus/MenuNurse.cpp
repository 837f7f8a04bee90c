#include "game/menus/MenuNurse.h"

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/props/Nurse.h"
#include "game/menus/MenuNursery.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuNurse, 0);
ENGINE_REFLECT(MenuNurse, ENGINE_FIELD(bBreak));

void MenuNurse::Display() {
    AMenu::Display();
    SlideIn(AMenu::PROMPT_SLIDE);
}

void MenuNurse::Activate(Nurse* nurse) {
    _nurse = nurse;
    if (bBreak) {
        bBreak->gameObject().SetActive(true);
        bBreak->onClick.RemoveAll();
        engine::Ref<Nurse> target(nurse);
        bBreak->onClick.Add(this, [this, target] {
            Game* g = game();
            if (!g || !g->menuNursery || !target) return;
            g->menuNursery->Display();
            g->menuNursery->nurse = target.get();
        });
    }
    if (!isShown()) Display();
}

void MenuNurse::Deactivate() {
    _nurse = nullptr;
    Hide();
}

}  // namespace Mirafen
