#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "loomkit/core/ADataManager.h"
#include "tests/e2e/game/GameRunFixture.h"

namespace e2e_game {
namespace {

namespace fs = std::filesystem;
using Mirafen::Loomkit::ADataManager;

// Home with the pet, out along the path, a turn left toward the first map's wild monster and a short walk
// until it stands under the centre of the view, then its encounter prompt's Fight.
const std::vector<std::string> kToTheWildMonster = {
    R"({"t": 1.0, "tap": "Canvas/MenuHome/bPlay"})",
    R"({"t": 2.0, "drag": [0.5, 0.6, 0.55, 0.59], "duration": 0.4})",
    R"({"t": 2.9, "wait": "*/MenuPet/bGoOut", "timeout": 2})",
    R"({"t": 3.0, "tap": "*/MenuPet/bGoOut"})",
    R"({"t": 8.0, "drag": [0.6, 0.5, 0.413, 0.5], "duration": 0.3})",
    R"({"t": 8.7, "down": [0.5, 0.7]})",
    R"({"t": 8.8, "move": [0.5, 0.6]})",
    R"({"t": 9.9, "up": [0.5, 0.6]})",
    R"({"t": 10.2, "wait": "*/MenuAgro/bFight", "timeout": 2})",
    R"({"t": 10.3, "tap": "*/MenuAgro/bFight"})",
};

std::vector<std::string> With(std::vector<std::string> script, const std::vector<std::string>& more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

class WildFightRun : public GameRunFixture {
protected:
    void Seed(int species, int level) {
        ADataManager::SetArray<int>("MONSTER_TEAM", {species});
        ADataManager::SetInt("MONSTER_LEVEL" + std::to_string(species), level);
        ADataManager::SetFloat("ADOPT", 0);
        ADataManager::SetInt("COOKIES", 1);
        Release();
    }
    std::string Run(const std::vector<std::string>& script, double seconds) {
        std::string log;
        EXPECT_EQ(Play(script, seconds, log), 0) << log;
        EXPECT_EQ(Count(log, "Scripted tap"), 0) << "every tapped widget was showing\n" << log;
        EXPECT_EQ(Count(log, "gave up waiting"), 0) << log;
        EXPECT_EQ(Count(log, "[error]"), 0) << log;
        return log;
    }
    // Every saved key and value but the per-install ids and the timestamps, one per line.
    std::string SavedValues() const {
        fs::path out = tempDir() / "kv.txt";
        std::string command = "sqlite3 " + (dataDir_ / "prefs.db").string() +
                              " \"select key, kind, ivalue, fvalue, svalue from kv where key not like '%ID1'"
                              " and key not like 'TIMESTAMP%' order by key\" > " +
                              out.string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

const std::vector<std::string> kCapture = {
    R"({"t": 11.0, "wait": "*/MenuFight/bAttack", "timeout": 12})",
    R"({"t": 11.1, "tap": "*/MenuFight/bAttack"})",
    R"({"t": 11.2, "wait": "*/MenuFightEnd/bNext", "timeout": 12})",
    R"({"t": 11.3, "tap": "*/MenuFightEnd/bNext"})",
};

// A level-10 fire pet beats the level-1 wood monster in one hit; Next captures it.
TEST_F(WildFightRun, TheWildMonsterIsFoughtAndCaptured) {
    Seed(4, 10);
    // The same run a second time from the same store, to compare.
    fs::path twin = tempDir() / "twin";
    fs::copy(dataDir_, twin, fs::copy_options::recursive);

    std::string log = Run(With(kToTheWildMonster, kCapture), 30);
    std::string saved = SavedValues();
    Reopen();
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[4,0]");
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL0", 0), 1);
    EXPECT_TRUE(ADataManager::GetBool("WILD_MONSTER0", false));
    EXPECT_FALSE(ADataManager::GetBool("0_DEAD", true));
    EXPECT_FALSE(ADataManager::GetBool("4_DEAD", true));
    EXPECT_EQ(ADataManager::GetInt("LEVEL", 0), 2) << "the won fight ends the level once";
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("ADOPT", -1), 0.35f);
    EXPECT_EQ(ADataManager::GetInt("MONSTER_LEVEL4", 0), 10);
    Release();

    fs::path first = tempDir() / "first";
    fs::rename(dataDir_, first);
    fs::rename(twin, dataDir_);
    std::string again = Run(With(kToTheWildMonster, kCapture), 30);
    EXPECT_EQ(again, log) << "the same seed and script give the same log";
    EXPECT_EQ(SavedValues(), saved) << "and the same saved values";
}

const std::vector<std::string> kLose = {
    R"({"t": 11.0, "wait": "*/MenuFight/bCookie", "timeout": 12})",
    R"({"t": 11.1, "tap": "*/MenuFight/bCookie"})",
    R"({"t": 11.2, "wait": "*/MenuFight/bAttack", "timeout": 12})",
    R"({"t": 11.3, "tap": "*/MenuFight/bAttack"})",
    R"({"t": 11.4, "wait": "*/MenuLose/bRetry", "timeout": 20})",
    R"({"t": 11.5, "tap": "*/MenuLose/bRetry"})",
    R"({"t": 11.6, "wait": "*/MenuHome/bPlay", "timeout": 3})",
};

// Two level-1 wood monsters trade blows of 1; the cookie hands the enemy the turn that decides it. The lose
// screen follows the knock-out, and Retry goes back to the title over the same map.
TEST_F(WildFightRun, ALostFightReachesTheLoseScreenAndRetryRebuildsTheMap) {
    Seed(0, 1);
    std::string log = Run(With(kToTheWildMonster, kLose), 40);
    EXPECT_EQ(Count(log, "[Monster] the player's monster is knocked out"), 1) << log;
    EXPECT_EQ(Count(log, "[Monster] wild WildMonster (species 0) stands on the map"), 2)
        << "the first map again, its wild monster back\n"
        << log;
    EXPECT_EQ(Count(log, "[Player] 1 monsters on the couches"), 2) << log;
    Reopen();
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[0]");
    EXPECT_TRUE(ADataManager::GetBool("0_DEAD", false));
    EXPECT_FALSE(ADataManager::HasKey("WILD_MONSTER0"));
    EXPECT_EQ(ADataManager::GetInt("LEVEL", 0), 2) << "a lost level counts as played";
    EXPECT_EQ(ADataManager::GetInt("COOKIES", -1), 0);
    float heal = ADataManager::GetFloat("MONSTER_HEAL0", -1);
    EXPECT_GT(heal, 290) << "the knock-out timer started at 300 and runs only at home";
    EXPECT_LE(heal, 300);
}

}  // namespace
}  // namespace e2e_game
