#pragma once

#include <cstdint>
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

    // ---- Movement and care outside a fight (Monster.cpp) ----
    // Seated on its couch spot at once.
    void GoHome();
    // Onto the walkable ground within reach, then following `follow`; nothing changes when there is none.
    void ActivateOut(engine::Transform* follow);
    // Behind the player outdoors, jumping down first from a raised couch.
    void FollowPlayer();
    // Beside the player entering an arena.
    void GoToArena();
    void GoInStreetAfterFight(engine::Transform* follow);
    // To the player's follow point and, 1.25 s later, back to where it stood.
    void GoEatCookie();
    // Walks into the nursery at `target`, then roams the rectangle of the first two corners.
    void GoNursery(const std::vector<engine::Ref<engine::Transform>>& posRoam, const engine::Vector3& target);
    void HideUnHideHome();
    void Eat();
    void Training(int value = 1);
    void Revive();
    // Grows from hidden to its couch size once it has appeared.
    void Generate();
    void Reset();
    void Petting();
    void EvolveAnimation(std::function<void()> action, float scale);
    std::vector<engine::Color> GetColors();
    void AttackAnimation();
    // Agent off and "Walk" off.
    void Stop();
    int energy() const { return _energy; }
    // ---- end of movement and care ----

    // ---- Combat (MonsterCombat.cpp): the clash, turns, attacks, damage, knock-out and the fight's end ----
    // From the encounter prompt: the player engages this wild monster.
    void LaunchClash();
    void Clash(Monster* target, engine::Transform* initialSpot, bool isControllable);
    void FightStart();
    void AttackTarget(int attackIndex);
    // The enemy's move, decided one second later.
    void MyTurn();
    // On the defender, `monster` being the attacker; true when knocked out.
    bool LoseHp(int damages, bool isCrit, Monster* monster);
    void EatCookie();
    void Cookie();
    void FightEnd();
    // Frame step in state Fight; walking back to the fight spot (also in state None after the fight).
    void UpdateFight();
    void ResetAtInitialPosition();
    // True when this monster's type is exploited by `enemyType`.
    bool HaveWeakness(MonsterType enemyType) const;
    int turnSpecial() const { return __turnSpecial; }
    bool isAttacking() const { return _isAttacking; }
    bool isResetting() const { return _isResetting; }
    Monster* fightTarget() const { return _fightTarget.get(); }
    // Money the fight-end panel's double button pays for beating an opponent of that level.
    static int MoneyReward(int opponentLevel);

    engine::NavMeshAgent* agent() const;
    engine::Animator* animator() const;

    // Saved-key readers shared with the screens: each bad value is logged once and read as the default.
    static int SavedLevel(int index);
    static float SavedXp(int index);
    static int SavedLove(int index);

protected:
    void OnDestroy() override;

private:
    engine::Vector3 Target() const;
    // Where the out state keeps the pet behind the player.
    static engine::Transform* FollowPoint();

    float _xp() const;
    void SetXp(float value);
    void SetLove(int value);
    void LevelUp(int n);
    float GetGrowthRatio(float size) const;
    void SubscribeWeather();
    void UnsubscribeWeather();

    // ---- Combat (MonsterCombat.cpp) ----
    void GoToTarget();
    void LaunchAttack();
    void SetupSpecial();
    void LaunchSpecialAttack(float intensity = 0.25f);
    void LaunchChargeEvent();
    void HitEnemy(float tempo = 1, int boost = 0);
    bool CriticalChance();
    bool ShieldChance();
    void Shake(float time, float strength);
    void Blink();
    void Die();
    void KillEnemy();
    // True while the fight this call was started in is still on.
    bool InFight(uint32_t fight) const { return _state == MonsterState::Fight && fight == _fightSerial; }
    void SetTurnSpecial(int value) { __turnSpecial = value < 0 ? 0 : value; }
    // Counts the clashes, so a delayed step of one fight never acts in a later one or after its end.
    uint32_t _fightSerial = 0;
    // The fight menu's turn-counter refresh, listening for the length of a fight.
    uint64_t _refreshHandle = 0;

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
