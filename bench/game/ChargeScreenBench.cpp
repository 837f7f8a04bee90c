// Headless frames of the game scene in play with the charge screen up.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/GameScene.h"
#include "bench/tween/AllocationCounter.h"
#include "game/menus/MenuUltimate.h"

namespace {

void BM_ChargeScreenFrame(benchmark::State& state) {
    bench::GameScene scene;
    if (std::string fault = scene.Play(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    Mirafen::MenuUltimate* screen = Mirafen::Game::GAME->menuUltimate.get();
    if (!screen) {
        state.SkipWithError("no charge screen");
        return;
    }
    screen->Display();
    const long period = state.range(0);
    // Without new runs: once every charge of the first is thrown.
    if (period == 0)
        for (int i = 0; i < 180; ++i)
            scene.world->Step(bench::GameScene::kFrame);
    long before = bench::AllocationCount();
    long frame = 0;
    for (auto _ : state) {
        if (period > 0 && ++frame % period == 0) {
            // The fight's end of a run, and the next run at once (which clears the last one).
            screen->Hide();
            screen->Display();
        }
        scene.world->Step(bench::GameScene::kFrame);
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
// A run every 4 s (240 frames), and the 21 charges of one run in flight.
BENCHMARK(BM_ChargeScreenFrame)
    ->Name("Headless/ChargeScreen")
    ->Arg(240)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
