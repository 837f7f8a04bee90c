#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/gameplay/world/Elements.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

class Duo;
class Monster;

// Where a map stages its fights: the two stands, the view's path and centre, and decor variants by element.
class FightingArea : public Loomkit::MFBehaviour {
public:
    void SetTheme(Elements element);
    // Stages a fight: both monsters on their stands, the view along the camera path, then the coin toss,
    // the fight state and the opponent's fight.
    void InitFight(Monster* monster, Monster* enemy);
    // A staging against a pair without the camera path.
    void NewChallenger(Monster* monster, Duo* enemy);

    static constexpr float PATH_DROP = 1.45f;
    static constexpr float PATH_DURATION = 3;
    static constexpr float SPOT_TURN = 0.75f;
    static constexpr float CENTER_TURN = 1;
    static constexpr float CRY_DELAY = 1.5f;

    Monster* ally() const;
    void SetAlly(Monster* value);
    Monster* enemy() const;
    void SetEnemy(Monster* value);

    engine::Ref<engine::Transform> monsterSpot;
    engine::Ref<engine::Transform> enemySpot;
    engine::Ref<engine::Transform> centerSpot;
    engine::Ref<engine::Transform> specialAttackSpot;
    std::vector<engine::Ref<engine::Transform>> cameraSpots;
    std::vector<engine::Ref<engine::GameObject>> themes;

private:
    void OnWaypoint(int index);
    void Cry(Monster* monster);

    engine::Ref<Monster> _ally;
    engine::Ref<Monster> _enemy;
};

}  // namespace Mirafen
