#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace engine::tween {

namespace detail {
class TweenCore;
}

// A small generator for cosmetic draws (shakes), apart from the engine's gameplay generator so that adding a
// shake never shifts a scripted or seeded gameplay draw.
class CosmeticRandom {
public:
    explicit CosmeticRandom(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed) { state_ = seed ^ 0x9E3779B97F4A7C15ull; }
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1]
    float Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777215.0f); }
    float Range(float min, float max) { return RangeAt(min, max, Value()); }
    Vector3 OnUnitSphere();

private:
    uint64_t state_ = 0;
};

// The tweens of one world: updated in its Tweens phase, in creation order.
class TweenManager : public Service {
public:
    TweenManager() = default;
    ~TweenManager() override;

    static TweenManager& Of(World& world);
    static TweenManager& Current();

    void Add(std::shared_ptr<detail::TweenCore> core);
    int Kill(const void* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* target) const;
    int activeCount() const;
    CosmeticRandom& random() { return random_; }

    // One frame of every top-level tween; the world's Tweens phase calls it.
    void Update();

private:
    void Attach(World& world);

    World* world_ = nullptr;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    CosmeticRandom random_;
    bool dirty_ = false;
};

}  // namespace engine::tween
