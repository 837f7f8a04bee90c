#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/content/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/TimedCall.h"
#include "engine/sdk/AdMediation.h"
#include "loomkit/core/BaseManager.h"
#include "loomkit/services/AnalyticsManager.h"

namespace engine::ui {
class Image;
}

namespace Mirafen::Loomkit {

class MFConfig;
class MFDataManager;
class SoundManager;

// The SDK's one front for full-screen and banner ads. It starts the ad-mediation SDK, paces interstitials
// on a countdown of real time, runs rewarded ads and the banner, and reports every paid impression. While a
// full-screen ad is up the game's time scale is held at 0 and the music is paused. Callers put their next
// step into the completion of ShowInterstitial or ShowRewarded; each completion runs exactly once, whatever
// the SDK's callbacks do (late, twice, out of order or never).
class AdsManager : public BaseManager {
public:
    // Three-way replacement of a configuration switch.
    enum class BooleanOverride : int { NoOverride = 0, True = 1, False = 2 };

    // The publisher's privacy-policy page: the build's MIRAFEN_DATA_PRIVACY_URL.
    static std::string DATA_PRIVACY_URL;

    // A load that fails is retried after LOAD_RETRY_DELAY seconds of game time, doubled after each further
    // failure in a row up to LOAD_RETRY_MAX_DELAY.
    static constexpr float LOAD_RETRY_DELAY = 2.f;
    static constexpr float LOAD_RETRY_MAX_DELAY = 64.f;
    // Real seconds a show may wait for the SDK to say it displayed (or failed), and a displayed ad for its
    // close, before the waiting caller is released anyway.
    static constexpr float AD_DISPLAY_TIMEOUT = 10.f;
    static constexpr float AD_CLOSE_TIMEOUT = 120.f;
    // Real seconds a closed rewarded ad waits for a reward the SDK reports after the close.
    static constexpr float LATE_REWARD_WAIT = 1.f;

    // Editor-set: the full-screen overlay behind a delayed interstitial, and the banner's backdrop.
    engine::Ref<engine::ui::Image> iInterstitial;
    engine::Ref<engine::ui::Image> iBanner;

    // Replacements for the running process, never saved; a negative delay means none.
    float delayInterstitialOverride = -1;
    BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;
    BooleanOverride useCustomFirstInterDelayOverride = BooleanOverride::NoOverride;
    float customFirstInterDelayOverride = -1;

    BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
    void SetBannerTransparencyOverride(BooleanOverride value);

    // ---- interstitial ----
    // Shows an interstitial when one may, else runs action at once; action (which may be empty) then runs
    // when the ad ends. Returns whether an ad was started. While a show is on its way, a further call
    // starts nothing and drops its action: it is the same request made twice.
    bool ShowInterstitial(std::function<void()> action, float delay, bool ignoreDelay);
    bool IsInterstitialAdReady(bool ignoreDelay);
    float GetInterstitialDelay() const;
    bool ShouldUseFirstInterDelay() const;
    void ResetInterstitialDelay();
    float delayInterstitial() const { return _delayInterstitial; }
    bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }
    bool IsAdsShow() const;
    std::string GetInterstitialKey() const;
    std::string GetRewardedKey() const;
    std::string GetBannerKey() const;
    void LoadInterstitial();
    // Holds the time scale at 0 while a full-screen ad is up and gives back the scale it found.
    void TimeScaleOff();
    void TimeScaleOn();
    void DebugLogError(std::string_view message) const;

    // ---- rewarded ----
    // Starts a rewarded ad when one is ready; action later receives whether the reward was granted. Else
    // action(false) runs before the call returns.
    bool ShowRewarded(std::function<void(bool)> action);
    bool IsRewardedAdReady();
    [[deprecated("This will be removed in future releases, please use IsRewardedAdReady instead.")]] bool
    IsRewardBasedVideo();
    void LoadRewardedAd();

    // ---- banner and privacy ----
    void HideBanner(bool hide);
    void SetBannerTransparency();
    // The privacy button: the consent flow in the GDPR region, the privacy page elsewhere or when it fails.
    void DisplayGDPR();
    // No tracking prompt on this platform.
    std::string GetAppTrackingStatus() const { return ""; }

    // ---- revenue ----
    // The session's record of one paid impression.
    AnalyticsManager::AdData OnAdRevenuePaidEvent(const std::string& adUnitId,
                                                  const engine::sdk::AdInfo& adInfo);
    // The "ad_impression" event; revenue below REVENUE_THRESHOLD is carried per key across launches.
    void OnAdRevenuePaidEventFirebase(const std::string& adUnitId, const engine::sdk::AdInfo& adInfo);
    static constexpr double REVENUE_THRESHOLD = 0.0001;

    // Read by the session record and by tests.
    bool interstitialVisible() const { return _interstitialVisible; }
    bool rewardedVisible() const { return _rewardedVisible; }
    bool isEnableInterstitial() const { return _isEnableInterstitial; }
    bool isEnableRewarded() const { return _isEnableRewarded; }
    bool isEnableBanner() const { return _isEnableBanner; }
    bool canDisplayInterstitial() const { return _canDisplayInterstitial; }
    const std::map<std::string, double>& tooSmallRevenues() const { return _tooSmallRevenuesEG; }

protected:
    void Awake() override;
    void Update() override;

private:
    ENGINE_REFLECT_ACCESS(AdsManager);

    // Where one full-screen show stands, from the request to the end that releases its caller.
    enum class Show {
        Idle,       // none
        Delayed,    // interstitial: the overlay is up, the SDK is asked after the delay
        Requested,  // the SDK is asked, neither displayed nor failed yet
        Displayed,  // on screen
        Closing     // rewarded: closed without a reward yet; a late one still counts
    };

    void InitSdk();
    void OnSdkReady();
    void InitAds();
    void InitInterstitial();
    void InitRewarded();
    void InitBanner();

    void _ShowInterstitial();
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayFailed();
    void OnInterstitialDisplayed();
    void OnInterstitialHidden();
    void EndInterstitial();
    void RunInterstitialAction();

    void OnRewardedLoaded();
    void OnRewardedReceivedReward();
    void OnRewardedDisplayFailed();
    void OnRewardedDisplayed();
    void OnRewardedHidden();
    void FinishRewarded(bool rewarded);
    void RunRewardedAction(const std::function<void(bool)>& action, bool rewarded);
    bool ShouldResetDelayAfterRewarded() const;

    // Retries of failed loads, with the back-off above; one retry pending at a time.
    void RetryLoad(engine::TimedCall& retry, int& failures, void (AdsManager::*load)());
    void WatchShows(float unscaledDelta);

    void ResumeMusicUnlessCovered(Show other);
    void SetImageActive(const engine::Ref<engine::ui::Image>& image, bool active);
    void OpenPrivacyPage();

    const MFConfig& config() const;
    MFDataManager* data() const;
    SoundManager* sound() const;
    AnalyticsManager* analytics() const;
    engine::sdk::AdMediation& sdk() const;

    bool _rewardedVisible = false;
    bool _interstitialVisible = false;
    std::function<void(bool)> _aRewarded;
    std::function<void()> _aInterstitial;
    bool _finishRewarded = false;
    float _delayInterstitial = 0;
    BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
    bool _isEnableRewarded = false;
    bool _isEnableInterstitial = false;
    bool _isEnableBanner = false;
    bool _canDisplayInterstitial = false;
    float _onDisplayTimeScale = 1;
    std::map<std::string, double> _tooSmallRevenuesEG;

    bool _sdkReady = false;
    bool _timeScaleHeld = false;
    Show _interstitialShow = Show::Idle;
    Show _rewardedShow = Show::Idle;
    // The current (or last) show has been counted as displayed.
    bool _interstitialCounted = false;
    bool _rewardedCounted = false;
    // Real seconds since the show entered its current state.
    float _interstitialWatch = 0;
    float _rewardedWatch = 0;
    bool _lastRewardGranted = false;
    engine::TimedCall _delayedShow;
    engine::TimedCall _interstitialRetry;
    engine::TimedCall _rewardedRetry;
    int _interstitialLoadFailures = 0;
    int _rewardedLoadFailures = 0;
};

}  // namespace Mirafen::Loomkit
