#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "loomkit/core/ADataManager.h"
#include "tests/support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using Mirafen::Loomkit::ADataManager;

// Adoption and evolution as a player meets them, through the headless game on a phone-sized screen.
class AdoptRun : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        dataDir_ = tempDir() / "data";
        fs::create_directories(dataDir_);
        engine::Application::SetDataPath(dataDir_.string());
    }
    void TearDown() override {
        engine::Application::ResetSettings();
        WorldFixture::TearDown();
    }
    // Closes this process' store so the game can open it, and opens it again afterwards.
    void Release() {
        ADataManager::ForceSave();
        world_.reset();
    }
    void Reopen() {
        RecreateWorld();
        engine::Application::SetDataPath(dataDir_.string());
    }
    int Play(const std::vector<std::string>& script, double seconds) {
        fs::path scriptFile = tempDir() / "script.jsonl", logFile = tempDir() / "game.log";
        std::ofstream out(scriptFile);
        for (const std::string& line : script)
            out << line << "\n";
        out.close();
        std::string command = std::string("timeout 120 ") + MIRAFEN_EXE +
                              " --headless --seed 1 --screen 624x1344 --seconds " + std::to_string(seconds) +
                              " --data-dir " + dataDir_.string() + " --input " + scriptFile.string() + " > " +
                              logFile.string() + " 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        log_ = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Count(const std::string& fragment) const {
        int n = 0;
        for (size_t at = log_.find(fragment); at != std::string::npos; at = log_.find(fragment, at + 1))
            ++n;
        return n;
    }

    fs::path dataDir_;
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
