// The ad manager's revenue reports: the session's impression record and the "ad_impression" event with
// the revenue carried per key while it stays below the threshold.
#include "engine/sdk/AnalyticsEvents.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/services/AdsManager.h"

namespace Mirafen::Loomkit {

AnalyticsManager::AdData AdsManager::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/,
                                                          const engine::sdk::AdInfo& adInfo) {
    AnalyticsManager::AdData ad;
    ad.revenue = static_cast<float>(adInfo.revenue);
    ad.country_code = sdk().GetConfiguration().countryCode;
    ad.network_name = adInfo.networkName;
    ad.network_placement = adInfo.networkPlacement;
    ad.placement = adInfo.placement;
    ad.ad_unit_id = adInfo.adUnitId;
    ad.creative_id = adInfo.creativeId;
    return ad;
}

void AdsManager::OnAdRevenuePaidEventFirebase(const std::string& /*adUnitId*/,
                                              const engine::sdk::AdInfo& adInfo) {
    const std::string key = adInfo.format + adInfo.networkName + sdk().GetConfiguration().countryCode;
    double r = adInfo.revenue;
    MFDataManager* d = data();
    auto carried = _tooSmallRevenuesEG.find(key);
    if (carried != _tooSmallRevenuesEG.end()) r += carried->second;
    // Any sum below the threshold, a negative one included, waits for the next impression of its key.
    if (!(r >= REVENUE_THRESHOLD)) {
        _tooSmallRevenuesEG[key] = r;
        if (d) d->SetEmbergateRevenue(_tooSmallRevenuesEG);
        return;
    }
    if (carried != _tooSmallRevenuesEG.end()) _tooSmallRevenuesEG.erase(carried);
    engine::sdk::AnalyticsEvents::Get().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                                   {"ad_source", adInfo.networkName},
                                                                   {"ad_unit_name", adInfo.adUnitId},
                                                                   {"ad_format", adInfo.format},
                                                                   {"value", r},
                                                                   {"currency", "USD"}});
    if (d) d->SetEmbergateRevenue(_tooSmallRevenuesEG);
}

}  // namespace Mirafen::Loomkit
