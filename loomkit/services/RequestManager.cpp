/*
 * Builds backend addresses from the configuration, posts JSON to them and answers identity
 * questions from the hub's other managers. SendPost files a started request in one of two lists,
 * depending on whether the caller wants an answer, and Update polls both lists each frame. Start
 * also asks the platform for the advertising id, which OnAdvertisingId stores in the data manager.
 * Lookups that find no hub, configuration or manager give an empty string instead of failing.
 */
#include "loomkit/services/RequestManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/net/NetManager.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/Application.h"
#include "loomkit/core/MFConfig.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/ABTestingManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(RequestManager, -15);

namespace {
// DEV_MODE is static and would outlive a world, so a reset hook puts it back to false. The comma
// expression exists only to run the registration during static initialisation.
const bool kReset [[maybe_unused]] =
    (engine::World::AddResetHook([] { RequestManager::DEV_MODE = false; }), true);

// Null when there is no hub or the hub has no configuration; callers must check.
const MFConfig* Config() {
    auto* hub = BaseManager::mfManager();
    return hub ? hub->mfConfig.get() : nullptr;
}
}  // namespace

std::string RequestManager::URL_PROD() {
    const MFConfig* config = Config();
    return config ? config->UrlProd : std::string();
}

std::string RequestManager::URL_DEV() {
    const MFConfig* config = Config();
    return config ? config->UrlDev : std::string();
}

std::string RequestManager::GetUrlEmptyStatic(const std::string& path, bool prod) {
    // Development addresses may be plain http to the developer's machine: never in a store build.
    bool dev = DEV_MODE && !prod && MFManager::IsTestBuild();
    std::string base = dev ? URL_DEV() : URL_PROD();
    // Stops a missing base from yielding a relative address such as "6/path"; SendPost recognises
    // the empty string. With a base ending in "/v", the path "a/b" gives "/v6/a/b" at the end.
    if (base.empty()) return "";
    return base + std::to_string(VERSION) + "/" + path;
}

std::string RequestManager::GetUrlEmpty(const std::string& path) const {
    return GetUrlEmptyStatic(path, false);
}

void RequestManager::Awake() {
    if (auto* hub = mfManager()) hub->SetRequestManager(this);
}

void RequestManager::Start() {
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // rather than capturing a bare this.
    engine::Ref<RequestManager> self(this);
    engine::AdvertisingId::Request([self](std::string id, bool trackingEnabled, std::string error) {
        if (self) self->OnAdvertisingId(id, trackingEnabled, error);
    });
}

void RequestManager::OnAdvertisingId(const std::string& id, bool trackingEnabled, const std::string& error) {
    auto* hub = mfManager();
    MFDataManager* data = hub ? hub->dataManager() : nullptr;
    if (!data) return;
    if (!trackingEnabled) {
        // The player limits ad tracking: no identifier is kept or sent, not even one saved earlier.
        if (!data->GetAdvertisingId().empty()) data->SetAdvertisingId("");
        return;
    }
    // An empty id while tracking is allowed leaves the saved one in place.
    if (!id.empty()) data->SetAdvertisingId(id);
}

// Both early exits call the action with no response before SendPost returns, while a request that
// was sent is answered from Update. Callers must cope with either timing.
void RequestManager::SendPost(const std::string& uri, const std::string& data, OnComplete action) {
    if (uri.empty()) {
        // The warning is given once per component, as posts may be frequent; the action is still
        // answered each time.
        if (!_toldNoAddress) {
            _toldNoAddress = true;
            engine::Log::Warning(
                "[Loomkit - Request] No backend address is set: session records are not posted");
        }
        if (action) action(std::nullopt);
        return;
    }
    std::string why;
    if (!engine::NetManager::IsAllowedUrl(uri, &why)) {
        engine::Log::Error("[Loomkit - Request] Refused " + engine::NetManager::LoggableUrl(uri) + ": " +
                           why + " (the backend must be https, or a loopback address)");
        if (action) action(std::nullopt);
        return;
    }
    auto request = std::make_shared<engine::WebRequest>(uri, "POST");
    request->SetBody(data);
    request->SetRequestHeader("Content-Type", "application/json");
    request->Send();
    // The split lets Update call the action without testing it: an empty std::function would throw
    // when called.
    if (action)
        _requests.emplace_back(request, std::move(action));
    else
        _unanswered.push_back(request);
    DebugLog("[POST] " + uri + " = " + data);
}

void RequestManager::WarnFailed(const engine::WebRequest& request) {
    engine::Log::Warning("[Loomkit - Request] Post to " + engine::NetManager::LoggableUrl(request.url()) +
                         " failed: " + request.error());
}

// Clears all finished posts without an action first, then delivers at most one finished request
// that has one. A slow request does not hold back later ones, since the scan skips what is not
// done.
void RequestManager::Update() {
    for (size_t i = 0; i < _unanswered.size();) {
        if (!_unanswered[i]->isDone()) {
            ++i;
            continue;
        }
        if (_unanswered[i]->result() != engine::WebRequestResult::Success) WarnFailed(*_unanswered[i]);
        // Order does not matter in this list, so the last entry fills the gap. The index stays put
        // so that the moved entry is checked next.
        _unanswered[i] = std::move(_unanswered.back());
        _unanswered.pop_back();
    }
    for (auto it = _requests.begin(); it != _requests.end(); ++it) {
        engine::WebRequest& request = *it->first;
        if (!request.isDone()) continue;
        // The action is moved out and the entry erased before the call, because the action may
        // call SendPost and grow _requests, which would invalidate the iterator. The copied
        // pointer keeps the request alive for the reference used below.
        OnComplete action = std::move(it->second);
        auto keep = it->first;
        _requests.erase(it);
        if (request.result() != engine::WebRequestResult::Success) {
            WarnFailed(request);
            DebugLog("[WebRequest][ERROR] " + engine::NetManager::LoggableUrl(request.url()) + " " +
                     request.error());
            action(std::nullopt);
        } else {
            action(request.text());
        }
        // One completion a frame.
        return;
    }
}

void RequestManager::DebugLog(std::string_view message) const {
    const MFConfig* config = Config();
    if (!config || !HasFlag(config->activeLogs, MFLogCategories::LKRequests)) return;
    engine::Log::Info(std::string("[Loomkit - Request]").append(message));
}

std::string RequestManager::GetDeviceKey() const {
    return MFConfig::deviceKey();
}

std::string RequestManager::GetAdvertisingId() const {
    auto* hub = mfManager();
    MFDataManager* data = hub ? hub->dataManager() : nullptr;
    return data ? data->GetAdvertisingId() : std::string();
}

std::string RequestManager::GetGameKey() const {
    const MFConfig* config = Config();
    return config ? config->gameMfId : std::string();
}

std::string RequestManager::GetGameVersion() const {
    return engine::Application::version();
}

std::string RequestManager::GetGameAbTesting() const {
    auto* hub = mfManager();
    ABTestingManager* ab = hub ? hub->abTestingManager() : nullptr;
    return ab ? ab->GetPlayerSample() : std::string();
}

}  // namespace Mirafen::Loomkit
