#pragma once

#include "engine/core/Ref.h"
#include "game/gameplay/player/PlayerBaseState.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Mirafen {

class Monster;

// At home: look around the room and pick a pet on its couch.
class PlayerHomeState : public PlayerBaseState {
public:
    static constexpr float MAX_PITCH = 40;

    engine::Ref<engine::Transform> candySpot;

    void EnterState() override;
    void UpdateState() override;
    void GestureDeltaState(float x, float y, engine::PanRecognizer& pan) override;
    void GestureDownState(float x, float y) override {}
    void GestureUpState() override {}

    // Walks out with the pet: no state during the walk, then the out state.
    void GoOut(Monster* monster);
    Monster* currentMonster() const;

    static float ClampAngle(float angle, float min, float max);

private:
    void Aim();

    engine::Ref<Monster> _currentMonster;
};

}  // namespace Mirafen
