#include <string>

#include "loomkit/core/ADataManager.h"
#include "tests/e2e/game/GameRunFixture.h"

namespace {

using Mirafen::Loomkit::ADataManager;

class QuestClaim : public e2e_game::GameRunFixture {};

// A returning player whose first quest (two trainer fights for five candies) is complete: the quest button on
// the HUD opens the panel, the claim pays and the next quest shows at once over the fading row; a second tap
// at the same place meets the next quest's claim button, which pays nothing yet.
TEST_F(QuestClaim, ClaimingShowsTheNextQuest) {
    ADataManager::SetArray<int>("MONSTER_TEAM", {0});
    ADataManager::SetFloat("ADOPT", 0.35f);
    ADataManager::SetInt("QUEST_INDEX", 0);
    ADataManager::SetInt("CURRENT_QUEST_VALUE", 2);
    ADataManager::SetInt("CANDIES", 1);
    Release();

    std::string log;
    int code = Play(
        {R"({"t": 1.0, "tap": "Canvas/MenuHome/bPlay"})",
         R"({"wait": "Canvas/MenuGame/bQuest", "timeout": 3})",
         R"({"t": 2.0, "tap": "Canvas/MenuGame/bQuest"})", R"({"wait": "*/Quest0/bReward", "timeout": 3})",
         R"({"t": 3.0, "tap": "*/Quest0/bReward"})", R"({"t": 3.2, "tap": "*/Quest1/bReward"})"},
        5, log);
    EXPECT_EQ(code, 0) << log;
    EXPECT_EQ(Count(log, "[error]"), 0) << log;
    EXPECT_EQ(Count(log, "[MenuQuests] quest 0 shown: Fight 2/2"), 1) << log;
    EXPECT_EQ(Count(log, "[MenuQuests] quest 1 shown: Box 0/2"), 1) << log;

    Reopen();
    EXPECT_EQ(ADataManager::GetInt("QUEST_INDEX", -1), 1);
    EXPECT_EQ(ADataManager::GetInt("CURRENT_QUEST_VALUE", -1), 0);
    EXPECT_EQ(ADataManager::GetInt("CANDIES", -1), 6);
}

}  // namespace
