/*
 * Follows an install's A/B sample from configuration through a random draw to the saved value. At
 * boot the manager builds the list of names, keeps a saved sample that is on that list and
 * otherwise draws one and saves it. ScriptRandom queues the numbers to be drawn, and most tests
 * push them before Boot, because the draw happens there. Relaunch followed by Boot shows what a
 * later launch makes of the saved data.
 */
#include "engine/prefs/Prefs.h"
#include "tests/loomkit/services/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using Mirafen::Loomkit::ABTestingManager;
using Strings = std::vector<std::string>;

class ABSample : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // Set before Boot, which builds the names from them. The spaces around b are there to be
        // trimmed.
        config["ABVersion"] = 3;
        config["ABSamples"] = Strings{"a", " b "};
        config["ABForcedSample"] = "";
    }
};

TEST_F(ABSample, NamesCarryTheVersionAndTrimmedTexts) {
    ScriptRandom().Push(0.0);
    Boot();
    // Control is not in the configured list; the manager puts it first, so two configured samples
    // make three equal shares.
    EXPECT_EQ(ab()->GetABSamples(), (Strings{"3-control", "3-a", "3-b"}));
    EXPECT_FLOAT_EQ(ab()->GetABPercent(), 1.f / 3);
    // With true the text is trimmed but gets no version prefix. Spaces inside the text stay in
    // both forms.
    EXPECT_EQ(ab()->ConvertSample("  x y ", true), "x y");
    EXPECT_EQ(ab()->ConvertSample("  x y ", false), "3-x y");
}

TEST(ABSampleDraw, EachDrawPicksItsThirdAndTheTopOfTheRangeIsTheLastSample) {
    const Strings names{"3-control", "3-a", "3-b"};
    const float third = 1.f / 3;
    struct Case {
        float r;
        const char* sample;
    };
    // The range is cut at 1/3 and 2/3, so 0.3333 is still control and 0.34 is a. A draw of exactly
    // 1 divided by a third would give index 3, one past the end, and has to fall back to the last
    // name.
    for (auto c : {Case{0.f, "3-control"}, Case{0.2f, "3-control"}, Case{0.3333f, "3-control"},
                   Case{0.34f, "3-a"}, Case{0.5f, "3-a"}, Case{0.9f, "3-b"}, Case{1.f, "3-b"}})
        EXPECT_EQ(ABTestingManager::PickSample(names, third, c.r), c.sample) << c.r;
    EXPECT_EQ(ABTestingManager::PickSample({}, 0.f, 0.5f), "");
    EXPECT_EQ(ABTestingManager::PickSample({}, 0.f, 1.f), "");
}

TEST_F(ABSample, TheSampleIsDrawnOnceSavedAndKeptOnLaterLaunches) {
    ScriptRandom().Push(1.0);
    Boot();
    EXPECT_EQ(ab()->GetPlayerSample(), "3-b");
    EXPECT_EQ(data()->GetPlayerSample(), "3-b");
    EXPECT_TRUE(log().Contains("[AB Testing] : 3-b"));
    ab()->GenerateSample();  // a saved sample is never drawn again: the scripted queue is empty

    // Nothing is pushed for this launch, so the sample must come from the saved data.
    Relaunch();
    Boot();
    EXPECT_EQ(ab()->GetPlayerSample(), "3-b");
}

TEST_F(ABSample, TestBuildsForceTheConfiguredSampleWithoutChangingTheSavedOne) {
    config["ABForcedSample"] = "b";
    // 0.5 lands in the middle third, so the saved sample is 3-a while the forced one is 3-b.
    // GetPlayerSample returns the forced one and GetSample the saved one.
    ScriptRandom().Push(0.5);
    Boot();
    EXPECT_EQ(ab()->GetPlayerSample(), "3-b");
    EXPECT_EQ(ab()->GetSample(), "3-a");
    EXPECT_TRUE(ab()->IsPlayerSample("b"));

    if (engine::Application::isDebugBuild()) GTEST_SKIP() << "a debug build is always a test build";
    Relaunch();
    engine::Application::SetInstallMode(engine::InstallMode::Store);
    Boot();
    EXPECT_EQ(ab()->GetPlayerSample(), "3-a");
}

TEST_F(ABSample, WithoutSamplesTheInstallHasTheEmptySampleAndNoCrash) {
    config["ABSamples"] = Strings{};
    ScriptRandom().Push(1.0);
    Boot();
    EXPECT_EQ(ab()->GetABPercent(), 0.f);
    EXPECT_TRUE(ab()->GetABSamples().empty());
    EXPECT_EQ(ab()->GetPlayerSample(), "");
    // The empty sample is saved as a value of its own, so having a sample and having a non-empty
    // one are different questions.
    EXPECT_TRUE(data()->HasPlayerSample());
    EXPECT_FALSE(ab()->IsPlayerSampleContains("control"));
    EXPECT_FALSE(ab()->IsPlayerSample("control"));
    Relaunch();
    Boot();
    EXPECT_EQ(ab()->GetPlayerSample(), "");
}

TEST_F(ABSample, AnswersByNameAreKeptForTheRun) {
    ScriptRandom().Push(0.5);
    Boot();
    EXPECT_TRUE(ab()->IsPlayerSample("a"));
    EXPECT_TRUE(ab()->IsPlayerSampleContains("a"));
    EXPECT_FALSE(ab()->IsPlayerSample("b"));
    // Built anew, the name would now be 4-a and would not match 3-a. IsPlayerSample keeps its
    // first answer, while IsPlayerSampleContains uses the current version each time.
    hub()->mfConfig->ABVersion = 4;
    EXPECT_TRUE(ab()->IsPlayerSample("a"));
    EXPECT_FALSE(ab()->IsPlayerSampleContains("a")) << "3-a does not start with 4-";
}

TEST_F(ABSample, ASavedSampleTheConfigurationDoesNotListIsDrawnAgainWithOneLine) {
    struct Case {
        const char* name;
        std::string saved;
    };
    for (const auto& c : {Case{"unknown", "3-zzz"}, Case{"older version", "2-a"},
                          Case{"huge", std::string(2'500'000, 'x')}}) {
        Relaunch();
        // Written straight to the store, under the suffixed key, after the relaunch and before
        // Boot reads it. The 2.5 million character case must also end in a single log line.
        engine::Prefs::SetString("MF_PLAYER_SAMPLE1", c.saved);
        ScriptRandom().Push(0.5);
        log().Clear();
        Boot();
        EXPECT_EQ(ab()->GetPlayerSample(), "3-a") << c.name;
        EXPECT_EQ(data()->GetPlayerSample(), "3-a") << c.name;
        EXPECT_EQ(log().Count("Saved value MF_PLAYER_SAMPLE1"), 1) << c.name << log().Dump();
    }
    // No number is queued here: 3-a was saved by the last pass and is on the list, so no draw is
    // needed.
    Relaunch();
    log().Clear();
    Boot();
    EXPECT_EQ(ab()->GetPlayerSample(), "3-a") << "a listed sample is kept";
    EXPECT_FALSE(log().Contains("Saved value MF_PLAYER_SAMPLE1"));
}

TEST_F(ABSample, ClearingTheSavedSampleDrawsAgain) {
    ScriptRandom().Push(0.0).Push(0.9);
    Boot();
    EXPECT_EQ(ab()->GetSample(), "3-control");
    ab()->SetSample(std::nullopt);
    EXPECT_FALSE(ab()->IsSample());
    // Clearing a sample that is already cleared must do no harm. The draw after it takes the
    // second queued number, 0.9, which falls in the last third.
    ab()->SetSample(std::nullopt);
    ab()->GenerateSample();
    EXPECT_EQ(ab()->GetSample(), "3-b");
}

}  // namespace
}  // namespace analytics_test
