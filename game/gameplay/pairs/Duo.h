#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/Selectable.h"
#include "game/gameplay/world/Elements.h"

namespace Mirafen {

class Monster;

// A trainer walking the map with one monster in tow; boss pairs guard the boss doors.
class Duo : public Selectable {
public:
    static constexpr int CANDY_CHANCE = 6;
    static constexpr int COOKIE_CHANCE = 4;

    void Select() override;
    void Deselect() override;
    void LaunchClash();
    void FightStart();
    void EndFight(bool win);
    // Back to walking; a full reset also re-rolls the monster's level.
    void Reset(bool full);
    void SetMonsterLevel(int level);
    void SetMonsterLevelNight(int level);

    bool isAlive = false;
    bool isStatic = false;
    bool isBoss = false;
    Elements element = Elements::Normal;
    float generosityXp = 1;
    float generosityDrop = 1;
    engine::Ref<engine::Transform> monsterSpot;
    std::vector<engine::Ref<engine::Transform>> monsterSpots;
    engine::Ref<engine::GameObject> trainer;
    engine::Ref<Monster> monster;
    engine::Ref<engine::ParticleSystem> warning;
    std::vector<engine::Ref<engine::GameObject>> skins;
    engine::Event<> onBossDie;
    bool _isFighting = false;
    bool isHighest = false;
    bool isLowest = false;
    bool isHighestX5 = false;
    int level = 0;

protected:
    void Start() override;
    void OnDestroyNotQuitting() override;
};

}  // namespace Mirafen
