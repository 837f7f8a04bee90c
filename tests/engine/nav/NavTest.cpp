/*
 * Exercises nav mesh building, path queries and walking agents inside a stepped test world. The
 * fixture builds a mesh before each test, and since the mesh is reached through static calls,
 * agents, queries and surfaces share it; a test that needs a different one clears or rebuilds it.
 * The tests place agents, give them a destination, advance frames and compare the transform with
 * the distance the agent reports. Others use an agent during a load, while disabled or without a
 * mesh, to pin which calls are refused, deferred or kept.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::Vector3;

float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Sums the straight legs between neighbouring corners. Starting at 1 makes an empty or
// single-corner path come out as 0.
float PathLength(const std::vector<Vector3>& corners) {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        sum += glm::length(corners[i] - corners[i - 1]);
    return sum;
}

// A 40 x 40 field split by two walls: the west one open at its north end, the east one at its south end.
class Navigation : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::NavMeshGeometry map;
        map.AddGround({0, 0, 0}, {40, 40});
        // Centre first, then full size. This wall covers z from -20 to 14 and leaves a gap of 6 up
        // to the edge at 20; the other covers -14 to 20 and leaves its gap at the opposite end. A
        // walk across therefore bends in an S through both.
        map.AddObstacle({{-5, 1.5f, -3}, {1, 3, 34}});
        map.AddObstacle({{5, 1.5f, 3}, {1, 3, 34}});
        ASSERT_TRUE(NavMesh::Build(map));
    }
    // Tests against the bare wall faces, half a unit either side of x = -5 and x = 5. An agent
    // whose centre follows the mesh edge near x = -6 passes; one that enters a wall is caught.
    static bool InsideAWall(const Vector3& p) {
        return (std::abs(p.x + 5) < 0.5f && p.z < 14) || (std::abs(p.x - 5) < 0.5f && p.z > -14);
    }
    NavMeshAgent* Agent(const std::string& name, const Vector3& at) {
        auto* go = engine::GameObject::Create(name);
        // Set before the component is added, so the agent finds its object already in place
        // whenever its hook runs.
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    // Steps until every agent stands still at the end of its path; returns the frames taken.
    int WalkAll(const std::vector<NavMeshAgent*>& agents, double seconds) {
        for (int frame = 1; frame <= static_cast<int>(seconds * 60); ++frame) {
            Step();
            bool done = true;
            for (auto* a : agents) {
                EXPECT_FALSE(InsideAWall(a->transform().position()))
                    << a->gameObject().name() << " " << frame;
                // Both tests are needed: an agent just given a destination has no speed but
                // distance left, and one entering its stopping range still has speed. An agent
                // without a path reports distance 0 and so counts as done.
                if (glm::length(a->velocity()) != 0.f ||
                    a->remainingDistance() > a->stoppingDistance() + 1e-3f)
                    done = false;
            }
            if (done) return frame;
        }
        return -1;
    }
};

TEST_F(Navigation, AgentsCrossTheMapAroundTheWallsAndStopOnTheirMark) {
    struct Case {
        float stoppingDistance;
    };
    for (Case c : {Case{0}, Case{2}}) {
        SCOPED_TRACE(c.stoppingDistance);
        auto* east = Agent("East", {-15, 0, 0});
        auto* west = Agent("West", {15, 0, 1});
        east->SetStoppingDistance(c.stoppingDistance);
        west->SetStoppingDistance(c.stoppingDistance);
        ASSERT_TRUE(east->SetDestination({15, 0, 0}));
        ASSERT_TRUE(west->SetDestination({-15, 0, 1}));
        // Read before any frame runs, so it is the whole route. Bending at the wall ends (-5, 14)
        // and (5, -14) takes about 17.2 + 29.7 + 17.2 = 64 units.
        float pathLength = east->remainingDistance();
        EXPECT_GT(pathLength, 60.f) << "around both walls, not the straight 30";
        EXPECT_NEAR(pathLength, PathLength(east->pathCorners()), 1e-3f);

        // 64 units at 3.5 a second take about 18.3 seconds, or 1100 frames, well under the 2400
        // allowed. Stopping 2 units short saves about 0.6 seconds, which the one-second tolerance
        // below absorbs.
        int frames = WalkAll({east, west}, 40);
        ASSERT_GT(frames, 0) << "both arrive";
        // About the path at 3.5 units a second, plus speeding up and braking.
        EXPECT_NEAR(frames / 60.f, pathLength / 3.5f, 1.f);
        for (auto* a : {east, west}) {
            EXPECT_LT(a->remainingDistance(), c.stoppingDistance + 0.025f);
            EXPECT_GT(a->remainingDistance(), c.stoppingDistance - 0.025f);
            EXPECT_EQ(a->velocity(), Vector3(0));
        }
        if (c.stoppingDistance == 0) {
            EXPECT_LT(Flat(east->transform().position(), {15, 0, 0}), 0.025f);
            EXPECT_LT(Flat(west->transform().position(), {-15, 0, 1}), 0.025f);
            EXPECT_LT(std::abs(east->transform().position().y), 0.1f) << "on the ground";
        }
        Vector3 rest = east->transform().position();
        Step(30);
        EXPECT_EQ(east->transform().position(), rest) << "it stays stopped";
        engine::DestroyImmediate(&east->gameObject());
        engine::DestroyImmediate(&west->gameObject());
    }
}

TEST_F(Navigation, RemainingDistanceIsRightFromTheFrameTheDestinationIsSet) {
    auto* agent = Agent("A", {-15, 0, 18});
    Step(2);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.f);
    // The route runs straight along x = -15, clear of the walls, so its length is 18 - 8 = 10. The
    // checks that follow come before any Step: the path must exist when SetDestination returns.
    ASSERT_TRUE(agent->SetDestination({-15, 0, 8}));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), 10.f, 0.05f);
    EXPECT_NEAR(Flat(agent->destination(), {-15, 0, 8}), 0.f, 1e-3f);
    float last = agent->remainingDistance();
    // Half a second at 3.5 units a second covers at most 1.75 of the 10, so the distance must
    // shrink in each frame without reaching 0.
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_GT(agent->remainingDistance(), 0.f);
        EXPECT_LT(agent->remainingDistance(), last);
        last = agent->remainingDistance();
    }
    EXPECT_GT(glm::length(agent->velocity()), 0.1f);
    EXPECT_LT(agent->velocity().z, 0.f);

    // Stopped, it brakes and keeps its path; released, it goes on.
    agent->SetIsStopped(true);
    Step(40);
    EXPECT_EQ(agent->velocity(), Vector3(0));
    EXPECT_TRUE(agent->hasPath());
    float held = agent->remainingDistance();
    Step(5);
    EXPECT_EQ(agent->remainingDistance(), held);
    agent->SetIsStopped(false);
    Step(5);
    EXPECT_LT(agent->remainingDistance(), held);

    // Another destination mid-walk replaces the path at once.
    ASSERT_TRUE(agent->SetDestination({-15, 0, 16}));
    EXPECT_NEAR(agent->remainingDistance(), Flat(agent->transform().position(), {-15, 0, 16}), 0.05f);
    // The agent is moving at this point, yet its position must be identical ten frames later:
    // ResetPath drops the speed together with the path, without the braking seen after
    // SetIsStopped.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    Vector3 here = agent->transform().position();
    Step(10);
    EXPECT_EQ(agent->transform().position(), here);
}

// Gameplay that drives its agent from its creation hook, which runs before the agent's own in a load.
class EarlyWalker : public engine::Component {
public:
    enum class Use { Destination, Warp, DisableAfterDestination };
    Use use = Use::Destination;
    bool accepted = false;
    bool onMesh = false;
    void Awake() override {
        auto* agent = GetComponent<NavMeshAgent>();
        onMesh = agent->isOnNavMesh();
        if (use == Use::Warp) {
            accepted = agent->Warp({12, 0, -12});
            return;
        }
        accepted = agent->SetDestination({-15, 0, 8});
        if (use == Use::DisableAfterDestination) agent->SetEnabled(false);
    }
};
// The order value has to keep this Awake ahead of the agent's. If the agent woke first, the test
// below would still pass but no longer cover early use.
ENGINE_REGISTER_COMPONENT(EarlyWalker, -20);

TEST_F(Navigation, AnAgentServesAHookThatRunsBeforeItsOwnInTheSameLoad) {
    struct Case {
        const char* name;
        EarlyWalker::Use use;
    };
    for (const Case& c :
         {Case{"destination", EarlyWalker::Use::Destination}, Case{"warp", EarlyWalker::Use::Warp},
          Case{"disabled after", EarlyWalker::Use::DisableAfterDestination}}) {
        SCOPED_TRACE(c.name);
        EarlyWalker* walker = nullptr;
        NavMeshAgent* agent = nullptr;
        {
            // Hooks wait until this scope closes. That is why use can be set after AddComponent
            // and still be seen by Awake, and why the results are read only after the closing
            // brace.
            engine::World::LoadScope load(world());
            agent = Agent("A", {-15, 0, 18});
            walker = agent->gameObject().AddComponent<EarlyWalker>();
            walker->use = c.use;
        }
        EXPECT_TRUE(walker->accepted);
        EXPECT_TRUE(walker->onMesh);
        EXPECT_FALSE(log().Contains("disabled agent")) << log().Dump();
        // Taken after the load, so in the warp case it is already the warp target.
        Vector3 start = agent->transform().position();
        Step(30);
        switch (c.use) {
            case EarlyWalker::Use::Destination:
                EXPECT_NEAR(agent->remainingDistance(), Flat(agent->transform().position(), {-15, 0, 8}),
                            0.05f);
                EXPECT_LT(agent->transform().position().z, start.z) << "it walks toward the destination";
                break;
            case EarlyWalker::Use::Warp:
                EXPECT_LT(Flat(start, {12, 0, -12}), 1e-3f);
                EXPECT_EQ(agent->transform().position(), start);
                break;
            case EarlyWalker::Use::DisableAfterDestination:
                EXPECT_EQ(agent->transform().position(), start) << "a disabled agent holds still";
                break;
        }
        engine::DestroyImmediate(&agent->gameObject());
    }
}

TEST_F(Navigation, WarpOnADisabledAgentTakesEffectWhenEnabled) {
    auto* agent = Agent("A", {-15, 0, 0});
    Step();
    agent->SetEnabled(false);
    // Accepted but deferred: the target is remembered and the transform changes only on
    // SetEnabled(true). A destination given while disabled is refused with false and a log entry
    // instead, and is not remembered, so hasPath is false after enabling.
    EXPECT_TRUE(agent->Warp({12, 0, -12}));
    EXPECT_EQ(agent->transform().position(), Vector3(-15, 0, 0)) << "nothing moves while disabled";
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_TRUE(log().Contains("SetDestination on a disabled agent is ignored"));
    agent->SetEnabled(true);
    EXPECT_LT(Flat(agent->transform().position(), {12, 0, -12}), 1e-3f);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->SetDestination({14, 0, -12}));
    EXPECT_NEAR(agent->remainingDistance(), 2.f, 0.01f);
}

TEST_F(Navigation, TransformWrittenByGameplayIsKept) {
    auto* agent = Agent("A", {-15, 0, 0});
    ASSERT_TRUE(agent->SetDestination({-15, 0, 10}));
    Step(20);
    // Disabled, then placed by gameplay: enabled again it walks on from there to its last destination.
    agent->SetEnabled(false);
    // Unlike a destination given while disabled, one set earlier survives and is routed again from
    // the new place on enabling. From (-12, 2) to (-15, 10) that is sqrt(9 + 64), about 8.54, with
    // no wall between.
    agent->transform().SetPosition({-12, 0, 2});
    Step(5);
    EXPECT_EQ(agent->transform().position(), Vector3(-12, 0, 2));
    agent->SetEnabled(true);
    EXPECT_EQ(agent->transform().position(), Vector3(-12, 0, 2));
    EXPECT_NEAR(agent->remainingDistance(), Flat({-12, 0, 2}, {-15, 0, 10}), 0.05f);
    ASSERT_GT(WalkAll({agent}, 10), 0);
    EXPECT_LT(Flat(agent->transform().position(), {-15, 0, 10}), 0.025f);

    // Enabled and idle: a transform moved by gameplay is not pulled back.
    agent->ResetPath();
    agent->transform().SetPosition({-10, 0, -10});
    Step(10);
    EXPECT_EQ(agent->transform().position(), Vector3(-10, 0, -10));
    // The path must start where gameplay put the object, 2 units away, not where the last walk
    // ended.
    ASSERT_TRUE(agent->SetDestination({-10, 0, -12}));
    EXPECT_NEAR(agent->remainingDistance(), 2.f, 0.01f);
}

TEST_F(Navigation, SamplePositionFindsTheNearestPointWithinReach) {
    struct Case {
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected;  // x and z
    };
    // The mesh stops one agent radius, 0.5, short of walls and field edge. From the wall's centre
    // at x = -5, half its width plus that radius puts the mesh edge at -6, 1 away: a reach of 0.5
    // misses it, 3 gets there. The field's mesh ends at 19.5, which is 1.5 from x = 21 but 10.5
    // from x = 30. A reach of 0 finds nothing, even on open ground.
    const Case cases[] = {
        {{3, 1, 3}, 2, true, {3, 0, 3}},       // above open ground
        {{3, 1, 3}, 0.5f, false, {}},          // too high for the reach
        {{-5, 0, 0}, 0.5f, false, {}},         // in the west wall
        {{-5, 0, 0}, 3, true, {-6, 0, 0}},     // out of it to the west, by wall and agent radius
        {{30, 0, 0}, 5, false, {}},            // beyond the map's edge
        {{21, 0, 0}, 5, true, {19.5f, 0, 0}},  // just beyond it
        {{0, 0, 0}, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.maxDistance);
        engine::NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.3f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.3f);
        EXPECT_NEAR(hit.position.y, 0.f, 0.06f);
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
    }
    NavMesh::Clear();
    engine::NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, 5, hit));
}

TEST_F(Navigation, SurfaceBuildsFromMarkedCollidersAndTakesItsMeshAway) {
    NavMesh::Clear();
    auto* mapRoot = engine::GameObject::Create("Map");
    auto* surface = mapRoot->AddComponent<engine::NavMeshSurface>();
    auto* ground = engine::GameObject::Create("Ground", &mapRoot->transform());
    ground->AddComponent<engine::MeshCollider>()->SetQuad({20, 20});
    ground->AddComponent<engine::NavMeshSource>();
    auto* props = engine::GameObject::Create("Props", &mapRoot->transform());
    // The marker is on the parent and the collider on its child, so a role has to cover colliders
    // further down the tree.
    props->AddComponent<engine::NavMeshSource>()->role = engine::NavMeshSource::Role::Obstacle;
    auto* crate = engine::GameObject::Create("Crate", &props->transform());
    crate->transform().SetPosition({0, 1, 0});
    // Turned by 45 degrees, the crate has its corners on the x and z axes, 2.83 from the centre.
    // Rounding one makes the straight 12 at least 2 * sqrt(36 + 8), about 13.3, hence the 12.5
    // limit below.
    crate->transform().SetEulerAngles({0, 45, 0});
    crate->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 4});
    // Not marked: ignored.
    engine::GameObject::Create("Decoration", &mapRoot->transform())->AddComponent<engine::BoxCollider>();

    ASSERT_TRUE(surface->BuildNavMesh());
    engine::NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1, hit)) << "under the crate";
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, corners));
    EXPECT_GT(corners.size(), 2u) << "around the crate";
    EXPECT_GT(PathLength(corners), 12.5f);

    engine::DestroyImmediate(mapRoot);
    EXPECT_FALSE(NavMesh::built());
}

TEST_F(Navigation, BadInputIsLoggedAndLeavesNoMesh) {
    engine::NavMeshGeometry empty;
    // SetUp has already built a usable mesh, so a failed build must discard that one too.
    EXPECT_FALSE(NavMesh::Build(empty));
    EXPECT_TRUE(log().Contains("NavMesh build failed: no walkable geometry"));
    EXPECT_FALSE(NavMesh::built());

    engine::NavMeshGeometry steep;
    // Rises 10 over a run of 1, a slope of about 84 degrees: geometry is present but too steep,
    // which gives a different message from the empty case.
    steep.AddTriangles({{0, 0, 0}, {0, 10, 1}, {1, 10, 1}}, {0, 1, 2});
    EXPECT_FALSE(NavMesh::Build(steep));
    EXPECT_TRUE(log().Contains("nothing is walkable"));

    auto* agent = Agent("A", {0, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_TRUE(log().Contains("while not on a nav mesh"));
    Step(3);

    // Built later, the mesh takes the waiting agent on.
    engine::NavMeshGeometry flat;
    flat.AddGround({0, 0, 0}, {10, 10});
    ASSERT_TRUE(NavMesh::Build(flat));
    // Accepted before any Step, so an agent created without a mesh needs neither a new component
    // nor a frame in between.
    EXPECT_TRUE(agent->SetDestination({2, 0, 2}));
    Step();
    EXPECT_TRUE(agent->isOnNavMesh());
}

}  // namespace
