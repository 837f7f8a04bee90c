/*
 * Times a physics step and a raycast on the same field of static boxes, trigger zones and walking
 * capsules. Each case creates its world first and then fills it. The walkers set their own
 * velocity in every fixed update, and the zones count enters and exits in a global, which the step
 * case clears after its warm-up and reports per step.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

// Walks its body in a circle by setting the velocity, as the player's controller does.
class Walker : public engine::Component {
public:
    // Heading in radians. At 0.02 a fixed step, a full circle takes about 314 steps.
    float phase = 0;
    void FixedUpdate() override {
        phase += 0.02f;
        auto* rb = GetComponent<engine::Rigidbody>();
        // The vertical speed is passed through unchanged, so gravity and contacts still decide it.
        rb->SetVelocity({3.f * std::cos(phase), rb->velocity().y, 3.f * std::sin(phase)});
    }
};

// Shared by all zones, and it outlives each world, so a case that reports it must clear it first.
int g_triggerEvents = 0;

class Counter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++g_triggerEvents; }
    void OnTriggerExit(engine::Collider&) override { ++g_triggerEvents; }
};

// A 60 x 60 field: ground, 250 static props, 30 trigger zones and 20 walking capsule bodies (300 colliders).
void BuildField() {
    engine::GameObject::Create("Ground")->AddComponent<engine::PlaneCollider>();
    for (int i = 0; i < 250; ++i) {
        auto* prop = engine::GameObject::Create("Prop");
        // Rows of 17: prop 40 is in column 6, row 2, at x -7, z -20.6. The fifteenth and last row
        // holds 12.
        prop->transform().SetPosition(
            {-28.f + 3.5f * static_cast<float>(i % 17), 0.5f, -28.f + 3.7f * static_cast<float>(i / 17)});
        prop->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1, 0.6f});
    }
    for (int i = 0; i < 30; ++i) {
        auto* zone = engine::GameObject::Create("Zone");
        // Zones 3 wide stand 9 apart, which leaves gaps of 6 for walkers to leave one and enter
        // another.
        zone->transform().SetPosition(
            {-25.f + 9.f * static_cast<float>(i % 6), 1, -20.f + 9.f * static_cast<float>(i / 6)});
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->SetSize({3, 2, 3});
        box->SetIsTrigger(true);
        zone->AddComponent<Counter>();
    }
    for (int i = 0; i < 20; ++i) {
        auto* walker = engine::GameObject::Create("Walker");
        // 1.01 is half the capsule's height of 2 plus 0.01, so the bodies start just clear of the
        // ground.
        walker->transform().SetPosition(
            {-20.f + 2.1f * static_cast<float>(i), 1.01f, 1.7f * static_cast<float>(i % 5)});
        auto* capsule = walker->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(2.f);
        auto* rb = walker->AddComponent<engine::Rigidbody>();
        rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        // Staggered headings keep the walkers from moving in step: number 10 starts at 3 radians.
        walker->AddComponent<Walker>()->phase = 0.3f * static_cast<float>(i);
    }
}

// One frame holding exactly one fixed step: fixed updates, the physics step and the trigger pass.
void BM_PhysicsStep300Colliders20Bodies(benchmark::State& state) {
    engine::World world;
    BuildField();
    // Lets the bodies settle, and keeps the first overlaps out of the count cleared below.
    for (int i = 0; i < 50; ++i)
        world.Step(engine::Time::kFixedStep);
    g_triggerEvents = 0;
    for (auto _ : state)
        world.Step(engine::Time::kFixedStep);
    state.counters["triggerEventsPerStep"] =
        static_cast<double>(g_triggerEvents) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep300Colliders20Bodies)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    engine::World world;
    BuildField();
    world.Step(engine::Time::kFixedStep);
    engine::RaycastHit hit;
    float x = 0;
    for (auto _ : state) {
        // Sweeps x from -25 to just past 25 and starts again, so successive rays differ. Each
        // drops from height 10 while drifting 1 along x and 2 along z, to reach the ground near z
        // 5.
        x = x > 25 ? -25 : x + 0.37f;
        benchmark::DoNotOptimize(engine::Physics::Raycast({x, 10, 3}, {0.1f, -1, 0.2f}, hit));
    }
}
BENCHMARK(BM_Raycast);

}  // namespace
