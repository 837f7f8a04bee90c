/*
 * Runs delayed and repeating calls, and fixed updates, against a world that is stepped by hand at
 * 60 frames a second. A call belongs to a component, so the fixture supplies one on demand, and
 * deactivating or destroying its object drops the call. Time scale is shared engine state: it
 * holds back scaled calls and fixed steps but not unscaled calls.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace {

class Owner : public engine::Component {};

class TimedCalls : public testing_support::WorldFixture {
protected:
    // Creates the object on first use and keeps the pointer, so a test that replaces the world
    // must clear owner_ before calling this again.
    Owner* owner() {
        if (!owner_) owner_ = engine::GameObject::Create("owner")->AddComponent<Owner>();
        return owner_;
    }
    Owner* owner_ = nullptr;
};

TEST_F(TimedCalls, FireOnFirstFrameReachingTheDelay) {
    struct Case {
        double delay;
        int expectedFrame;
    };
    // The call fires on the first frame at or past its delay: 0.51 s is 30.6 frames, so frame 31.
    // Zero and negative delays still wait for frame 1.
    for (auto c :
         {Case{0, 1}, Case{-1, 1}, Case{1.0 / 60, 1}, Case{0.5, 30}, Case{1.0, 60}, Case{0.51, 31}}) {
        RecreateWorld();
        owner_ = nullptr;
        int firedAt = -1, frame = 0;
        // The lambda reads frame by reference, so it stores the number of the frame being stepped
        // when it fires; -1 means it has not fired.
        owner()->Invoke(c.delay, [&] { firedAt = frame; });
        for (frame = 1; frame <= 70 && firedAt < 0; ++frame)
            Step();
        EXPECT_EQ(firedAt, c.expectedFrame) << "delay " << c.delay;
    }
}

TEST_F(TimedCalls, ScaledStopAtTimeScaleZeroUnscaledGoOn) {
    bool scaled = false, unscaled = false;
    owner()->Invoke(0.1, [&] { scaled = true; });
    owner()->Invoke(
        0.1, [&] { unscaled = true; }, true);
    engine::Time::SetTimeScale(0);
    Step(30);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    engine::Time::SetTimeScale(1);
    // Six frames are the full 0.1 s, so the 30 frames at scale zero counted for nothing towards
    // the scaled call.
    Step(6);
    EXPECT_TRUE(scaled);
}

TEST_F(TimedCalls, DroppedOnDestroyAndOnDeactivateEvenIfReactivated) {
    int fired = 0;
    auto* o = owner();
    auto h = o->Invoke(0.1, [&] { ++fired; });
    EXPECT_TRUE(h.pending());
    o->gameObject().SetActive(false);
    EXPECT_FALSE(h.pending());
    // Deactivation has already dropped the call, and activating the object again does not bring it
    // back.
    o->gameObject().SetActive(true);
    Step(20);
    EXPECT_EQ(fired, 0);

    o->Invoke(0.1, [&] { ++fired; });
    engine::Destroy(&o->gameObject());
    Step(20);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimedCalls, UnstartedHandleIsNotPendingAndCancelStops) {
    engine::TimedCall none;
    EXPECT_FALSE(none.pending());
    // Cancelling a handle that was never given a call must be harmless.
    none.Cancel();
    bool fired = false;
    auto h = owner()->Invoke(0.05, [&] { fired = true; });
    h.Cancel();
    Step(10);
    EXPECT_FALSE(fired);
}

TEST_F(TimedCalls, RepeatingCallFiresEveryIntervalWithoutDrift) {
    int fired = 0;
    owner()->InvokeRepeating(0, 0.5, [&] { ++fired; });
    Step(1);
    EXPECT_EQ(fired, 1);
    // The first call came at once; 120 frames hold four intervals of 0.5 s, which makes 1 + 4 = 5.
    Step(30 * 4);  // 2 s more
    EXPECT_EQ(fired, 5);
}

TEST_F(TimedCalls, TimeScaleRejectsNegativeAndNaN) {
    EXPECT_FALSE(engine::Time::SetTimeScale(-1));
    EXPECT_FALSE(engine::Time::SetTimeScale(std::nanf("")));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(log().Contains("Time scale"));
}

TEST_F(TimedCalls, FixedStepsFollowScaledTime) {
    struct Counter : engine::Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* c = engine::GameObject::Create("c")->AddComponent<Counter>();
    Step(60);  // 1 s: 50 fixed steps of 0.02, the first frame only starts it
    EXPECT_NEAR(c->n, 49, 1);
    engine::Time::SetTimeScale(0);
    int before = c->n;
    Step(60);
    EXPECT_EQ(c->n, before);
}

}  // namespace
