#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"

namespace {

// A private data folder for the run, removed at the end.
struct TempData {
    std::filesystem::path dir;
    TempData() {
        dir = std::filesystem::temp_directory_path() / ("mirafen-bench-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Application::SetDataPath(dir.string());
    }
    ~TempData() {
        engine::Application::ResetSettings();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back("MONSTER_LEVEL" + std::to_string(i) + "1");
    return keys;
}

// 10,000 sets of changed values in one frame, then that frame's flush; reported per set.
void BM_SetThenFlush(benchmark::State& state) {
    TempData data;
    const int n = static_cast<int>(state.range(0));
    auto keys = Keys(n);
    engine::World world;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < n; ++i)
            engine::Prefs::SetInt(keys[i], round + i);
        world.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * n);
    // Seconds per set, flush included ("1.5u" is 1.5 microseconds).
    state.counters["per_set"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SetThenFlush)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same with strings, the heaviest value kind the game stores (JSON texts).
void BM_SetStringThenFlush(benchmark::State& state) {
    TempData data;
    const int n = static_cast<int>(state.range(0));
    auto keys = Keys(n);
    engine::World world;
    std::string value = R"({"team":[3,7,12],"revenue":{"a":0.125}})";
    int round = 0;
    for (auto _ : state) {
        ++round;
        value[2] = static_cast<char>('a' + round % 26);
        for (int i = 0; i < n; ++i)
            engine::Prefs::SetString(keys[i], value);
        world.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_set"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SetStringThenFlush)->Arg(10000)->Unit(benchmark::kMillisecond);

// A frame with nothing changed: the flush must cost next to nothing.
void BM_IdleFrame(benchmark::State& state) {
    TempData data;
    engine::World world;
    engine::Prefs::SetInt("a", 1);
    world.Step(1.0 / 60.0);
    for (auto _ : state)
        world.Step(1.0 / 60.0);
}
BENCHMARK(BM_IdleFrame);

}  // namespace
