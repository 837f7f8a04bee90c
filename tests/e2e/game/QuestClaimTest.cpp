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

class QuestClaim : public testing_support::WorldFixture {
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
    void Release() {
        ADataManager::ForceSave();
        world_.reset();
    }
    void Reopen() {
        RecreateWorld();
        engine::Application::SetDataPath(dataDir_.string());
    }
    int Play(const std::vector<std::string>& script, double seconds, std::string& log) {
        fs::path scriptFile = tempDir() / "script.jsonl", logFile = tempDir() / "game.log";
        std::ofstream out(scriptFile);
        for (const std::string& line : script)
            out << line << "\n";
        out.close();
        std::string command = std::string("timeout 120 ") + MIRAFEN_EXE + " --headless --seed 1 --seconds " +
                              std::to_string(seconds) + " --data-dir " + dataDir_.string() + " --input " +
                              scriptFile.string() + " > " + logFile.string() + " 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static bool Has(const std::string& text, const std::string& fragment) {
        return text.find(fragment) != std::string::npos;
    }

    fs::path dataDir_;
};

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
    EXPECT_FALSE(Has(log, "[error]")) << log;
    EXPECT_TRUE(Has(log, "[MenuQuests] quest 0 shown: Fight 2/2")) << log;
    EXPECT_TRUE(Has(log, "[MenuQuests] quest 1 shown: Box 0/2")) << log;

    Reopen();
    EXPECT_EQ(ADataManager::GetInt("QUEST_INDEX", -1), 1);
    EXPECT_EQ(ADataManager::GetInt("CURRENT_QUEST_VALUE", -1), 0);
    EXPECT_EQ(ADataManager::GetInt("CANDIES", -1), 6);
}

}  // namespace
