// The UI's share of a window frame under the offscreen driver (llvmpipe): a scene's canvas (the bench
// scene's twenty panels, or the render test's greeting, gauge and button) over a camera that only clears,
// against the same frame with the canvas hidden. The difference is what the 2D
// pass costs; ui_draw_calls is its batches.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/sdl/WindowBench.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/engine/backend/sdl/RenderScene.h"

namespace {
using namespace engine;

using bench::ProcessCpuSeconds;

template <const char* Scene>
void BM_UiFrame(benchmark::State& state) {
    const bool canvas = state.range(0) != 0;
    SdlBackend backend;
    LaunchOptions o;
    o.screenWidth = 624;
    o.screenHeight = 1344;
    if (!backend.Init(o)) {
        state.SkipWithError(("no window: " + backend.error()).c_str());
        return;
    }
    backend.SetFrameCap(0);
    backend.SetFinishEachFrame(true);
    {
        Random::InitState(1);
        World world;
        sdl_test::UseProjectContent();
        SceneManager::LoadScene(Scene);
        // Only the clear under the canvas: no sky, nothing in 3D.
        for (GameObject* go : world.roots()) {
            if (auto* cam = go->GetComponent<Camera>()) {
                cam->SetClearFlags(CameraClearFlags::SolidColor);
                cam->SetBackgroundColor(Color(0.3f, 0.5f, 0.3f, 1));
                cam->SetCullingMask(0);
            } else if (go->name() != "Canvas" || !canvas) {
                go->SetActive(false);
            }
        }
        for (int i = 0; i < 30; ++i) {
            world.Step(1.0 / 60.0);
            backend.Present();
        }
        double cpuStart = ProcessCpuSeconds();
        for (auto _ : state) {
            world.Step(1.0 / 60.0);
            backend.Present();
        }
        state.counters["ui_draw_calls"] = backend.stats().uiDrawCalls;
        state.counters["process_cpu_ms"] =
            (ProcessCpuSeconds() - cpuStart) / static_cast<double>(state.iterations()) * 1e3;
    }
    backend.Shutdown();
}
constexpr char kBenchScene[] = "BenchScene";
constexpr char kRenderTest[] = "RenderTest";
BENCHMARK_TEMPLATE(BM_UiFrame, kBenchScene)
    ->Name("UiFrame/BenchCanvas")
    ->ArgNames({"shown"})
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_TEMPLATE(BM_UiFrame, kRenderTest)
    ->Name("UiFrame/RenderTestCanvas")
    ->ArgNames({"shown"})
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace
