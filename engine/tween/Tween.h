#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

// Tweens: a value moves from where it is when the tween starts to an end value over a duration, on game time.
//
//   engine::tween::Move(transform, target, 0.5f).SetEase(Ease::InQuint).SetDelay(0.5f).OnComplete([] { ...
//   });
//
// Timing: a tween created during frame N starts counting with frame N + 1 (as timed calls do); it captures
// its start values at its first update after the delay and completes on the first frame whose accumulated
// time reaches delay + duration x loops. Tweens update in the world's Tweens phase in creation order, so when
// several write one property the one created last wins. Scaled game time by default: nothing moves at time
// scale 0 unless SetUnscaled. A tween is killed silently when its target is destroyed; it keeps running while
// the target's object is inactive. The default ease is OutQuad.
//
// Completing (Complete, Kill with complete) jumps to the end values and runs OnComplete; per-loop and
// waypoint callbacks that the jump skips are not run. An endless tween completes at the end of its current
// cycle: Restart and Incremental at the current loop's end value, Yoyo back at its start value (its rest
// pose).
namespace engine::tween {

enum class LoopType {
    Restart,      // each loop starts over from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop goes on from the last one's end by the same change
};

// Shortest turns the shortest way to the end rotation; Beyond360 interpolates the Euler angles themselves, so
// (0, 720, 0) spins twice.
enum class RotateMode { Shortest, Beyond360 };

// For LookAt: the only Euler axis that turns (None: all).
enum class AxisConstraint { None, X, Y, Z };

// Full: each shake goes off in a random direction within `randomness` degrees of the reverse of the last one.
// Harmonic: the shakes stay close to one back-and-forth line in a plane.
enum class ShakeRandomness { Full, Harmonic };

struct PathOptions {
    // >= 0: the transform faces the point this fraction of the path ahead (stable up, no roll).
    float lookAhead = -1;
    // With lookAhead: the Euler z angle stays at its value when the tween starts.
    bool lockRotationZ = false;
    Vector3 up = Vec3::up;
};

namespace detail {
class TweenCore;
class SequenceCore;

// The key a tween is filed and found by: an engine object by its Object address (its class may put another
// base first, which moves the raw address), anything else (a material, a graphic's colour) by its own.
template <class T>
const void* TargetKey(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>)
        return static_cast<const Object*>(target);
    else
        return target;
}
}  // namespace detail

// Handle of a tween. Setters return the handle for chaining; a default handle is inert. SetDelay, SetLoops
// and SetRelative only take before the tween starts and before it joins a sequence.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // A curve from time 0..1 to progress (usually 0..1).
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetEase(std::shared_ptr<const AnimationCurve> curve);
    Tween& SetDelay(float seconds);
    // loops: a count, or -1 for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled (real) time: ignores the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Rounds written positions and values to whole numbers.
    Tween& SetSnapping(bool snapping = true);
    // The object Kill(target) and Complete(target) find it by; the tween dies with it.
    Tween& SetTarget(const Object* target);
    // Found by `key` (a material, a UI graphic...); dies with `owner` when given.
    Tween& SetTarget(const void* key, const Object* owner);
    template <class T>
    requires(!std::is_void_v<T>) Tween& SetTarget(const T* key, const Object* owner) {
        return SetTarget(detail::TargetKey(key), owner);
    }

    Tween& OnComplete(std::function<void()> fn);
    // After each loop, the last one included, before OnComplete.
    Tween& OnStepComplete(std::function<void()> fn);
    // After each update that wrote values.
    Tween& OnUpdate(std::function<void()> fn);
    // Path tweens: the index of each waypoint reached, 0 being the starting point.
    Tween& OnWaypoint(std::function<void(int)> fn);

    void Kill(bool complete = false);
    void Complete();
    // Until it completes or is killed (its delay included).
    bool IsActive() const;
    bool IsComplete() const;
    // Delay plus every loop, in seconds; negative for endless tweens.
    float FullDuration() const;
    explicit operator bool() const { return IsActive(); }

protected:
    std::shared_ptr<detail::TweenCore> core_;
    friend class Sequence;
};

// A timeline of tweens and callbacks, itself a tween (loops Restart or Yoyo, delay, OnComplete...). Only
// tweens that have not started (made in this frame) can be added; they then play only inside the sequence,
// each starting from the values in place when its turn comes.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& t);
    // At the start time of the last tween appended, joined or inserted.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float atTime, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

private:
    detail::SequenceCore* sequence() const;
    bool Editable(const char* what) const;
    Sequence& Place(double atTime, const Tween& t, const char* what);
};

Sequence NewSequence();

// ---- transforms (target: the transform) ----

Tween Move(Transform& t, const Vector3& to, float duration, bool snapping = false);
Tween MoveLocal(Transform& t, const Vector3& to, float duration, bool snapping = false);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween MoveLocalX(Transform& t, float to, float duration);
Tween MoveLocalY(Transform& t, float to, float duration);
Tween MoveLocalZ(Transform& t, float to, float duration);
Tween Rotate(Transform& t, const Vector3& toEuler, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateLocal(Transform& t, const Vector3& toEuler, float duration,
                  RotateMode mode = RotateMode::Shortest);
// Turns the world rotation to face a world point (as seen when the tween starts).
Tween LookAt(Transform& t, const Vector3& point, float duration,
             AxisConstraint constraint = AxisConstraint::None, const Vector3& up = Vec3::up);
Tween Scale(Transform& t, float to, float duration);
Tween Scale(Transform& t, const Vector3& to, float duration);
// Shakes the local position around its start and ends back there. vibrato: shakes per second; randomness in
// degrees (0..180); fadeOut shrinks the shakes to nothing by the end.
Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true,
                    ShakeRandomness mode = ShakeRandomness::Full);
// The same on the local rotation; strength in degrees per axis.
Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
// Springs toward start + punch and back, swinging vibrato times a second with shrinking swings, and ends at
// the start. elasticity (0..1) scales the swings past the start.
Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1, bool snapping = false);
Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
// Moves the world position to `to` in `jumps` hops of height `power`; the ease (or a custom curve) shapes the
// progress along the way and the hops follow it, landing exactly on `to`.
Tween Jump(Transform& t, const Vector3& to, float power, int jumps, float duration, bool snapping = false);
// Moves the world position through the waypoints in straight segments at an even speed. Waypoint 0 is the
// position when the tween starts; the given points are 1..n.
Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, const PathOptions& options = {});

// ---- plain values through a getter and a setter ----

namespace detail {
template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, const T& from, const T& to,
                float duration, bool hasFrom);
template <class T>
using ValueType = std::conditional_t<std::is_same_v<T, double>, float, T>;
}  // namespace detail

// Tweens a float, int, Vector2, Vector3 or Color from the getter's value at the start to `to`. An int is
// interpolated and rounded half to even. For a property of an object, SetTarget it so the tween finds and
// dies with it.
template <class T, class Getter, class Setter>
Tween To(Getter&& getter, Setter&& setter, T to, float duration) {
    using V = detail::ValueType<T>;
    return detail::MakeValue<V>(std::function<V()>(std::forward<Getter>(getter)),
                                std::function<void(V)>(std::forward<Setter>(setter)), V{}, static_cast<V>(to),
                                duration, false);
}
// Tweens from `from` to `to`, handing each value to the setter (counters, ramps).
template <class T, class Setter>
Tween FromTo(T from, T to, float duration, Setter&& setter) {
    using V = detail::ValueType<T>;
    return detail::MakeValue<V>(nullptr, std::function<void(V)>(std::forward<Setter>(setter)),
                                static_cast<V>(from), static_cast<V>(to), duration, true);
}
// Tweens only the alpha of a colour property.
Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);
// Tweens the world's time scale (engine::Time); values below 0 are held at 0.
Tween TimeScale(float to, float duration);

// ---- control by target (tweens at the top level; tweens inside a sequence go with their sequence) ----

// Kills the target's tweens in creation order, completing them first when asked; returns how many. Typed
// pointers go through detail::TargetKey, so a component is found whatever its class's first base.
int Kill(const void* target, bool complete = false);
template <class T>
requires(!std::is_void_v<T>) int Kill(const T* target, bool complete = false) {
    return Kill(detail::TargetKey(target), complete);
}
inline int Kill(const Object& target, bool complete = false) {
    return Kill(detail::TargetKey(&target), complete);
}
int Complete(const void* target);
template <class T>
requires(!std::is_void_v<T>) int Complete(const T* target) {
    return Complete(detail::TargetKey(target));
}
inline int Complete(const Object& target) {
    return Complete(detail::TargetKey(&target));
}
int KillAll(bool complete = false);
bool IsTweening(const void* target);
template <class T>
requires(!std::is_void_v<T>) bool IsTweening(const T* target) {
    return IsTweening(detail::TargetKey(target));
}
inline bool IsTweening(const Object& target) {
    return IsTweening(detail::TargetKey(&target));
}
// Running top-level tweens and sequences of the current world.
int ActiveCount();
// Reseeds the cosmetic stream shakes draw from (it starts from the engine's seed; never the gameplay
// generator).
void SetShakeSeed(uint64_t seed);

}  // namespace engine::tween
