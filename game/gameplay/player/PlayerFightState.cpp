#include "game/gameplay/player/PlayerFightState.h"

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

ENGINE_REGISTER_COMPONENT(PlayerFightState, 0);
ENGINE_REFLECT(PlayerFightState, ENGINE_FIELD(state));

void PlayerFightState::EnterState() {
    if (Player* p = player()) {
        p->ShowHands();
        SetWeatherFx(p, true);
    }
    if (GameScreens* hud = Hud()) hud->HideGoHomeButton();
    canRotate = true;
}

void PlayerFightState::GestureDeltaState(float, float, engine::PanRecognizer& pan) {
    if (canRotate) Look(player(), pan, -PlayerHomeState::MAX_PITCH, PlayerHomeState::MAX_PITCH, false);
}

}  // namespace Mirafen
