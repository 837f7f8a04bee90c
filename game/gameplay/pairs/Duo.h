#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/Selectable.h"
#include "game/gameplay/world/Elements.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace Mirafen {

class Monster;
class Player;
struct MonsterAdopt;

// A trainer walking the map with one monster in tow; boss pairs guard the boss doors. A beaten pair hands
// over its rewards and vanishes for the rest of the map's life.
class Duo : public Selectable {
public:
    static constexpr int CANDY_CHANCE = 6;
    static constexpr int COOKIE_CHANCE = 4;
    // From the beaten pair's end of fight: the trainer gives, then pays, then vanishes.
    static constexpr float GIVE_DELAY = 2;
    static constexpr float PAY_DELAY = 1;
    static constexpr float VANISH_DELAY = 0.35f;

    void Select() override;
    void Deselect() override;
    void LaunchClash();
    void FightStart();
    void EndFight(bool win);
    // Back to walking; a full reset also replaces the monster. A beaten pair stays beaten.
    void Reset(bool fullReset);
    void SetMonsterLevel(int level);
    void SetMonsterLevelNight(int level);

    void GiveMoneyToPlayer();
    void GiveBadgeToPlayer();
    void DropResource(const std::string& resource, float chance);
    int GetMoney(int playerLevel);

    // Experience orbs for a beaten monster of that level: ceil(generosity x level), half as many again at
    // night (halves to even); above 10 they come as big orbs of ten and the small rest.
    struct Orbs {
        int big = 0;
        int small = 0;
    };
    static Orbs CountOrbs(int monsterLevel, float generosity, bool night);
    // Where the rewards appear: in front of the trainer, above the ground.
    engine::Vector3 DropPoint() const;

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
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _animator;
    bool _isFighting = false;
    bool isHighest = false;
    bool isLowest = false;
    bool isHighestX5 = false;
    int level = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroyNotQuitting() override;

private:
    enum class Rule { Day, Night };

    void ShuffleMesh();
    void SeMob();
    void SetMonster();
    void SetMonsterToCreate();
    void CreateNewMonster(const MonsterAdopt& entry);
    void ApplyLevel(int requested, Rule rule);
    void WalkToRandomSpot();
    void HandOver();
    void Vanish();
    void SetWalk(bool walk);
    // An instance of the catalogue template at the drop point, under the trash holder.
    void Place(const std::string& resource) const;

    // The onGoOut listener, kept so it goes with the pair.
    uint64_t _goOutHandle = 0;
    engine::Ref<Player> _goOutSource;
    // The winning pet's level at the end of the fight, for the payout when the pet is gone by then.
    int _winnerLevel = 0;
};

}  // namespace Mirafen
