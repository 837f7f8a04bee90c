/*
 * Reads the clock of the current world, so values can jump when another world becomes current.
 * Nothing here advances time; SetTimeScale is the one function that writes.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"

namespace engine {
namespace {
TimeState& ts() {
    return World::Current().timeState();
}
}  // namespace

float Time::deltaTime() {
    auto& t = ts();
    // During a fixed step this is the step's length, so code using deltaTime works in either kind
    // of update.
    return static_cast<float>(t.inFixed ? kFixedStep : t.delta);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(ts().unscaledDelta);
}
float Time::time() {
    return static_cast<float>(ts().time);
}
float Time::unscaledTime() {
    return static_cast<float>(ts().unscaledTime);
}
// Avoids the float's rounding: near 100000 seconds a float moves in steps of about 0.008.
double Time::timeAsDouble() {
    return ts().time;
}
double Time::unscaledTimeAsDouble() {
    return ts().unscaledTime;
}
float Time::fixedDeltaTime() {
    return static_cast<float>(kFixedStep);
}
float Time::fixedTime() {
    return static_cast<float>(ts().fixedTime);
}
float Time::timeScale() {
    return ts().scale;
}
int64_t Time::frameCount() {
    return ts().frame;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(ts().unscaledTime);
}
bool Time::inFixedTimeStep() {
    return ts().inFixed;
}

bool Time::SetTimeScale(float scale) {
    // NaN needs its own test because NaN < 0 is false. Zero is accepted.
    if (std::isnan(scale) || scale < 0.f) {
        Log::Warning("Time scale " + FormatNumber(scale) + " rejected: it must be a number of 0 or more");
        return false;
    }
    ts().scale = scale;
    return true;
}

}  // namespace engine
