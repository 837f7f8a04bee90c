/*
 * Checks what the different kinds of tween write: moves, scales, rotations, look-at, jumps, paths,
 * shakes, punches, values behind a getter and setter, and the time scale. A test starts a tween,
 * steps to a known time and compares the value, usually with linear ease so that the fraction of
 * time equals the fraction of the way. A table covers the timing shared by the transform kinds,
 * and the later tests take up rules such as shortest rotation, rounding and snapping. The last
 * test ties a value tween to the component it writes to.
 */
#include <functional>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tween_test {
namespace {
using engine::Color;
using engine::Quaternion;
using engine::Transform;
namespace Quat = engine::Quat;

class TweenKinds : public TweenFixture {};

// Every kind over 1 s: active through frame 59, done on frame 60 with its exact end values, halfway where its
// linear progress says.
TEST_F(TweenKinds, TimingEndValuesAndHalfway) {
    // One row of the table: make starts the tween, half checks frame 30 and end checks frame 60.
    // The functions hide the different signatures of the factories, so one loop can drive them
    // all.
    struct Case {
        const char* name;
        std::function<tw::Tween(Transform&)> make;
        std::function<void(Transform&)> half, end;
    };
    // Three different coordinates that are not 0, so a move that mixed up axes or reset one would
    // show. Move takes x from 1 to 5 and passes 3 half way; MoveLocal takes z from 3 to 0 and
    // passes 1.5.
    const Vector3 start(1, 2, 3);
    Case cases[] = {
        {"Move",
         [](Transform& t) {
             return tw::Move(t, {5, 6, 7}, 1);
         },
         [](Transform& t) { EXPECT_NEAR(t.position().x, 3, kTol); },
         [](Transform& t) { EXPECT_EQ(t.position(), Vector3(5, 6, 7)); }},
        {"MoveLocal",
         [](Transform& t) {
             return tw::MoveLocal(t, {0, 0, 0}, 1);
         },
         [](Transform& t) { EXPECT_NEAR(t.localPosition().z, 1.5f, kTol); },
         [](Transform& t) { EXPECT_EQ(t.localPosition(), Vector3(0)); }},
        {"MoveLocalY keeps x and z", [](Transform& t) { return tw::MoveLocalY(t, 4, 1); },
         [](Transform& t) { EXPECT_NEAR(t.localPosition().y, 3, kTol); },
         [](Transform& t) { EXPECT_EQ(t.localPosition(), Vector3(1, 4, 3)); }},
        {"Scale uniform", [](Transform& t) { return tw::Scale(t, 3, 1); },
         [](Transform& t) { EXPECT_NEAR(t.localScale().y, 2, kTol); },
         [](Transform& t) { EXPECT_EQ(t.localScale(), Vector3(3)); }},
        {"Scale vector", [](Transform& t) { return tw::Scale(t, Vector3(1, 3, 5), 1); },
         [](Transform& t) { EXPECT_NEAR(t.localScale().z, 3, kTol); },
         [](Transform& t) { EXPECT_EQ(t.localScale(), Vector3(1, 3, 5)); }},
        {"RotateLocal",
         [](Transform& t) {
             return tw::RotateLocal(t, {0, 90, 0}, 1);
         },
         [](Transform& t) { EXPECT_LT(Angle(t.localRotation(), Quat::Euler(0, 45, 0)), 0.01f); },
         [](Transform& t) { EXPECT_LT(Angle(t.localRotation(), Quat::Euler(0, 90, 0)), 1e-3f); }},
        {"Jump",
         [](Transform& t) {
             // The start and landing are both at height 2, so the top of a hop of power 2 is at 4.
             return tw::Jump(t, {5, 2, 3}, 2, 1, 1);
         },
         [](Transform& t) { EXPECT_NEAR(t.position().y, 4, kTol); },
         [](Transform& t) { EXPECT_EQ(t.position(), Vector3(5, 2, 3)); }},
        {"Path",
         [](Transform& t) {
             return tw::Path(t, {{1, 2, 5}, {1, 2, 7}}, 1);
         },
         [](Transform& t) { EXPECT_NEAR(t.position().z, 5, kTol); },
         [](Transform& t) { EXPECT_EQ(t.position(), Vector3(1, 2, 7)); }},
        {"ShakePosition ends at rest", [](Transform& t) { return tw::ShakePosition(t, 1, 0.5f); },
         [](Transform& t) {
             // A shake's offset at a given frame is random, so only its limit can be checked here.
             EXPECT_LE(engine::Vec3::Distance(t.localPosition(), Vector3(1, 2, 3)), 0.5f + kTol);
         },
         [](Transform& t) { EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3)); }},
        {"PunchScale ends at rest", [](Transform& t) { return tw::PunchScale(t, Vector3(0.5f), 1, 4); },
         [](Transform& t) { EXPECT_NEAR(t.localScale().x, 1, 0.26f); },
         [](Transform& t) { EXPECT_EQ(t.localScale(), Vector3(1)); }},
    };
    for (auto& c : cases) {
        RecreateWorld();
        Transform& t = Obj("o", start);
        // The default ease would already be three quarters of the way at half time, so the halfway
        // checks need linear.
        tw::Tween tween = c.make(t).SetEase(tw::Ease::Linear);
        Step(30);
        SCOPED_TRACE(c.name);
        c.half(t);
        // Stops one frame short, to show that the tween does not finish early.
        Step(29);
        EXPECT_TRUE(tween.IsActive());
        Step(1);
        EXPECT_FALSE(tween.IsActive());
        // The handle still answers after the tween has ended, and tells a finished tween from a
        // dropped one.
        EXPECT_TRUE(tween.IsComplete());
        c.end(t);
    }
}

TEST_F(TweenKinds, DefaultEaseIsOutQuad) {
    Transform& t = Obj();
    tw::MoveX(t, 4, 1);
    // OutQuad at half time is 1 - 0.5 x 0.5 = 0.75, and 0.75 x 4 = 3.
    Step(30);
    EXPECT_NEAR(t.position().x, 3, kTol);  // 0.75 of the way
}

TEST_F(TweenKinds, RotationsTakeTheShortestWayUnlessAskedBeyond360) {
    Transform& a = Obj("a");
    a.SetEulerAngles({0, 350, 0});
    // From 350 to 10 the short way is 20 degrees up through 0, so a quarter of it is 355 and half
    // is 360, the identity.
    tw::Rotate(a, {0, 10, 0}, 1).SetEase(tw::Ease::Linear);
    Transform& b = Obj("b");
    // The short way to 720 would be no turn at all. In this mode both full turns are made, so a
    // quarter of the time gives 180 degrees and half gives 360.
    tw::RotateLocal(b, {0, 720, 0}, 1, tw::RotateMode::Beyond360).SetEase(tw::Ease::Linear);
    Step(15);
    EXPECT_LT(Angle(a.rotation(), Quat::Euler(0, 355, 0)), 0.01f);
    EXPECT_LT(Angle(b.localRotation(), Quat::Euler(0, 180, 0)), 0.01f);
    Step(15);
    EXPECT_LT(Angle(a.rotation(), Quat::Identity()), 0.01f);
    EXPECT_LT(Angle(b.localRotation(), Quat::Identity()), 0.01f);
}

TEST_F(TweenKinds, LookAtFacesThePointAndTheConstraintKeepsOtherAxes) {
    Transform& free = Obj("free");
    tw::LookAt(free, {0, 5, 5}, 0.5f);
    Transform& yaw = Obj("yaw");
    yaw.SetEulerAngles({20, 0, 0});
    // The point lies above the object as well as to its side. With the Y constraint the turn goes
    // to 90 degrees about y and leaves the 20 degrees about x, where a free look-at would tilt up
    // to the point.
    tw::LookAt(yaw, {5, 5, 0}, 0.5f, tw::AxisConstraint::Y);
    Step(30);
    EXPECT_LT(engine::Vec3::Angle(free.forward(), Vector3(0, 1, 1)), 0.01f);
    Vector3 e = yaw.eulerAngles();
    EXPECT_NEAR(e.x, 20, 0.01f);
    EXPECT_NEAR(e.y, 90, 0.01f);
}

TEST_F(TweenKinds, ValuesThroughGetterAndSetter) {
    float f = 1;
    int money = 0;
    Vector3 v(0);
    Color c(1, 0, 0, 1);
    // The getter supplies the start value, here 1, so half way to 3 is 2.
    auto tf = tw::To([&] { return f; }, [&](float x) { f = x; }, 3.f, 1).SetEase(tw::Ease::Linear);
    // FromTo is given its start and needs no getter. Half way from 10 to 110 is 60.
    auto ti = tw::FromTo(10, 110, 1, [&](int x) { money = x; }).SetEase(tw::Ease::Linear);
    tw::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3(2, 4, 6), 1).SetEase(tw::Ease::Linear);
    // The whole colour goes through the getter and setter, but just the alpha may change, which is
    // why red is checked too.
    tw::ToAlpha([&] { return c; }, [&](Color x) { c = x; }, 0.f, 1).SetEase(tw::Ease::Linear);
    Step(30);
    EXPECT_NEAR(f, 2, kTol);
    EXPECT_EQ(money, 60);
    EXPECT_NEAR(v.y, 2, kTol);
    EXPECT_NEAR(c.a, 0.5f, kTol);
    EXPECT_EQ(c.r, 1.f);
    Step(30);
    EXPECT_EQ(f, 3.f);
    EXPECT_EQ(money, 110);
    EXPECT_EQ(v, Vector3(2, 4, 6));
    EXPECT_EQ(c, Color(1, 0, 0, 0));
    EXPECT_FALSE(tf.IsActive());
    EXPECT_FALSE(ti.IsActive());
}

TEST_F(TweenKinds, IntValuesRoundHalfToEven) {
    struct Case {
        int from, to, halfway;
    };
    // The halves are 0.5, 1.5, 2.5, -1.5 and 3.5. Ties go to the even neighbour: 0.5 gives 0 and
    // 2.5 gives 2, where rounding up would give 1 and 3.
    for (auto c : {Case{0, 1, 0}, Case{1, 2, 2}, Case{2, 3, 2}, Case{-2, -1, -2}, Case{0, 7, 4}}) {
        int seen = 99;
        tw::FromTo(c.from, c.to, 1, [&](int x) { seen = x; }).SetEase(tw::Ease::Linear);
        // Two steps of 0.25 s are exact in binary, so the value is a true tie. Thirty steps of
        // 1/60 s could end a hair to one side and hide the rule.
        Step(2, 0.25);  // exactly half way
        EXPECT_EQ(seen, c.halfway) << c.from << " -> " << c.to;
    }
}

TEST_F(TweenKinds, TimeScaleTweenRampsTheClock) {
    tw::TimeScale(0.25f, 0.5f).SetEase(tw::Ease::Linear);
    Step(1);
    EXPECT_LT(engine::Time::timeScale(), 1.f);
    // Far more frames than the ramp needs, so the test fixes the final scale and not the frame on
    // which it is reached.
    Step(1000);
    EXPECT_EQ(engine::Time::timeScale(), 0.25f);
}

TEST_F(TweenKinds, RelativeAndSnapping) {
    Transform& t = Obj("o", {1, 1, 1});
    // Relative adds the vector to the start: (1, 1, 1) + (2, 0, 0).
    tw::Move(t, {2, 0, 0}, 0.5f).SetRelative();
    Transform& s = Obj("s");
    tw::Move(s, {10, 0, 0}, 1, true).SetEase(tw::Ease::Linear);
    // Linear progress gives 10 x 13 / 60 = 2.17, which snapping turns into a whole 2.
    Step(13);
    EXPECT_EQ(s.position().x, 2.f);  // 2.1666 snapped
    Step(30);
    EXPECT_EQ(t.position(), Vector3(3, 1, 1));
}

TEST_F(TweenKinds, AxisMovesCompose) {
    Transform& t = Obj();
    tw::MoveLocalX(t, 2, 1).SetEase(tw::Ease::Linear);
    // The y move ends at frame 30 while x runs on to 60. If the x move wrote the whole position
    // from its own start, y would not stay at 4.
    tw::MoveLocalY(t, 4, 0.5f).SetEase(tw::Ease::Linear);
    Step(60);
    EXPECT_EQ(t.localPosition(), Vector3(2, 4, 0));
}

// A UI graphic, a material or a light is tweened through its getter and setter with the owning object as
// target: Kill finds it and it dies with the object.
TEST_F(TweenKinds, TargetedValueTweenIsKilledByTargetAndDiesWithIt) {
    struct Tint : engine::Component {
        Color color{1, 1, 1, 1};
    };
    auto* go = engine::GameObject::Create("img");
    auto* tint = go->AddComponent<Tint>();
    // The lambdas hold a bare pointer to the component. Setting it as target ties the tween to its
    // life, so they are no longer called once it is destroyed.
    auto fade = tw::ToAlpha([tint] { return tint->color; }, [tint](Color c) { tint->color = c; }, 0, 1)
                    .SetTarget(tint);
    EXPECT_TRUE(tw::IsTweening(tint));
    Step(10);
    EXPECT_EQ(tw::Kill(*tint), 1);
    float held = tint->color.a;
    Step(10);
    EXPECT_EQ(tint->color.a, held);
    EXPECT_FALSE(fade.IsActive());

    int writes = 0;
    auto again =
        tw::To([tint] { return tint->color.a; }, [&writes](float) { ++writes; }, 0.f, 1).SetTarget(tint);
    Step(5);
    // The setter runs once per frame, which gives the count a baseline for the check after the
    // destroy.
    EXPECT_EQ(writes, 5);
    // Destroying the game object takes its component along, and with it the tween that targets the
    // component.
    engine::DestroyImmediate(go);
    Step(5);
    EXPECT_EQ(writes, 5);
    EXPECT_FALSE(again.IsActive());
}

}  // namespace
}  // namespace tween_test
