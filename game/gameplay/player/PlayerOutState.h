#pragma once

#include "engine/core/Ref.h"
#include "game/gameplay/player/PlayerBaseState.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Mirafen {

class Box;
class Monster;
class Nurse;

// Outdoors: drag to walk and turn.
class PlayerOutState : public PlayerBaseState {
public:
    float speed = 6;
    float _runSpeed = 10;
    engine::Ref<engine::Transform> followPoint;
    bool canMove = true;

    void EnterState() override;
    void UpdateState() override;
    void GestureDeltaState(float x, float y, engine::PanRecognizer& pan) override;
    void GestureDownState(float x, float y) override {}
    void GestureUpState() override;

    void StopMove();
    void StartMoving();
    // Walks home along the reversed path, then the home state.
    void GoHome();

private:
    // What the centre of the screen points at, within reach: the prompts follow it.
    void Aim();

    float _stick = 0;
    engine::Ref<Box> _aimedBox;
    engine::Ref<Nurse> _aimedNurse;
};

}  // namespace Mirafen
