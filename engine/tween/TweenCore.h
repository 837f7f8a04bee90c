#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::tween::detail {

// Due-time slack: a 1 s tween stepped by 1/60 completes on frame 60, and a single-precision duration (0.2f is
// 0.200000003) is reached on the frame its exact value is.
inline constexpr double kEpsilon = 1e-6;

// The timing shared by every tween: delay, loops, ease and callbacks. Its position is an absolute time (delay
// included), so a sequence can move its children to any point of its timeline; the kinds fill in Startup
// (capture start values) and Apply (write the value at an eased progress).
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Hot fields first and together: 2,000 tweens a frame read these and the kind's own values.
    double elapsed = 0;  // top level: accumulated time, delay included
    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool inSequence = false;
    bool unscaled = false;
    bool relative = false;
    bool snapping = false;
    int64_t createdFrame = 0;
    std::shared_ptr<const AnimationCurve> curve;
    std::shared_ptr<engine::detail::Life> targetLife;
    const void* targetKey = nullptr;
    const void* hotTarget = nullptr;  // what Apply writes, fetched ahead by the manager

    // Callbacks live apart, made when the first one is set.
    struct Callbacks {
        std::function<void()> onComplete, onStepComplete, onUpdate;
        std::function<void(int)> onWaypoint;
    };
    std::unique_ptr<Callbacks> callbacks;
    std::weak_ptr<TweenCore> parent;  // the sequence it plays in
    Callbacks& cb() {
        if (!callbacks) callbacks = std::make_unique<Callbacks>();
        return *callbacks;
    }

    bool alive() const { return !killed && !complete; }
    bool TargetGone() const { return targetLife && !targetLife->ptr; }
    double LoopedDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
    }
    double FullDuration() const { return delay + LoopedDuration(); }

    // Top-level update by one frame's delta.
    void Advance(double dt) {
        elapsed += dt;
        Goto(elapsed, true);
    }
    // Moves to `time` (delay included). Forward moves run the callbacks they pass; backward moves (inside a
    // playing-back sequence) only write values.
    void Goto(double time, bool forward);
    // Jumps to the end (the current cycle's end when endless) and runs OnComplete when asked.
    virtual void JumpToEnd(bool runOnComplete);
    // Back to the start of its first loop inside a restarting sequence, keeping the captured start values;
    // writes the start values when asked.
    virtual void Rewind(bool writeStart);

    // Runs a callback inside a boundary that logs exceptions, unless the target is gone; false when the tween
    // is dead afterwards (killed, or its target destroyed by the callback).
    bool Call(const std::function<void()>& fn);
    bool CallWaypoint(int index);
    // Kills the tween when its target is gone; false when it is dead.
    bool TargetStillThere();

protected:
    // Captures the start values; false when the target is gone.
    virtual bool Startup() = 0;
    // Writes the value at eased progress `eased`; `offsetLoops` is the number of whole changes to add
    // (Incremental loops), `loopIndex` the loop playing. A linear ease passes the time fraction in full
    // precision, which sequences need to reach their children's ends on the right frame.
    virtual void Apply(double eased, int offsetLoops, int loopIndex) = 0;

    bool Begin();
    void ApplyAt(int loopIndex, double fraction);
    double EaseAt(double r) const {
        if (curve) return curve->Evaluate(static_cast<float>(r));
        return ease == Ease::Linear ? r : Evaluate(ease, static_cast<float>(r));
    }

    double inverseDuration_ = 0;
    int loop_ = 0;         // loop playing since the start
    bool silent_ = false;  // jumping to the end: waypoint callbacks are skipped
    bool forward_ = true;  // direction of the move being applied
};

// A callback placed on a sequence's timeline.
class CallbackCore : public TweenCore {
public:
    explicit CallbackCore(std::function<void()> fn) {
        cb().onComplete = std::move(fn);
        ease = Ease::Linear;
    }

protected:
    bool Startup() override { return true; }
    void Apply(double, int, int) override {}
};

class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    struct Entry {
        std::shared_ptr<TweenCore> core;
        double start;
        double full;
        double last = -1;  // local time last applied; -1 before its first application of this pass
    };
    // Keeps entries in start order (stable).
    void Add(std::shared_ptr<TweenCore> core, double start);
    void Shift(double seconds);
    double lastStart = 0;

    void JumpToEnd(bool runOnComplete) override;
    void Rewind(bool writeStart) override;

protected:
    bool Startup() override { return true; }
    void Apply(double eased, int offsetLoops, int loopIndex) override;

private:
    void RewindChildren(bool writeStart);
    std::vector<Entry> entries_;
    int pass_ = -1;
    double lastTime_ = -1;
};

// Registers a new core with the current world's tween manager and returns its handle.
Tween Register(std::shared_ptr<TweenCore> core, float duration);
void TargetTransform(TweenCore& core, Transform& t);

}  // namespace engine::tween::detail
