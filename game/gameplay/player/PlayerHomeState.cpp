/*
 * Runs the player's time at home. While the game is playing, UpdateState looks for what the player
 * aims at and keeps the picked pet in _currentMonster, which the panel's buttons then act on. A
 * candy is paid for on the press, appears and flies through the throw clip's events, and is
 * refunded if the pick was lost meanwhile. GoOut hands the pick to Player::selectedMonster, leaves
 * this state, walks the player along a path and enters the out state on arrival. Ads, tweens and
 * delays finish later, so their callbacks hold Refs and test them again.
 */
#include "game/gameplay/player/PlayerHomeState.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/PanRecognizer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/player/PlayerStateSupport.h"
#include "game/menus/MenuAdopt.h"
#include "game/menus/MenuPet.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/AdsManager.h"

namespace Mirafen {

using namespace player_states;

ENGINE_REGISTER_COMPONENT(PlayerHomeState, 0);
// The picked pet, the candy in flight and the game reference are runtime state and are not
// reflected.
ENGINE_REFLECT(PlayerHomeState, ENGINE_FIELD(state), ENGINE_FIELD(candySpot));

namespace {

MenuPet* Panel() {
    Game* g = Loomkit::MFBehaviour::GAME;
    return g ? g->menuPet.get() : nullptr;
}

// A rewarded ad; without an ad manager nothing is granted.
void ShowRewarded(std::function<void(bool)> action) {
    Loomkit::MFManager* hub = Loomkit::MFManager::instance.get();
    if (!hub || !hub->adsManager()) {
        action(false);
        return;
    }
    hub->adsManager()->ShowRewarded(std::move(action));
}

}  // namespace

// Brings any angle into -180 to 180 before clamping, so the result is signed. With limits -40 and
// 40, 350 becomes -10 and is kept, 300 becomes -60 and is cut to -40, and 400 becomes 40. min must
// not exceed max, as std::clamp requires.
float PlayerHomeState::ClampAngle(float angle, float min, float max) {
    angle = std::fmod(angle, 360.f);
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return std::clamp(angle, min, max);
}

Monster* PlayerHomeState::currentMonster() const {
    return _currentMonster.get();
}

void PlayerHomeState::Start() {
    if (MenuPet* pet = Panel()) {
        // The handlers are added once and carry no pet: each reads _currentMonster when it runs,
        // so they follow the pick as it changes.
        if (pet->bCandy) pet->bCandy->onClick.Add(this, [this] { PressCandy(); });
        if (pet->bGoOut) pet->bGoOut->onClick.Add(this, [this] { PressGoOut(); });
        if (pet->bHealing) pet->bHealing->onClick.Add(this, [this] { PressHealing(); });
        if (pet->bEvolve) pet->bEvolve->onClick.Add(this, [this] { PressEvolve(); });
        pet->SetupTrainingButton([this](int value) { TrainMonster(value); });
    }
    if (Game* g = game()) {
        g->onStateChange.Add(this, [this](Game::States s) { Launch(s); });
        // Kept so that OnDestroy can unsubscribe from the same game it subscribed to.
        _game = g;
    }
}

// The state-change handler captures a bare this, so it must be removed before the object goes, or
// the game would call into a destroyed component.
void PlayerHomeState::OnDestroy() {
    PlayerBaseState::OnDestroy();
    // The game may go first when the scene closes.
    if (Game* g = _game.get()) g->onStateChange.RemoveOwner(this);
}

// Reopens the pet panel when the game returns to Playing with a pet still picked. The subscription
// lasts as long as the component, so the currentState test is what keeps the panel from opening
// when the player is out or fighting.
void PlayerHomeState::Launch(Game::States s) {
    if (s != Game::States::Playing || !state || state->currentState.get() != this || !_currentMonster) return;
    InvokeCallback(
        0,
        [] {
            if (MenuPet* pet = Panel()) pet->Display();
        },
        false);
}

void PlayerHomeState::EnterState() {
    Player* p = player();
    if (p && p->animator) p->animator->SetBool("Both", true);
    if (GameScreens* hud = Hud()) {
        hud->ShowAdoptButton();
        hud->HideGoHomeButton();
        hud->HideGoHomePrompt();
        hud->DeactivateMenuAgro();
    }
    SetWeatherFx(p, false);
}

void PlayerHomeState::UpdateState() {
    Game* g = game();
    // Outside Playing the aim is not tested and the current pick is kept, which Launch relies on
    // to show the panel again.
    if (!g || g->state() != Game::States::Playing) return;
    RaycastSelectables();
}

// Drops the pick. closePanel is false when another selectable takes over at once, and true when
// the aim has left them altogether.
void PlayerHomeState::ClearPick(bool closePanel) {
    if (Monster* previous = _currentMonster.get()) previous->Deselect();
    _currentMonster = nullptr;
    if (!closePanel) return;
    if (GameScreens* hud = Hud()) {
        hud->ShowPet(nullptr);
        hud->DeactivateMenuAgro();
    }
}

void PlayerHomeState::RaycastSelectables() {
    engine::Transform* hit = CentrePick(engine::Mathf::Infinity);
    // The ray may hit a child of the selectable object, so the search goes up through the parents.
    Selectable* selectable = hit ? hit->gameObject().GetComponentInParent<Selectable>() : nullptr;
    if (selectable) {
        SelectPet(selectable);
    } else if (_currentMonster) {
        // Reached once per loss of aim, because ClearPick empties _currentMonster and the next
        // frame no longer enters this branch.
        ClearPick(true);
    }
}

void PlayerHomeState::SelectPet(Selectable* selectable) {
    Monster* current = _currentMonster.get();
    // Called every frame while the aim rests on something, so the same pet returns here and is not
    // selected again. The cast gives both pointers the same base type, as needed for comparing
    // them.
    if (current && static_cast<Selectable*>(current) == selectable) return;
    if (current) ClearPick(false);
    Monster* m = selectable ? selectable->gameObject().GetComponent<Monster>() : nullptr;
    _currentMonster = m;
    if (!m) return;
    m->Select();
    if (GameScreens* hud = Hud()) hud->ShowPet(m);
}

void PlayerHomeState::GestureDeltaState(float, float, engine::PanRecognizer& pan) {
    Look(player(), pan, -MAX_PITCH, MAX_PITCH, false);
}

// ---- the panel's buttons ----

void PlayerHomeState::PressCandy() {
    Player* p = player();
    if (!p || p->candies() <= 0) return;
    PlaySfx("Select25");
    // Paid on the press, before the throw. If the player looks away before the drop, DropCandy
    // gives it back: 3 goes to 2, then to 3 again.
    p->SetCandies(p->candies() - 1);
    UseCandy();
}

void PlayerHomeState::PressGoOut() {
    engine::Ref<PlayerHomeState> self(this);
    // The pick may change or vanish while the ad is up; GoOut reads it afresh and does nothing
    // without one.
    AfterInterstitial([self] {
        PlayerHomeState* home = self.get();
        if (!home) return;
        PlaySfx("Select25");
        home->GoOut();
    });
}

void PlayerHomeState::PressHealing() {
    MenuPet* pet = Panel();
    Player* p = player();
    // Revival is free when the heal bar is full or the team has a single live pet; otherwise it
    // costs a rewarded ad. With the bar at 0.6 and two pets, the ad is asked for. A missing bar
    // counts as not full.
    bool full = pet && pet->iHeal && pet->iHeal->fillAmount() >= 1;
    bool single = p && p->team().size() == 1;
    if (full || single) {
        ReviveMonster();
        return;
    }
    engine::Ref<PlayerHomeState> self(this);
    ShowRewarded([self](bool granted) {
        if (PlayerHomeState* home = self.get(); home && granted) home->ReviveMonster();
    });
}

void PlayerHomeState::PressEvolve() {
    Monster* m = _currentMonster.get();
    Game* g = GAME;
    // The adoption screen asks for the rewarded ad, and for none when it could not evolve the species.
    if (m && g && g->menuAdopt) g->menuAdopt->EvolveAfterRewardedAd(m);
}

// ---- candy ----

void PlayerHomeState::UseCandy() {
    Player* p = player();
    if (!p || !p->animator) return;
    // DropCandy turns this pose back on, either when it refunds the candy or when the candy lands.
    p->animator->SetBool("Both", false);
    p->animator->SetTrigger("ThrowCandy");
}

void PlayerHomeState::ActivateCandy() {
    ResourcesManager* resources = resourcesManager();
    std::shared_ptr<engine::Template> tpl = resources ? resources->GetTemplate("Candy") : nullptr;
    if (!tpl || !candySpot) return;
    // Parented to the spot so the candy moves with the throwing hand until DropCandy releases it.
    engine::GameObject* go =
        engine::Instantiate(tpl, candySpot->position(), candySpot->rotation(), candySpot.get());
    _candy = go ? &go->transform() : nullptr;
}

void PlayerHomeState::DropCandy() {
    Player* p = player();
    engine::Transform* candy = _candy.get();
    Monster* target = _currentMonster.get();
    // Tested before the candy itself, so the refund is given even if no candy object was created.
    if (!target) {
        // Looked away during the throw: the candy goes back into the bag.
        if (p) p->SetCandies(p->candies() + 1);
        if (candy) engine::Destroy(&candy->gameObject());
        _candy = nullptr;
        if (p && p->animator) p->animator->SetBool("Both", true);
        return;
    }
    if (!candy) return;
    Game* g = game();
    // Taken off the hand before the jump, so the hand's animation does not drag the candy along
    // during its flight.
    if (g && g->trash) candy->SetParent(g->trash.get(), true);
    // The target is fixed when the flight starts and does not follow the pet. A pet without a
    // mouth spot is aimed at by its own position.
    engine::Vector3 mouth =
        target->mouthSpot ? target->mouthSpot->position() : target->transform().position();
    engine::Ref<PlayerHomeState> self(this);
    engine::Ref<Monster> pet(target);
    engine::Ref<engine::Transform> flying(candy);
    // The pet, the candy and this state can each disappear during the flight, so they are tested
    // separately. The pet eats even if the candy object is gone.
    engine::tween::Jump(*candy, mouth, 1, 1, 0.5f).OnComplete([self, pet, flying] {
        engine::Transform* c = flying.get();
        if (Monster* m = pet.get()) m->Eat();
        Game* game = GAME;
        ResourcesManager* resources = RESOURCESMANAGER;
        if (c && game && game->trash && resources)
            if (auto fx = resources->GetFX("CandyEffect"))
                engine::Instantiate(fx, c->position(), c->rotation(), game->trash.get());
        if (c) engine::Destroy(&c->gameObject());
        PlayerHomeState* home = self.get();
        if (!home) return;
        // Another throw may have put a new candy in the field during the flight; that one must not
        // be forgotten.
        if (home->_candy.get() == c) home->_candy = nullptr;
        if (Player* pl = PLAYER; pl && pl->animator) pl->animator->SetBool("Both", true);
    });
}

// ---- care ----

void PlayerHomeState::TrainMonster(int value) {
    Monster* m = _currentMonster.get();
    if (!m) return;
    m->Training(value);
    PlaySfx("Training");
    if (MenuPet* pet = Panel()) {
        // Read after Training so the bar shows the new energy, scaled from 0-100 to 0-1: 45 fills
        // 0.45. At 3 the button is switched off, at 4 it still works.
        if (pet->iTraining) pet->iTraining->SetFillAmount(static_cast<float>(m->GetEnergy()) / 100.f);
        if (pet->bTraining && m->GetEnergy() <= TIRED_ENERGY) pet->bTraining->SetInteractable(false);
    }
}

void PlayerHomeState::ReviveMonster() {
    Monster* m = _currentMonster.get();
    // The pick can be lost while an ad plays; in that case nothing is revived and the quest event
    // is not raised.
    if (!m) return;
    m->Revive();
    if (MenuPet* pet = Panel()) pet->SetButtons(m);
    Game::RaiseQuestEvent("Revive");
}

// ---- walking out ----

void PlayerHomeState::GoOut() {
    Player* p = player();
    Monster* monster = _currentMonster.get();
    if (!p || !monster || !state) return;
    // Stored on the player before the pick is cleared below, as the fight state finds its pet
    // through this field.
    p->selectedMonster = monster;
    monster->FollowPlayer();
    monster->Deselect();
    // Cleared so that the pet, back on its couch later, opens its panel again when aimed at.
    _currentMonster = nullptr;
    std::string cry = "Monster" + std::to_string(monster->index);
    // The name is built now and captured by value, so the delayed cry does not depend on the
    // monster still existing.
    InvokeCallback(
        1.f, [cry] { PlaySfx(cry.c_str(), CosmeticRange(1.f, 1.2f)); }, false);
    // With no state active during the walk, UpdateState does not run here and cannot pick a pet on
    // the way out.
    state->ClearState();
    if (MenuPet* pet = Panel()) pet->Hide();
    if (GameScreens* hud = Hud()) hud->HideAdoptButton();
    PlaySfx("Jump");
    p->onGoOut.Invoke(monster->level());

    std::vector<engine::Vector3> points = PathPoints(false);
    // The turn faces the second path point, so it needs at least two; with a single point the
    // player walks without turning first.
    if (points.size() >= 2 && p->character) {
        engine::Vector3 dir = points[1] - p->transform().position();
        float len = engine::Vec3::Magnitude(dir);
        // A point on top of the player has no direction, so a zero vector is used instead of
        // dividing by almost zero. An offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
        dir = len < 1e-5f ? engine::Vector3(0) : dir / len;
        engine::Vector3 euler = engine::Quat::EulerAngles(engine::Quat::LookRotation(dir, engine::Vec3::up));
        // Moves negative angles into the engine's 0 to 360 form: -90 becomes 270.
        for (int i = 0; i < 3; ++i)
            if (euler[i] < 0) euler[i] += 360;
        // Starts at 0.65 and ends at 1.14, so the body is nearly turned when the walk begins at 1.
        // It rotates the character, while the path below moves the player's own transform.
        engine::tween::Rotate(*p->character, euler, 0.49f, engine::tween::RotateMode::Shortest)
            .SetDelay(0.65f);
    }
    engine::Ref<PlayerStateManager> manager(state.get());
    // Shared by both ways out below. It is the step that ends the stretch without a state, so each
    // of them has to reach it.
    auto arrive = [manager] {
        if (PlayerStateManager* m = manager.get())
            if (PlayerOutState* o = m->outState.get()) m->SwitchState(o);
    };
    // Without a path there is no tween to complete, so a plain delay makes the switch; otherwise
    // the player would be left with no state.
    if (points.empty()) {
        InvokeCallback(1.f, arrive, false);
        return;
    }
    engine::tween::PathOptions options;
    options.lookAhead = 0.1f;
    options.lockRotationZ = true;
    engine::tween::Path(p->transform(), points, 3.f, options)
        .SetDelay(1.f)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete(arrive);
}

}  // namespace Mirafen
