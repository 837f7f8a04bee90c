/*
 * Checks how ADataManager turns typed values into entries of engine::Prefs, mostly by writing
 * through one of the two and reading through the other. The manager appends "1" to the key it is
 * given, so the raw reads here spell the stored name out, while reads through the manager leave it
 * off. Bools end up as ints, and containers as JSON text in a string entry. The last two tests
 * cover text that can't be parsed and what outlives a relaunch.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "loomkit/core/ADataManager.h"
#include "tests/loomkit/core/LoomkitFixture.h"

namespace {

using Mirafen::Loomkit::ADataManager;
using SavedData = loomkit_test::LoomkitFixture;

TEST_F(SavedData, EveryAccessGoesThroughTheVersionSuffix) {
    ADataManager::SetInt("LEVEL", 4);
    EXPECT_TRUE(engine::Prefs::HasKey("LEVEL1"));
    EXPECT_EQ(engine::Prefs::GetInt("LEVEL1", 0), 4);
    EXPECT_TRUE(ADataManager::HasKey("LEVEL"));
    EXPECT_FALSE(ADataManager::HasKey("LEVEL1")) << "looks for LEVEL11";

    // The suffix goes after whatever the caller built: "MONSTER_LEVEL12" is stored as
    // "MONSTER_LEVEL121", so a numbered key must not be read as already carrying its version.
    ADataManager::SetInt("MONSTER_LEVEL" + std::to_string(12), 7);
    EXPECT_EQ(engine::Prefs::GetInt("MONSTER_LEVEL121", 0), 7);

    ADataManager::DeleteKey("LEVEL");
    EXPECT_FALSE(engine::Prefs::HasKey("LEVEL1"));
    EXPECT_EQ(ADataManager::GetInt("LEVEL", -1), -1);
}

TEST_F(SavedData, BoolsAreOneOrZeroAndOnlyOneReadsTrue) {
    // Nothing is stored under X yet, so both answers are the caller's default.
    EXPECT_TRUE(ADataManager::GetBool("X", true));
    EXPECT_FALSE(ADataManager::GetBool("X", false));
    struct Case {
        int stored;
        bool expected;
    };
    // The default passed below is true, so each false has to come from the stored number: 2 and -1
    // are not taken as true.
    for (auto c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        ADataManager::SetInt("X", c.stored);
        EXPECT_EQ(ADataManager::GetBool("X", true), c.expected) << c.stored;
    }
    ADataManager::SetBool("Y", true);
    EXPECT_EQ(engine::Prefs::GetInt("Y1", -1), 1);
    ADataManager::SetBool("Y", false);
    EXPECT_EQ(engine::Prefs::GetInt("Y1", -1), 0);
}

TEST_F(SavedData, StructuredValuesAreJsonText) {
    EXPECT_TRUE(ADataManager::GetArray<int>("MONSTER_TEAM", "[]").empty());
    ADataManager::SetArray<int>("MONSTER_TEAM", {3, 7});
    EXPECT_EQ(engine::Prefs::GetString("MONSTER_TEAM1", ""), "[3,7]");
    EXPECT_EQ(ADataManager::GetArray<int>("MONSTER_TEAM", "[]"), (std::vector<int>{3, 7}));

    // The map is compared exactly after the round trip, so the text must keep every digit that
    // matters: six significant digits would turn 12345.678901234 into 12345.7.
    std::map<std::string, double> revenue{{"banner", 0.1}, {"inter", 1e-9}, {"rewarded", 12345.678901234}};
    ADataManager::SetObject("EMBERGATE_REVENUE", revenue);
    EXPECT_EQ(engine::Prefs::GetString("EMBERGATE_REVENUE1", "").front(), '{');
    EXPECT_EQ((ADataManager::GetObject<std::map<std::string, double>>("EMBERGATE_REVENUE", "{}")), revenue);

    // A dictionary is saved as an array of Key/Value pairs, not as a JSON object, which is why its
    // default text is "[]" and not "{}".
    std::map<std::string, int> pairs{{"a", 1}, {"b", 2}};
    ADataManager::SetDictionary("PAIRS", pairs);
    EXPECT_EQ(engine::Prefs::GetString("PAIRS1", ""), R"([{"Key":"a","Value":1},{"Key":"b","Value":2}])");
    EXPECT_EQ((ADataManager::GetDictionary<std::string, int>("PAIRS", "[]")), pairs);
}

// A bad saved text would otherwise stop the game at the same point on every launch.
TEST_F(SavedData, UnreadableStructuredTextReadsAsTheDefaultWithALogLine) {
    // A number too large for its type is unreadable too: converting it would be undefined.
    for (std::string bad : {"{not json", "[3, 7", "", "\"text\"", "{\"a\": \"b\"}", "[3, 7.1e41]"}) {
        // With the log emptied, the line expected below must come from this text and not from the
        // one before.
        log().Clear();
        engine::Prefs::SetString("MONSTER_TEAM1", bad);
        EXPECT_EQ(ADataManager::GetArray<int>("MONSTER_TEAM", "[5]"), (std::vector<int>{5})) << bad;
        EXPECT_TRUE((ADataManager::GetObject<std::map<std::string, double>>("MONSTER_TEAM", "{}").empty()))
            << bad;
        EXPECT_TRUE(log().Contains("[Loomkit] Saved value MONSTER_TEAM1 is not readable")) << bad;
    }
    // 1e300 fits a double but is beyond the largest float, about 3.4e38, so the same text is
    // readable or not depending on the type asked for.
    engine::Prefs::SetString("EMBERGATE_REVENUE1", "{\"a\": 1e300}");
    EXPECT_TRUE((ADataManager::GetObject<std::map<std::string, float>>("EMBERGATE_REVENUE", "{}")).empty());
    EXPECT_TRUE(log().Contains("[Loomkit] Saved value EMBERGATE_REVENUE1 is not readable"));
    // A value of another type than the one written reads as the default too.
    engine::Prefs::SetInt("EMBERGATE_REVENUE1", 3);
    EXPECT_TRUE((ADataManager::GetObject<std::map<std::string, double>>("EMBERGATE_REVENUE", "{}")).empty());
}

TEST_F(SavedData, DeleteAllOnlyWhenForcedAndValuesSurviveARelaunch) {
    ADataManager::SetInt("LEVEL", 4);
    // RAW is written past the manager and has no suffix, so its loss below shows that a forced
    // DeleteAll clears the whole store and not just the manager's own keys.
    engine::Prefs::SetInt("RAW", 9);
    ADataManager::DeleteAll(false);
    EXPECT_TRUE(ADataManager::HasKey("LEVEL"));
    EXPECT_TRUE(engine::Prefs::HasKey("RAW"));

    ADataManager::ForceSave();
    Relaunch();
    EXPECT_EQ(ADataManager::GetInt("LEVEL", 0), 4);
    EXPECT_EQ(engine::Prefs::GetInt("RAW", 0), 9);

    ADataManager::DeleteAll(true);
    EXPECT_FALSE(ADataManager::HasKey("LEVEL"));
    EXPECT_FALSE(engine::Prefs::HasKey("RAW"));
}

}  // namespace
