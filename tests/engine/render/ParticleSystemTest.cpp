/*
 * Steps particle systems frame by frame and compares live and emitted counts with what rate,
 * lifetime, bursts and stopping should give. The expected numbers rest on 60 frames to a second of
 * game time. MakeSystem's long default lifetime makes the live count equal the emitted count;
 * tests about dying pass a short one. A new system is already playing, so the duration and burst
 * tests stop, clear and play it again after changing settings.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::WorldFixture {
protected:
    // A looping system whose particles outlive the test unless told otherwise.
    ParticleSystem* MakeSystem(float rate, int maxParticles = 10000, float lifetime = 100.f) {
        auto* go = engine::GameObject::Create("Fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().startLifetime = lifetime;
        ps->main().maxParticles = maxParticles;
        ps->emission().rateOverTime = rate;
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmissionRateIsHonouredOnTheFrameClock) {
    struct Case {
        float rate;
        int frames;
        int expected;
    };
    // The expected count is rate * frames / 60 rounded down: 7.5 * 120 / 60 = 15, while 1 * 59 /
    // 60 is still short of a whole particle and gives 0.
    for (Case c : {Case{10, 60, 10}, Case{30, 120, 60}, Case{7.5f, 120, 15}, Case{60, 30, 30}, Case{1, 59, 0},
                   Case{0, 120, 0}}) {
        RecreateWorld();
        ParticleSystem* ps = MakeSystem(c.rate);
        EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
        Step(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.rate << "/s over " << c.frames << " frames";
    }
}

TEST_F(ParticleSystemTest, PoolIsBoundedAndNeverReallocatedWhileRunning) {
    // 1000 a second for half a second would keep 500 alive, ten times what the pool of 50 allows.
    ParticleSystem* ps = MakeSystem(1000, 50, 0.5f);
    Step(1);
    const engine::Particle* pool = ps->particles();
    size_t capacity = ps->poolCapacity();
    EXPECT_EQ(capacity, 50u);
    int most = 0;
    for (int i = 0; i < 300; ++i) {
        Step(1);
        most = std::max(most, ps->particleCount());
        ASSERT_EQ(ps->particles(), pool);
        ASSERT_EQ(ps->poolCapacity(), capacity);
    }
    EXPECT_EQ(most, 50);
    // Dead particles free their slots: emission goes on at the pool's pace, not the rate's.
    EXPECT_GT(ps->totalEmitted(), 50u);
    // 301 frames are about 5 s. Fifty slots reused every 0.5 s give roughly 500 particles, where
    // the bare rate would give about 5000.
    EXPECT_LT(ps->totalEmitted(), 1000u);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = MakeSystem(10, 1000, 0.5f);
    Step(180);
    // 10 a second * 0.5 s = 5 alive; the tolerance covers a birth or death falling on the frame
    // boundary.
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0) << "stopping emission keeps the live ones";
    // 31 frames are just over 0.5 s, enough for the youngest particle to expire.
    Step(31);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, NonLoopingSystemEndsAfterItsDurationAndLastParticle) {
    ParticleSystem* ps = MakeSystem(10, 1000, 0.5f);
    ps->main().loop = false;
    ps->main().duration = 1.f;
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Play();
    // One frame past the 1 s duration, emission has ended at 10 particles, but those born in the
    // last half second are still alive. The 40 frames below outlast them.
    Step(61);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    EXPECT_EQ(ps->totalEmitted(), 10u);
    Step(40);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycle) {
    ParticleSystem* ps = MakeSystem(0);
    ps->main().duration = 1.f;
    // Each entry is a time and a count. Frame 1 gives 5, frame 31 adds 3, and by frame 61 the next
    // cycle has fired its first burst again: 13.
    ps->emission().bursts = {{0.f, 5}, {0.5f, 3}};
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Play();
    Step(1);
    EXPECT_EQ(ps->particleCount(), 5);
    Step(30);
    EXPECT_EQ(ps->particleCount(), 8);
    Step(30);
    EXPECT_EQ(ps->particleCount(), 13);
}

TEST_F(ParticleSystemTest, FollowsGameTimeUnlessUnscaled) {
    ParticleSystem* ps = MakeSystem(10);
    engine::Time::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->main().useUnscaledTime = true;
    // The 60 frames spent at time scale zero are not made up for, or the count would be 20.
    Step(60);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, DeactivationClearsAndActivationReplays) {
    ParticleSystem* ps = MakeSystem(10);
    ParticleSystem* child = nullptr;
    {
        // As content loads it: fields first, then the creation hooks.
        engine::World::LoadScope load(world());
        child = engine::GameObject::Create("Sparks", &ps->transform())->AddComponent<ParticleSystem>();
        // This must be set before the creation hooks run, or the child would start playing as soon
        // as it was added.
        child->main().playOnAwake = false;
        child->emission().rateOverTime = 20;
        child->main().startLifetime = 100.f;
    }
    Step(30);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(child->particleCount(), 0);
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // Play reaches child systems too.
    ps->Play();
    EXPECT_TRUE(child->isPlaying());
    Step(30);
    EXPECT_EQ(child->particleCount(), 10);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem* ps = MakeSystem(0);
    ps->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // With no speed and no shape offset the particle starts exactly at the emitter and stays
    // there, which the exact position comparison below needs.
    ps->main().startSpeed = 0.f;
    ps->shape().enabled = false;
    auto* renderer = ps->gameObject().AddComponent<engine::ParticleSystemRenderer>();
    ps->transform().SetPosition({5, 0, 0});
    ps->Emit(1);
    ps->transform().SetPosition({50, 0, 0});
    Step(5);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_EQ(ps->particles()[0].position, engine::Vector3(5, 0, 0));
    // The bounds follow the particle at x = 5, not the object, which is now at 50.
    EXPECT_NEAR(renderer->bounds().center.x, 5, 1e-5);
}

}  // namespace
