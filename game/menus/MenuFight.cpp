/*
 * Drives the battle HUD: counters for cookies, shields and boosts, plus the attack and special
 * buttons whose actions are supplied from outside. SetAttack and SetSpecial install the handlers,
 * a press that goes through locks the buttons, and Display unlocks them again. The cookie count
 * follows the player's change event, while shields and boosts are read afresh at each Display.
 */
#include "game/menus/MenuFight.h"

#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/menus/MenuNursery.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuFight, 0);
ENGINE_REFLECT(MenuFight, ENGINE_FIELD(tCookies), ENGINE_FIELD(bCookie), ENGINE_FIELD(bAttack),
               ENGINE_FIELD(bSpecial), ENGINE_FIELD(levelBanner), ENGINE_FIELD(tTurn), ENGINE_FIELD(tShields),
               ENGINE_FIELD(tBoosts), ENGINE_FIELD(bElement), ENGINE_FIELD(elementTab),
               ENGINE_FIELD(rewwardCookie));

namespace {

// The parent is toggled with the text, so a count of 3 shows "3" and a count of 0 hides the whole
// group.
void SetCount(engine::ui::Text* text, int count) {
    if (!text) return;
    text->SetText(std::to_string(count));
    if (engine::Transform* parent = text->transform().parent()) parent->gameObject().SetActive(count != 0);
}

// The icon is expected on the button's first child; without a child the result is null, which
// callers must test.
engine::ui::Image* SpecialIcon(engine::ui::Button* special) {
    if (!special || special->transform().childCount() == 0) return nullptr;
    return special->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Image>();
}

}  // namespace

void MenuFight::Awake() {
    AMenu::Awake();
    if (Player* p = player())
        p->onCookieChange.Add(this, [this](int count) {
            if (tCookies) tCookies->SetText(std::to_string(count));
        });
}

void MenuFight::Start() {
    // The event subscribed to in Awake reports changes only, so the starting count is written
    // here.
    if (Player* p = player())
        if (tCookies) tCookies->SetText(std::to_string(p->cookies()));
    if (bElement)
        bElement->onClick.Add(this, [this] {
            if (elementTab) elementTab->SetActive(!elementTab->activeInHierarchy());
        });
}

void MenuFight::Display() {
    AMenu::Display();
    onDisplay.Invoke();
    if (Game* g = game())
        if (g->menuNursery) g->menuNursery->Hide();
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(HUD_POSITION);
    // This re-enables the special button too, so a lock set by DeactivateUltimate or
    // RefreshSpecial must come after Display to last.
    UnlockButtons();
    if (Player* p = player()) {
        SetCount(tShields.get(), p->shields());
        SetCount(tBoosts.get(), p->boosts());
    }
}

void MenuFight::Hide() {
    AMenu::Hide();
    onHide.Invoke();
}

void MenuFight::SetAttack(std::function<void()> action) {
    if (!bAttack) return;
    // Old handlers go first, otherwise one press would also run the action of an earlier call.
    bAttack->onClick.RemoveAll();
    bAttack->onClick.Add(this, [this, action] {
        PlaySfx("Select25");
        if (action) action();
        LockButtons();
    });
}

void MenuFight::SetSpecial(FightAction action) {
    if (!bSpecial) return;
    bSpecial->onClick.RemoveAll();
    bSpecial->onClick.Add(this, [this, action] {
        // The action can refuse by returning false; then no sound plays and the buttons stay
        // usable, unlike attack, which locks after any press.
        if (action && action()) {
            PlaySfx("Select25");
            LockButtons();
        }
    });
    bSpecial->SetInteractable(true);
    if (engine::ui::Image* icon = SpecialIcon(bSpecial.get())) icon->SetColor(ACTIVE_BUTTON);
    if (levelBanner) levelBanner->SetActive(false);
}

// Undoes the look set by SetSpecial: greyed icon, banner shown. The handler stays attached.
void MenuFight::DeactivateUltimate() {
    if (bSpecial) bSpecial->SetInteractable(false);
    if (engine::ui::Image* icon = SpecialIcon(bSpecial.get())) icon->SetColor(INACTIVE_BUTTON);
    if (levelBanner) levelBanner->SetActive(true);
}

// Turns left until the special is ready: 2 shows "2" and disables the button, 0 hides the number
// and enables it.
void MenuFight::RefreshSpecial(int turn) {
    if (tTurn) {
        tTurn->SetText(std::to_string(turn));
        tTurn->gameObject().SetActive(turn != 0);
    }
    if (bSpecial) bSpecial->SetInteractable(turn == 0);
}

void MenuFight::LockButtons() {
    for (auto* b : {bSpecial.get(), bAttack.get(), bCookie.get()})
        if (b) b->SetInteractable(false);
}

void MenuFight::UnlockButtons() {
    for (auto* b : {bAttack.get(), bSpecial.get(), bCookie.get()})
        if (b) b->SetInteractable(true);
}

// Cookie and element listeners are left alone, since Awake and Start add them only once.
void MenuFight::ClearListeners() {
    if (bAttack) bAttack->onClick.RemoveAll();
    if (bSpecial) bSpecial->onClick.RemoveAll();
}

void MenuFight::ShowReward(bool show) {
    if (rewwardCookie) rewwardCookie->SetActive(show);
}

}  // namespace Mirafen
