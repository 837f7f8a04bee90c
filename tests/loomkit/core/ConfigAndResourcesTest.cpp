/*
 * Checks the settings asset and the resource loader against files written for the test and the
 * ones that ship. The settings are compared in three states: built in code, loaded from an asset
 * with no fields, and as shipped. The loader tests cover folder loads, numbered series, JSON,
 * overriding by a later root and the freeing of unused assets. Loader log lines depend on a
 * category in the hub's settings, so that test boots the hub first.
 */
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "loomkit/core/AResourcesManager.h"
#include "loomkit/core/MFConfig.h"
#include "tests/loomkit/core/LoomkitFixture.h"

namespace {

using Mirafen::Loomkit::AResourcesManager;
using Mirafen::Loomkit::MFConfig;
using Mirafen::Loomkit::MFLogCategories;
using Configuration = loomkit_test::LoomkitFixture;

// Shared by the object built in code and the one loaded from an empty asset, so the two sets of
// defaults cannot drift apart unnoticed.
void ExpectNewAssetValues(const MFConfig& c) {
    EXPECT_EQ(c.InterstitialInterval, 20);
    EXPECT_EQ(c.firstInterstitialDelay, 300);
    EXPECT_EQ(c.ABVersion, 1u);
    EXPECT_TRUE(c.PauseGameDuringAd());
    EXPECT_FALSE(c.TransparentBannerBackground());
    EXPECT_FALSE(c.SoundEffect);
    EXPECT_FALSE(c.SoundMusic);
    EXPECT_FALSE(c.Vibration);
    EXPECT_TRUE(c.ABDebugLog);
    EXPECT_TRUE(c.MmpTenjin);
    EXPECT_TRUE(c.UseBanners);
    EXPECT_TRUE(c.ABSamples.empty());
    EXPECT_EQ(static_cast<int>(c.activeLogs), 0);
}

TEST_F(Configuration, AnAssetWithNoFieldsHasTheNewAssetValues) {
    ExpectNewAssetValues(MFConfig{});
    WriteResource("Empty.asset.json", R"({"type": "MFConfig"})");
    auto loaded = engine::Resources::Load<MFConfig>("Empty");
    ASSERT_TRUE(loaded);
    ExpectNewAssetValues(*loaded);
}

TEST_F(Configuration, TheShippedAssetSwitchesSoundMusicAndHapticsOn) {
    auto shipped = MFConfig::Create();
    ASSERT_TRUE(shipped);
    // These three are off by default, so finding them on proves that the values came from the
    // asset.
    EXPECT_TRUE(shipped->SoundEffect);
    EXPECT_TRUE(shipped->SoundMusic);
    EXPECT_TRUE(shipped->Vibration);
    EXPECT_FALSE(shipped->ABSamples.empty());
    EXPECT_STREQ(MFConfig::VERSION, "2.16.0");
}

TEST_F(Configuration, LogCategoriesReadAsNamesOrFlags) {
    // The number 3 has two bits set, so it must turn on exactly two of the categories checked
    // below and leave the third off.
    WriteResource("Logs.asset.json", R"({"type": "MFConfig", "activeLogs": 3})");
    auto loaded = engine::Resources::Load<MFConfig>("Logs");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(HasFlag(loaded->activeLogs, MFLogCategories::LKResourceLoad));
    EXPECT_TRUE(HasFlag(loaded->activeLogs, MFLogCategories::LKRequests));
    EXPECT_FALSE(HasFlag(loaded->activeLogs, MFLogCategories::ApplovinMax));
}

TEST_F(Configuration, WarningsCarryThePrefixWithoutABlank) {
    MFConfig::LogWarning("x");
    ASSERT_FALSE(log().lines().empty());
    EXPECT_EQ(log().lines().back().text, "[Loomkit][CONFIG]x");
    EXPECT_EQ(log().lines().back().level, engine::LogLevel::Warning);
}

using ResourceLoader = loomkit_test::LoomkitFixture;

TEST_F(ResourceLoader, FolderCountLinesOnlyWithTheirCategory) {
    // No hub while the world runs: the category is off.
    auto none = AResourcesManager::LoadDictionary<engine::TextAsset>("Nothing/Here");
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(log().Contains("load !"));

    BootHub();
    // Set straight on the live settings, so the next load already logs. The expected text is
    // compared letter by letter, spelling included.
    hub()->mfConfig->activeLogs = MFLogCategories::LKResourceLoad;
    AResourcesManager::LoadDictionary<engine::TextAsset>("Nothing/Here");
    EXPECT_TRUE(log().Contains("[Loomkit - Ressource Loader] [Nothing/Here] : 0 TextAsset load !"));
    auto tables = AResourcesManager::LoadDictionary<engine::TextAsset>("I18n");
    EXPECT_TRUE(tables.count("EN"));
    EXPECT_TRUE(log().Contains("[I18n] : " + std::to_string(tables.size()) + " TextAsset load !"));
}

TEST_F(ResourceLoader, ALaterRootWinsAndMissingResourcesAreNone) {
    // Written under the same path as a table that ships, so the load has two candidates and must
    // return this one.
    WriteResource("I18n/EN.json", R"({"LVL": "Level"})");
    auto tables = AResourcesManager::LoadDictionary<engine::TextAsset>("I18n");
    ASSERT_TRUE(tables.count("EN"));
    EXPECT_NE(tables["EN"]->text.find("Level"), std::string::npos);
    EXPECT_FALSE(AResourcesManager::Load<engine::TextAsset>("I18nBase/XX"));
}

TEST_F(ResourceLoader, IteratorStopsAtTheFirstGapAndJsonFallsBackToTheDefault) {
    for (int i : {1, 2, 4})
        WriteResource("Seq/Item" + std::to_string(i) + ".txt", "x");
    // From 1 it finds items 1 and 2 and stops at the missing 3, so item 4 is never reached.
    // Starting at 3 it meets the gap at once and returns nothing.
    EXPECT_EQ(AResourcesManager::LoadIterator<engine::TextAsset>("Seq/Item", 1).size(), 2u);
    EXPECT_TRUE(AResourcesManager::LoadIterator<engine::TextAsset>("Seq/Item", 3).empty());

    WriteResource("Data/Numbers.json", "[1, 2, 3]");
    EXPECT_EQ(AResourcesManager::LoadJson<std::vector<int>>("Data/Numbers"), (std::vector<int>{1, 2, 3}));
    // A missing file gives an empty vector, the same as a file with an empty list, so callers
    // cannot tell the two apart.
    EXPECT_TRUE(AResourcesManager::LoadJson<std::vector<int>>("Data/Missing").empty());
}

TEST_F(ResourceLoader, UnloadingUnusedAssetsKeepsTheOnesInUse) {
    WriteResource("Data/Held.txt", "held");
    WriteResource("Data/Dropped.txt", "dropped");
    auto held = AResourcesManager::Load<engine::TextAsset>("Data/Held");
    // A weak pointer does not keep the asset alive: the returned owner is gone at the end of this
    // statement, and only the loader could still be holding it.
    std::weak_ptr<engine::TextAsset> dropped = AResourcesManager::Load<engine::TextAsset>("Data/Dropped");
    ASSERT_TRUE(held);
    AResourcesManager::UnloadUnusedAssets();
    // Compares pointers, not contents: the unload must not make a second copy of an asset that is
    // in use.
    EXPECT_EQ(AResourcesManager::Load<engine::TextAsset>("Data/Held"), held)
        << "an asset in use stays the one";
    EXPECT_TRUE(dropped.expired()) << "nothing held it: it is freed";
}

}  // namespace
