/*
 * Owns the tweens of one world and steps them once a frame. The first lookup through Of attaches
 * the manager: it seeds the cosmetic generator and registers Update for the Tweens phase. Killing
 * only marks a tween, and Update erases the dead ones, with those now played by a sequence, after
 * its walk. Callbacks may therefore add or kill tweens while the list is being walked.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

Vector3 CosmeticRandom::OnUnitSphere() {
    // Uniform on the sphere: z uniform in [-1, 1], angle uniform around it.
    float z = Range(-1.f, 1.f);
    float a = Range(0.f, 2.f * Mathf::PI);
    // Radius of the circle at height z, so the vector has length 1: z = 0.6 gives r = 0.8. The max
    // keeps rounding from passing a negative number to sqrt.
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

TweenManager::~TweenManager() {
    // Handles may outlive the world: they read as inactive from now on.
    for (auto& t : tweens_)
        t->killed = true;
}

TweenManager& TweenManager::Of(World& world) {
    TweenManager& m = world.GetService<TweenManager>();
    if (!m.world_) m.Attach(world);
    return m;
}

TweenManager& TweenManager::Current() {
    return Of(World::Current());
}

void TweenManager::Attach(World& world) {
    world_ = &world;
    random_.Seed(static_cast<uint64_t>(Random::seed()) * 0x2545F4914F6CDD1Dull + 1);
    tweens_.reserve(256);
    world.AddPhase(Phase::Tweens, PhaseRank::Tweens, [this] { Update(); });
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    // The frame stamp makes Update skip the tween until a later frame, so it is not charged a
    // delta that began before it existed.
    core->createdFrame = world_->timeState().frame;
    tweens_.push_back(std::move(core));
}

void TweenManager::Update() {
    const TimeState& ts = world_->timeState();
    // New tweens made by callbacks land past n and start next frame.
    size_t n = tweens_.size();
    // Indexed, not iterated: a callback may push a tween and reallocate the vector. The raw
    // pointer stays valid because the core itself does not move and nothing is erased before the
    // loop ends.
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = tweens_[i].get();
        // The walk is memory-bound: fetch later tweens, and what the nearer ones will touch, while this one
        // works.
        if (i + 8 < n) __builtin_prefetch(tweens_[i + 8].get());
        if (i + 4 < n) {
            const detail::TweenCore* ahead = tweens_[i + 4].get();
            __builtin_prefetch(ahead->targetLife.get());
            __builtin_prefetch(ahead->hotTarget);
        }
        if (!t->alive() || t->inSequence) {
            dirty_ = true;
            continue;
        }
        if (t->TargetGone()) {
            t->killed = true;
            dirty_ = true;
            continue;
        }
        if (t->createdFrame >= ts.frame) continue;
        CallGuarded([&] { t->Advance(t->unscaled ? ts.unscaledDelta : ts.delta); },
                    [&](const char* what) {
                        Log::Error(std::string("Tween threw while updating and is killed: ") + what);
                        t->killed = true;
                    });
        if (!t->alive()) dirty_ = true;
    }
    if (dirty_) {
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                     [](const auto& t) { return !t->alive() || t->inSequence; }),
                      tweens_.end());
        dirty_ = false;
    }
}

int TweenManager::Kill(const void* target, bool complete) {
    // Tweens without a target have a null key, so a null argument would otherwise match all of
    // them.
    if (!target) return 0;
    int count = 0;
    // Tweens a completion callback makes for the same target survive: only those present now are killed.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = tweens_[i].get();
        if (!t->alive() || t->inSequence || t->targetKey != target) continue;
        ++count;
        if (complete && !t->TargetGone()) t->JumpToEnd(true);
        // Set even after JumpToEnd: an endless tween only reaches the end of its current cycle
        // there and would play on.
        t->killed = true;
        dirty_ = true;
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = tweens_[i].get();
        if (!t->alive() || t->inSequence) continue;
        ++count;
        if (complete && !t->TargetGone()) t->JumpToEnd(true);
        t->killed = true;
        dirty_ = true;
    }
    return count;
}

// Dead tweens stay in the list until the next Update, so the state of each is checked here.
bool TweenManager::IsTweening(const void* target) const {
    for (const auto& t : tweens_)
        if (t->alive() && !t->inSequence && t->targetKey == target && !t->TargetGone()) return true;
    return false;
}

int TweenManager::activeCount() const {
    int c = 0;
    for (const auto& t : tweens_)
        if (t->alive() && !t->inSequence && !t->TargetGone()) ++c;
    return c;
}

}  // namespace engine::tween
