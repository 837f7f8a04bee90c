/*
 * Checks that the navigation components in the Nav template carry the values its content gives,
 * and that the geometry it marks can be built into a mesh and queried. Both tests spawn the
 * template through the fixture and reach components by object path. The first compares settings
 * and getters with a table; the second builds the surface and then samples the mesh.
 */
#include <gtest/gtest.h>

#include "engine/content/Enum.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/engine/content_types/TypesFixture.h"

namespace typestest {
namespace {

using namespace engine;

using NavTypesTest = TypesFixture;

TEST_F(NavTypesTest, FieldsArriveOnTheComponents) {
    GameObject* level = Spawn("Nav");
    ASSERT_TRUE(level);
    auto& surface = On<NavMeshSurface>(*level, "");
    auto& agent = On<NavMeshAgent>(*level, "Walker");
    const NavMeshBuildSettings& s = surface.settings;
    ExpectAll({
        {"NavMeshSurface.settings.agent",
         {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope},
         {0.25, 1.5, 0.2, 30}},
        {"NavMeshSurface.settings.voxels", {s.cellSize, s.cellHeight, s.minRegionArea}, {0.1, 0.02, 1}},
        {"NavMeshSource.role (Ground)", EnumName(On<NavMeshSource>(*level, "Ground").role), "Walkable"},
        {"NavMeshSource.role (Rock)", EnumName(On<NavMeshSource>(*level, "Rock").role), "Obstacle"},
        {"NavMeshAgent.speed", agent.speed(), 6},
        {"NavMeshAgent.angularSpeed", agent.angularSpeed(), 240},
        {"NavMeshAgent.acceleration", agent.acceleration(), 12},
        {"NavMeshAgent.stoppingDistance", agent.stoppingDistance(), 0.5},
        {"NavMeshAgent.autoBraking", agent.autoBraking(), false},
        {"NavMeshAgent.updateRotation", agent.updateRotation(), false},
    });
    EXPECT_FALSE(log().AnyAtLeast(LogLevel::Warning)) << log().Dump();
}

TEST_F(NavTypesTest, TheSurfaceBuildsFromTheMarkedGeometry) {
    GameObject* level = Spawn("Nav");
    ASSERT_TRUE(level);
    // The build has to succeed before sampling, since the query below goes through NavMesh and not
    // through this surface.
    ASSERT_TRUE(On<NavMeshSurface>(*level, "").BuildNavMesh()) << log().Dump();
    NavMeshHit hit;
    // The sample point is at height 1 and the search distance is 2, so the mesh must come within 2
    // units of it.
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(3, 1, 3), 2.f, hit));
}

}  // namespace
}  // namespace typestest
