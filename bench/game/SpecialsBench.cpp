// The cost of the special-attack effects on the game scene, headless: one frame while a species' effect
// runs its whole timeline (charge, blast, the hit's burst), and the allocations its frames make.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/GameScene.h"
#include "bench/tween/AllocationCounter.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/specials/MonsterSpecial.h"

namespace {

// One launch per 3 s of frames, as in a fight: the effect and the hit burst it ends with, under the trash
// holder in front of the player.
void BM_SpecialEffectFrame(benchmark::State& state, const char* species) {
    bench::GameScene scene;
    if (std::string fault = scene.Play(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    // No species: the same scene and frames without any effect, the baseline.
    bool none = std::string(species).empty();
    auto tpl = none ? nullptr
                    : engine::Resources::Load<engine::Template>(std::string("Monsters/Specials/") + species);
    auto hit = Mirafen::Loomkit::MFBehaviour::RESOURCESMANAGER->GetFX("HitEffect");
    engine::Transform* trash = Mirafen::Game::GAME->trash.get();
    if ((!tpl && !none) || !hit || !trash) {
        state.SkipWithError("no effect template or trash holder");
        return;
    }
    const engine::Vector3 at(0, 0, 4);
    int frame = 0;
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        if (frame % 180 == 0 && !none) {
            engine::GameObject* fx = engine::Instantiate(tpl, at, engine::Quaternion(1, 0, 0, 0), trash);
            if (auto* special = fx ? fx->GetComponent<Mirafen::MonsterSpecial>() : nullptr)
                special->LaunchCharge();
        }
        if (frame % 180 == 135 && !none)
            engine::Instantiate(hit, at + engine::Vector3(0, 0.6f, 5), engine::Quaternion(1, 0, 0, 0), trash);
        // Launch frames are left out; the rest still hold the effect's own switches (a system switched on
        // fills its particle pool once, a timed blast starts its tween), the only frames that allocate.
        bool steady = frame % 180 != 0 && frame % 180 != 135;
        long before = bench::AllocationCount();
        scene.world->Step(bench::GameScene::kFrame);
        if (steady) {
            allocs += bench::AllocationCount() - before;
            ++frames;
        }
        ++frame;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0);
}
BENCHMARK_CAPTURE(BM_SpecialEffectFrame, None, "")
    ->Name("Headless/SpecialEffectFrame/None")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(900);
BENCHMARK_CAPTURE(BM_SpecialEffectFrame, Charging, "Tidefin")
    ->Name("Headless/SpecialEffectFrame/Charging")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(900);
BENCHMARK_CAPTURE(BM_SpecialEffectFrame, EnergyBall, "Ember")
    ->Name("Headless/SpecialEffectFrame/EnergyBall")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(900);
BENCHMARK_CAPTURE(BM_SpecialEffectFrame, JumpSplash, "Splash")
    ->Name("Headless/SpecialEffectFrame/JumpSplash")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(900);
BENCHMARK_CAPTURE(BM_SpecialEffectFrame, Generic, "Shade")
    ->Name("Headless/SpecialEffectFrame/Generic")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(900);

}  // namespace
