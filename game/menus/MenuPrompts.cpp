/*
 * Holds the small prompts that slide in when the player is near or has picked something: an enemy,
 * an arena, an article, a box or a nurse. A caller passes the target to Activate, which stores it
 * where the prompt needs it and shows the prompt unless it is already up, so changing target does
 * not replay the slide. Deactivate drops the target and hides the prompt. Targets are kept as Refs
 * and tested on use, because they can disappear while the prompt is open.
 */
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/props/Box.h"
#include "game/gameplay/props/Nurse.h"
#include "game/menus/MenuAgro.h"
#include "game/menus/MenuArena.h"
#include "game/menus/MenuArticle.h"
#include "game/menus/MenuBox.h"
#include "game/menus/MenuNurse.h"
#include "game/menus/MenuNursery.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuAgro, 0);
ENGINE_REFLECT(MenuAgro, ENGINE_FIELD(bFight));
ENGINE_REGISTER_COMPONENT(MenuArena, 0);
ENGINE_REFLECT(MenuArena, ENGINE_FIELD(bGo));
ENGINE_REGISTER_COMPONENT(MenuArticle, 0);
ENGINE_REFLECT(MenuArticle, ENGINE_FIELD(bBuy));
ENGINE_REGISTER_COMPONENT(MenuBox, 0);
ENGINE_REFLECT(MenuBox, ENGINE_FIELD(bBreak));
ENGINE_REGISTER_COMPONENT(MenuNurse, 0);
ENGINE_REFLECT(MenuNurse, ENGINE_FIELD(bBreak));

constexpr float PROMPT_SLIDE = 0.5f;

void MenuAgro::Awake() {
    AMenu::Awake();
    if (bFight)
        bFight->onClick.Add(this, [this] {
            PlaySfx("Encounter", 1.f);
            Duo* duo = _selectedDuo.get();
            // A single selected monster fights through its owner, so the clash is launched on a
            // Duo either way. With neither alive, the press only plays the sound.
            if (!duo)
                if (Monster* m = _selectedEnemy.get()) duo = m->owner.get();
            if (duo) duo->LaunchClash();
        });
}

void MenuAgro::Display() {
    AMenu::Display();
    SlideIn(PROMPT_SLIDE);
}

// A duo and a lone monster exclude each other: choosing one deselects and forgets the other. A
// repeated call with the same duo skips its Deselect, so the selection does not drop and return.
void MenuAgro::Activate(Duo* duo) {
    if (Monster* m = _selectedEnemy.get()) m->Deselect();
    if (Duo* d = _selectedDuo.get(); d && d != duo) d->Deselect();
    _selectedEnemy = nullptr;
    _selectedDuo = duo;
    if (duo) duo->Select();
    if (!isShown()) Display();
}

void MenuAgro::Activate(Monster* monster) {
    if (Duo* d = _selectedDuo.get()) d->Deselect();
    // Only a different monster is deselected; the same one stays selected.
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

void MenuArena::Display() {
    AMenu::Display();
    SlideIn(0.25f);
}

void MenuArticle::Display() {
    AMenu::Display();
    SlideIn(PROMPT_SLIDE);
}

void MenuArticle::Activate(Article*) {
    if (!isShown()) Display();
}

void MenuArticle::Deactivate() {
    Hide();
}

void MenuBox::Display() {
    AMenu::Display();
    SlideIn(PROMPT_SLIDE);
}

void MenuBox::Activate(Box* box) {
    _selectedBox = box;
    // Without a button there is nothing to wire, but the prompt still shows.
    if (!bBreak) {
        if (!isShown()) Display();
        return;
    }
    // The handler is bound to one box, so the former one must go first. Otherwise a press after
    // moving from box A to box B would break A as well.
    bBreak->onClick.RemoveAll();
    engine::Ref<Box> target(box);
    bBreak->onClick.Add(this, [this, target] {
        if (Box* b = target.get()) b->Break();
        // Runs even when the box is already gone, so the prompt closes with any press.
        Deactivate();
    });
    if (!isShown()) Display();
}

void MenuBox::Deactivate() {
    if (Box* b = _selectedBox.get()) b->Deselect();
    _selectedBox = nullptr;
    Hide();
}

void MenuNurse::Display() {
    AMenu::Display();
    SlideIn(PROMPT_SLIDE);
}

void MenuNurse::Activate(Nurse* nurse) {
    _nurse = nurse;
    if (bBreak) {
        bBreak->gameObject().SetActive(true);
        // As with the box prompt, the listener belongs to one nurse and replaces the one before.
        // The press does nothing once that nurse is gone or when the game has no nursery panel.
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
