// Fixed steps of UI bodies in flight: the charge screen's load (21) and ten times more.
#include <benchmark/benchmark.h>

#include "bench/tween/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"

namespace {

void BM_UIBodiesStep(benchmark::State& state) {
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::Create("Charge");
        auto* rect = go->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta({150, 150});
        // 800.f makes the division a float one. With 21 bodies they start about 38 apart, from
        // -400 to about 362.
        rect->SetAnchoredPosition({-400.f + 800.f * i / n, -100});
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(250);
        body->SetFreezeRotation(true);
        // i % 3 - 1 gives -1, 0 or 1, so bodies in turn are pushed up and left, straight up, and
        // up and right.
        body->AddForce({10000.f * (i % 3 - 1), 150000});
    }
    // The first step after the bodies are created and pushed stays out of both the timing and the
    // allocation count.
    world.Step(0.02);
    long before = bench::AllocationCount();
    for (auto _ : state)
        world.Step(0.02);  // one fixed step a frame
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UIBodiesStep)->Arg(21)->Arg(210)->Unit(benchmark::kMicrosecond);

}  // namespace
