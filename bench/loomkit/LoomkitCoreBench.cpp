#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "loomkit/core/I18nManager.h"
#include "loomkit/core/MFBootstrapper.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/SoundManager.h"

namespace {

using Mirafen::Loomkit::MFManager;

// Quiet log, shipped and generated resources, saved data in a private folder.
void SetUpProcess() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    auto data =
        std::filesystem::temp_directory_path() / ("mirafen-bench-loomkit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    engine::Resources::SetRoots({std::filesystem::path(MIRAFEN_CONTENT_DIR) / "Resources",
                                 std::filesystem::path(MIRAFEN_GENERATED_DIR) / "Resources"});
}

// A world with the hub booted and its first frame run.
struct Booted {
    Booted() {
        SetUpProcess();
        world = std::make_unique<engine::World>();
        Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
        world->Step(1.0 / 60);
    }
    std::unique_ptr<engine::World> world;
    MFManager* hub() const { return MFManager::instance.get(); }
};

// A warm pooled play: the key's source exists, the clip is loaded, no interval holds it back.
void BM_PlayEffectWarmPool(benchmark::State& state) {
    Booted b;
    auto* sound = b.hub() ? b.hub()->soundManager() : nullptr;
    if (!sound || !sound->PlayEffect("Select25", 1, 1, "", 0)) {
        state.SkipWithError("no sound manager or no Select25 clip");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(sound->PlayEffect("Select25", 1, 1, "", 0));
}
BENCHMARK(BM_PlayEffectWarmPool);

// A new pitch each play, as gameplay draws one in [0.8, 1.2]. A pitch reaches every voice still sounding
// on the source, so the audio clock runs on by 0.1 s every 8 plays (a click lasts 0.07 s): at most 8 voices
// overlap, as in a busy frame; the clock's cost is included.
void BM_PlayEffectWarmPoolNewPitch(benchmark::State& state) {
    Booted b;
    auto* sound = b.hub() ? b.hub()->soundManager() : nullptr;
    if (!sound || !sound->PlayEffect("Select25", 1, 1, "", 0)) {
        state.SkipWithError("no sound manager or no Select25 clip");
        return;
    }
    auto& audio = engine::AudioSystem::Of(*b.world);
    float pitch = 0.8f;
    int n = 0;
    for (auto _ : state) {
        pitch = pitch > 1.19f ? 0.8f : pitch + 0.01f;
        benchmark::DoNotOptimize(sound->PlayEffect("Select25", 1, pitch, "", 0));
        if (++n % 8 == 0) audio.Update(0.1);
    }
}
BENCHMARK(BM_PlayEffectWarmPoolNewPitch);

// A request refused by its interval: what a burst of one effect in a frame costs after the first.
void BM_PlayEffectThrottled(benchmark::State& state) {
    Booted b;
    auto* sound = b.hub() ? b.hub()->soundManager() : nullptr;
    if (!sound || !sound->PlayEffect("Select25")) {
        state.SkipWithError("no sound manager or no Select25 clip");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(sound->PlayEffect("Select25"));
}
BENCHMARK(BM_PlayEffectThrottled);

void BM_LocalisedStringLookup(benchmark::State& state) {
    Booted b;
    auto* i18n = b.hub() ? b.hub()->i18nManager() : nullptr;
    if (!i18n) {
        state.SkipWithError("no localisation manager");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(i18n->GetString("LVL"));
}
BENCHMARK(BM_LocalisedStringLookup);

// Hub start-up: a new world, the hub template with every manager, and the hub's first frame. Warm: the
// resources are cached from the previous iteration; cold: tables, clips and templates load from disk.
void BM_HubStartUp(benchmark::State& state) {
    bool cold = state.range(0) != 0;
    SetUpProcess();
    for (auto _ : state) {
        if (cold) engine::Resources::ClearCache();
        Booted b;
        if (!b.hub()) {
            state.SkipWithError("the hub did not start");
            break;
        }
    }
}
BENCHMARK(BM_HubStartUp)->Arg(0)->Arg(1)->ArgNames({"cold"})->Unit(benchmark::kMillisecond);

}  // namespace
