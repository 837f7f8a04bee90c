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

using Mirafen::Loomkit::ADataManager;

// Presses Attack every half second over a fight's length: a press while the fight menu is locked or hidden
// does nothing, so the script needs no count of turns.
void AttackFor(std::vector<std::string>& script, double from, double to) {
    for (double t = from; t < to; t += 0.5) {
        std::ostringstream line;
        line << R"({"t": )" << t << R"(, "tap": "*/MenuFight/bAttack"})";
        script.push_back(line.str());
    }
}

// Out with the strong pet, a turn right toward the trainer waiting by the road, a fight won, Next and the
// interstitial closed; then home at once, inside the trainer's hand-over. Out again with the same pet, up the
// main path, a turn toward the boss pair before its door, a fight won, Next and the hand-over.
std::vector<std::string> PairThenBoss() {
    std::vector<std::string> s = {
        R"({"t": 1.0, "tap": "*/MenuHome/bPlay"})",
        R"({"t": 2.0, "drag": [0.5, 0.6, 0.55, 0.59], "duration": 0.4})",
        R"({"t": 2.9, "wait": "*/MenuPet/bGoOut", "timeout": 2})",
        R"({"t": 3.0, "tap": "*/MenuPet/bGoOut"})",
        R"({"t": 8.0, "drag": [0.4, 0.5, 0.6, 0.5], "duration": 0.3})",
        R"({"t": 8.7, "down": [0.5, 0.7]})",
        R"({"t": 8.8, "move": [0.5, 0.6]})",
        R"({"t": 9.2, "up": [0.5, 0.6]})",
        R"({"t": 9.6, "wait": "*/MenuAgro/bFight", "timeout": 3})",
        R"({"t": 9.8, "tap": "*/MenuAgro/bFight"})",
    };
    AttackFor(s, 16, 40);
    for (const char* line : {
             R"({"t": 40.0, "wait": "*/MenuFightEnd/bNext", "timeout": 20})",
             R"({"t": 40.5, "tap": "*/MenuFightEnd/bNext"})",
             R"({"t": 41.0, "tap": [0.5, 0.5]})",
             R"({"t": 41.5, "wait": "*/MenuOut/bHome", "timeout": 3})",
             R"({"t": 41.7, "tap": "*/MenuOut/bHome"})",
             R"({"t": 47.0, "drag": [0.5, 0.6, 0.38, 0.57], "duration": 0.4})",
             R"({"t": 47.9, "wait": "*/MenuPet/bGoOut", "timeout": 3})",
             R"({"t": 48.0, "tap": "*/MenuPet/bGoOut"})",
             R"({"t": 57.5, "down": [0.5, 0.7]})",
             R"({"t": 57.6, "move": [0.5, 0.55]})",
             R"({"t": 63.55, "up": [0.5, 0.55]})",
             R"({"t": 64.05, "drag": [0.3, 0.5, 0.62, 0.5], "duration": 0.3})",
             R"({"t": 64.85, "down": [0.5, 0.7]})",
             R"({"t": 64.95, "move": [0.5, 0.55]})",
             R"({"t": 65.45, "up": [0.5, 0.55]})",
             R"({"t": 65.85, "wait": "*/MenuAgro/bFight", "timeout": 3})",
             R"({"t": 66.05, "tap": "*/MenuAgro/bFight"})",
         })
        s.push_back(line);
    AttackFor(s, 72, 101.5);
    for (const char* line : {
             R"({"t": 101.85, "wait": "*/MenuFightEnd/bNext", "timeout": 30})",
             R"({"t": 102.35, "tap": "*/MenuFightEnd/bNext"})",
             R"({"t": 102.85, "tap": [0.5, 0.5]})",
         })
        s.push_back(line);
    return s;
}

// The coins a pair's hand-over paid, from its log line; -1 without one.
int Coins(const std::string& log, const std::string& pair) {
    const std::string head = "[Duo] " + pair + " hands over ", tail = " coins";
    size_t at = log.find(head);
    if (at == std::string::npos) return -1;
    size_t end = log.find(tail, at);
    if (end == std::string::npos) return -1;
    size_t number = log.rfind(' ', end - 1);
    if (number == std::string::npos || number < at) return -1;
    return std::atoi(log.substr(number + 1, end - number - 1).c_str());
}

class PairFightRun : public GameRunFixture {
protected:
    // The saved keys that start with `prefix`, one per line, straight from the store.
    std::string KeysLike(const std::string& prefix) const {
        std::filesystem::path out = tempDir() / "keys.txt";
        std::string command = "sqlite3 " + (dataDir_ / "prefs.db").string() +
                              " \"select key from kv where key like '" + prefix + "%' order by key\" > " +
                              out.string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// A level-30 pet beside a level-1 one: the trainer by the road takes the lowest team level and the boss one
// near the pet's, and boosts and shields keep the pet ahead in both fights.
TEST_F(PairFightRun, APairThenTheBossPairOfTheFirstMap) {
    ADataManager::SetArray<int>("MONSTER_TEAM", {0, 1});
    ADataManager::SetInt("MONSTER_LEVEL0", 30);
    ADataManager::SetFloat("ADOPT", 0.35f);
    ADataManager::SetInt("BOOSTS", 20);
    ADataManager::SetInt("SHIELDS", 20);
    ADataManager::SetInt("MONEY", 100);
    Release();

    std::string log;
    // The presses of Attack that the fight menu refused are the script's only failures (exit code 3).
    EXPECT_EQ(Play(PairThenBoss(), 140, log), 3) << log;
    EXPECT_EQ(Count(log, "gave up waiting"), 0) << log;
    int refused = Count(log, "[error] Scripted tap on '*/MenuFight/bAttack'");
    EXPECT_GT(refused, 0);
    EXPECT_EQ(Count(log, "[error]"), refused) << log;
    EXPECT_EQ(Count(log, "[Duo] Pair0 is beaten"), 1) << log;
    EXPECT_EQ(Count(log, "[Duo] BossPair is beaten (boss Wood)"), 1) << log;
    // The trainer was beaten by a level-30 pet with a level-1 monster: 50 coins give or take ten. It paid
    // although the player was walking home during its hand-over.
    int coins = Coins(log, "Pair0");
    EXPECT_GE(coins, 40) << log;
    EXPECT_LT(coins, 60) << log;
    EXPECT_EQ(Coins(log, "BossPair"), 250) << log;

    Reopen();
    EXPECT_TRUE(ADataManager::GetBool("ARENA_BEATEN2", false));
    EXPECT_EQ(ADataManager::GetInt("MONEY", -1), 100 + coins + 250);
    EXPECT_EQ(ADataManager::GetInt("LEVEL", 1), 3) << "two fights won";
    // A pair's monster is never captured: no wild flag was written for any species.
    EXPECT_EQ(KeysLike("WILD_MONSTER"), "");
    EXPECT_EQ(ADataManager::GetString("MONSTER_TEAM", ""), "[0,1]");
}

}  // namespace
}  // namespace e2e_game
