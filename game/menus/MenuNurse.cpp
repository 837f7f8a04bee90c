/*
 * Shows the prompt for one nurse and passes that nurse on to the nursery panel. Activate may be
 * called again for another nurse while the prompt is up; it then only changes the target.
 */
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

void MenuNurse::Activate(Nurse* target) {
    nurse = target;
    _isActive = true;
    if (bBreak) {
        bBreak->gameObject().SetActive(true);
        // Repeated Activate calls would otherwise stack listeners, and one press would open the
        // nursery several times.
        bBreak->onClick.RemoveAll();
        bBreak->onClick.Add(this, [this] { OpenNursery(); });
    }
    if (!isShown()) Display();
}

void MenuNurse::OpenNursery() {
    Game* g = game();
    Nurse* target = nurse.get();
    // The nurse is held by Ref and may have gone since the prompt opened; the press is then
    // ignored.
    if (!g || !g->menuNursery || !target) return;
    g->menuNursery->Display();
    g->menuNursery->nurse = target;
    Deactivate();
}

void MenuNurse::Deactivate() {
    _isActive = false;
    if (bBreak) bBreak->gameObject().SetActive(false);
    Hide();
}

}  // namespace Mirafen
