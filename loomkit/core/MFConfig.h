#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/content/ScriptableAsset.h"
#include "engine/content/Template.h"

namespace Mirafen::Loomkit {

// Debug log categories of the configuration (flags).
enum class MFLogCategories : int {
    LKResourceLoad = 1,  // resource loader lines
    LKRequests = 2,      // analytics HTTP client lines
    ApplovinMax = 4,     // verbose ad-mediation SDK logging
};

constexpr MFLogCategories operator|(MFLogCategories a, MFLogCategories b) {
    return static_cast<MFLogCategories>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr MFLogCategories operator&(MFLogCategories a, MFLogCategories b) {
    return static_cast<MFLogCategories>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(MFLogCategories value, MFLogCategories flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

// The SDK's configuration asset, referenced by the hub template. Its values are content; at run time only
// the hub's store-build reset of two debug switches writes it.
class MFConfig final : public engine::ScriptableAsset {
public:
    static constexpr const char* VERSION = "2.16.0";

    // One automatic local notification.
    struct Notification {
        std::string key;
        std::string title;
        std::string message;
        int minutes = 0;
        bool repeats = false;
        bool optionAlert = true;
        bool optionSound = true;
        bool optionBadge = true;
        int numberBadge = 0;
    };

    std::string gameMfId;
    bool Vibration = false;
    bool VibrationDebugLog = false;
    bool SoundEffect = false;
    bool SoundMusic = false;
    bool NotifAuthorizationAlert = true;
    bool NotifAuthorizationBadge = true;
    bool NotifAuthorizationSound = true;
    std::vector<Notification> NotificationsAuto;
    unsigned int ABVersion = 1;
    std::string ABForcedSample = "";
    std::vector<std::string> ABSamples;
    bool ABDebugLog = true;
    bool UseBanners = true;
    bool UseBannersInEditor = true;
    bool TransparentBannerBackground() const { return _transparentBannerBackground; }
    float InterstitialInterval = 20;
    bool rewardedResetDelay = false;
    bool useCustomFirstInterDelay = false;
    float firstInterstitialDelay = 300;
    bool PauseGameDuringAd() const { return _pauseGameDuringAd; }
    MFLogCategories activeLogs = static_cast<MFLogCategories>(0);
    bool overrideSettingsWindow = false;
    std::shared_ptr<engine::Template> newSettingsWindowTemplate;
    std::string Name;
    std::string FbAppId;
    std::string FbClientToken;
    std::string appleId = "";
    bool MmpTenjin = true;
    std::string AdMobAndroidAppId = "";
    std::string AdMobIosAppId = "";
    std::string IosInterstitial;
    std::string IosRewarded;
    std::string IosBanner;
    std::string AndroidInterstitial;
    std::string AndroidRewarded;
    std::string AndroidBanner;
    std::string AmazonIosAppID;
    std::string AmazonIosInterstitial;
    std::string AmazonIosRewarded;
    std::string AmazonIosBanner;
    std::string AmazonAndroidAppID;
    std::string AmazonAndroidInterstitial;
    std::string AmazonAndroidRewarded;
    std::string AmazonAndroidBanner;
    // Build settings of the publisher's backend and attribution service. The production address is an
    // https base ending in "/v" (empty: session records are not posted); the development one may be plain
    // http to the developer's own machine and is used only by test builds.
    std::string UrlProd;
    std::string UrlDev = "http://localhost:3000/v";
    std::string TenjinApiKey;

    // The platform's unique device identifier: the ad SDK's user id and the analytics device key.
    static std::string deviceKey();
    // Logs "[Loomkit][CONFIG]" + msg as a warning.
    static void LogWarning(std::string_view msg);
    // The asset shipped as "MFConfigData"; the hub holds its own reference instead.
    static std::shared_ptr<MFConfig> Create();

private:
    ENGINE_REFLECT_ACCESS(MFConfig);
    bool _transparentBannerBackground = false;
    bool _pauseGameDuringAd = true;
};

}  // namespace Mirafen::Loomkit
