#pragma once

#include <cstdint>

namespace engine {

// Frame clocks of the current world. Clocks accumulate in double; the float getters are what gameplay reads.
class Time {
public:
    static float deltaTime();  // scaled; the fixed step inside fixed updates
    static float unscaledDeltaTime();
    static float time();  // scaled seconds since the world started
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    // Rejects a negative or NaN scale with a log line and keeps the current one; returns whether it took.
    static bool SetTimeScale(float scale);
    static int64_t frameCount();
    static float realtimeSinceStartup();
    static bool inFixedTimeStep();
    // Longest scaled frame step; a longer real gap is cut to this for game time (not for unscaled time).
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
    static constexpr double kFixedStep = 0.02;
};

struct TimeState {
    double delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0;
    double fixedTime = 0, fixedAccumulator = 0;
    float scale = 1.f;
    int64_t frame = 0;
    bool inFixed = false;
};

}  // namespace engine
