/*
 * Holds the player's current state and forwards the frame update and pan gestures to it. States
 * replace one another through SwitchState, or leave a gap with ClearState while a tween moves the
 * player.
 */
#include "game/gameplay/player/PlayerStateManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/player/PlayerBaseState.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerOutState.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(PlayerStateManager, 0);
ENGINE_REFLECT(PlayerStateManager, ENGINE_FIELD(fightState), ENGINE_FIELD(homeState), ENGINE_FIELD(outState));

// Looked up afresh on each call, so a state switched or cleared between two events takes effect
// with the next one.
PlayerBaseState* PlayerStateManager::current() const {
    return currentState.get();
}

void PlayerStateManager::GesturePanDelta(float x, float y, engine::PanRecognizer& pan) {
    if (PlayerBaseState* s = current()) s->GestureDeltaState(x, y, pan);
}

void PlayerStateManager::GesturePanDown(float x, float y) {
    if (PlayerBaseState* s = current()) s->GestureDownState(x, y);
}

void PlayerStateManager::GesturePanUp() {
    if (PlayerBaseState* s = current()) s->GestureUpState();
}

void PlayerStateManager::Update() {
    if (PlayerBaseState* s = current()) s->UpdateState();
}

// The new state is stored before EnterState runs, so a switch made from inside EnterState is not
// overwritten afterwards. The old state gets no exit call and must tidy up before it leaves;
// passing null has the same effect as ClearState.
void PlayerStateManager::SwitchState(PlayerBaseState* newState) {
    currentState = newState;
    if (newState) newState->EnterState();
}

void PlayerStateManager::ClearState() {
    currentState = nullptr;
}

}  // namespace Mirafen
