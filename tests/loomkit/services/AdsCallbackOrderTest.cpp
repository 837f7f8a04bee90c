/*
 * Runs interstitial and rewarded shows while the scripted SDK drops, repeats or delays its
 * callbacks. A show pauses the music and sets the time scale to 0, and its end gives both back and
 * calls the waiting action or completion. That end can come from a hidden callback, from a display
 * failure or, when neither arrives, from a time-out, and whichever comes first must be the only
 * one that counts. Rewarded shows also wait briefly after closing for a reward that is told late.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/loomkit/services/AdsFixture.h"

namespace {

using ads_test::AdsFixture;
using engine::sdk::AdMediation;
using Mirafen::Loomkit::ADataManager;
using Mirafen::Loomkit::MFDataManager;

// However the SDK's callbacks travel, the caller waiting on an ad is released exactly once, and the game
// gets its time scale and music back. The tables step 0.1 s frames, so delays given in frames are tenths of
// a second there.
class AdsCallbackOrder : public AdsFixture {
protected:
    // The time scale must return to the value it had before the ad, which is why callers pass it
    // in.
    void ExpectGameGivenBack(float timeScale, engine::AudioSource* music) {
        EXPECT_FALSE(ads()->IsInterstitialOrRewardedVisible());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), timeScale);
        EXPECT_FALSE(music->isPaused());
    }
};

TEST_F(AdsCallbackOrder, TheActionWaitingOnAnInterstitialRunsExactlyOnce) {
    struct Case {
        const char* what;
        std::function<void(AdMediation::Script&)> script;
        int counted;  // interstitials the saved count shows
    };
    // The saved count follows the displayed callback, once for each ad: a repeated or late one
    // still gives 1, and a dropped one gives 0 although the ad ran and closed.
    const Case cases[] = {
        {"in order", [](AdMediation::Script&) {}, 1},
        {"hidden dropped", [](AdMediation::Script& s) { s.DropNext("InterstitialHidden"); }, 1},
        {"hidden twice", [](AdMediation::Script& s) { s.DuplicateNext("InterstitialHidden"); }, 1},
        {"displayed twice", [](AdMediation::Script& s) { s.DuplicateNext("InterstitialDisplayed"); }, 1},
        {"displayed after hidden", [](AdMediation::Script& s) { s.DelayNext("InterstitialDisplayed", 60); },
         1},
        {"displayed dropped", [](AdMediation::Script& s) { s.DropNext("InterstitialDisplayed"); }, 0},
        {"display failed twice",
         [](AdMediation::Script& s) {
             s.interstitial.displayFailures = 1;
             s.DuplicateNext("InterstitialDisplayFailed");
         },
         0},
        {"display failure dropped",
         [](AdMediation::Script& s) {
             s.interstitial.displayFailures = 1;
             s.DropNext("InterstitialDisplayFailed");
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInstall();
        c.script(script());
        AdsManager* a = BootReady();
        engine::AudioSource* music = PlayMusic();
        // A value other than 1, so that an end which simply reset the scale to 1 would be noticed.
        engine::Time::SetTimeScale(0.5f);
        // A call without an action is turned down and must not occupy the slot, as the first press
        // below still has to succeed.
        EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));

        // The player presses the button three times: twice in one frame, once a frame later.
        int runs = 0;
        auto press = [&] { return a->ShowInterstitial([&] { ++runs; }, -1, false); };
        // Counted after the null call, so the difference of 2 below stands for the two dropped
        // presses alone.
        const int dropped = log().Count("An interstitial is already on its way");
        ASSERT_TRUE(press());
        EXPECT_FALSE(press());
        Step();
        EXPECT_FALSE(press());
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(log().Count("An interstitial is already on its way"), dropped + 2)
            << "each dropped press says so";

        // With the closing callback dropped, the time-out alone releases the caller, so the wait
        // has to be longer than that.
        ASSERT_TRUE(StepUntil([&] { return runs > 0; }, AdsManager::AD_CLOSE_TIMEOUT + 10, 0.1));
        // Leaves time for stragglers: a callback delayed by 60 frames of 0.1 s arrives after 6 s
        // and must not run the action again.
        StepSeconds(10, 0.1);
        EXPECT_EQ(runs, 1);
        ExpectGameGivenBack(0.5f, music);
        EXPECT_EQ(ADataManager::GetInt(MFDataManager::INTERSTITIALS_NB, 0), c.counted);

        // Nothing is left half-done: the next ad shows and closes as usual.
        ASSERT_TRUE(StepUntil([&] { return a->IsInterstitialAdReady(false); }, 10));
        bool next = false;
        ASSERT_TRUE(a->ShowInterstitial([&] { next = true; }, -1, false));
        ASSERT_TRUE(StepUntil([&] { return next; }, 10));
        ExpectGameGivenBack(0.5f, music);
    }
}

TEST_F(AdsCallbackOrder, ARewardedCompletionRunsOnceAndIsTrueOnlyForAGrantedReward) {
    struct Case {
        const char* what;
        std::function<void(AdMediation::Script&)> script;
        bool rewarded;
    };
    // The reward counts if it arrives before the close or shortly after. Told at the close and
    // held back 5 frames, it comes 0.5 s late and is honoured; held back 30 frames, it comes 3 s
    // late and the completion has already said false. A dropped hidden callback does not cost the
    // player a reward already received.
    const Case cases[] = {
        {"reward, then close", [](AdMediation::Script&) {}, true},
        {"no reward granted", [](AdMediation::Script& s) { s.grantReward = false; }, false},
        {"closed before the reward", [](AdMediation::Script& s) { s.fullscreenSeconds = 1; }, false},
        {"reward told just after the close",
         [](AdMediation::Script& s) {
             s.rewardAfterSeconds = s.fullscreenSeconds;
             s.DelayNext("RewardedReceivedReward", 5);
         },
         true},
        {"reward told long after the close",
         [](AdMediation::Script& s) {
             s.rewardAfterSeconds = s.fullscreenSeconds;
             s.DelayNext("RewardedReceivedReward", 30);
         },
         false},
        {"reward twice", [](AdMediation::Script& s) { s.DuplicateNext("RewardedReceivedReward"); }, true},
        {"displayed twice", [](AdMediation::Script& s) { s.DuplicateNext("RewardedDisplayed"); }, true},
        {"displayed after hidden", [](AdMediation::Script& s) { s.DelayNext("RewardedDisplayed", 60); },
         true},
        {"hidden twice", [](AdMediation::Script& s) { s.DuplicateNext("RewardedHidden"); }, true},
        {"hidden dropped", [](AdMediation::Script& s) { s.DropNext("RewardedHidden"); }, true},
        {"display failed", [](AdMediation::Script& s) { s.rewarded.displayFailures = 1; }, false},
        {"display failure dropped",
         [](AdMediation::Script& s) {
             s.rewarded.displayFailures = 1;
             s.DropNext("RewardedDisplayFailed");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInstall();
        c.script(script());
        AdsManager* a = BootReady();
        engine::AudioSource* music = PlayMusic();
        engine::Time::SetTimeScale(0.5f);

        // Each call is appended, so comparing whole vectors checks the value and also that there
        // was exactly one call.
        std::vector<bool> first, second;
        ASSERT_TRUE(a->ShowRewarded([&](bool r) { first.push_back(r); }));
        // Refused because the first show holds the slot. Its own completion gets false before the
        // call returns, and the first one stays untouched.
        EXPECT_FALSE(a->ShowRewarded([&](bool r) { second.push_back(r); }));
        EXPECT_EQ(second, std::vector<bool>{false}) << "a second press is answered at once, on its own";
        EXPECT_TRUE(first.empty());

        ASSERT_TRUE(StepUntil([&] { return !first.empty(); }, AdsManager::AD_CLOSE_TIMEOUT + 10, 0.1));
        StepSeconds(10, 0.1);
        EXPECT_EQ(first, std::vector<bool>{c.rewarded});
        EXPECT_EQ(second.size(), 1u);
        ExpectGameGivenBack(0.5f, music);
    }
}

TEST_F(AdsCallbackOrder, ARewardedAdAskedWhileAnInterstitialStartsLeavesTheInterstitialItsHold) {
    AdsManager* a = BootReady();
    engine::AudioSource* music = PlayMusic();
    engine::Time::SetTimeScale(0.5f);
    EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));
    int runs = 0;
    std::vector<bool> rewarded;
    ASSERT_TRUE(a->ShowInterstitial([&] { ++runs; }, -1, false));
    // Accepted at this point, since the interstitial has not been displayed yet. The refusal
    // arrives later as a callback and must end the rewarded request alone.
    ASSERT_TRUE(a->ShowRewarded([&](bool r) { rewarded.push_back(r); }))
        << "the SDK refuses it a little later";
    ASSERT_TRUE(StepUntil([&] { return !rewarded.empty(); }, 1));
    EXPECT_EQ(rewarded, std::vector<bool>{false});
    EXPECT_TRUE(a->interstitialVisible());
    // If the failed rewarded request restored the game here, it would run with sound behind the
    // interstitial. Time scale and music are given back when the interstitial itself closes.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(music->isPaused());
    ASSERT_TRUE(StepUntil([&] { return runs == 1; }, 10));
    ExpectGameGivenBack(0.5f, music);
}

TEST_F(AdsCallbackOrder, ARewardToldTooLateIsLoggedAsLost) {
    // Places the reward at the moment of closing; the delay of 180 frames then carries it past the
    // grace period. By that time the completion has been told false, and it must not be called a
    // second time with true.
    script().rewardAfterSeconds = script().fullscreenSeconds;
    script().DelayNext("RewardedReceivedReward", 180);
    AdsManager* a = BootReady();
    std::vector<bool> results;
    ASSERT_TRUE(a->ShowRewarded([&](bool r) { results.push_back(r); }));
    StepSeconds(8);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(log().Contains("[Loomkit - Ads] A reward came after its ad had ended")) << log().Dump();
}

TEST_F(AdsCallbackOrder, ARewardedRequestWithNoAdReadyIsAnsweredBeforeTheCallReturns) {
    script().rewarded.fill = false;
    AdsManager* a = BootReady();
    // No frame is stepped in this test, so the answers can't come from a later update.
    std::vector<bool> results;
    EXPECT_FALSE(a->ShowRewarded([&](bool r) { results.push_back(r); }));
    EXPECT_EQ(results, std::vector<bool>{false});

    // Without a completion there is nothing to answer: logged, not a crash.
    EXPECT_FALSE(a->ShowRewarded(nullptr));
    // The single line belongs to the null completion; the request answered before it logged
    // nothing.
    EXPECT_EQ(log().Count("[Loomkit - Ads] Error during rewarded end callback: "), 1) << log().Dump();
    // The exception must stay inside ShowRewarded, which still returns false to its caller.
    EXPECT_FALSE(a->ShowRewarded([](bool) { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(log().Contains("[Loomkit - Ads] Error during rewarded end callback: boom"));
}

TEST_F(AdsCallbackOrder, AThrowingRewardedCompletionIsLoggedAndTheResetRuleStillRuns) {
    config["InterstitialInterval"] = 30;
    config["rewardedResetDelay"] = true;
    SetPreviousLaunches(3);
    AdsManager* a = BootReady();
    // Moves the interstitial delay away from a fresh 30 s, so a value near 30 after the rewarded
    // ad points to the reset and not to the start-up value.
    StepSeconds(10);
    ASSERT_TRUE(a->ShowRewarded([](bool) { throw std::runtime_error("no coins"); }));
    ASSERT_TRUE(StepUntil([&] { return log().Contains("no coins"); }, 10));
    EXPECT_TRUE(log().Contains("[Loomkit - Ads] Error during rewarded end callback: no coins"));
    // The tolerance of two frames allows for the delay already counting down between the reset and
    // this check.
    EXPECT_NEAR(a->delayInterstitial(), 30, 2 * kFrame);
    EXPECT_FALSE(a->IsInterstitialOrRewardedVisible());
}

TEST_F(AdsCallbackOrder, AStuckShowIsReleasedWithAWarningAfterItsTimeOut) {
    script().DropNext("InterstitialHidden");
    AdsManager* a = BootReady();
    EXPECT_FALSE(a->ShowInterstitial(nullptr, -1, false));
    int runs = 0;
    ASSERT_TRUE(a->ShowInterstitial([&] { ++runs; }, -1, false));
    ASSERT_TRUE(StepUntil([&] { return a->interstitialVisible(); }, 1));
    // The two waits bracket the time-out, one second before it and one second after. The time
    // scale is 0 throughout, so the time-out can't be measured in game time, or it would never be
    // reached.
    StepSeconds(AdsManager::AD_CLOSE_TIMEOUT - 1, 0.1);
    EXPECT_EQ(runs, 0) << "a long ad is not cut short";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    StepSeconds(2, 0.1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log().Contains("[Loomkit - Ads] The interstitial never said it closed")) << log().Dump();
}

}  // namespace
