/*
 * Drives the attribution provider through the hub's manager and reads the effect back from the
 * SDK's own records: its connection state, its sent events and the recorder's calls. A test
 * adjusts `config` first, because Boot() writes it to disk and launches from it. After Boot() the
 * provider exists but is inactive, and mmp()->Init() activates and connects it. Player counters
 * are raised through the data manager, and the tests check which of those steps become attribution
 * events, including milestones reached before Init().
 */
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/Recorder.h"
#include "tests/loomkit/services/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using Mirafen::Loomkit::TenjinManager;
using Strings = std::vector<std::string>;
using engine::sdk::Recorder;

class Attribution : public AnalyticsFixture {
protected:
    // The base SetUp clears the key, so these values must be set after it. A test that wants the
    // provider off overrides them again before Boot().
    void SetUp() override {
        AnalyticsFixture::SetUp();
        config["MmpTenjin"] = true;
        config["TenjinApiKey"] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    }
    engine::sdk::Attribution& sdk() { return engine::sdk::Attribution::Get(); }
    int Calls(const char* name) { return Recorder::Get().Count("Attribution", Recorder::Kind::Call, name); }
    // Events that reached the attribution service since the last look.
    Strings NewEvents() {
        // `seen_` is an index into the SDK's growing list, so each call returns the tail added
        // since the previous call and then moves the mark to the end. With 3 events sent and 2
        // already seen, it returns the third, and a second call returns nothing.
        const auto& sent = sdk().sentEvents();
        Strings fresh(sent.begin() + static_cast<long>(seen_), sent.end());
        seen_ = sent.size();
        return fresh;
    }

private:
    size_t seen_ = 0;
};

// The object is inactive until Init(), so a resume before that must not connect. Afterwards a
// second manager Init(), a direct provider Init() and a resume must all leave the single
// connection alone.
TEST_F(Attribution, InitActivatesAndConnectsTheProviderThenRaisesTheEventOnce) {
    Boot();
    ASSERT_NE(tenjin(), nullptr);
    EXPECT_FALSE(tenjin()->gameObject().activeSelf());
    EXPECT_FALSE(sdk().connected());
    // A resume notice does not reach the provider while its object is inactive.
    world().SetPaused(true);
    world().SetPaused(false);
    EXPECT_FALSE(sdk().connected());

    int raised = 0;
    // The checks run inside the listener to pin the order: the provider is already active and
    // connected when the event is raised.
    mmp()->OnMmpsInit.Add([&] {
        ++raised;
        EXPECT_TRUE(tenjin()->gameObject().activeSelf());
        EXPECT_TRUE(sdk().connected());
    });
    mmp()->Init();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(mmp()->IsInit());
    EXPECT_EQ(sdk().customerUserId(), requests()->GetDeviceKey());
    EXPECT_TRUE(sdk().subscribedToImpressions());

    int late = 0;
    // A listener added after the event has been raised is not called, neither on adding nor by a
    // second Init(), so code must subscribe before Init().
    mmp()->OnMmpsInit.Add([&] { ++late; });
    mmp()->Init();
    tenjin()->Init();
    world().SetPaused(true);
    world().SetPaused(false);
    Step(10);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(Calls("Connect"), 1);
    EXPECT_EQ(Calls("GetDeferredDeeplink"), 1);
    EXPECT_FALSE(log().Contains("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345")) << "the key stays out of the log";
}

// Listeners waiting for the providers still get their event when no provider is switched on, so
// they cannot hang. SendEvent then has nobody to forward to and makes no SDK call.
TEST_F(Attribution, WithoutTheProviderSwitchNothingStartsButTheEventIsRaised) {
    config["MmpTenjin"] = false;
    Boot();
    int raised = 0;
    mmp()->OnMmpsInit.Add([&] { ++raised; });
    mmp()->Init();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(mmp()->mmps().empty());
    EXPECT_FALSE(tenjin()->gameObject().activeSelf());
    mmp()->SendEvent("3_level_reached");
    EXPECT_TRUE(Recorder::Get().Names("Attribution", Recorder::Kind::Call).empty());
}

TEST_F(Attribution, WithoutAnApiKeyTheProviderStaysDisconnectedWithOneWarning) {
    config["TenjinApiKey"] = "";
    Boot();
    mmp()->Init();
    // A second start attempt, made directly on the provider, must not log the warning again.
    tenjin()->Init();
    mmp()->SendEvent("3_level_reached");
    EXPECT_EQ(log().Count("[Loomkit][CONFIG][Tenjin] no API key"), 1);
    EXPECT_TRUE(Recorder::Get().Names("Attribution", Recorder::Kind::Call).empty());
}

TEST_F(Attribution, TheDeepLinkAnswerFillsTheRecordAndKeepsAbsentFields) {
    // The answer is scripted before Boot() because Init() asks for the deep link. It arrives some
    // frames later, hence the wait on `is_init`.
    sdk().script().deferredDeeplink = {{"campaign_id", "c-1"}, {"clicked_tenjin_link", "True"}};
    Boot();
    mmp()->Init();
    ASSERT_TRUE(StepUntil([&] { return tenjin()->tenjinData.is_init; }, 30));
    EXPECT_EQ(tenjin()->tenjinData.campaign_id, "c-1");
    EXPECT_TRUE(tenjin()->tenjinData.clicked_tenjin_link);
    EXPECT_FALSE(tenjin()->tenjinData.advertising_id.has_value());

    struct Case {
        const char* text;
        bool expected;
    };
    // The flag is true just for the word "true" in any letter case; "yes" and "1" count as false.
    // Since the cases alternate, they also show that a field present in the answer overwrites the
    // earlier value.
    for (auto c : {Case{"TRUE", true}, Case{"true", true}, Case{"yes", false}, Case{"", false},
                   Case{"tRuE", true}, Case{"1", false}}) {
        tenjin()->DeferredDeeplinkCallback({{"is_first_session", c.text}});
        EXPECT_EQ(tenjin()->tenjinData.is_first_session, c.expected) << c.text;
    }
    // An answer carrying one field leaves the others as they were, so the campaign from the first
    // answer survives.
    tenjin()->DeferredDeeplinkCallback({{"site_id", "s"}});
    EXPECT_EQ(tenjin()->tenjinData.campaign_id, "c-1");
    EXPECT_EQ(tenjin()->tenjinData.site_id, "s");
    EXPECT_TRUE(tenjin()->tenjinData.clicked_tenjin_link);
}

// Both functions map a count to a step by its lower bound: 14 interstitials fall in 10 to 14 and
// give 3. Rewarded results are multiples of 8 while interstitial results stop at 7, so a sum of
// the two stays unambiguous: 5 + 32 = 37 can only be split one way.
TEST(AttributionBuckets, SavedAdCountsFallIntoTheirBuckets) {
    struct Case {
        int n, bucket;
    };
    for (auto c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{9, 2}, Case{10, 3},
                   Case{14, 3}, Case{15, 4}, Case{19, 4}, Case{20, 5}, Case{24, 5}, Case{25, 6}, Case{49, 6},
                   Case{50, 7}, Case{1000, 7}})
        EXPECT_EQ(TenjinManager::InterstitialsBucket(c.n), c.bucket) << c.n;
    for (auto c : {Case{0, 0}, Case{1, 8}, Case{2, 16}, Case{3, 24}, Case{4, 24}, Case{5, 32}, Case{9, 32},
                   Case{10, 40}, Case{14, 40}, Case{15, 48}, Case{19, 48}, Case{20, 56}, Case{99, 56}})
        EXPECT_EQ(TenjinManager::RewardedsBucket(c.n), c.bucket) << c.n;
}

TEST_F(Attribution, MilestonesReachTheServiceAtTheirCounts) {
    Boot();
    mmp()->Init();
    ASSERT_TRUE(sdk().connected());
    // NewEvents() drains the list on each pass, so an event sent one count early or late fails at
    // that exact count.
    for (int i = 1; i <= 21; ++i) {
        data()->IncrementInterstitialsNb();
        Strings expected;
        if (i == 10 || i == 15 || i == 20) expected.push_back(std::to_string(i) + "_interstitials_watched");
        EXPECT_EQ(NewEvents(), expected) << i;
    }
    for (int i = 1; i <= 8; ++i) {
        data()->IncrementRewardedsNb();
        Strings expected;
        if (i == 2 || i == 5 || i == 7) expected.push_back(std::to_string(i) + "_rewardeds_watched");
        EXPECT_EQ(NewEvents(), expected) << i;
    }
    for (int level : {2, 3, 4, 5, 500}) {
        data()->IncrementLevelPlayed(level, true);
        Strings expected;
        if (level != 2 && level != 4) expected.push_back(std::to_string(level) + "_level_reached");
        EXPECT_EQ(NewEvents(), expected) << level;
    }
    // 21 interstitials lie in the 20 to 24 bucket, and 8 rewardeds in the 5 to 9 bucket.
    EXPECT_EQ(tenjin()->GetInters(), 5);
    EXPECT_EQ(tenjin()->GetRewards(), 32);
}

TEST_F(Attribution, TheTwentiethLaunchIsSentWhenTheProvidersStart) {
    // The first frame is held back so that 19 earlier launches can be stored before this launch is
    // counted. The Step() below then makes it 20.
    Boot(false);
    engine::Prefs::SetInt("MF_PLAYER_LAUNCH_COUNT1", 19);
    Step();
    EXPECT_EQ(data()->GetPlayerLaunchCount(), 20);
    EXPECT_EQ(NewEvents(), Strings{});
    mmp()->Init();
    EXPECT_EQ(NewEvents(), Strings{"20_game_launch"});
}

// Milestones passed while the provider is not connected are held back, not dropped: no SendEvent
// call is made until Init().
TEST_F(Attribution, AMilestoneReachedBeforeTheProvidersStartGoesOutWhenTheyDo) {
    Boot();
    data()->IncrementRewardedsNb();
    data()->IncrementRewardedsNb();
    EXPECT_EQ(NewEvents(), Strings{});
    EXPECT_EQ(Calls("SendEvent"), 0);
    mmp()->Init();
    EXPECT_EQ(NewEvents(), Strings{"2_rewardeds_watched"});
}

TEST_F(Attribution, ConsentOptsTheServiceInAndOut) {
    Boot();
    mmp()->SetConsent(false);
    EXPECT_EQ(Calls("OptOut"), 0) << "nothing before the provider connects";
    mmp()->Init();
    // The refusal given before Init() made no call, so it is given again once connected.
    mmp()->SetConsent(false);
    EXPECT_TRUE(sdk().optedOut());
    mmp()->SendEvent("3_level_reached");
    EXPECT_EQ(NewEvents(), Strings{});
    mmp()->SetConsent(true);
    EXPECT_FALSE(sdk().optedOut());
    mmp()->SendEvent("3_level_reached");
    // Exactly one event: the one sent while opted out is not replayed after opting in.
    EXPECT_EQ(NewEvents(), Strings{"3_level_reached"});
}

}  // namespace
}  // namespace analytics_test
