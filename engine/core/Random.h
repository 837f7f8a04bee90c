#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace engine {

// The value at fraction u (in [0, 1]) of the way from min to max. The product can round past the far end, so
// the result is held between the two ends (min > max works too).
float RangeAt(float min, float max, float u);

// A source of random draws. The engine's one generator uses the default source; tests may script one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Integer in [min, max), or min (drawing nothing) when max <= min.
    virtual int RangeInt(int min, int max) = 0;
    // Float in [min, max], both ends included; always one draw.
    virtual float RangeFloat(float min, float max) = 0;
};

class MersenneSource : public RandomSource {
public:
    explicit MersenneSource(uint32_t seed) : gen_(seed) {}
    int RangeInt(int min, int max) override;
    float RangeFloat(float min, float max) override;

private:
    std::mt19937 gen_;
};

// Hands out queued values in order. Running dry or being destroyed with values left unread is a failure,
// reported through onFailure (tests turn it into a test failure).
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    ~ScriptedRandom() override;
    ScriptedRandom& Push(double value) {
        queue_.push_back(value);
        return *this;
    }
    size_t remaining() const { return queue_.size(); }
    int RangeInt(int min, int max) override;
    float RangeFloat(float min, float max) override;

    std::function<void(const std::string&)> onFailure;

private:
    double Next(const char* what);
    void Fail(const std::string& message);
    std::deque<double> queue_;
};

// The engine's one generator.
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int min, int max);        // max excluded
    static float Range(float min, float max);  // both ends included
    static float value();                      // [0, 1], both ends included
    // Swaps in another source (tests); nullptr restores a seeded default.
    static void SetSource(std::shared_ptr<RandomSource> source);
    static RandomSource& source();
    static uint32_t seed();
};

}  // namespace engine
