#pragma once

#include "engine/core/Ref.h"
#include "game/gameplay/player/Movable.h"

namespace Mirafen {

class PlayerBaseState;
class PlayerFightState;
class PlayerHomeState;
class PlayerOutState;

// Runs the player's current state: passes it the frame update and the pan gestures. With no current state
// both are ignored.
class PlayerStateManager : public Movable {
public:
    engine::Ref<PlayerBaseState> currentState;
    engine::Ref<PlayerFightState> fightState;
    engine::Ref<PlayerHomeState> homeState;
    engine::Ref<PlayerOutState> outState;

    void GesturePanDelta(float x, float y, engine::PanRecognizer& pan) override;
    void GesturePanDown(float x, float y) override;
    void GesturePanUp() override;
    void Update() override;

    void SwitchState(PlayerBaseState* newState);
    void ClearState();

    // The current state, or none once its component is gone.
    PlayerBaseState* current() const;
};

}  // namespace Mirafen
