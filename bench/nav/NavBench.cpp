/*
 * Times two navigation costs on one generated street map: building the mesh, and stepping a world
 * while twenty agents walk over it. The build case makes the geometry once and repeats only the
 * build. The walking case builds the mesh before it creates the agents, then sends each one that
 * arrives to another corner, so that the walkers keep having paths to follow.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace {

using engine::Vector3;

// A 60 x 60 street map: ground, 24 houses, two long walls with gaps and four raised platforms.
engine::NavMeshGeometry StreetMap() {
    engine::NavMeshGeometry map;
    map.AddGround({0, 0, 0}, {60, 60});
    for (int i = 0; i < 24; ++i) {
        // Six columns 10 apart and four rows 11 apart: house 8 is in column 2, row 1, at x -5, z
        // -11, turned by 120 degrees.
        float x = -25.f + 10.f * static_cast<float>(i % 6), z = -22.f + 11.f * static_cast<float>(i / 6);
        map.AddObstacle({{x, 2, z}, {4, 4, 3}, engine::Quat::Euler(0, 15.f * static_cast<float>(i), 0)});
    }
    map.AddObstacle({{-12, 1.5f, -5}, {1, 3, 40}});
    map.AddObstacle({{12, 1.5f, 5}, {1, 3, 40}});
    for (int i = 0; i < 4; ++i)
        map.AddWalkableBox({{-20.f + 13.f * static_cast<float>(i), 0.15f, 27}, {5, 0.3f, 3}});
    return map;
}

void BM_BuildStreetNavMesh(benchmark::State& state) {
    engine::World world;
    engine::NavMeshGeometry map = StreetMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::NavMesh::Build(map));
}
BENCHMARK(BM_BuildStreetNavMesh)->Unit(benchmark::kMillisecond);

void BM_TwentyAgentsWalking(benchmark::State& state) {
    engine::World world;
    engine::NavMesh::Build(StreetMap());
    std::vector<engine::NavMeshAgent*> agents;
    const Vector3 ends[] = {{-28, 0, -28}, {28, 0, 28}, {-28, 0, 28}, {28, 0, -28}};
    for (int i = 0; i < 20; ++i) {
        auto* go = engine::GameObject::Create("Agent");
        go->transform().SetPosition({-27.f + 2.8f * static_cast<float>(i), 0, -28.5f});
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        // SkipWithError does not leave the function: the set-up runs on, and the timed loop then
        // makes no iterations.
        if (!agent->SetDestination(ends[(i + 1) % 4])) state.SkipWithError("agent off the mesh");
        agents.push_back(agent);
    }
    // On arrival each agent heads for another corner, as wild pairs do.
    int turn = 0;
    for (auto _ : state) {
        world.Step(1.0 / 60.0);
        // All agents share turn, which grows by one per arrival: agent 3 arriving when turn is 5
        // makes it 6 and takes corner (3 + 6) % 4 = 1.
        for (size_t i = 0; i < agents.size(); ++i)
            if (agents[i]->remainingDistance() < 0.1f) agents[i]->SetDestination(ends[(i + ++turn) % 4]);
    }
    int moving = 0;
    for (auto* a : agents)
        moving += glm::length(a->velocity()) > 0.f ? 1 : 0;
    state.counters["moving"] = moving;
    state.counters["turns"] = turn;
}
BENCHMARK(BM_TwentyAgentsWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
