/*
 * Turns elapsed time into eased values for single tweens and for sequences, and implements the
 * handles that configure them. Goto splits a time into loop index and fraction, ApplyAt adjusts
 * these for the loop type, and Apply writes the result; a sequence's Apply maps it onto its own
 * timeline and calls Goto on its children. Begin does the setup once, on the first move past the
 * delay or on a jump to the end, and from then on timing setters and sequence edits are refused.
 * Handles and sequences share one core, whose killed flag is checked again after callbacks, since
 * these can end it.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {
namespace detail {

// Sets started before calling Startup, so a later call just reports whether the tween still lives.
// A vanished target or a failed Startup kills the tween, and callers must stop on false.
bool TweenCore::Begin() {
    if (started) return !killed;
    started = true;
    loop_ = 0;
    // The duration is fixed from here on; a multiply is much quicker than a divide in the update.
    inverseDuration_ = duration > 0 ? 1.0 / duration : 0.0;
    if (TargetGone() || !Startup()) {
        killed = true;
        return false;
    }
    return true;
}

// Mirrors before easing, so a backward Yoyo loop retraces the values of the way out: loop 1 at
// fraction 0.25 evaluates the ease at 0.75. For Incremental the offset is the number of whole
// changes already made.
void TweenCore::ApplyAt(int loopIndex, double fraction) {
    double r = std::clamp(fraction, 0.0, 1.0);
    if (loopType == LoopType::Yoyo && (loopIndex & 1)) r = 1.0 - r;
    int offset = loopType == LoopType::Incremental ? loopIndex : 0;
    Apply(EaseAt(r), offset, loopIndex);
}

// The time includes the delay. With delay 0.5, duration 1 and 3 loops, time 2.75 gives position
// 2.25, hence loop 2 at fraction 0.25; a forward move from loop 0 first finishes loops 0 and 1.
void TweenCore::Goto(double time, bool forward) {
    if (killed) return;
    // A finished tween ignores forward moves, but a backward one reopens it so that a sequence can
    // play it in reverse.
    if (complete) {
        if (forward) return;
        complete = false;
    }
    forward_ = forward;
    double pos = time - delay;
    if (pos < -kEpsilon) {
        // Played back to before its start (inside a sequence): rest at the start values.
        if (!forward && started) {
            loop_ = 0;
            ApplyAt(0, 0.0);
        }
        // Leaving before Begin keeps the start values uncaptured while the delay runs.
        return;
    }
    if (!Begin()) return;
    if (pos < 0) pos = 0;

    // A timeline of no length (an empty sequence, an endless zero-length tween) ends at once.
    bool done = duration <= 0 || (loops >= 0 && pos + kEpsilon >= LoopedDuration());
    int target;
    double fraction;
    if (done) {
        // Names the end of the last loop, not the start of one past it: 3 loops of 1 second at
        // position 3 give loop 2 at fraction 1. An endless tween without length gets loop 0.
        target = std::max(loops, 1) - 1;
        fraction = 1.0;
    } else {
        // pos >= 0, so truncation is the floor (and needs no call into libm).
        double loopsIn = pos * inverseDuration_;
        // A position that falls just short of a loop boundary through rounding counts as the next
        // loop. The fraction can then dip slightly below 0, which ApplyAt clamps. The INT_MAX test
        // guards the cast, as converting a double beyond the range of int is undefined.
        double shifted = loopsIn + kEpsilon * inverseDuration_;
        target = shifted >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(shifted);
        fraction = loopsIn - static_cast<double>(target);
    }
    if (forward) {
        // Loops passed within this move each end, with their callback.
        while (loop_ < target) {
            ApplyAt(loop_, 1.0);
            if (killed) return;
            ++loop_;
            if (callbacks && callbacks->onStepComplete && !Call(callbacks->onStepComplete)) return;
        }
    }
    loop_ = target;
    ApplyAt(target, fraction);
    // A backward move ends here, so it neither runs these callbacks nor marks the tween complete.
    if (killed || !forward) return;
    if (callbacks && callbacks->onUpdate && !Call(callbacks->onUpdate)) return;
    if (done) {
        // Complete before the callbacks: a Kill(target, true) inside them leaves this one alone.
        complete = true;
        if (!callbacks) return;
        if (callbacks->onStepComplete && !Call(callbacks->onStepComplete)) return;
        if (callbacks->onComplete) Call(callbacks->onComplete);
    }
}

// Begin comes first, so a tween still in its delay captures its start values before it jumps.
void TweenCore::JumpToEnd(bool runOnComplete) {
    if (!alive() || !Begin()) return;
    int target;
    if (loops >= 0) {
        target = std::max(loops, 1) - 1;
    } else {
        target = loop_;
        // Odd Yoyo loops end at the start value. During loop 2 the target becomes loop 3, whose
        // fraction 1 is mirrored to 0.
        if (loopType == LoopType::Yoyo && (loop_ & 1) == 0) ++target;
    }
    // While this is set, CallWaypoint skips its callback for the waypoints jumped over.
    silent_ = true;
    forward_ = true;
    ApplyAt(target, 1.0);
    silent_ = false;
    loop_ = target;
    if (killed) return;
    complete = true;
    if (runOnComplete && callbacks && callbacks->onComplete) Call(callbacks->onComplete);
}

// Leaves started set, so a replay uses the start values captured the first time. A tween that has
// not started has nothing to write back.
void TweenCore::Rewind(bool writeStart) {
    if (started && writeStart && !killed) {
        silent_ = true;
        forward_ = false;
        ApplyAt(0, 0.0);
        silent_ = false;
    }
    loop_ = 0;
    complete = false;
}

// Latches a vanished target into killed, so later checks need only the flag.
bool TweenCore::TargetStillThere() {
    if (TargetGone()) killed = true;
    return !killed;
}

bool TweenCore::Call(const std::function<void()>& fn) {
    // A target destroyed since the tween last wrote (by an earlier callback or tween in this update) ends it
    // without its callbacks.
    if (!TargetStillThere()) return false;
    CallGuarded(fn, [](const char* what) { Log::Error(std::string("Tween callback threw: ") + what); });
    // Checked again because the callback may have killed the tween or destroyed its target; on
    // false the caller must not touch the values again.
    return TargetStillThere();
}

bool TweenCore::CallWaypoint(int index) {
    // Having no callback to run is no reason to stop, so the result still tells the caller whether
    // to go on.
    if (!callbacks || !callbacks->onWaypoint || silent_) return !killed;
    if (!TargetStillThere()) return false;
    CallGuarded([&] { callbacks->onWaypoint(index); },
                [](const char* what) { Log::Error(std::string("Tween waypoint callback threw: ") + what); });
    return TargetStillThere();
}

// ---- sequences ----

void SequenceCore::Add(std::shared_ptr<TweenCore> core, double start) {
    // The length is stored here once, so the child's delay and loops must be final before it is
    // added.
    double full = core->FullDuration();
    // Keeps entries sorted by start time, with equal starts in the order they were added. Apply
    // relies on this when it stops at the first child not yet due.
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), start,
                                [](double s, const Entry& e) { return s < e.start; });
    entries_.insert(pos, Entry{std::move(core), start, full});
    duration = std::max(duration, start + full);
}

void SequenceCore::Shift(double seconds) {
    // Moving all entries by the same amount keeps them sorted, and lastStart moves along so that a
    // later Join still lines up.
    for (auto& e : entries_)
        e.start += seconds;
    duration += seconds;
    lastStart += seconds;
}

void SequenceCore::RewindChildren(bool writeStart) {
    // Latest first, so the earliest child's start value is the one left on a shared property.
    for (size_t i = entries_.size(); i-- > 0;) {
        // -1 marks a child as not yet reached in this pass. It differs from any clamped time, so
        // even a step to time 0 gets through.
        entries_[i].last = -1;
        if (!entries_[i].core->killed) entries_[i].core->Rewind(writeStart);
    }
    lastTime_ = -1;
}

void SequenceCore::Rewind(bool writeStart) {
    RewindChildren(writeStart);
    // With no pass recorded, the next Apply does not rewind the children a second time.
    pass_ = -1;
    loop_ = 0;
    complete = false;
}

void SequenceCore::Apply(double eased, int, int loopIndex) {
    if (loopIndex != pass_) {
        bool forwardPass = !(loopType == LoopType::Yoyo && (loopIndex & 1));
        // A new forward pass plays its children again; Restart puts them back at their start values first.
        if (pass_ >= 0 && forwardPass) RewindChildren(loopType != LoopType::Yoyo);
        pass_ = loopIndex;
    }
    double t = std::clamp(eased, 0.0, 1.0) * duration;
    // An ease that swings back makes t drop within a forward pass; the children are then played
    // backwards for that step.
    bool forward = forward_ && t >= lastTime_;
    lastTime_ = t;
    auto step = [&](Entry& e, double local, bool fwd) {
        double clamped = std::min(std::max(local, 0.0), e.full);
        // A finished child stays clamped at its full length and is skipped here, so it no longer
        // overwrites a property that a later child has taken over.
        if (clamped == e.last) return;
        e.last = clamped;
        TweenCore& c = *e.core;
        if (c.killed) return;
        // A lost target ends this child alone; the rest of the sequence plays on.
        if (c.TargetGone()) {
            c.killed = true;
            return;
        }
        c.Goto(clamped, fwd);
    };
    if (forward) {
        for (size_t i = 0; i < entries_.size() && !killed; ++i) {
            Entry& e = entries_[i];
            if (t - e.start < -kEpsilon) break;
            step(e, t - e.start, true);
        }
    } else {
        for (size_t i = entries_.size(); i-- > 0 && !killed;) {
            Entry& e = entries_[i];
            // Children not yet reached are skipped, since stepping them would capture start values
            // before their turn.
            if (e.last < 0) continue;
            step(e, t - e.start, false);
        }
    }
}

void SequenceCore::JumpToEnd(bool runOnComplete) {
    if (!alive() || !Begin()) return;
    // An even number of Yoyo loops ends where it began, as does an endless Yoyo; 2 loops rewind
    // the children, 3 leave them at their ends.
    bool endsAtStart = loopType == LoopType::Yoyo && (loops < 0 || std::max(loops, 1) % 2 == 0);
    if (endsAtStart) {
        RewindChildren(true);
    } else {
        // Goes in start order, so a child that has not begun captures the values its predecessors
        // ended on. Children already complete are passed over and do not run their callbacks
        // again.
        for (size_t i = 0; i < entries_.size() && !killed; ++i) {
            Entry& e = entries_[i];
            TweenCore& c = *e.core;
            e.last = e.full;
            if (!c.alive()) continue;
            if (c.TargetGone()) {
                c.killed = true;
                continue;
            }
            c.JumpToEnd(runOnComplete);
        }
    }
    if (killed) return;
    complete = true;
    if (runOnComplete && callbacks && callbacks->onComplete) Call(callbacks->onComplete);
}

// ---- registration ----

Tween Register(std::shared_ptr<TweenCore> core, float duration) {
    // A NaN, infinite or negative duration becomes 0, and Goto then finishes the tween at its
    // first move past the delay.
    if (!std::isfinite(duration) || duration < 0) {
        Log::Warning("Tween duration " + FormatNumber(duration) + " is not a number of 0 or more; 0 used");
        duration = 0;
    }
    core->duration = duration;
    TweenManager::Current().Add(core);
    return Tween(std::move(core));
}

void TargetTransform(TweenCore& core, Transform& t) {
    // Converting to Object first gives the same key as TargetKey, so a lookup by target finds this
    // tween.
    const Object* o = &t;
    core.targetKey = o;
    core.targetLife = t.life();
}

}  // namespace detail

// ---- handles ----

namespace {
// Delay and loops feed the length a sequence stores for its children, so they are frozen once the
// tween starts or joins one. An empty handle is refused without a warning.
bool Timing(detail::TweenCore* c, const char* what) {
    if (!c) return false;
    if (c->started || c->inSequence) {
        Log::Warning(std::string("Tween: ") + what +
                     " after the tween started or joined a sequence is ignored");
        return false;
    }
    return true;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        // Drops a curve set earlier, so the latest call decides.
        core_->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // Copies the curve, so the caller's own may change or go away; the overload below shares it
    // instead.
    if (core_) core_->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
    if (core_) core_->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!Timing(core_.get(), "SetDelay")) return *this;
    core_->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!Timing(core_.get(), "SetLoops")) return *this;
    if (loops == 0) loops = 1;
    if (loops < -1) loops = -1;
    bool isSequence = dynamic_cast<detail::SequenceCore*>(core_.get()) != nullptr;
    // Goto ends a tween of no length at once, so it cannot loop for ever. A sequence is exempt
    // because its duration may still grow as tweens are added.
    if (loops < 0 && core_->duration <= 0 && !isSequence) {
        Log::Warning("Tween: endless loops need a duration above 0; the tween plays once");
        loops = 1;
    }
    // A sequence's Apply ignores the loop offset, so there is nothing for Incremental to build on.
    if (type == LoopType::Incremental && isSequence) {
        Log::Warning("Tween: a sequence loops with Restart or Yoyo; Incremental plays as Restart");
        type = LoopType::Restart;
    }
    core_->loops = loops;
    core_->loopType = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (Timing(core_.get(), "SetRelative")) core_->relative = relative;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (core_) core_->snapping = snapping;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (core_) {
        core_->targetKey = target;
        core_->targetLife = target ? target->life() : nullptr;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* key, const Object* owner) {
    if (core_) {
        core_->targetKey = key;
        core_->targetLife = owner ? owner->life() : nullptr;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->cb().onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->cb().onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->cb().onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int)> fn) {
    if (core_) core_->cb().onWaypoint = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || !core_->alive()) return;
    // The jump sets complete before killed is set below, so IsComplete still reports true
    // afterwards.
    if (complete && !core_->TargetGone()) core_->JumpToEnd(true);
    core_->killed = true;
}

void Tween::Complete() {
    if (core_ && core_->alive() && !core_->TargetGone()) core_->JumpToEnd(true);
}

bool Tween::IsActive() const {
    if (!core_ || !core_->alive() || core_->TargetGone()) return false;
    // A tween in a sequence stops with it.
    for (auto p = core_->parent.lock(); p; p = p->parent.lock())
        if (!p->alive() || p->TargetGone()) return false;
    return true;
}
bool Tween::IsComplete() const {
    return core_ && core_->complete;
}

float Tween::FullDuration() const {
    if (!core_) return 0;
    return core_->loops < 0 ? -1.f : static_cast<float>(core_->FullDuration());
}

// ---- sequence building ----

detail::SequenceCore* Sequence::sequence() const {
    return dynamic_cast<detail::SequenceCore*>(core_.get());
}

// Begin derives the inverse duration once, and a parent sequence stores this one's length, so
// growing it later would leave both out of date.
bool Sequence::Editable(const char* what) const {
    detail::SequenceCore* s = sequence();
    if (!s) return false;
    if (s->started || s->inSequence || !s->alive()) {
        Log::Error(std::string("Tween: ") + what +
                   " on a sequence that already plays, ended or sits in another "
                   "sequence is ignored");
        return false;
    }
    return true;
}

Sequence& Sequence::Place(double atTime, const Tween& t, const char* what) {
    if (!Editable(what)) return *this;
    detail::TweenCore* c = t.core_.get();
    if (!c || c == core_.get() || c->started || c->inSequence || !c->alive()) {
        Log::Error(std::string("Tween: ") + what +
                   " needs a tween that has not started and is in no sequence; "
                   "ignored");
        return *this;
    }
    // Must come before Add, which needs a finite length to place what follows.
    if (c->loops < 0) {
        Log::Warning(std::string("Tween: ") + what + " of an endless tween: inside a sequence it plays once");
        c->loops = 1;
    }
    c->inSequence = true;
    // The sequence's entry owns the child while the child refers back weakly, so the two do not
    // keep each other alive.
    c->parent = core_;
    detail::SequenceCore* s = sequence();
    s->Add(t.core_, atTime);
    // Set here but not for callbacks, so Join lines up with the last tween. Append A (1 s), Append
    // B (2 s), Join C (3 s): B and C both start at 1, and the next Append starts at 4.
    s->lastStart = atTime;
    return *this;
}

Sequence& Sequence::Append(const Tween& t) {
    detail::SequenceCore* s = sequence();
    // The 0 for an empty handle is a mere filler, as Place rejects such a sequence.
    return Place(s ? s->duration : 0.0, t, "Append");
}

Sequence& Sequence::Join(const Tween& t) {
    detail::SequenceCore* s = sequence();
    return Place(s ? s->lastStart : 0.0, t, "Join");
}

Sequence& Sequence::Insert(float atTime, const Tween& t) {
    return Place(std::isfinite(atTime) && atTime > 0 ? atTime : 0.0, t, "Insert");
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Lengthens the timeline without adding an entry, so the next Append starts after the gap, and
    // a trailing gap delays completion.
    if (Editable("AppendInterval") && std::isfinite(seconds) && seconds > 0) sequence()->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Editable("PrependInterval") && std::isfinite(seconds) && seconds > 0) sequence()->Shift(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (Editable("AppendCallback"))
        sequence()->Add(std::make_shared<detail::CallbackCore>(std::move(fn)), sequence()->duration);
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (Editable("InsertCallback"))
        sequence()->Add(std::make_shared<detail::CallbackCore>(std::move(fn)),
                        std::isfinite(atTime) && atTime > 0 ? atTime : 0.0);
    return *this;
}

// Registered while still empty, so it has to be filled before its first update: a sequence of no
// length completes at once.
Sequence NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Current().Add(core);
    return Sequence(std::move(core));
}

// ---- control ----

int Kill(const void* target, bool complete) {
    return TweenManager::Current().Kill(target, complete);
}
int Complete(const void* target) {
    // Goes through the manager's Kill with completion, so it shares its lookup and count.
    return TweenManager::Current().Kill(target, true);
}
int KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}
bool IsTweening(const void* target) {
    return TweenManager::Current().IsTweening(target);
}
int ActiveCount() {
    return TweenManager::Current().activeCount();
}
void SetShakeSeed(uint64_t seed) {
    TweenManager::Current().random().Seed(seed);
}

}  // namespace engine::tween
