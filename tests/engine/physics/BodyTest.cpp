/*
 * Drives 3D rigid bodies through a running world and compares their velocity, position and sleep
 * state with values worked out by hand for a step of 0.02 s. Each test places boxes with the
 * shared helpers, applies input between steps, advances with Steps or Step, and then reads the
 * body or its transform. Loops over cases call RecreateWorld first, so that nothing left by one
 * case can touch the next; pointers taken before that call must not be used after it.
 */
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace physics_test;
using engine::ForceMode;
using engine::Vector3;

using Bodies = PhysicsFixture;

// Compares axis by axis, so eps bounds each component and not the length of the difference.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Gravity is off, so the velocity comes from what the test applies. The default mass of 2 is built
// into the expected values of the tests that don't pass one.
engine::Rigidbody* FloatingBody(const std::string& name, const Vector3& at, float mass = 2.f) {
    auto* box = Box(name, at);
    auto* rb = Body(&box->gameObject(), false);
    rb->SetMass(mass);
    return rb;
}

// Force gives 10 * 0.02 / 2 = 0.1, Acceleration leaves out the mass and gives 10 * 0.02 = 0.2,
// Impulse gives 10 / 2 = 5 and VelocityChange gives 3 as passed. The first two show up after a
// step, the last two at once.
TEST_F(Bodies, AddForceModes) {
    struct Case {
        ForceMode mode;
        Vector3 applied;
        Vector3 before, after;  // velocity right after the call, and after one fixed step
    };
    // Mass 2.
    const Case cases[] = {
        {ForceMode::Force, {10, 0, 0}, {0, 0, 0}, {0.1f, 0, 0}},
        {ForceMode::Acceleration, {10, 0, 0}, {0, 0, 0}, {0.2f, 0, 0}},
        {ForceMode::Impulse, {10, 0, 0}, {5, 0, 0}, {5, 0, 0}},
        {ForceMode::VelocityChange, {0, 3, 0}, {0, 3, 0}, {0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RecreateWorld();
        auto* rb = FloatingBody("Body", {0, 5, 0});
        Steps(1);
        rb->AddForce(c.applied, c.mode);
        ExpectNear(rb->velocity(), c.before);
        Steps(1);
        ExpectNear(rb->velocity(), c.after);
        // A second step without a new call shows that a force is used up by one step and that
        // nothing slows the body.
        Steps(1);
        ExpectNear(rb->velocity(), c.after);
    }
}

// Two frames of 0.01 s make up one fixed step of 0.02 s. The force given between them must wait
// for that step and then count for its full length: 4 * 0.02 / 2 = 0.04.
TEST_F(Bodies, ContinuousForceAddedOutsideTheFixedStepActsInTheNextOne) {
    auto* rb = FloatingBody("Body", {0, 5, 0});
    Step(1, 0.01);  // no fixed step in this frame
    rb->AddForce({0, 0, 4});
    Step(1, 0.01);  // the accumulator reaches one step
    ExpectNear(rb->velocity(), {0, 0, 0.04f});
}

// Distance runs from the centre of the blast to the position of the body, not to its surface. The
// two bodies at distance 3 get 350 * (1 - 3/4) * 0.02 / 2 = 0.875 along their own direction, and
// the one at 4.5 is outside the radius and stays still.
TEST_F(Bodies, ExplosionPushesBodiesInsideTheRadiusWithLinearFalloff) {
    const Vector3 centre{0, 1, 0};
    const float force = 350, radius = 4, mass = 2;
    struct Placed {
        Vector3 at;
        engine::Rigidbody* rb;
    };
    std::vector<Placed> bodies;
    for (Vector3 at : {Vector3(1, 1, 0), Vector3(0, 1, -3), Vector3(0, 4, 0), Vector3(4.5f, 1, 0)})
        bodies.push_back({at, FloatingBody("B", at, mass)});
    Steps(1);
    bodies[1].rb->Sleep();
    Steps(1);
    // The body must still be asleep just before the blast, or the wake-up check at the end would
    // prove nothing.
    ASSERT_TRUE(bodies[1].rb->IsSleeping());

    for (auto& b : bodies)
        b.rb->AddExplosionForce(force, centre, radius);
    Steps(1);
    for (auto& b : bodies) {
        float d = glm::length(b.at - centre);
        Vector3 expected(0);
        if (d < radius) expected = glm::normalize(b.at - centre) * (force * (1 - d / radius) * 0.02f / mass);
        SCOPED_TRACE(d);
        ExpectNear(b.rb->velocity(), expected, 1e-4f);
    }
    EXPECT_FALSE(bodies[1].rb->IsSleeping());
    // Repeats the result for distance 1 with plain numbers, 2.625, so that it doesn't rest on the
    // formula in the loop alone.
    EXPECT_NEAR(bodies[0].rb->velocity().x, 350 * 0.75f * 0.02f / 2, 1e-4f);
}

TEST_F(Bodies, UpwardsModifierLiftsTheDirection) {
    auto* rb = FloatingBody("B", {2, 0, 0});
    rb->AddExplosionForce(100, {0, 0, 0}, 4, 2, ForceMode::Impulse);
    Vector3 v = rb->velocity();
    EXPECT_NEAR(v.x, v.y, 1e-4f) << "the direction comes from 2 below the centre";
    EXPECT_NEAR(glm::length(v), 100 * 0.5f / 2, 1e-3f);
}

TEST_F(Bodies, FallingBodyComesToRestOnEveryKindOfGround) {
    struct Case {
        const char* ground;
        float top;
    };
    for (Case c : {Case{"plane", 0}, Case{"mesh", 0}, Case{"box", 1}}) {
        SCOPED_TRACE(c.ground);
        RecreateWorld();
        if (std::string(c.ground) == "plane") {
            Ground();
        } else if (std::string(c.ground) == "mesh") {
            Object("Ground", Vector3(0))->AddComponent<engine::MeshCollider>()->SetQuad({20, 20});
        } else {
            // A height of 1 centred at 0.5 puts the upper face at y = 1, the top given in the
            // case.
            Box("Ground", {0, 0.5f, 0}, {20, 1, 20});
        }
        auto* crate = Box("Crate", {0.3f, 4, -0.2f});
        auto* rb = Body(&crate->gameObject());
        // After 0.6 s the speed is about 5.9 and the crate has dropped about 1.8 from y = 4, so it
        // is still in the air even above the box.
        Steps(30);
        EXPECT_LT(rb->velocity().y, -5.f) << "falling";
        Steps(220);
        // The unit crate rests with its centre half a unit above the ground.
        EXPECT_NEAR(crate->transform().position().y, c.top + 0.5f, 0.02f);
        EXPECT_NEAR(crate->transform().position().x, 0.3f, 0.01f);
        EXPECT_LT(glm::length(rb->velocity()), 0.05f);
        EXPECT_TRUE(rb->IsSleeping());
        // A force wakes it.
        rb->AddForce({0, 2000, 0});
        // Checked before any step runs: the call itself has to wake the body.
        EXPECT_FALSE(rb->IsSleeping());
        Steps(5);
        EXPECT_GT(crate->transform().position().y, c.top + 0.6f);
    }
}

TEST_F(Bodies, MoreRestingPairsThanThePooledContactsAllHold) {
    // Past the pooled contacts, further pairs are allocated one by one: every crate still lands.
    Ground();
    std::vector<engine::BoxCollider*> crates;
    // A grid of 20 by 20 with a spacing of 2 leaves a gap of 1 between the unit crates, so each
    // one rests on the ground alone. Crate 45, for example, goes to column 5 and row 2, at (10, 2,
    // 4).
    for (int i = 0; i < 400; ++i) {
        crates.push_back(Box("Crate" + std::to_string(i), {(i % 20) * 2.f, 2, (i / 20) * 2.f}));
        Body(&crates.back()->gameObject());
    }
    Steps(150);
    for (auto* crate : crates)
        ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.02f) << crate->gameObject().name();
}

TEST_F(Bodies, GameplayTeleportKeepsVelocityAndConstraintsHold) {
    auto* crate = Box("Crate", {0, 10, 0});
    auto* rb = Body(&crate->gameObject());
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation |
                       engine::RigidbodyConstraints::FreezePositionX);
    Steps(10);
    // Read before the teleport, because the expected height builds on it: the next step first adds
    // gravity to this speed and then moves by the new speed, from y = 50.
    float vy = rb->velocity().y;
    crate->transform().SetPosition({0, 50, 3});
    Steps(1);
    EXPECT_NEAR(crate->transform().position().y, 50 + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_NEAR(crate->transform().position().z, 3, 1e-5f);

    // Both pushes act along frozen axes, so neither may leave a trace in position or rotation.
    rb->AddForce({500, 0, 0}, ForceMode::Impulse);
    rb->AddTorque({0, 50, 0}, ForceMode::Impulse);
    Steps(10);
    EXPECT_NEAR(crate->transform().position().x, 0, 1e-5f);
    EXPECT_NEAR(engine::Quat::Angle(crate->transform().rotation(), engine::Quat::Identity()), 0, 1e-3f);
}

TEST_F(Bodies, KinematicBodyPushesAndIgnoresForces) {
    Ground();
    auto* crate = Box("Crate", {0, 0.5f, 0});
    auto* crateBody = Body(&crate->gameObject());
    auto* pusher = Box("Pusher", {-2, 0.5f, 0});
    auto* rb = Body(&pusher->gameObject(), false, true);
    rb->AddForce({1000, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_EQ(pusher->transform().position(), Vector3(-2, 0.5f, 0));
    for (int i = 0; i < 100; ++i) {
        // Each target starts from where the transform is now, so the step in the loop has to carry
        // out the move before the next target is taken. 100 moves of 0.03 lead from -2 to 1.
        rb->MovePosition(pusher->transform().position() + Vector3(0.03f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.f, 1e-4f);
    // Two unit boxes touch at a centre distance of 1, which would put the crate near 2; the bound
    // leaves room for the solver.
    EXPECT_GT(crate->transform().position().x, 1.4f) << "pushed ahead";
    (void)crateBody;
}

TEST_F(Bodies, SameScenarioSameResult) {
    auto run = [this] {
        RecreateWorld();
        Ground();
        std::vector<engine::Rigidbody*> pieces;
        // Neighbours are 0.3 apart in x and 0.6 in y, so the unit boxes overlap from the start and
        // the contact solver has work to do in both runs.
        for (int i = 0; i < 8; ++i)
            pieces.push_back(Body(&Box("P", {0.3f * i - 1, 0.5f + 0.6f * i, 0})->gameObject()));
        Steps(5);
        for (auto* p : pieces)
            p->AddExplosionForce(350, {0, 0.25f, 0}, 7);
        Steps(100);
        // Positions are copied out because the next run recreates the world and the bodies go with
        // it.
        std::vector<Vector3> out;
        for (auto* p : pieces)
            out.push_back(p->transform().position());
        return out;
    };
    auto first = run();
    auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality is intended: a tolerance would hide small differences between the runs.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
