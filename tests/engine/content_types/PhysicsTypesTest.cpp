/*
 * Spawns the Physics template and checks it in two ways: by reading its rigidbody and colliders
 * through their getters, and by casting a ray at the shapes after a world step. Correct getters
 * alone would not show that the shapes take part in physics queries, which is what the second test
 * covers.
 */
#include <gtest/gtest.h>

#include "engine/content/Enum.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/content_types/TypesFixture.h"

namespace typestest {
namespace {

using namespace engine;

using PhysicsTypesTest = TypesFixture;

TEST_F(PhysicsTypesTest, FieldsArriveOnTheComponents) {
    GameObject* yard = Spawn("Physics");
    ASSERT_TRUE(yard);
    auto& body = On<Rigidbody>(*yard, "Crate");
    auto& box = On<BoxCollider>(*yard, "Crate");
    auto& ball = On<SphereCollider>(*yard, "Ball");
    auto& pill = On<CapsuleCollider>(*yard, "Pill");
    auto& ground = On<MeshCollider>(*yard, "Ground");
    auto& floor = On<PlaneCollider>(*yard, "Floor");
    // The attachedRigidbody row compares addresses, so the box must belong to the Crate's own body
    // and not merely to some body. The vertices row uses at(), which throws when the mesh holds
    // fewer than three vertices instead of reading past the end.
    ExpectAll({
        {"Rigidbody.mass", body.mass(), 3},
        {"Rigidbody.useGravity", body.useGravity(), false},
        {"Rigidbody.isKinematic", body.isKinematic(), true},
        {"Rigidbody.drag", body.drag(), 0.5},
        {"Rigidbody.angularDrag", body.angularDrag(), 0.2},
        {"Rigidbody.constraints", EnumName(body.constraints()), "FreezeRotation"},
        {"BoxCollider.isTrigger", box.isTrigger(), true},
        {"BoxCollider.center", J(box.center()), {0, 0.5, 0}},
        {"BoxCollider.size", J(box.size()), {2, 1, 2}},
        {"BoxCollider.attachedRigidbody", box.attachedRigidbody() == &body, true},
        {"SphereCollider.radius", ball.radius(), 0.75},
        {"SphereCollider.center", J(ball.center()), {0, 1, 0}},
        {"CapsuleCollider", {pill.radius(), pill.height(), pill.direction()}, {0.3, 1.5, 2}},
        // The OBJ's x is mirrored into the engine's left-handed space.
        {"MeshCollider.vertices",
         {J(ground.vertices().at(0)), J(ground.vertices().at(1)), J(ground.vertices().at(2))},
         {{0, 0, 0}, {-1, 0, 0}, {0, 0, 1}}},
        {"MeshCollider.triangles", ground.triangles().size(), 3},
        {"PlaneCollider.center", J(floor.center()), {0, -1, 0}},
    });
    EXPECT_FALSE(log().AnyAtLeast(LogLevel::Warning)) << log().Dump();
}

TEST_F(PhysicsTypesTest, ShapesFromContentCollide) {
    GameObject* yard = Spawn("Physics");
    ASSERT_TRUE(yard);
    Step();
    // The ball sits 1 above its object; the ray from above meets its top at y = 1.75.
    RaycastHit hit;
    // Stops the test on a miss, because hit.collider is dereferenced next. The ray starts at y =
    // 10 and points down, so it travels 8.25 units to the top of the ball.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit));
    // Object identity is checked as well as height, since another shape could be the first one
    // hit.
    EXPECT_EQ(&hit.collider->gameObject(), &On<SphereCollider>(*yard, "Ball").gameObject());
    EXPECT_NEAR(hit.point.y, 1.75f, 1e-3f);
}

}  // namespace
}  // namespace typestest
