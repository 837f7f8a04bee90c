/*
 * Draws numbers through one replaceable source shared by the process. Random forwards each draw to
 * that source, either a seeded Mersenne Twister or a script of queued values. Both treat an empty
 * integer range alike, so swapping them does not change which calls consume a draw.
 */
#include "engine/core/Random.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {

namespace {
// An integer in [min, max) from uniform 32-bit words; an empty range (max <= min) draws nothing. The mapping
// is ours (multiply and reject), so one seed draws the same on every standard library.
int RangeOfWords(int min, int max, std::mt19937& next) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int. The high half of word * span is the
    // offset from min: for [1, 7) the word 3000000000 gives 18000000000, whose high half is 4, so
    // the result is 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    uint64_t m = static_cast<uint64_t>(static_cast<uint32_t>(next())) * span;
    // The threshold is a remainder of span and so below it: a low half of span or more can skip
    // the division.
    if (static_cast<uint32_t>(m) < span) {
        // Words that would favour the low values are drawn again.
        uint32_t threshold = static_cast<uint32_t>((uint64_t{1} << 32) % span);
        while (static_cast<uint32_t>(m) < threshold)
            m = static_cast<uint64_t>(static_cast<uint32_t>(next())) * span;
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}
}  // namespace

float RangeAt(float min, float max, float u) {
    float v = min + (max - min) * u;
    // std::clamp needs its bounds in order, hence the min and max.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

int MersenneSource::RangeInt(int min, int max) {
    return RangeOfWords(min, max, gen_);
}

float MersenneSource::RangeFloat(float min, float max) {
    // 24 bits map onto [0, 1] with both ends reachable.
    float u = static_cast<float>(gen_() >> 8) * (1.0f / 16777215.0f);
    return RangeAt(min, max, u);
}

// The report runs inside a destructor, so an onFailure that throws here would end the program.
ScriptedRandom::~ScriptedRandom() {
    if (!queue_.empty())
        Fail("scripted random: " + std::to_string(queue_.size()) + " queued value(s) left unread");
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
        // The caller still gets a number and goes on; if its range excludes 0, a second failure
        // follows.
        return 0.0;
    }
    double v = queue_.front();
    queue_.pop_front();
    return v;
}

int ScriptedRandom::RangeInt(int min, int max) {
    // As the generator: an empty range takes nothing from the queue.
    if (max <= min) return min;
    // The fraction is cut off: a queued 2.9 reads as 2.
    int v = static_cast<int>(Next("Range(int, int)"));
    // A value outside the range is reported but still returned unchanged.
    if (v < min || v >= max)
        Fail("scripted random: " + std::to_string(v) + " outside [" + std::to_string(min) + ", " +
             std::to_string(max) + ")");
    return v;
}

float ScriptedRandom::RangeFloat(float min, float max) {
    float v = static_cast<float>(Next("Range(float, float)"));
    float lo = std::min(min, max), hi = std::max(min, max);
    if (v < lo || v > hi)
        Fail("scripted random: " + FormatNumber(v) + " outside [" + FormatNumber(lo) + ", " +
             FormatNumber(hi) + "]");
    return v;
}

namespace {
struct RandomState {
    // Kept beside the source so that SetSource(nullptr) can build a generator from the last seed.
    uint32_t seed = 12345;
    std::shared_ptr<RandomSource> source = std::make_shared<MersenneSource>(12345);
};
RandomState& state() {
    static RandomState s;
    return s;
}
}  // namespace

// Also replaces a source set through SetSource, scripted ones included.
void Random::InitState(uint32_t seed) {
    state().seed = seed;
    state().source = std::make_shared<MersenneSource>(seed);
}
int Random::Range(int min, int max) {
    return state().source->RangeInt(min, max);
}
float Random::Range(float min, float max) {
    return state().source->RangeFloat(min, max);
}
float Random::value() {
    return state().source->RangeFloat(0.f, 1.f);
}
// A null source restarts the seed's sequence from its first draw; it does not resume where the
// earlier generator stopped.
void Random::SetSource(std::shared_ptr<RandomSource> source) {
    if (source)
        state().source = std::move(source);
    else
        state().source = std::make_shared<MersenneSource>(state().seed);
}
// The reference lasts only while the source is held: InitState or SetSource can end its life.
RandomSource& Random::source() {
    return *state().source;
}
uint32_t Random::seed() {
    return state().seed;
}

}  // namespace engine
