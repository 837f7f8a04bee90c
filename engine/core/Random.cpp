#include "engine/core/Random.h"

#include "engine/core/Log.h"

namespace engine {

int MersenneSource::RangeInt(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(gen_);
}

float MersenneSource::RangeFloat(float min, float max) {
    // 24 bits map onto [0, 1] with both ends reachable.
    float u = static_cast<float>(gen_() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * u;
}

ScriptedRandom::~ScriptedRandom() {
    if (!queue_.empty()) Fail("scripted random: " + std::to_string(queue_.size()) + " queued value(s) left unread");
}

void ScriptedRandom::Fail(const std::string& message) {
    if (onFailure)
        onFailure(message);
    else
        Log::Error(message);
}

double ScriptedRandom::Next(const char* what) {
    if (queue_.empty()) {
        Fail(std::string("scripted random ran dry on ") + what);
        return 0.0;
    }
    double v = queue_.front();
    queue_.pop_front();
    return v;
}

int ScriptedRandom::RangeInt(int min, int max) {
    int v = static_cast<int>(Next("Range(int, int)"));
    if (max > min && (v < min || v >= max))
        Fail("scripted random: " + std::to_string(v) + " outside [" + std::to_string(min) + ", " +
             std::to_string(max) + ")");
    return v;
}

float ScriptedRandom::RangeFloat(float min, float max) {
    float v = static_cast<float>(Next("Range(float, float)"));
    float lo = std::min(min, max), hi = std::max(min, max);
    if (v < lo || v > hi)
        Fail("scripted random: " + std::to_string(v) + " outside [" + std::to_string(lo) + ", " +
             std::to_string(hi) + "]");
    return v;
}

namespace {
struct RandomState {
    uint32_t seed = 12345;
    std::shared_ptr<RandomSource> source = std::make_shared<MersenneSource>(12345);
};
RandomState& state() {
    static RandomState s;
    return s;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    state().seed = seed;
    state().source = std::make_shared<MersenneSource>(seed);
}
int Random::Range(int min, int max) { return state().source->RangeInt(min, max); }
float Random::Range(float min, float max) { return state().source->RangeFloat(min, max); }
float Random::value() { return state().source->RangeFloat(0.f, 1.f); }
void Random::SetSource(std::shared_ptr<RandomSource> source) {
    if (source)
        state().source = std::move(source);
    else
        state().source = std::make_shared<MersenneSource>(state().seed);
}
RandomSource& Random::source() { return *state().source; }
uint32_t Random::seed() { return state().seed; }

}  // namespace engine
