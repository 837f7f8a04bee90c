#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/gameplay/player/Movable.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Mirafen {

class Droppable;
class Monster;
struct MonsterAdopt;
class PlayerStateManager;
class SkinManager;

// The player's rig: inventory, monster team on the couches, hands, body and state machine.
class Player : public Movable {
public:
    static constexpr const char* CANDIES = "CANDIES";
    static constexpr const char* COOKIES = "COOKIES";
    static constexpr const char* MONEY = "MONEY";
    static constexpr const char* BOOSTS = "BOOSTS";
    static constexpr const char* SHIELDS = "SHIELDS";
    static constexpr const char* MONSTER_TEAM = "MONSTER_TEAM";

    engine::Event<int> onCookieChange;
    engine::Event<int> onCandyChange;
    engine::Event<int> onBoostsChange;
    engine::Event<int> onShieldsChange;
    // (new amount, previous amount)
    engine::Event<int, int> onMoneyChange;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> rigidbody;
    // The monster team in couch order.
    std::vector<engine::Ref<Monster>> monsters;
    std::vector<engine::Ref<engine::Transform>> hands;
    engine::Ref<Monster> selectedMonster;
    engine::Ref<PlayerStateManager> stateManager;
    engine::Ref<SkinManager> skinManager;
    engine::Ref<engine::Transform> character;
    // Fired with the pet's level when the player walks out with it.
    engine::Event<int> onGoOut;
    engine::Ref<engine::GameObject> fxWeather;

    void Awake() override;
    void OnDestroy() override;

    int candies() const;
    void SetCandies(int value);
    int cookies() const { return _cookies; }
    void SetCookies(int value);
    int money() const { return _money; }
    void SetMoney(int value);
    int boosts() const { return _boosts; }
    void SetBoosts(int value);
    int shields() const { return _shields; }
    void SetShields(int value);
    bool isRunning() const { return _isRunning; }

    void Reset();
    void Init();
    void LoadDatas();
    void SetupMonsterTeam(const std::vector<int>& indexes);
    // Returns the new team member, or none when the template is missing or every couch is taken.
    Monster* CreateMonster(const MonsterAdopt& entry);
    // Couch spot `index`; -1 stands for the next free one. None when the map has no such spot.
    engine::Transform* GetMonsterSpot(int index) const;
    int CouchCount() const;
    // False when every couch is taken: the monster is left as it was and nothing is saved.
    bool CanTakeMonster() const;
    bool Adopt(Monster* monster);
    void PlaceMonsterOnCouch(Monster* monster, int index);
    void AddMonsterToTeam(Monster* monster);
    void LoseMonster(Monster* monster);
    void SaveTeam();
    // The saved team, validated: unreadable text becomes an empty team, logged when `report`.
    static std::vector<int> LoadTeam(bool report = false);
    void AddItem(Droppable& item);
    int MaxLevel() const;
    void InitBeforeFight();
    void FightStart();
    void EndFight(engine::Transform* target, Monster* winMonster);
    void Lose();
    void ShowHands();
    void HideHands();
    void StopMove();
    void StartMove();
    void LoseShield();
    void LoseBoost();
    void ToggleRun();

    // Live team members (a member destroyed with its map drops out).
    std::vector<Monster*> team() const;

private:
    void SpawnPickup(Monster* winner);

    int _cookies = 0;
    int _money = 0;
    int _boosts = 0;
    int _shields = 0;
    engine::Vector3 _beforeFightPos{0};
    bool _isRunning = false;
};

}  // namespace Mirafen
