/*
 * Tweens plain values through a getter and a setter. MakeValue checks the functions and registers
 * a ValueCore, which captures its start and end values in Startup and writes an interpolated value
 * through the setter at each Apply. The Lerp overloads do the arithmetic per type, and the alpha
 * and time-scale tweens are built on the same path through To.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {
namespace detail {
namespace {
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float Round(float v) {
    return std::nearbyint(v);
}

// Value at eased progress e after `offset` whole changes; exactly `to` at the end of the first loop.
float Lerp(float from, float to, float e, int offset, bool snap) {
    // Returning `to` itself avoids the rounding error of from + (to - from). Later loops build on
    // whole changes: from 10 to 20 with offset 2 and e = 0.5 gives 10 + 10 * 2.5 = 35.
    float v = offset == 0 && e == 1.f ? to : from + (to - from) * (static_cast<float>(offset) + e);
    return snap ? Round(v) : v;
}
int Lerp(int from, int to, float e, int offset, bool) {
    if (offset == 0 && e == 1.f) return to;
    // Worked in double because to - from can overflow an int and a float cannot hold every large
    // int.
    double v = from + (static_cast<double>(to) - from) * (offset + static_cast<double>(e));
    return static_cast<int>(std::nearbyint(v));
}
Vector2 Lerp(const Vector2& from, const Vector2& to, float e, int offset, bool snap) {
    return {Lerp(from.x, to.x, e, offset, snap), Lerp(from.y, to.y, e, offset, snap)};
}
Vector3 Lerp(const Vector3& from, const Vector3& to, float e, int offset, bool snap) {
    return {Lerp(from.x, to.x, e, offset, snap), Lerp(from.y, to.y, e, offset, snap),
            Lerp(from.z, to.z, e, offset, snap)};
}
// Snapping is ignored for colours: rounding would turn a channel of 0.4 into 0.
Color Lerp(const Color& from, const Color& to, float e, int offset, bool) {
    return {Lerp(from.r, to.r, e, offset, false), Lerp(from.g, to.g, e, offset, false),
            Lerp(from.b, to.b, e, offset, false), Lerp(from.a, to.a, e, offset, false)};
}
template <class T>
T Plus(const T& a, const T& b) {
    return a + b;
}

template <class T>
class ValueCore : public TweenCore {
public:
    ValueCore(std::function<T()> getter, std::function<void(T)> setter, const T& from, const T& to,
              bool hasFrom)
        : getter_(std::move(getter)), setter_(std::move(setter)), from_(from), to_(to), hasFrom_(hasFrom) {}

protected:
    bool Startup() override {
        // Read when the tween starts, not when it is made. With a given start value the getter is
        // not called, which is why MakeValue accepts an empty one then.
        start_ = hasFrom_ ? from_ : getter_();
        // For a relative tween `to_` is a change: a start of 5 and a `to_` of 3 end at 8.
        end_ = relative ? Plus(start_, to_) : to_;
        return true;
    }
    void Apply(double e, int offset, int) override {
        setter_(Lerp(start_, end_, static_cast<float>(e), offset, snapping));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T from_, to_, start_{}, end_{};
    bool hasFrom_;
};
}  // namespace

template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, const T& from, const T& to,
                float duration, bool hasFrom) {
    // Checked up front, since calling an empty std::function throws.
    if (!setter || (!hasFrom && !getter)) {
        Log::Error(
            "Tween of a value needs a setter (and a getter unless a start value is given); nothing tweens");
        return Tween();
    }
    return Register(std::make_shared<ValueCore<T>>(std::move(getter), std::move(setter), from, to, hasFrom),
                    duration);
}

// The template's body is in this source file, so other sources can link only to the types
// instantiated here. A new value type needs its own line.
template Tween MakeValue<float>(std::function<float()>, std::function<void(float)>, const float&,
                                const float&, float, bool);
template Tween MakeValue<int>(std::function<int()>, std::function<void(int)>, const int&, const int&, float,
                              bool);
template Tween MakeValue<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, const Vector2&,
                                  const Vector2&, float, bool);
template Tween MakeValue<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, const Vector3&,
                                  const Vector3&, float, bool);
template Tween MakeValue<Color>(std::function<Color()>, std::function<void(Color)>, const Color&,
                                const Color&, float, bool);
}  // namespace detail

Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
    if (!getter || !setter) {
        Log::Error("Tween of an alpha needs a colour getter and setter; nothing tweens");
        return Tween();
    }
    return To([getter] { return getter().a; },
              [getter, setter](float a) {
                  // The colour is read again at every write, so changes made to red, green or blue
                  // during the tween are kept.
                  Color c = getter();
                  c.a = a;
                  setter(c);
              },
              alpha, duration);
}

Tween TimeScale(float to, float duration) {
    // The clamp keeps an ease or curve that undershoots from setting a negative time scale.
    return To([] { return Time::timeScale(); }, [](float v) { Time::SetTimeScale(std::max(0.f, v)); }, to,
              duration);
}

}  // namespace engine::tween
