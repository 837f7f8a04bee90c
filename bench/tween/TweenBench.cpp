#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/tween/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {
namespace tw = engine::tween;
using engine::Vector3;

constexpr int kTweens = 2000;
constexpr double kFrame = 1.0 / 60.0;
const char* const kKindNames[] = {"move", "rotate", "elastic scale", "shake", "path looking ahead", "value"};

std::vector<engine::Transform*> MakeObjects(int n) {
    std::vector<engine::Transform*> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.push_back(&engine::GameObject::Create("o" + std::to_string(i))->transform());
    return out;
}

// An endless tween of one kind, so that every iteration updates all of them.
void StartKind(int kind, engine::Transform& t, float* value, float duration) {
    switch (kind) {
        case 0:
            tw::MoveLocal(t, {3, 1, 2}, duration).SetLoops(-1, tw::LoopType::Yoyo);
            break;
        case 1:
            tw::RotateLocal(t, {0, 180, 0}, duration)
                .SetLoops(-1, tw::LoopType::Incremental)
                .SetEase(tw::Ease::Linear);
            break;
        case 2:
            tw::Scale(t, 1.5f, duration).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::OutElastic);
            break;
        case 3:
            tw::ShakePosition(t, duration, 0.5f).SetLoops(-1);
            break;
        case 4:
            tw::Path(t, {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, duration, {0.1f, true})
                .SetLoops(-1, tw::LoopType::Yoyo);
            break;
        default:
            tw::To([value] { return *value; }, [value](float x) { *value = x; }, 10.f, duration)
                .SetLoops(-1, tw::LoopType::Yoyo)
                .SetTarget(&t);
    }
}

// kind -1 mixes all six kinds in turn.
void Run(benchmark::State& state, int kind, bool wholeFrame) {
    engine::World world;
    auto objects = MakeObjects(kTweens);
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i)
        StartKind(kind < 0 ? i % 6 : kind, *objects[i], &values[i], 1.f + static_cast<float>(i % 5) * 0.1f);
    world.Step(kFrame);  // tweens start: start values taken, nothing more to allocate
    world.Step(kFrame);
    auto& manager = tw::TweenManager::Of(world);
    long before = bench::AllocationCount();
    for (auto _ : state) {
        if (wholeFrame)
            world.Step(kFrame);
        else
            manager.Update();
    }
    long allocations = bench::AllocationCount() - before;
    state.counters["tweens"] = tw::ActiveCount();
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kTweens);
    if (kind >= 0) state.SetLabel(kKindNames[kind]);
}

// The tween phase alone with 2,000 running local-position tweens: the figure to keep under 100 us.
void BM_Update2000Moves(benchmark::State& state) {
    Run(state, 0, false);
}
BENCHMARK(BM_Update2000Moves)->Unit(benchmark::kMicrosecond);

// The same inside a whole engine frame.
void BM_Frame2000Moves(benchmark::State& state) {
    Run(state, 0, true);
}
BENCHMARK(BM_Frame2000Moves)->Unit(benchmark::kMicrosecond);

// 2,000 running tweens, a sixth of each kind.
void BM_Update2000Mixed(benchmark::State& state) {
    Run(state, -1, false);
}
BENCHMARK(BM_Update2000Mixed)->Unit(benchmark::kMicrosecond);

// 2,000 running tweens of one kind each, to see what each costs.
void BM_Update2000OfKind(benchmark::State& state) {
    Run(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_Update2000OfKind)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
