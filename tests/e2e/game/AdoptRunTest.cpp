#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loomkit/core/ADataManager.h"
#include "tests/e2e/game/GameRunFixture.h"

namespace {

using Mirafen::Loomkit::ADataManager;

// Adoption and evolution as a player meets them, through the headless game.
class AdoptRun : public e2e_game::GameRunFixture {
protected:
    int Play(const std::vector<std::string>& script, double seconds) {
        return GameRunFixture::Play(script, seconds, log_);
    }
    int Count(const std::string& fragment) const { return GameRunFixture::Count(log_, fragment); }

    std::string log_;
};

// A fresh install holds exactly one adoption; Play opens the offer, the first pick hatches into the team and
// play goes on with it on its couch, the adoption spent.
TEST_F(AdoptRun, AFreshInstallAdoptsItsFirstMonster) {
    Release();
    ASSERT_EQ(Play({}, 0.5), 0) << log_;
    Reopen();
    EXPECT_EQ(ADataManager::GetFloat("ADOPT", -1), 1.0f);
    EXPECT_FALSE(ADataManager::HasKey("MONSTER_TEAM"));
    Release();

    ASSERT_EQ(Play({R"({"t": 1.0, "tap": "Canvas/MenuHome/bPlay"})",
                    R"({"t": 2.0, "tap": "*/MenuAdopt/adoptView/content/Offer0"})",
                    R"({"t": 7.5, "tap": "Canvas/MenuGame/bBack"})"},
                   12),
              0)
        << log_;
    EXPECT_EQ(Count("Scripted tap"), 0) << "the offer showed, then the HUD\n" << log_;
    EXPECT_EQ(Count("[error]"), 0) << log_;
    EXPECT_EQ(Count("[Player] 1 monsters on the couches"), 1) << "the home rebuilt after Back\n" << log_;

    Reopen();
    std::vector<int> team = ADataManager::GetArray<int>("MONSTER_TEAM", "[]");
    ASSERT_EQ(team.size(), 1u);
    EXPECT_TRUE(team[0] % 2 == 0 && team[0] <= 10) << "a base species: " << team[0];
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL" + std::to_string(team[0]), 0), 1);
    EXPECT_EQ(ADataManager::GetFloat("ADOPT", -1), 0.0f);
}

// A returning player's level-10 pet: aimed at home, its panel's Evolve plays a rewarded ad, then the
// evolution scene; the store holds the evolved species at the old level and the adoption value untouched.
TEST_F(AdoptRun, ALevelTenPetEvolvesFromItsPanel) {
    Release();
    ASSERT_EQ(Play({}, 0.5), 0) << log_;
    Reopen();
    ADataManager::SetArray<int>("MONSTER_TEAM", {0});
    ADataManager::SetInt("MONSTER_LEVEL0", 10);
    ADataManager::SetFloat("ADOPT", 0.35f);
    Release();
    ASSERT_EQ(Play({R"({"t": 1.0, "tap": "Canvas/MenuHome/bPlay"})",
                    R"({"t": 2.2, "drag": [0.45, 0.5, 0.53, 0.5], "duration": 0.5})",
                    R"({"t": 3.3, "tap": "*/MenuPet/bEvolve"})"},
                   14),
              0)
        << log_;
    EXPECT_EQ(Count("Scripted tap"), 0) << "the pet panel showed its Evolve\n" << log_;
    EXPECT_EQ(Count("[MenuAdopt] species 0 evolves into species 1"), 1) << log_;
    EXPECT_EQ(Count("[error]"), 0) << log_;

    Reopen();
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[1]");
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL1", 0), 10);
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -1), 0.35f);
}

}  // namespace
