#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/sdk/StandIn.h"

namespace engine::sdk {

enum class AdFormat { Interstitial, Rewarded, Banner };
// The format's name as the mediation reports it in ad information: "INTERSTITIAL", "REWARDED", "BANNER".
const char* AdFormatName(AdFormat format);

// What the mediation tells about one ad, with every callback about a loaded or shown ad.
struct AdInfo {
    std::string adUnitId;
    std::string format;  // AdFormatName
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    double revenue = 0;  // US dollars for this impression
};

enum class AdErrorCode {
    NotInitialized = 1,
    InvalidAdUnit,
    NoFill,
    NetworkError,
    NotReady,
    AlreadyShowing,
    DisplayFailed
};

struct AdError {
    AdErrorCode code = AdErrorCode::NetworkError;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

// Region of the consent flow: 1 is the GDPR region.
enum class ConsentGeography { Unknown = 0, Gdpr = 1, Other = 2 };

// Given to the ready callback and read afresh later.
struct SdkConfiguration {
    std::string countryCode;
    ConsentGeography consentGeography = ConsentGeography::Unknown;
};

struct ConsentFlowError {
    int code = 0;
    std::string message;
};

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// Callbacks of one full-screen format. Each carries the ad unit id; they are global to the format.
struct FullscreenAdEvents {
    Event<const std::string&, const AdInfo&> onLoaded;
    Event<const std::string&, const AdError&> onLoadFailed;
    Event<const std::string&, const AdError&, const AdInfo&> onDisplayFailed;
    Event<const std::string&, const AdInfo&> onDisplayed;
    Event<const std::string&, const AdInfo&> onClicked;
    Event<const std::string&, const AdInfo&> onHidden;
    Event<const std::string&, const AdInfo&> onRevenuePaid;
};

struct RewardedAdEvents : FullscreenAdEvents {
    Event<const std::string&, const Reward&, const AdInfo&> onReceivedReward;
};

struct BannerEvents {
    Event<const std::string&, const AdInfo&> onLoaded;
    Event<const std::string&, const AdError&> onLoadFailed;
    Event<const std::string&, const AdInfo&> onClicked;
    Event<const std::string&, const AdInfo&> onRevenuePaid;
};

// Stand-in for the ad-mediation SDK: start-up with a ready callback, interstitial, rewarded and banner ads
// with their callbacks, the consent flow and the mediation debugger. A shown full-screen test ad stays up
// for `Script::fullscreenSeconds` of unscaled time, or until the backend calls CloseFullscreenAd (a tap).
// Callback names, as recorded and as delivery rules name them: Initialized; InterstitialLoaded,
// InterstitialLoadFailed, InterstitialDisplayFailed, InterstitialDisplayed, InterstitialClicked,
// InterstitialHidden, InterstitialRevenuePaid; the same with the prefix Rewarded plus RewardedReceivedReward;
// BannerLoaded, BannerLoadFailed, BannerClicked, BannerRevenuePaid; ConsentFlowCompleted.
class AdMediation : public StandIn {
public:
    // Fill and failures of one format.
    struct FormatScript {
        bool fill = true;
        int loadFailures = 0;     // the next loads fail with a network error
        int displayFailures = 0;  // the next shows of a loaded ad fail to display (the ad is used up)
        std::string networkName = "LocalNetwork";
        std::string networkPlacement = "local-placement";
        double revenue = 0.0015;
        std::deque<double> nextRevenues;  // revenues of the next filled ads, before `revenue` applies
    };
    struct Script : DeliveryScript {
        int initDelayFrames = 3;  // Initialize to ready, before the callback travels
        int loadDelayFrames = 3;  // a load request to its answer, before the callback travels
        SdkConfiguration configuration{"US", ConsentGeography::Other};
        double fullscreenSeconds = 3;   // unscaled seconds a full-screen ad stays up by itself
        double rewardAfterSeconds = 2;  // unscaled seconds of a rewarded ad that earn the reward
        bool grantReward = true;
        Reward reward{"reward", 1};
        double bannerRefreshSeconds = 30;  // a shown banner loads a new ad this often; 0 never
        // The seconds banner refreshes follow; none is the world's unscaled time. An ad network rotates its
        // banners on the device's clock, which an unpaced run leaves far behind the game's.
        std::function<double()> bannerClock;
        std::optional<ConsentFlowError> consentFlowError;  // how the consent flow ends; none is success
        FormatScript interstitial, rewarded, banner;
    };
    // The full-screen ad on screen.
    struct FullscreenAd {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        AdInfo info;
        double shownAt = 0;  // unscaled time
        bool rewardEarned = false;
    };
    struct BannerView {
        std::string adUnitId;
        BannerPosition position = BannerPosition::BottomCenter;
        bool adaptive = false;
        std::string placement;
        bool visible = false;
        bool loaded = false;  // holds an ad to draw
        bool loading = false;
        bool impressionCounted = false;
        double nextLoadAt = -1;  // unscaled time of the next refresh or retry
        AdInfo info;
    };

    AdMediation();
    // The current world's instance.
    static AdMediation& Get();

    // ---- start-up ----
    Event<const SdkConfiguration&> onInitialized;  // the ready callback
    void SetUserId(const std::string& userId);
    void SetVerboseLogging(bool enabled);
    void SetExtraParameter(const std::string& key, const std::string& value);
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // An empty record until the SDK is ready.
    SdkConfiguration GetConfiguration();
    void ShowMediationDebugger();

    // ---- interstitial ----
    FullscreenAdEvents interstitial;
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId);
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "");

    // ---- rewarded ----
    RewardedAdEvents rewarded;
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId);
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");

    // ---- banner ----
    BannerEvents banner;
    void CreateBanner(const std::string& adUnitId, BannerPosition position, bool adaptive);
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);

    // ---- consent ----
    using ConsentFlowCompletion = std::function<void(const std::optional<ConsentFlowError>&)>;
    void ShowConsentFlowForExistingUser(ConsentFlowCompletion onCompleted);

    // Impression-level revenue of every paid impression, raised on the SDK's side the moment the impression
    // happens (before the revenue-paid callback travels); other SDKs (attribution) listen to it.
    Event<const AdInfo&> impressionFeed;

    // ---- what the backend draws and closes ----
    bool isShowingFullscreenAd() const { return showing_.has_value(); }
    const FullscreenAd* fullscreenAd() const { return showing_ ? &*showing_ : nullptr; }
    double fullscreenSecondsLeft() const;
    // The player closes the ad; false when none is up.
    bool CloseFullscreenAd();
    // The player taps the ad's call to action; false when none is up.
    bool ClickFullscreenAd();
    const std::vector<BannerView>& banners() const { return banners_; }
    const BannerView* bannerView(const std::string& adUnitId) const;
    // A banner is visible and holds an ad.
    bool isShowingBanner() const;
    bool ClickBanner(const std::string& adUnitId);
    bool isShowingMediationDebugger() const { return debuggerOpen_; }
    void CloseMediationDebugger();

    // ---- what tests read and script ----
    const std::string& userId() const { return userId_; }
    bool verboseLogging() const { return verbose_; }
    // "" when unset.
    std::string extraParameter(const std::string& key) const;
    Script& script() { return script_; }

protected:
    void Tick() override;

private:
    struct UnitState {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        bool loading = false;
        bool loaded = false;
        AdInfo info;
    };
    UnitState& Unit(AdFormat format, const std::string& adUnitId);
    const UnitState* FindUnit(AdFormat format, const std::string& adUnitId) const;
    FormatScript& FormatOf(AdFormat format);
    FullscreenAdEvents& EventsOf(AdFormat format);
    AdInfo NewAdInfo(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void Load(AdFormat format, const std::string& adUnitId);
    void FinishLoad(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void EmitAd(AdFormat format, const char* what, const AdInfo& info);
    void EmitLoadFailed(AdFormat format, const std::string& adUnitId, AdError error);
    void EmitDisplayFailed(AdFormat format, const AdInfo& info, AdError error);
    void EarnReward();
    void MaybeEarnReward();
    void CloseShowing(const char* reason);
    void Impression(AdFormat format, const AdInfo& info);
    BannerView* FindBanner(const std::string& adUnitId);
    void StartBannerLoad(BannerView& view);
    double bannerTime() const;
    void FinishBannerLoad(const std::string& adUnitId);

    Script script_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool verbose_ = false;
    bool debuggerOpen_ = false;
    std::string userId_;
    std::map<std::string, std::string> extraParameters_;
    std::vector<UnitState> units_;
    std::optional<FullscreenAd> showing_;
    std::vector<BannerView> banners_;
    int creatives_ = 0;
};

}  // namespace engine::sdk
