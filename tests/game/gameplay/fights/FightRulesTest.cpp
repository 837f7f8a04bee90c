// The fight's rules as tables: damage, weakness, criticals and shields, the enemy's move, the special's
// cooldown and the money reward.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/MonsterStatsBar.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/world/DayNightManager.h"
#include "game/menus/MenuFight.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/fights/FightFixture.h"

namespace game_test {
namespace {

using Mirafen::Monster;
using Mirafen::MonsterType;
using Mirafen::Weather;
using Mirafen::Loomkit::ADataManager;

TEST(FightMoney, RewardGrowsWithTheCubeOfTheOpponentsLevel) {
    struct Case {
        int level;
        int reward;
    };
    // The cube roots of the rewards rise evenly, by about 0.93 a level: roughly 5.56 at level 0,
    // 6.50 at level 1, 13.0 at level 8 and 14.85 at level 10. At a million the cube is far beyond
    // an int, so the reward is held at INT_MAX instead of wrapping. Level 0 still pays.
    for (Case c :
         {Case{1, 274}, Case{5, 1064}, Case{8, 2195}, Case{10, 3276}, Case{0, 172}, Case{1000000, INT_MAX}})
        EXPECT_EQ(Monster::MoneyReward(c.level), c.reward) << c.level;
}

TEST(FightLook, PitchStaysWithinFortyDegreesOfTheHorizon) {
    struct Case {
        float angle, clamped;
    };
    // Engine angles: 0 to 40 look down, 320 to 360 look up.
    for (Case c : {Case{30, 30}, Case{50, 40}, Case{100, 40}, Case{-30, 330}, Case{-50, 320}, Case{350, 350},
                   Case{300, 320}, Case{200, 320}, Case{0, 0}})
        EXPECT_FLOAT_EQ(Mirafen::PlayerFightState::ClampAngle(c.angle, -40, 40), c.clamped) << c.angle;
}

class FightRules : public FightFixture {
protected:
    // The health `defender` loses from a hit of `damages` by `attacker`, from a full bar of 100.
    int Dealt(Monster* defender, Monster* attacker, int damages) {
        // Setting the level also refills the bar, so hits from successive cases do not add up.
        // Level 50 gives the 100 health subtracted from below.
        defender->SetLevel(50);
        defender->LoseHp(damages, false, attacker);
        return 100 - Health(defender);
    }
};

TEST_F(FightRules, WeaknessMatrix) {
    Prepare({});
    // A failed assertion in Prepare returns from Prepare alone; without this check the test would
    // go on with monsters that may not be set.
    if (HasFatalFailure()) return;
    const MonsterType types[] = {MonsterType::WOOD, MonsterType::WATER, MonsterType::FIRE,
                                 MonsterType::DARK, MonsterType::LIGHT, MonsterType::ULTIMATE};
    // defender -> the attacker type it yields to, besides ULTIMATE which exploits every type.
    const MonsterType weakTo[] = {MonsterType::FIRE,  MonsterType::WOOD, MonsterType::WATER,
                                  MonsterType::LIGHT, MonsterType::DARK, MonsterType::ULTIMATE};
    // The two arrays run in parallel: types[d] yields to weakTo[d]. Of the 36 pairs 11 are
    // weaknesses, six from the ULTIMATE attacker and one more for each of the five other
    // defenders.
    for (int d = 0; d < 6; ++d)
        for (int a = 0; a < 6; ++a) {
            wild_->monsterType = types[d];
            bool expected = types[a] == MonsterType::ULTIMATE || types[a] == weakTo[d];
            EXPECT_EQ(wild_->HaveWeakness(types[a]), expected) << "defender " << d << " attacker " << a;
        }
}

TEST_F(FightRules, DamagePerCase) {
    Prepare({});
    if (HasFatalFailure()) return;
    struct Case {
        const char* name;
        int damages;
        MonsterType attacker;
        MonsterType defender;
        bool defenderIsWild;  // else the player's monster defends
        bool evolved;
        Weather weather;
        int shields;
        int dealt;
        int shieldsAfter;
    };
    // A weakness or a matching weather each turn 10 into 13, and both together give 16. Fractions
    // are dropped, so a shielded hit of 1 becomes 0. The row of 20 guards against mixed precision:
    // 1.3 held as a float but multiplied as a double gives 25.999999, which would be cut to 25,
    // while the product rounded to a float is 26.
    const Case cases[] = {
        {"plain", 10, MonsterType::WATER, MonsterType::WOOD, true, false, Weather::NONE, 0, 10, 0},
        {"weakness", 10, MonsterType::FIRE, MonsterType::WOOD, true, false, Weather::NONE, 0, 13, 0},
        {"weakness in single precision", 20, MonsterType::FIRE, MonsterType::WOOD, true, false, Weather::NONE,
         0, 26, 0},
        {"weakness and weather", 10, MonsterType::FIRE, MonsterType::WOOD, true, false, Weather::FIRE, 0, 16,
         0},
        {"weather alone", 10, MonsterType::WATER, MonsterType::WOOD, true, false, Weather::RAIN, 0, 13, 0},
        {"evolved", 10, MonsterType::WATER, MonsterType::WOOD, true, true, Weather::NONE, 0, 11, 0},
        {"evolved with weakness", 10, MonsterType::FIRE, MonsterType::WOOD, true, true, Weather::NONE, 0, 14,
         0},
        {"ultimate exploits all", 10, MonsterType::ULTIMATE, MonsterType::DARK, true, false, Weather::NONE, 0,
         16, 0},
        {"light on dark by day: weakness and the day's bonus", 10, MonsterType::LIGHT, MonsterType::DARK,
         true, false, Weather::NONE, 0, 16, 0},
        {"dark on light by day", 10, MonsterType::DARK, MonsterType::LIGHT, true, false, Weather::NONE, 0, 13,
         0},
        {"the player's monster never suffers weakness", 10, MonsterType::WATER, MonsterType::FIRE, false,
         false, Weather::NONE, 0, 10, 0},
        {"shield halves", 10, MonsterType::WATER, MonsterType::FIRE, false, false, Weather::NONE, 2, 5, 1},
        {"shielded 1 is 0", 1, MonsterType::WATER, MonsterType::FIRE, false, false, Weather::NONE, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The pet attacks when the wild monster defends and the other way round, so one table
        // covers both sides, including the weakness that the pet is spared.
        Monster* attacker = c.defenderIsWild ? pet_ : wild_;
        Monster* defender = c.defenderIsWild ? wild_ : pet_;
        attacker->monsterType = c.attacker;
        attacker->isEvolution = c.evolved;
        defender->monsterType = c.defender;
        // The monsters are shared by all rows, so flags, types and bonuses are set again on both
        // sides; a leftover from the previous row would change the damage.
        defender->isEvolution = false;
        // The weather goes to the attacker alone, since it is the attacker's bonus that raises the
        // damage.
        attacker->WeatherBonus(c.weather, false);
        defender->WeatherBonus(Weather::NONE, false);
        player()->SetShields(c.shields);
        random().Push(0.5);  // the defender's shield roll
        EXPECT_EQ(Dealt(defender, attacker, c.damages), c.dealt) << c.name;
        EXPECT_EQ(player()->shields(), c.shieldsAfter) << c.name;
        // The saved count must follow the one in memory after every hit, whether or not a shield
        // was spent.
        EXPECT_EQ(ADataManager::GetInt("SHIELDS", -1), c.shieldsAfter) << c.name;
    }
    // The day boosts light, the night dark, whatever the weather.
    pet_->monsterType = MonsterType::DARK;
    // The second argument means night. WOOD does not yield to DARK, so the rise from 10 to 13
    // comes from the night alone.
    pet_->WeatherBonus(Weather::NONE, true);
    wild_->monsterType = MonsterType::WOOD;
    random().Push(0.5);
    EXPECT_EQ(Dealt(wild_, pet_, 10), 13);
}

TEST_F(FightRules, ShieldAndCriticalRolls) {
    Prepare({});
    if (HasFatalFailure()) return;
    struct Case {
        const char* name;
        bool defenderIsWild;
        bool evolved;
        bool legendary;
        int love;
        int shields;
        double roll;
        int legendaryDraw;  // -1: none expected
        bool shielded;
    };
    // The player's stock of shields works whatever the roll. An evolved defender shields from a
    // roll of 1 minus love/100: at love 50 a roll of 0.5 is enough, at love 0 even 0.99 is not. A
    // legendary takes a further draw and shields on 0.
    const Case cases[] = {
        {"player's shields shield every hit", false, false, false, 0, 3, 0.0, -1, true},
        {"an enemy's shield spends nothing", true, false, false, 0, 3, 0.0, -1, false},
        {"evolved at love 0: only a roll of 1", false, true, false, 0, 0, 1.0, -1, true},
        {"evolved at love 0, roll below 1", false, true, false, 0, 0, 0.99, -1, false},
        {"evolved at love 100: always", false, true, false, 100, 0, 0.0, -1, true},
        {"evolved at love 50: from a roll of 0.5", false, true, false, 50, 0, 0.5, -1, true},
        {"legendary draws 0", false, false, true, 0, 0, 0.2, 0, true},
        {"legendary draws 3", false, false, true, 0, 0, 0.2, 3, false},
        {"legendary enemy draws 0", true, false, true, 0, 0, 0.2, 0, true},
    };
    for (const Case& c : cases) {
        Monster* defender = c.defenderIsWild ? wild_ : pet_;
        Monster* attacker = c.defenderIsWild ? pet_ : wild_;
        for (Monster* m : {pet_, wild_}) {
            m->isEvolution = false;
            m->isLegendary = false;
            // WATER yields to WOOD and ULTIMATE, not to itself, so a hit of 10 can end just as 10
            // or, when shielded, 5.
            m->monsterType = MonsterType::WATER;
            m->WeatherBonus(Weather::NONE, false);
        }
        defender->isEvolution = c.evolved;
        defender->isLegendary = c.legendary;
        // The pet's love is its saved one, read back when it is initialised.
        ADataManager::SetInt("MONSTER_LOVE" + std::to_string(kPet), c.love);
        pet_->Init();
        // Repeated after Init so that the pet enters the case unboosted whatever Init has set.
        pet_->WeatherBonus(Weather::NONE, false);
        ASSERT_EQ(pet_->GetLove(), c.love) << c.name;
        player()->SetShields(c.shields);
        random().Push(c.roll);
        // The script is used in order, so the legendary draw must follow the shield roll.
        if (c.legendaryDraw >= 0) random().Push(c.legendaryDraw);
        EXPECT_EQ(Dealt(defender, attacker, 10), c.shielded ? 5 : 10) << c.name;
        // One shield goes per shielded hit on the pet, so 3 becomes 2; a pet shielded by evolution
        // or legend with none in stock stays at 0. Hits on the enemy leave the player's stock
        // alone.
        EXPECT_EQ(player()->shields(),
                  c.shielded && !c.defenderIsWild ? std::max(0, c.shields - 1) : c.shields)
            << c.name;
        // An empty script shows that every draw pushed was taken, so a legendary draw that was
        // skipped would be noticed.
        EXPECT_EQ(random().remaining(), 0u) << c.name;
    }
}

TEST_F(FightRules, BoostsMakeEveryHitOfThePetCritical) {
    struct Case {
        int boosts;
        bool legendary;
        int legendaryDraw;
        int dealt;
        int boostsAfter;
    };
    // The damages fit a base of 5 with the pet's FIRE against WOOD: 5 times 1.3 is 6.5, cut to 6,
    // while a critical doubles the base first and gives 13. A boost makes the hit critical and is
    // spent, 2 to 1; a legendary is critical on a draw of 0 without one.
    for (Case c : {Case{0, false, -1, 6, 0}, Case{2, false, -1, 13, 1}, Case{0, true, 0, 13, 0},
                   Case{0, true, 4, 6, 0}}) {
        Prepare({.boosts = c.boosts});
        if (HasFatalFailure()) return;
        pet_->isLegendary = c.legendary;
        random().Push(0).Push(10);  // the player begins
        StartFight();
        // The first turn is ready when the menu is up and its attack button can be pressed; Press
        // would fail before that.
        Until([&] { return menuFight()->gameObject().activeSelf() && menuFight()->bAttack->interactable(); });
        random().Push(0.5);  // critical roll
        // The order of the pushes is the order of the draws in one hit: critical, the legendary's
        // extra draw if any, then the defender's shield.
        if (c.legendaryDraw >= 0) random().Push(c.legendaryDraw);
        random().Push(0.5);  // shield roll
        Press("Canvas/MenuFight/bAttack");
        // 16 is the wild monster's full health at level 8, so this waits for the blow to land.
        Until([&] { return Health(wild_) < 16; }, 5);
        EXPECT_EQ(16 - Health(wild_), c.dealt) << c.boosts << " " << c.legendary;
        EXPECT_EQ(player()->boosts(), c.boostsAfter);
        EXPECT_EQ(ADataManager::GetInt("BOOSTS", -1), c.boostsAfter);
        EXPECT_EQ(random().remaining(), 0u);
        Reload();
    }
}

TEST_F(FightRules, TheEnemyChoosesItsSpecialFromLevelTen) {
    struct Case {
        int level;
        int draw;  // -1: no draw
        float stoppingDistance;
    };
    // The stopping distance tells which move was chosen: 5 for the special, 2 otherwise. Below
    // level 10 nothing is drawn; at level 10 draws of 2 and 3 keep the plain attack and 4 picks
    // the special.
    for (Case c :
         {Case{1, -1, 2}, Case{9, -1, 2}, Case{10, 2, 2}, Case{10, 3, 2}, Case{10, 4, 5}, Case{25, 4, 5}}) {
        Prepare({.wildLevel = c.level});
        if (HasFatalFailure()) return;
        StartFight();
        if (c.draw >= 0) random().Push(c.draw);
        // Starts the enemy's turn directly, without waiting for the fight to reach it.
        wild_->MyTurn();
        Run(0.9);
        EXPECT_FLOAT_EQ(wild_->agent()->stoppingDistance(), 2) << "nothing decided before a second";
        // Together with the 0.9 s above this makes 1.05 s, just past the second at which the enemy
        // decides.
        Run(0.15);
        EXPECT_FLOAT_EQ(wild_->agent()->stoppingDistance(), c.stoppingDistance) << c.level << " " << c.draw;
        EXPECT_EQ(random().remaining(), 0u) << c.level;
        Reload();
    }
}

TEST_F(FightRules, SpecialCooldownCountsOwnActions) {
    struct Case {
        bool legendary;
        int afterSpecial;
    };
    // An ordinary pet goes 2, 1, 0 through the steps below; a legendary goes 1, 0 and stays at 0
    // when the cookie is used.
    for (Case c : {Case{false, 2}, Case{true, 1}}) {
        Prepare({.petLevel = 5, .cookies = 2});
        if (HasFatalFailure()) return;
        pet_->isLegendary = c.legendary;
        random().Push(0).Push(10);
        StartFight();
        Until([&] { return menuFight()->gameObject().activeSelf() && menuFight()->bAttack->interactable(); });
        Mirafen::MenuFight* menu = menuFight();
        EXPECT_TRUE(menu->bSpecial->interactable()) << "armed with cooldown 0 at level 5";
        EXPECT_FALSE(menu->levelBanner->activeSelf());
        Press("Canvas/MenuFight/bSpecial");
        EXPECT_EQ(pet_->turnSpecial(), c.afterSpecial);
        EXPECT_FALSE(menu->bAttack->interactable());
        // The next turns, without playing them out: each own action lowers the cooldown by one.
        menu->Display();
        EXPECT_EQ(menu->tTurn->text(), std::to_string(c.afterSpecial));
        EXPECT_TRUE(menu->tTurn->gameObject().activeSelf());
        // The button can still be pressed while cooling down, so the refusal has to come from the
        // game and not from a disabled button.
        Press("Canvas/MenuFight/bSpecial");
        EXPECT_EQ(pet_->turnSpecial(), c.afterSpecial) << "refused while cooling down";
        EXPECT_TRUE(menu->bAttack->interactable()) << "a refused special locks nothing";
        Press("Canvas/MenuFight/bAttack");
        EXPECT_EQ(pet_->turnSpecial(), c.afterSpecial - 1);
        // Showing the menu again stands in for the next turn: an accepted action locks the
        // buttons, and Press asserts that a button is usable.
        menu->Display();
        Press("Canvas/MenuFight/bCookie");
        EXPECT_EQ(pet_->turnSpecial(), 0) << "a cookie counts as an action, never below 0";
        // One of the two cookies was used.
        EXPECT_EQ(player()->cookies(), 1);
        // Cooldown, cookies and the legendary flag must not carry over into the next case.
        Reload();
    }
}

}  // namespace
}  // namespace game_test
