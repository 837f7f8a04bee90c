#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loomkit/core/ADataManager.h"
#include "tests/e2e/game/GameRunFixture.h"

namespace {

using Mirafen::Loomkit::ADataManager;
using GameRun = e2e_game::GameRunFixture;

// A returning player with two monsters and less than one adoption: Play opens the HUD with the team on its
// couches, Back brings the title over a rebuilt map, and the store keeps what the run saved.
TEST_F(GameRun, PlayThenBackRebuildsTheHome) {
    ADataManager::SetArray<int>("MONSTER_TEAM", {0, 4});
    ADataManager::SetFloat("ADOPT", 0.35f);
    ADataManager::SetInt("MONSTER_LEVEL4", 7);
    ADataManager::SetInt("MONEY", 120);
    Release();

    std::string log;
    int code = Play(
        {R"({"t": 1.0, "tap": "Canvas/MenuHome/bPlay"})", R"({"t": 3.0, "tap": "Canvas/MenuGame/bBack"})",
         R"({"t": 5.0, "tap": "Canvas/MenuHome/bSetting"})"},
        6, log);
    EXPECT_EQ(code, 0) << log;
    EXPECT_EQ(Count(log, "Scripted tap"), 0) << "every tapped widget was showing\n" << log;
    EXPECT_EQ(Count(log, "[Player] 2 monsters on the couches"), 2) << "at launch and after Back\n" << log;
    EXPECT_GE(Count(log, "[Monster] wild "), 2) << "a wild monster on the map, both times\n" << log;
    EXPECT_EQ(Count(log, "[error]"), 0) << log;

    Reopen();
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[0,4]");
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL4", 0), 7);
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL0", 0), 1);
    for (int species : {0, 4}) {
        std::string i = std::to_string(species);
        EXPECT_TRUE(ADataManager::HasKey("MONSTER_XP" + i)) << i;
        EXPECT_EQ(ADataManager::GetInt("MONSTER_LOVE" + i, -1), 0) << i;
        EXPECT_FALSE(ADataManager::GetBool(i + "_DEAD", true)) << i;
    }
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -1), 0.35f);
    EXPECT_EQ(ADataManager::GetInt("MONEY", -1), 120);
    for (const char* stock : {"CANDIES", "COOKIES", "BOOSTS", "SHIELDS"})
        EXPECT_EQ(ADataManager::GetInt(stock, -1), 0) << stock;
    EXPECT_EQ(ADataManager::GetInt("LEVEL", 1), 1) << "going back to the title ends no level";
    EXPECT_EQ(ADataManager::GetInt("MF_PLAYER_GAME_COUNT", 0), 1) << "one level started";
}

// A store whose every key of the team and its stats is garbage still plays: one line each, then the title.
TEST_F(GameRun, GarbageSavedTeamStillPlays) {
    ADataManager::SetString("MONSTER_TEAM", "[0, 77, \"x\"");
    ADataManager::SetString("ADOPT", "plenty");
    ADataManager::SetInt("MONSTER_LEVEL0", -8);
    ADataManager::SetInt("MONEY", -3);
    Release();
    std::string log;
    int code = Play({R"({"t": 1.0, "tap": "Canvas/MenuHome/bPlay"})"}, 3, log);
    EXPECT_EQ(code, 0) << log;
    EXPECT_EQ(Count(log, "saved MONSTER_TEAM"), 1) << log;
    EXPECT_EQ(Count(log, "saved MONEY"), 1) << log;
    EXPECT_EQ(Count(log, "Scripted tap"), 0) << log;
}

}  // namespace
