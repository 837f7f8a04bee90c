/*
 * Holds the wild monster or duo the player may challenge and keeps its selected state in step with
 * the prompt. Either Activate overload swaps the target and shows the menu, the button starts the
 * clash, and Deactivate deselects and hides.
 */
#include "game/menus/MenuAgro.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/pairs/Duo.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuAgro, 0);
ENGINE_REFLECT(MenuAgro, ENGINE_FIELD(bFight));

void MenuAgro::Awake() {
    AMenu::Awake();
    if (bFight)
        bFight->onClick.Add(this, [this] {
            PlaySfx("Encounter", 1.f);
            Duo* duo = _selectedDuo.get();
            Monster* m = _selectedEnemy.get();
            // A monster with an owner fights through that owner's duo; only an ownerless one
            // launches its own clash.
            if (!duo && m) duo = m->owner.get();
            if (duo)
                duo->LaunchClash();
            else if (m)
                m->LaunchClash();
        });
}

void MenuAgro::Display() {
    AMenu::Display();
    SlideIn(AMenu::PROMPT_SLIDE);
}

void MenuAgro::Activate(Duo* duo) {
    // The old monster is deselected even if the new duo owns it, because Select below marks it
    // again.
    if (Monster* m = _selectedEnemy.get()) m->Deselect();
    if (Duo* d = _selectedDuo.get(); d && d != duo) d->Deselect();
    _selectedEnemy = duo ? duo->monster.get() : nullptr;
    _selectedDuo = duo;
    if (Monster* m = _selectedEnemy.get()) m->Select();
    if (duo) duo->Select();
    if (!isShown()) Display();
}

void MenuAgro::Activate(Monster* monster) {
    if (Duo* d = _selectedDuo.get()) d->Deselect();
    // Choosing the same monster again skips the Deselect, so its selection isn't dropped in
    // between.
    if (Monster* m = _selectedEnemy.get(); m && m != monster) m->Deselect();
    _selectedDuo = nullptr;
    _selectedEnemy = monster;
    if (monster) monster->Select();
    if (!isShown()) Display();
}

void MenuAgro::Deactivate() {
    if (Monster* m = _selectedEnemy.get()) m->Deselect();
    if (Duo* d = _selectedDuo.get()) d->Deselect();
    _selectedEnemy = nullptr;
    Hide();
}

Monster* MenuAgro::selectedEnemy() const {
    return _selectedEnemy.get();
}

Duo* MenuAgro::selectedDuo() const {
    return _selectedDuo.get();
}

}  // namespace Mirafen
