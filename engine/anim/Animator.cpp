/*
 * Runs state machines that animate transforms: SetController turns the controller's names into
 * indices, and each update then picks at most one state change, moves the clip time on, writes the
 * pose and calls the events passed. AnimatorSystem calls Advance from the Animation phase for
 * animators that are enabled, and OnEnable and OnDisable keep its list up to date. The setters and
 * Play only store values; Advance acts on them at the next update. Parameters, states and curve
 * bindings are vectors parallel to those of the controller or clip, so they have to be rebuilt
 * together. Event handlers may disable, destroy or reconfigure the animator, so events come last
 * and the code checks again after each call.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Methods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator, 0);

namespace {
// Event times and durations are single precision (0.2f is 0.200000003): the slack lets them fall on the frame
// their exact value does.
constexpr double kEpsilon = 1e-6;
// currentStateName returns a reference, so its result without a state needs an object that
// outlives the call.
const std::string kNoState;

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// The animators of a world, updated in enable order during the Animation phase.
class AnimatorSystem : public Service {
public:
    // The first call for a world hooks Update into its Animation phase; a set world_ keeps later
    // calls from adding a second callback, which would advance every animator twice per frame.
    static AnimatorSystem& Of(World& world) {
        auto& s = world.GetService<AnimatorSystem>();
        if (!s.world_) {
            s.world_ = &world;
            world.AddPhase(Phase::Animation, PhaseRank::Animators, [&s] { s.Update(); });
        }
        return s;
    }

    void Add(Animator* a) { list_.push_back({a, a->life()}); }
    void Remove(Animator* a) {
        // The entry is cleared, not erased, because an event handler can disable an animator while
        // Update walks the list by index. Erasing would shift the entries and make Update skip
        // one.
        for (auto& e : list_)
            if (e.animator == a) {
                e.animator = nullptr;
                dirty_ = true;
            }
    }

private:
    // The shared life record stays readable after the animator is gone, so Update can test
    // life->ptr before it touches the raw pointer.
    struct Entry {
        Animator* animator;
        std::shared_ptr<detail::Life> life;
    };

    void Update() {
        const TimeState& ts = world_->timeState();
        // The count is taken up front: animators enabled by event handlers are appended behind it
        // and wait for the next frame. Entries are reached by index since such an append may
        // reallocate the vector.
        size_t n = list_.size();
        for (size_t i = 0; i < n; ++i) {
            Animator* a = list_[i].animator;
            if (!a || !list_[i].life->ptr) {
                dirty_ = true;
                continue;
            }
            // An animator enabled in frame 10 is skipped in frame 10 and first advances in frame
            // 11.
            if (a->enabledFrame_ >= ts.frame || !a->isActiveAndEnabled()) continue;
            a->Advance(a->unscaled_ ? ts.unscaledDelta : ts.delta);
        }
        // Compaction waits until the walk is over; the remaining entries keep their order.
        if (dirty_) {
            list_.erase(std::remove_if(list_.begin(), list_.end(),
                                       [](const Entry& e) { return !e.animator || !e.life->ptr; }),
                        list_.end());
            dirty_ = false;
        }
    }

    World* world_ = nullptr;
    std::vector<Entry> list_;
    bool dirty_ = false;
};

Animator::~Animator() = default;

// Each enable appends a new entry, so an animator that is disabled and enabled again moves to the
// end of the update order.
void Animator::OnEnable() {
    enabledFrame_ = gameObject().world().timeState().frame;
    AnimatorSystem::Of(gameObject().world()).Add(this);
}

void Animator::OnDisable() {
    if (auto* s = gameObject().world().FindService<AnimatorSystem>()) s->Remove(this);
}

// Everything derived from the old controller is dropped first, including a pending Play and the
// record of warnings given. Speed and the choice of time are kept. With a null controller state_
// stays -1, which makes Advance do nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    paramNames_.clear();
    params_.clear();
    states_.clear();
    anyState_.clear();
    bindings_.clear();
    warned_.clear();
    state_ = -1;
    pendingPlay_ = -1;
    stateTime_ = 0;
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    for (const auto& p : c.parameters) {
        paramNames_.push_back(p.name);
        params_.push_back(Param{p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    // Swaps the names in a transition for indices, so updates need no string lookups. A transition
    // with an unknown name is dropped whole, because leaving out just the bad condition would let
    // it fire too easily.
    auto resolve = [&](const AnimatorTransition& t, const std::string& from, std::vector<Transition>& out) {
        Transition r{c.FindState(t.to), t.hasExitTime, t.exitTime, t.canTransitionToSelf, {}};
        bool ok = r.to >= 0 && (t.hasExitTime || !t.conditions.empty());
        for (const auto& cond : t.conditions) {
            int p = c.FindParameter(cond.parameter);
            ok = ok && p >= 0;
            if (ok) r.conditions.push_back(Condition{p, cond.mode, cond.threshold});
        }
        if (ok)
            out.push_back(std::move(r));
        else
            Log::Error(
                "Animator on '" + gameObject().name() + "': transition from " + from + " to '" + t.to +
                "' names an unknown state or parameter, or has no condition and no exit time; ignored");
    };
    size_t maxCurves = 0;
    for (const auto& s : c.states) {
        State st;
        for (const auto& t : s.transitions)
            resolve(t, "'" + s.name + "'", st.transitions);
        states_.push_back(std::move(st));
        if (s.clip) maxCurves = std::max(maxCurves, s.clip->curves.size());
    }
    for (const auto& t : c.anyStateTransitions)
        resolve(t, "any state", anyState_);
    // Room for the clip with the most curves lets Enter refill the bindings without allocating
    // during play.
    bindings_.reserve(maxCurves);

    int start = c.defaultStateIndex();
    if (start < 0 && !c.states.empty()) {
        Log::Error("Animator on '" + gameObject().name() + "': default state '" + c.defaultState +
                   "' does not exist; the first state is used");
        start = 0;
    }
    // The default state is entered at once but not posed; its pose and any events at time 0 come
    // with the first Advance.
    if (start >= 0) Enter(start, 0);
}

// Logs once per key until the controller is replaced, so a mistake repeated each frame does not
// flood the log. Parameter errors use the parameter name as key: after one for a name, later ones
// for it are silent even from another method.
void Animator::Warn(std::string_view key, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.emplace_back(key);
    Log::Warning("Animator on '" + gameObject().name() + "': " + message);
}

// Returns null on a missing controller, an unknown name or another type, which the setters treat
// as no change and the getters as false or 0. The pointer leads into params_ and is good only
// until the next SetController.
const Animator::Param* Animator::Find(std::string_view name, AnimatorParameterType type,
                                      const char* op) const {
    if (!controller_) {
        Warn("", std::string("it has no controller; ") + op + "('" + std::string(name) + "') is ignored");
        return nullptr;
    }
    for (size_t i = 0; i < paramNames_.size(); ++i) {
        if (paramNames_[i] != name) continue;
        if (params_[i].type == type) return &params_[i];
        Warn(name, std::string(op) + ": parameter '" + std::string(name) + "' is a " +
                       TypeName(params_[i].type) + ", not a " + TypeName(type));
        return nullptr;
    }
    Warn(name, std::string(op) + ": parameter '" + std::string(name) + "' does not exist");
    return nullptr;
}

Animator::Param* Animator::Find(std::string_view name, AnimatorParameterType type, const char* op) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->Find(name, type, op));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = Find(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = Find(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = Find(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::HasParameter(std::string_view name) const {
    return std::find(paramNames_.begin(), paramNames_.end(), name) != paramNames_.end();
}

// The name is resolved now, but the switch waits for Advance; a second Play before that replaces
// the first. Negative and non-finite times become 0. Times above 1 are kept: 1.25 on a looping
// clip of 2 seconds starts at 2.5 seconds, which is posed as 0.5.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Log::Warning("Animator on '" + gameObject().name() + "': Play('" + std::string(stateName) +
                     "') names no state of its controller; ignored");
        return;
    }
    pendingPlay_ = s;
    pendingTime_ = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0;
}

const std::string& Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return kNoState;
    return controller_->states[state_].name;
}

const AnimationClip* Animator::clip() const {
    if (!controller_ || state_ < 0) return nullptr;
    return controller_->states[state_].clip.get();
}

// The time is not wrapped, so a looping clip of 2 seconds gives 2.5 after 5 seconds. A state
// without a clip, or with one of no length, counts as finished and gives 1, so exit times up to 1
// are met at once.
float Animator::normalizedTime() const {
    const AnimationClip* c = clip();
    if (!c || c->duration <= 0) return state_ >= 0 ? 1.f : 0.f;
    return static_cast<float>(stateTime_ / c->duration);
}

// Negative speeds are refused because FireEvents expects time to run forward. At speed 0 the clip
// stands still, but transitions are still tested and the pose is still written.
void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) {
        Log::Warning("Animator on '" + gameObject().name() + "': speed " + FormatNumber(speed) +
                     " rejected: it must be a number of 0 or more");
        return;
    }
    speed_ = speed;
}

// The exit time and all conditions must hold together. Since time is not wrapped, an exit time of
// 2 on a looping clip means two full passes.
bool Animator::Holds(const Transition& t) const {
    if (t.hasExitTime && normalizedTime() + kEpsilon < t.exitTime) return false;
    for (const Condition& c : t.conditions) {
        const Param& p = params_[c.param];
        float value = p.type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Equality is tested on whole numbers, so it reads the int field and drops any
                // fraction of the threshold.
                ok = p.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = p.i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Any-state transitions come before those of the current state, and within a list the first that
// holds wins. The self check applies to any-state ones only: without it, a condition that stays
// true would restart its target every update. Needs a valid state_, which Advance checks.
const Animator::Transition* Animator::PickTransition() const {
    for (const Transition& t : anyState_)
        if ((t.to != state_ || t.toSelf) && Holds(t)) return &t;
    for (const Transition& t : states_[state_].transitions)
        if (Holds(t)) return &t;
    return nullptr;
}

// Only triggers tested by the taken transition are used up; others stay set for later updates.
void Animator::Take(const Transition& t) {
    for (const Condition& c : t.conditions)
        if (params_[c.param].type == AnimatorParameterType::Trigger) params_[c.param].b = false;
    Enter(t.to, 0);
}

void Animator::Enter(int state, double time) {
    state_ = state;
    stateTime_ = time;
    entered_ = true;
    bindings_.clear();
    const AnimationClip* c = clip();
    if (!c) return;
    for (const ClipCurve& curve : c->curves) {
        // Each curve gets a binding, even a null one, so that index i means the same curve here
        // and in Pose.
        Transform* t = curve.path.empty() ? &transform() : transform().Find(curve.path);
        if (!t)
            Warn("path:" + curve.path, "clip '" + c->name + "' animates '" + curve.path +
                                           "', which is not below this object; that curve is skipped");
        bindings_.emplace_back(t);
    }
}

void Animator::Advance(double dt) {
    if (!controller_ || state_ < 0) return;
    // Held for the update: an event may replace the controller.
    std::shared_ptr<const AnimatorController> hold = controller_;
    // Play wins over transitions, which are not tested in that update, so triggers stay set.
    // Otherwise transitions see the time reached by the previous update, as the clip has not moved
    // yet.
    if (pendingPlay_ >= 0) {
        int s = pendingPlay_;
        pendingPlay_ = -1;
        const AnimationClip* target = hold->states[s].clip.get();
        Enter(s, target ? pendingTime_ * target->duration : 0.0);
    } else if (const Transition* t = PickTransition()) {
        Take(*t);
    }
    double from = stateTime_;
    // Read and cleared before events run. With dt 0 the events at the start still fire once, and
    // not again in the next update.
    bool includeStart = entered_;
    entered_ = false;
    if (dt > 0) stateTime_ += dt * speed_ * hold->states[state_].speed;
    // Posing first lets event handlers see the objects where the new time puts them. Nothing may
    // follow FireEvents, since a handler may have destroyed this animator.
    Pose(stateTime_);
    FireEvents(from, stateTime_, includeStart);
}

void Animator::Pose(double time) {
    const AnimationClip* c = clip();
    if (!c || c->curves.empty()) return;
    // At 5 seconds a clip of 2 seconds is posed at 1 when it loops and at 2, its end, when it does
    // not.
    double t = c->duration <= 0 ? 0.0
               : c->loop        ? std::fmod(time, static_cast<double>(c->duration))
                                : std::min(time, static_cast<double>(c->duration));
    float ft = static_cast<float>(t);
    for (size_t i = 0; i < c->curves.size() && i < bindings_.size(); ++i) {
        Transform* tf = bindings_[i].get();
        // A null binding is a path that was not found or an object that has gone since; the other
        // curves still apply.
        if (!tf) continue;
        const ClipCurve& curve = c->curves[i];
        Vector3 v = curve.Evaluate(ft);
        switch (curve.property) {
            case ClipProperty::LocalPosition:
                tf->SetLocalPosition(v);
                break;
            case ClipProperty::LocalRotation:
                tf->SetLocalRotation(Quat::Euler(v));
                break;
            case ClipProperty::LocalScale:
                tf->SetLocalScale(v);
                break;
        }
    }
}

// Fires the events later than from and up to to, both shifted by the slack so that neighbouring
// updates share no event. An event at 0.200000003 fires in the update that ends at 0.2 and not in
// the one that starts there. includeStart also lets in events at from itself.
void Animator::FireEvents(double from, double to, bool includeStart) {
    const AnimationClip* c = clip();
    if (!c || c->events.empty()) return;
    int state = state_;
    // Held locally so that it can be read after a handler destroys this object; it must be tested
    // before any member is used.
    auto life = this->life();
    double d = c->duration;
    bool loop = c->loop && d > 0;
    // A long step can cross several passes. From 0.9 to 2.1 with a length of 1, passes 0 to 2 are
    // walked, and an event at 0.5 fires once, at 1.5.
    long firstPass = loop ? static_cast<long>(std::floor((from - kEpsilon) / d)) : 0;
    long lastPass = loop ? static_cast<long>(std::floor((to + kEpsilon) / d)) : 0;
    if (firstPass < 0) firstPass = 0;
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        double base = loop ? pass * d : 0.0;
        for (const ClipEvent& e : c->events) {
            // Stopping here relies on the events being in time order.
            if (e.time > d + kEpsilon) break;
            double at = base + e.time;
            bool after = includeStart ? at + kEpsilon >= from : at > from + kEpsilon;
            if (!after || at > to + kEpsilon) continue;
            int calls = anim::SendMethod(gameObject(), e.function);
            // The object may be gone, disabled or playing another clip now.
            if (!life->ptr || !isActiveAndEnabled() || state_ != state || clip() != c) return;
            if (calls == 0)
                Warn("event:" + e.function, "event '" + e.function + "' of clip '" + c->name +
                                                "' found no component with that method");
        }
    }
}

}  // namespace engine
