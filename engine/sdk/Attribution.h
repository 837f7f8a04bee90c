#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/sdk/AdMediation.h"
#include "engine/core/KeptLast.h"
#include "engine/sdk/StandIn.h"

namespace engine::sdk {

// Stand-in for the install-attribution SDK: an instance per API key, a customer id, connect, the deferred
// deep link, custom events, opt in and out, and the ad-mediation impression feed. Events go out only while
// connected and opted in; anything else is recorded as not sent.
// Callback names: DeferredDeeplink.
class Attribution : public StandIn {
public:
    using DeeplinkData = std::map<std::string, std::string>;
    struct Script : DeliveryScript {
        DeeplinkData deferredDeeplink;  // the answer to the deep-link request
        int deeplinkDelayFrames = 3;    // connect (or the request, when later) to the answer
    };

    Attribution();
    // The SDK's instance for the caller's key (the current world's single instance).
    static Attribution& GetInstance(const std::string& apiKey);
    // The same instance without a call, for tests and the backend.
    static Attribution& Get();

    void SetCustomerUserId(const std::string& customerUserId);
    void Connect();
    // Answered once connected.
    void GetDeferredDeeplink(std::function<void(const DeeplinkData&)> callback);
    // Paid impressions of the ad-mediation SDK are forwarded from now on (while connected and opted in).
    void SubscribeMediationImpressions();
    void SendEvent(const std::string& eventName);
    void OptIn();
    void OptOut();

    // ---- state tests read ----
    const std::string& apiKey() const { return apiKey_; }  // never recorded
    const std::string& customerUserId() const { return customerUserId_; }
    bool connected() const { return connected_; }
    bool optedOut() const { return optedOut_; }
    bool subscribedToImpressions() const { return subscribed_; }
    // Events that reached the attribution service, in order.
    const std::vector<std::string>& sentEvents() const { return sentEvents_; }
    // The latest forwarded impressions (one per paid ad for the whole run otherwise).
    const KeptLast<AdInfo>& forwardedImpressions() const { return forwarded_; }
    Script& script() { return script_; }

private:
    void RequestKey(const std::string& apiKey);
    void AnswerDeeplink(std::function<void(const DeeplinkData&)> callback);
    void OnImpression(const AdInfo& info);

    Script script_;
    std::string apiKey_;
    bool keySet_ = false;
    std::string customerUserId_;
    bool connected_ = false;
    bool optedOut_ = false;
    bool subscribed_ = false;
    std::vector<std::function<void(const DeeplinkData&)>> waitingDeeplinks_;
    std::vector<std::string> sentEvents_;
    KeptLast<AdInfo> forwarded_{kKeptRecords};
};

}  // namespace engine::sdk
