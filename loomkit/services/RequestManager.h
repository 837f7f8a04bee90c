#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "loomkit/core/BaseManager.h"

namespace engine {
class WebRequest;
}

namespace Mirafen::Loomkit {

// The client of the publisher's backend: versioned addresses, JSON posts polled once a frame, and the
// identity answers of the session record.
class RequestManager : public BaseManager {
public:
    // The response body, or none when the request failed.
    using OnComplete = std::function<void(const std::optional<std::string>& response)>;

    enum class e_Platforms { None = 0, Ios = 1, Android = 2 };

    // The backend API version, written after the base's "/v".
    static constexpr int VERSION = 6;
    // Development addresses; honoured only by test builds.
    static inline bool DEV_MODE = false;

    // The configuration's production base ("" when unset) and development base.
    static std::string URL_PROD();
    static std::string URL_DEV();

    // The full address of `path`, or "" when the base it needs is not set.
    static std::string GetUrlEmptyStatic(const std::string& path, bool prod);
    std::string GetUrlEmpty(const std::string& path) const;
    // Posts `data` as JSON; `action` (may be empty) gets the answer in a later frame. Without an address
    // nothing is sent; an address that is neither https nor loopback is refused.
    void SendPost(const std::string& uri, const std::string& data, OnComplete action);
    // "[Loomkit - Request]" + message, only with the request log category.
    void DebugLog(std::string_view message) const;

    e_Platforms GetPlatform() const { return e_Platforms::Android; }
    int GetDevicePlatform() const { return static_cast<int>(e_Platforms::Android); }
    std::string GetDeviceKey() const;
    std::string GetAdvertisingId() const;
    std::string GetDeviceAdvertisingId() const { return GetAdvertisingId(); }
    std::string GetGameKey() const;
    std::string GetGameVersion() const;
    std::string GetGameAbTesting() const;

    // Requests waiting for their completion.
    size_t pendingRequests() const { return _requests.size(); }

    // The platform's answer to the advertising-id request of the first frame.
    void OnAdvertisingId(const std::string& id, bool trackingEnabled, const std::string& error);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // One warning line for a post that failed, without its document.
    static void WarnFailed(const engine::WebRequest& request);

    // In send order; only requests sent with a completion.
    std::vector<std::pair<std::shared_ptr<engine::WebRequest>, OnComplete>> _requests;
    // Posts sent without one, watched only to report a failure.
    std::vector<std::shared_ptr<engine::WebRequest>> _unanswered;
    bool _toldNoAddress = false;
};

}  // namespace Mirafen::Loomkit
