/*
 * Init is the gate to the attribution SDK: it stores the SDK pointer only once a key is
 * configured, and until then events and consent go nowhere. It runs again on each resume, so a
 * start without a key can still succeed later. The deep-link answer arrives through a callback and
 * is copied into tenjinData, while the ad-count buckets work without any connection.
 */
#include "loomkit/services/TenjinManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/TypeRegistry.h"
#include "engine/sdk/Attribution.h"
#include "loomkit/core/MFConfig.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/RequestManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(TenjinManager, -10);

std::string TenjinManager::API_KEY() {
    auto* hub = mfManager();
    return hub && hub->mfConfig ? hub->mfConfig->TenjinApiKey : std::string();
}

void TenjinManager::Init() {
    // Makes repeated calls harmless: after the first connection nothing is set up or subscribed
    // twice.
    if (_tenjin) return;
    std::string key = API_KEY();
    if (key.empty()) {
        // Init can come back here on every resume, so the flag limits the warning to one per
        // component.
        if (!_toldNoKey) MFConfig::LogWarning("[Tenjin] no API key: attribution is not started");
        _toldNoKey = true;
        return;
    }
    _tenjin = &engine::sdk::Attribution::GetInstance(key);
    auto* hub = mfManager();
    RequestManager* requests = hub ? hub->requestManager() : nullptr;
    // The user id is set before Connect, so the connection starts with it in place. Without a
    // request manager the configuration's device key is used.
    _tenjin->SetCustomerUserId(requests ? requests->GetDeviceKey() : MFConfig::deviceKey());
    _tenjin->Connect();
    // The answer may arrive after this component is gone; the captured reference is tested first,
    // which a raw this would not allow.
    engine::Ref<TenjinManager> self(this);
    _tenjin->GetDeferredDeeplink([self](const engine::sdk::Attribution::DeeplinkData& data) {
        if (self) self->DeferredDeeplinkCallback(data);
    });
    _tenjin->SubscribeMediationImpressions();
}

void TenjinManager::OnApplicationPause(bool paused) {
    if (!paused) Init();
}

void TenjinManager::SendEvent(const std::string& eventName) {
    if (_tenjin) _tenjin->SendEvent(eventName);
}

void TenjinManager::SetConsent(bool consent) {
    if (!_tenjin) return;
    if (consent)
        _tenjin->OptIn();
    else
        _tenjin->OptOut();
}

void TenjinManager::DeferredDeeplinkCallback(const std::map<std::string, std::string>& data) {
    tenjinData.is_init = true;
    // Outside input: only copied into the session record, never opened or used as a path.
    auto copy = [&](const char* key, std::optional<std::string>& field) {
        auto it = data.find(key);
        if (it != data.end()) field = it->second;
    };
    copy("advertising_id", tenjinData.advertising_id);
    copy("ad_network", tenjinData.ad_network);
    copy("campaign_id", tenjinData.campaign_id);
    copy("campaign_name", tenjinData.campaign_name);
    copy("site_id", tenjinData.site_id);
    copy("referrer", tenjinData.referrer);
    copy("deferred_deeplink_url", tenjinData.deferred_deeplink_url);
    auto flag = [&](const char* key, bool& field) {
        auto it = data.find(key);
        if (it == data.end()) return;
        std::string lower = it->second;
        // Case is ignored, so "TRUE" sets the flag, but any other text, "1" included, clears it.
        // The unsigned char parameter keeps std::tolower defined for bytes above 127.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        field = lower == "true";
    };
    flag("clicked_tenjin_link", tenjinData.clicked_tenjin_link);
    flag("is_first_session", tenjinData.is_first_session);
}

int TenjinManager::InterstitialsBucket(int n) {
    if (n <= 0) return 0;
    if (n < 5) return 1;
    if (n < 10) return 2;
    if (n < 15) return 3;
    if (n < 20) return 4;
    if (n < 25) return 5;
    if (n < 50) return 6;
    return 7;
}

// Steps of 8 leave room for the interstitial buckets 0 to 7, so a sum of both stays unambiguous: 3
// rewarded ads give 24, 12 interstitials give 3, and 27 splits back only that way.
int TenjinManager::RewardedsBucket(int n) {
    if (n <= 0) return 0;
    if (n == 1) return 8;
    if (n == 2) return 16;
    if (n < 5) return 24;
    if (n < 10) return 32;
    if (n < 15) return 40;
    if (n < 20) return 48;
    return 56;
}

int TenjinManager::GetInters() const {
    auto* hub = mfManager();
    MFDataManager* data = hub ? hub->dataManager() : nullptr;
    // No data manager counts as no ads, bucket 0.
    return InterstitialsBucket(data ? data->GetInterstitialsNb() : 0);
}

int TenjinManager::GetRewards() const {
    auto* hub = mfManager();
    MFDataManager* data = hub ? hub->dataManager() : nullptr;
    return RewardedsBucket(data ? data->GetRewardedsNb() : 0);
}

}  // namespace Mirafen::Loomkit
