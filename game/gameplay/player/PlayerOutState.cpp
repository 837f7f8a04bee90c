/*
 * Drives the player while outdoors: aiming, walking, and leaving for a clash, an arena or home.
 * Each frame a ray from the screen centre picks a target, and the matching prompt opens or closes
 * through the game's menus. Drags set the yaw and the rigidbody's velocity directly, so walking
 * depends on gesture events and not on the frame update. Agro and GoHome first clear the manager's
 * current state, which cuts off updates and gestures while a tween runs; GoHome's arrival then
 * enters the home state. The slow-motion tween is shared by both, since going home has to call off
 * a clash still building up.
 */
#include "game/gameplay/player/PlayerOutState.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/PanRecognizer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/fights/FightingArea.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/player/PlayerStateSupport.h"
#include "game/gameplay/props/Article.h"
#include "game/gameplay/props/Box.h"
#include "game/gameplay/props/Nurse.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuAgro.h"
#include "game/menus/MenuArena.h"
#include "game/menus/MenuArticle.h"
#include "game/menus/MenuBox.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuGoHome.h"
#include "game/menus/MenuNurse.h"
#include "game/menus/MenuOut.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/AnalyticsManager.h"
#include "engine/ui/Button.h"

namespace Mirafen {

using namespace player_states;

ENGINE_REGISTER_COMPONENT(PlayerOutState, 0);
ENGINE_REFLECT(PlayerOutState, ENGINE_FIELD(state), ENGINE_FIELD(speed), ENGINE_FIELD(_runSpeed),
               ENGINE_FIELD(followPoint));

namespace {

// Null until both the game and its menus exist, so callers test the result before touching a
// prompt.
MenuGame* Screens() {
    Game* g = Loomkit::MFBehaviour::GAME;
    return g ? g->menuGame.get() : nullptr;
}

// Walks game, map and area in turn and gives null at the first gap. Callers can therefore run
// before a map is built.
FightingArea* Area() {
    Game* g = Loomkit::MFBehaviour::GAME;
    Map* map = g ? g->map.get() : nullptr;
    return map ? map->fightingArea.get() : nullptr;
}

void SetWalk(Player* p, bool walk) {
    if (p && p->animator) p->animator->SetBool("Walk", walk);
}

// Replaces the whole velocity vector. Callers in this file pass 0 for y, so any vertical speed is
// dropped as well.
void SetVelocity(Player* p, const engine::Vector3& v) {
    if (p && p->rigidbody) p->rigidbody->SetVelocity(v);
}

}  // namespace

// The dead zone is subtracted before scaling, so the value rises from 0 without a jump. A drag of
// 0.04 of the screen height gives (0.04 - 0.01) / 0.075 = 0.4, and -0.04 gives -0.4. The stick is
// full from 0.085 on, because MAX_PAN_DISTANCE counts from the edge of the dead zone and not from
// zero.
float PlayerOutState::Stick(float c) {
    if (std::abs(c) <= MIN_PAN_DISTANCE) return 0;
    float t = std::clamp((std::abs(c) - MIN_PAN_DISTANCE) / MAX_PAN_DISTANCE, 0.f, 1.f);
    return c < 0 ? -t : t;
}

// Resets what an earlier clash or arena left behind: aiming is allowed again after Agro switched
// it off, and the fighting area returns to its Normal theme.
void PlayerOutState::EnterState() {
    Player* p = player();
    if (p && p->character) {
        engine::Vector3 e = p->character->localEulerAngles();
        // The pitch starts at 0 here; the first drag that is let through sets it to X_ROTATION.
        p->character->SetLocalEulerAngles({0, e.y, e.z});
    }
    _canTarget = true;
    if (GameScreens* hud = Hud()) {
        hud->HideAdoptButton();
        hud->ShowGoHomeButton();
    }
    if (FightingArea* area = Area()) area->SetTheme(Elements::Normal);
    canMove = true;
    if (MenuGame* screens = Screens()) {
        Game* g = game();
        Map* map = g ? g->map.get() : nullptr;
        // The minimap button is hidden in an arena. With no map at all it is shown.
        if (screens->bMiniMap) screens->bMiniMap->gameObject().SetActive(!(map && map->isArena()));
    }
    SetWeatherFx(p, true);
}

// Aiming runs every frame until Agro clears the flag; without that check the ray could reopen a
// prompt over the clash.
void PlayerOutState::UpdateState() {
    if (_canTarget) RaycastSelectables();
}

// The references are dropped before the menus are looked up, so the target is let go even when
// there are no menus to close.
void PlayerOutState::ClearTarget() {
    if (Selectable* current = currentTargetSelection.get()) current->Deselect();
    currentDuoSelection = nullptr;
    currentTargetSelection = nullptr;
    MenuGame* screens = Screens();
    if (!screens) return;
    // Closed only when open: aiming at nothing is the common frame.
    if (screens->menuAgro && screens->menuAgro->isShown()) screens->DeactivateMenuAgro();
    if (screens->menuBox && screens->menuBox->isShown()) screens->DeactivateMenuBox();
    if (screens->menuArticle && screens->menuArticle->isShown()) screens->DeactivateMenuArticle();
    if (screens->menuNurse && screens->menuNurse->isShown()) screens->DeactivateMenuNurse();
}

// The ray can strike a child collider, so the Selectable is searched for up the parent chain. A
// hit on something that has none counts as aiming at nothing.
void PlayerOutState::RaycastSelectables() {
    engine::Transform* hit = CentrePick(REACH);
    Selectable* selectable = hit ? hit->gameObject().GetComponentInParent<Selectable>() : nullptr;
    if (selectable) {
        SelectTarget(selectable);
        return;
    }
    ClearTarget();
}

// Makes the selectable the current target and opens the prompt for its kind. A Duo is looked up
// through the parents, the other kinds on the object itself, so one target can be both a Monster
// and part of a Duo.
void PlayerOutState::SelectTarget(Selectable* selectable) {
    if (!selectable) return;
    engine::GameObject& go = selectable->gameObject();
    Duo* duo = go.GetComponentInParent<Duo>();
    Box* box = go.GetComponent<Box>();
    Article* article = go.GetComponent<Article>();
    Nurse* nurse = go.GetComponent<Nurse>();
    Monster* monster = go.GetComponent<Monster>();
    if (currentDuoSelection.get() && static_cast<Selectable*>(currentDuoSelection.get()) == selectable)
        return;
    MenuGame* screens = Screens();
    // The same target under the centre with its prompt still open: nothing to redo this frame.
    if (selectable == currentTargetSelection.get() && screens) {
        bool open = false;
        // The pair's answer stands unless a later branch overrides it. A monster that is not wild
        // but belongs to a living pair matches none of the branches below, if it is no box,
        // article or nurse, and keeps this value.
        if (duo && duo->isAlive) open = screens->menuAgro && screens->menuAgro->isShown();
        if (monster && monster->isWild)
            open = screens->menuAgro && screens->menuAgro->isShown();
        else if (box)
            open = screens->menuBox && screens->menuBox->isShown();
        else if (article)
            open = screens->menuArticle && screens->menuArticle->isShown();
        else if (nurse)
            open = screens->menuNurse && screens->menuNurse->isShown();
        else if (!duo)
            open = true;
        // When the prompt was closed while the target stayed under the centre, the code goes on
        // and opens it again. A target with no kind of its own counts as open, so it is not
        // selected anew each frame.
        if (open) return;
    }
    currentDuoSelection = duo;
    // Deselect is skipped when the target is the same one, which happens when just its prompt has
    // to be reopened.
    if (Selectable* previous = currentTargetSelection.get(); previous && previous != selectable)
        previous->Deselect();
    currentTargetSelection = selectable;
    selectable->Select();
    if (!screens) return;
    if (duo && duo->isAlive) screens->ActivateMenuAgro(duo);
    // A wild monster takes the agro prompt for itself, even after a living pair has been passed to
    // it, and the return keeps the other prompts out.
    if (monster && monster->isWild) {
        screens->ActivateMenuAgro(monster);
        return;
    }
    if (box)
        screens->ActivateMenuBox(box);
    else if (article)
        screens->ActivateMenuArticle(article);
    else if (nurse)
        screens->ActivateMenuNurse(nurse);
}

// Turns first and walks second, so the step already follows the new heading. Both parts are
// skipped while canMove is false, and the velocity is then left as it was.
void PlayerOutState::GestureDeltaState(float, float, engine::PanRecognizer& pan) {
    if (!canMove) return;
    Player* p = player();
    if (!p) return;
    if (p->character) {
        float s = ScreenScaleH();
        // Keeps the division below from running into zero when no usable scale is known.
        if (!(s > 0)) s = 1;
        engine::Vector3 e = p->character->localEulerAngles();
        // At a scale of 1, a deltaX of 20 turns the view by 20 * 0.0125 / 0.1 = 2.5 degrees; at a
        // scale of 2 the same drag turns it by 1.25. The pitch is fixed, so vertical movement
        // affects walking alone.
        p->character->SetLocalEulerAngles({X_ROTATION, e.y + pan.deltaX() * SENSITIVITY / (s * 0.1f), e.z});
    }
    float h = static_cast<float>(engine::Screen::height());
    // The distance is taken as a share of the screen height, so the same stroke walks equally fast
    // at any resolution. An unknown height counts as no drag.
    float c = h > 0 ? pan.distanceY() / h : 0;
    // Inside the dead zone the player is stopped outright; otherwise the velocity from an earlier,
    // longer drag would stay on the body.
    if (std::abs(c) <= MIN_PAN_DISTANCE) {
        StopMoving();
        return;
    }
    float t = Stick(c);
    engine::Vector3 f = p->character ? p->character->forward() : p->transform().forward();
    float v = p->isRunning() ? _runSpeed : speed;
    // With 80 pixels on a screen 2000 high, c is 0.04 and t is 0.4, so the player walks at about
    // 2.4 with speed 6, or 4 when running at 10. A negative t walks backwards, still facing
    // forward.
    SetVelocity(p, {t * f.x * v, 0, t * f.z * v});
    SetWalk(p, true);
}

void PlayerOutState::GestureUpState() {
    StopMoving();
}

// Animation and velocity are changed together; stopping one alone would leave the player sliding
// or stepping on the spot.
void PlayerOutState::StopMoving() {
    Player* p = player();
    SetWalk(p, false);
    SetVelocity(p, engine::Vec3::zero);
}

void PlayerOutState::StopMove() {
    StopMoving();
    SetVelocity(player(), engine::Vec3::zero);
}

// Plays the walk animation while the body's own velocity stays zero. It does not touch canMove, so
// drags are let through or held back as before.
void PlayerOutState::StartMoving() {
    Player* p = player();
    SetWalk(p, true);
    SetVelocity(p, engine::Vec3::zero);
}

// Starts the clash in two stages: controls and menus are shut at once, and the monsters are placed
// when the slow-motion tween completes. Without a target or a player nothing changes.
void PlayerOutState::Agro(Monster* target) {
    Player* p = player();
    if (!target || !p) return;
    currentDuoSelection = nullptr;
    if (GameScreens* hud = Hud()) hud->DeactivateMenuAgro();
    _canTarget = false;
    if (MenuGame* screens = Screens())
        if (screens->menuOut) screens->menuOut->Hide();
    // With no current state the manager ignores gestures and frame updates, so the player can't
    // walk off during the ramp.
    if (state) state->ClearState();
    FightingArea* area = Area();
    if (area) area->gameObject().SetActive(true);
    // The callback runs later, when these objects may be gone, so it holds references and looks
    // each one up again instead of keeping raw pointers.
    engine::Ref<Monster> enemy(target);
    engine::Ref<FightingArea> staging(area);
    engine::Ref<Player> rig(p);
    // Ends a ramp still running from an earlier clash, so two tweens don't work on the time scale
    // together.
    _ramp.Kill(false);
    _ramp = engine::tween::TimeScale(0.15f, 1.f)
                .SetEase(engine::tween::Ease::InQuint)
                .SetTarget(this)
                .OnComplete([enemy, staging, rig] {
                    // Normal time comes back before the checks below, so a clash that can't be
                    // staged doesn't leave the game slowed.
                    engine::Time::SetTimeScale(1);
                    Player* pl = rig.get();
                    Monster* e = enemy.get();
                    FightingArea* a = staging.get();
                    Monster* pet = pl ? pl->selectedMonster.get() : nullptr;
                    // The world was rebuilt during the ramp (the way home): no fight to stage.
                    if (!pl || !e || !a || !pet) {
                        engine::Log::Warning(
                            "[PlayerOutState] the clash lost its monsters during the slow motion");
                        return;
                    }
                    e->Clash(pet, a->enemySpot.get(), false);
                    pet->Clash(e, a->monsterSpot.get(), true);
                    a->InitFight(pet, e);
                    pl->HideHands();
                });
}

// Shuts the outdoor prompts, leaves the arena, sends the pet home and moves the player along the
// reversed path. The home state is entered on arrival, and until then no state receives input.
void PlayerOutState::GoHome() {
    Player* p = player();
    if (!p || !state) return;
    // A clash still slowing time down is called off, and time runs normally again.
    if (_ramp.IsActive()) {
        _ramp.Kill(false);
        // The scale is set by hand because the ramp was stopped partway and would leave time at
        // whatever value it had reached.
        engine::Time::SetTimeScale(1);
    }
    if (GameScreens* hud = Hud()) {
        hud->HideGoHomePrompt();
        hud->DeactivateMenuAgro();
        // The box, article and nurse prompts stay outside too.
        hud->DeactivateMenuBox();
        hud->DeactivateMenuNurse();
    }
    if (MenuGame* screens = Screens()) screens->DeactivateMenuArticle();
    if (Selectable* current = currentTargetSelection.get()) current->Deselect();
    currentTargetSelection = nullptr;
    currentDuoSelection = nullptr;
    Game* g = game();
    Map* map = g ? g->map.get() : nullptr;
    if (FightingArea* area = Area()) area->gameObject().SetActive(false);
    if (map) map->LeaveArena();
    state->ClearState();
    if (Monster* pet = p->selectedMonster.get()) pet->GoHome();
    std::vector<engine::Vector3> points = PathPoints(true);
    engine::Vector3 e = p->transform().localEulerAngles();
    p->transform().SetLocalEulerAngles({0, e.y, 0});
    // The reversed path begins where the way out ended, so the player is put there first and the
    // walk starts on the path, wherever the player stood. With no points the position is kept.
    if (!points.empty()) p->transform().SetPosition(points.front());
    if (map) map->RefreshDuos();
    engine::Ref<PlayerStateManager> manager(state.get());
    engine::Ref<Player> rig(p);
    // Shared by the walk and the direct case. It re-reads the player and the manager, and does
    // nothing if either has gone in the meantime.
    auto arrive = [manager, rig] {
        Player* pl = rig.get();
        PlayerStateManager* m = manager.get();
        if (!pl || !m) return;
        if (PlayerHomeState* home = m->homeState.get()) m->SwitchState(home);
        Game* game = Loomkit::MFBehaviour::GAME;
        Map* here = game ? game->map.get() : nullptr;
        if (here && here->playerPos) engine::tween::Move(pl->transform(), here->playerPos->position(), 0.25f);
        if (pl->rigidbody) pl->rigidbody->SetVelocity(engine::Vec3::zero);
        // Cleared last, so the pet stays the selected monster for the whole walk.
        pl->selectedMonster = nullptr;
    };
    // A walk needs two points. With one, the player already stands on it, and with none there is
    // no route, so arrival happens at once.
    if (points.size() < 2) {
        arrive();
        return;
    }
    engine::tween::PathOptions options;
    options.lookAhead = 0.1f;
    options.lockRotationZ = true;
    engine::tween::Path(p->transform(), points, 2.f, options)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete(arrive);
}

// The arena's theme lasts until this state is entered again, since EnterState sets the area back
// to Normal.
void PlayerOutState::GoToArena(Elements element, const std::string& name) {
    currentDuoSelection = nullptr;
    if (MenuGame* screens = Screens()) screens->DeactivateMenuArena();
    if (Loomkit::MFManager* hub = mfManager())
        if (Loomkit::AnalyticsManager* analytics = hub->analyticsManager()) analytics->AddCustomEvent(0, 1);
    if (FightingArea* area = Area()) area->SetTheme(element);
    Game* g = game();
    if (Map* map = g ? g->map.get() : nullptr) {
        map->CreateOrActivateArenaArea(element, name);
        map->SetupFightingArea();
    }
}

}  // namespace Mirafen
