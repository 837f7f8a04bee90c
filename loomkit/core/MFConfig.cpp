#include "loomkit/core/MFConfig.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemInfo.h"
#include "loomkit/core/MfAttributes.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_ENUM(MFLogCategories, LKResourceLoad, LKRequests, ApplovinMax);

using Notification = MFConfig::Notification;
ENGINE_REFLECT(Notification, ENGINE_FIELD(key), ENGINE_FIELD(title), ENGINE_FIELD(message),
               ENGINE_FIELD(minutes), ENGINE_FIELD(repeats), ENGINE_FIELD(optionAlert),
               ENGINE_FIELD(optionSound), ENGINE_FIELD(optionBadge), ENGINE_FIELD(numberBadge));

ENGINE_REGISTER_ASSET(MFConfig);
ENGINE_REFLECT(MFConfig, ENGINE_FIELD(gameMfId), ENGINE_FIELD(Vibration), ENGINE_FIELD(VibrationDebugLog),
               ENGINE_FIELD(SoundEffect), ENGINE_FIELD(SoundMusic), ENGINE_FIELD(NotifAuthorizationAlert),
               ENGINE_FIELD(NotifAuthorizationBadge), ENGINE_FIELD(NotifAuthorizationSound),
               ENGINE_FIELD(NotificationsAuto), ENGINE_FIELD(ABVersion), ENGINE_FIELD(ABForcedSample),
               ENGINE_FIELD(ABSamples), ENGINE_FIELD(ABDebugLog), ENGINE_FIELD(UseBanners),
               ENGINE_FIELD(UseBannersInEditor),
               ENGINE_FIELD_AS(_transparentBannerBackground, "TransparentBannerBackground"),
               ENGINE_FIELD(InterstitialInterval), ENGINE_FIELD(rewardedResetDelay),
               ENGINE_FIELD(useCustomFirstInterDelay), ENGINE_FIELD(firstInterstitialDelay),
               ENGINE_FIELD_AS(_pauseGameDuringAd, "PauseGameDuringAd"), ENGINE_FIELD(activeLogs),
               ENGINE_FIELD(overrideSettingsWindow), ENGINE_FIELD(newSettingsWindowTemplate),
               ENGINE_FIELD(Name), ENGINE_FIELD(FbAppId), ENGINE_FIELD(FbClientToken), ENGINE_FIELD(appleId),
               ENGINE_FIELD(MmpTenjin), ENGINE_FIELD(AdMobAndroidAppId), ENGINE_FIELD(AdMobIosAppId),
               ENGINE_FIELD(IosInterstitial), ENGINE_FIELD(IosRewarded), ENGINE_FIELD(IosBanner),
               ENGINE_FIELD(AndroidInterstitial), ENGINE_FIELD(AndroidRewarded), ENGINE_FIELD(AndroidBanner),
               ENGINE_FIELD(AmazonIosAppID), ENGINE_FIELD(AmazonIosInterstitial),
               ENGINE_FIELD(AmazonIosRewarded), ENGINE_FIELD(AmazonIosBanner),
               ENGINE_FIELD(AmazonAndroidAppID), ENGINE_FIELD(AmazonAndroidInterstitial),
               ENGINE_FIELD(AmazonAndroidRewarded), ENGINE_FIELD(AmazonAndroidBanner), ENGINE_FIELD(UrlProd),
               ENGINE_FIELD(UrlDev), ENGINE_FIELD(TenjinApiKey));

namespace {
// Editor hints: the first-interstitial delay and the replacement settings window only matter when switched
// on.
const bool kHints [[maybe_unused]] = [] {
    MfFieldAttributes::Mark<MFConfig>("firstInterstitialDelay",
                                      MfBoolShowAttribute("useCustomFirstInterDelay", true));
    MfFieldAttributes::Mark<MFConfig>("newSettingsWindowTemplate",
                                      MfBoolShowAttribute("overrideSettingsWindow", true));
    return true;
}();
}  // namespace

std::string MFConfig::deviceKey() {
    return engine::SystemInfo::deviceUniqueIdentifier();
}

void MFConfig::LogWarning(std::string_view msg) {
    engine::Log::Warning(std::string("[Loomkit][CONFIG]").append(msg));
}

std::shared_ptr<MFConfig> MFConfig::Create() {
    return engine::Resources::Load<MFConfig>("MFConfigData");
}

}  // namespace Mirafen::Loomkit
