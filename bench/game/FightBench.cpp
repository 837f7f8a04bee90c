// A wild fight on the game scene, headless: the whole scripted fight from the encounter's Fight to the
// capture's Next, and the cost of one frame while the monsters fight.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "bench/game/GameScene.h"
#include "bench/tween/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/fights/FightingArea.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuFight.h"
#include "game/menus/MenuFightEnd.h"

namespace {

using Mirafen::Monster;

// The game scene outdoors with a level-10 pet a few steps from the first map's wild monster (level 8), the
// map's pairs put away; the fight's frames step at `frame` seconds.
struct FightScene {
    bench::GameScene scene;
    Monster* pet = nullptr;
    Monster* wild = nullptr;

    std::string Stage() {
        scene.world = std::make_unique<engine::World>();
        using Mirafen::Loomkit::ADataManager;
        ADataManager::SetArray<int>("MONSTER_TEAM", {4});
        ADataManager::SetInt("MONSTER_LEVEL4", 10);
        ADataManager::SetFloat("ADOPT", 0);
        Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
        if (!engine::SceneManager::LoadScene("Game")) return "the game scene does not load";
        scene.world->Step(bench::GameScene::kFrame);
        Mirafen::Game* game = Mirafen::Game::GAME;
        game->SetState(Mirafen::Game::States::Playing);
        for (int i = 0; i < 60; ++i)
            scene.world->Step(bench::GameScene::kFrame);
        Mirafen::Map* map = game->map.get();
        if (!map) return "no map";
        for (Mirafen::Duo* duo : map->gameObject().GetComponentsInChildren<Mirafen::Duo>())
            duo->gameObject().SetActive(false);
        for (Monster* m : map->gameObject().GetComponentsInChildren<Monster>())
            if (m->isWild) wild = m;
        Mirafen::Player* p = Mirafen::Loomkit::MFBehaviour::PLAYER;
        if (!wild || !p || p->team().size() != 1) return "no wild monster or no pet";
        wild->SetLevel(8);
        pet = p->team()[0];
        Mirafen::PlayerStateManager* manager = p->stateManager.get();
        p->transform().SetPosition(wild->transform().position() + engine::Vector3(0, 0, -6));
        p->selectedMonster = pet;
        manager->SwitchState(manager->outState.get());
        pet->GoInStreetAfterFight(manager->outState->followPoint.get());
        Mirafen::FightingArea* area = map->fightingArea.get();
        engine::Vector3 centre = area->transform().position();
        area->monsterSpot->SetPosition(centre + engine::Vector3(0, 0, -5));
        area->enemySpot->SetPosition(centre + engine::Vector3(0, 0, 5));
        for (Monster* m : {pet, wild}) {
            m->agent()->SetSpeed(4);
            m->agent()->SetAcceleration(0);
        }
        scene.world->Step(bench::GameScene::kFrame);
        return scene.errors ? std::to_string(scene.errors) + " error lines while staging" : std::string();
    }

    bool Ready(engine::ui::Button* b) const {
        return b && b->gameObject().activeInHierarchy() && b->interactable();
    }

    // Plays the fight to the capture: attacks at every turn, Next once the panel shows. False when it
    // does not end within `limit` frames.
    bool Fight(double frame, int limit) {
        Mirafen::Game* game = Mirafen::Game::GAME;
        wild->LaunchClash();
        bool pressed = false;
        for (int i = 0; i < limit; ++i) {
            scene.world->Step(frame);
            if (Ready(game->menuFight->bAttack.get())) game->menuFight->bAttack->Press();
            if (Ready(game->menuFightEnd->bNext.get())) {
                game->menuFightEnd->bNext->Press();
                pressed = true;
            }
            // Next continues once its interstitial, if one shows, is closed.
            if (pressed && pet->state() == Mirafen::MonsterState::Walk) return true;
        }
        return false;
    }
};

void BM_WholeWildFight(benchmark::State& state) {
    const double frame = 1.0 / static_cast<double>(state.range(0));
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FightScene fight;
        if (std::string fault = fight.Stage(); !fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
        int before = static_cast<int>(engine::Time::frameCount());
        state.ResumeTiming();
        if (!fight.Fight(frame, 100000)) {
            state.SkipWithError("the fight did not end");
            return;
        }
        state.PauseTiming();
        frames += static_cast<double>(engine::Time::frameCount() - before);
        if (!fight.wild->transform().parent() || fight.wild->isWild) {
            state.SkipWithError("the capture did not happen");
            return;
        }
        fight.scene.world.reset();
        state.ResumeTiming();
    }
    state.counters["frames/fight"] = benchmark::Counter(frames / static_cast<double>(state.iterations()));
}
// Frames of 1/60 s as in play, and of 1/10 s for a coarse simulation of the same fight.
BENCHMARK(BM_WholeWildFight)
    ->Name("Headless/WholeWildFight")
    ->Arg(60)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_FightFrame(benchmark::State& state) {
    FightScene fight;
    if (std::string fault = fight.Stage(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    Mirafen::Game* game = Mirafen::Game::GAME;
    fight.wild->LaunchClash();
    // Into the fight: past the slow motion, the camera path and the coin.
    for (int i = 0; i < 600; ++i)
        fight.scene.world->Step(bench::GameScene::kFrame);
    engine::ui::UISystem* ui = engine::ui::UISystem::Find(*fight.scene.world);
    const uint64_t rebuilds = ui ? ui->rebuildCount() : 0, overlay = ui ? ui->overlayVersion() : 0;
    long before = bench::AllocationCount();
    int ended = 0;
    for (auto _ : state) {
        fight.scene.world->Step(bench::GameScene::kFrame);
        if (fight.Ready(game->menuFight->bAttack.get())) game->menuFight->bAttack->Press();
        if (fight.Ready(game->menuFightEnd->bNext.get())) {
            state.SkipWithError("the fight ended during the measure");
            ++ended;
            break;
        }
    }
    if (ended) return;
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    if (ui)
        state.counters["uiRebuilds/frame"] = benchmark::Counter(
            static_cast<double>(ui->rebuildCount() - rebuilds) / static_cast<double>(state.iterations()));
    if (ui)
        state.counters["overlayRebuilds/frame"] = benchmark::Counter(
            static_cast<double>(ui->overlayVersion() - overlay) / static_cast<double>(state.iterations()));
}
// Within one fight: about 20 s of turns at 60 frames a second.
BENCHMARK(BM_FightFrame)->Name("Headless/WildFightFrame")->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

namespace {

// Frames with no hit: the coin toss in front of the view, both monsters on their stands.
void BM_FightTossFrame(benchmark::State& state) {
    FightScene fight;
    if (std::string fault = fight.Stage(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    fight.wild->LaunchClash();
    // Past the slow motion and the camera path, into the toss.
    for (int i = 0; i < 80 + 185; ++i)
        fight.scene.world->Step(bench::GameScene::kFrame);
    long before = bench::AllocationCount();
    for (auto _ : state)
        fight.scene.world->Step(bench::GameScene::kFrame);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FightTossFrame)
    ->Name("Headless/WildFightTossFrame")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(90);

}  // namespace
