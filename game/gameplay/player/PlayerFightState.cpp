/*
 * Drives the player during a fight. Entering the state shows the hands, starts the pet's fight and
 * sets up the cookie button, and drags then turn the character. StartCoinFlip locks the view for
 * the coin toss, and EndCoinfFlip unlocks it and passes the first turn to the menu or the enemy. A
 * cookie throw has two halves: Cookies pays and starts the animation, then the clip's events
 * create the cookie and feed it to the pet. The pet is read from Player::selectedMonster, which
 * has to be set before the fight for it to take part.
 */
#include "game/gameplay/player/PlayerFightState.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/PanRecognizer.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/fights/CoinFlip.h"
#include "game/gameplay/fights/FightingArea.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/player/PlayerStateSupport.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuFight.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuOut.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/AdsManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(PlayerFightState, 0);
// _cookie is left out of the reflected fields because it is runtime state: ActivateCookie fills it
// and DropCookie clears it.
ENGINE_REFLECT(PlayerFightState, ENGINE_FIELD(state), ENGINE_FIELD(canRotate), ENGINE_FIELD(cookieSpot),
               ENGINE_FIELD(coinFlip));

namespace {

// Null when there is no game or no fight menu, so callers test the result and carry on without the
// menu.
MenuFight* FightMenu() {
    Game* g = Loomkit::MFBehaviour::GAME;
    return g ? g->menuFight.get() : nullptr;
}

engine::ui::Button* BackButton() {
    Game* g = Loomkit::MFBehaviour::GAME;
    MenuGame* hud = g ? g->menuGame.get() : nullptr;
    return hud ? hud->bBack.get() : nullptr;
}

// Looked up through the current map on each call rather than stored, so a change of map cannot
// leave an old area behind.
FightingArea* Area() {
    Game* g = Loomkit::MFBehaviour::GAME;
    Map* map = g ? g->map.get() : nullptr;
    return map ? map->fightingArea.get() : nullptr;
}

}  // namespace

void PlayerFightState::Start() {
    MenuFight* menu = FightMenu();
    if (!menu || !menu->bCookie) return;
    // The cookie count is read at the moment of the click, so the same button throws a cookie from
    // the bag or, at zero, offers a rewarded ad for one.
    menu->bCookie->onClick.Add(this, [this] {
        Player* p = player();
        if (!p) return;
        if (p->cookies() > 0) {
            Cookies();
            return;
        }
        Loomkit::MFManager* hub = mfManager();
        Loomkit::AdsManager* ads = hub ? hub->adsManager() : nullptr;
        if (!ads) return;
        // The ad's answer can arrive after this component is gone, so the callback holds a Ref and
        // tests it instead of using a bare this.
        engine::Ref<PlayerFightState> self(this);
        ads->ShowRewarded([self](bool watched) {
            if (PlayerFightState* s = self.get(); s && watched) s->Cookies();
        });
    });
}

void PlayerFightState::EnterState() {
    Player* p = player();
    if (!p) return;
    p->ShowHands();
    if (Monster* pet = p->selectedMonster.get()) pet->FightStart();
    Game* g = game();
    if (g && g->menuGame && g->menuGame->menuOut) g->menuGame->menuOut->gameObject().SetActive(false);
    // StartCoinFlip may have left the view locked, so a new fight starts with it unlocked.
    canRotate = true;
    if (MenuFight* menu = FightMenu()) menu->ShowReward(p->cookies() <= 0);
    player_states::SetWeatherFx(p, true);
}

// Wraps a negative angle once, then clamps by half circle: above 180 counts as looking to the
// negative side. With limits -40 and 40, -10 becomes 350 and stays, 300 is raised to 320, and 50
// is cut to 40. The result stays in engine form (320 to 360, or 0 to 40), not signed. One wrap is
// enough because the input is an engine angle changed by a single drag step.
float PlayerFightState::ClampAngle(float angle, float from, float to) {
    if (angle < 0) angle += 360;
    if (angle > 180) return std::max(angle, from + 360);
    return std::min(angle, to);
}

void PlayerFightState::GestureDeltaState(float, float, engine::PanRecognizer& pan) {
    Player* p = player();
    if (!canRotate || !p || !p->character) return;
    float s = ScreenScaleH();
    // Guards the divisions below; written this way round, the test also rejects NaN.
    if (!(s > 0)) return;
    engine::Vector3 e = p->character->localEulerAngles();
    // Dividing by the screen scale makes a drag turn the view equally at any resolution: 100
    // pixels at scale 2 give 5 degrees. Pitch is limited, while yaw can turn all the way round.
    float pitch = ClampAngle(e.x - pan.deltaY() / s * LOOK_DEGREES_PER_PIXEL, -MAX_PITCH, MAX_PITCH);
    float yaw = e.y + pan.deltaX() / s * LOOK_DEGREES_PER_PIXEL;
    p->character->SetLocalEulerAngles({pitch, yaw, e.z});
}

void PlayerFightState::Cookies() {
    Player* p = player();
    MenuFight* menu = FightMenu();
    if (!p) return;
    if (menu) menu->LockButtons();
    // Also reached after a rewarded ad with an empty bag. The count then goes from 0 to -1 and is
    // put back to 0 below, so the ad's cookie costs nothing. With one cookie left it goes to 0 and
    // the button switches to its reward form.
    p->SetCookies(p->cookies() - 1);
    if (menu) menu->ShowReward(false);
    if (p->cookies() <= 0) {
        if (menu) menu->ShowReward(true);
        p->SetCookies(0);
    }
    // Saved after the correction above, so a negative count is never stored.
    Loomkit::ADataManager::SetInt(Player::COOKIES, p->cookies());
    UseCookie();
    PlaySfx("Select25");
    if (Monster* pet = p->selectedMonster.get()) pet->Cookie();
}

void PlayerFightState::UseCookie() {
    Player* p = player();
    if (!p) return;
    if (p->animator) {
        // The two-handed pose is switched off before the throw is triggered; the clip's events
        // then call ActivateCookie and DropCookie.
        p->animator->SetBool("Both", false);
        p->animator->SetTrigger("ThrowCookie");
    }
    if (Monster* pet = p->selectedMonster.get()) pet->GoEatCookie();
}

void PlayerFightState::ActivateCookie() {
    ResourcesManager* resources = resourcesManager();
    auto cookie = resources ? resources->GetTemplate("Cookie") : nullptr;
    if (!cookie || !cookieSpot) return;
    // A throw cut short before DropCookie leaves its cookie in the hand, so it is removed before a
    // new one takes over the field.
    if (_cookie) engine::Destroy(&_cookie->gameObject());
    engine::GameObject* go =
        engine::Instantiate(cookie, cookieSpot->position(), cookieSpot->rotation(), cookieSpot.get());
    _cookie = go ? &go->transform() : nullptr;
}

void PlayerFightState::DropCookie() {
    Player* p = player();
    Monster* pet = p ? p->selectedMonster.get() : nullptr;
    // A throw that lands after its fight ended heals nobody.
    if (pet && pet->state() == MonsterState::Fight) {
        pet->EatCookie();
        ResourcesManager* resources = resourcesManager();
        Game* g = game();
        if (resources && g && g->trash)
            if (auto fx = resources->GetFX("CookieEffect"))
                engine::Instantiate(fx, pet->transform().position(), pet->transform().rotation(),
                                    g->trash.get());
    }
    // Runs whether or not the pet was fed, so a late throw leaves no cookie hanging at the spot.
    if (_cookie) engine::Destroy(&_cookie->gameObject());
    _cookie = nullptr;
}

void PlayerFightState::StartCoinFlip() {
    // Leaving is blocked while the coin is in the air; EndCoinfFlip brings the button back.
    if (engine::ui::Button* back = BackButton()) back->gameObject().SetActive(false);
    canRotate = false;
    CoinFlip* coin = coinFlip.get();
    if (!coin) {
        engine::Log::Warning("[PlayerFightState] no coin in the scene: the player begins");
        // Going through EndCoinfFlip rather than straight to PlayerTurn restores the back button
        // and the view, which were just switched off.
        EndCoinfFlip(false);
        return;
    }
    coin->gameObject().SetActive(true);
    FightingArea* area = Area();
    Monster* ally = area ? area->ally() : nullptr;
    Monster* enemy = area ? area->enemy() : nullptr;
    // A missing area or fighter gives a null icon, and the toss still goes ahead.
    coin->FlipCoin(ally ? ally->monsterIcon : nullptr, enemy ? enemy->monsterIcon : nullptr);
}

void PlayerFightState::EndCoinfFlip(bool isEnemyTurn) {
    if (engine::ui::Button* back = BackButton()) back->gameObject().SetActive(true);
    if (CoinFlip* coin = coinFlip.get()) coin->gameObject().SetActive(false);
    canRotate = true;
    InvokeCallback(
        FIRST_TURN_DELAY,
        [this, isEnemyTurn] {
            // The back button shows again with the result: a player gone home meanwhile has no turn to take.
            Player* p = player();
            PlayerStateManager* manager = p ? p->stateManager.get() : nullptr;
            // Checked when the delay ends, not when it starts, since the state can change in
            // between. Without it the fight menu could open at home.
            if (!manager || manager->current() != this) return;
            if (!isEnemyTurn) {
                PlayerTurn();
                return;
            }
            // The menu is hidden before the enemy acts, so the player cannot choose a move during
            // its turn.
            EnemyTurn();
            FightingArea* area = Area();
            if (Monster* enemy = area ? area->enemy() : nullptr) enemy->MyTurn();
        },
        false);
}

void PlayerFightState::PlayerTurn() {
    if (MenuFight* menu = FightMenu()) menu->Display();
}

void PlayerFightState::EnemyTurn() {
    if (MenuFight* menu = FightMenu()) menu->Hide();
}

}  // namespace Mirafen
