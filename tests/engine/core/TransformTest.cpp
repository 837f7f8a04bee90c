/*
 * Places objects in a parent and child hierarchy and checks world and local positions, rotations,
 * directions and child order. Setters act at once, so no frame is stepped between a change and its
 * check.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace {

using Transforms = testing_support::WorldFixture;

// Compares with a tolerance, since rotation arithmetic seldom gives exact zeros.
void ExpectNear(const engine::Vector3& a, const engine::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Transforms, HierarchyComposesAndSetParentKeepsWorldPlacement) {
    auto* parent = engine::GameObject::Create("p");
    auto* child = engine::GameObject::Create("c");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    child->transform().SetPosition({10, 0, 5});
    // By default the child stays where it is in the world. The parent's yaw of 90 turns its right
    // axis to (0, 0, -1), so the world offset (0, 0, 5) becomes local (-5, 0, 0).
    child->transform().SetParent(&parent->transform());
    ExpectNear(child->transform().position(), {10, 0, 5});
    ExpectNear(child->transform().localPosition(), {-5, 0, 0});
    parent->transform().SetPosition({0, 0, 0});
    ExpectNear(child->transform().position(), {0, 0, 5});

    auto* other = engine::GameObject::Create("o");
    // With false the local position is kept instead, so the object moves along with its new
    // parent.
    other->transform().SetParent(&parent->transform(), false);
    ExpectNear(other->transform().localPosition(), {0, 0, 0});
}

TEST_F(Transforms, EulerAnglesReadBackNormalisedAndDirections) {
    auto* go = engine::GameObject::Create("g");
    go->transform().SetEulerAngles({-30, 450, 0});
    auto e = go->transform().eulerAngles();
    // Angles read back in 0 to 360: -30 + 360 = 330 and 450 - 360 = 90.
    EXPECT_NEAR(e.x, 330, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-3);
    go->transform().SetEulerAngles({0, 90, 0});
    ExpectNear(go->transform().forward(), {1, 0, 0});
    ExpectNear(go->transform().right(), {0, 0, -1});
    go->transform().LookAt({0, 0, -10});
    ExpectNear(go->transform().forward(), {0, 0, -1});
}

TEST_F(Transforms, ChildOrderAndFind) {
    auto* root = engine::GameObject::Create("root");
    auto* a = engine::GameObject::Create("a", &root->transform());
    auto* b = engine::GameObject::Create("b", &root->transform());
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(root->transform().Find("a"), &a->transform());
    // An index past the two children gives null and a log line, not a crash.
    EXPECT_EQ(root->transform().GetChild(5), nullptr);
    EXPECT_TRUE(log().Contains("out of bounds"));
}

}  // namespace
