// Headless frames of the game scene in play.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/GameScene.h"
#include "bench/tween/AllocationCounter.h"
#include "engine/ui/UISystem.h"

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
    bench::GameScene scene;
    // Play has already stepped 121 frames when it returns, so loading and the monsters' growth
    // fall outside the timed loop.
    if (std::string fault = scene.Play(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    engine::ui::UISystem* ui = engine::ui::UISystem::Find(*scene.world);
    const uint64_t rebuildsBefore = ui ? ui->rebuildCount() : 0;
    // Read after Play, because the allocation count and scene.lines are running totals: only their
    // growth over the loop is divided by the number of frames.
    long before = bench::AllocationCount();
    int linesBefore = scene.lines;
    for (auto _ : state)
        scene.world->Step(bench::GameScene::kFrame);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / frames);
    state.counters["logLines/frame"] =
        benchmark::Counter(static_cast<double>(scene.lines - linesBefore) / frames);
    // Without a UI system the counter is left out rather than reported as 0.
    if (ui)
        state.counters["uiRebuilds/frame"] =
            benchmark::Counter(static_cast<double>(ui->rebuildCount() - rebuildsBefore) / frames);
}
BENCHMARK(BM_GameSceneFrame)->Name("Headless/GameScenePlaying")->Unit(benchmark::kMicrosecond);

}  // namespace
