/*
 * Measures the cost of stepping a world, first empty as a baseline and then with many components
 * that each do one trivial update.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

struct Ticker : engine::Component {
    int n = 0;
    void Update() override { benchmark::DoNotOptimize(++n); }
};

void BM_EmptyFrame(benchmark::State& state) {
    engine::World world;
    for (auto _ : state)
        world.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

// Frame cost with N components that have an update hook; reported per component update.
void BM_ComponentUpdates(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        auto* parent = engine::GameObject::Create("p" + std::to_string(i));
        engine::GameObject::Create("c", &parent->transform())->AddComponent<Ticker>();
    }
    // One untimed step keeps the components' first frame out of the measure. With the argument
    // 1000 there are 2000 objects but 1000 updates per step.
    world.Step(1.0 / 60.0);
    for (auto _ : state)
        world.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComponentUpdates)->Arg(1000);

}  // namespace
