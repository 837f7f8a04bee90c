/*
 * Drives the player through the real game scene and checks the result from two sides, the live
 * objects and the key-value store behind them. A test writes saved keys first, then loads the
 * game, because loading is when stocks and team are read. It then acts through setters, item
 * pickups or the end of a fight and compares stocks, team, couches, events and log lines. Tests
 * that need a second launch rebuild the world in between, and pointers taken before that must not
 * be used afterwards.
 */
#include <climits>
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Transform.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/props/Droppable.h"
#include "game/gameplay/props/PickupFx.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuAdopt.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Game;
using Mirafen::Monster;
using Mirafen::Player;
using Mirafen::Loomkit::ADataManager;

class PlayerTest : public GameSceneFixture {
protected:
    Player* player() const { return Mirafen::Loomkit::MFBehaviour::PLAYER; }
    Mirafen::DataManager* dataManager() const { return Mirafen::Loomkit::MFBehaviour::DATAMANAGER; }
    // Rebuilds the world and drops cached resources but loads nothing, so the caller sets its keys
    // and calls LoadGame next. Relaunch, in contrast, leaves a loaded game whose team can be read
    // at once.
    void NextLaunch() {
        RecreateWorld();
        engine::Resources::ClearCache();
    }
    // One species per couch of the level's map, and `extra` more.
    std::vector<int> FullTeam(int extra) {
        // The couch count belongs to the loaded map, so one launch is spent just to read it, and
        // the world is rebuilt before the caller starts its own.
        LoadGame();
        int couches = player()->CouchCount();
        NextLaunch();
        std::vector<int> team;
        // The modulo repeats species when there are more seats than entries: the list holds 15, so
        // seat 15 gets species 0 again.
        for (int i = 0; i < couches + extra; ++i)
            team.push_back(kSpecies[static_cast<size_t>(i) % kSpecies.size()]);
        return team;
    }
    static inline const std::vector<int> kSpecies{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 56, 57, 58};

    // Keeps the team's own order and its duplicates, so two members of species 4 give {4, 4}.
    std::vector<int> TeamSpecies() const {
        std::vector<int> out;
        for (Monster* m : player()->team())
            out.push_back(m->index);
        return out;
    }
    // The couch a team member sits on, by its index among the map's spots.
    int CouchOf(Monster* m) const {
        // The sibling index counts from 0, so a monster on the third spot gives 2. A monster
        // without a parent gives -1, which matches no couch.
        engine::Transform* spot = m->transform().parent();
        return spot ? spot->GetSiblingIndex() : -1;
    }
};

// Each setter's event and its save come in a fixed order; a listener reading the store sees which.
TEST_F(PlayerTest, InventorySettersSaveAndAnnounce) {
    LoadGame();
    Player* p = player();
    // Set before the listeners are added, so this change is not recorded and the later money event
    // must report 25 as the value before.
    p->SetMoney(25);
    struct Seen {
        std::vector<int> values;
        std::vector<int> storedDuringEvent;
    };
    Seen candy, cookie, boost, shield, money;
    p->onCandyChange.Add([&](int v) {
        candy.values.push_back(v);
        // The default of -99 is a value the test does not write, so a missing key cannot pass for
        // a stored 0.
        candy.storedDuringEvent.push_back(ADataManager::GetInt("CANDIES", -99));
    });
    p->onCookieChange.Add([&](int v) {
        cookie.values.push_back(v);
        cookie.storedDuringEvent.push_back(ADataManager::GetInt("COOKIES", -99));
    });
    p->onBoostsChange.Add([&](int v) {
        boost.values.push_back(v);
        boost.storedDuringEvent.push_back(ADataManager::GetInt("BOOSTS", -99));
    });
    p->onShieldsChange.Add([&](int v) {
        shield.values.push_back(v);
        shield.storedDuringEvent.push_back(ADataManager::GetInt("SHIELDS", -99));
    });
    std::vector<std::pair<int, int>> moneyEvents;
    p->onMoneyChange.Add([&](int now, int before) {
        moneyEvents.push_back({now, before});
        money.storedDuringEvent.push_back(ADataManager::GetInt("MONEY", -99));
    });

    p->SetCandies(3);
    p->SetCookies(-1);
    p->SetBoosts(2);
    p->SetShields(4);
    p->SetMoney(-40);

    // Candies and cookies are announced before they reach the store; boosts, shields and money after.
    EXPECT_EQ(candy.storedDuringEvent, std::vector<int>{0});
    EXPECT_EQ(cookie.storedDuringEvent, std::vector<int>{0});
    EXPECT_EQ(boost.storedDuringEvent, std::vector<int>{2});
    EXPECT_EQ(shield.storedDuringEvent, std::vector<int>{4});
    // The store held 25 before the call, so reading 0 during the event shows that the new amount
    // was already written.
    EXPECT_EQ(money.storedDuringEvent, std::vector<int>{0});
    // One event, carrying the clamped amount: SetMoney(-40) reports 0 now and 25 before, not -40.
    EXPECT_EQ(moneyEvents, (std::vector<std::pair<int, int>>{{0, 25}}));
    EXPECT_EQ(ADataManager::GetInt("CANDIES", 0), 3);
    EXPECT_EQ(p->cookies(), -1) << "only money clamps";
    EXPECT_EQ(ADataManager::GetInt("COOKIES", 0), -1);
    EXPECT_EQ(p->money(), 0);

    // Candies live in the store only: any other writer is seen at once.
    ADataManager::SetInt("CANDIES", 11);
    EXPECT_EQ(p->candies(), 11);
}

TEST_F(PlayerTest, PickupsSaturateInsteadOfOverflowing) {
    // With the stock at INT_MAX, adding even one would overflow a signed int, which is undefined
    // behaviour in C++. The count has to stay at the limit.
    ADataManager::SetInt("CANDIES", INT_MAX);
    LoadGame();
    Mirafen::Droppable candy;
    candy.itemType = Mirafen::ItemType::Candy;
    player()->AddItem(candy);
    EXPECT_EQ(player()->candies(), INT_MAX);
    player()->SetMoney(INT_MAX);
    Mirafen::Droppable badge;
    badge.itemType = Mirafen::ItemType::BadgeWood;
    player()->AddItem(badge);
    EXPECT_EQ(player()->money(), INT_MAX);
}

TEST_F(PlayerTest, SavedTeamComesBackOnConsecutiveCouches) {
    ADataManager::SetArray<int>("MONSTER_TEAM", {4, 4, 0});
    // The level is keyed by species, not by seat. Species 4 loads at level 6, while species 0 has
    // no saved level and starts at 1.
    ADataManager::SetInt("MONSTER_LEVEL4", 6);
    LoadGame();
    ASSERT_EQ(TeamSpecies(), (std::vector<int>{4, 4, 0})) << log().Dump();
    std::vector<Monster*> team = player()->team();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CouchOf(team[static_cast<size_t>(i)]), i);
    EXPECT_EQ(team[0]->level(), 6);
    EXPECT_EQ(team[2]->level(), 1);
    EXPECT_FALSE(team[0]->isEnemy);

    // Saved as the species of each member, in couch order, and rebuilt the same at the next launch.
    player()->SaveTeam();
    // The monsters in `team` belong to the old world after this call, so the checks below ask the
    // new player again.
    Relaunch();
    EXPECT_EQ(TeamSpecies(), (std::vector<int>{4, 4, 0}));
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[4,4,0]");
}

TEST_F(PlayerTest, NoSavedTeamOrAnEmptyOneSpawnsNobody) {
    for (const char* saved : {"", "[]"}) {
        if (*saved) ADataManager::SetString("MONSTER_TEAM", saved);
        LoadGame();
        EXPECT_TRUE(player()->team().empty()) << saved;
        // With nobody on the team there is no level to compare, and the answer must be 0.
        EXPECT_EQ(player()->MaxLevel(), 0);
        NextLaunch();
    }
}

// A saved team the game cannot use is logged once and leaves the rest of the game alone.
TEST_F(PlayerTest, UnusableSavedTeamIsLoggedAndSkipped) {
    struct Case {
        std::string saved;
        std::vector<int> team;
        std::string logged;
    };
    // Both teams follow the same seat rule, so `over` is `full` plus two extra members. That is
    // why the last case below expects exactly `full` on the couches.
    std::vector<int> full = FullTeam(0), over = FullTeam(2);
    std::string overText = "[";
    // Builds the stored list form by hand, with a comma before each entry but the first: {0, 1, 2}
    // becomes "[0,1,2]".
    for (size_t i = 0; i < over.size(); ++i)
        overText += (i ? "," : "") + std::to_string(over[i]);
    overText += "]";
    // Two kinds of failure are told apart. Text that is not a list of numbers is refused whole, so
    // "[0,"x"]" seats nobody although 0 is a valid species. A readable list loses just the entries
    // that cannot be used, so "[99,0]" still seats species 0.
    for (const Case& c : {Case{"not json", {}, "MONSTER_TEAM"}, Case{"[0,\"x\"]", {}, "MONSTER_TEAM"},
                          Case{"[99,0]", {0}, "species 99"}, Case{"{\"a\":1}", {}, "MONSTER_TEAM"},
                          Case{overText, full, std::to_string(full.size()) + " couches"}}) {
        ADataManager::SetString("MONSTER_TEAM", c.saved);
        LoadGame();
        EXPECT_EQ(TeamSpecies(), c.team) << c.saved;
        EXPECT_EQ(log().Count(c.logged), 1) << c.saved << "\n" << log().Dump();
        EXPECT_EQ(game()->state(), Game::States::Home);
        // Entering play and running five frames shows that the bad save did not stop the game from
        // starting.
        game()->SetState(Game::States::Playing);
        Step(5);
        EXPECT_EQ(game()->state(), Game::States::Playing);
        NextLaunch();
        // The count above must be exactly one per case, so lines from this case and its rebuild
        // are dropped before the next.
        log().Clear();
    }
}

TEST_F(PlayerTest, NegativeSavedStocksReadAsNone) {
    ADataManager::SetInt("MONEY", -500);
    ADataManager::SetInt("COOKIES", -2);
    LoadGame();
    EXPECT_EQ(player()->money(), 0);
    EXPECT_EQ(player()->cookies(), 0);
    // The corrected amount is written back as well: the store now holds 0, neither the saved -2
    // nor the default -9.
    EXPECT_EQ(ADataManager::GetInt("COOKIES", -9), 0);
    EXPECT_EQ(log().Count("saved MONEY"), 1);
    EXPECT_EQ(log().Count("saved COOKIES"), 1);
}

// A capture with every couch taken closes the fight as won and leaves the beaten monster off the team.
TEST_F(PlayerTest, CaptureWithEveryCouchTakenStillWinsTheFight) {
    std::vector<int> full = FullTeam(0);
    ADataManager::SetArray<int>("MONSTER_TEAM", full);
    LoadGame();
    // The test depends on there being no free couch, so it stops here if the saved team was not
    // seated in full.
    ASSERT_EQ(TeamSpecies(), full);
    game()->SetState(Game::States::Playing);
    // Level and adoption value are read before the fight because the checks below are relative:
    // one level more and 0.35 more adoption value.
    int level = dataManager()->GetLevel();
    float adopt = game()->menuAdopt->adoptValue();

    EXPECT_EQ(player()->CreateMonster(*game()->menuAdopt->Find(1)), nullptr) << "no couch left";
    const Mirafen::MonsterAdopt* species = game()->menuAdopt->Find(3);
    ASSERT_NE(species, nullptr);
    engine::GameObject* go = engine::Instantiate(species->monster, &game()->map->transform());
    Monster* beaten = go->GetComponent<Monster>();
    beaten->isWild = true;
    beaten->isEnemy = true;
    // Has to run before EndFight, which puts the player back where this call found them.
    player()->InitBeforeFight();
    player()->EndFight(&player()->team()[0]->transform(), beaten);

    EXPECT_EQ(game()->state(), Game::States::Playing);
    EXPECT_EQ(dataManager()->GetLevel(), level + 1);
    EXPECT_NEAR(game()->menuAdopt->adoptValue(), adopt + 0.35f, 1e-5);
    EXPECT_EQ(TeamSpecies(), full);
    // The beaten species is not recorded as captured either, so a full team leaves no trace of it
    // in the saved data.
    EXPECT_FALSE(dataManager()->HasWildMonster(3));
    EXPECT_EQ(log().Count("every couch is taken"), 1);
    EXPECT_TRUE(player()->stateManager->current() == player()->stateManager->outState.get());
}

TEST_F(PlayerTest, CaptureJoinsTheNextCouchAndIsSaved) {
    ADataManager::SetArray<int>("MONSTER_TEAM", {0});
    LoadGame();
    game()->SetState(Game::States::Playing);
    const Mirafen::MonsterAdopt* species = game()->menuAdopt->Find(4);
    engine::GameObject* go = engine::Instantiate(species->monster, &game()->map->transform());
    Monster* beaten = go->GetComponent<Monster>();
    beaten->isWild = true;
    beaten->isEnemy = true;
    // The level is raised before the capture so that the saved value, 8, can be told from the
    // starting level of 1.
    beaten->SetLevel(8);
    player()->InitBeforeFight();
    engine::Vector3 before = player()->transform().position();
    // Moves the player away after InitBeforeFight; otherwise the return to `before` would hold
    // even if EndFight did nothing about the position.
    player()->transform().SetPosition({3, 0, 3});
    player()->EndFight(&player()->team()[0]->transform(), beaten);

    EXPECT_EQ(TeamSpecies(), (std::vector<int>{0, 4}));
    EXPECT_EQ(CouchOf(beaten), 1);
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[0,4]");
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL4", 0), 8);
    EXPECT_TRUE(dataManager()->HasWildMonster(4));
    EXPECT_EQ(player()->transform().position(), before) << "back where the clash began";
    EXPECT_FALSE(beaten->isWild || beaten->isEnemy);
    // The effect is delayed, so right after EndFight there is none under the trash holder. The
    // search includes inactive objects, and 0.3 seconds is enough to pass the quarter second.
    EXPECT_TRUE(game()->trash->gameObject().GetComponentsInChildren<Mirafen::PickupFx>(true).empty());
    StepSeconds(0.3);
    EXPECT_FALSE(game()->trash->gameObject().GetComponentsInChildren<Mirafen::PickupFx>(true).empty())
        << "the capture effect a quarter second later";
}

// A beaten pair brings no capture, but the fight still counts: adoption value and level rise.
TEST_F(PlayerTest, PairWinAddsNoMonsterButStillWins) {
    ADataManager::SetArray<int>("MONSTER_TEAM", {0});
    LoadGame();
    game()->SetState(Game::States::Playing);
    int level = dataManager()->GetLevel();
    float adopt = game()->menuAdopt->adoptValue();
    player()->InitBeforeFight();
    // A null beaten monster stands for a pair: there is nothing to seat, but the win is still
    // counted.
    player()->EndFight(&player()->team()[0]->transform(), nullptr);
    // Half a second is twice the delay of the capture effect, so finding none afterwards means it
    // was not scheduled.
    StepSeconds(0.5);
    EXPECT_EQ(TeamSpecies(), std::vector<int>{0});
    EXPECT_EQ(dataManager()->GetLevel(), level + 1);
    EXPECT_NEAR(game()->menuAdopt->adoptValue(), adopt + 0.35f, 1e-5);
    EXPECT_TRUE(game()->trash->gameObject().GetComponentsInChildren<Mirafen::PickupFx>(true).empty())
        << "no capture effect";
}

TEST_F(PlayerTest, PickedUpItemsReachTheirStock) {
    ADataManager::SetArray<int>("MONSTER_TEAM", {0});
    // An adoption item is worth 1.0, so the saved 0.5 becomes 1.5 further down.
    ADataManager::SetFloat("ADOPT", 0.5f);
    LoadGame();
    struct Case {
        Mirafen::ItemType type;
        int candies, cookies, shields, boosts;
    };
    // The rows are running totals on one player, not separate starts. The cookie row expects 1
    // candy because the candy row left it there, and the badge row changes none of the four
    // stocks.
    for (Case c : {Case{Mirafen::ItemType::Candy, 1, 0, 0, 0}, Case{Mirafen::ItemType::Cookie, 1, 1, 0, 0},
                   Case{Mirafen::ItemType::Shield, 1, 1, 1, 0}, Case{Mirafen::ItemType::Boost, 1, 1, 1, 1},
                   Case{Mirafen::ItemType::BadgeEarth, 1, 1, 1, 1}}) {
        Mirafen::Droppable item;
        item.itemType = c.type;
        player()->AddItem(item);
        EXPECT_EQ(player()->candies(), c.candies) << static_cast<int>(c.type);
        EXPECT_EQ(player()->cookies(), c.cookies);
        EXPECT_EQ(player()->shields(), c.shields);
        EXPECT_EQ(player()->boosts(), c.boosts);
    }
    Mirafen::Droppable adoption;
    adoption.itemType = Mirafen::ItemType::Adoption;
    player()->AddItem(adoption);
    EXPECT_FLOAT_EQ(game()->menuAdopt->adoptValue(), 1.5f);

    // An orb at home, with no pet following, is spent on nothing; outside the pet earns it.
    Mirafen::Droppable orb;
    orb.itemType = Mirafen::ItemType::BigXp;
    player()->AddItem(orb);
    Monster* pet = player()->team()[0];
    EXPECT_EQ(pet->level(), 1);
    player()->selectedMonster = pet;
    player()->AddItem(orb);
    // The orb gives ten levels, 1 to 11. Had the first orb counted too, the pet would be higher.
    EXPECT_EQ(pet->level(), 11);
}

}  // namespace
}  // namespace game_test
