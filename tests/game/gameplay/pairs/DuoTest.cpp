/*
 * Checks the trainer pairs of a map: how their monsters get a level and species, what a beaten
 * pair drops and pays, and how a fight starts and ends. Tests set up a player team, script the
 * random draws in the order the code takes them, call the pair or step the world, and then look at
 * levels, money, drops, quest events and log lines. DuoTest works on one ordinary pair and one
 * boss from the loaded map, while DuoStartTest builds new pairs and watches their first step. The
 * scripted values have to match the draws in number and order, since a missing or extra one shifts
 * the values that follow.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/MonsterStatsBar.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/props/Droppable.h"
#include "game/gameplay/world/BadgesTrophees.h"
#include "game/gameplay/world/BossDoor.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuAdopt.h"
#include "game/menus/MenuQuests.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Duo;
using Mirafen::Elements;
using Mirafen::Monster;
using Mirafen::Player;
using Mirafen::Loomkit::ADataManager;

// The roles exclude each other here; SetRole turns one into the three flags of a pair.
enum class Role { None, Lowest, Highest, HighestX5 };
// Picks between SetMonsterLevel and SetMonsterLevelNight, or the night argument of CountOrbs.
enum class Time { Day, Night };

// Holds the pair and the boss under test, and a player team that is built by hand so that its
// levels are known exactly.
class DuoTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LoadGame();
        ASSERT_NE(game()->map.get(), nullptr);
        // With several ordinary pairs on the map, the last one found is kept as the pair under
        // test.
        for (Duo* d : game()->map->gameObject().GetComponentsInChildren<Duo>())
            (d->isBoss ? boss : pair) = d;
        // A fatal failure in SetUp keeps the test body from running, so the tests use pair, boss
        // and the pair's monster without checking them again.
        ASSERT_NE(pair, nullptr);
        ASSERT_NE(boss, nullptr);
        ASSERT_TRUE(pair->monster) << log().Dump();
        // Nothing but the pair under test and the boss walks, draws or listens while the world steps.
        for (Duo* d : game()->map->gameObject().GetComponentsInChildren<Duo>())
            if (d != pair && d != boss) engine::DestroyImmediate(&d->gameObject());
        // Static trainers stay where they are, so positions hold while the world steps. A test
        // that needs a walking trainer switches this off again.
        pair->isStatic = true;
        boss->isStatic = true;
    }

    Player& player() { return *Player::PLAYER; }

    // Team members of those levels, the first one the pet out with the player.
    void SetTeam(const std::vector<int>& levels) {
        // A Ref tests false once its object is destroyed, so members that are already gone are
        // skipped.
        for (auto& m : team)
            if (m) engine::DestroyImmediate(&m->gameObject());
        team.clear();
        // The player's own list and pet have to be emptied as well, otherwise they would go on
        // naming the monsters destroyed above.
        player().monsters.clear();
        player().selectedMonster = nullptr;
        for (int l : levels) {
            const Mirafen::MonsterAdopt* entry = game()->menuAdopt->Find(0);
            // Created on first use and shared by later calls. It is not a child of the map, so the
            // team does not hang on the map's objects.
            if (!teamHolder) teamHolder = engine::GameObject::Create("TestTeam");
            engine::GameObject* go = engine::Instantiate(entry->monster, &teamHolder->transform());
            Monster* m = go->GetComponent<Monster>();
            m->isEnemy = true;  // keeps the test's team out of the store
            // Levels are set directly, without Init, so nothing saved can change them.
            m->SetLevel(l);
            team.push_back(m);
            player().monsters.push_back(m);
        }
        // With an empty team the player keeps no pet, which is the state the empty-team tests rely
        // on.
        if (!team.empty()) player().selectedMonster = team.front();
    }

    // Writes all three flags, so that a role from an earlier row is cleared.
    void SetRole(Duo& d, Role role) {
        d.isLowest = role == Role::Lowest;
        d.isHighest = role == Role::Highest;
        d.isHighestX5 = role == Role::HighestX5;
    }

    // Instances of a catalogue template under the trash holder.
    int Dropped(const std::string& templateName) {
        int n = 0;
        // rfind from position 0 matches only at the start of the name. Names with something added
        // at the end still count, and BigXpDroppable is not taken for XpDroppable.
        for (auto* drop : game()->trash->gameObject().GetComponentsInChildren<Mirafen::Droppable>(true))
            if (drop->gameObject().name().rfind(templateName, 0) == 0) ++n;
        return n;
    }
    void ClearTrash() {
        engine::Transform* trash = game()->trash.get();
        // DestroyImmediate takes the child out at once, so childCount falls on each pass and the
        // loop ends.
        while (trash->childCount() > 0)
            engine::DestroyImmediate(&trash->GetChild(0)->gameObject());
    }

    // Counts the quest event of that name.
    void ListenQuest(const std::string& name, int& count) {
        std::vector<Mirafen::QuestEvent>& events = game()->menuQuests->questEvents;
        auto known = std::find_if(events.begin(), events.end(), [&](auto& e) { return e.eventName == name; });
        // An event the scene does not have is added first. push_back can move the vector's
        // storage, so the iterator is taken anew afterwards.
        if (known == events.end()) {
            events.push_back({name, {}});
            known = events.end() - 1;
        }
        // The counter is captured by reference, so it has to outlive the events raised during the
        // test.
        known->action.Add([&count] { ++count; });
    }

    // Plain pointers that SetUp fills; they do not notice when their object is destroyed, so a
    // test that destroys one must not use it afterwards.
    Duo* pair = nullptr;
    Duo* boss = nullptr;
    std::vector<engine::Ref<Monster>> team;
    engine::GameObject* teamHolder = nullptr;
};

// Scripted draws, in the order the rules take them: the offset d (or the offset added to the requested
// level), the base, then at night the one-in-four draw of a pair that is neither lowest nor x5.
TEST_F(DuoTest, LevelsFollowTheTeamByDayAndByNight) {
    // A request of -1 uses the team's range, any other the given level. The base lies from lo up
    // to, but not including, hi + d: at night d = 5 gives [3, 17), so 16 is possible. A third draw
    // of 1 then replaces it with hi, 12, while a 2 keeps 16. With a request, d is added to it: 10
    // + 5 = 15, times five is 75.
    struct Case {
        Time time;
        Role role;
        int requested;
        std::vector<double> draws;
        int expected;
    };
    SetTeam({7, 3, 12});  // lo 3, hi 12 whatever the couch order
    const Case cases[] = {
        {Time::Day, Role::None, -1, {0, 8}, 8},         // base drawn in [3, 12)
        {Time::Day, Role::None, -1, {-5, 3}, 3},        // [3, 7)
        {Time::Day, Role::Lowest, -1, {4, 10}, 3},      // lowest: lo
        {Time::Day, Role::Highest, -1, {2, 5}, 12},     // highest by day: hi
        {Time::Day, Role::HighestX5, -1, {0, 6}, 30},   // five times the base
        {Time::Day, Role::None, 10, {-5}, 5},           // near the pet's level
        {Time::Day, Role::None, 2, {-5}, 1},            // never below 1
        {Time::Day, Role::HighestX5, 2, {-5}, 5},       // 5 x max(1, -3)
        {Time::Night, Role::None, -1, {5, 16, 1}, 12},  // one in four: hi
        {Time::Night, Role::None, -1, {5, 16, 2}, 16},
        {Time::Night, Role::Highest, -1, {0, 9, 0}, 9},  // the highest pair has no guarantee at night
        {Time::Night, Role::Lowest, -1, {-1, 4}, 3},
        {Time::Night, Role::HighestX5, 10, {5}, 75},
        {Time::Night, Role::None, 10, {-1, 3}, 9},
    };
    for (const Case& c : cases) {
        // The role goes in before the level is asked for, because it decides both the result and,
        // at night, the number of draws.
        SetRole(*pair, c.role);
        auto& script = ScriptRandom();
        for (double v : c.draws)
            script.Push(v);
        if (c.time == Time::Day)
            pair->SetMonsterLevel(c.requested);
        else
            pair->SetMonsterLevelNight(c.requested);
        EXPECT_EQ(pair->monster->level(), c.expected) << (c.time == Time::Day ? "day" : "night") << " role "
                                                      << static_cast<int>(c.role) << " asked " << c.requested;
        // A value left over means that the code drew less often than the rules say, even if the
        // level came out right.
        EXPECT_EQ(script.remaining(), 0u);
    }
}

TEST_F(DuoTest, LevelEdgesEmptyTeamEqualLevelsAndAFight) {
    for (Role role : {Role::None, Role::Lowest, Role::HighestX5}) {
        SetTeam({});
        SetRole(*pair, role);
        pair->_isFighting = true;  // an empty team ignores the fight and the role
        // One draw is the whole level. The x5 role does not multiply it, so the result is 4 and
        // not 20.
        ScriptRandom().Push(4);
        pair->SetMonsterLevelNight(-1);
        EXPECT_EQ(pair->monster->level(), 4);
        // Switched off again because a fighting pair with a team keeps its level, which would hide
        // the next part.
        pair->_isFighting = false;
    }
    // Every team level equal: the range to draw from is empty and gives lo, drawing only d.
    SetTeam({5, 5});
    SetRole(*pair, Role::None);
    // With lo and hi both 5, d = -5 gives [5, 0) and d = 0 gives [5, 5). Neither holds a value, so
    // no base is drawn.
    for (int d : {-5, 0}) {
        ScriptRandom().Push(d);
        pair->SetMonsterLevel(-1);
        EXPECT_EQ(pair->monster->level(), 5) << d;
    }
    // A fighting pair keeps its level and draws nothing.
    pair->monster->SetLevel(9);
    // No values are scripted from here on, and both the plain and the requested level are asked
    // for.
    pair->_isFighting = true;
    pair->SetMonsterLevel(-1);
    pair->SetMonsterLevelNight(30);
    EXPECT_EQ(pair->monster->level(), 9);
}

// Night multiplies by 1.5 and rounds halves to the even number: 4.5 gives 4 and 7.5 gives 8. A
// fraction from the generosity rounds up, 4 x 0.3 = 1.2 giving 2. Above ten, a big orb stands for
// ten small ones, so 16 is 1 big and 6 small, but exactly 10 stays ten small ones.
TEST_F(DuoTest, OrbsFromLevelGenerosityAndNight) {
    struct Case {
        int level;
        Time time;
        float generosity;
        int big;
        int small;
    };
    const Case cases[] = {
        {7, Time::Day, 1, 0, 7},    {7, Time::Night, 1, 0, 10}, {11, Time::Day, 1, 1, 1},
        {11, Time::Night, 1, 1, 6}, {20, Time::Day, 1, 2, 0},   {10, Time::Day, 1.1f, 1, 1},
        {50, Time::Day, 0, 0, 0},   {1, Time::Night, 1, 0, 2},  {3, Time::Night, 1, 0, 4},
        {5, Time::Night, 1, 0, 8},  {10, Time::Day, 1, 0, 10},  {4, Time::Day, 0.3f, 0, 2},
    };
    for (const Case& c : cases) {
        Duo::Orbs orbs = Duo::CountOrbs(c.level, c.generosity, c.time == Time::Night);
        EXPECT_EQ(orbs.big, c.big) << c.level << " x" << c.generosity;
        EXPECT_EQ(orbs.small, c.small) << c.level << " x" << c.generosity;
    }
}

TEST_F(DuoTest, MoneyFollowsTheLevelRatio) {
    struct Case {
        int pet;
        int enemy;
        int r;
        int expected;
    };
    const Case cases[] = {{10, 5, 0, 50},   {10, 10, 0, 100}, {10, 15, 0, 150},
                          {10, 30, 0, 150}, {10, 2, -10, 40}, {10, 15, 9, 159},
                          {7, 5, 0, 71},    {100, 79, 0, 79}, {0, 50, 3, 53}};
    for (const Case& c : cases) {
        pair->monster->SetLevel(c.enemy);
        ScriptRandom().Push(c.r);
        EXPECT_EQ(pair->GetMoney(c.pet), c.expected) << c.pet << " vs " << c.enemy;
    }
}

// The three drops are drawn in order (candy 1 in 6, candy 1 in 15, cookie 1 in 4, each divided by the
// generosity), then the money offset; the orbs are certain.
TEST_F(DuoTest, HandOverDropsAndPays) {
    // A drop falls when its draw is below 1, so 0.99 gives a candy and 1.0 does not. Generosity 6
    // shrinks the ranges to 6 / 6 = 1, 15 / 6 = 2.5 and 4 / 6 = 0.67; the last lies wholly below
    // 1, which makes the cookie certain.
    struct Case {
        float generosity;
        int level;
        std::vector<double> drops;  // candy, candy, cookie
        int candies;
        int cookies;
        int r;
        int money;
    };
    const Case cases[] = {
        {1, 8, {0.99, 1.0, 3.9}, 1, 0, 0, 80},  // t = (8 - 5) / 10
        {1, 8, {1.0, 0.5, 0}, 1, 1, -10, 70},    {1, 8, {6, 15, 4}, 0, 0, 9, 89},
        {6, 8, {1.0, 2.5, 0.6}, 0, 1, 0, 80},  // chances 1, 2.5 and 2/3
        {6, 8, {0.99, 0.99, 0.66}, 2, 1, 0, 80},
    };
    SetTeam({10});
    // A running total: the player keeps the money of earlier rows, so each row adds its own pay to
    // it.
    int money = 1000;
    player().SetMoney(money);
    for (const Case& c : cases) {
        // Drops of the row before would otherwise be counted again.
        ClearTrash();
        pair->generosityDrop = c.generosity;
        pair->monster->SetLevel(c.level);
        auto& script = ScriptRandom();
        for (double v : c.drops)
            script.Push(v);
        // The money offset is drawn after the three drops, so it has to be pushed last.
        script.Push(c.r);
        pair->GiveMoneyToPlayer();
        EXPECT_EQ(Dropped("CandyDroppable"), c.candies) << c.generosity << " " << c.drops[0];
        EXPECT_EQ(Dropped("CookieDroppable"), c.cookies) << c.generosity << " " << c.drops[2];
        // Level 8 by day gives 8 small orbs and no big one, in the rows with generosity 6 too:
        // generosityDrop changes the chances of the sweets and not the number of orbs.
        EXPECT_EQ(Dropped("XpDroppable"), 8);
        EXPECT_EQ(Dropped("BigXpDroppable"), 0);
        money += c.money;
        EXPECT_EQ(player().money(), money);
        // The new amount is in the store as soon as it is paid.
        EXPECT_EQ(ADataManager::GetInt("MONEY", -1), money);
        EXPECT_EQ(script.remaining(), 0u);
    }
    // Everything lands in front of the trainer, above the ground.
    engine::Vector3 p = pair->DropPoint();
    engine::Transform& t = pair->trainer->transform();
    EXPECT_NEAR(engine::Vec3::Distance(p, t.position() + engine::Vec3::up * 1.5f + t.forward() * 2.f), 0,
                1e-4);
}

// Counted from EndFight, the trainer plays Lose at once and Give at 2 s, drops and pays at 3 s,
// and disappears between 3.25 s and 3.4 s. Each moment is checked shortly before and shortly
// after, so a shifted delay fails on one side.
TEST_F(DuoTest, TheHandOverRunsOnItsTimeline) {
    SetTeam({10});
    pair->_isFighting = true;
    int fights = 0;
    ListenQuest("Fight", fights);
    int money = player().money();
    ClearTrash();
    // LOSE is the result of the pair's monster, so the player has won. The pair stops being alive
    // and the quest event fires in this call, before any time passes.
    pair->EndFight(Monster::LOSE);
    EXPECT_FALSE(pair->isAlive);
    EXPECT_EQ(fights, 1);
    engine::Animator* trainer = pair->_animator.get();
    ASSERT_NE(trainer, nullptr);
    Step();
    EXPECT_TRUE(trainer->IsInState("Lose")) << trainer->currentStateName();

    StepSeconds(1.95);
    EXPECT_FALSE(trainer->IsInState("Give"));
    StepSeconds(0.1);
    EXPECT_TRUE(trainer->IsInState("Give")) << trainer->currentStateName();

    // Just short of 3 s: the trainer is already giving, but nothing has dropped and the money is
    // unchanged.
    StepSeconds(0.9);
    EXPECT_EQ(Dropped("XpDroppable") + Dropped("BigXpDroppable"), 0);
    EXPECT_EQ(player().money(), money);
    StepSeconds(0.1);
    EXPECT_GT(Dropped("XpDroppable"), 0);
    EXPECT_GT(player().money(), money);
    EXPECT_TRUE(pair->gameObject().activeSelf());

    StepSeconds(0.2);
    EXPECT_TRUE(pair->gameObject().activeSelf());
    StepSeconds(0.15);
    EXPECT_FALSE(pair->gameObject().activeSelf());
    EXPECT_EQ(fights, 1);
}

TEST_F(DuoTest, ABossWinMarksItsArenaOnceAndPaysEveryTime) {
    SetTeam({10});
    auto* door = game()->map->GetComponentInChildren<Mirafen::BossDoor>();
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->boss.get(), boss);
    const Elements element = boss->element;
    ASSERT_NE(element, Elements::COUNT);
    // The saved key counts arenas from 1 while the badge list counts from 0, hence the id - 1
    // further down.
    const int id = static_cast<int>(element) + 1;
    const std::string key = "ARENA_BEATEN" + std::to_string(id);
    // The drop's name is built from the element, so Wood gives BadgeWood, the same name as the
    // quest event.
    const std::string badge = "Badge" + engine::EnumName(element);
    int woodBadges = 0;
    ListenQuest("BadgeWood", woodBadges);
    EXPECT_FALSE(ADataManager::HasKey(key));
    int money = player().money();
    ClearTrash();

    boss->_isFighting = true;
    boss->EndFight(Monster::LOSE);
    EXPECT_TRUE(ADataManager::GetBool(key, false));  // at once, before the hand-over pays
    EXPECT_EQ(woodBadges, element == Elements::Wood ? 1 : 0);
    auto& shown = game()->map->badgesTrophees->badges;
    ASSERT_GT(shown.size(), static_cast<size_t>(id - 1));
    EXPECT_TRUE(shown[static_cast<size_t>(id - 1)]->activeSelf());
    // The portal waits for the hand-over, although the arena is already marked as beaten.
    EXPECT_FALSE(door->portal->activeSelf());

    // Just past the 3 s at which the hand-over drops and pays.
    StepSeconds(3.05);
    EXPECT_EQ(Dropped(badge), 1);
    EXPECT_TRUE(door->portal->activeSelf());
    EXPECT_TRUE(door->isBossDead);
    // A boss pays 250 times the numeric value of its element, whatever the levels are and without
    // a random offset, so the amount can be compared exactly.
    EXPECT_EQ(player().money(), money + static_cast<int>(element) * 250);
    StepSeconds(0.4);
    EXPECT_FALSE(boss->gameObject().activeSelf());

    // The next map's boss of that element pays again; the arena stays beaten.
    game()->SetState(Mirafen::Game::States::Playing);
    game()->SetState(Mirafen::Game::States::Home);
    Step();
    // SetUp's pointers belong to the map before, so the boss has to be looked up again.
    Duo* next = nullptr;
    for (Duo* d : game()->map->gameObject().GetComponentsInChildren<Duo>())
        if (d->isBoss) next = d;
    ASSERT_NE(next, nullptr);
    // The new boss may have another element; giving it the same one makes it hit the arena key
    // that is already set.
    next->element = element;
    next->_isFighting = true;
    SetTeam({10});
    money = player().money();
    next->EndFight(Monster::LOSE);
    StepSeconds(3.05);
    EXPECT_EQ(player().money(), money + static_cast<int>(element) * 250);
    EXPECT_TRUE(ADataManager::GetBool(key, false));
}

TEST_F(DuoTest, ABeatenPairIsNotBroughtBackByARefreshDuringItsHandOver) {
    SetTeam({10});
    // A Ref, so that the check after the refresh can tell whether the monster was destroyed.
    engine::Ref<Monster> beaten = pair->monster;
    beaten->SetLevel(8);
    pair->_isFighting = true;
    int money = player().money();
    pair->EndFight(Monster::LOSE);
    // One second in, the hand-over is running but has not paid yet, so the refresh falls in the
    // middle of it.
    StepSeconds(1);
    // The walk home: the pet goes in and the map refreshes its pairs.
    player().selectedMonster = nullptr;
    game()->map->RefreshDuos();
    Step();
    EXPECT_TRUE(beaten);
    EXPECT_EQ(pair->monster.get(), beaten.get());
    // 3.5 s in all, past the moment at which the trainer disappears.
    StepSeconds(2.5);
    EXPECT_FALSE(pair->gameObject().activeSelf());
    // Paid for the monster it lost, against the pet's level at the end of the fight: 80 +- 10.
    EXPECT_GE(player().money() - money, 70);
    EXPECT_LT(player().money() - money, 90);
}

TEST_F(DuoTest, ADayNightSwitchDuringAFightKeepsTheMonsterAsItIs) {
    SetTeam({10});
    Monster* m = pair->monster.get();
    m->SetLevel(8);
    ASSERT_NE(m->statsBar.get(), nullptr);
    m->statsBar->LoseHp(5, false, false);
    // The health is the telltale: SetLevel refills the bar, so even a new draw of the same level 8
    // would undo the damage.
    int hurt = m->statsBar->health();
    pair->LaunchClash();
    EXPECT_TRUE(pair->_isFighting);
    // Night and day are both switched to, and then the player walks out. Each of these would give
    // a pair that is not fighting a new level.
    game()->map->SetNight(true, false);
    game()->map->SetNight(false, false);
    player().onGoOut.Invoke(30);
    EXPECT_EQ(m->level(), 8);
    EXPECT_EQ(m->statsBar->health(), hurt);
}

TEST_F(DuoTest, WalkingOutRelevelsLivePairsOnly) {
    SetTeam({10});
    SetRole(*pair, Role::None);
    // The boss listens to the same event and would take the scripted draw, so only the pair is
    // left to answer.
    engine::DestroyImmediate(&boss->gameObject());
    ScriptRandom().Push(3);
    player().onGoOut.Invoke(10);
    // The requested 10 plus the drawn offset of 3.
    EXPECT_EQ(pair->monster->level(), 13);
    engine::DestroyImmediate(&pair->gameObject());
    // Both objects are destroyed by now; clearing the pointers keeps them from being used by
    // mistake.
    pair = boss = nullptr;
    player().onGoOut.Invoke(10);  // no draw is asked for: the scripted generator would fail
}

TEST_F(DuoTest, ASecondEndOfFightHandsOverNothingMore) {
    SetTeam({10});
    pair->monster->SetLevel(8);
    pair->_isFighting = true;
    int fights = 0;
    ListenQuest("Fight", fights);
    int money = player().money();
    ClearTrash();
    pair->EndFight(Monster::LOSE);
    // The second call comes after the first has begun and before it has paid, when a repeated
    // hand-over would be easiest to start.
    StepSeconds(1);
    pair->EndFight(Monster::LOSE);
    StepSeconds(3.5);  // past the hand-over a second call would have started
    EXPECT_EQ(fights, 1);
    // Level 8 gives 8 orbs by day; a second hand-over would leave 16.
    EXPECT_EQ(Dropped("XpDroppable"), 8);
    EXPECT_GE(player().money() - money, 70);  // 80 +- 10, once
    EXPECT_LT(player().money() - money, 90);
    EXPECT_EQ(log().Count("is beaten"), 1);
}

TEST_F(DuoTest, EngagingStopsTheTrainerThatTurnsToThePlayerUnlessItStandsStill) {
    SetTeam({10});
    for (Duo* d : {pair, boss}) {
        // Overrides what SetUp set: the pair's trainer is free to turn, the boss's is not.
        d->isStatic = d == boss;
        engine::Transform& t = d->trainer->transform();
        engine::Quaternion before = t.rotation();
        d->LaunchClash();
        EXPECT_TRUE(d->warning->gameObject().activeSelf());
        EXPECT_FALSE(d->_animator->GetBool("Walk"));
        EXPECT_TRUE(d->_isFighting);
        // The pair's monster goes for the pet that is out, which SetTeam made the first of the
        // team.
        EXPECT_EQ(d->monster->target.get(), &team.front()->transform());
        if (d == boss) {
            // A quaternion and its negative are the same rotation, so the absolute value of the
            // dot product is compared with 1.
            EXPECT_NEAR(std::abs(glm::dot(before, t.rotation())), 1, 1e-5)
                << "a static trainer keeps its facing";
            continue;
        }
        // A running agent would go on steering the trainer, so it has to be off while the trainer
        // faces the player.
        EXPECT_FALSE(d->_agent->enabled());
        engine::Vector3 toPlayer = player().transform().position() - t.position();
        // Heights are dropped from both directions, so only the turn around the vertical counts. A
        // dot product above 0.99 allows about 8 degrees.
        toPlayer.y = 0;
        engine::Vector3 facing = t.forward();
        facing.y = 0;
        EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(toPlayer)), 0.99f);
    }
}

// Pairs built on a map one after the other: their roles, their species and their skins.
class DuoStartTest : public DuoTest {
protected:
    // The new pair does its start-up work in the next Step, not here. A test can therefore still
    // set fields or push draws after this call, and isStatic takes effect in time.
    Duo* NewPair() {
        auto tpl = engine::Resources::Load<engine::Template>("World/Pair");
        engine::GameObject* go = engine::Instantiate(tpl, &game()->map->transform());
        Duo* d = go->GetComponent<Duo>();
        d->isStatic = true;
        return d;
    }
    // Returns the live list by reference, so changes made by a test reach the species draw.
    std::vector<Mirafen::MonsterAdopt>& catalogue() { return game()->menuAdopt->bMonsters; }
};

TEST_F(DuoStartTest, RolesGoToTheFirstPairsOfAMap) {
    SetTeam({4, 9});
    for (int roll : {0, 3}) {
        // Clearing both flags makes the lowest and the highest role free again, so the next new
        // pairs can take them.
        game()->map->lowestMobSet = false;
        game()->map->highestMobSet = false;
        auto& script = ScriptRandom();
        // The pairs start in the order they are built, which decides both their role and whose
        // draws come first in the script.
        Duo* first = NewPair();
        Duo* second = NewPair();
        Duo* third = NewPair();
        // skin, species, d, base for each; the second also rolls its role after its skin.
        script.Push(2).Push(0).Push(0).Push(5);
        script.Push(1).Push(roll).Push(0).Push(0).Push(5);
        script.Push(0).Push(0).Push(0).Push(5);
        Step();
        EXPECT_TRUE(first->isLowest);
        EXPECT_FALSE(first->isHighest || first->isHighestX5);
        // A roll of 0 makes the second pair the x5 one, at 5 x 5 = 25; a 3 makes it the plain
        // highest, at the team's 9. The first pair takes the team's lowest, 4, although it also
        // draws a base of 5.
        EXPECT_EQ(second->isHighestX5, roll == 0);
        EXPECT_EQ(second->isHighest, roll != 0);
        EXPECT_FALSE(third->isLowest || third->isHighest || third->isHighestX5);
        EXPECT_EQ(first->monster->level(), 4);
        EXPECT_EQ(second->monster->level(), roll == 0 ? 25 : 9);
        EXPECT_EQ(third->monster->level(), 5);
        EXPECT_TRUE(first->skins[2]->activeSelf());
        EXPECT_FALSE(first->skins[0]->activeSelf());
        EXPECT_TRUE(first->isAlive);
        // Removed before the next roll, so that the pairs of this round take no part in the new
        // one.
        for (Duo* d : {first, second, third})
            engine::DestroyImmediate(&d->gameObject());
    }
}

TEST_F(DuoStartTest, TheSpeciesDrawSkipsLegendariesAndIgnoredEntriesAndEnds) {
    SetTeam({});
    std::vector<Mirafen::MonsterAdopt>& entries = catalogue();
    ASSERT_GE(entries.size(), 4u);
    for (auto& e : entries)
        e.isLegendary = false;
    // Entries 0 and 1 are legendary, so a draw of either is thrown away and repeated until entry 2
    // comes up.
    entries[0].isLegendary = entries[1].isLegendary = true;
    game()->menuAdopt->nbMonsterToIgnore = static_cast<int>(entries.size()) - 3;  // entries 0 to 2 are usable
    // With both roles taken the new pair rolls none, so no role draw belongs in the script.
    game()->map->lowestMobSet = game()->map->highestMobSet = true;
    auto& script = ScriptRandom();
    Duo* d = NewPair();
    script.Push(0).Push(1).Push(0).Push(2).Push(
        3);  // skin, two legendaries, an ordinary one, level (empty team)
    Step();
    ASSERT_TRUE(d->monster);
    EXPECT_EQ(d->monster->index, entries[2].index);
    EXPECT_EQ(d->monster->level(), 3);
    EXPECT_TRUE(d->monster->isEnemy);
    EXPECT_FALSE(d->monster->isWild);
    EXPECT_EQ(d->monster->owner.get(), d);

    // Nothing left to draw from: one error line, and the pair stands without a monster.
    for (int ignored : {static_cast<int>(entries.size()) - 2, static_cast<int>(entries.size()) + 3}) {
        game()->menuAdopt->nbMonsterToIgnore = ignored;
        script.Push(0);  // the skin
        Duo* empty = NewPair();
        log().Clear();
        Step();
        EXPECT_FALSE(empty->monster);
        EXPECT_EQ(log().Count("[Duo]"), 1) << log().Dump();
        EXPECT_TRUE(empty->isAlive);
    }
}

TEST_F(DuoStartTest, APresetMonsterStaysUntilAFullReset) {
    SetTeam({});
    game()->map->lowestMobSet = game()->map->highestMobSet = true;
    Duo* d = NewPair();
    // The monster is placed before the first Step, so the pair finds it at start-up and skips the
    // species draw.
    engine::GameObject* preset = engine::Instantiate(game()->menuAdopt->Find(4)->monster, &d->transform());
    engine::Ref<Monster> kept(preset->GetComponent<Monster>());
    // Written straight to the field, so that start-up has to take the level over; the pair's own
    // level then has to show 17 as well.
    kept->_level = 17;
    d->monster = kept.get();
    ScriptRandom().Push(1);  // the skin only: no species, no level drawn
    Step();
    EXPECT_EQ(d->monster.get(), kept.get());
    EXPECT_EQ(kept->level(), 17);
    EXPECT_TRUE(kept->isEnemy);
    EXPECT_EQ(kept->owner.get(), d);
    EXPECT_EQ(d->level, 17);

    // A refresh replaces it with a drawn one: species, level (empty team), then the skin.
    ScriptRandom().Push(0).Push(2).Push(0);
    d->Reset(true);
    Step();
    // The Ref now tests false: the preset monster was destroyed and not merely detached.
    EXPECT_FALSE(kept);
    ASSERT_TRUE(d->monster);
    EXPECT_EQ(d->monster->index, catalogue()[0].index);
    EXPECT_EQ(d->monster->level(), 2);
    EXPECT_EQ(d->level, 2);
    EXPECT_TRUE(d->skins[0]->activeSelf());
}

TEST_F(DuoStartTest, WithoutBotSpotsAPairStandsAndSaysSoOnce) {
    SetTeam({});
    engine::Transform* spots = game()->map->botSpots.get();
    ASSERT_NE(spots, nullptr);
    // The holder itself stays, so the pair meets an empty list of spots rather than none.
    while (spots->childCount() > 0)
        engine::DestroyImmediate(&spots->GetChild(0)->gameObject());
    Duo* d = NewPair();
    // NewPair makes the trainer static, and a static one would never look for a spot.
    d->isStatic = false;
    log().Clear();
    // Several steps in a row, so a message repeated on every step would be counted more than once.
    Step(30);
    EXPECT_EQ(log().Count("has no bot spots"), 1) << log().Dump();
    EXPECT_TRUE(d->isAlive);
    EXPECT_TRUE(d->monster);
}

}  // namespace
}  // namespace game_test
