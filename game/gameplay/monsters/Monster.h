#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/gameplay/Selectable.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Sprite;
class Template;
class Transform;
}  // namespace engine

namespace Mirafen {

class Duo;
class MonsterStatsBar;
enum class Weather;

enum class MonsterType { WOOD = 0, WATER = 1, FIRE = 2, DARK = 3, LIGHT = 4, ULTIMATE = 5 };
// Indexed by a defender's MonsterType number: names the attacker type it is weak to.
enum class MonsterWeakness { FIRE = 0, WOOD = 1, WATER = 2, LIGHT = 3, DARK = 4, ULTIMATE = 5 };
enum class MonsterState { None = 0, Home = 1, Walk = 2, Fight = 3 };

// One monster of any kind: a pet, a wild monster, a pair member, a hatchling. The template carries the
// species, the instance the live state; an own monster's stats are saved per species index.
class Monster : public Selectable {
public:
    static inline bool LOSE = false;
    static constexpr int LEVEL_FOR_ULTIMATE = 5;
    static constexpr float LONG_DISTANCE_ATTACK = 5;
    static constexpr float SHORT_DISTANCE_ATTACK = 2;
    static constexpr int MAX_LEVEL = 1000000;

    static constexpr const char* MONSTER_LEVEL = "MONSTER_LEVEL";
    static constexpr const char* MONSTER_XP = "MONSTER_XP";
    static constexpr const char* MONSTER_LOVE = "MONSTER_LOVE";
    static constexpr const char* DEAD = "_DEAD";

    std::shared_ptr<engine::Sprite> monsterIcon;
    engine::Color monsterColor{1, 1, 1, 1};
    bool isEvolution = false;
    bool isLegendary = false;
    bool isEnemy = false;
    bool isStatic = false;
    bool isWild = false;
    float enemyScale = 0.25f;
    float scale = 1;
    float fightScale = 1;
    float growthRate = 0.025f;
    float maxSize = 1;
    float hideScale = 0;
    int index = 0;
    engine::Ref<Duo> owner;
    std::shared_ptr<engine::Template> specialTemplate;
    engine::Ref<engine::Transform> mouthSpot;
    engine::Ref<engine::Transform> target;
    engine::Ref<MonsterStatsBar> statsBar;
    MonsterType monsterType = MonsterType::WOOD;
    std::vector<engine::Ref<engine::Transform>> posRoaming;
    int _level = 1;

    void Start() override;
    void Update() override;
    void Awake() override;

    // Saved flag of an own monster; false for an enemy.
    bool isDead() const;
    void SetIsDead(bool value);
    int level() const { return _level; }
    void SetLevel(int value);
    bool isNursery() const { return _isNursery; }
    void SetIsNursery(bool value) { _isNursery = value; }
    float regenTime() const { return _regenTime; }
    bool isBoosted() const { return _isBoosted; }
    MonsterState state() const { return _state; }

    void Init();
    void LoadLevel();
    float GetScale() const;
    float GetFightScale() const;
    void EarnXp(int enemyLevel);
    void WeatherBonus(Weather weather, bool night);
    int GetEnergy() const { return _energy; }
    int GetLove() const { return __love; }
    bool IsHidden() const { return _isHidden; }
    bool CanTrain() const { return _energy > 3; }
    bool CanEvolve() const { return _level > 9; }
    bool CanPet() const { return __love < 100 && _energy > 1; }
    // Saved experience inside the current level, 0 to below 100.
    float xp() const { return _xp(); }

    // Movement and care: a pet seated on its couch, taken outside, brought back after a fight.
    void GoHome();
    // Walks into the nursery at `target`, then roams the rectangle of the first two corners.
    void GoNursery(const std::vector<engine::Ref<engine::Transform>>& posRoam, const engine::Vector3& target);
    void ActivateOut(engine::Transform* follow);
    void GoInStreetAfterFight(engine::Transform* follow);
    // Grows from hidden to its couch size once it has appeared.
    void Generate();
    // Starts the fight with this monster; until fights are staged it only lets go of the aim.
    void LaunchClash();

    engine::NavMeshAgent* agent() const;
    engine::Animator* animator() const;

    // Saved-key readers shared with the screens: each bad value is logged once and read as the default.
    static int SavedLevel(int index);
    static float SavedXp(int index);
    static int SavedLove(int index);

protected:
    void OnDestroy() override;

private:
    float _xp() const;
    void SetXp(float value);
    void SetLove(int value);
    void LevelUp(int n);
    float GetGrowthRatio(float size) const;
    void SubscribeWeather();
    void UnsubscribeWeather();

    bool _isNursery = false;
    float _regenTime = -1;
    bool _isBoosted = false;
    float __xp = 0;
    int __turnSpecial = 0;
    int __love = 0;
    bool _isHidden = false;
    bool _isResetting = false;
    bool _isAttacking = false;
    float _attackDistance = 2;
    int _energy = 0;
    int _attackIndex = 0;
    MonsterState _state = MonsterState::None;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _initialSpot;
    engine::Ref<Monster> _fightTarget;
    std::function<void()> _refreshAction;
    float _speed = 0;
    // The weather listener, kept so it is added once and removed with the monster.
    uint64_t _weatherHandle = 0;
    engine::Ref<Loomkit::MFBehaviour> _weatherSource;
};

}  // namespace Mirafen
