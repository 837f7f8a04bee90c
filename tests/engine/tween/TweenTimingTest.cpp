/*
 * Checks when tweens start, loop, complete and stop, down to the frame. Tests mostly move one
 * object along x with linear ease, so the position tells how much of the tween has played, and
 * count callbacks to see that they run as often as they should. The cases cover delays, loop
 * types, the time scale, killing and completing by handle or by target, and targets or worlds that
 * disappear. Some tests also fix the order in which tweens act within a frame. Table tests rebuild
 * the world for each case.
 */
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tween_test {
namespace {
using engine::Transform;

class TweenTiming : public TweenFixture {};

TEST_F(TweenTiming, CompletesOnTheFirstFrameReachingDelayPlusDuration) {
    struct Case {
        float delay, duration;
        int loops;
        int expectedFrame;
    };
    // A tween ends on the first whole frame at or past its time: 0.51 s is 30.6 frames and ends on
    // 31, three loops of 0.5 s end on 90. With no delay and no duration it still takes one frame.
    for (auto c : {Case{0, 1, 1, 60}, Case{0.5f, 1, 1, 90}, Case{0, 0.5f, 3, 90}, Case{0, 0, 1, 1},
                   Case{0.25f, 0, 1, 15}, Case{0, 0.51f, 1, 31}}) {
        RecreateWorld();
        Transform& t = Obj();
        // The -1 means not completed yet. It ends the loop below as soon as the callback sets it,
        // and a tween that does not finish would leave it for the comparison to report.
        int completedAt = -1, frame = 0;
        tw::MoveX(t, 1, c.duration).SetDelay(c.delay).SetLoops(c.loops).OnComplete([&] {
            completedAt = frame;
        });
        for (frame = 1; frame <= 200 && completedAt < 0; ++frame)
            Step();
        EXPECT_EQ(completedAt, c.expectedFrame) << c.delay << " + " << c.duration << " x " << c.loops;
    }
}

TEST_F(TweenTiming, LoopsRestartYoyoIncremental) {
    struct Case {
        int loops;
        tw::LoopType type;
        float atOneAndAHalf, atEnd;
    };
    // Linear 0 -> 1 over 1 s, sampled at 1.5 s and at the end.
    for (auto c : {Case{2, tw::LoopType::Restart, 0.5f, 1}, Case{2, tw::LoopType::Yoyo, 0.5f, 0},
                   Case{3, tw::LoopType::Yoyo, 0.5f, 1}, Case{3, tw::LoopType::Incremental, 1.5f, 3}}) {
        RecreateWorld();
        Transform& t = Obj();
        int steps = 0;
        auto tween =
            tw::MoveX(t, 1, 1).SetEase(tw::Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] {
                ++steps;
            });
        Step(90);
        EXPECT_NEAR(t.position().x, c.atOneAndAHalf, kTol)
            << c.loops << " loops, type " << static_cast<int>(c.type);
        EXPECT_EQ(steps, 1);
        // The rest of the run: 30 frames for two loops, 90 for three.
        Step(60 * c.loops - 90);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(t.position().x, c.atEnd);
        // The last loop counts as a step too, besides completing the tween.
        EXPECT_EQ(steps, c.loops);
    }
}

TEST_F(TweenTiming, YoyoEasesMirrorInTime) {
    Transform& t = Obj();
    tw::MoveX(t, 1, 1).SetEase(tw::Ease::InQuad).SetLoops(2, tw::LoopType::Yoyo);
    Step(15);
    float forward = t.position().x;  // InQuad(0.25)
    Step(90);                        // 1.75 s: a quarter before the end of the way back
    EXPECT_NEAR(forward, 0.0625f, kTol);
    // The way back retraces the way out, so 0.25 s before its end the value is again 0.25 x 0.25 =
    // 0.0625. Easing the way back afresh would give 1 - 0.75 x 0.75 = 0.4375.
    EXPECT_NEAR(t.position().x, forward, kTol);
}

TEST_F(TweenTiming, EndlessLoopsRunUntilKilled) {
    Transform& t = Obj();
    int steps = 0;
    auto tween = tw::RotateLocal(t, {0, 180, 0}, 1)
                     .SetEase(tw::Ease::Linear)
                     .SetLoops(-1, tw::LoopType::Incremental)
                     .OnStepComplete([&] { ++steps; });
    Step(60 * 10 + 30);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(steps, 10);
    // 10.5 half turns: 90 degrees past the start.
    EXPECT_LT(Angle(t.localRotation(), engine::Quat::Euler(0, 90, 0)), 0.05f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, StartValuesAreTakenWhenTheDelayEnds) {
    Transform& t = Obj();
    tw::MoveX(t, 10, 1).SetDelay(0.5f).SetEase(tw::Ease::Linear);
    Step(10);
    EXPECT_EQ(t.position().x, 0.f);
    // Moved during the delay. The tween must start from 6, so half way is 6 + (10 - 6) / 2 = 8; a
    // start taken at creation would give 5.
    t.SetPosition({6, 0, 0});
    Step(20 + 30);  // the delay ends at frame 30, then half the move
    EXPECT_NEAR(t.position().x, 8, kTol);
}

TEST_F(TweenTiming, TimeScaleZeroStopsGameTimeTweensNotUnscaledOnes) {
    Transform& scaled = Obj("scaled");
    Transform& unscaled = Obj("unscaled");
    auto a = tw::MoveX(scaled, 1, 1).SetEase(tw::Ease::Linear);
    auto b = tw::MoveX(unscaled, 1, 1).SetEase(tw::Ease::Linear).SetUnscaled();
    Step(15);
    engine::Time::SetTimeScale(0);
    // The unscaled tween has 45 frames left and finishes in this stretch, while the scaled one
    // must stay at a quarter.
    Step(60);
    EXPECT_NEAR(scaled.position().x, 0.25f, kTol);
    EXPECT_TRUE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(unscaled.position().x, 1.f);
    engine::Time::SetTimeScale(0.5f);
    Step(90);  // 0.75 s of game time left takes 1.5 s
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(scaled.position().x, 1.f);
}

TEST_F(TweenTiming, KillWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        float expectedX;
        int expectedCompletions;
    };
    // Killed at a quarter of the way, x stays at 0.5 and no completion runs. With completion it
    // goes to 2 and the callback runs once.
    for (auto c : {Case{false, 0.5f, 0}, Case{true, 2.f, 1}}) {
        RecreateWorld();
        Transform& t = Obj();
        int done = 0;
        auto tween = tw::MoveX(t, 2, 1).SetEase(tw::Ease::Linear).OnComplete([&] { ++done; });
        Step(15);
        EXPECT_EQ(tw::Kill(t, c.complete), 1);
        EXPECT_FALSE(tween.IsActive());
        // Stepping on shows that the killed tween no longer writes.
        Step(60);
        EXPECT_NEAR(t.position().x, c.expectedX, kTol);
        EXPECT_EQ(done, c.expectedCompletions);
        EXPECT_EQ(tw::ActiveCount(), 0);
    }
}

// Completing goes to the value the tween would end on. With finite loops that is the end of the
// last one: two yoyo passes end at 0, three at 1, and three incremental ones at 3. Endless loops
// have no last one, so at 1.25 s a restart ends at 1, a yoyo finishes its way back at 0, and an
// incremental one finishes its second loop at 2.
TEST_F(TweenTiming, CompletingJumpsToTheEndOfLoopsAndCycles) {
    struct Case {
        int loops;
        tw::LoopType type;
        float expected;
    };
    // Stopped at 1.25 s of a linear 0 -> 1 over 1 s.
    for (auto c :
         {Case{3, tw::LoopType::Restart, 1}, Case{2, tw::LoopType::Yoyo, 0}, Case{3, tw::LoopType::Yoyo, 1},
          Case{3, tw::LoopType::Incremental, 3}, Case{-1, tw::LoopType::Restart, 1},
          Case{-1, tw::LoopType::Yoyo, 0}, Case{-1, tw::LoopType::Incremental, 2}}) {
        RecreateWorld();
        Transform& t = Obj();
        int done = 0;
        auto tween = tw::MoveX(t, 1, 1).SetEase(tw::Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++done;
        });
        Step(75);
        tween.Complete();
        EXPECT_EQ(t.position().x, c.expected) << c.loops << " loops, type " << static_cast<int>(c.type);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTiming, CompletingATweenThatHasNotStartedUsesTheValuesInPlace) {
    Transform& t = Obj("o", {1, 0, 0});
    tw::MoveX(t, 2, 1).SetDelay(5).SetRelative();
    // The delay has not passed, so the start is read at this moment: 1 + 2 = 3.
    EXPECT_EQ(tw::Complete(t), 1);
    EXPECT_EQ(t.position().x, 3.f);
}

TEST_F(TweenTiming, KillByTargetSparesTweensItsCompletionsStart) {
    Transform& t = Obj();
    tw::Tween follow;
    // The follow-up is made on the same target while the kill is still at work. It must be neither
    // killed nor counted, otherwise chained moves would be lost.
    tw::MoveX(t, 1, 1).OnComplete([&] { follow = tw::MoveX(t, 5, 1); });
    tw::Scale(t, 2, 1);
    EXPECT_EQ(tw::Kill(t, true), 2);
    EXPECT_TRUE(follow.IsActive());
    EXPECT_EQ(t.localScale(), Vector3(2));
    StepUntilDone(follow);
    EXPECT_EQ(t.position().x, 5.f);
}

TEST_F(TweenTiming, TargetDestroyedMidTweenDropsItSilently) {
    struct Case {
        bool immediate;
    };
    for (auto c : {Case{false}, Case{true}}) {
        RecreateWorld();
        Transform& t = Obj();
        int done = 0, updates = 0;
        auto tween = tw::MoveX(t, 1, 1).OnComplete([&] { ++done; }).OnUpdate([&] { ++updates; });
        Step(10);
        if (c.immediate)
            engine::DestroyImmediate(&t.gameObject());
        else
            engine::Destroy(&t.gameObject());
        // Taken after the destroy call, so the difference is the number of updates that ran since.
        int before = updates;
        Step(100);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(done, 0);
        // A deferred destroy lets the frame's own update run.
        EXPECT_LE(updates, before + (c.immediate ? 0 : 1));
        EXPECT_EQ(tw::ActiveCount(), 0);
        tween.Complete();  // handle on a dead target: nothing happens
        EXPECT_EQ(done, 0);
    }
}

TEST_F(TweenTiming, KeepsRunningOnAnInactiveObject) {
    Transform& t = Obj();
    auto tween = tw::MoveX(t, 1, 0.5f);
    // An inactive object is not a destroyed one: its tweens go on and still reach their end.
    t.gameObject().SetActive(false);
    Step(30);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(t.position().x, 1.f);
}

TEST_F(TweenTiming, LaterTweenOnTheSamePropertyWinsEachFrame) {
    Transform& t = Obj();
    tw::MoveX(t, 10, 1).SetEase(tw::Ease::Linear);
    tw::MoveX(t, -10, 0.5f).SetEase(tw::Ease::Linear);
    Step(15);
    // Both start on frame 1, the later one from what the earlier one wrote in that frame.
    const float bStart = 10.f / 60.f;
    // With a start of about 0.167 and half of its 30 frames played, the later tween is at about
    // -4.917. The earlier one wrote 2.5 in the same frame and was overwritten.
    EXPECT_NEAR(t.position().x, bStart + (-10 - bStart) * 0.5f, kTol);
    // Goes on to frame 45, where the long tween is at 10 x 0.75, unaffected by what the other
    // wrote in between.
    Step(30);
    // The short one is done; the long one writes again from its own start (0).
    EXPECT_NEAR(t.position().x, 7.5f, kTol);
}

TEST_F(TweenTiming, TweenMadeInACallbackStartsNextFrame) {
    Transform& t = Obj();
    tw::Tween second;
    tw::MoveX(t, 1, 0.5f).OnComplete([&] { second = tw::MoveX(t, 2, 1).SetEase(tw::Ease::Linear); });
    // The first move ends on this frame and makes the second, which must not advance yet; x would
    // otherwise be past 1.
    Step(30);
    EXPECT_EQ(t.position().x, 1.f);
    // The second move's first frame: 1/60 of the way from 1 to 2.
    Step(1);
    EXPECT_NEAR(t.position().x, 1 + 1.f / 60.f, kTol);
}

TEST_F(TweenTiming, CallbackExceptionIsLoggedAndTheFrameGoesOn) {
    Transform& a = Obj("a");
    Transform& b = Obj("b");
    // Thrown on frame 6, while the other move still has to reach frame 12. The error must neither
    // leave Step nor stop the tweens that are still running.
    tw::MoveX(a, 1, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    tw::MoveX(b, 1, 0.2f);
    Step(20);
    EXPECT_TRUE(log().Contains("boom"));
    EXPECT_EQ(b.position().x, 1.f);
}

TEST_F(TweenTiming, HandlesOutliveTheirWorld) {
    Transform& t = Obj();
    auto tween = tw::MoveX(t, 1, 1);
    // This ends the world the tween lived in, so the handle must find that out by itself. The
    // object is gone too, and its reference must not be used below this line.
    RecreateWorld();
    EXPECT_FALSE(tween.IsActive());
    // There is nothing left to act on; the test passes if both calls simply return.
    tween.Kill(true);
    tween.Complete();
}

}  // namespace
}  // namespace tween_test
