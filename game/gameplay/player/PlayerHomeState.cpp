#include "game/gameplay/player/PlayerHomeState.h"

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

ENGINE_REGISTER_COMPONENT(PlayerHomeState, 0);
ENGINE_REFLECT(PlayerHomeState, ENGINE_FIELD(state), ENGINE_FIELD(candySpot));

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
    if (GameScreens* hud = Hud()) {
        hud->ShowAdoptButton();
        hud->HideGoHomeButton();
        hud->HideGoHomePrompt();
    }
    SetWeatherFx(p, false);
}

void PlayerHomeState::UpdateState() {
    Aim();
}

void PlayerHomeState::Aim() {
    Game* g = game();
    if (!g || g->state() != Game::States::Playing) return;
    engine::Transform* hit = CentrePick(engine::Mathf::Infinity);
    Monster* aimed = hit ? hit->gameObject().GetComponentInParent<Monster>() : nullptr;
    if (aimed && aimed->isEnemy) aimed = nullptr;
    if (aimed == _currentMonster.get()) return;
    if (Monster* previous = _currentMonster.get()) previous->Deselect();
    _currentMonster = aimed;
    GameScreens* hud = Hud();
    if (aimed) aimed->Select();
    if (hud) hud->ShowPet(aimed);
}

void PlayerHomeState::GestureDeltaState(float, float, engine::PanRecognizer& pan) {
    Look(player(), pan, -MAX_PITCH, MAX_PITCH, false);
}

void PlayerHomeState::GoOut(Monster* monster) {
    Player* p = player();
    if (!p || !monster || !state) return;
    state->ClearState();
    p->selectedMonster = monster;
    if (_currentMonster) _currentMonster->Deselect();
    _currentMonster = nullptr;
    if (GameScreens* hud = Hud()) {
        hud->ShowPet(nullptr);
        hud->HideAdoptButton();
    }
    p->onGoOut.Invoke(monster->level());
    PlayerOutState* out = state->outState.get();
    monster->ActivateOut(out ? out->followPoint.get() : nullptr);
    std::vector<engine::Vector3> points = PathPoints(false);
    engine::Ref<PlayerStateManager> manager(state.get());
    auto arrive = [manager] {
        if (PlayerStateManager* m = manager.get())
            if (PlayerOutState* o = m->outState.get()) m->SwitchState(o);
    };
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
