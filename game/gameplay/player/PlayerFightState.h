#pragma once

#include "engine/core/Ref.h"
#include "game/gameplay/player/PlayerBaseState.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Mirafen {

class CoinFlip;

// During a fight: look around within limits, the cookie throw, the coin toss that opens the fight and the
// hand-over of turns between the fight menu and the enemy.
class PlayerFightState : public PlayerBaseState {
public:
    static constexpr float MAX_PITCH = 40;
    static constexpr float LOOK_DEGREES_PER_PIXEL = 0.1f;
    static constexpr float FIRST_TURN_DELAY = 0.3f;

    bool canRotate = true;
    engine::Ref<engine::Transform> cookieSpot;
    engine::Ref<engine::Transform> _cookie;
    int id = 0;
    engine::Ref<CoinFlip> coinFlip;

    void Start() override;
    void EnterState() override;
    void UpdateState() override {}
    void GestureDeltaState(float x, float y, engine::PanRecognizer& pan) override;
    void GestureDownState(float x, float y) override {}
    void GestureUpState() override {}

    // Engine angles kept within [from, to] around 0 (from negative).
    static float ClampAngle(float angle, float from, float to);
    void Cookies();
    void UseCookie();
    // Clip events of the hands' cookie throw.
    void ActivateCookie();
    void DropCookie();
    void StartCoinFlip();
    void EndCoinfFlip(bool isEnemyTurn);
    void PlayerTurn();
    void EnemyTurn();
};

}  // namespace Mirafen
