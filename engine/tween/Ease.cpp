/*
 * Maps linear progress to eased progress with closed formulas, and maps eases to and from their
 * names. Evaluate settles both ends before its switch, so the formulas run only for t strictly
 * between 0 and 1 and need not hit 0 or 1 exactly. The power and bounce cases share small helpers
 * in which an Out curve is the In curve mirrored, or the reverse, and an InOut curve is two
 * half-size copies that meet at 0.5. The name table is indexed by the enum's value, so its order
 * must follow the enum.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstring>

namespace engine::tween {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;             // overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half
// Length of one swing in units of progress, so about 3.3 swings fit into a tween.
constexpr float kElasticPeriod = 0.3f;
// Measured on u, which runs from -1 to 1 in InOutElastic, so one swing takes 0.225 of the
// progress.
constexpr float kElasticPeriodInOut = 0.45f;

// Four parabolas of one steepness, each shifted to its own lowest point. As n is d squared, each
// piece meets the next at exactly 1: at t = 1/d the first gives n/d² = 1, and the second gives
// 0.5² + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Returns t to the power n for n of 1 or more; a smaller n gives t itself.
float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i)
        r *= t;
    return r;
}
float InPow(float t, int n) {
    return Power(t, n);
}
// The In curve turned by half a turn: t = 0.5 with n = 2 gives 1 - 0.25 = 0.75.
float OutPow(float t, int n) {
    return 1.f - Power(1.f - t, n);
}
// With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves reach 0.5 in the middle.
float InOutPow(float t, int n) {
    if (t < 0.5f) return 0.5f * Power(2.f * t, n);
    return 1.f - 0.5f * Power(2.f * (1.f - t), n);
}

const char* const kNames[] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
constexpr int kCount = sizeof(kNames) / sizeof(kNames[0]);
// Catches a missing or extra name, but not two names swapped.
static_assert(kCount == static_cast<int>(Ease::InOutBounce) + 1, "one name per ease");
}  // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negated test because each comparison with NaN is false.
    if (!(t > 0.f)) return 0.f;  // NaN too
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // Tends to about 0.001 rather than 0 near the start; the early return above supplies
            // the true 0.
            return std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.f, 20.f * t - 10.f);
            return 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t));
            return 0.5f * (std::sqrt(1.f - (2.f * t - 2.f) * (2.f * t - 2.f)) + 1.f);
        case Ease::InBack:
            // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
            return t * t * ((kBack + 1.f) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1.f;
            return u * u * ((kBack + 1.f) * u + kBack) + 1.f;
        }
        case Ease::InOutBack: {
            float u = 2.f * t;
            if (u < 1.f) return 0.5f * (u * u * ((kBackInOut + 1.f) * u - kBackInOut));
            u -= 2.f;
            return 0.5f * (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f);
        }
        case Ease::InElastic: {
            float s = kElasticPeriod / 4.f;
            float u = t - 1.f;
            return -std::pow(2.f, 10.f * u) * std::sin((u - s) * (2.f * kPi) / kElasticPeriod);
        }
        case Ease::OutElastic: {
            // A quarter period of shift puts the sine at -1 when t is 0, so the curve starts at 1
            // - 1 = 0.
            float s = kElasticPeriod / 4.f;
            return std::pow(2.f, -10.f * t) * std::sin((t - s) * (2.f * kPi) / kElasticPeriod) + 1.f;
        }
        case Ease::InOutElastic: {
            float s = kElasticPeriodInOut / 4.f;
            float u = 2.f * t - 1.f;
            if (u < 0.f)
                return -0.5f * std::pow(2.f, 10.f * u) *
                       std::sin((u - s) * (2.f * kPi) / kElasticPeriodInOut);
            return 0.5f * std::pow(2.f, -10.f * u) * std::sin((u - s) * (2.f * kPi) / kElasticPeriodInOut) +
                   1.f;
        }
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half squeezes a whole bounce curve into half the time and height: t = 0.25
            // gives 0.5 * (1 - OutBounce(0.5)), about 0.117.
            if (t < 0.5f) return 0.5f * (1.f - OutBounce(1.f - 2.f * t));
            return 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

const char* EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    // The range check matters because an Ease can be cast from any integer.
    return i >= 0 && i < kCount ? kNames[i] : "?";
}

// The match is exact, case included. On failure `out` keeps its old value, so a caller can preset
// a default.
bool ParseEase(const char* name, Ease& out) {
    if (!name) return false;
    for (int i = 0; i < kCount; ++i)
        if (std::strcmp(kNames[i], name) == 0) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

}  // namespace engine::tween
