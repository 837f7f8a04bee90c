#include <string>
#include <vector>

#include "loomkit/core/ADataManager.h"
#include "tests/e2e/game/GameRunFixture.h"

namespace e2e_game {
namespace {

using Mirafen::Loomkit::ADataManager;

class BoxRun : public GameRunFixture {};

// Out with a level-1 pet, turn left to the first map's nearest box, step up to it, break it and walk over
// the drops: the orbs level the pet (the first orb alone is a level at level 1).
TEST_F(BoxRun, ABrokenBoxDropsReachTheInventory) {
    ADataManager::SetArray<int>("MONSTER_TEAM", {0});
    ADataManager::SetFloat("ADOPT", 0.2f);
    Release();
    std::string log;
    int code = Play({R"({"t": 1.0, "tap": "Canvas/MenuHome/bPlay"})",
                     R"({"t": 2.0, "drag": [0.5, 0.5, 0.56, 0.48], "duration": 0.4})",
                     R"({"t": 2.5, "wait": "*/bGoOut", "timeout": 3})", R"({"t": 3.2, "tap": "*/bGoOut"})",
                     R"({"t": 8.5, "drag": [0.739, 0.6, 0.261, 0.6], "duration": 0.5})",
                     R"({"t": 9.5, "drag": [0.5, 0.6, 0.5, 0.5], "duration": 0.6})",
                     R"({"t": 10.2, "wait": "*/MenuBox/bBreak", "timeout": 3})",
                     R"({"t": 10.5, "tap": "*/MenuBox/bBreak"})",
                     R"({"t": 11.5, "drag": [0.5, 0.6, 0.5, 0.45], "duration": 2.5})"},
                    15, log);
    EXPECT_EQ(code, 0) << log;
    EXPECT_EQ(Count(log, "Scripted tap"), 0) << log;
    EXPECT_EQ(Count(log, "gave up waiting"), 0) << log;
    EXPECT_EQ(Count(log, "[error]"), 0) << log;
    EXPECT_EQ(Count(log, "the experience orb stays"), 0) << "the pet walked along\n" << log;
    Reopen();
    EXPECT_GE(ADataManager::GetInt("MONSTER_LEVEL0", 0), 2) << "at least one orb reached the pet";
    int stocks = ADataManager::GetInt("CANDIES", -1) + ADataManager::GetInt("COOKIES", -1);
    EXPECT_GE(stocks, 0);
    EXPECT_LE(stocks, 2);
}

}  // namespace
}  // namespace e2e_game
