#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/gameplay/world/Elements.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

class Monster;

// Where a map stages its fights: the two stands, the view's path and centre, and decor variants by element.
class FightingArea : public Loomkit::MFBehaviour {
public:
    void SetTheme(Elements element);
    void InitFight(Monster* monster, Monster* enemy);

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
    engine::Ref<Monster> _ally;
    engine::Ref<Monster> _enemy;
};

}  // namespace Mirafen
