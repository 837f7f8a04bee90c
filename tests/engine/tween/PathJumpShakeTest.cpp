/*
 * Runs path, jump, shake, punch and incremental rotation tweens frame by frame and compares
 * positions, rotations and callback frames with values worked out by hand. A test makes objects
 * with Obj, starts a tween, then advances it with Step, 60 frames to the second, so a frame number
 * stands for a time. Tests that run a table of cases rebuild the world for each one, so no tween
 * from one case moves the next. End values are mostly compared exactly and values on the way
 * within a tolerance.
 */
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tween_test {
namespace {
using engine::Transform;

class PathJumpShake : public TweenFixture {};

// Waypoint 0 is the start; 1..3 are reached at the frames their share of the path's length says.
TEST_F(PathJumpShake, PathReportsEachWaypointOnceAndInOrder) {
    struct Case {
        int loops;
        tw::LoopType type;
        std::vector<std::string> expected;
    };
    // Segments of 1, 1 and 2 over 1 s: waypoints at 0, 0.25, 0.5 and 1 of each pass.
    for (auto c : {Case{1, tw::LoopType::Restart, {"0@1", "1@15", "2@30", "3@60", "done@60"}},
                   Case{2,
                        tw::LoopType::Restart,
                        {"0@1", "1@15", "2@30", "3@60", "0@60", "1@75", "2@90", "3@120", "done@120"}},
                   Case{2,
                        tw::LoopType::Yoyo,
                        {"0@1", "1@15", "2@30", "3@60", "2@90", "1@105", "0@120", "done@120"}}}) {
        // The old world's objects go with it, so the Transform has to be made after this call.
        RecreateWorld();
        Transform& t = Obj();
        std::vector<std::string> log;
        // The callbacks capture this counter by reference, and the loop below sets it before it
        // steps, so an entry carries the number of the frame in progress.
        int frame = 0;
        tw::Path(t, {{1, 0, 0}, {1, 1, 0}, {1, 1, 2}}, 1)
            .SetEase(tw::Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnWaypoint([&](int i) { log.push_back(std::to_string(i) + "@" + std::to_string(frame)); })
            .OnComplete([&] { log.push_back("done@" + std::to_string(frame)); });
        // Ten frames more than the longest case needs, so an event reported twice or too late
        // would show up in the log.
        for (frame = 1; frame <= 130; ++frame)
            Step();
        EXPECT_EQ(log, c.expected) << c.loops << " loops, type " << static_cast<int>(c.type);
    }
}

TEST_F(PathJumpShake, PathMovesAtEvenSpeedAndLooksAhead) {
    Transform& t = Obj();
    tw::PathOptions options;
    options.lookAhead = 0.1f;
    options.lockRotationZ = true;
    tw::Path(t, {{0, 0, 3}, {4, 0, 3}}, 1, options).SetEase(tw::Ease::Linear);
    // Sampled past the corner, where the stretch ahead runs along x and the expected facing no
    // longer depends on the first segment.
    Step(30);  // 3.5 of 7 along: 0.5 into the second segment
    EXPECT_NEAR(t.position().x, 0.5f, kTol);
    EXPECT_NEAR(t.position().z, 3, kTol);
    EXPECT_LT(engine::Vec3::Angle(t.forward(), Vector3(1, 0, 0)), 0.01f);
    Step(30);
    EXPECT_EQ(t.position(), Vector3(4, 0, 3));
    EXPECT_LT(engine::Vec3::Angle(t.forward(), Vector3(1, 0, 0)), 0.01f);  // nothing ahead: facing kept
}

TEST_F(PathJumpShake, WaypointCallbackCanStartTweensAndKillThePath) {
    Transform& t = Obj();
    Transform& look = Obj("look");
    std::vector<int> seen;
    // The handle has to exist before the callback is set, because the lambda captures it in order
    // to kill the path.
    auto path = tw::Path(t, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 1).SetEase(tw::Ease::Linear);
    path.OnWaypoint([&](int i) {
        seen.push_back(i);
        // Waypoints are 20 frames apart and a turn takes 6, so one turn ends before the next
        // starts. The last, 90 x 2 = 180 degrees, outlives the path that started it.
        tw::Rotate(look, {0, 90.f * i, 0}, 0.1f);
        if (i == 2) path.Kill();
    });
    Step(100);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    // One frame moves 3 / 60 = 0.05, so the tolerance allows the kill to land a frame past the
    // waypoint.
    EXPECT_NEAR(t.position().x, 2, 0.05f);
    EXPECT_LT(Angle(look.rotation(), engine::Quat::Euler(0, 180, 0)), 0.01f);
}

// A hop adds power x 4p(1 - p) to the height, p being the progress within that hop. One jump of
// power 2 at frame 15 has p = 0.25 and gives 1 + 2 x 0.75 = 2.5; two jumps at frame 15 are at the
// top of the first hop, and at frame 30 back on the ground between hops.
TEST_F(PathJumpShake, JumpHopsAndLandsOnTheGround) {
    struct Case {
        int jumps;
        float power;
        int frame;
        float expectedY;
    };
    // From (0, 1, 0) to (6, 1, 0) in 1 s, linear progress.
    for (auto c : {Case{1, 2, 30, 3}, Case{1, 2, 15, 2.5f}, Case{2, 1, 15, 2}, Case{2, 1, 30, 1},
                   Case{2, 1, 60, 1}, Case{3, 0.5f, 60, 1}}) {
        RecreateWorld();
        Transform& t = Obj("o", {0, 1, 0});
        auto jump = tw::Jump(t, {6, 1, 0}, c.power, c.jumps, 1).SetEase(tw::Ease::Linear);
        Step(c.frame);
        EXPECT_NEAR(t.position().y, c.expectedY, kTol) << c.jumps << " jumps at frame " << c.frame;
        EXPECT_NEAR(t.position().x, 6.f * c.frame / 60.f, kTol);
    }
}

TEST_F(PathJumpShake, JumpWithACustomCurveStillLands) {
    Transform& t = Obj("o", {0, 5, 0});
    // Ease-in-out curve authored as data: slow start, slow landing.
    auto curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The ground line falls from 5 to 0 while the hop is added on top, so half way it stands at
    // 2.5. The curve is symmetric, so half the time is also half the progress.
    auto jump = tw::Jump(t, {2, 0, 0}, 0.55f, 1, 2).SetEase(curve);
    Step(60);
    EXPECT_NEAR(t.position().y, 2.5f + 0.55f, kTol);  // half way at half time, top of the hop
    StepUntilDone(jump);
    EXPECT_EQ(t.position(), Vector3(2, 0, 0));
}

TEST_F(PathJumpShake, ShakesStayWithinStrengthAndEndAtRest) {
    Transform& p = Obj("p", {1, 1, 1});
    Transform& r = Obj("r");
    r.SetLocalEulerAngles({0, 30, 0});
    float maxOffset = 0;
    auto a = tw::ShakePosition(p, 1, Vector3(0.5f, 0.25f, 0), 10, 90, false, false).SetEase(tw::Ease::Linear);
    // The limits are checked on every update, not just at the end, and per axis: a strength of 0
    // must leave z exactly where it was.
    a.OnUpdate([&] {
        Vector3 d = p.localPosition() - Vector3(1);
        EXPECT_LE(std::abs(d.x), 0.5f + kTol);
        EXPECT_LE(std::abs(d.y), 0.25f + kTol);
        EXPECT_EQ(d.z, 0.f);
        maxOffset = std::max(maxOffset, engine::Vec3::Magnitude(d));
    });
    auto b = tw::ShakeRotation(r, 1, Vector3(45), 5, 45);
    Step(60);
    // The limits above would also hold for a shake that does not move, so this asks for a visible
    // offset.
    EXPECT_GT(maxOffset, 0.1f);
    EXPECT_EQ(p.localPosition(), Vector3(1));
    EXPECT_LT(Angle(r.localRotation(), engine::Quat::Euler(0, 30, 0)), 1e-3f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(PathJumpShake, ShakesDrawFromTheCosmeticStreamOnly) {
    ScriptRandom();  // any gameplay draw now fails the test: the queue is empty
    // Returns the offset 7 frames into a 30-frame shake. The object rests at the origin, so its
    // local position is the offset itself.
    auto run = [this](uint64_t seed) {
        RecreateWorld();
        // Seeded before the shake is made, so that equal seeds can be expected to give equal
        // offsets.
        tw::SetShakeSeed(seed);
        Transform& t = Obj();
        tw::ShakePosition(t, 0.5f, 1, 10, 90, false, true, tw::ShakeRandomness::Harmonic)
            .SetEase(tw::Ease::Linear);
        Step(7);
        return t.localPosition();
    };
    Vector3 first = run(7), again = run(7), other = run(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(PathJumpShake, ASecondShakeAfterCompletingTheFirstStartsFromRest) {
    Transform& rig = Obj("rig", {0, 0.25f, 0});
    tw::ShakePosition(rig, 1, 0.35f);
    Step(10);
    EXPECT_NE(rig.localPosition(), Vector3(0, 0.25f, 0));
    // Completing puts the rig back at rest before the second shake reads its start. Without that,
    // the second would take the shaken position as its rest and end there.
    tw::Kill(rig, true);
    EXPECT_EQ(rig.localPosition(), Vector3(0, 0.25f, 0));
    auto second = tw::ShakePosition(rig, 0.5f, 1);
    StepUntilDone(second);
    EXPECT_EQ(rig.localPosition(), Vector3(0, 0.25f, 0));
}

TEST_F(PathJumpShake, PunchSwingsTowardThePunchFirst) {
    Transform& t = Obj();
    // Two half swings of 0.5 s. The strength fades linearly with time, and the elasticity of 0.5
    // halves the swing to the far side.
    tw::PunchPosition(t, {0, 1, 0}, 1, 2, 0.5f).SetEase(tw::Ease::Linear);
    Step(15);  // first half swing peaks at a quarter: (1 - 0.25) x 1
    EXPECT_NEAR(t.localPosition().y, 0.75f, kTol);
    Step(30);  // second half swing, back past the start at half strength: (1 - 0.75) x -0.5
    EXPECT_NEAR(t.localPosition().y, -0.125f, kTol);
    Step(15);
    EXPECT_EQ(t.localPosition(), Vector3(0));
}

TEST_F(PathJumpShake, IncrementalHalfTurnsFlipTheCoinWhenOdd) {
    struct Case {
        int turns;
        bool flipped;
    };
    // All cases last 2 s in total. Ten half turns make 1800 degrees, five full turns, and end at
    // the start; eleven make 1980 and end half a turn away.
    for (auto c : {Case{10, false}, Case{11, true}, Case{13, true}, Case{14, false}}) {
        RecreateWorld();
        Transform& coin = Obj("coin");
        tw::RotateLocal(coin, {180, 0, 0}, 2.f / c.turns)
            .SetLoops(c.turns, tw::LoopType::Incremental)
            .SetEase(tw::Ease::Linear);
        Step(120);
        // With 11 turns a loop lasts about 10.9 frames, so loops end between frames and the
        // remainders must carry over for the last one to finish by frame 120.
        EXPECT_EQ(tw::ActiveCount(), 0) << c.turns;
        float toFlipped = Angle(coin.localRotation(), engine::Quat::Euler(180, 0, 0));
        float toStart = Angle(coin.localRotation(), engine::Quat::Identity());
        EXPECT_LT(c.flipped ? toFlipped : toStart, 0.05f) << c.turns;
    }
}

}  // namespace
}  // namespace tween_test
