/*
 * Runs interstitial, rewarded and banner ads through the mediation SDK and hands control back to
 * the game when a fullscreen ad ends. Awake starts the SDK, and its ready callback sets up the
 * formats. Each fullscreen format then keeps its own Show state, which the SDK callbacks move from
 * requested to displayed and back to idle, while Update counts down to the next interstitial and
 * ends shows whose callbacks never come. The two formats share the held time scale, the paused
 * music and the interstitial countdown, so a change to how one ends can affect the other.
 */
#include "loomkit/services/AdsManager.h"

#include <algorithm>
#include <utility>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "loomkit/core/MFConfig.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/SoundManager.h"
#include "loomkit/services/MmpManager.h"

#ifndef MIRAFEN_DATA_PRIVACY_URL
#define MIRAFEN_DATA_PRIVACY_URL ""
#endif

namespace Mirafen::Loomkit {

using BooleanOverride = AdsManager::BooleanOverride;
// Registered by its nested name: clang 14 refuses `using enum` through an alias.
ENGINE_REGISTER_ENUM(AdsManager::BooleanOverride, NoOverride, True, False);

ENGINE_REGISTER_COMPONENT(AdsManager, -10);
ENGINE_REFLECT(AdsManager, ENGINE_FIELD(iInterstitial), ENGINE_FIELD(iBanner),
               ENGINE_FIELD(delayInterstitialOverride), ENGINE_FIELD(rewardedResetDelayOverride),
               ENGINE_FIELD(useCustomFirstInterDelayOverride), ENGINE_FIELD(customFirstInterDelayOverride),
               ENGINE_FIELD(_bannerTransparencyOverride));

std::string AdsManager::DATA_PRIVACY_URL = MIRAFEN_DATA_PRIVACY_URL;

namespace {
constexpr const char* kPrefix = "[Loomkit - Ads] ";
constexpr const char* kBannerPlacement = "MY_BANNER_PLACEMENT";

// True and False win over the configuration, and NoOverride leaves it as it is: configured false
// with True gives true, configured true with False gives false.
bool OverrideSays(bool configured, BooleanOverride o) {
    return (configured && o != BooleanOverride::False) || (!configured && o == BooleanOverride::True);
}
}  // namespace

// ---- start-up ----

void AdsManager::Awake() {
    if (MFManager* hub = mfManager()) hub->SetAdsManager(this);
    if (!iBanner) engine::Log::Warning(std::string(kPrefix) + "No banner backdrop image is set");
    if (!iInterstitial) engine::Log::Warning(std::string(kPrefix) + "No interstitial overlay image is set");
    SetImageActive(iBanner, false);
    SetImageActive(iInterstitial, false);

    // A key for one format is enough to start the SDK; the formats without a key are skipped later
    // by their own set-up methods.
    if (GetInterstitialKey() != "" || GetRewardedKey() != "" || GetBannerKey() != "")
        InitSdk();
    else
        MFConfig::LogWarning("[Ads] not init");
}

void AdsManager::InitSdk() {
    engine::sdk::AdMediation& ads = sdk();
    // Subscribed before Initialize, so the ready callback is caught even if it comes during that
    // call.
    ads.onInitialized.Add(this, [this](const engine::sdk::SdkConfiguration&) { OnSdkReady(); });
    ads.SetUserId(MFConfig::deviceKey());
    const bool verbose = HasFlag(config().activeLogs, MFLogCategories::ApplovinMax);
    ads.SetVerboseLogging(verbose);
    // The parameter turns logs off, so its text is the opposite of the verbose flag.
    ads.SetExtraParameter("disable_all_logs", verbose ? "false" : "true");
    ads.Initialize();
}

void AdsManager::OnSdkReady() {
    // A ready callback told twice must not start the formats twice.
    if (_sdkReady) return;
    _sdkReady = true;
    // Runs ahead of InitAds, so this Init call is made before any ad is requested or any revenue
    // handler is added.
    if (MFManager* hub = mfManager())
        if (MmpManager* mmp = hub->mmpManager()) mmp->Init();
    InitAds();
}

void AdsManager::InitAds() {
    if (MFDataManager* d = data()) _tooSmallRevenuesEG = d->GetEmbergateRevenue();
    if (config().UseBanners) InitBanner();
    // A negative delay skips the interstitial set-up altogether: no handlers are added and no ad
    // is loaded.
    if (GetInterstitialDelay() >= 0) InitInterstitial();
    InitRewarded();
}

void AdsManager::Update() {
    // Unscaled time is needed because a displayed ad may hold the time scale at 0, and the
    // countdown and the close timeout must still advance.
    const float dt = engine::Time::unscaledDeltaTime();
    if (_delayInterstitial > 0) _delayInterstitial -= dt;
    WatchShows(dt);
}

// ---- interstitial ----

void AdsManager::InitInterstitial() {
    if (GetInterstitialKey() == "") return;
    _isEnableInterstitial = true;
    // The first wait is counted from this set-up, after the SDK is ready, not from the launch of
    // the app.
    _delayInterstitial = GetInterstitialDelay();

    engine::sdk::FullscreenAdEvents& ev = sdk().interstitial;
    ev.onLoaded.Add(this, [this](const std::string&, const engine::sdk::AdInfo&) { OnInterstitialLoaded(); });
    ev.onLoadFailed.Add(
        this, [this](const std::string&, const engine::sdk::AdError&) { OnInterstitialLoadFailed(); });
    ev.onDisplayFailed.Add(this, [this](const std::string&, const engine::sdk::AdError&,
                                        const engine::sdk::AdInfo&) { OnInterstitialDisplayFailed(); });
    ev.onHidden.Add(this, [this](const std::string&, const engine::sdk::AdInfo&) { OnInterstitialHidden(); });
    ev.onDisplayed.Add(this,
                       [this](const std::string&, const engine::sdk::AdInfo&) { OnInterstitialDisplayed(); });
    ev.onClicked.Add(this, [this](const std::string&, const engine::sdk::AdInfo&) {
        if (AnalyticsManager* a = analytics()) a->InterstitialClick();
    });
    // Revenue has two separate subscriptions. This one builds its data only when there is an
    // analytics manager; the next one runs without that condition.
    ev.onRevenuePaid.Add(this, [this](const std::string& unit, const engine::sdk::AdInfo& info) {
        if (AnalyticsManager* a = analytics()) a->AddInterstitialAdData(OnAdRevenuePaidEvent(unit, info));
    });
    ev.onRevenuePaid.Add(this, [this](const std::string& unit, const engine::sdk::AdInfo& info) {
        OnAdRevenuePaidEventFirebase(unit, info);
    });
    // Requested only after all handlers are in place, so the answer to this first load finds its
    // listeners.
    LoadInterstitial();
}

// Returns true when an ad is on its way, and the action then runs once that show ends. False
// covers two cases: with a show already pending the action is dropped and never runs, while with
// no ad ready it has already run before the return.
bool AdsManager::ShowInterstitial(std::function<void()> action, float delay, bool ignoreDelay) {
    // A second press while the first one's ad is on its way: the first press's action is the one that runs.
    if (_interstitialShow != Show::Idle) {
        engine::Log::Warning(
            std::string(kPrefix) +
            "An interstitial is already on its way; this request and its action are dropped");
        return false;
    }
    if (IsInterstitialAdReady(ignoreDelay)) {
        // A delay of 2 puts up the overlay and shows the ad 2 seconds later, a delay of 0 puts it
        // up and shows the ad at once, and a negative delay shows the ad at once without the
        // overlay.
        SetImageActive(iInterstitial, delay >= 0);
        if (SoundManager* s = sound()) s->PauseMusic();
        _aInterstitial = std::move(action);
        if (delay > 0) {
            // The state leaves Idle before the timer starts, so a second request during the wait
            // is refused. WatchShows relies on _delayedShow to notice a wait that was cancelled.
            _interstitialShow = Show::Delayed;
            _delayedShow = Invoke(delay, [this] { _ShowInterstitial(); });
        } else {
            _ShowInterstitial();
        }
        return true;
    }
    // A refused request sets this flag, which IsInterstitialAdReady requires, and then runs the
    // action at once so that the caller's flow goes on without an ad.
    _canDisplayInterstitial = true;
    if (action) action();
    return false;
}

bool AdsManager::IsInterstitialAdReady(bool ignoreDelay) {
    // ignoreDelay lifts only the countdown; the saved ads switch, the set-up flag and a loaded ad
    // are still required.
    return _canDisplayInterstitial && IsAdsShow() && _isEnableInterstitial &&
           (_delayInterstitial <= 0 || ignoreDelay) && sdk().IsInterstitialReady(GetInterstitialKey());
}

// An override counts from 0 upwards, and a negative one means the configured value. With a first
// delay of 30, an interval of 60 and no delay overrides, the wait is 30 while the first-delay rule
// holds and 60 afterwards.
float AdsManager::GetInterstitialDelay() const {
    if (ShouldUseFirstInterDelay())
        return customFirstInterDelayOverride >= 0 ? customFirstInterDelayOverride
                                                  : config().firstInterstitialDelay;
    return delayInterstitialOverride >= 0 ? delayInterstitialOverride : config().InterstitialInterval;
}

bool AdsManager::ShouldUseFirstInterDelay() const {
    MFManager* hub = mfManager();
    MFDataManager* d = data();
    if (!hub || !d) return false;
    const MFConfig& c = config();
    // Holds only on the first launch and until one interstitial has been counted. The last
    // condition also ensures that the first delay is never negative: either the override is at
    // least 0 or the configured value is above 0.
    return hub->IsFirstTimeAppLaunched() && d->GetInterstitialsNb() == 0 &&
           (c.useCustomFirstInterDelay || useCustomFirstInterDelayOverride == BooleanOverride::True) &&
           (c.firstInterstitialDelay > 0 || customFirstInterDelayOverride >= 0);
}

void AdsManager::ResetInterstitialDelay() {
    _delayInterstitial = GetInterstitialDelay();
}

bool AdsManager::IsAdsShow() const {
    MFDataManager* d = data();
    // Without saved data ads count as allowed.
    return d ? d->GetAdsShow() : true;
}

std::string AdsManager::GetInterstitialKey() const {
    return config().AndroidInterstitial;
}
std::string AdsManager::GetRewardedKey() const {
    return config().AndroidRewarded;
}
std::string AdsManager::GetBannerKey() const {
    return config().AndroidBanner;
}

void AdsManager::LoadInterstitial() {
    // Whoever loads now makes a pending retry needless.
    _interstitialRetry.Cancel();
    sdk().LoadInterstitial(GetInterstitialKey());
}

void AdsManager::_ShowInterstitial() {
    // Each show starts with a fresh watch time and an uncounted display, so nothing from the
    // previous ad leaks into its timeout or its statistics.
    _interstitialShow = Show::Requested;
    _interstitialWatch = 0;
    _interstitialCounted = false;
    sdk().ShowInterstitial(GetInterstitialKey());
}

void AdsManager::OnInterstitialLoaded() {
    _interstitialLoadFailures = 0;
}

void AdsManager::OnInterstitialLoadFailed() {
    RetryLoad(_interstitialRetry, _interstitialLoadFailures, &AdsManager::LoadInterstitial);
}

void AdsManager::OnInterstitialDisplayFailed() {
    // A failure told after the show ended (or twice) has nobody left to release.
    if (_interstitialShow != Show::Requested && _interstitialShow != Show::Displayed) return;
    // The next load is asked for before the caller is released, since the action run by
    // EndInterstitial may itself deal with ads.
    LoadInterstitial();
    EndInterstitial();
}

void AdsManager::OnInterstitialDisplayed() {
    // A display told after the timeout has already ended the show is not current: it is still
    // counted once, but it does not freeze the game, because no close would be accepted to
    // unfreeze it.
    const bool current = _interstitialShow == Show::Requested;
    // Once per show: a repeated callback neither counts again nor takes the already-held scale for the one
    // to give back.
    if (_interstitialCounted && !current) return;
    if (current) {
        _interstitialShow = Show::Displayed;
        _interstitialWatch = 0;
        _interstitialVisible = true;
        TimeScaleOff();
    }
    if (!_interstitialCounted) {
        _interstitialCounted = true;
        if (AnalyticsManager* a = analytics()) a->InterstitialShow();
        // This count also ends the first-delay rule, so the countdown set when this ad closes uses
        // the regular interval.
        if (MFDataManager* d = data()) d->IncrementInterstitialsNb();
    }
}

void AdsManager::OnInterstitialHidden() {
    if (_interstitialShow != Show::Requested && _interstitialShow != Show::Displayed) return;
    // A close without a display never took hold of the time scale, so it must not give back one
    // that a rewarded ad may be holding.
    const bool displayed = _interstitialShow == Show::Displayed;
    _interstitialVisible = false;
    if (displayed) TimeScaleOn();
    LoadInterstitial();
    ResumeMusicUnlessCovered(_rewardedShow);
    SetImageActive(iInterstitial, false);
    RunInterstitialAction();
    // Restarted after the action has run, so the full wait begins at the close even if the action
    // changed the countdown.
    _delayInterstitial = GetInterstitialDelay();
}

// Releases the caller of a show that ends without the ad's close: a display failure, or an SDK that never
// answered. The countdown is left alone, since no ad closed.
void AdsManager::EndInterstitial() {
    if (_interstitialShow == Show::Displayed) TimeScaleOn();
    _interstitialVisible = false;
    SetImageActive(iInterstitial, false);
    ResumeMusicUnlessCovered(_rewardedShow);
    RunInterstitialAction();
}

void AdsManager::RunInterstitialAction() {
    // The show is over before its action runs, so the action may ask for the next one; the action is taken
    // out first, so nothing can run it a second time.
    _interstitialShow = Show::Idle;
    std::function<void()> action = std::exchange(_aInterstitial, nullptr);
    if (!action) return;
    engine::CallGuarded(action, [this](const char* what) {
        DebugLogError(std::string("Error during interstitial end callback: ") + what);
    });
}

// ---- time scale and music ----

// A show of the other format that is still on its way (a second button pressed within the same frames, whose
// show the SDK refuses) keeps the music paused.
void AdsManager::ResumeMusicUnlessCovered(Show other) {
    // A rewarded ad in Closing has already left the screen and waits only for a late reward, so it
    // does not keep the music paused.
    if (other != Show::Idle && other != Show::Closing) return;
    if (SoundManager* s = sound()) s->UnPauseMusic();
}

void AdsManager::TimeScaleOff() {
    if (!config().PauseGameDuringAd()) return;
    // Already held: the scale to give back is the one found the first time, not the 0 set since.
    if (!_timeScaleHeld) {
        _onDisplayTimeScale = engine::Time::timeScale();
        _timeScaleHeld = true;
    }
    engine::Time::SetTimeScale(0);
}

void AdsManager::TimeScaleOn() {
    if (!config().PauseGameDuringAd()) return;
    if (!_timeScaleHeld) return;
    // Cleared before the scale is restored, so a second call does nothing and cannot overwrite a
    // scale the game has set since.
    _timeScaleHeld = false;
    engine::Time::SetTimeScale(_onDisplayTimeScale);
}

void AdsManager::DebugLogError(std::string_view message) const {
    engine::Log::Error(std::string(kPrefix).append(message));
}

// ---- rewarded ----

void AdsManager::InitRewarded() {
    if (GetRewardedKey() == "") return;
    _isEnableRewarded = true;

    engine::sdk::RewardedAdEvents& ev = sdk().rewarded;
    // As with interstitials, the handlers are added before the first load at the end of this
    // method.
    ev.onLoaded.Add(this, [this](const std::string&, const engine::sdk::AdInfo&) { OnRewardedLoaded(); });
    ev.onReceivedReward.Add(this, [this](const std::string&, const engine::sdk::Reward&,
                                         const engine::sdk::AdInfo&) { OnRewardedReceivedReward(); });
    ev.onHidden.Add(this, [this](const std::string&, const engine::sdk::AdInfo&) { OnRewardedHidden(); });
    ev.onLoadFailed.Add(this, [this](const std::string&, const engine::sdk::AdError&) {
        RetryLoad(_rewardedRetry, _rewardedLoadFailures, &AdsManager::LoadRewardedAd);
    });
    ev.onDisplayFailed.Add(this, [this](const std::string&, const engine::sdk::AdError&,
                                        const engine::sdk::AdInfo&) { OnRewardedDisplayFailed(); });
    ev.onDisplayed.Add(this,
                       [this](const std::string&, const engine::sdk::AdInfo&) { OnRewardedDisplayed(); });
    ev.onClicked.Add(this, [this](const std::string&, const engine::sdk::AdInfo&) {
        if (AnalyticsManager* a = analytics()) a->RewardedClick();
    });
    ev.onRevenuePaid.Add(this, [this](const std::string& unit, const engine::sdk::AdInfo& info) {
        if (AnalyticsManager* a = analytics()) a->AddRewardedAdData(OnAdRevenuePaidEvent(unit, info));
    });
    ev.onRevenuePaid.Add(this, [this](const std::string& unit, const engine::sdk::AdInfo& info) {
        OnAdRevenuePaidEventFirebase(unit, info);
    });
    LoadRewardedAd();
}

// The completion is called exactly once on each path: on refusal with false before this method
// returns, otherwise with the outcome when the ad ends.
bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    // A closed ad still waiting for a late reward gives its answer now, before a new ad takes the slot.
    if (_rewardedShow == Show::Closing) FinishRewarded(_finishRewarded);
    // The state is tested again because the completion just run may have started another rewarded
    // ad; this request is then refused instead of replacing that ad's completion.
    if (_rewardedShow == Show::Idle && IsRewardedAdReady()) {
        _aRewarded = std::move(action);
        if (SoundManager* s = sound()) s->PauseMusic();
        // Cleared for each show, so a reward earned by an earlier ad cannot pay for this one.
        _finishRewarded = false;
        _rewardedShow = Show::Requested;
        _rewardedWatch = 0;
        _rewardedCounted = false;
        sdk().ShowRewardedAd(GetRewardedKey());
        return true;
    }
    // The pending ad keeps its own completion; this request is answered on its own.
    RunRewardedAction(action, false);
    return false;
}

bool AdsManager::IsRewardedAdReady() {
    return _isEnableRewarded && sdk().IsRewardedAdReady(GetRewardedKey());
}

bool AdsManager::IsRewardBasedVideo() {
    return IsRewardedAdReady();
}

void AdsManager::LoadRewardedAd() {
    _rewardedRetry.Cancel();
    sdk().LoadRewardedAd(GetRewardedKey());
}

void AdsManager::OnRewardedLoaded() {
    _rewardedLoadFailures = 0;
}

void AdsManager::OnRewardedReceivedReward() {
    switch (_rewardedShow) {
        case Show::Requested:
        case Show::Displayed:
            // The reward is only noted while the ad is up; the completion waits for the close,
            // when time and music have been given back.
            _finishRewarded = true;
            break;
        case Show::Closing:
            // The SDK told the reward after the close: the watched ad still earns it.
            FinishRewarded(true);
            break;
        case Show::Idle:
        case Show::Delayed:
            // Nothing is paid out here in either case. The warning is left out when the last
            // completion was already told true, as with a repeated reward callback.
            if (!_lastRewardGranted)
                engine::Log::Warning(
                    std::string(kPrefix) +
                    "A reward came after its ad had ended; the completion already had no reward");
            break;
    }
}

void AdsManager::OnRewardedDisplayed() {
    const bool current = _rewardedShow == Show::Requested;
    // Lets a late first display through to be counted, but stops a repeated one. Only a show still
    // in Requested freezes the time scale.
    if (_rewardedCounted && !current) return;
    if (current) {
        _rewardedShow = Show::Displayed;
        _rewardedWatch = 0;
        _rewardedVisible = true;
        TimeScaleOff();
    }
    if (!_rewardedCounted) {
        _rewardedCounted = true;
        if (AnalyticsManager* a = analytics()) a->RewardedShow();
        if (MFDataManager* d = data()) d->IncrementRewardedsNb();
    }
}

void AdsManager::OnRewardedDisplayFailed() {
    if (_rewardedShow != Show::Requested && _rewardedShow != Show::Displayed) return;
    LoadRewardedAd();
    // An ad that never showed held nothing: the time scale, the visibility flag and the countdown stay as
    // they are. One that showed and then failed gives the time back, or the game would stay frozen.
    if (_rewardedShow == Show::Displayed) {
        TimeScaleOn();
        _rewardedVisible = false;
    }
    ResumeMusicUnlessCovered(_interstitialShow);
    // Idle is set before the completion runs, so the completion may ask for another rewarded ad.
    _rewardedShow = Show::Idle;
    _lastRewardGranted = false;
    RunRewardedAction(std::exchange(_aRewarded, nullptr), false);
}

void AdsManager::OnRewardedHidden() {
    if (_rewardedShow != Show::Requested && _rewardedShow != Show::Displayed) return;
    const bool displayed = _rewardedShow == Show::Displayed;
    _rewardedVisible = false;
    if (displayed) TimeScaleOn();
    LoadRewardedAd();
    ResumeMusicUnlessCovered(_interstitialShow);
    // With the reward already noted the completion runs now. Otherwise the show stays in Closing
    // with its watch time back at 0, giving a late reward LATE_REWARD_WAIT seconds to arrive.
    if (_finishRewarded) {
        FinishRewarded(true);
    } else {
        _rewardedShow = Show::Closing;
        _rewardedWatch = 0;
    }
}

// Ends a show that has closed, through a reward, the end of the wait or a new request. The state
// is reset and the completion taken out before it runs, so the completion can start another ad
// without losing that ad's own completion.
void AdsManager::FinishRewarded(bool rewarded) {
    _rewardedShow = Show::Idle;
    _lastRewardGranted = rewarded;
    std::function<void(bool)> action = std::exchange(_aRewarded, nullptr);
    RunRewardedAction(action, rewarded);
    // Applies to closed ads with or without a reward; a display failure does not come through here
    // and leaves the countdown running.
    if (ShouldResetDelayAfterRewarded()) _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::RunRewardedAction(const std::function<void(bool)>& action, bool rewarded) {
    // A missing completion throws here like a failing one, and is logged the same way.
    engine::CallGuarded([&] { action(rewarded); },
                        [this](const char* what) {
                            DebugLogError(std::string("Error during rewarded end callback: ") + what);
                        });
}

// While the first-delay rule holds, a rewarded ad does not restart the countdown, so the wait for
// the first interstitial is not lengthened.
bool AdsManager::ShouldResetDelayAfterRewarded() const {
    return OverrideSays(config().rewardedResetDelay, rewardedResetDelayOverride) &&
           !ShouldUseFirstInterDelay();
}

// ---- load retries and the show watch ----

void AdsManager::RetryLoad(engine::TimedCall& retry, int& failures, void (AdsManager::*load)()) {
    // A failure told twice must not start two retries.
    if (retry.pending()) return;
    // The wait doubles with each failure in a row up to the maximum. If the base were 2 and the
    // maximum 60, the waits would be 2, 4, 8, 16, 32 and then 60. The loop stops at the maximum,
    // so a long run of failures cannot overflow the value.
    float wait = LOAD_RETRY_DELAY;
    for (int i = 0; i < failures && wait < LOAD_RETRY_MAX_DELAY; ++i)
        wait *= 2;
    wait = std::min(wait, LOAD_RETRY_MAX_DELAY);
    // Raised after the wait is computed, so the first failure waits the base delay; a successful
    // load sets the count back to 0.
    ++failures;
    retry = Invoke(wait, [this, load] { (this->*load)(); });
}

// Ends shows whose callbacks do not come, so the game is not left frozen or a caller left waiting.
// The watch time restarts at each state change, so each timeout is measured from the start of its
// own state.
void AdsManager::WatchShows(float unscaledDelta) {
    switch (_interstitialShow) {
        case Show::Requested:
            _interstitialWatch += unscaledDelta;
            if (_interstitialWatch >= AD_DISPLAY_TIMEOUT) {
                engine::Log::Warning(std::string(kPrefix) +
                                     "The interstitial never said it displayed; the game goes on");
                // Ends like a display failure: the action runs, but the countdown is not restarted
                // because no ad is known to have been seen.
                LoadInterstitial();
                EndInterstitial();
            }
            break;
        case Show::Displayed:
            _interstitialWatch += unscaledDelta;
            if (_interstitialWatch >= AD_CLOSE_TIMEOUT) {
                engine::Log::Warning(std::string(kPrefix) +
                                     "The interstitial never said it closed; the game goes on");
                // The ad did display, so this takes the full path of a real close, with the time
                // scale given back and the countdown restarted. A real close told later finds the
                // show over and is ignored.
                OnInterstitialHidden();
            }
            break;
        case Show::Delayed:
            // The delayed show was dropped with the manager's deactivation: nothing will end it.
            if (!_delayedShow.pending()) EndInterstitial();
            break;
        case Show::Idle:
        case Show::Closing:
            break;
    }
    switch (_rewardedShow) {
        case Show::Requested:
            _rewardedWatch += unscaledDelta;
            if (_rewardedWatch >= AD_DISPLAY_TIMEOUT) {
                engine::Log::Warning(std::string(kPrefix) +
                                     "The rewarded ad never said it displayed; the game goes on");
                // Treated as a display failure, so the completion gets false. The state is then
                // Idle, and a reward arriving afterwards is not paid out.
                OnRewardedDisplayFailed();
            }
            break;
        case Show::Displayed:
            _rewardedWatch += unscaledDelta;
            if (_rewardedWatch >= AD_CLOSE_TIMEOUT) {
                engine::Log::Warning(std::string(kPrefix) +
                                     "The rewarded ad never said it closed; the game goes on");
                // If the reward was already noted this completes with true; otherwise the show
                // moves to Closing and still gets the late-reward wait.
                OnRewardedHidden();
            }
            break;
        case Show::Closing:
            _rewardedWatch += unscaledDelta;
            // The flag is still false here, since a reward noted before the close completes at the
            // close and a late one completes on arrival; the caller is told that there was none.
            if (_rewardedWatch >= LATE_REWARD_WAIT) FinishRewarded(_finishRewarded);
            break;
        case Show::Idle:
        case Show::Delayed:
            break;
    }
}

// ---- banner ----

void AdsManager::InitBanner() {
    // Done before the key is checked, so the backdrop gets its colour even when no banner is
    // created.
    SetBannerTransparency();
    const std::string key = GetBannerKey();
    if (key == "") return;
    // Must be set before the HideBanner call below, which otherwise logs a warning and returns
    // without showing the banner.
    _isEnableBanner = true;
    engine::sdk::AdMediation& ads = sdk();
    ads.CreateBanner(key, engine::sdk::BannerPosition::BottomCenter, false);
    ads.SetBannerPlacement(key, kBannerPlacement);
    ads.banner.onClicked.Add(this, [this](const std::string&, const engine::sdk::AdInfo&) {
        if (AnalyticsManager* a = analytics()) a->BannerClick();
    });
    // Every loaded banner ad, refreshes included, counts as one show.
    ads.banner.onLoaded.Add(this, [this](const std::string&, const engine::sdk::AdInfo&) {
        if (AnalyticsManager* a = analytics()) a->BannerShow();
    });
    ads.banner.onRevenuePaid.Add(this, [this](const std::string& unit, const engine::sdk::AdInfo& info) {
        if (AnalyticsManager* a = analytics()) a->AddBannerAdData(OnAdRevenuePaidEvent(unit, info));
    });
    HideBanner(false);
    ads.banner.onRevenuePaid.Add(this, [this](const std::string& unit, const engine::sdk::AdInfo& info) {
        OnAdRevenuePaidEventFirebase(unit, info);
    });
}

void AdsManager::HideBanner(bool hide) {
    if (!_isEnableBanner) {
        MFConfig::LogWarning("[Ads] not init");
        return;
    }
    // When ads are switched off in the saved data, HideBanner(false) hides the banner too, so
    // calling it again after that switch changes is enough to take the banner down.
    if (IsAdsShow()) {
        if (hide)
            sdk().HideBanner(GetBannerKey());
        else
            sdk().ShowBanner(GetBannerKey());
        SetImageActive(iBanner, !hide);
    } else {
        sdk().HideBanner(GetBannerKey());
        SetImageActive(iBanner, false);
    }
}

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
    _bannerTransparencyOverride = value;
    SetBannerTransparency();
}

void AdsManager::SetBannerTransparency() {
    engine::ui::Image* backdrop = iBanner.get();
    if (!backdrop) return;
    // One number fills all four channels: 0 gives a fully transparent backdrop and 1 an opaque
    // white one.
    const float c =
        OverrideSays(config().TransparentBannerBackground(), _bannerTransparencyOverride) ? 0.f : 1.f;
    backdrop->SetColor(engine::Color(c, c, c, c));
}

// ---- privacy ----

void AdsManager::DisplayGDPR() {
    // The consent flow is used only where the SDK reports the GDPR region; elsewhere the privacy
    // page opens directly.
    if (sdk().GetConfiguration().consentGeography != engine::sdk::ConsentGeography::Gdpr) {
        OpenPrivacyPage();
        return;
    }
    // The answer may come after this manager is gone, so the callback holds a Ref and tests it
    // instead of capturing the bare pointer. The page opens only if the flow reports an error.
    engine::Ref<AdsManager> self(this);
    sdk().ShowConsentFlowForExistingUser([self](const std::optional<engine::sdk::ConsentFlowError>& error) {
        if (error && self) self->OpenPrivacyPage();
    });
}

void AdsManager::OpenPrivacyPage() {
    if (DATA_PRIVACY_URL.empty()) {
        DebugLogError("No privacy page address is set in this build");
        return;
    }
    engine::Application::OpenURL(DATA_PRIVACY_URL);
}

// ---- helpers ----

void AdsManager::SetImageActive(const engine::Ref<engine::ui::Image>& image, bool active) {
    // A missing image is skipped, so the ad flow works the same without a backdrop or an overlay.
    if (engine::ui::Image* i = image.get()) i->gameObject().SetActive(active);
}

const MFConfig& AdsManager::config() const {
    // Callers always get a usable reference: without a hub or its configuration they read the
    // default settings, which live as long as the program.
    static const MFConfig defaults;
    MFManager* hub = mfManager();
    return hub && hub->mfConfig ? *hub->mfConfig : defaults;
}

MFDataManager* AdsManager::data() const {
    MFManager* hub = mfManager();
    return hub ? hub->dataManager() : nullptr;
}

SoundManager* AdsManager::sound() const {
    MFManager* hub = mfManager();
    return hub ? hub->soundManager() : nullptr;
}

AnalyticsManager* AdsManager::analytics() const {
    MFManager* hub = mfManager();
    return hub ? hub->analyticsManager() : nullptr;
}

engine::sdk::AdMediation& AdsManager::sdk() const {
    return engine::sdk::AdMediation::Get();
}

}  // namespace Mirafen::Loomkit
