/*
 * Runs a CPU particle effect: Tick scales the frame time for Simulate, which ages and moves the
 * live particles, then passes the elapsed part of the cycle to EmitOver for bursts and rate
 * emission. Live particles fill the first count_ slots of pool_, so a birth writes at count_ and a
 * death moves the last one into the gap. EnsurePool has to run before EmitOne, which takes its
 * limit from the pool's size.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem, 0);

namespace {
constexpr float kGravity = 9.81f;
// Floor for the cycle length: with a duration of 0 the emission loop in Simulate would use up none
// of its step.
constexpr double kMinDuration = 0.05;
// Rate times time summed in floats lands a hair under whole numbers; this keeps 10/s over 1 s at 10.
constexpr double kCarryEpsilon = 1e-6;
}  // namespace

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>())
        f(*p);
    // An inactive root is not visited by the search above.
    if (!gameObject().activeInHierarchy()) f(*this);
}

void ParticleSystem::Awake() {
    // rng_ starts at 1 in every instance, so without this call unseeded systems would draw the
    // same sequence.
    SetRandomSeed(seed_);
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
    seed_ = seed;
    uint64_t s = seed ? seed : GetInstanceID() * 0x9E3779B97F4A7C15ull;
    // Folds the high half in, so a seed made from the instance id uses all 64 bits; a given seed
    // such as 42 has no high half and stays 42.
    rng_ = static_cast<uint32_t>(s ^ (s >> 32));
    // Xorshift can never leave a zero state, so zero is swapped for another value.
    if (rng_ == 0) rng_ = 0x6D2B79F5u;
}

float ParticleSystem::Next01() {
    // xorshift32: small, fast and good enough for where a spark flies.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.f / 16777215.f);
}

void ParticleSystem::OnEnable() {
    RenderRegistry::Of(gameObject().world()).Add(this);
    if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* r = gameObject().world().FindService<RenderRegistry>()) r->Remove(this);
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::EnsurePool() {
    size_t want = static_cast<size_t>(std::max(0, main_.maxParticles));
    if (pool_.size() == want) return;
    // Only a change of maxParticles reallocates.
    pool_.resize(want);
    pool_.shrink_to_fit();
    count_ = std::min(count_, static_cast<int>(want));
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& p) {
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        if (p.playing_) return;
        p.EnsurePool();
        p.playing_ = true;
        p.emitting_ = true;
        // count_ is left alone, so particles from an earlier run live on into the new one.
        p.time_ = 0;
        p.emitCarry_ = 0;
        p.delayLeft_ = std::max(0.f, p.main_.startDelay);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& p) {
        // Simulate tests paused_ but not playing_, so after StopEmitting the remaining particles
        // still move and die.
        p.playing_ = false;
        p.emitting_ = false;
        p.paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.count_ = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& p) {
        if (p.playing_ || p.count_ > 0) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& p) { p.count_ = 0; });
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count; ++i)
        if (!EmitOne()) break;
}

bool ParticleSystem::EmitOne() {
    if (count_ >= static_cast<int>(pool_.size())) return false;
    Vector3 pos(0), dir(0, 0, 1);
    if (shape_.enabled) {
        switch (shape_.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // A uniform height and a uniform angle give a uniform direction on the sphere; z =
                // 0.6 gives a ring radius r of 0.8.
                float z = Next01() * 2.f - 1.f;
                float phi = Next01() * 2.f * Mathf::PI;
                float r = std::sqrt(std::max(0.f, 1.f - z * z));
                dir = {r * std::cos(phi), r * std::sin(phi), z};
                if (shape_.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::abs(dir.z);
                pos = dir * (shape_.radius * Next01());
                break;
            }
            case ParticleSystemShapeType::Cone: {
                // A point on the base disc; its slant grows with its distance from the axis.
                float rho = std::sqrt(Next01());
                float phi = Next01() * 2.f * Mathf::PI;
                // A draw of 0.25 gives rho 0.5, so an angle of 25 tilts by 12.5 degrees. The
                // square root spreads the points evenly over the disc.
                float tilt = Mathf::Clamp(shape_.angle, 0.f, 90.f) * Mathf::Deg2Rad * rho;
                pos = {rho * shape_.radius * std::cos(phi), rho * shape_.radius * std::sin(phi), 0};
                dir = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)};
                break;
            }
            case ParticleSystemShapeType::Box:
                pos = {(Next01() - 0.5f) * shape_.boxSize.x, (Next01() - 0.5f) * shape_.boxSize.y,
                       (Next01() - 0.5f) * shape_.boxSize.z};
                break;
        }
    }
    Particle& p = pool_[static_cast<size_t>(count_)];
    // Speed, lifetime, size and rotation each take a draw even when constant, so reordering these
    // calls changes how a seeded effect looks.
    float speed = main_.startSpeed.Evaluate(Next01());
    if (main_.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform& t = transform();
        // World particles are placed once at birth, so moving the object later does not drag them
        // along.
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // Kept above zero because Simulate divides by it.
    p.startLifetime = std::max(1e-3f, main_.startLifetime.Evaluate(Next01()));
    p.remainingLifetime = p.startLifetime;
    p.startSize = main_.startSize.Evaluate(Next01());
    p.size = sizeOverLifetime_.enabled ? p.startSize * sizeOverLifetime_.start : p.startSize;
    p.startColor = main_.startColor;
    p.color = colorOverLifetime_.enabled ? p.startColor * colorOverLifetime_.start : p.startColor;
    p.rotation = main_.startRotation.Evaluate(Next01());
    ++count_;
    ++totalEmitted_;
    return true;
}

void ParticleSystem::EmitOver(double from, double to) {
    // The range is half-open: a burst on the boundary between two steps fires once, in the later
    // one.
    for (const Burst& b : emission_.bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
    if (!emission_.enabled || emission_.rateOverTime <= 0) return;
    emitCarry_ += static_cast<double>(emission_.rateOverTime) * (to - from);
    // At 10/s and 0.016 s steps the carry gains 0.16 a step; the seventh reaches 1.12, emits one
    // and keeps 0.12.
    double whole = std::floor(emitCarry_ + kCarryEpsilon);
    emitCarry_ -= whole;
    // The epsilon can turn 0.9999999 into a whole 1, which leaves the carry slightly negative.
    if (emitCarry_ < 0) emitCarry_ = 0;
    for (int i = 0; i < static_cast<int>(whole); ++i)
        if (!EmitOne()) {
            // The pool is full: the rest of this step's emission is lost, as with a capped system.
            break;
        }
}

void ParticleSystem::Tick() {
    float dt = main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Simulate(dt * std::max(0.f, main_.simulationSpeed));
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || !(dt > 0)) return;
    EnsurePool();

    Vector3 gravity = Vec3::down * (kGravity * main_.gravityModifier);
    // Local velocities are in the object's axes, so world down is turned into them, anew each step
    // because the object may rotate.
    if (main_.simulationSpace == ParticleSystemSimulationSpace::Local && main_.gravityModifier != 0)
        gravity = transform().InverseTransformDirection(gravity);
    bool fade = colorOverLifetime_.enabled, grow = sizeOverLifetime_.enabled;
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) {
            // i is not advanced, since the particle moved in from the end still has to be aged.
            p = pool_[static_cast<size_t>(count_ - 1)];
            --count_;
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // Runs from 0 at birth towards 1 at death: 1 s left of 4 gives 0.75.
        float age = 1.f - p.remainingLifetime / p.startLifetime;
        if (fade) p.color = p.startColor * Color::Lerp(colorOverLifetime_.start, colorOverLifetime_.end, age);
        if (grow) p.size = p.startSize * Mathf::Lerp(sizeOverLifetime_.start, sizeOverLifetime_.end, age);
        ++i;
    }

    // Emission follows the ageing loop, so new particles are first moved in the next step.
    if (emitting_) {
        double step = dt;
        if (delayLeft_ > 0) {
            double used = std::min(delayLeft_, step);
            delayLeft_ -= used;
            step -= used;
        }
        double duration = std::max(kMinDuration, static_cast<double>(main_.duration));
        // A step longer than a cycle wraps more than once; the frame clamp keeps this to a few rounds.
        for (int guard = 0; step > 0 && guard < 64; ++guard) {
            // With duration 5, time_ 4.9 and a 0.3 s step, this emits over 4.9 to 5, wraps, then
            // emits over 0 to 0.2.
            double end = std::min(time_ + step, duration);
            EmitOver(time_, end);
            step -= end - time_;
            time_ = end;
            if (time_ >= duration) {
                if (main_.loop) {
                    time_ = 0;
                } else {
                    emitting_ = false;
                    break;
                }
            }
        }
    }
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

Bounds ParticleSystem::particleBounds() const {
    Bounds b(transform().position(), Vector3(0));
    if (count_ == 0) return b;
    bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Transform& t = transform();
    for (int i = 0; i < count_; ++i) {
        const Particle& p = pool_[static_cast<size_t>(i)];
        Vector3 w = local ? t.TransformPoint(p.position) : p.position;
        // The first particle replaces the initial box, which would otherwise pull in the object's
        // own position.
        if (i == 0)
            b = Bounds(w, Vector3(0));
        else
            b.Encapsulate(w);
    }
    b.Expand(main_.startSize.max);
    return b;
}

}  // namespace engine
