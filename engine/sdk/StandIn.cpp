#include "engine/sdk/StandIn.h"

#include <algorithm>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine::sdk {

// sdk_ and known_ are not copied: assigning a fresh script resets the delay and rules but must not
// blank the name used in warnings or the list AddRule checks.
DeliveryScript& DeliveryScript::operator=(const DeliveryScript& other) {
    delayFrames = other.delayFrames;
    rules_ = other.rules_;
    return *this;
}

void DeliveryScript::DropNext(std::string_view callback, int count) {
    AddRule(callback, RuleKind::Drop, 0, count);
}

void DeliveryScript::DuplicateNext(std::string_view callback, int count) {
    AddRule(callback, RuleKind::Duplicate, 0, count);
}

void DeliveryScript::DelayNext(std::string_view callback, int extraFrames, int count) {
    AddRule(callback, RuleKind::Delay, std::max(0, extraFrames), count);
}

void DeliveryScript::AddRule(std::string_view callback, RuleKind kind, int extraFrames, int count) {
    if (count <= 0) return;
    // An unknown name only warns; the rule is still stored. known_ is empty until Bind, which
    // skips the check.
    if (!known_.empty() && std::find(known_.begin(), known_.end(), callback) == known_.end())
        Log::Warning("[" + sdk_ + "] The script names a callback this SDK never emits: '" +
                     std::string(callback) + "'");
    rules_.push_back(Rule{std::string(callback), kind, extraFrames, count});
}

// One input-phase hook for all the stand-ins of a world: a stand-in made while another one delivers its
// callbacks (attribution started from the ad SDK's ready callback) joins from the next frame on.
class StandInHub : public Service {
public:
    StandInHub() : world_(&World::Current()) {
        phase_ = world_->AddPhase(Phase::Input, PhaseRank::DeviceCallbacks, [this] { Run(); });
    }
    ~StandInHub() override { world_->RemovePhase(phase_); }

    void Add(StandIn* s) { members_.push_back(s); }
    void Remove(StandIn* s) {
        // During a run the slot is only nulled, since erasing would shift later members under
        // Run's index; Run compacts at the end.
        std::replace(members_.begin(), members_.end(), s, static_cast<StandIn*>(nullptr));
        if (!running_) Compact();
    }

private:
    void Run() {
        running_ = true;
        const size_t n = members_.size();
        for (size_t i = 0; i < n; ++i)
            if (members_[i]) members_[i]->Dispatch();
        running_ = false;
        Compact();
    }
    void Compact() { members_.erase(std::remove(members_.begin(), members_.end(), nullptr), members_.end()); }

    World* world_;
    int phase_ = 0;
    bool running_ = false;
    std::vector<StandIn*> members_;
};

StandIn::StandIn(std::string sdk, std::vector<std::string> callbacks)
    : sdk_(std::move(sdk)), callbacks_(std::move(callbacks)), world_(&World::Current()) {
    recorder_ = &world_->GetService<Recorder>();
    hub_ = &world_->GetService<StandInHub>();
    hub_->Add(this);
}

StandIn::~StandIn() {
    hub_->Remove(this);
}

void StandIn::Bind(DeliveryScript& script) {
    script_ = &script;
    script.sdk_ = sdk_;
    script.known_ = callbacks_;
}

void StandIn::Record(Recorder::Kind kind, std::string_view name, nlohmann::ordered_json data) {
    if (verbose_)
        Log::Info("[" + sdk_ + "] " + Recorder::KindName(kind) + " " + std::string(name) + " " +
                  data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    recorder_->Add(sdk_, kind, name, std::move(data));
}

void StandIn::RecordCall(std::string_view name, nlohmann::ordered_json data) {
    Record(Recorder::Kind::Call, name, std::move(data));
}

void StandIn::RecordEvent(std::string_view name, nlohmann::ordered_json data) {
    Record(Recorder::Kind::Event, name, std::move(data));
}

void StandIn::Emit(std::string_view callback, nlohmann::ordered_json data, std::function<void()> deliver) {
    bool drop = false;
    int copies = 1;
    int extra = 0;
    if (script_) {
        auto& rules = script_->rules_;
        // Every matching rule spends one use, even when another one drops the callback, and their
        // effects add up. With delayFrames 2, one duplicate rule and one delay of 5, a callback
        // emitted in frame 10 arrives twice in frame 17.
        for (auto& r : rules) {
            if (r.remaining <= 0 || r.callback != callback) continue;
            --r.remaining;
            switch (r.kind) {
                case DeliveryScript::RuleKind::Drop:
                    drop = true;
                    break;
                case DeliveryScript::RuleKind::Duplicate:
                    ++copies;
                    break;
                case DeliveryScript::RuleKind::Delay:
                    extra += r.extraFrames;
                    break;
            }
        }
        rules.erase(std::remove_if(rules.begin(), rules.end(), [](auto& r) { return r.remaining <= 0; }),
                    rules.end());
    }
    if (drop) {
        Record(Recorder::Kind::Dropped, callback, std::move(data));
        return;
    }
    int delay = std::max(0, script_ ? script_->delayFrames : 0) + extra;
    for (int i = 0; i < copies; ++i)
        queue_.push_back(Pending{frame() + delay, nextSeq_++, std::string(callback), data, deliver});
}

void StandIn::After(int frames, std::function<void()> step) {
    queue_.push_back(Pending{frame() + std::max(0, frames), nextSeq_++, {}, {}, std::move(step)});
}

void StandIn::Warn(std::string_view message) const {
    Log::Warning("[" + sdk_ + "] " + std::string(message));
}

void StandIn::Dispatch() {
    // Tick comes first so that something it emits with no delay can still arrive in this frame.
    Tick();
    if (queue_.empty()) return;
    // Whatever is emitted while dispatching waits for the next frame, so a handler that asks again cannot
    // loop within one frame.
    const uint64_t limit = nextSeq_;
    const int64_t now = frame();
    // Compacts in place: entries still waiting slide forward in their order, and the due ones
    // leave before a handler can add to queue_.
    auto keep = queue_.begin();
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->due <= now && it->seq < limit) {
            ready_.push_back(std::move(*it));
        } else {
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    queue_.erase(keep, queue_.end());
    if (ready_.empty()) return;
    // Due frames can differ within one batch: a step queued with 0 frames by a handler in frame 10
    // is due in 10 but runs in 11, ahead of what is due in 11.
    std::sort(ready_.begin(), ready_.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    std::vector<Pending> batch;
    batch.swap(ready_);
    for (Pending& p : batch) {
        // Recorded before the call, so the callback's entry precedes those of calls its handler
        // makes; steps have no name and are not recorded.
        if (!p.callback.empty()) Record(Recorder::Kind::Callback, p.callback, std::move(p.data));
        CallGuarded(p.fn, [&](const char* what) {
            Log::Error("[" + sdk_ + "] A handler of " +
                       (p.callback.empty() ? std::string("a step") : p.callback) + " threw: " + what);
        });
    }
    batch.clear();
    if (ready_.empty()) ready_.swap(batch);  // keeps the capacity for the next frame
}

}  // namespace engine::sdk
