#pragma once

namespace engine::tween {

// Easing functions: progress 0..1 in, eased progress out (Back and Elastic overshoot). OutQuad is the default
// of every tween.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress; exactly 0 at t <= 0 and exactly 1 at t >= 1 for every ease.
float Evaluate(Ease ease, float t);
// Name of an ease as data uses it ("OutQuad"), and the reverse (false for an unknown name).
const char* EaseName(Ease ease);
bool ParseEase(const char* name, Ease& out);

}  // namespace engine::tween
