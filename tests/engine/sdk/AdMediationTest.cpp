/*
 * Drives a scripted ad SDK through the calls a game makes and checks which callbacks arrive, in
 * what order and after how many frames. Listen attaches handlers that append to the fixture's
 * lists; Start also initialises the SDK and empties the list of names. Tests set outcomes, delays
 * and faults through script(), make a call, then step frames, since callbacks are delivered while
 * stepping and not inside the call. Handlers must be attached before the calls whose callbacks are
 * to be recorded.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/sdk/AdMediation.h"
#include "tests/engine/sdk/SdkFixture.h"

namespace {

using engine::sdk::AdError;
using engine::sdk::AdErrorCode;
using engine::sdk::AdInfo;
using engine::sdk::AdMediation;
using engine::sdk::BannerPosition;
using engine::sdk::ConsentFlowError;
using engine::sdk::ConsentGeography;
using engine::sdk::Reward;
using engine::sdk::SdkConfiguration;
using sdk_tests::Kind;

const std::string kInter = "inter-unit-from-config";
const std::string kRewarded = "rewarded-unit-from-config";
const std::string kBanner = "banner-unit-from-config";

// Listens to every callback, keeping what arrived in order, and starts the SDK.
class AdMediationTest : public sdk_tests::SdkFixture {
protected:
    AdMediation& ads() { return AdMediation::Get(); }

    // Must run once for each fresh world: a second call on the same SDK would record every name
    // twice and break the exact list comparisons.
    void Listen() {
        AdMediation& a = ads();
        a.onInitialized.Add([this](const SdkConfiguration& c) {
            heard.push_back("Initialized");
            config = c;
        });
        // The events are taken by reference, so one helper serves both formats. The prefix is
        // copied into each handler, because the handlers outlive this call.
        auto fullscreen = [this](engine::sdk::FullscreenAdEvents& ev, std::string p) {
            ev.onLoaded.Add([this, p](const std::string&, const AdInfo& i) { Heard(p + "Loaded", i); });
            // A failed load carries no AdInfo, so only heard and errors grow. The three lists
            // therefore do not share indexes.
            ev.onLoadFailed.Add([this, p](const std::string&, const AdError& e) {
                heard.push_back(p + "LoadFailed");
                errors.push_back(e.code);
            });
            ev.onDisplayFailed.Add([this, p](const std::string&, const AdError& e, const AdInfo& i) {
                Heard(p + "DisplayFailed", i);
                errors.push_back(e.code);
            });
            ev.onDisplayed.Add([this, p](const std::string&, const AdInfo& i) { Heard(p + "Displayed", i); });
            ev.onClicked.Add([this, p](const std::string&, const AdInfo& i) { Heard(p + "Clicked", i); });
            ev.onHidden.Add([this, p](const std::string&, const AdInfo& i) { Heard(p + "Hidden", i); });
            ev.onRevenuePaid.Add(
                [this, p](const std::string&, const AdInfo& i) { Heard(p + "RevenuePaid", i); });
        };
        fullscreen(a.interstitial, "Interstitial");
        fullscreen(a.rewarded, "Rewarded");
        a.rewarded.onReceivedReward.Add([this](const std::string&, const Reward& r, const AdInfo& i) {
            Heard("RewardedReceivedReward", i);
            reward = r;
        });
        a.banner.onLoaded.Add([this](const std::string&, const AdInfo& i) { Heard("BannerLoaded", i); });
        a.banner.onLoadFailed.Add([this](const std::string&, const AdError& e) {
            heard.push_back("BannerLoadFailed");
            errors.push_back(e.code);
        });
        a.banner.onClicked.Add([this](const std::string&, const AdInfo& i) { Heard("BannerClicked", i); });
        a.banner.onRevenuePaid.Add(
            [this](const std::string&, const AdInfo& i) { Heard("BannerRevenuePaid", i); });
    }

    void Start() {
        Listen();
        ads().Initialize();
        // A count above zero means that the first callback took at least one frame. A failing
        // ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_GT(StepUntil([&] { return !heard.empty(); }), 0);
        // Only the names are dropped; infos, errors and config keep what has arrived.
        heard.clear();
    }

    // Loads a full-screen ad and waits for its loaded callback.
    void LoadFullscreen(bool rewardedAd) {
        std::string loaded = rewardedAd ? "RewardedLoaded" : "InterstitialLoaded";
        if (rewardedAd)
            ads().LoadRewardedAd(kRewarded);
        else
            ads().LoadInterstitial(kInter);
        // Waits on the last name rather than the first, so names left over from earlier steps do
        // not end the wait early.
        ASSERT_GT(StepUntil([&] { return !heard.empty() && heard.back() == loaded; }), 0);
        heard.clear();
    }

    void Heard(const std::string& name, const AdInfo& info) {
        heard.push_back(name);
        infos.push_back(info);
    }

    std::vector<std::string> heard;
    std::vector<AdInfo> infos;
    std::vector<AdErrorCode> errors;
    // Optional, so that "not told yet" differs from a callback that brought default values.
    std::optional<SdkConfiguration> config;
    std::optional<Reward> reward;
};

TEST_F(AdMediationTest, StartUpRecordsSettingsAndReadyComesFramesLaterWithTheConfiguration) {
    Listen();
    ads().script().configuration = {"FR", ConsentGeography::Gdpr};
    ads().SetUserId("device-key-1");
    ads().SetVerboseLogging(false);
    ads().SetExtraParameter("disable_all_logs", "true");
    ads().Initialize();
    // Straight after Initialize the configuration is still blank; the scripted country comes with
    // the callback.
    EXPECT_EQ(ads().GetConfiguration().countryCode, "");
    int frames = StepUntil([&] { return config.has_value(); });
    // Start-up work, then the callback's trip to the main loop.
    EXPECT_EQ(frames, ads().script().initDelayFrames + ads().script().delayFrames);
    EXPECT_EQ(config->countryCode, "FR");
    // Pins the enum's number as well as its name, for code that stores or sends it as an integer.
    EXPECT_EQ(static_cast<int>(config->consentGeography), 1);
    EXPECT_TRUE(ads().IsInitialized());
    EXPECT_EQ(ads().userId(), "device-key-1");
    EXPECT_EQ(ads().extraParameter("disable_all_logs"), "true");
    EXPECT_FALSE(ads().verboseLogging());
    // Calls are recorded in order. GetConfiguration leaves an entry, whereas the plain queries
    // above, such as IsInitialized and userId, do not.
    EXPECT_EQ(Names("AdMediation", Kind::Call),
              (std::vector<std::string>{"SetUserId", "SetVerboseLogging", "SetExtraParameter", "Initialize",
                                        "GetConfiguration"}));
    EXPECT_EQ(Names("AdMediation", Kind::Callback), (std::vector<std::string>{"Initialized"}));

    ads().ShowMediationDebugger();
    EXPECT_TRUE(ads().isShowingMediationDebugger());
    ads().CloseMediationDebugger();
    EXPECT_FALSE(ads().isShowingMediationDebugger());
}

TEST_F(AdMediationTest, CallbacksNeverArriveInsideTheCallAndComeAfterTheScriptedFrames) {
    for (int delay : {0, 1, 4}) {
        RecreateWorld();
        heard.clear();
        // Set before Start, so the initialisation and load callbacks travel with this delay too.
        ads().script().delayFrames = delay;
        Start();
        LoadFullscreen(false);
        ads().ShowInterstitial(kInter);
        EXPECT_TRUE(heard.empty()) << delay;
        // The ad counts as showing as soon as the call returns, before its Displayed callback has
        // arrived.
        EXPECT_TRUE(ads().isShowingFullscreenAd());
        int frames = StepUntil([&] { return !heard.empty(); });
        // Even a delay of 0 takes one frame, so delays 0, 1 and 4 arrive after 1, 1 and 4 frames.
        EXPECT_EQ(frames, std::max(delay, 1)) << delay;
        EXPECT_EQ(heard, (std::vector<std::string>{"InterstitialDisplayed", "InterstitialRevenuePaid"}))
            << delay;
    }
}

TEST_F(AdMediationTest, InterstitialRunsLoadedDisplayedRevenueHiddenWithTheCallersIds) {
    Start();
    // Has to be queued before the load, because an ad already carries its revenue in the Loaded
    // callback.
    ads().script().interstitial.nextRevenues = {0.00004};
    EXPECT_FALSE(ads().IsInterstitialReady(kInter));
    LoadFullscreen(false);
    EXPECT_TRUE(ads().IsInterstitialReady(kInter));
    // The same id is asked for in the other format: readiness is kept for each format separately.
    EXPECT_FALSE(ads().IsRewardedAdReady(kInter));
    ads().ShowInterstitial(kInter, "level_end");
    // Showing uses up the loaded ad at once, so another load is needed before the next show.
    EXPECT_FALSE(ads().IsInterstitialReady(kInter));
    // The extra half second leaves room for the Hidden callback's own delay after the ad has
    // closed.
    StepSeconds(ads().script().fullscreenSeconds + 0.5);
    EXPECT_FALSE(ads().isShowingFullscreenAd());
    EXPECT_EQ(heard, (std::vector<std::string>{"InterstitialDisplayed", "InterstitialRevenuePaid",
                                               "InterstitialHidden"}));
    // Refers into infos, so it must not be used after the next load, which appends there and may
    // move the elements.
    const AdInfo& info = infos.back();
    EXPECT_EQ(info.adUnitId, kInter);
    EXPECT_EQ(info.format, "INTERSTITIAL");
    EXPECT_EQ(info.placement, "level_end");
    EXPECT_EQ(info.networkName, ads().script().interstitial.networkName);
    EXPECT_DOUBLE_EQ(info.revenue, 0.00004);
    EXPECT_FALSE(info.creativeId.empty());
    // The queued revenue is used once; the next ad has the default.
    LoadFullscreen(false);
    // Clearing heard leaves infos alone, so the last entry is the second ad's Loaded callback.
    EXPECT_DOUBLE_EQ(infos.back().revenue, ads().script().interstitial.revenue);
}

TEST_F(AdMediationTest, FullscreenAdClosesAfterItsUnscaledTimeEvenAtTimeScaleZero) {
    Start();
    LoadFullscreen(false);
    ads().ShowInterstitial(kInter);
    engine::Time::SetTimeScale(0.f);
    const float gameTime = engine::Time::time();
    // Stops 0.1 s short of closing time; the 0.2 s below then goes 0.1 s past it.
    StepSeconds(ads().script().fullscreenSeconds - 0.1);
    EXPECT_TRUE(ads().isShowingFullscreenAd());
    EXPECT_GT(ads().fullscreenSecondsLeft(), 0.0);
    StepSeconds(0.2);
    EXPECT_FALSE(ads().isShowingFullscreenAd());
    // The ad has closed by now, but its Hidden callback still has to travel.
    Step(ads().script().delayFrames);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "InterstitialHidden");
    // Exact equality is right here: at time scale zero nothing is added to game time.
    EXPECT_EQ(engine::Time::time(), gameTime);
}

TEST_F(AdMediationTest, RewardIsEarnedAfterItsTimeAndToldBeforeHidden) {
    struct Case {
        double closeAfter;  // <0: the ad times out
        bool grant;
        bool rewarded;
    };
    // Closing after 1 s is too early for the reward and after 2.5 s is late enough. An ad left to
    // time out earns it too, unless the script withholds it.
    for (Case c :
         {Case{1.0, true, false}, Case{2.5, true, true}, Case{-1, true, true}, Case{-1, false, false}}) {
        RecreateWorld();
        heard.clear();
        reward.reset();
        Start();
        ads().script().grantReward = c.grant;
        ads().script().reward = {"gems", 5};
        LoadFullscreen(true);
        ads().ShowRewardedAd(kRewarded);
        if (c.closeAfter >= 0) {
            StepSeconds(c.closeAfter);
            EXPECT_TRUE(ads().CloseFullscreenAd());
        }
        StepSeconds(ads().script().fullscreenSeconds + 1);
        // Whether closed by hand or timed out, the ad is gone, so there is nothing left to close.
        EXPECT_FALSE(ads().CloseFullscreenAd()) << c.closeAfter;
        std::vector<std::string> expected{"RewardedDisplayed", "RewardedRevenuePaid"};
        if (c.rewarded) expected.push_back("RewardedReceivedReward");
        expected.push_back("RewardedHidden");
        EXPECT_EQ(heard, expected) << c.closeAfter << " " << c.grant;
        if (c.rewarded) {
            ASSERT_TRUE(reward.has_value());
            EXPECT_EQ(reward->label, "gems");
            EXPECT_EQ(reward->amount, 5);
        }
    }
}

TEST_F(AdMediationTest, LoadFailuresNoFillAndMissingSetUpAnswerLoadFailed) {
    struct Case {
        const char* what;
        bool initialise, fill;
        int loadFailures;
        std::string unit;
        AdErrorCode first;
        bool secondFills;
    };
    // Each case loads twice. One scripted network failure is used up by the first attempt, so the
    // second fills; the other causes persist and both attempts fail.
    for (const Case& c : {Case{"network", true, true, 1, kInter, AdErrorCode::NetworkError, true},
                          Case{"no fill", true, false, 0, kInter, AdErrorCode::NoFill, false},
                          Case{"not started", false, true, 0, kInter, AdErrorCode::NotInitialized, false},
                          Case{"empty unit", true, true, 0, "", AdErrorCode::InvalidAdUnit, false}}) {
        RecreateWorld();
        heard.clear();
        errors.clear();
        if (c.initialise)
            Start();
        else
            Listen();
        ads().script().interstitial.fill = c.fill;
        ads().script().interstitial.loadFailures = c.loadFailures;
        for (int attempt = 0; attempt < 2; ++attempt) {
            ads().LoadInterstitial(c.unit);
            // Lets the answer arrive before the next attempt, so heard[0] and heard[1] belong to
            // the first and second load.
            Step(20);
        }
        // Must be an ASSERT, since both entries are read by index below.
        ASSERT_EQ(heard.size(), 2u) << c.what;
        EXPECT_EQ(heard[0], "InterstitialLoadFailed") << c.what;
        EXPECT_EQ(errors[0], c.first) << c.what;
        EXPECT_EQ(heard[1], c.secondFills ? "InterstitialLoaded" : "InterstitialLoadFailed") << c.what;
        EXPECT_EQ(ads().IsInterstitialReady(c.unit), c.secondFills) << c.what;
    }
    EXPECT_TRUE(log().Contains("[AdMediation] Load of a INTERSTITIAL ad with an empty ad unit id"));
}

TEST_F(AdMediationTest, DisplayFailuresReleaseTheAdWithoutShowingIt) {
    Start();
    ads().ShowInterstitial(kInter);  // nothing loaded
    Step(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"InterstitialDisplayFailed"}));
    EXPECT_EQ(errors.back(), AdErrorCode::NotReady);

    heard.clear();
    // One failure only: the rewarded ad shown further down displays normally.
    ads().script().rewarded.displayFailures = 1;
    LoadFullscreen(true);
    ads().ShowRewardedAd(kRewarded);
    EXPECT_FALSE(ads().isShowingFullscreenAd());
    // A failed display uses up the ad just as a successful one does.
    EXPECT_FALSE(ads().IsRewardedAdReady(kRewarded));
    Step(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"RewardedDisplayFailed"}));
    EXPECT_EQ(errors.back(), AdErrorCode::DisplayFailed);
    EXPECT_EQ(infos.back().adUnitId, kRewarded);

    heard.clear();
    // Both formats can be loaded at the same time, but only one full-screen ad can show.
    LoadFullscreen(true);
    LoadFullscreen(false);
    ads().ShowRewardedAd(kRewarded);
    ads().ShowInterstitial(kInter);
    Step(ads().script().delayFrames);
    EXPECT_EQ(heard, (std::vector<std::string>{"RewardedDisplayed", "RewardedRevenuePaid",
                                               "InterstitialDisplayFailed"}));
    EXPECT_EQ(errors.back(), AdErrorCode::AlreadyShowing);
    // Refused because another ad was showing, the interstitial keeps its loaded ad, unlike the
    // display failure above.
    EXPECT_TRUE(ads().IsInterstitialReady(kInter));
}

TEST_F(AdMediationTest, ScriptDropsDuplicatesAndReordersCallbacks) {
    struct Case {
        const char* rule;
        std::vector<std::string> expected;
    };
    // The normal order, expected both without a rule and from the second ad of every case.
    const std::vector<std::string> all{"RewardedDisplayed", "RewardedRevenuePaid", "RewardedReceivedReward",
                                       "RewardedHidden"};
    for (const Case& c :
         {Case{"none", all},
          Case{"drop hidden", {"RewardedDisplayed", "RewardedRevenuePaid", "RewardedReceivedReward"}},
          Case{"duplicate hidden",
               {"RewardedDisplayed", "RewardedRevenuePaid", "RewardedReceivedReward", "RewardedHidden",
                "RewardedHidden"}},
          Case{"reward after hidden",
               {"RewardedDisplayed", "RewardedRevenuePaid", "RewardedHidden", "RewardedReceivedReward"}},
          Case{"displayed late",
               {"RewardedRevenuePaid", "RewardedDisplayed", "RewardedReceivedReward", "RewardedHidden"}}}) {
        RecreateWorld();
        heard.clear();
        Start();
        LoadFullscreen(true);
        auto& s = ads().script();
        // Copied into a string so that the comparisons below look at the text and not at pointers.
        std::string rule = c.rule;
        if (rule == "drop hidden") s.DropNext("RewardedHidden");
        if (rule == "duplicate hidden") s.DuplicateNext("RewardedHidden");
        // 120 more frames carry the reward past the Hidden callback.
        if (rule == "reward after hidden") s.DelayNext("RewardedReceivedReward", 120);
        // One frame is enough, as Displayed and RevenuePaid otherwise arrive on the same frame.
        if (rule == "displayed late") s.DelayNext("RewardedDisplayed", 1);
        ads().ShowRewardedAd(kRewarded);
        StepSeconds(8);
        EXPECT_EQ(heard, c.expected) << rule;
        // A dropped callback is still written to the record, under its own kind, so a test can
        // tell it from one that was not sent.
        EXPECT_EQ(record().Count("AdMediation", Kind::Dropped, "RewardedHidden"),
                  rule == "drop hidden" ? 1 : 0);
        // Rules are one-off: the next ad travels normally.
        heard.clear();
        LoadFullscreen(true);
        ads().ShowRewardedAd(kRewarded);
        StepSeconds(8);
        EXPECT_EQ(heard, all) << rule;
    }
    // The name lacks the "ed" of RewardedHidden. An unknown name is logged, so a misspelt rule
    // does not go unnoticed.
    ads().script().DropNext("RewardHidden");
    EXPECT_TRUE(log().Contains("never emits: 'RewardHidden'"));
}

TEST_F(AdMediationTest, AThrowingHandlerIsLoggedAndLaterCallbacksStillArrive) {
    Start();
    // Added after Listen's own Displayed handler. The exception has to be caught per listener, or
    // the callbacks that follow would be lost.
    ads().interstitial.onDisplayed.Add(
        [](const std::string&, const AdInfo&) { throw std::runtime_error("boom"); });
    LoadFullscreen(false);
    ads().ShowInterstitial(kInter);
    StepSeconds(5);
    EXPECT_TRUE(log().Contains("Exception in an event listener: boom"));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "InterstitialHidden");
}

TEST_F(AdMediationTest, BannerLoadsShowsPaysRefreshesAndHides) {
    Start();
    ads().script().bannerRefreshSeconds = 10;
    // Creating the banner also loads it; no separate load call is made.
    ads().CreateBanner(kBanner, BannerPosition::BottomCenter, false);
    ads().SetBannerPlacement(kBanner, "MY_BANNER_PLACEMENT");
    ads().ShowBanner(kBanner);
    // Ten frames, not seconds, so the first refresh is still far off.
    Step(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"BannerLoaded", "BannerRevenuePaid"}));
    EXPECT_EQ(infos.back().placement, "MY_BANNER_PLACEMENT");
    EXPECT_EQ(infos.back().format, "BANNER");
    // Stops the test if there is no view, because the next lines dereference it.
    ASSERT_NE(ads().bannerView(kBanner), nullptr);
    EXPECT_EQ(ads().bannerView(kBanner)->position, BannerPosition::BottomCenter);
    EXPECT_FALSE(ads().bannerView(kBanner)->adaptive);
    EXPECT_TRUE(ads().isShowingBanner());

    EXPECT_TRUE(ads().ClickBanner(kBanner));
    // 10.5 s holds one refresh of 10 s, which brings one more pair of Loaded and RevenuePaid.
    StepSeconds(10.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"BannerLoaded", "BannerRevenuePaid", "BannerClicked",
                                               "BannerLoaded", "BannerRevenuePaid"}));

    // Hidden, it neither refreshes nor pays; shown again, it refreshes at once since a refresh is due.
    heard.clear();
    ads().HideBanner(kBanner);
    EXPECT_FALSE(ads().isShowingBanner());
    EXPECT_FALSE(ads().ClickBanner(kBanner));
    // Long enough for two refreshes, yet showing the banner again brings just one: missed
    // refreshes do not pile up.
    StepSeconds(25);
    EXPECT_TRUE(heard.empty());
    ads().ShowBanner(kBanner);
    Step(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"BannerLoaded", "BannerRevenuePaid"}));

    ads().ShowBanner("unknown-banner");
    EXPECT_TRUE(log().Contains("[AdMediation] ShowBanner: no banner for ad unit 'unknown-banner'"));
}

TEST_F(AdMediationTest, BannerRefreshesFollowTheClockTheyAreGiven) {
    // An unpaced run races the game's clock: a banner on the wall clock refreshes by the wall clock only.
    Start();
    double wall = 0;
    ads().script().bannerRefreshSeconds = 30;
    // The clock reads wall by reference, so assigning to wall below is what moves the banner's
    // time.
    ads().script().bannerClock = [&] { return wall; };
    ads().CreateBanner(kBanner, BannerPosition::BottomCenter, false);
    ads().ShowBanner(kBanner);
    Step(10);
    heard.clear();
    // By game time this would be 20 refreshes of 30 s.
    StepSeconds(600);
    EXPECT_TRUE(heard.empty()) << "ten minutes of game time in no time at all";
    // Exactly one interval after zero, so one refresh is due.
    wall = 30;
    Step(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"BannerLoaded", "BannerRevenuePaid"}));
}

TEST_F(AdMediationTest, BannerWithoutFillAnswersLoadFailedAndDrawsNothing) {
    Start();
    ads().script().banner.fill = false;
    ads().CreateBanner(kBanner, BannerPosition::BottomCenter, false);
    ads().ShowBanner(kBanner);
    Step(10);
    // No RevenuePaid follows, since a banner that was not filled makes no impression.
    EXPECT_EQ(heard, (std::vector<std::string>{"BannerLoadFailed"}));
    EXPECT_EQ(errors.back(), AdErrorCode::NoFill);
    // ShowBanner was called, but without a loaded ad the banner does not count as showing.
    EXPECT_FALSE(ads().isShowingBanner());
}

TEST_F(AdMediationTest, ConsentFlowCompletesLaterWithTheScriptedOutcome) {
    struct Case {
        bool initialise;
        std::optional<ConsentFlowError> scripted;
        bool expectError;
    };
    // The last case scripts no error and still expects one, because the SDK was not initialised.
    for (const Case& c : {Case{true, std::nullopt, false}, Case{true, ConsentFlowError{7, "dismissed"}, true},
                          Case{false, std::nullopt, true}}) {
        RecreateWorld();
        heard.clear();
        if (c.initialise)
            Start();
        else
            Listen();
        ads().script().consentFlowError = c.scripted;
        // Counted rather than flagged, so a completion that ran twice would be caught.
        int completions = 0;
        std::optional<ConsentFlowError> got;
        ads().ShowConsentFlowForExistingUser([&](const std::optional<ConsentFlowError>& e) {
            ++completions;
            got = e;
        });
        EXPECT_EQ(completions, 0);
        Step(ads().script().delayFrames);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(got.has_value(), c.expectError);
        // The uninitialised case also yields an error, but its message is not checked.
        if (c.scripted) {
            EXPECT_EQ(got->message, "dismissed");
        }
    }
}

TEST_F(AdMediationTest, ImpressionFeedSeesEveryPaidImpressionAtOnce) {
    Start();
    std::vector<std::string> feed;
    ads().impressionFeed.Add([&](const AdInfo& i) { feed.push_back(i.format); });
    ads().script().DropNext("InterstitialRevenuePaid");
    LoadFullscreen(false);
    ads().ShowInterstitial(kInter);
    // No frame is stepped between the show and this check: the feed is told inside the call,
    // unlike the ordinary callbacks.
    EXPECT_EQ(feed, (std::vector<std::string>{"INTERSTITIAL"}));  // the dropped callback does not hide it
}

TEST_F(AdMediationTest, VerboseLoggingWritesEachCallToTheLog) {
    ads().SetVerboseLogging(true);
    // The SDK has not been initialised, and the call is logged with its arguments all the same.
    ads().LoadInterstitial(kInter);
    EXPECT_TRUE(log().Contains("[AdMediation] call LoadInterstitial {\"adUnitId\":\"" + kInter + "\"}"));
}

}  // namespace
