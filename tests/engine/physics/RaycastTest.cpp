/*
 * Casts rays into a small fixed scene and checks which collider is reported, at what distance and
 * with which normal. The fixture builds the scene anew for each test, and the tests then change
 * masks, lengths, the enabled state or positions and query at once, without stepping the world.
 * Distances follow from the shapes: a unit box centred at x = 5 is met at 4.5 from the origin of
 * the ray.
 */
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace physics_test;
using engine::Physics;
using engine::Vector3;

// Layer numbers, not masks: a query needs 1 << layer.
constexpr int kEnemyLayer = 9;
constexpr int kWallLayer = 11;

// Along +x from (0, 1, 0): a trigger at 2, a disabled box at 3, a box on the ignore-raycast layer at 4, an
// enemy box (layer 9) at 5, a wall sphere (layer 11) at 8; an endless ground below.
class Raycasts : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Ground();
        Box("Trigger", {2, 1, 0})->SetIsTrigger(true);
        disabled = Box("Disabled", {3, 1, 0});
        disabled->SetEnabled(false);
        Box("Ignored", {4, 1, 0}, Vector3(1), 2);
        enemy = Box("Enemy", {5, 1, 0}, Vector3(1), kEnemyLayer);
        auto* wall = Object("Wall", {8, 1, 0});
        wall->SetLayer(kWallLayer);
        wall->AddComponent<engine::SphereCollider>();
    }
    // Kept because tests switch, move or destroy these two; the other objects are recognised by
    // name in the hits.
    engine::BoxCollider* disabled = nullptr;
    engine::BoxCollider* enemy = nullptr;
};

TEST_F(Raycasts, NearestHitPassesMaskTriggersAndDisabledColliders) {
    struct Case {
        Vector3 origin, direction;
        float maxDistance;
        int mask;
        const char* expected;  // null: no hit
        float distance;
        Vector3 normal;
    };
    const float inf = engine::Mathf::Infinity;
    // The trigger and the disabled box lie nearer than any expected hit along +x, so reporting one
    // of them would fail those cases. The limits 4.4 and 4.6 sit on either side of the enemy's
    // face at 4.5. No object uses layer 5, and mask 1 keeps layer 0, where the ground is, so the
    // ray from (5, 10, 0) passes the enemy and goes on to 10. A zero direction or a negative
    // length must give no hit.
    const Case cases[] = {
        {{0, 1, 0}, {1, 0, 0}, inf, Physics::DefaultRaycastLayers, "Enemy", 4.5f, {-1, 0, 0}},
        {{0, 1, 0}, {1, 0, 0}, inf, Physics::AllLayers, "Ignored", 3.5f, {-1, 0, 0}},
        {{0, 1, 0}, {1, 0, 0}, inf, 1 << kWallLayer, "Wall", 7.5f, {-1, 0, 0}},
        {{0, 1, 0}, {1, 0, 0}, inf, (1 << kEnemyLayer) | (1 << kWallLayer), "Enemy", 4.5f, {-1, 0, 0}},
        {{0, 1, 0}, {1, 0, 0}, 4.4f, Physics::DefaultRaycastLayers, nullptr, 0, {}},
        {{0, 1, 0}, {1, 0, 0}, 4.6f, Physics::DefaultRaycastLayers, "Enemy", 4.5f, {-1, 0, 0}},
        {{0, 1, 0}, {1, 0, 0}, inf, 1 << 5, nullptr, 0, {}},
        {{0, 1, 0}, {-1, 0, 0}, inf, Physics::AllLayers, nullptr, 0, {}},
        {{2, 10, 0}, {0, -1, 0}, inf, Physics::DefaultRaycastLayers, "Ground", 10.f, {0, 1, 0}},
        {{5, 10, 0}, {0, -1, 0}, inf, Physics::DefaultRaycastLayers, "Enemy", 8.5f, {0, 1, 0}},
        {{5, 10, 0}, {0, -1, 0}, inf, 1, "Ground", 10.f, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 0}, inf, Physics::AllLayers, nullptr, 0, {}},
        {{0, 1, 0}, {1, 0, 0}, -1.f, Physics::AllLayers, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.origin.x << "," << c.origin.y << " dir " << c.direction.x << ","
                     << c.direction.y << " max " << c.maxDistance << " mask " << c.mask);
        // New for each case, so a miss can't show a collider left by an earlier one.
        engine::RaycastHit hit;
        bool found = Physics::Raycast(engine::Ray(c.origin, c.direction), hit, c.maxDistance, c.mask);
        // Has to stop the test on a mismatch, since the checks after it read through the collider
        // of the hit.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) {
            EXPECT_EQ(hit.collider, nullptr);
            continue;
        }
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        // These objects have no rigidbody, so the hit names the collider's own transform.
        EXPECT_EQ(hit.transform, &hit.collider->transform());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.f,
                    1e-3f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.f, 1e-3f);
    }
}

// Queries must see changes to colliders straight away. The box switched on at x = 3 is met at 2.5,
// and the enemy moved to 1.5 is met at 1.
TEST_F(Raycasts, EnabledAndMovedCollidersAreSeenWithoutAStep) {
    engine::RaycastHit hit;
    disabled->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, disabled);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    disabled->gameObject().SetActive(false);
    enemy->transform().SetPosition({1.5f, 1, 0});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, enemy);
    EXPECT_NEAR(hit.distance, 1.f, 1e-3f);

    // The enemy pointer is dead from here on. The box at 4 is on the layer that the default mask
    // leaves out, so the wall comes next.
    engine::DestroyImmediate(&enemy->gameObject());
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
}

TEST_F(Raycasts, AllHitsOnePerColliderNearestFirst) {
    auto hits = Physics::RaycastAll(engine::Ray({0, 1, 0}, {1, 0, 0}), 100.f, Physics::AllLayers);
    std::vector<std::string> names;
    for (auto& h : hits)
        names.push_back(h.collider->gameObject().name());
    // The ray runs level with the ground and never meets it, and the trigger and the disabled box
    // stay out even with the mask for every layer.
    EXPECT_EQ(names, (std::vector<std::string>{"Ignored", "Enemy", "Wall"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[1].distance, 4.5f, 1e-3f);

    // A ray through the whole mesh hits its near face once.
    auto* mesh = Object("Slab", {0, 0, 20})->AddComponent<engine::MeshCollider>();
    // Two triangles at y = 0 and two at y = 2, with no sides. The ray goes down through the
    // middle, where it meets the shared diagonal of each pair, so it touches all four triangles
    // and must still give one hit, on the upper face at 5 - 2 = 3.
    mesh->SetMesh(
        {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {-1, 2, -1}, {-1, 2, 1}, {1, 2, 1}, {1, 2, -1}},
        {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6});
    hits = Physics::RaycastAll(engine::Ray({0, 5, 20}, {0, -1, 0}), 100.f, Physics::AllLayers);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, mesh);
    EXPECT_NEAR(hits[0].distance, 3.f, 1e-3f);
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Ground");
}

// The collider in a hit is the shape that was struck, while rigidbody and transform belong to the
// body above it in the hierarchy.
TEST_F(Raycasts, HitOnABodysChildNamesTheChildAndTheBody) {
    auto* root = Object("Monster", {0, 1, 10});
    auto* rb = Body(root, false, true);
    auto* head = Object("Head", {0, 2, 10}, &root->transform());
    head->SetLayer(kEnemyLayer);
    head->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    auto* torso = root->AddComponent<engine::CapsuleCollider>();
    // With a height of 1 around y = 1 the capsule ends at 1.5, below the ray at y = 2, so that ray
    // can meet the head alone, at 5 - 0.25 = 4.75.
    torso->SetHeight(1.f);
    torso->SetRadius(0.3f);

    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 2, 10}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Head");
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, &root->transform());
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);

    // The root is on layer 0 and passes this mask, but the layer of the child that carries the
    // collider decides.
    EXPECT_FALSE(Physics::Raycast({-5, 2, 10}, {1, 0, 0}, hit, 100.f, 1)) << "the head's layer is masked out";

    ASSERT_TRUE(Physics::Raycast({-5, 1, 10}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, torso);
    EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
}

TEST_F(Raycasts, BoundsFollowCentreScaleAndEnabled) {
    auto* box = Box("Scaled", {10, 0, 0}, {1, 2, 3});
    box->SetCenter({0, 1, 0});
    box->transform().SetLocalScale({2, 2, 2});
    engine::Bounds b = box->bounds();
    // The centre offset is scaled too: 0 + 1 * 2 puts the middle at y = 2, and the size (1, 2, 3)
    // doubles to (2, 4, 6).
    EXPECT_NEAR(glm::length(b.center - Vector3(10, 2, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(b.size() - Vector3(2, 4, 6)), 0.f, 1e-4f);
    box->SetEnabled(false);
    // A disabled collider reports bounds of zero size.
    EXPECT_EQ(box->bounds().size(), Vector3(0));
}

}  // namespace
