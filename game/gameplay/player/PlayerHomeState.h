#pragma once

#include "engine/core/Ref.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/player/PlayerBaseState.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Mirafen {

class Monster;
class Selectable;

// At home: look around the room, pick a pet on its couch and act on it through its panel: throw it a
// candy, take it out, revive, evolve or train it.
class PlayerHomeState : public PlayerBaseState {
public:
    static constexpr float MAX_PITCH = 40;
    static constexpr int EVOLVE_LEVEL = 10;
    // Training leaves the pet too tired to train again at this energy or below.
    static constexpr int TIRED_ENERGY = 3;

    engine::Ref<engine::Transform> candySpot;

    void Start() override;
    void EnterState() override;
    void UpdateState() override;
    void GestureDeltaState(float x, float y, engine::PanRecognizer& pan) override;
    void GestureDownState(float x, float y) override {}
    void GestureUpState() override {}

    void Launch(Game::States state);
    void RaycastSelectables();
    void SelectPet(Selectable* selectable);

    // The pet panel's buttons.
    void PressCandy();
    void PressGoOut();
    void PressHealing();
    void PressEvolve();

    void UseCandy();
    // The throw clip's events: the candy appears in the hand, then flies to the pet's mouth.
    void ActivateCandy();
    void DropCandy();
    void TrainMonster(int value);
    void ReviveMonster();
    // Walks out with the aimed pet: no state during the walk, then the out state.
    void GoOut();

    Monster* currentMonster() const;
    engine::Transform* candy() const { return _candy.get(); }

    static float ClampAngle(float angle, float min, float max);

protected:
    void OnDestroy() override;

private:
    void ClearPick(bool closePanel);

    engine::Ref<Monster> _currentMonster;
    engine::Ref<engine::Transform> _candy;
    engine::Ref<Game> _game;
};

}  // namespace Mirafen
