// Whole frames of the windowed backend under the offscreen driver (llvmpipe): a fixed 1/60 s world step,
// then the scene, UI and overlays drawn and shown, with glFinish each frame so the figure is real.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/game/GameScene.h"
#include "bench/sdl/WindowBench.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/backend/sdl/RenderScene.h"

namespace {
using namespace engine;

using bench::ProcessCpuSeconds;

// 200 cubes and 200 spheres of 768 triangles on a ground, lit, fogged, under the sky, with a text on top.
void BuildObjects400() {
    auto& settings = RenderSettings::Current();
    settings.SetFog(true);
    settings.SetFogMode(FogMode::ExponentialSquared);
    settings.SetFogDensity(0.02f);
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 14, -26});
    cam->transform().LookAt({0, 0, 6});
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({45, -30, 0});
    sdl_test::MakeShape("Ground", PrimitiveType::Plane, {0, 0, 6}, Color(0.4f, 0.7f, 0.35f), {6, 1, 6});
    for (int i = 0; i < 400; ++i) {
        // A grid of 20 by 20, 1.6 apart: object 45 is in column 5, row 2, at x -7.2, z -2.8.
        float x = static_cast<float>(i % 20) * 1.6f - 15.2f, z = static_cast<float>(i / 20) * 1.6f - 6.f;
        // Each object gets its own tint, and the channels stay within 0 to 1: the last one, 399,
        // gets about 0.965, 0.875 and 0.102.
        Color c(0.3f + 0.035f * static_cast<float>(i % 20), 0.4f + 0.025f * static_cast<float>(i / 20),
                0.9f - 0.002f * static_cast<float>(i));
        sdl_test::MakeShape("Prop", i % 2 ? PrimitiveType::Sphere : PrimitiveType::Cube, {x, 0.5f, z}, c);
    }
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    // The escapes are UTF-8 bytes, so the text holds characters beyond ASCII. A hex escape runs on
    // through any hex digits after it; here a space or an "l" ends each one.
    ui::Text* t = ui::CreateText("Score", &canvas->transform(), "Score 1234 \xE2\x98\x85 H\xC3\xA9llo", 80);
    t->SetColor(Color::white());
}

// The scene builder is a template argument, so each registered scene gets its own instance of the
// same measurement. Build runs once the window, the world and the content roots are there; warm-up
// frames follow, then the timed loop.
template <void (*Build)()>
void BM_Frame(benchmark::State& state) {
    SdlBackend backend;
    LaunchOptions o;
    o.screenWidth = static_cast<int>(state.range(0));
    o.screenHeight = static_cast<int>(state.range(1));
    if (!backend.Init(o)) {
        state.SkipWithError(("no window: " + backend.error()).c_str());
        return;
    }
    // A cap would add waiting to the wall-clock time that these benchmarks report.
    backend.SetFrameCap(0);
    backend.SetFinishEachFrame(true);
    double stepSeconds = 0, gatherSeconds = 0;
    {
        // The same seed for each run makes the scene's random draws repeat, so that runs can be
        // compared. The block around it ends the world before the backend is shut down.
        Random::InitState(1);
        World world;
        sdl_test::UseProjectContent();
        Build();
        // The first frames, with their one-time loading and set-up, are stepped and shown outside
        // the timing.
        for (int i = 0; i < 30; ++i) {
            world.Step(1.0 / 60.0);
            backend.Present();
        }
        double cpuStart = ProcessCpuSeconds();
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            world.Step(1.0 / 60.0);
            stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            backend.Present();
            // The stats are read after each Present and added up here, while the step is timed by
            // the clock above.
            gatherSeconds += backend.stats().gatherSeconds;
        }
        // Read once after the loop, so the draw calls are not averaged over the frames.
        state.counters["draw_calls"] = backend.stats().drawCalls;
        state.counters["ui_draw_calls"] = backend.stats().uiDrawCalls;
        state.counters["process_cpu_ms"] =
            (ProcessCpuSeconds() - cpuStart) / static_cast<double>(state.iterations()) * 1e3;
    }
    double n = static_cast<double>(state.iterations());
    // A rate is divided by the measured time, which is wall time under UseRealTime: 300 frames in
    // 3 s give 100.
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["step_ms"] = stepSeconds / n * 1e3;
    state.counters["lists_ms"] = gatherSeconds / n * 1e3;
    // What a frame takes beyond this sum is spent in the rest of Present.
    state.counters["outside_gl_ms"] = (stepSeconds + gatherSeconds) / n * 1e3;
    backend.Shutdown();
}

void RenderTestScene() {
    sdl_test::LoadRenderScene();
}

// The same scene with the 3D drawn at three quarters of the screen's resolution under a full-size UI.
void RenderTestScaled() {
    sdl_test::LoadRenderScene();
    // Set after the load, so that nothing the load does to the settings can replace it. At 624 x
    // 1344 the 3D is drawn at 468 x 1008, about 56% of the pixels.
    RenderSettings::Current().SetRenderScale(0.75f);
}

// The second size doubles both sides, so it has four times the pixels: comparing the two shows how
// much of a frame depends on resolution.
BENCHMARK_TEMPLATE(BM_Frame, RenderTestScene)
    ->Name("Frame/RenderTest")
    ->Args({624, 1344})
    ->Args({1248, 2688})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
// The stand-in for a game screen: a map, 50 props, six walking rigs, particles, a trail and a canvas.
void BenchScene() {
    SceneManager::LoadScene("BenchScene");
}

void BenchSceneScaled() {
    SceneManager::LoadScene("BenchScene");
    RenderSettings::Current().SetRenderScale(0.75f);
}

// The same scene's frames with no window: what the world costs without drawing.
void BM_BenchSceneHeadless(benchmark::State& state) {
    // Seed, warm-up and step length match BM_Frame, so this time can be set beside the step_ms of
    // Frame/BenchScene.
    Random::InitState(1);
    World world;
    sdl_test::UseProjectContent();
    BenchScene();
    for (int i = 0; i < 30; ++i)
        world.Step(1.0 / 60.0);
    for (auto _ : state)
        world.Step(1.0 / 60.0);
}
BENCHMARK(BM_BenchSceneHeadless)->Name("Headless/BenchScene")->Unit(benchmark::kMicrosecond);

BENCHMARK_TEMPLATE(BM_Frame, BenchScene)
    ->Name("Frame/BenchScene")
    ->Args({624, 1344})
    ->Args({1248, 2688})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_TEMPLATE(BM_Frame, BenchSceneScaled)
    ->Name("Frame/BenchSceneScale0.75")
    ->Args({624, 1344})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_TEMPLATE(BM_Frame, RenderTestScaled)
    ->Name("Frame/RenderTestScale0.75")
    ->Args({624, 1344})
    ->Args({1248, 2688})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_TEMPLATE(BM_Frame, BuildObjects400)
    ->Name("Frame/Objects400")
    ->Args({624, 1344})
    ->Args({1248, 2688})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// The game scene in play (six on the couches, the wild monster, the HUD) stepped and drawn each frame.
void BM_GameSceneFrame(benchmark::State& state) {
    // Must come before the backend's Init: the constructor resets Screen to its defaults, which
    // would undo the size of a window already open.
    bench::GameScene scene;
    SdlBackend backend;
    LaunchOptions o;
    o.screenWidth = static_cast<int>(state.range(0));
    o.screenHeight = static_cast<int>(state.range(1));
    if (!backend.Init(o)) {
        state.SkipWithError(("no window: " + backend.error()).c_str());
        return;
    }
    backend.SetFrameCap(0);
    backend.SetFinishEachFrame(true);
    double stepSeconds = 0;
    // A fault does not return here, so that the world and the window are still taken down in order
    // at the end.
    if (std::string fault = scene.Play(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
    } else {
        // Play steps the world without presenting it, so these are the scene's first drawn frames,
        // kept out of the timing.
        for (int i = 0; i < 30; ++i) {
            scene.world->Step(bench::GameScene::kFrame);
            backend.Present();
        }
        double cpuStart = ProcessCpuSeconds();
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            scene.world->Step(bench::GameScene::kFrame);
            stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            backend.Present();
        }
        double n = static_cast<double>(state.iterations());
        state.counters["draw_calls"] = backend.stats().drawCalls;
        state.counters["ui_draw_calls"] = backend.stats().uiDrawCalls;
        state.counters["process_cpu_ms"] = (ProcessCpuSeconds() - cpuStart) / n * 1e3;
        state.counters["step_ms"] = stepSeconds / n * 1e3;
    }
    // Locals are destroyed in reverse order, so without this the world inside scene would outlive
    // the backend, which is declared after it.
    scene.world.reset();
    backend.Shutdown();
}
BENCHMARK(BM_GameSceneFrame)
    ->Name("Frame/GameScenePlaying")
    ->Args({624, 1344})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

}  // namespace
