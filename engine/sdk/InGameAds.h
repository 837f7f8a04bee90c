#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/sdk/StandIn.h"

namespace engine::sdk {

// Stand-in for the in-game (billboard) advertising SDK: a session started with an API key, bound to the
// game camera, and ad units on the scene's surfaces that activate, fail or receive an ad.
// Callback names: SessionActivationFailed, UnitActivationFailed, UnitActivated, AdDelivered.
class InGameAds : public StandIn {
public:
    enum class PlatformMode { Mobile, Desktop };
    struct UserData {
        std::string consentString;
    };
    // An ad surface known to the SDK.
    struct AdUnit {
        int id = 0;
        std::string name;
    };
    struct Script : DeliveryScript {
        int sessionDelayFrames = 3;   // Init to an active (or failed) session
        bool sessionFails = false;    // the session fails even with a key
        bool fill = true;             // units get ads; otherwise they fail to activate
        int deliveryDelayFrames = 3;  // a unit's activation to its ad
    };

    InGameAds();
    static InGameAds& Get();

    // An empty key makes the session fail.
    void Init(const std::string& apiKey, PlatformMode mode, bool restrictUserData, const UserData& userData);
    void SetMainCamera(Component* camera);

    Event<> onSessionActivationFailed;
    Event<const AdUnit&> onUnitActivationFailed;
    Event<const AdUnit&> onUnitActivated;
    Event<const AdUnit&> onAdDelivered;

    // Declares an ad surface; it activates once the session is active (at once if it already is).
    AdUnit RegisterUnit(const std::string& name);

    // ---- test control: news of a unit the SDK sends later in a session ----
    void SimulateUnitFailure(const std::string& unitName);
    void SimulateAdDelivered(const std::string& unitName);
    void SimulateSessionFailure();

    // ---- state tests read ----
    bool initCalled() const { return initCalled_; }
    bool isSessionActive() const { return sessionActive_; }
    // Kept for assertions only: the record never holds the key.
    const std::string& apiKey() const { return apiKey_; }
    PlatformMode platformMode() const { return mode_; }
    bool restrictUserData() const { return restrictUserData_; }
    const UserData& userData() const { return userData_; }
    Component* mainCamera() const { return camera_.get(); }
    const std::vector<AdUnit>& units() const { return units_; }
    Script& script() { return script_; }

private:
    void FailSession();
    void ActivateUnit(const AdUnit& unit);
    void EmitUnit(const char* callback, const AdUnit& unit);
    const AdUnit* FindUnit(const std::string& name) const;

    Script script_;
    bool initCalled_ = false;
    bool sessionActive_ = false;
    std::string apiKey_;
    PlatformMode mode_ = PlatformMode::Mobile;
    bool restrictUserData_ = true;
    UserData userData_;
    Ref<Component> camera_;
    std::vector<AdUnit> units_;
};

}  // namespace engine::sdk
