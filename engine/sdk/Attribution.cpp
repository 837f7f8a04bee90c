/*
 * Gates everything it sends on a connection, which in turn needs an API key. Connect opens the
 * session and answers the deeplink requests that were queued before it. Impressions from the
 * mediation's feed and named events are then either kept as sent or recorded with the reason they
 * were not, depending on the connection and the opt-out switch.
 */
#include "engine/sdk/Attribution.h"

namespace engine::sdk {

Attribution::Attribution() : StandIn("Attribution", {"DeferredDeeplink"}) {
    Bind(script_);
}

Attribution& Attribution::Get() {
    return World::Current().GetService<Attribution>();
}

// Whatever the key, the caller gets the current world's one instance; a refused key shows only as
// a warning.
Attribution& Attribution::GetInstance(const std::string& apiKey) {
    Attribution& a = Get();
    a.RequestKey(apiKey);
    return a;
}

void Attribution::RequestKey(const std::string& apiKey) {
    // The key is a secret of the build: the record keeps only whether one was given.
    RecordCall("GetInstance", {{"apiKeySet", !apiKey.empty()}});
    if (apiKey.empty()) {
        Warn("GetInstance with an empty API key; the instance cannot connect");
        return;
    }
    // The first non-empty key wins. Giving the same key again passes this test and changes
    // nothing.
    if (keySet_ && apiKey != apiKey_) {
        Warn("GetInstance with another API key; the first instance is kept");
        return;
    }
    apiKey_ = apiKey;
    keySet_ = true;
}

void Attribution::SetCustomerUserId(const std::string& customerUserId) {
    RecordCall("SetCustomerUserId", {{"customerUserId", customerUserId}});
    customerUserId_ = customerUserId;
}

void Attribution::Connect() {
    RecordCall("Connect");
    if (!keySet_) {
        Warn("Connect without an API key is ignored");
        return;
    }
    // A repeated Connect is recorded as a call but sends no second session.
    if (connected_) return;
    connected_ = true;
    RecordEvent("SessionSent", {{"customerUserId", customerUserId_}, {"optedOut", optedOut_}});
    std::vector<std::function<void(const DeeplinkData&)>> waiting;
    // Emptying the queue into a local list answers each request once. With connected_ already set,
    // later requests skip the queue.
    waiting.swap(waitingDeeplinks_);
    for (auto& cb : waiting)
        AnswerDeeplink(std::move(cb));
}

void Attribution::GetDeferredDeeplink(std::function<void(const DeeplinkData&)> callback) {
    RecordCall("GetDeferredDeeplink");
    if (!connected_) {
        waitingDeeplinks_.push_back(std::move(callback));
        return;
    }
    AnswerDeeplink(std::move(callback));
}

// The deeplink data is read from the script when the delay ends, not at the request, and then
// copied into the delivery, so later script changes don't reach that callback. For a queued
// request the delay starts at Connect.
void Attribution::AnswerDeeplink(std::function<void(const DeeplinkData&)> callback) {
    After(script_.deeplinkDelayFrames, [this, callback = std::move(callback)] {
        DeeplinkData data = script_.deferredDeeplink;
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (auto& [k, v] : data)
            j[k] = v;
        Emit("DeferredDeeplink", j, [callback, data] {
            if (callback) callback(data);
        });
    });
}

void Attribution::SubscribeMediationImpressions() {
    RecordCall("SubscribeMediationImpressions");
    // A second handler on the feed would forward each impression twice.
    if (subscribed_) return;
    subscribed_ = true;
    // The handler stays in the feed and holds a plain this, so it tests the life token before
    // touching the object.
    std::weak_ptr<int> alive = lifeToken();
    AdMediation::Get().impressionFeed.Add([this, alive](const AdInfo& info) {
        if (!alive.expired()) OnImpression(info);
    });
}

void Attribution::OnImpression(const AdInfo& info) {
    if (!connected_ || optedOut_) {
        // When both conditions hold, the reason given is "not connected". Skipped impressions are
        // not kept for later, so connecting or opting in afterwards doesn't forward them.
        RecordEvent("ImpressionNotForwarded",
                    {{"adUnitId", info.adUnitId}, {"reason", connected_ ? "opted out" : "not connected"}});
        return;
    }
    forwarded_.push_back(info);
    RecordEvent("ImpressionForwarded", {{"adUnitId", info.adUnitId},
                                        {"format", info.format},
                                        {"networkName", info.networkName},
                                        {"revenue", info.revenue}});
}

void Attribution::SendEvent(const std::string& eventName) {
    RecordCall("SendEvent", {{"name", eventName}});
    // Same gate as for impressions: an event sent too early is recorded and dropped, not queued as
    // deeplink requests are.
    if (!connected_ || optedOut_) {
        RecordEvent("EventNotSent",
                    {{"name", eventName}, {"reason", connected_ ? "opted out" : "not connected"}});
        return;
    }
    sentEvents_.push_back(eventName);
    RecordEvent("EventSent", {{"name", eventName}});
}

void Attribution::OptIn() {
    RecordCall("OptIn");
    optedOut_ = false;
}

// Stops impressions and events from here on but leaves the connection and what was already
// forwarded. Connect still works while opted out and notes the state in its session record.
void Attribution::OptOut() {
    RecordCall("OptOut");
    optedOut_ = true;
}

}  // namespace engine::sdk
