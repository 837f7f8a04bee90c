/*
 * Tests 2D bodies on plain objects and on objects laid out as UI, comparing velocity, position and
 * rotation with hand-made results. Two helpers create the bodies; a test then applies its input,
 * steps the world and reads the body back, or the transform that the body drives. None of the
 * objects has a collider, so bodies may start in the same place without affecting each other.
 * Gravity and units per metre are set through Physics2D rather than on a body, and tests that rely
 * on a certain gravity set it before they step.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;

// Expected values are worked out with this, while Steps uses the engine's constant; the two have
// to be equal.
constexpr float kDt = 0.02f;

// One fixed step per frame unless a test says otherwise.
class Bodies2D : public testing_support::WorldFixture {
protected:
    void Steps(int n) { Step(n, engine::Time::kFixedStep); }

    // Gravity is off unless a test passes a scale. The position is local, so with a parent it
    // counts from there.
    static Rigidbody2D* Body(const char* name, Vector2 at, float mass = 1.f, float gravityScale = 0.f,
                             engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform().SetLocalPosition({at.x, at.y, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetMass(mass);
        rb->SetGravityScale(gravityScale);
        return rb;
    }

    // Both anchors sit at the same point, the middle of the lower edge, so the size is the size
    // delta and nothing stretches. The rect is placed before the body is added, so the body starts
    // from a finished layout. Unlike Body, this leaves the gravity scale as it is, and tests that
    // want none set it to 0.
    static Rigidbody2D* UIBody(const char* name, Vector2 at, Vector2 size = {100, 100}) {
        auto* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->SetAnchorMin({0.5f, 0});
        rt->SetAnchorMax({0.5f, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return go->AddComponent<Rigidbody2D>();
    }
};

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(Bodies2D, ForceActsOverOneStepAndImpulseAtOnce) {
    struct Case {
        ForceMode2D mode;
        Vector2 applied;
        Vector2 before, after;  // velocity right after the call, and after one fixed step
        Vector2 moved;          // position after that step
    };
    // Mass 2, no gravity: a force of 100 is an impulse of 2 (velocity 1); an impulse of 100 is velocity 50.
    const Case cases[] = {
        {ForceMode2D::Force, {100, 0}, {0, 0}, {1, 0}, {kDt * 1, 0}},
        {ForceMode2D::Force, {0, -300}, {0, 0}, {0, -3}, {0, -kDt * 3}},
        {ForceMode2D::Impulse, {100, 0}, {50, 0}, {50, 0}, {kDt * 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RecreateWorld();
        Rigidbody2D* rb = Body("Body", {0, 0}, 2.f);
        rb->AddForce(c.applied, c.mode);
        ExpectNear(rb->velocity(), c.before);
        Steps(1);
        ExpectNear(rb->velocity(), c.after);
        // The new velocity already moves the body in the same step: a force of 100 on mass 2 gives
        // a speed of 1 and a shift of 0.02, not 0.
        ExpectNear(rb->position(), c.moved);
        Steps(1);
        ExpectNear(rb->velocity(), c.after);  // a force lasts one step only
    }
}

TEST_F(Bodies2D, GravityScalesPerBodyAndAccumulatesPerStep) {
    engine::Physics2D::SetGravity({0, -10});
    // Scale 2 turns the gravity of -10 into -20. After ten steps that gives a speed of -20 * 0.2 =
    // -4 and a height of -20 * 0.0004 * 55 = -0.44.
    Rigidbody2D* falling = Body("Falling", {0, 0}, 1.f, 2.f);
    Rigidbody2D* floating = Body("Floating", {5, 0}, 1.f, 0.f);
    Steps(10);
    // Semi-implicit Euler: v_n = g n dt, y_n = g dt^2 n (n + 1) / 2.
    ExpectNear(falling->velocity(), {0, -20 * kDt * 10});
    ExpectNear(falling->position(), {0, -20 * kDt * kDt * 55});
    ExpectNear(floating->position(), {5, 0});
    // The transform has to follow the body, not just the body's own position.
    EXPECT_FLOAT_EQ(falling->transform().localPosition().y, falling->position().y);
}

TEST_F(Bodies2D, DragDividesTheVelocityEachStep) {
    Rigidbody2D* rb = Body("Body", {0, 0});
    rb->SetVelocity({100, 0});
    rb->SetDrag(5);
    Steps(3);
    // Each step divides by 1 + 5 * 0.02 = 1.1, so three steps leave 100 / 1.331, about 75.1.
    ExpectNear(rb->velocity(), {100 / std::pow(1 + 5 * kDt, 3.f), 0}, 1e-3f);
}

TEST_F(Bodies2D, StepsFollowTheFixedClockNotTheFrames) {
    Rigidbody2D* rb = Body("Body", {0, 0});
    rb->SetVelocity({50, 0});
    uint64_t start = engine::Physics2D::steps();
    Step(1, 0.01);  // half a fixed step: nothing runs
    EXPECT_EQ(engine::Physics2D::steps(), start);
    ExpectNear(rb->position(), {0, 0});
    Step(1, 0.01);
    // The second half frame completes the step, and the body moves 50 * 0.02 = 1.
    EXPECT_EQ(engine::Physics2D::steps(), start + 1);
    ExpectNear(rb->position(), {1, 0});
    // With time stopped, 30 more frames must not add a single step.
    engine::Time::SetTimeScale(0);
    Step(30, 1.0 / 60);
    EXPECT_EQ(engine::Physics2D::steps(), start + 1);
    ExpectNear(rb->position(), {1, 0});
}

// The same inputs over the same fixed steps give the same bits, however the frames cut the time.
TEST_F(Bodies2D, DeterministicForAFixedStep) {
    // Forces are given before the first step, so the same step takes them up however long the
    // frames are. World and gravity are set up again inside, which keeps one run from influencing
    // the next.
    auto run = [this](double frame, int frames) {
        RecreateWorld();
        engine::Physics2D::SetGravity({0, -981});
        std::vector<Rigidbody2D*> bodies;
        for (int i = 0; i < 8; ++i) {
            Rigidbody2D* rb = UIBody("Charge", {-400.f + 100.f * i, -100});
            rb->SetGravityScale(1.f + 0.25f * i);
            rb->AddForce({1000.f * (i - 4), 150000});
            rb->AddTorque(5000.f * i);
            bodies.push_back(rb);
        }
        Step(frames, frame);
        // Three values per body, x, y and rotation, so a[1] is the height of the first body.
        std::vector<float> out;
        for (Rigidbody2D* rb : bodies) {
            out.push_back(rb->position().x);
            out.push_back(rb->position().y);
            out.push_back(rb->rotation());
        }
        return out;
    };
    // Each run covers 1.2 s, which is 60 fixed steps. Frames of 0.01 s run a step every second
    // frame and frames of 0.04 s run two at a time, yet the results must be exactly equal.
    const std::vector<float> a = run(0.02, 60);
    EXPECT_EQ(run(0.02, 60), a);
    EXPECT_EQ(run(0.01, 120), a);
    EXPECT_EQ(run(0.04, 30), a);
    // And it did move.
    EXPECT_GT(a[1], 1000.f);
}

TEST_F(Bodies2D, AUIBodyDrivesItsAnchoredPositionAndKeepsItsAnchors) {
    Rigidbody2D* rb = UIBody("Charge", {120, -100});
    rb->SetGravityScale(0);
    // Gives the object a depth that the body knows nothing about; it must still be 7 after the
    // step.
    rb->gameObject().transform().SetLocalPosition({120, -100, 7});
    auto* rt = engine::ui::RectTransform::Of(rb->gameObject());
    rb->AddForce({0, 150000});  // mass 1: 3000 units/s
    Steps(1);
    // One step at 3000 units/s raises the anchored y from -100 to -40. The anchors must stay as
    // they were, since only the position may be written.
    ExpectNear(rt->anchoredPosition(), {120, -100 + 3000 * kDt}, 1e-2f);
    ExpectNear(rt->anchorMin(), {0.5f, 0});
    EXPECT_FLOAT_EQ(rb->transform().localPosition().z, 7);
    // Fast bodies are not held back by the solver's per-step cap: 100 units a step here.
    Steps(9);
    // Ten steps in all bring y to 500. The tolerance is wider because rounding adds up.
    ExpectNear(rt->anchoredPosition(), {120, -100 + 3000 * kDt * 10}, 0.1f);
}

TEST_F(Bodies2D, GameplayMovingTheObjectTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody2D* rb = UIBody("Charge", {0, 0});
    rb->SetGravityScale(0);
    rb->SetVelocity({0, 100});
    Steps(1);
    // Moves the object through its layout and not through the body. The next step must start from
    // the new place with the old speed: 500 + 100 * 0.02 = 502.
    engine::ui::RectTransform::Of(rb->gameObject())->SetAnchoredPosition({-300, 500});
    Steps(1);
    ExpectNear(rb->position(), {-300, 500 + 100 * kDt});
    ExpectNear(rb->velocity(), {0, 100});
}

TEST_F(Bodies2D, BodyTypes) {
    engine::Physics2D::SetGravity({0, -10});
    Rigidbody2D* kinematic = Body("Kinematic", {0, 0}, 1.f, 1.f);
    kinematic->SetBodyType(RigidbodyType2D::Kinematic);
    kinematic->SetVelocity({10, 0});
    kinematic->AddForce({0, 1000});
    Rigidbody2D* still = Body("Static", {3, 3}, 1.f, 1.f);
    still->SetBodyType(RigidbodyType2D::Static);
    still->AddForce({1000, 1000});
    Steps(5);
    ExpectNear(kinematic->position(), {10 * kDt * 5, 0});
    ExpectNear(still->position(), {3, 3});
}

TEST_F(Bodies2D, TorqueTurnsAboutZUnlessRotationIsFrozen) {
    Rigidbody2D* turning = UIBody("Turning", {0, 0});
    Rigidbody2D* frozen = UIBody("Frozen", {200, 0});
    turning->SetGravityScale(0);
    frozen->SetGravityScale(0);
    // Set before the impulse, which then must leave neither spin nor angle behind.
    frozen->SetFreezeRotation(true);
    turning->AddTorque(50000, ForceMode2D::Impulse);
    frozen->AddTorque(50000, ForceMode2D::Impulse);
    Steps(5);
    EXPECT_GT(turning->angularVelocity(), 0.f);
    // The angle on the transform must match the one the body reports.
    EXPECT_NEAR(engine::Quat::EulerAngles(turning->transform().localRotation()).z, turning->rotation(),
                1e-2f);
    EXPECT_FLOAT_EQ(frozen->angularVelocity(), 0.f);
    EXPECT_FLOAT_EQ(engine::Quat::EulerAngles(frozen->transform().localRotation()).z, 0.f);
}

TEST_F(Bodies2D, InactiveBodiesWaitAndKeepWhatTheyWereGiven) {
    Rigidbody2D* rb = Body("Body", {0, 0}, 2.f);
    rb->gameObject().SetActive(false);
    EXPECT_FALSE(rb->simulated());
    // Given while the body is inactive, the force is kept and not lost: the first active step
    // turns it into 100 * 0.02 / 2 = 1.
    rb->AddForce({100, 0});
    Steps(3);
    ExpectNear(rb->position(), {0, 0});
    rb->gameObject().SetActive(true);
    Steps(1);
    ExpectNear(rb->velocity(), {1, 0});
    rb->gameObject().SetActive(false);
    // The velocity can be read while the body is inactive and is still there when it comes back.
    ExpectNear(rb->velocity(), {1, 0});
    Steps(2);
    rb->gameObject().SetActive(true);
    Steps(1);
    // Of the steps since the force was given, two ran with the body active, so it has moved 2 *
    // 0.02 * 1 = 0.04.
    ExpectNear(rb->position(), {2 * kDt, 0});
}

TEST_F(Bodies2D, DestroyingABodyLeavesTheOthersRunning) {
    Rigidbody2D* a = Body("A", {0, 0});
    Rigidbody2D* b = Body("B", {0, 0});
    Rigidbody2D* c = Body("C", {0, 0});
    for (Rigidbody2D* rb : {a, b, c})
        rb->SetVelocity({10, 0});
    Steps(1);
    // Tracks the body without a raw pointer and turns false once it is destroyed; b itself must
    // not be used after that.
    engine::Ref<Rigidbody2D> gone(b);
    engine::Destroy(&b->gameObject());
    Steps(2);
    EXPECT_FALSE(gone);
    // One step before and two after the destruction, at speed 10, make 0.6. A body that missed a
    // step would be at 0.4.
    ExpectNear(a->position(), {30 * kDt, 0});
    ExpectNear(c->position(), {30 * kDt, 0});
}

// Changing the scale keeps bodies where they are and as fast; a scale that is no length is refused.
TEST_F(Bodies2D, UnitsPerMetreChangesKeepPlacementAndSpeed) {
    Rigidbody2D* rb = Body("Body", {300, 40});
    rb->SetVelocity({500, 0});
    Steps(1);
    // The first two scales are accepted and the last two refused, so 1000 remains at the end and
    // two messages are logged. Placement and speed must hold in all four passes, and each step
    // still moves the body by 500 * 0.02 = 10.
    for (float units : {10.f, 1000.f, 0.f, -5.f}) {
        SCOPED_TRACE(units);
        // Taken before the scale changes, so that a jump caused by the change itself shows up.
        Vector2 at = rb->position();
        engine::Physics2D::SetUnitsPerMeter(units);
        ExpectNear(rb->position(), at, 1e-2f);
        ExpectNear(rb->velocity(), {500, 0}, 1e-2f);
        Steps(1);
        ExpectNear(rb->position(), at + Vector2{500 * kDt, 0}, 1e-2f);
    }
    EXPECT_FLOAT_EQ(engine::Physics2D::unitsPerMeter(), 1000.f);
    EXPECT_EQ(log().Count("units per metre"), 2);
}

TEST_F(Bodies2D, NonFiniteInputIsLoggedAndIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Rigidbody2D* rb = Body("Body", {0, 0}, 2.f);
    // Each of the three calls must log once and leave the body as it was. The mass is still 2, and
    // the position after a step shows that neither the force nor the velocity was kept, since a
    // NaN or an infinity would have spread into it.
    rb->AddForce({nan, 0});
    rb->SetVelocity({0, std::numeric_limits<float>::infinity()});
    rb->SetMass(nan);
    Steps(1);
    EXPECT_EQ(log().Count("Rigidbody2D force"), 1);
    EXPECT_EQ(log().Count("Rigidbody2D velocity"), 1);
    EXPECT_EQ(log().Count("Rigidbody2D mass"), 1);
    EXPECT_FLOAT_EQ(rb->mass(), 2.f);
    ExpectNear(rb->position(), {0, 0});
}

}  // namespace
