#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// The advertising identifier, asked for asynchronously as on a phone. On the desktop the id is a random
// UUID made once and kept in the data folder; when the player limits ad tracking the answer is the
// all-zero id with the flag off, as phones answer.
class AdvertisingId {
public:
    using Callback = std::function<void(std::string id, bool trackingEnabled, std::string error)>;

    static constexpr const char* kFile = "advertising-id";
    static constexpr const char* kLimitedId = "00000000-0000-0000-0000-000000000000";

    // The answer comes on a later frame of the current world, from its main loop; a request without a
    // world, or one still pending when its world ends, is never answered.
    static void Request(Callback callback);

    // The set value, else MIRAFEN_AD_TRACKING (0 or 1), else enabled.
    static bool trackingEnabled();
    // Nothing goes back to the environment's value.
    static void SetTrackingEnabled(std::optional<bool> enabled);
};

}  // namespace engine
