/*
 * Checks which enter and exit events trigger overlaps produce, who receives them and in which
 * step. The fixture sets a trigger zone on the ground with a log on it; the tests bring colliders
 * in and out by moving, switching or destroying them and compare the logs after stepping. Overlaps
 * are judged at fixed steps, so a change has to be followed by Steps before its events can be
 * expected.
 */
#include <functional>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace physics_test;
using engine::Vector3;
using Events = std::vector<std::string>;

// Moves its object a fixed distance along x every fixed step or every frame, in the way given.
class Mover : public engine::Component {
public:
    enum class Way { MovePosition, TransformFixed, TransformFrame };
    Way way = Way::TransformFrame;
    // Negated by the test to send the object back.
    float perStep = 0.1f;
    // MovePosition needs a rigidbody on the same object; the case that uses it adds one. With one
    // fixed step per frame, this hook and Update move the object equally often.
    void FixedUpdate() override {
        if (way == Way::MovePosition)
            GetComponent<engine::Rigidbody>()->MovePosition(transform().position() + Vector3(perStep, 0, 0));
        else if (way == Way::TransformFixed)
            transform().SetPosition(transform().position() + Vector3(perStep, 0, 0));
    }
    void Update() override {
        if (way == Way::TransformFrame)
            transform().SetPosition(transform().position() + Vector3(perStep, 0, 0));
    }
};

class Triggers : public PhysicsFixture {
protected:
    // A static trigger box at the origin, logging its events.
    void SetUp() override {
        PhysicsFixture::SetUp();
        Ground();
        // Covers x from -1 to 1 and y from 0 to 2, standing on the ground. The tests place their
        // colliders by these edges.
        zone = Box("Zone", {0, 1, 0}, {2, 2, 2});
        zone->SetIsTrigger(true);
        zoneLog = zone->gameObject().AddComponent<TriggerLog>();
    }
    // Both are assigned again when a test recreates the world, because the objects made in SetUp
    // are gone then.
    engine::BoxCollider* zone = nullptr;
    TriggerLog* zoneLog = nullptr;
};

TEST_F(Triggers, EachCrossingGivesOneEnterAndOneExitOnBothSides) {
    struct Case {
        const char* name;
        Mover::Way way;
        bool body, kinematic, moverIsTrigger;
    };
    const Case cases[] = {
        {"kinematic MovePosition", Mover::Way::MovePosition, true, true, false},
        {"kinematic moved by its transform", Mover::Way::TransformFixed, true, true, false},
        {"kinematic moved every frame", Mover::Way::TransformFrame, true, true, false},
        {"collider without a body moved every frame", Mover::Way::TransformFrame, false, false, false},
        {"trigger without a body over a solid", Mover::Way::TransformFrame, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecreateWorld();
        Ground();
        zone = Box("Zone", {0, 1, 0}, {2, 2, 2});
        // Exactly one of the two is the trigger, so the last case turns the roles round.
        zone->SetIsTrigger(!c.moverIsTrigger);
        zoneLog = zone->gameObject().AddComponent<TriggerLog>();

        // Half a unit wide, it overlaps the zone while its x lies between -1.25 and 1.25. 80 steps
        // of 0.1 take it from -4 to about 4, well past the far side.
        auto* mover = Box("Mover", {-4, 1, 0}, Vector3(0.5f));
        mover->SetIsTrigger(c.moverIsTrigger);
        if (c.body) Body(&mover->gameObject(), false, c.kinematic);
        auto* m = mover->gameObject().AddComponent<Mover>();
        m->way = c.way;
        auto* moverLog = mover->gameObject().AddComponent<TriggerLog>();

        // Across the zone and back again: two crossings.
        Steps(80);
        // Makes sure the zone was really crossed before the direction is turned round.
        ASSERT_GT(mover->transform().position().x, 3.f);
        m->perStep = -m->perStep;
        Steps(80);
        EXPECT_LT(mover->transform().position().x, -3.f);
        // Events must come in pairs, with no repeated enter while the mover stays inside.
        EXPECT_EQ(zoneLog->events, (Events{"enter:Mover", "exit:Mover", "enter:Mover", "exit:Mover"}));
        EXPECT_EQ(moverLog->events, (Events{"enter:Zone", "exit:Zone", "enter:Zone", "exit:Zone"}));
    }
}

TEST_F(Triggers, EnterComesInTheFixedStepOfTheFirstOverlap) {
    auto* mover = Box("Mover", {-2, 1, 0}, Vector3(1));
    Body(&mover->gameObject(), false, true);
    Steps(1);
    EXPECT_TRUE(zoneLog->events.empty());
    // Edges touch at x = -1.5 + 0.5: touching is not inside.
    mover->transform().SetPosition({-1.5f, 1, 0});
    Steps(1);
    EXPECT_TRUE(zoneLog->events.empty());
    // The leading edge is now at -0.95, which is 0.05 inside the zone.
    mover->transform().SetPosition({-1.45f, 1, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->events, Events{"enter:Mover"});
}

// The body sits on the parent and the collider on the child. The zone hears the name of the child,
// while child and parent both hear about the zone.
TEST_F(Triggers, FallingBodyDeliversToTheBodysObjectToo) {
    auto* crate = Object("Crate", {0, 6, 0});
    auto* rb = Body(crate);
    auto* shell = Object("Shell", {0, 6, 0}, &crate->transform());
    shell->AddComponent<engine::BoxCollider>();
    auto* crateLog = crate->AddComponent<TriggerLog>();
    auto* shellLog = shell->AddComponent<TriggerLog>();
    // Stops at the first event; the limit of 200 steps ends the loop if none comes. The fall of
    // 3.5 units to the top of the zone takes under one second.
    for (int i = 0; i < 200 && zoneLog->events.empty(); ++i)
        Steps(1);
    EXPECT_EQ(zoneLog->events, Events{"enter:Shell"});
    EXPECT_EQ(shellLog->events, Events{"enter:Zone"});
    EXPECT_EQ(crateLog->events, Events{"enter:Zone"});
    EXPECT_EQ(shell->GetComponent<engine::BoxCollider>()->attachedRigidbody(), rb);
    // It lands inside the zone and stays there.
    Steps(150);
    EXPECT_EQ(zoneLog->events, Events{"enter:Shell"});
    // The trigger doesn't hold the crate up: it rests on the ground, at half its height.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

// The rock overlaps the zone from the start, but neither has a rigidbody and neither moves. A
// collider without a body is reported once it is moved, as the crossing cases show.
TEST_F(Triggers, ScenerySittingInAStaticTriggerIsNotReported) {
    Box("Rock", {0.5f, 0.5f, 0}, Vector3(1));
    Steps(10);
    EXPECT_TRUE(zoneLog->events.empty()) << "neither the ground nor the rock moves";
}

TEST_F(Triggers, DeactivatedInsideGivesTheOtherSideAnExitAndDestroyedGivesNone) {
    auto* a = Box("A", {0, 1, 0}, Vector3(0.5f));
    Body(&a->gameObject(), false, true);
    auto* aLog = a->gameObject().AddComponent<TriggerLog>();
    Steps(1);
    ASSERT_EQ(zoneLog->events, Events{"enter:A"});

    a->gameObject().SetActive(false);
    Steps(1);
    EXPECT_EQ(zoneLog->events, (Events{"enter:A", "exit:A"}));
    EXPECT_EQ(aLog->events, Events{"enter:Zone"}) << "an inactive object hears nothing";
    // Further steps must not repeat the exit.
    Steps(3);
    EXPECT_EQ(zoneLog->events.size(), 2u);

    // A step has run while the object was off, so the overlap had ended and coming back counts as
    // a new enter.
    a->gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog->events, (Events{"enter:A", "exit:A", "enter:A"}));

    // Destroying, unlike deactivating, leaves the zone without an exit, so the count stays at 3.
    // Neither a nor its log may be used after this.
    engine::Destroy(&a->gameObject());
    Steps(3);
    EXPECT_EQ(zoneLog->events.size(), 3u);

    // The trigger itself going away while something is inside.
    auto* b = Box("B", {0, 1, 0}, Vector3(0.5f));
    Body(&b->gameObject(), false, true);
    auto* bLog = b->gameObject().AddComponent<TriggerLog>();
    Steps(1);
    ASSERT_EQ(bLog->events, Events{"enter:Zone"});
    zone->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(bLog->events, (Events{"enter:Zone", "exit:Zone"}));
    // The exit was already delivered when the collider was disabled, so destroying the zone must
    // add nothing.
    engine::DestroyImmediate(&zone->gameObject());
    Steps(2);
    EXPECT_EQ(bLog->events.size(), 2u);
}

TEST_F(Triggers, SwitchedOffAndOnBetweenTwoStepsWhileInsideGivesNoEvents) {
    auto* a = Box("A", {0, 1, 0}, Vector3(0.5f));
    Body(&a->gameObject(), false, true);
    auto* aLog = a->gameObject().AddComponent<TriggerLog>();
    Steps(1);
    ASSERT_EQ(zoneLog->events, Events{"enter:A"});

    struct Toggle {
        const char* name;
        std::function<void(bool)> set;
    };
    // Three ways to interrupt the same overlap: the whole object, its collider, and the collider
    // on the other side.
    const Toggle toggles[] = {
        {"object", [&](bool on) { a->gameObject().SetActive(on); }},
        {"collider", [&](bool on) { a->SetEnabled(on); }},
        {"the zone's collider", [&](bool on) { zone->SetEnabled(on); }},
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.name);
        // No step runs between off and on, so the interruption must go unnoticed. The logs still
        // hold the single enter from before the loop, whichever case is running.
        t.set(false);
        t.set(true);
        Steps(2);
        EXPECT_EQ(zoneLog->events, Events{"enter:A"}) << "the overlap never ended";
        EXPECT_EQ(aLog->events, Events{"enter:Zone"});
    }

    // Moved out while off: the exit comes with the next step, and the pair goes on as usual afterwards.
    a->gameObject().SetActive(false);
    a->transform().SetPosition({5, 1, 0});
    a->gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog->events, (Events{"enter:A", "exit:A"}));
    // The second visit gives an enter to both sides. The collider is then switched off and on
    // without a step between, which adds nothing, and moving away to x = 5 gives an exit that both
    // sides hear.
    a->transform().SetPosition({0, 1, 0});
    Steps(1);
    a->SetEnabled(false);
    a->SetEnabled(true);
    Steps(1);
    a->transform().SetPosition({5, 1, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->events, (Events{"enter:A", "exit:A", "enter:A", "exit:A"}));
    EXPECT_EQ(aLog->events, (Events{"enter:Zone", "enter:Zone", "exit:Zone"}))
        << "an object switched off hears no exit of its own";
}

// Destroys whatever enters, at once.
class Shredder : public engine::Component {
public:
    // The other object is gone when this returns, while the events of the same step are still
    // being delivered.
    void OnTriggerEnter(engine::Collider& other) override { engine::DestroyImmediate(&other.gameObject()); }
};

TEST_F(Triggers, DestroyingTheOtherInsideAHookIsSafe) {
    zone->gameObject().AddComponent<Shredder>();
    std::vector<engine::BoxCollider*> crates;
    // Crates 0.4 wide at x = -0.5, 0 and 0.5 don't touch each other and all start inside the zone,
    // so their enters fall due together.
    for (int i = 0; i < 3; ++i) {
        crates.push_back(Box("Crate" + std::to_string(i), {-0.5f + 0.5f * i, 1, 0}, Vector3(0.4f)));
        Body(&crates.back()->gameObject(), false, true);
        // Gives each crate a hook of its own, due in the step in which the Shredder destroys the
        // crate.
        crates.back()->gameObject().AddComponent<TriggerLog>();
    }
    Steps(2);
    EXPECT_EQ(zoneLog->events.size(), 3u);
    EXPECT_EQ(world().Find("Crate0"), nullptr);
    Steps(2);
    EXPECT_EQ(zoneLog->events.size(), 3u) << "no exits for destroyed colliders";
}

}  // namespace
