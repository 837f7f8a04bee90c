#include "game/gameplay/player/PlayerOutState.h"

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
#include "game/gameplay/GameScreens.h"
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

#include "game/gameplay/player/PlayerStateSupport.h"

namespace Mirafen {

using namespace player_states;

ENGINE_REGISTER_COMPONENT(PlayerOutState, 0);
ENGINE_REFLECT(PlayerOutState, ENGINE_FIELD(state), ENGINE_FIELD(speed), ENGINE_FIELD(_runSpeed),
               ENGINE_FIELD(followPoint));

void PlayerOutState::EnterState() {
    Player* p = player();
    if (p && p->character) {
        engine::Vector3 e = p->character->localEulerAngles();
        p->character->SetLocalEulerAngles({WALK_PITCH, e.y, 0});
    }
    canMove = true;
    if (GameScreens* hud = Hud()) {
        hud->ShowGoHomeButton();
        hud->HideAdoptButton();
    }
    SetWeatherFx(p, true);
}

void PlayerOutState::UpdateState() {
    Aim();
    Player* p = player();
    if (!p || !p->rigidbody) return;
    float v = _stick * (p->isRunning() ? _runSpeed : speed);
    if (!canMove) v = 0;
    engine::Vector3 f = p->character ? p->character->forward() : p->transform().forward();
    p->rigidbody->SetVelocity({f.x * v, 0, f.z * v});
}

void PlayerOutState::Aim() {
    Game* g = game();
    GameScreens* hud = Hud();
    if (!g || !hud || g->state() != Game::States::Playing) return;
    engine::Transform* hit = canMove ? CentrePick(OUT_REACH) : nullptr;
    Box* box = hit ? hit->gameObject().GetComponentInParent<Box>() : nullptr;
    if (box && box->broken()) box = nullptr;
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
    Look(player(), pan, -WALK_PITCH, WALK_PITCH, true);
    float h = static_cast<float>(engine::Screen::height());
    float c = h > 0 ? pan.distanceY() / h : 0;
    // A short drag stops; from about a twelfth of the screen the stick is full.
    float t = std::abs(c) < 0.01f ? 0 : std::clamp((std::abs(c) - 0.01f) / 0.075f, 0.f, 1.f);
    _stick = c < 0 ? -t : t;
}

void PlayerOutState::GestureUpState() {
    StopMove();
}

void PlayerOutState::StopMove() {
    _stick = 0;
    if (Player* p = player())
        if (p->rigidbody) p->rigidbody->SetVelocity(engine::Vec3::zero);
}

void PlayerOutState::StartMoving() {
    canMove = true;
}

void PlayerOutState::GoHome() {
    Player* p = player();
    if (!p || !state) return;
    StopMove();
    state->ClearState();
    // Prompts aimed at outside things do not follow the player in.
    if (GameScreens* hud = Hud()) {
        hud->HideGoHomeButton();
        hud->DeactivateMenuBox();
        hud->DeactivateMenuNurse();
        hud->DeactivateMenuAgro();
    }
    _aimedBox = nullptr;
    _aimedNurse = nullptr;
    engine::Ref<PlayerStateManager> manager(state.get());
    engine::Ref<Player> rig(p);
    auto arrive = [manager, rig] {
        Player* pl = rig.get();
        PlayerStateManager* m = manager.get();
        if (!pl || !m) return;
        if (Monster* pet = pl->selectedMonster.get()) pet->GoHome();
        pl->selectedMonster = nullptr;
        if (PlayerHomeState* home = m->homeState.get()) m->SwitchState(home);
        Game* g = Loomkit::MFBehaviour::GAME;
        Map* map = g ? g->map.get() : nullptr;
        if (map && map->playerPos) engine::tween::Move(pl->transform(), map->playerPos->position(), 0.25f);
    };
    std::vector<engine::Vector3> points = PathPoints(true);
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

}  // namespace Mirafen
