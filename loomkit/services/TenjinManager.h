#pragma once

#include <map>
#include <string>

#include "loomkit/services/AnalyticsManager.h"
#include "loomkit/services/MmpBaseManager.h"

namespace engine::sdk {
class Attribution;
}

namespace Mirafen::Loomkit {

// The attribution provider: connects the attribution SDK once, sends the milestone events and keeps the
// deferred-deep-link answer that every session record carries.
class TenjinManager : public MmpBaseManager {
public:
    // The attribution service's key for this game: the configuration's `TenjinApiKey`, a build setting
    // (empty in the shipped content). It is never written to the log.
    static std::string API_KEY();

    // Filled by the deep-link answer; read by the session record.
    AnalyticsManager::TenjinData tenjinData;

    void Init() override;
    void SendEvent(const std::string& eventName) override;
    void SetConsent(bool consent) override;
    void DeferredDeeplinkCallback(const std::map<std::string, std::string>& data);

    // Buckets of the saved ad counts.
    int GetInters() const;
    int GetRewards() const;
    static int InterstitialsBucket(int count);
    static int RewardedsBucket(int count);

    bool connected() const { return _tenjin != nullptr; }

protected:
    void OnApplicationPause(bool paused) override;
    // Nothing to clean up: the SDK instance belongs to the world.
    void OnDestroy() override {}

private:
    engine::sdk::Attribution* _tenjin = nullptr;
    bool _toldNoKey = false;
};

}  // namespace Mirafen::Loomkit
