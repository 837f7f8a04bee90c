#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/player/PlayerBaseState.h"
#include "game/gameplay/world/Elements.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Mirafen {

class Duo;
class Monster;
class Selectable;

// Outdoors: a drag turns the view and walks like a joystick; the screen centre aims at what opens a prompt.
class PlayerOutState : public PlayerBaseState {
public:
    static constexpr float SENSITIVITY = 0.0125f;
    static constexpr float X_ROTATION = 7;
    static constexpr float MIN_PAN_DISTANCE = 0.01f;
    static constexpr float MAX_PAN_DISTANCE = 0.075f;
    static constexpr float REACH = 8;

    float speed = 6;
    float _runSpeed = 10;
    engine::Ref<Duo> currentDuoSelection;
    engine::Ref<Selectable> currentTargetSelection;
    engine::Ref<engine::Transform> followPoint;
    bool _canTarget = true;
    bool canMove = true;

    void EnterState() override;
    void UpdateState() override;
    void GestureDeltaState(float x, float y, engine::PanRecognizer& pan) override;
    void GestureDownState(float x, float y) override {}
    void GestureUpState() override;

    void RaycastSelectables();
    void SelectTarget(Selectable* selectable);
    void StopMoving();
    void StopMove();
    void StartMoving();
    // The clash against a wild or pair monster: a slow-motion ramp, then both monsters take their spots.
    void Agro(Monster* target);
    // Walks home along the reversed path, then the home state.
    void GoHome();
    void GoToArena(Elements element, const std::string& name);
    // The stick value of a vertical drag as a fraction of the screen height: -1 to 1.
    static float Stick(float fraction);

private:
    // Closes the four aiming prompts and lets go of the target.
    void ClearTarget();
    engine::tween::Tween _ramp;
};

}  // namespace Mirafen
