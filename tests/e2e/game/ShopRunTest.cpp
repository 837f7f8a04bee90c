#include <string>
#include <vector>

#include "loomkit/core/ADataManager.h"
#include "tests/e2e/game/GameRunFixture.h"

namespace e2e_game {
namespace {

using Mirafen::Loomkit::ADataManager;

// Home with the pet, out along the path, left into the shop on the first map, up to the counter's middle
// article (a cookie for 100, three in stock).
const std::vector<std::string> kToTheShop = {
    R"({"t": 1.0, "tap": "Canvas/MenuHome/bPlay"})",
    R"({"t": 2.0, "drag": [0.5, 0.5, 0.56, 0.48], "duration": 0.4})",
    R"({"t": 2.5, "wait": "*/bGoOut", "timeout": 3})",
    R"({"t": 3.2, "tap": "*/bGoOut"})",
    R"({"t": 8.5, "drag": [0.5, 0.6, 0.5, 0.45], "duration": 4.05})",
    R"({"t": 13.0, "drag": [0.789, 0.6, 0.211, 0.6], "duration": 0.5})",
    R"({"t": 14.0, "drag": [0.5, 0.6, 0.5, 0.45], "duration": 3.5})",
    R"({"t": 17.6, "wait": "*/MenuArticle/bBuy", "timeout": 3})",
};

class ShopRun : public GameRunFixture {
protected:
    void Seed(int money, int cookiesBought) {
        ADataManager::SetArray<int>("MONSTER_TEAM", {0});
        ADataManager::SetFloat("ADOPT", 0.2f);
        ADataManager::SetInt("MONEY", money);
        if (cookiesBought) ADataManager::SetInt("ARTICLE_BUY2", cookiesBought);
        Release();
    }
    std::string Buy(int presses) {
        std::vector<std::string> script = kToTheShop;
        for (int i = 0; i < presses; ++i)
            script.push_back(R"({"t": )" + std::to_string(18.0 + i) + R"(, "tap": "*/MenuArticle/bBuy"})");
        std::string log;
        EXPECT_EQ(Play(script, 18.0 + presses + 2, log), 0) << log;
        EXPECT_EQ(Count(log, "Scripted tap"), 0) << "every tapped widget was showing\n" << log;
        EXPECT_EQ(Count(log, "gave up waiting"), 0) << log;
        EXPECT_EQ(Count(log, "[error]"), 0) << log;
        Reopen();
        return log;
    }
};

TEST_F(ShopRun, ACookieBoughtWithMoneyIsThrownToThePlayer) {
    Seed(1000, 0);
    Buy(1);
    EXPECT_EQ(ADataManager::GetInt("MONEY", -1), 900);
    EXPECT_EQ(ADataManager::GetInt("COOKIES", -1), 1) << "the thrown cookie reached the player";
    EXPECT_EQ(ADataManager::GetInt("ARTICLE_BUY2", -1), 1);
    EXPECT_FALSE(ADataManager::HasKey("ARTICLE_BUY0")) << "nothing else was bought";
}

// Three presses with money for two: the third is refused and changes nothing.
TEST_F(ShopRun, WithoutEnoughMoneyTheBuyIsRefused) {
    Seed(250, 0);
    Buy(3);
    EXPECT_EQ(ADataManager::GetInt("MONEY", -1), 50);
    EXPECT_EQ(ADataManager::GetInt("COOKIES", -1), 2);
    EXPECT_EQ(ADataManager::GetInt("ARTICLE_BUY2", -1), 2);
}

// The last cookie in stock, then the sold-out article refuses even with money left.
TEST_F(ShopRun, TheLastInStockSellsOutTheArticle) {
    Seed(1000, 2);
    Buy(2);
    EXPECT_EQ(ADataManager::GetInt("MONEY", -1), 900);
    EXPECT_EQ(ADataManager::GetInt("COOKIES", -1), 1);
    EXPECT_EQ(ADataManager::GetInt("ARTICLE_BUY2", -1), 3);
}

}  // namespace
}  // namespace e2e_game
