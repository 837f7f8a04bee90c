/*
 * Boots a fresh hub against the scripted ad SDK and checks when an interstitial may show, how its
 * countdown starts and restarts, and what happens to the caller's action, the time scale and the
 * music around an ad. The tests share one sequence: change `config`, the script and the saved
 * counts, then boot, then step frames until the SDK's callbacks have arrived. Anything set after
 * the boot acts only where the manager reads it again, such as at the next countdown reset. The
 * first ShowInterstitial call of a run arms the manager and shows nothing, so most tests spend one
 * call on that before they expect an ad.
 */
#include <string>
#include <vector>

#include "tests/loomkit/services/AdsFixture.h"

namespace {

using ads_test::AdsFixture;
using Mirafen::Loomkit::ADataManager;
using Mirafen::Loomkit::MFDataManager;

class AdsPacing : public AdsFixture {
protected:
    // Shows one interstitial through the armed manager and waits until it has closed.
    void WatchOneInterstitial() {
        // A fatal assertion in a helper returns from the helper only; the calling test carries on
        // with its own checks.
        ASSERT_TRUE(StepUntil([&] { return ads()->IsInterstitialAdReady(false); }, 30));
        // The caller must have armed the manager already, or this call is refused as the first of
        // the run.
        ASSERT_TRUE(ads()->ShowInterstitial(nullptr, -1, false));
        ASSERT_TRUE(StepUntil([&] { return ads()->interstitialVisible(); }, 1));
        // The countdown restarts at the close, so a caller can read it right after this with a
        // tolerance of a couple of frames.
        ASSERT_TRUE(StepUntil([&] { return !ads()->interstitialVisible(); }, 10));
    }
};

// The first-launch rule needs no earlier launch and no watched interstitial, and it is asked
// before the interval. Within it, a first-delay override of 0 or more beats the configured first
// delay, which itself counts only above 0. Otherwise an interval override of 0 or more replaces
// the interval. With a first delay of 300 and an interval override of 5, a first launch waits 300
// and a later one 5.
TEST_F(AdsPacing, TheCountdownStartsFromTheIntervalTheFirstLaunchDelayOrTheirOverrides) {
    struct Case {
        const char* what;
        int previousLaunches;
        int watched;
        bool useCustomFirstInterDelay;
        float firstInterstitialDelay;
        // In both float overrides -1 means "not set", while 0 is a real value.
        float delayOverride;
        Override useCustomOverride;
        float customFirstOverride;
        float expected;
        // Whether the first-launch rule picked `expected`, which tells apart cases where the
        // number alone would not.
        bool firstRule;
    };
    const Case cases[] = {
        {"a later launch: the interval", 4, 0, true, 300, -1, Override::NoOverride, -1, 20, false},
        {"first launch with the custom first delay", 0, 0, true, 300, -1, Override::NoOverride, -1, 300,
         true},
        {"first launch, first delay 0 and no override", 0, 0, true, 0, -1, Override::NoOverride, -1, 20,
         false},
        {"first launch, switch off, override True", 0, 0, false, 300, -1, Override::True, -1, 300, true},
        {"first launch, override False leaves the switch on", 0, 0, true, 300, -1, Override::False, -1, 300,
         true},
        {"first launch, a first-delay override of 0 counts", 0, 0, true, 0, -1, Override::NoOverride, 0, 0,
         true},
        {"first launch, first-delay override", 0, 0, true, 300, -1, Override::NoOverride, 45, 45, true},
        {"first launch after an interstitial was watched", 0, 1, true, 300, -1, Override::NoOverride, -1, 20,
         false},
        {"interval override", 4, 0, false, 300, 5, Override::NoOverride, -1, 5, false},
        {"interval override of 0", 4, 0, false, 300, 0, Override::NoOverride, -1, 0, false},
        {"the first delay comes before the interval override", 0, 0, true, 300, 5, Override::NoOverride, -1,
         300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInstall();
        config["InterstitialInterval"] = 20;
        // `config` outlives a case, so each pass writes every key that the table varies.
        config["useCustomFirstInterDelay"] = c.useCustomFirstInterDelay;
        config["firstInterstitialDelay"] = c.firstInterstitialDelay;
        // The saved counts go in after the wipe of FreshInstall, which would delete them, and
        // before the boot.
        SetPreviousLaunches(c.previousLaunches);
        SetInterstitialsWatched(c.watched);
        AdsManager* a = Boot();
        ASSERT_TRUE(a);
        // Boot returns before the hub's first frame, so overrides set here are in place when the
        // ready callback starts the countdown.
        a->delayInterstitialOverride = c.delayOverride;
        a->useCustomFirstInterDelayOverride = c.useCustomOverride;
        a->customFirstInterDelayOverride = c.customFirstOverride;
        Step(kReadyFrames);

        ASSERT_TRUE(a->isEnableInterstitial());
        EXPECT_EQ(a->ShouldUseFirstInterDelay(), c.firstRule);
        EXPECT_FLOAT_EQ(a->GetInterstitialDelay(), c.expected);
        // Started at the ready callback, counted down since.
        EXPECT_LE(a->delayInterstitial(), c.expected);
        // At most kReadyFrames frames can have been counted off since the start; the extra 1e-3
        // absorbs float rounding.
        EXPECT_GT(a->delayInterstitial(), c.expected - kReadyFrames * kFrame - 1e-3);
    }
}

// A refused call must still run the caller's action, or a game waiting for it to continue would
// hang. Each case changes one condition and then checks that the action ran exactly once,
// whichever way it went.
TEST_F(AdsPacing, ShowInterstitialRunsTheActionAtOnceUnlessAnAdMayShow) {
    struct Case {
        const char* what;
        bool armed;
        float interval;
        bool fill;
        int adsShow;
        bool ignoreDelay;
        bool shows;
    };
    const Case cases[] = {
        {"the first call of a run", false, 0, true, 1, false, false},
        {"armed, countdown still running", true, 30, true, 1, false, false},
        {"armed, countdown running, delay ignored", true, 30, true, 1, true, true},
        {"armed, countdown done, no ad loaded", true, 0, false, 1, false, false},
        {"armed, countdown done, ad loaded", true, 0, true, 1, false, true},
        {"armed, ad loaded, ads switched off in saved data", true, 0, true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInstall();
        config["InterstitialInterval"] = c.interval;
        SetPreviousLaunches(3);
        // The first load is requested during the ready frames, so the fill has to be scripted
        // before the boot.
        script().interstitial.fill = c.fill;
        ADataManager::SetInt(MFDataManager::ADSSHOW, c.adsShow);
        AdsManager* a = BootReady();
        ASSERT_TRUE(a);
        if (c.armed) {
            // Refused even where an ad is loaded and the countdown is done: this call only sets
            // the flag read below.
            EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));
        }
        EXPECT_EQ(a->canDisplayInterstitial(), c.armed);

        int runs = 0;
        // For an ad that shows, the action is held back until the close, so `runs` is still 0
        // here.
        EXPECT_EQ(a->ShowInterstitial([&] { ++runs; }, -1, c.ignoreDelay), c.shows);
        EXPECT_EQ(runs, c.shows ? 0 : 1) << "the action runs before the call returns when no ad shows";
        EXPECT_TRUE(a->canDisplayInterstitial());
        EXPECT_EQ(SdkCalls("ShowInterstitial"), c.shows ? 1 : 0);
        // Long enough for the ad to close. A refused call has run its action already and must not
        // run it again.
        StepSeconds(5);
        EXPECT_EQ(runs, 1) << "once the ad has closed";
        EXPECT_EQ(ADataManager::GetInt(MFDataManager::INTERSTITIALS_NB, 0), c.shows ? 1 : 0);
    }
}

TEST_F(AdsPacing, NoActionAndNoAdIsFine) {
    script().interstitial.fill = false;
    AdsManager* a = BootReady();
    EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));
    // The first call is refused for arming, this one for want of an ad, so both ways out meet an
    // empty action. Calling an empty std::function throws, which would turn up in the log.
    EXPECT_FALSE(a->ShowInterstitial(std::function<void()>(), -1, false));
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Error)) << log().Dump();
}

TEST_F(AdsPacing, ANegativeIntervalSwitchesInterstitialsOffForTheRun) {
    config["InterstitialInterval"] = -1;
    AdsManager* a = BootReady();
    EXPECT_FALSE(a->isEnableInterstitial());
    // The format is left out altogether: not even a load is requested.
    EXPECT_EQ(SdkCalls("LoadInterstitial"), 0);
    int runs = 0;
    // Three calls, because the first would be refused in a normal run too.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(a->ShowInterstitial([&] { ++runs; }, -1, false));
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(a->isEnableRewarded()) << "the other formats still start";
}

TEST_F(AdsPacing, WithoutAnyUnitIdNothingStartsAndEveryCallFallsBack) {
    config["AndroidInterstitial"] = "";
    config["AndroidRewarded"] = "";
    config["AndroidBanner"] = "";
    AdsManager* a = BootReady();
    EXPECT_EQ(log().Count("[Loomkit][CONFIG][Ads] not init"), 1);
    EXPECT_EQ(SdkCalls("Initialize"), 0);
    ASSERT_TRUE(hub()->mmpManager());
    EXPECT_FALSE(hub()->mmpManager()->IsInit()) << "attribution starts with the ad SDK only";
    int runs = 0;
    EXPECT_FALSE(a->ShowInterstitial([&] { ++runs; }, -1, false));
    // The second call gets past the arming step, so its refusal comes from the ads not having
    // started.
    EXPECT_FALSE(a->ShowInterstitial([&] { ++runs; }, -1, false));
    EXPECT_EQ(runs, 2);
    std::vector<bool> rewarded;
    EXPECT_FALSE(a->ShowRewarded([&](bool r) { rewarded.push_back(r); }));
    // The rewarded callback is answered before ShowRewarded returns, once and with false, with no
    // step in between.
    EXPECT_EQ(rewarded, std::vector<bool>{false});
}

// Bit 4 of `activeLogs` decides: 0 leaves the SDK quiet, 4 turns its logs on, and 7 (4 + 2 + 1)
// does so with other categories set beside it.
TEST_F(AdsPacing, TheSdkStartsWithTheDeviceAsUserAndItsLogsFollowTheAdCategory) {
    for (int logs : {0, 4, 7}) {
        SCOPED_TRACE(logs);
        FreshInstall();
        config["activeLogs"] = logs;
        BootReady();
        const bool verbose = (logs & 4) != 0;
        EXPECT_EQ(mediation().userId(), Mirafen::Loomkit::MFConfig::deviceKey());
        EXPECT_EQ(mediation().verboseLogging(), verbose);
        // This parameter has the opposite sense to the verbose flag and is passed as text.
        EXPECT_EQ(mediation().extraParameter("disable_all_logs"), verbose ? "false" : "true");
        EXPECT_EQ(SdkCalls("Initialize"), 1);
        ASSERT_TRUE(hub()->mmpManager());
        EXPECT_TRUE(hub()->mmpManager()->IsInit()) << "attribution starts at the ready callback";
    }
}

TEST_F(AdsPacing, ATwiceToldReadyCallbackStartsTheFormatsOnce) {
    // Scripted before the boot, since the ready callback arrives within the frames that BootReady
    // steps.
    script().DuplicateNext("Initialized");
    BootReady();
    EXPECT_EQ(SdkCalls("CreateBanner"), 1);
    // A second subscription would make every close count twice: two completions and two countdown
    // resets.
    EXPECT_EQ(mediation().interstitial.onHidden.count(), 1u);
    EXPECT_EQ(mediation().rewarded.onHidden.count(), 1u);
}

TEST_F(AdsPacing, TheCountdownRunsOnRealTimeAndAnOverrideWaitsForTheNextReset) {
    config["InterstitialInterval"] = 20;
    SetPreviousLaunches(3);
    AdsManager* a = BootReady();
    const float start = a->delayInterstitial();
    // Game time stands still at scale 0, so only a countdown on unscaled time can lose the 5
    // seconds.
    engine::Time::SetTimeScale(0);
    StepSeconds(5);
    EXPECT_NEAR(a->delayInterstitial(), start - 5, 2 * kFrame);
    // About 15 seconds are left here. Applying the override at once would make the value jump to
    // 5.
    a->delayInterstitialOverride = 5;
    EXPECT_NEAR(a->delayInterstitial(), start - 5, 2 * kFrame) << "the countdown keeps going";
    engine::Time::SetTimeScale(1);

    EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));
    // Just under 15 seconds remain, so 16 carry the countdown past 0, where it must stop and not
    // run on to about -1.
    StepSeconds(16);
    EXPECT_LE(a->delayInterstitial(), 0);
    EXPECT_GT(a->delayInterstitial(), -2 * kFrame) << "it stops at the first value at or below 0";
    WatchOneInterstitial();
    EXPECT_NEAR(a->delayInterstitial(), 5, 2 * kFrame) << "the override applies at the close";
}

TEST_F(AdsPacing, AfterTheFirstInterstitialTheRegularIntervalApplies) {
    config["InterstitialInterval"] = 20;
    config["useCustomFirstInterDelay"] = true;
    config["firstInterstitialDelay"] = 300;
    AdsManager* a = Boot();
    // Set before the first frame, so the countdown starts from 1 second and not from the
    // configured 300.
    a->customFirstInterDelayOverride = 1;
    Step(kReadyFrames);
    EXPECT_TRUE(a->ShouldUseFirstInterDelay());
    EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));
    WatchOneInterstitial();
    // The watched count is now above 0, which ends the first-launch rule although this is still
    // the first launch.
    EXPECT_FALSE(a->ShouldUseFirstInterDelay());
    EXPECT_NEAR(a->delayInterstitial(), 20, 2 * kFrame);
}

// A reset needs the setting, or its override, to be on and the first-launch delay not to be in
// force. The last case shows the second condition: configured on, yet the 300 seconds keep running
// down.
TEST_F(AdsPacing, WatchingARewardedAdPostponesTheNextInterstitialWhenConfigured) {
    struct Case {
        const char* what;
        bool rewardedResetDelay;
        Override override;
        bool firstLaunchDelay;
        bool resets;
    };
    const Case cases[] = {
        {"configured on", true, Override::NoOverride, false, true},
        {"configured off, override True", false, Override::True, false, true},
        {"configured on, override False", true, Override::False, false, false},
        {"configured off", false, Override::NoOverride, false, false},
        {"configured on while the first-launch delay is in force", true, Override::NoOverride, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInstall();
        config["InterstitialInterval"] = 30;
        config["rewardedResetDelay"] = c.rewardedResetDelay;
        config["useCustomFirstInterDelay"] = c.firstLaunchDelay;
        config["firstInterstitialDelay"] = 300;
        SetPreviousLaunches(c.firstLaunchDelay ? 0 : 3);
        AdsManager* a = BootReady();
        a->rewardedResetDelayOverride = c.override;
        // The value a reset would return to: 30 for a later launch, 300 under the first-launch
        // delay.
        const float full = a->GetInterstitialDelay();
        // Moves the countdown well away from `full`, so that a reset and no reset cannot be
        // confused.
        StepSeconds(10);

        bool granted = false;
        ASSERT_TRUE(a->ShowRewarded([&](bool r) { granted = r; }));
        ASSERT_TRUE(StepUntil([&] { return granted; }, 10));
        // Without a reset, the 10 seconds above and the length of the ad are both gone: from 30
        // the value must be below 18.
        if (c.resets)
            EXPECT_NEAR(a->delayInterstitial(), full, 2 * kFrame);
        else
            EXPECT_LT(a->delayInterstitial(), full - 12);
    }
}

TEST_F(AdsPacing, ARewardedAdThatFailsToDisplayLeavesTheCountdownAndTheTimeScaleAlone) {
    config["InterstitialInterval"] = 30;
    config["rewardedResetDelay"] = true;
    SetPreviousLaunches(3);
    // Only the first display fails. The load succeeds, so ShowRewarded still accepts the request
    // and the failure arrives later as a callback.
    script().rewarded.displayFailures = 1;
    AdsManager* a = BootReady();
    const float full = a->GetInterstitialDelay();
    StepSeconds(10);
    // A scale other than 1 shows the difference between leaving the value alone and setting it to
    // normal speed.
    engine::Time::SetTimeScale(0.5f);

    std::vector<bool> answers;
    ASSERT_TRUE(a->ShowRewarded([&](bool r) { answers.push_back(r); }));
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }, 10));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_LT(a->delayInterstitial(), full - 9) << "no ad showed, so the next interstitial keeps its time";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(a->rewardedVisible());
}

// The music stops at the request, but the time scale drops to 0 only once the ad is visible, and
// only with PauseGameDuringAd on. Both must return to the values found before the ad.
TEST_F(AdsPacing, TimeScaleAndMusicComeBackAsTheyWereAfterAnAd) {
    for (bool pauseGame : {true, false}) {
        SCOPED_TRACE(pauseGame);
        FreshInstall();
        config["PauseGameDuringAd"] = pauseGame;
        AdsManager* a = BootReady();
        engine::AudioSource* music = PlayMusic();
        ASSERT_TRUE(music);
        engine::Time::SetTimeScale(0.15f);
        EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));

        int runs = 0;
        ASSERT_TRUE(a->ShowInterstitial([&] { ++runs; }, -1, false));
        EXPECT_TRUE(music->isPaused()) << "paused from the request on";
        ASSERT_TRUE(StepUntil([&] { return a->interstitialVisible(); }, 1));
        EXPECT_TRUE(a->IsInterstitialOrRewardedVisible());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), pauseGame ? 0.f : 0.15f);
        ASSERT_TRUE(StepUntil([&] { return runs == 1; }, 10));
        EXPECT_FALSE(a->IsInterstitialOrRewardedVisible());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.15f);
        EXPECT_FALSE(music->isPaused());

        bool granted = false;
        // Differs from the 0.15 used for the interstitial, so a scale remembered from the earlier
        // ad would be noticed.
        engine::Time::SetTimeScale(0.5f);
        ASSERT_TRUE(StepUntil([&] { return a->IsRewardedAdReady(); }, 5));
        ASSERT_TRUE(a->ShowRewarded([&](bool r) { granted = r; }));
        EXPECT_TRUE(music->isPaused());
        ASSERT_TRUE(StepUntil([&] { return a->rewardedVisible(); }, 1));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), pauseGame ? 0.f : 0.5f);
        ASSERT_TRUE(StepUntil([&] { return granted; }, 10));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
        EXPECT_FALSE(music->isPaused());
    }
}

TEST_F(AdsPacing, AThrowingCompletionIsLoggedAndTheCountdownIsStillReset) {
    config["InterstitialInterval"] = 7;
    SetPreviousLaunches(3);
    AdsManager* a = BootReady();
    engine::AudioSource* music = PlayMusic();
    EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));
    // One second more than the interval, so the call below is not refused for the countdown.
    StepSeconds(8);
    ASSERT_TRUE(a->ShowInterstitial([] { throw std::runtime_error("boom"); }, -1, false));
    ASSERT_TRUE(StepUntil([&] { return log().Contains("boom"); }, 10));
    EXPECT_EQ(log().Count("[Loomkit - Ads] Error during interstitial end callback: boom"), 1) << log().Dump();
    // The reset, the music and the time scale must not depend on the caller's action returning
    // normally.
    EXPECT_NEAR(a->delayInterstitial(), 7, 2 * kFrame);
    EXPECT_FALSE(music->isPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(AdsPacing, ADelayedShowPutsUpTheOverlayAndWaitsOnGameTime) {
    AdsManager* a = BootReady();
    engine::AudioSource* music = PlayMusic();
    ASSERT_TRUE(a->iInterstitial);
    EXPECT_FALSE(a->iInterstitial->gameObject().activeSelf());
    EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));

    // The wait of 1.5 seconds runs on scaled time, so at half speed it takes 3 real seconds. After
    // 2.9 only 1.45 have passed and after 3.1 it is 1.55, which brackets the request to the SDK.
    engine::Time::SetTimeScale(0.5f);
    int runs = 0;
    ASSERT_TRUE(a->ShowInterstitial([&] { ++runs; }, 1.5f, false));
    EXPECT_TRUE(a->iInterstitial->gameObject().activeSelf());
    EXPECT_TRUE(music->isPaused());
    EXPECT_FALSE(a->ShowInterstitial([&] { ++runs; }, 1.5f, false)) << "a second press while it waits";
    StepSeconds(2.9);
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 0) << "1.5 s of game time at half speed";
    StepSeconds(0.2);
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 1);
    ASSERT_TRUE(StepUntil([&] { return runs > 0; }, 10));
    EXPECT_FALSE(a->iInterstitial->gameObject().activeSelf());
    StepSeconds(1);
    // The accepted press and the refused one share this counter, so together they account for a
    // single run.
    EXPECT_EQ(runs, 1);

    // A delay of 0 shows the overlay too, and asks for the ad at once.
    ASSERT_TRUE(StepUntil([&] { return a->IsInterstitialAdReady(false); }, 5));
    ASSERT_TRUE(a->ShowInterstitial(nullptr, 0, false));
    EXPECT_TRUE(a->iInterstitial->gameObject().activeSelf());
    // Checked without a step in between: a delay of 0 must not cost a frame.
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 2);
}

TEST_F(AdsPacing, ADisplayFailureReloadsAtOnceAndReleasesTheCaller) {
    config["InterstitialInterval"] = 10;
    SetPreviousLaunches(3);
    script().interstitial.displayFailures = 1;
    AdsManager* a = BootReady();
    engine::AudioSource* music = PlayMusic();
    EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));
    engine::Time::SetTimeScale(0.25f);
    // The boot has already requested a load, so the test compares with this count and not with 0.
    const int loads = SdkCalls("LoadInterstitial");
    int runs = 0;
    // The countdown of 10 has barely started, so the delay is ignored here to reach the SDK at
    // all.
    ASSERT_TRUE(a->ShowInterstitial([&] { ++runs; }, 0, true));
    ASSERT_TRUE(StepUntil([&] { return runs == 1; }, 1));
    // The new load comes within the 1 second allowed above, sooner than the 2 seconds waited after
    // a failed load.
    EXPECT_EQ(SdkCalls("LoadInterstitial"), loads + 1);
    EXPECT_FALSE(a->iInterstitial->gameObject().activeSelf());
    EXPECT_FALSE(music->isPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    EXPECT_GT(a->delayInterstitial(), 9) << "no ad closed, so the countdown goes on";
    EXPECT_EQ(ADataManager::GetInt(MFDataManager::INTERSTITIALS_NB, 0), 0);
}

TEST_F(AdsPacing, FailedLoadsKeepRetryingWithALongerWaitEachTime) {
    script().interstitial.loadFailures = 7;
    config["AndroidRewarded"] = "";
    config["AndroidBanner"] = "";
    AdsManager* a = BootReady();
    // The waits add up to 190 seconds, so larger steps keep the number of frames low; the limit of
    // 260 leaves room for the callbacks.
    constexpr double kStep = 0.05;
    ASSERT_TRUE(
        StepUntil([&] { return mediation().IsInterstitialReady(a->GetInterstitialKey()); }, 260, kStep));
    const std::vector<double> times = SdkCallTimes("LoadInterstitial");
    ASSERT_EQ(times.size(), 8u);
    // The wait doubles with every failure and stays at 64 from the sixth on. Seven failures give
    // seven gaps between eight loads.
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    // Each gap is the wait plus the failure's few frames on its way back from the SDK.
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_GE(times[i + 1] - times[i], waits[i]) << i;
        EXPECT_LT(times[i + 1] - times[i], waits[i] + 0.4) << i;
    }

    // A load that succeeded starts the waits over.
    script().interstitial.loadFailures = 1;
    EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));
    ASSERT_TRUE(a->ShowInterstitial(nullptr, -1, false));
    // Loads 0 to 7 belong to the first part. Load 8 follows the shown ad and fails, and load 9 is
    // its retry.
    ASSERT_TRUE(StepUntil([&] { return SdkCallTimes("LoadInterstitial").size() == 10; }, 20));
    const std::vector<double> later = SdkCallTimes("LoadInterstitial");
    // Back to 2 seconds, not 64. The scripted load and callback delays are added because the wait
    // begins when the failure is reported, not when the load is requested.
    EXPECT_NEAR(later[9] - later[8], 2 + (script().loadDelayFrames + script().delayFrames) * kFrame,
                2 * kFrame);
}

}  // namespace
