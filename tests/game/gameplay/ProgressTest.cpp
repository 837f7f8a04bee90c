/*
 * Checks how progress is saved and read back: defaults on an empty save, the exact stored keys,
 * the limits of counters, and damaged values. Calls on the data manager go through ADataManager,
 * which adds a version suffix to the key, while engine::Prefs shows the raw store beneath. Tests
 * that need a particular stored state write it to one of these layers and then read it through the
 * data manager.
 */
#include <limits>
#include <string>

#include "engine/prefs/Prefs.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/WorldFixture.h"

namespace game_test {
namespace {

using Mirafen::Loomkit::ADataManager;
using Progress = GameWorldFixture;

TEST_F(Progress, DefaultsOnAFreshInstall) {
    EXPECT_EQ(data->GetLevel(), 1);
    // Here and for the character number, -1 means that nothing has been saved.
    EXPECT_FLOAT_EQ(data->GetHealTime(12), -1);
    EXPECT_EQ(data->GetArticleBuy(3), 0);
    EXPECT_FALSE(data->IsArenaBeaten(3));
    EXPECT_FALSE(data->HasWildMonster(7));
    EXPECT_EQ(data->GetPseudo(), "Player");
    EXPECT_EQ(data->GetNumCharacter(), -1);
    EXPECT_FALSE(data->IsTeamSlotUnlocked(2));
    // A missing value is normal on a first launch and must not be logged like a damaged one.
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

// A stored key is the name, then the index, then the suffix 1: MONSTER_HEAL with index 12 becomes
// MONSTER_HEAL121. Changing this layout would cut players off from their existing saves.
TEST_F(Progress, IndexedKeysAreStoredWithTheVersionSuffix) {
    struct Case {
        std::function<void()> write;
        std::string stored;
    };
    // GetWildMonster belongs among the writes despite its name: it marks the monster as owned,
    // which HasWildMonster then reports.
    Case cases[] = {
        {[&] { data->SetHealTime(12, 42.5f); }, "MONSTER_HEAL121"},
        {[&] { data->BeatArena(3); }, "ARENA_BEATEN31"},
        {[&] { data->AddArticleBuy(2); }, "ARTICLE_BUY21"},
        {[&] { data->GetWildMonster(7); }, "WILD_MONSTER71"},
        {[&] { data->UnlockTeamSLot(4); }, "TEAMSLOT41"},
        {[&] { data->UnlockNumCharacter(5); }, "NUMCHARACTER51"},
        {[&] { data->NextLevel(); }, "LEVEL1"},
    };
    for (auto& c : cases) {
        // The key must be absent first, or the check after the write would prove nothing.
        EXPECT_FALSE(engine::Prefs::HasKey(c.stored)) << c.stored;
        c.write();
        EXPECT_TRUE(engine::Prefs::HasKey(c.stored)) << c.stored;
    }
    EXPECT_FLOAT_EQ(data->GetHealTime(12), 42.5f);
    EXPECT_TRUE(data->IsArenaBeaten(3));
    EXPECT_EQ(data->GetArticleBuy(2), 1);
    EXPECT_TRUE(data->HasWildMonster(7));
    EXPECT_TRUE(data->IsTeamSlotUnlocked(4));
}

TEST_F(Progress, LevelSteps) {
    EXPECT_EQ(data->NextLevel(), 2);
    EXPECT_EQ(data->NextLevel(), 3);
    EXPECT_EQ(engine::Prefs::GetInt("LEVEL1", 0), 3);
    EXPECT_EQ(data->PrevLevel(), 2);
    EXPECT_EQ(data->PrevLevel(), 1);
    // Level 1 is the floor, so a further step back stays there.
    EXPECT_EQ(data->PrevLevel(), 1);
}

TEST_F(Progress, CharacterZeroIsAlwaysUnlocked) {
    EXPECT_FALSE(data->IsUnlockNumCharacter(5));
    // The question above was about character 5, yet character 0 is already stored as unlocked,
    // under index 0 plus the suffix.
    EXPECT_EQ(engine::Prefs::GetInt("NUMCHARACTER01", 0), 1);
    EXPECT_TRUE(data->IsUnlockNumCharacter(0));
}

TEST_F(Progress, StoredTwoIsNotTrue) {
    // Only the expected stored value counts as true, not just any number other than zero.
    engine::Prefs::SetInt("ARENA_BEATEN21", 2);
    EXPECT_FALSE(data->IsArenaBeaten(2));
}

TEST_F(Progress, CountersStopAtTheLargestNumber) {
    const int max = std::numeric_limits<int>::max();
    // One more step from the largest int would overflow, which is undefined in C++, so the counter
    // has to stay where it is. ADataManager takes keys without the suffix: ARTICLE_BUY1 below is
    // article 1.
    ADataManager::SetInt("LEVEL", max);
    EXPECT_EQ(data->NextLevel(), max);
    EXPECT_EQ(data->GetLevel(), max);
    ADataManager::SetInt("ARTICLE_BUY1", max);
    data->AddArticleBuy(1);
    EXPECT_EQ(data->GetArticleBuy(1), max);
}

// Each bad saved value is one log line, and the game goes on with the default.
TEST_F(Progress, BadSavedValuesReadAsTheDefault) {
    struct Case {
        const char* stored;
        std::function<void()> store;
        std::function<void()> check;
    };
    // Written through Prefs with the full key, which allows values and types the data manager
    // would not store itself. With level 0 saved, NextLevel gives 2: the default 1, plus one step.
    Case cases[] = {
        {"LEVEL1", [] { engine::Prefs::SetInt("LEVEL1", -7); }, [&] { EXPECT_EQ(data->GetLevel(), 1); }},
        {"LEVEL1", [] { engine::Prefs::SetInt("LEVEL1", 0); }, [&] { EXPECT_EQ(data->NextLevel(), 2); }},
        {"LEVEL1", [] { engine::Prefs::SetString("LEVEL1", "three"); },
         [&] { EXPECT_EQ(data->GetLevel(), 1); }},
        {"MONSTER_HEAL41",
         [] { engine::Prefs::SetFloat("MONSTER_HEAL41", std::numeric_limits<float>::quiet_NaN()); },
         [&] { EXPECT_FLOAT_EQ(data->GetHealTime(4), -1); }},
        {"MONSTER_HEAL41", [] { engine::Prefs::SetString("MONSTER_HEAL41", "{]"); },
         [&] { EXPECT_FLOAT_EQ(data->GetHealTime(4), -1); }},
        {"ARTICLE_BUY01", [] { engine::Prefs::SetInt("ARTICLE_BUY01", -3); },
         [&] { EXPECT_EQ(data->GetArticleBuy(0), 0); }},
        {"ARENA_BEATEN11", [] { engine::Prefs::SetString("ARENA_BEATEN11", "yes"); },
         [&] { EXPECT_FALSE(data->IsArenaBeaten(1)); }},
    };
    for (auto& c : cases) {
        // Order matters: the wipe removes the previous case's bad value, and the log is cleared
        // after storing so that only lines caused by the read are counted.
        engine::Prefs::DeleteAll();
        c.store();
        log().Clear();
        c.check();
        int lines = 0;
        for (auto& line : log().lines())
            lines += line.level >= engine::LogLevel::Warning;
        EXPECT_EQ(lines, 1) << c.stored << "\n" << log().Dump();
    }
}

}  // namespace
}  // namespace game_test
