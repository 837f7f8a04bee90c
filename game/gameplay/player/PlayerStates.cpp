/*
 * Implements what the player can do at home, outdoors and in a fight. At home the centre ray picks
 * a monster, and GoOut walks it outside along the map's path; GoHome takes the same path back.
 * Outdoors, drags store a stick value and the frame update turns it into velocity. Both walks
 * clear the current state first and enter the next one from an arrival callback, so input is
 * ignored on the way. The fight state leaves just looking around.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/PanRecognizer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/props/Box.h"
#include "game/gameplay/props/Nurse.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuGoHome.h"
#include "game/menus/MenuOut.h"
#include "game/menus/MenuPet.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(PlayerHomeState, 0);
ENGINE_REGISTER_COMPONENT(PlayerOutState, 0);
ENGINE_REGISTER_COMPONENT(PlayerFightState, 0);
ENGINE_REFLECT(PlayerHomeState, ENGINE_FIELD(state), ENGINE_FIELD(candySpot));
ENGINE_REFLECT(PlayerOutState, ENGINE_FIELD(state), ENGINE_FIELD(speed), ENGINE_FIELD(_runSpeed),
               ENGINE_FIELD(followPoint));
ENGINE_REFLECT(PlayerFightState, ENGINE_FIELD(state));

namespace {

constexpr float LOOK_SPEED = 0.0125f;
constexpr float WALK_PITCH = 7;
constexpr float OUT_REACH = 8;

// Null while there is no game or no menu object; the states then go on without touching the
// screens.
MenuGame* Hud() {
    Game* g = Loomkit::MFBehaviour::GAME;
    return g ? g->menuGame.get() : nullptr;
}

engine::Camera* ViewCamera() {
    if (Cam* cam = Loomkit::MFBehaviour::CAM)
        if (engine::Camera* c = cam->mfCamera.get()) return c;
    return engine::Camera::main();
}

// What lies under the screen centre, within reach.
engine::Transform* CentrePick(float reach) {
    engine::Camera* camera = ViewCamera();
    // With no camera there is no ray to cast, and the states treat the result as aiming at
    // nothing.
    if (!camera) return nullptr;
    engine::Ray ray =
        camera->ScreenPointToRay({engine::Screen::width() / 2.f, engine::Screen::height() / 2.f, 0});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, reach)) return nullptr;
    return hit.transform;
}

// Turns the look rig by a drag, the pitch kept within the given range.
void Look(Player* player, engine::PanRecognizer& pan, float minPitch, float maxPitch, bool levelled) {
    if (!player || !player->character) return;
    float s = Loomkit::MFBehaviour::ScreenScaleH();
    if (!(s > 0)) s = 1;
    engine::Vector3 e = player->character->localEulerAngles();
    float yaw = e.y + pan.deltaX() * LOOK_SPEED / (s * 0.1f);
    // The vertical drag is subtracted, so a positive deltaY lowers the pitch angle. ClampAngle is
    // needed because the stored angle may read 350 where -10 is meant, and a plain clamp would
    // throw the view to the upper limit.
    float pitch = levelled ? WALK_PITCH
                           : PlayerHomeState::ClampAngle(e.x - pan.deltaY() * LOOK_SPEED / (s * 0.1f),
                                                         minPitch, maxPitch);
    player->character->SetLocalEulerAngles({pitch, yaw, 0});
}

void SetWeatherFx(Player* player, bool on) {
    if (player && player->fxWeather) player->fxWeather->SetActive(on);
}

std::vector<engine::Vector3> PathPoints(bool reversed) {
    std::vector<engine::Vector3> points;
    Game* g = Loomkit::MFBehaviour::GAME;
    Map* map = g ? g->map.get() : nullptr;
    if (!map) return points;
    for (engine::Transform* t : map->GetPath())
        if (t) points.push_back(t->position());
    if (reversed) std::reverse(points.begin(), points.end());
    return points;
}

}  // namespace

// Brings the angle into -180 to 180 before limiting it. 350 becomes -10 and 190 becomes -170; fmod
// keeps the sign, so -190 needs the second correction and becomes 170. The minimum must not be
// greater than the maximum.
float PlayerHomeState::ClampAngle(float angle, float min, float max) {
    angle = std::fmod(angle, 360.f);
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return std::clamp(angle, min, max);
}

Monster* PlayerHomeState::currentMonster() const {
    return _currentMonster.get();
}

void PlayerHomeState::EnterState() {
    Player* p = player();
    if (p && p->animator) p->animator->SetBool("Both", true);
    if (MenuGame* hud = Hud()) {
        hud->ShowAdoptButton();
        hud->HideGoHomeButton();
    }
    if (Game* g = game())
        if (MenuGoHome* goHome = g->menuGoHome.get()) goHome->Hide();
    SetWeatherFx(p, false);
}

void PlayerHomeState::UpdateState() {
    Aim();
}

// Runs each frame but acts when the aimed monster changes, so selection and buttons are not set
// again while the view rests on one. Outside the Playing state the selection stays as it is.
void PlayerHomeState::Aim() {
    Game* g = game();
    if (!g || g->state() != Game::States::Playing) return;
    engine::Transform* hit = CentrePick(engine::Mathf::Infinity);
    Monster* aimed = hit ? hit->gameObject().GetComponentInParent<Monster>() : nullptr;
    // An enemy counts as nothing, so aiming at one also closes the prompt of the monster aimed at
    // before.
    if (aimed && aimed->isEnemy) aimed = nullptr;
    if (aimed == _currentMonster.get()) return;
    if (Monster* previous = _currentMonster.get()) previous->Deselect();
    _currentMonster = aimed;
    MenuGame* hud = Hud();
    if (!aimed) {
        if (hud) hud->DeactivateMenuPet();
        return;
    }
    aimed->Select();
    // The buttons are fitted to the monster before its menu is shown.
    if (hud && hud->menuPet) hud->menuPet->SetButtons(aimed);
    if (hud) hud->ActivateMenuPet(aimed);
}

void PlayerHomeState::GestureDeltaState(float, float, engine::PanRecognizer& pan) {
    Look(player(), pan, -MAX_PITCH, MAX_PITCH, false);
}

// Sends the player out with the chosen monster. Input stops at once, the walk starts after a
// second, and the outdoor state is entered on arrival. A missing player, monster or manager leaves
// everything unchanged.
void PlayerHomeState::GoOut(Monster* monster) {
    Player* p = player();
    if (!p || !monster || !state) return;
    state->ClearState();
    // Set before onGoOut is invoked, so listeners already find the new monster on the player.
    p->selectedMonster = monster;
    // Deselected by hand, because Aim no longer runs once the state is cleared.
    if (_currentMonster) _currentMonster->Deselect();
    _currentMonster = nullptr;
    if (MenuGame* hud = Hud()) {
        hud->DeactivateMenuPet();
        hud->HideAdoptButton();
    }
    p->onGoOut.Invoke(monster->level());
    PlayerOutState* out = state->outState.get();
    // The monster receives the outdoor state's follow point, or null when there is no such state.
    monster->ActivateOut(out ? out->followPoint.get() : nullptr);
    std::vector<engine::Vector3> points = PathPoints(false);
    engine::Ref<PlayerStateManager> manager(state.get());
    auto arrive = [manager] {
        if (PlayerStateManager* m = manager.get())
            if (PlayerOutState* o = m->outState.get()) m->SwitchState(o);
    };
    if (points.empty()) {
        // With no path the switch still waits one second, matching the delay before a normal walk.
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

void PlayerOutState::EnterState() {
    Player* p = player();
    if (p && p->character) {
        engine::Vector3 e = p->character->localEulerAngles();
        p->character->SetLocalEulerAngles({WALK_PITCH, e.y, 0});
    }
    canMove = true;
    if (MenuGame* hud = Hud()) {
        hud->ShowGoHomeButton();
        hud->HideAdoptButton();
    }
    SetWeatherFx(p, true);
}

// The velocity is renewed every frame from the stored stick, so a finger held still keeps the
// player walking. A stick of 0.4 gives about 2.4 at speed 6, or 4 when running at 10.
void PlayerOutState::UpdateState() {
    Aim();
    Player* p = player();
    if (!p || !p->rigidbody) return;
    float v = _stick * (p->isRunning() ? _runSpeed : speed);
    // Movement is blocked here without erasing the stick, so a stick still held takes effect again
    // once canMove returns.
    if (!canMove) v = 0;
    engine::Vector3 f = p->character ? p->character->forward() : p->transform().forward();
    p->rigidbody->SetVelocity({f.x * v, 0, f.z * v});
}

// Box and nurse are tracked separately, and each prompt is touched when its own target changes.
// Outside the Playing state both are left as they are.
void PlayerOutState::Aim() {
    Game* g = game();
    MenuGame* hud = Hud();
    if (!g || !hud || g->state() != Game::States::Playing) return;
    // When movement is locked the ray is skipped and counts as a miss, which closes open prompts.
    engine::Transform* hit = canMove ? CentrePick(OUT_REACH) : nullptr;
    Box* box = hit ? hit->gameObject().GetComponentInParent<Box>() : nullptr;
    // A broken box is treated as absent, so its prompt closes on the next frame even if the view
    // has not moved.
    if (box && box->broken()) box = nullptr;
    // A box takes precedence: the nurse is looked for when no unbroken box was hit, so one hit
    // can't open both prompts.
    Nurse* nurse = hit && !box ? hit->gameObject().GetComponentInParent<Nurse>() : nullptr;
    if (box != _aimedBox.get()) {
        if (box) {
            box->Select();
            hud->ActivateMenuBox(box);
        } else {
            hud->DeactivateMenuBox();
        }
        _aimedBox = box;
    }
    if (nurse != _aimedNurse.get()) {
        if (nurse)
            hud->ActivateMenuNurse(nurse);
        else
            hud->DeactivateMenuNurse();
        _aimedNurse = nurse;
    }
}

void PlayerOutState::GestureDeltaState(float, float, engine::PanRecognizer& pan) {
    if (!canMove) return;
    // The pitch is levelled here, so the two limits passed along have no effect and a drag changes
    // the yaw.
    Look(player(), pan, -WALK_PITCH, WALK_PITCH, true);
    float h = static_cast<float>(engine::Screen::height());
    float c = h > 0 ? pan.distanceY() / h : 0;
    // A short drag stops; from about a twelfth of the screen the stick is full.
    float t = std::abs(c) < 0.01f ? 0 : std::clamp((std::abs(c) - 0.01f) / 0.075f, 0.f, 1.f);
    // The sign is put back after scaling the size. On a screen 2000 high, 80 pixels give c = 0.04
    // and a stick of 0.4; the opposite drag gives -0.4 and walks backwards.
    _stick = c < 0 ? -t : t;
}

void PlayerOutState::GestureUpState() {
    StopMove();
}

// The stick must be cleared along with the velocity, or the next UpdateState would set the player
// walking again.
void PlayerOutState::StopMove() {
    _stick = 0;
    if (Player* p = player())
        if (p->rigidbody) p->rigidbody->SetVelocity(engine::Vec3::zero);
}

// Lifts the lock and sets no speed itself; that comes from the stick in UpdateState.
void PlayerOutState::StartMoving() {
    canMove = true;
}

void PlayerOutState::GoHome() {
    Player* p = player();
    if (!p || !state) return;
    // Must come before the path tween: once the state is cleared no update corrects the velocity,
    // and a leftover speed would push the body while the tween moves it.
    StopMove();
    state->ClearState();
    // Prompts aimed at outside things do not follow the player in.
    if (MenuGame* hud = Hud()) {
        hud->HideGoHomeButton();
        hud->DeactivateMenuBox();
        hud->DeactivateMenuNurse();
        hud->DeactivateMenuAgro();
    }
    // Forgetting both targets makes the next aim count as a change, so the same box or nurse can
    // open its prompt again on a later trip.
    _aimedBox = nullptr;
    _aimedNurse = nullptr;
    engine::Ref<PlayerStateManager> manager(state.get());
    engine::Ref<Player> rig(p);
    auto arrive = [manager, rig] {
        Player* pl = rig.get();
        PlayerStateManager* m = manager.get();
        if (!pl || !m) return;
        // The pet is sent home on arrival, before the player's reference to it is cleared.
        if (Monster* pet = pl->selectedMonster.get()) pet->GoHome();
        pl->selectedMonster = nullptr;
        if (PlayerHomeState* home = m->homeState.get()) m->SwitchState(home);
        Game* g = Loomkit::MFBehaviour::GAME;
        Map* map = g ? g->map.get() : nullptr;
        if (map && map->playerPos) engine::tween::Move(pl->transform(), map->playerPos->position(), 0.25f);
    };
    std::vector<engine::Vector3> points = PathPoints(true);
    // With no path there is no walk, and the player arrives at once.
    if (points.empty()) {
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

// Rotation is allowed again on each entry, whatever value an earlier fight left in canRotate.
void PlayerFightState::EnterState() {
    if (Player* p = player()) {
        p->ShowHands();
        SetWeatherFx(p, true);
    }
    if (MenuGame* hud = Hud()) hud->HideGoHomeButton();
    canRotate = true;
}

// Uses the same pitch limits as at home and leaves the body alone, so drags can't walk the player
// during a fight.
void PlayerFightState::GestureDeltaState(float, float, engine::PanRecognizer& pan) {
    if (canRotate) Look(player(), pan, -PlayerHomeState::MAX_PITCH, PlayerHomeState::MAX_PITCH, false);
}

}  // namespace Mirafen
