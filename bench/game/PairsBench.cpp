// Headless frames of Map0 in play with every pair walking between the bot spots.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/game/GameScene.h"
#include "bench/tween/AllocationCounter.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/pairs/Duo.h"
#include "game/gameplay/world/Map.h"

namespace {

// Every pair of the map that walks, with its agent on its way; empty when none does.
std::vector<Mirafen::Duo*> RoamingPairs() {
    std::vector<Mirafen::Duo*> roaming;
    Mirafen::Map* map = Mirafen::Game::GAME ? Mirafen::Game::GAME->map.get() : nullptr;
    if (!map) return roaming;
    for (Mirafen::Duo* duo : map->gameObject().GetComponentsInChildren<Mirafen::Duo>()) {
        engine::NavMeshAgent* agent = duo->_agent.get();
        // The agent is tested for null before it is used. A pair with no path at this moment is
        // left out, even if it sets off a frame later.
        if (duo->isAlive && !duo->isStatic && duo->monster && agent && agent->isActiveAndEnabled() &&
            agent->hasPath())
            roaming.push_back(duo);
    }
    return roaming;
}

void BM_Map0PairsRoaming(benchmark::State& state) {
    bench::GameScene scene;
    if (std::string fault = scene.Play(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    Mirafen::Map* map = Mirafen::Game::GAME->map.get();
    // rfind with position 0 is a prefix test: "Map0(Clone)" passes and "OldMap0" does not.
    if (map->gameObject().name().rfind("Map0", 0) != 0) {
        state.SkipWithError(("the scene plays " + map->gameObject().name() + ", not Map0").c_str());
        return;
    }
    // The list is taken once, before the loop, so the counters describe the pairs that had a path
    // then, even if one stops later.
    std::vector<Mirafen::Duo*> pairs = RoamingPairs();
    if (pairs.size() < 2) {
        state.SkipWithError("fewer than two pairs roam the map");
        return;
    }
    std::vector<engine::Vector3> start;
    for (Mirafen::Duo* duo : pairs)
        start.push_back(duo->trainer->transform().position());
    // Counted from here, so that the growth of the two vectors above is not charged to the frames.
    long before = bench::AllocationCount();
    for (auto _ : state)
        scene.world->Step(bench::GameScene::kFrame);
    const auto frames = static_cast<double>(state.iterations());
    // Sums the straight line from each pair's start to its end, matched by index, not the length
    // of its route: a trainer who walks 5 units out and back adds 0.
    double walked = 0;
    for (size_t i = 0; i < pairs.size(); ++i)
        walked += engine::Vec3::Distance(start[i], pairs[i]->trainer->transform().position());
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(pairs.size()));
    state.counters["walked/pair"] = benchmark::Counter(walked / static_cast<double>(pairs.size()));
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / frames);
    // Play reports a fault if an error was logged, so the count is 0 when the loop begins and
    // shows only errors from the timed frames.
    state.counters["errors"] = benchmark::Counter(scene.errors);
}
BENCHMARK(BM_Map0PairsRoaming)->Name("Headless/Map0PairsRoaming")->Unit(benchmark::kMicrosecond);

}  // namespace
