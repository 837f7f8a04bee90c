#include "engine/sdk/InGameAds.h"

#include "engine/core/GameObject.h"

namespace engine::sdk {
namespace {

const char* ModeName(InGameAds::PlatformMode mode) {
    return mode == InGameAds::PlatformMode::Mobile ? "mobile" : "desktop";
}

nlohmann::ordered_json UnitJson(const InGameAds::AdUnit& unit) {
    return {{"unitId", unit.id}, {"unit", unit.name}};
}

}  // namespace

InGameAds::InGameAds()
    : StandIn("InGameAds",
              {"SessionActivationFailed", "UnitActivationFailed", "UnitActivated", "AdDelivered"}) {
    Bind(script_);
}

InGameAds& InGameAds::Get() {
    return World::Current().GetService<InGameAds>();
}

void InGameAds::Init(const std::string& apiKey, PlatformMode mode, bool restrictUserData,
                     const UserData& userData) {
    // The key is a secret of the build: the record keeps only whether one was given.
    RecordCall("Init", {{"apiKeySet", !apiKey.empty()},
                        {"platformMode", ModeName(mode)},
                        {"restrictUserData", restrictUserData},
                        {"consentString", userData.consentString}});
    if (initCalled_) {
        Warn("Init called again; the session already started is kept");
        return;
    }
    initCalled_ = true;
    apiKey_ = apiKey;
    mode_ = mode;
    restrictUserData_ = restrictUserData;
    userData_ = userData;
    // Failure is settled here, so changing sessionFails after Init has no effect on this session,
    // while fill is read when a unit activates. With the default delays, Init in frame 10 runs the
    // step in frame 13, UnitActivated arrives in 15, the delivery step runs in 16 and AdDelivered
    // arrives in 18.
    bool fails = apiKey.empty() || script_.sessionFails;
    After(script_.sessionDelayFrames, [this, fails] {
        if (fails) {
            FailSession();
            return;
        }
        sessionActive_ = true;
        RecordEvent("SessionActivated");
        for (const AdUnit& u : units_)
            ActivateUnit(u);
    });
}

void InGameAds::SetMainCamera(Component* camera) {
    RecordCall("SetMainCamera", {{"camera", IsAlive(camera) ? camera->gameObject().name() : std::string()}});
    camera_ = camera;
}

InGameAds::AdUnit InGameAds::RegisterUnit(const std::string& name) {
    RecordCall("RegisterUnit", {{"unit", name}});
    // A known name gives back its unit with the same id and no second activation. Units are never
    // removed, so size plus one gives unused ids: 1, 2, 3.
    if (const AdUnit* existing = FindUnit(name)) return *existing;
    units_.push_back(AdUnit{static_cast<int>(units_.size()) + 1, name});
    if (sessionActive_) ActivateUnit(units_.back());
    return units_.back();
}

const InGameAds::AdUnit* InGameAds::FindUnit(const std::string& name) const {
    for (const AdUnit& u : units_)
        if (u.name == name) return &u;
    return nullptr;
}

void InGameAds::ActivateUnit(const AdUnit& unit) {
    if (!script_.fill) {
        EmitUnit("UnitActivationFailed", unit);
        return;
    }
    EmitUnit("UnitActivated", unit);
    std::string name = unit.name;
    // The step finds the unit by name again because units_ may have reallocated by then, and a
    // session that failed meanwhile delivers no ad.
    After(script_.deliveryDelayFrames, [this, name] {
        const AdUnit* u = FindUnit(name);
        if (u && sessionActive_) EmitUnit("AdDelivered", *u);
    });
}

void InGameAds::EmitUnit(const char* callback, const AdUnit& unit) {
    std::string which = callback;
    // The handler runs later, so it gets its own copy, not a reference into units_.
    AdUnit copy = unit;
    Emit(callback, UnitJson(unit), [this, which, copy] {
        if (which == "UnitActivationFailed") onUnitActivationFailed.Invoke(copy);
        if (which == "UnitActivated") onUnitActivated.Invoke(copy);
        if (which == "AdDelivered") onAdDelivered.Invoke(copy);
    });
}

void InGameAds::SimulateUnitFailure(const std::string& unitName) {
    RecordCall("SimulateUnitFailure", {{"unit", unitName}});
    if (const AdUnit* u = FindUnit(unitName))
        EmitUnit("UnitActivationFailed", *u);
    else
        Warn("SimulateUnitFailure: no unit named '" + unitName + "'");
}

void InGameAds::SimulateAdDelivered(const std::string& unitName) {
    RecordCall("SimulateAdDelivered", {{"unit", unitName}});
    if (const AdUnit* u = FindUnit(unitName))
        EmitUnit("AdDelivered", *u);
    else
        Warn("SimulateAdDelivered: no unit named '" + unitName + "'");
}

void InGameAds::SimulateSessionFailure() {
    RecordCall("SimulateSessionFailure");
    FailSession();
}

void InGameAds::FailSession() {
    // Callbacks already emitted still arrive after the session ends.
    sessionActive_ = false;
    RecordEvent("SessionFailed");
    Emit("SessionActivationFailed", nlohmann::ordered_json::object(),
         [this] { onSessionActivationFailed.Invoke(); });
}

}  // namespace engine::sdk
