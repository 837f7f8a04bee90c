#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box };

// A value that is either constant (min == max) or drawn uniformly between two constants per particle.
struct MinMaxFloat {
    float min = 0, max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float constant() const { return max; }
    float Evaluate(float t01) const { return min + (max - min) * t01; }
};

// One live particle. Positions are in the system's simulation space.
struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    Color startColor;
    Color color;
    float startSize = 1;
    float size = 1;
    float rotation = 0;  // degrees about the view axis
    float remainingLifetime = 0;
    float startLifetime = 1;
};

// CPU particles in a fixed pool of main().maxParticles: nothing is allocated while it runs, and emission
// beyond the pool is dropped. Simulated once a frame on the frame's scaled time (after late updates), with
// its own random stream so effects never shift the gameplay draws.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.f;
        bool loop = true;
        float startDelay = 0.f;
        MinMaxFloat startLifetime{5.f};
        MinMaxFloat startSpeed{5.f};
        MinMaxFloat startSize{1.f};
        MinMaxFloat startRotation{0.f};
        Color startColor = Color::white();
        float gravityModifier = 0.f;
        float simulationSpeed = 1.f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    };
    struct Burst {
        float time = 0.f;  // seconds into each cycle
        int count = 0;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f;  // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.f;
        float angle = 25.f;  // cone half-angle in degrees
        Vector3 boxSize{1.f};
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white();  // multiplied into the start colour, from birth to death
        Color end = Color::white();
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.f;  // multipliers of the start size, from birth to death
        float end = 1.f;
    };

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }
    ShapeModule& shape() { return shape_; }
    ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
    SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }

    // Starts (or resumes when paused); a system already playing goes on unchanged. Children's systems too
    // unless withChildren is false.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles at once, playing or not.
    void Emit(int count);

    // Playing from Play until Stop, or until a non-looping system has emitted its duration and its last
    // particle died. False while paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool IsAlive() const { return count_ > 0 || emitting_; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }
    int particleCount() const { return count_; }
    // The live particles, particleCount() of them, contiguous.
    const Particle* particles() const { return pool_.data(); }
    size_t poolCapacity() const { return pool_.capacity(); }
    uint64_t totalEmitted() const { return totalEmitted_; }

    // Seed of the system's own random stream; 0 derives one from the instance.
    uint32_t randomSeed() const { return seed_; }
    void SetRandomSeed(uint32_t seed);

    // World-space box around the live particles.
    Bounds particleBounds() const;

    // One simulation step of the frame's time; the render registry's late phase calls it.
    void Tick();
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_REFLECT_ACCESS(ParticleSystem);
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);
    void EnsurePool();
    bool EmitOne();
    float Next01();
    void EmitOver(double from, double to);

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    ColorOverLifetimeModule colorOverLifetime_;
    SizeOverLifetimeModule sizeOverLifetime_;

    std::vector<Particle> pool_;
    int count_ = 0;
    double time_ = 0;
    double delayLeft_ = 0;
    double emitCarry_ = 0;
    uint64_t totalEmitted_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    uint32_t seed_ = 0;
    uint32_t rng_ = 1;
};

}  // namespace engine
