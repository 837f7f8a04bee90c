#pragma once

#include "game/gameplay/player/PlayerBaseState.h"

namespace Mirafen {

// During a fight: look around while allowed.
class PlayerFightState : public PlayerBaseState {
public:
    bool canRotate = true;

    void EnterState() override;
    void UpdateState() override {}
    void GestureDeltaState(float x, float y, engine::PanRecognizer& pan) override;
    void GestureDownState(float x, float y) override {}
    void GestureUpState() override {}
};

}  // namespace Mirafen
