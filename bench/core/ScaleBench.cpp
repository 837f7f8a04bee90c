#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "bench/tween/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

// Frame costs at game scale: many components, deep hierarchies, objects made and destroyed every frame.
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A component with creation hooks but no per-frame hook: most of a scene.
struct Passive : engine::Component {
    int awakes = 0;
    void Awake() override { benchmark::DoNotOptimize(++awakes); }
};

struct Ticker : engine::Component {
    int n = 0;
    void Update() override { benchmark::DoNotOptimize(++n); }
};

// Settles the world for a few frames, then measures frames, with the heap allocations per frame as a
// counter (the target is zero).
void MeasureFrames(benchmark::State& state, engine::World& world) {
    for (int i = 0; i < 3; ++i)
        world.Step(kFrame);
    long before = bench::AllocationCount();
    for (auto _ : state)
        world.Step(kFrame);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_PassiveComponents(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i)
        engine::GameObject::Create("o")->AddComponent<Passive>();
    MeasureFrames(state, world);
}
BENCHMARK(BM_PassiveComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Chains eight objects deep, a Ticker on every object: each update tests activity through the whole chain.
void BM_DeepHierarchyUpdates(benchmark::State& state) {
    engine::World world;
    constexpr int kDepth = 8;
    for (int i = 0; i < state.range(0) / kDepth; ++i) {
        engine::Transform* parent = nullptr;
        for (int d = 0; d < kDepth; ++d) {
            auto* go = engine::GameObject::Create("n", parent);
            go->AddComponent<Ticker>();
            parent = &go->transform();
        }
    }
    MeasureFrames(state, world);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeepHierarchyUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Ten objects made and ten destroyed every frame with a populated scene: a box breaking into drops. The
// second argument makes every object of the scene an updating one (then the frame also runs their updates).
void BM_CreateDestroyChurn(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        auto* go = engine::GameObject::Create("o");
        if (state.range(1))
            go->AddComponent<Ticker>();
        else
            go->AddComponent<Passive>();
    }
    std::deque<engine::GameObject*> made;
    auto frame = [&] {
        for (int i = 0; i < 10; ++i) {
            auto* go = engine::GameObject::Create("drop");
            go->AddComponent<Ticker>();
            made.push_back(go);
        }
        while (made.size() > 20) {
            engine::Destroy(made.front());
            made.pop_front();
        }
        world.Step(kFrame);
    };
    for (int i = 0; i < 5; ++i)
        frame();
    long before = bench::AllocationCount();
    for (auto _ : state)
        frame();
    // What making and destroying the objects costs in heap allocations (the objects themselves and their
    // components are allocated one by one).
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CreateDestroyChurn)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

// A scene of N updating objects made, run for a frame and unloaded: the unload releases every component.
void BM_SceneUnload(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < state.range(0); ++i)
            engine::GameObject::Create("o")->AddComponent<Ticker>();
        world.Step(kFrame);
        state.ResumeTiming();
        world.UnloadScene();
        world.Step(kFrame);
    }
}
BENCHMARK(BM_SceneUnload)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
