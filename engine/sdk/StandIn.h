#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/sdk/Recorder.h"

namespace engine::sdk {

class StandInHub;

// How a stand-in's callbacks travel to the game, as a network would carry them: a delay in frames, and
// one-off rules by callback name that drop a callback, deliver it twice or hold it back (which reorders it
// after the ones that follow). A rule names a callback as the stand-in records it ("InterstitialHidden").
class DeliveryScript {
public:
    DeliveryScript() = default;
    DeliveryScript(const DeliveryScript&) = default;
    // Assigning a fresh script keeps the stand-in it belongs to.
    DeliveryScript& operator=(const DeliveryScript& other);

    // Frames between the moment the SDK emits a callback and the frame the game receives it.
    int delayFrames = 2;

    void DropNext(std::string_view callback, int count = 1);
    void DuplicateNext(std::string_view callback, int count = 1);
    void DelayNext(std::string_view callback, int extraFrames, int count = 1);
    void ClearRules() { rules_.clear(); }

private:
    friend class StandIn;
    enum class RuleKind { Drop, Duplicate, Delay };
    struct Rule {
        std::string callback;
        RuleKind kind;
        int extraFrames;
        int remaining;
    };
    void AddRule(std::string_view callback, RuleKind kind, int extraFrames, int count);

    std::vector<Rule> rules_;
    std::string sdk_;
    std::vector<std::string> known_;
};

// Base of the SDK stand-ins: per-world state (a Service), a record of every call and event, and a queue that
// delivers callbacks from the main loop (the world's input phase) a few frames after they are emitted.
class StandIn : public Service {
public:
    ~StandIn() override;
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    const std::string& sdkName() const { return sdk_; }

protected:
    // `callbacks` are the names this SDK emits; rules naming anything else get a warning.
    StandIn(std::string sdk, std::vector<std::string> callbacks);
    // The derived stand-in's script, bound once its member exists.
    void Bind(DeliveryScript& script);

    void RecordCall(std::string_view name, nlohmann::ordered_json data = nlohmann::ordered_json::object());
    void RecordEvent(std::string_view name, nlohmann::ordered_json data = nlohmann::ordered_json::object());
    // Sends a callback through the delivery script; `deliver` runs when it arrives (never within this call).
    void Emit(std::string_view callback, nlohmann::ordered_json data, std::function<void()> deliver);
    // A step on the SDK's own side, `frames` frames from now (0: at the next dispatch).
    void After(int frames, std::function<void()> step);
    // Per-frame work of the SDK's own side (ad timers), run before due callbacks are delivered.
    virtual void Tick() {}

    void Warn(std::string_view message) const;
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    World& world() const { return *world_; }
    int64_t frame() const { return world_->timeState().frame; }
    double unscaledTime() const { return world_->timeState().unscaledTime; }
    // Expires with this stand-in; listeners placed in other stand-ins check it.
    std::weak_ptr<int> lifeToken() const { return life_; }

private:
    friend class StandInHub;
    struct Pending {
        int64_t due;
        uint64_t seq;
        std::string callback;  // empty for a step of the SDK's own side
        nlohmann::ordered_json data;
        std::function<void()> fn;
    };
    void Dispatch();
    void Record(Recorder::Kind kind, std::string_view name, nlohmann::ordered_json data);

    std::string sdk_;
    std::vector<std::string> callbacks_;
    World* world_ = nullptr;
    Recorder* recorder_ = nullptr;
    DeliveryScript* script_ = nullptr;
    StandInHub* hub_ = nullptr;
    uint64_t nextSeq_ = 1;
    std::vector<Pending> queue_;
    std::vector<Pending> ready_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    bool verbose_ = false;
};

}  // namespace engine::sdk
