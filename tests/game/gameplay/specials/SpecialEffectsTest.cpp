/*
 * Plays the monsters' special effects frame by frame and compares them with a timeline of charge,
 * blast, camera shake and removal. Launch starts an effect and sets the zero of the test's clock.
 * RunTo then steps to a time on that clock and notes the shakes it sees on the camera rig. Checks
 * are made just before and just after an expected moment, so both a too early and a too late
 * change are caught. Shipped templates are used for most effects, while bare ones built in code
 * test a class without its content.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/specials/MonsterSpecials.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/SoundManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using engine::GameObject;
using engine::ParticleSystem;
using Mirafen::MonsterSpecial;

// The tolerance on times, about 0.033 s at 60 fps. Checks run at a moment minus and plus this
// value because a change is seen on a whole frame, not at the exact time.
constexpr double kTwoFrames = 2.0 / 60.0;

// One camera shake as seen on the view rig: when it started and ended (game seconds after the launch)
// and the largest offset from rest.
struct SeenShake {
    // An end of -1 marks a shake that is still running; RunTo relies on it to decide whether to
    // extend the last entry or begin a new one.
    double start = 0, end = -1;
    float peak = 0;
};

// Steps the game scene after a launch and records the rig's shakes frame by frame.
class Specials : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LoadGame();
        ASSERT_NE(Mirafen::Cam::CAM, nullptr);
        view = &Mirafen::Cam::CAM->mfCamera->transform();
        // Shakes move the camera's grandparent, not the camera itself. Its resting position is
        // taken here, before an effect has run, and offsets are measured from it.
        rig = view->parent()->parent();
        rest = rig->localPosition();
        trash = game()->trash.get();
        ASSERT_NE(trash, nullptr);
    }

    // Game seconds since the launch.
    double Now() const { return engine::Time::timeAsDouble() - launchedAt; }

    // The clock and the list are reset before the charge starts, so a change made by LaunchCharge
    // itself already counts from zero. Shakes recorded earlier are dropped.
    void Launch(MonsterSpecial& special) {
        launchedAt = engine::Time::timeAsDouble();
        shakes.clear();
        special.LaunchCharge();
    }

    // Steps until `seconds` after the launch, recording the shakes on the rig. Shakes a test expects are
    // apart, so a shake is the run of frames the rig tweens.
    void RunTo(double seconds) {
        // The time is counted from the launch, so a target already reached does nothing and
        // RunTo(Now() + 1) means one more second. The small margin absorbs rounding: a clock at
        // 0.4999999999 counts as 0.5 and does not cost an extra frame.
        while (Now() + 1e-9 < seconds) {
            Step();
            // A shake is opened on the first frame the rig tweens and closed on the first frame it
            // no longer does. Two shakes without a still frame between them would be recorded as
            // one.
            bool moving = engine::tween::IsTweening(rig);
            bool open = !shakes.empty() && shakes.back().end < 0;
            if (moving && !open) {
                shakes.push_back({Now(), -1, 0});
                open = true;
            }
            if (!open) continue;
            shakes.back().peak =
                std::max(shakes.back().peak, engine::Vec3::Magnitude(rig->localPosition() - rest));
            if (!moving) shakes.back().end = Now();
        }
    }

    // Instantiates a shipped effect under the trash holder, as a monster launching its special does.
    MonsterSpecial* Instantiate(const std::string& path) {
        // A missing template or component fails the test and returns null, which the callers check
        // before use.
        auto tpl = engine::Resources::Load<engine::Template>(path);
        EXPECT_TRUE(tpl) << path;
        if (!tpl) return nullptr;
        GameObject* go = engine::Instantiate(tpl, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), trash);
        MonsterSpecial* special = go ? go->GetComponent<MonsterSpecial>() : nullptr;
        EXPECT_NE(special, nullptr) << path;
        return special;
    }

    // False for a system that is destroyed, switched off, or under a parent that is switched off.
    // Rate and Size have no such check and need a live system.
    static bool On(const engine::Ref<ParticleSystem>& ps) {
        return ps && ps->gameObject().activeInHierarchy();
    }
    static float Rate(const engine::Ref<ParticleSystem>& ps) { return ps->emission().rateOverTime; }
    static float Size(const engine::Ref<ParticleSystem>& ps) { return ps->main().startSize.constant(); }

    void ExpectShakes(const std::vector<SeenShake>& want) {
        // Stops on a wrong count, because the loop below reads both lists with the same index.
        ASSERT_EQ(shakes.size(), want.size()) << "shakes seen";
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE("shake " + std::to_string(i));
            EXPECT_NEAR(shakes[i].start, want[i].start, kTwoFrames);
            // Compares the length instead of the end time, so a late start is not reported a
            // second time here.
            EXPECT_NEAR(shakes[i].end - shakes[i].start, want[i].end - want[i].start, kTwoFrames);
            // The first swing goes out to strength x (1 - 1 / segments), then the swings fade.
            EXPECT_LE(shakes[i].peak, want[i].peak + 1e-4f);
            // One sample a frame can miss the top of a swing, hence the wide lower bound. For an
            // expected 0.75 the recorded peak may lie between 0.3375 and just above 0.75.
            EXPECT_GE(shakes[i].peak, want[i].peak * 0.45f);
        }
    }

    // Species named by their templates under Monsters/ (the catalogue's species).
    static std::vector<std::string> SpeciesNames() {
        std::vector<std::string> names;
        auto dir = SourceDir() / "content" / "Resources" / "Monsters";
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
        // The order of a directory listing is unspecified; sorting keeps the order of species the
        // same from run to run.
        std::sort(names.begin(), names.end());
        return names;
    }

    engine::Transform* view = nullptr;
    engine::Transform* rig = nullptr;
    // Has to be fetched again after ResetTrash, since new effects are hung under it.
    engine::Transform* trash = nullptr;
    engine::Vector3 rest{0};
    double launchedAt = 0;
    std::vector<SeenShake> shakes;
};

TEST_F(Specials, EverySpeciesChargesShakesTheCameraOnceOrMoreAndRemovesItsEffect) {
    int species = 0;
    for (const std::string& name : SpeciesNames()) {
        auto tpl = engine::Resources::Load<engine::Template>("Monsters/" + name);
        GameObject* model = engine::Instantiate(tpl, trash);
        auto* monster = model ? model->GetComponent<Mirafen::Monster>() : nullptr;
        if (!monster) {
            if (model) engine::World::Current().DestroyImmediate(model);
            continue;  // a shared piece (the stats tick), no species
        }
        ++species;
        SCOPED_TRACE(name);
        ASSERT_TRUE(monster->specialTemplate);
        // The model supplies the template and the pose, so it is destroyed only after the effect
        // exists. The effect must then manage without its monster.
        GameObject* fx = engine::Instantiate(monster->specialTemplate, monster->transform().position(),
                                             monster->transform().rotation(), trash);
        engine::World::Current().DestroyImmediate(model);
        auto* special = fx->GetComponent<MonsterSpecial>();
        ASSERT_NE(special, nullptr);
        // This reference turns false when the effect is destroyed, while `fx` would dangle. It is
        // therefore checked before `fx` is used again.
        engine::Ref<GameObject> alive = fx;
        Launch(*special);
        uint64_t emitted = 0;
        while (Now() < 2.6) {
            RunTo(Now() + 0.1);
            if (!alive) break;
            // totalEmitted is a running total per system, so the sum starts again on each pass
            // instead of counting earlier particles twice.
            emitted = 0;
            for (auto* ps : fx->GetComponentsInChildren<ParticleSystem>(true))
                emitted += ps->totalEmitted();
        }
        ASSERT_TRUE(alive) << "gone before its blast";
        EXPECT_GT(emitted, 40u);
        ASSERT_FALSE(shakes.empty());
        // The blast is close to the hit at 2.25 s.
        EXPECT_GE(shakes.back().start, 1.5);
        // The last shake is taken as the blast, since a special may shake the camera earlier as
        // well. It must start between 1.5 s and two frames after 2.25 s.
        EXPECT_LE(shakes.back().start, 2.25 + kTwoFrames);
        // The emitters stop first, so the last particles fade out before the effect goes.
        RunTo(3.5);
        ASSERT_TRUE(alive);
        for (auto* ps : fx->GetComponentsInChildren<ParticleSystem>(true))
            EXPECT_FALSE(ps->isEmitting()) << ps->gameObject().name();
        RunTo(6);
        EXPECT_FALSE(alive) << "the effect stays under the trash holder";
    }
    // Guards against a loop that passes because it found no species to test.
    EXPECT_GE(species, 15);
}

// The reference timeline, on the shipped template of one species of each charging class.
TEST_F(Specials, TheChargingFamilyRampsThenBlastsAtTwoSeconds) {
    for (const char* path : {"Monsters/Specials/Tidefin", "Monsters/Specials/Nightclaw"}) {
        SCOPED_TRACE(path);
        MonsterSpecial* base = Instantiate(path);
        ASSERT_NE(base, nullptr);
        // Both classes carry the same fields; read them through whichever it is.
        auto check = [&](auto* s) {
            // Null when the effect belongs to neither class. ASSERT leaves just this lambda, not
            // the whole test.
            ASSERT_NE(s, nullptr);
            Launch(*s);
            EXPECT_EQ(Rate(s->charge), 0);
            EXPECT_EQ(Rate(s->dust), 0);
            EXPECT_EQ(Size(s->glow), 0);
            EXPECT_EQ(Size(s->orb), 0);
            EXPECT_FALSE(On(s->aura));
            EXPECT_FALSE(On(s->pillarBlast));
            // Halfway through the one-second ramp: glow 8 x 0.5 = 4, charge 80 x 0.5 = 40, orb
            // 0.25 x 0.5 = 0.125. Dust climbs for two seconds, so it stands at 70 x 0.5 / 2 =
            // 17.5. Each tolerance is slightly more than one frame of its ramp, for the glow 8 /
            // 60 = 0.133 against 0.15.
            RunTo(0.5);
            EXPECT_NEAR(Size(s->glow), 4, 0.15f);
            EXPECT_NEAR(Rate(s->dust), 17.5f, 0.7f);
            EXPECT_NEAR(Rate(s->charge), 40, 1.5f);
            EXPECT_NEAR(Size(s->orb), 0.125f, 0.005f);
            EXPECT_FALSE(On(s->aura));
            RunTo(1.0 + kTwoFrames);
            // Exact equality is meant here: a finished ramp sits on its end value, not near it.
            EXPECT_EQ(Rate(s->charge), 80);
            EXPECT_EQ(Size(s->glow), 8);
            EXPECT_EQ(Size(s->orb), 0.25f);
            EXPECT_TRUE(On(s->aura));
            EXPECT_TRUE(On(s->sphere));
            EXPECT_GT(s->charge->particleCount(), 0);
            RunTo(2.0 - kTwoFrames);
            EXPECT_TRUE(shakes.empty());
            EXPECT_FALSE(On(s->pillarBlast));
            // At the blast the gathering parts go off and the pillar comes on, while dust and glow
            // stay.
            RunTo(2.0 + kTwoFrames);
            EXPECT_EQ(Rate(s->dust), 70);
            EXPECT_FALSE(On(s->sphere));
            EXPECT_FALSE(On(s->charge));
            EXPECT_FALSE(On(s->aura));
            EXPECT_TRUE(On(s->pillarBlast));
            EXPECT_TRUE(On(s->dust));
            EXPECT_TRUE(On(s->glow));
            RunTo(3);
            // One shake of 0.35 s with strength 1 and four segments, so the peak is 1 x (1 - 1 /
            // 4) = 0.75.
            ExpectShakes({{2.0, 2.35, 1 * (1 - 1 / 4.f)}});
        };
        if (auto* s3 = dynamic_cast<Mirafen::Monster3Special*>(base))
            check(s3);
        else
            check(dynamic_cast<Mirafen::Monster54Special*>(base));
    }
}

// Builds a bare effect of class T whose systems are children named after the fields.
template <class T>
T* BareEffect(engine::Transform* parent,
              const std::vector<std::pair<engine::Ref<ParticleSystem> T::*, const char*>>& systems) {
    // Each pair names a field of T through a member pointer, so one helper can fill classes that
    // share no fields by type. The objects belong to the world under `parent`; the returned
    // pointer does not own them.
    GameObject* root = GameObject::Create("Bare");
    root->transform().SetParent(parent, false);
    T* s = root->AddComponent<T>();
    for (auto [field, name] : systems) {
        GameObject* child = GameObject::Create(name);
        child->transform().SetParent(&root->transform(), false);
        s->*field = child->AddComponent<ParticleSystem>();
    }
    return s;
}

// One frame's view of a charging effect: what shows and the driven values.
struct Frame {
    // The defaulted comparison is exact for the floats too, so two timelines match only if they
    // drive the same values on the same frame.
    bool charge, dust, glow, sphere, orb, aura, pillar, rig;
    float chargeRate, dustRate, glowSize, orbSize;
    bool operator==(const Frame&) const = default;
};

TEST_F(Specials, TheTwoChargingClassesGiveOneTimeline) {
    auto record = [&](auto* s) {
        std::vector<Frame> frames;
        Launch(*s);
        // Steps directly instead of through RunTo because it wants a sample for each frame; the
        // rig's shake is kept as a flag in the sample.
        while (Now() < 2.6) {
            Step();
            frames.push_back({On(s->charge), On(s->dust), On(s->glow), On(s->sphere), On(s->orb), On(s->aura),
                              On(s->pillarBlast), engine::tween::IsTweening(rig), Rate(s->charge),
                              Rate(s->dust), Size(s->glow), Size(s->orb)});
        }
        return frames;
    };
    using M3 = Mirafen::Monster3Special;
    using M54 = Mirafen::Monster54Special;
    auto* a = BareEffect<M3>(trash, {{&M3::charge, "Charge"},
                                     {&M3::dust, "Dust"},
                                     {&M3::glow, "Glow"},
                                     {&M3::sphere, "Sphere"},
                                     {&M3::orb, "Orb"},
                                     {&M3::aura, "Aura"},
                                     {&M3::pillarBlast, "Pillar"}});
    auto* b = BareEffect<M54>(trash, {{&M54::charge, "Charge"},
                                      {&M54::dust, "Dust"},
                                      {&M54::glow, "Glow"},
                                      {&M54::sphere, "Sphere"},
                                      {&M54::orb, "Orb"},
                                      {&M54::aura, "Aura"},
                                      {&M54::pillarBlast, "Pillar"}});
    // New children start active. The aura and the pillar must be off before launch, or their
    // switching on would not show in the recording.
    a->aura->gameObject().SetActive(false);
    a->pillarBlast->gameObject().SetActive(false);
    b->aura->gameObject().SetActive(false);
    b->pillarBlast->gameObject().SetActive(false);
    std::vector<Frame> first = record(a);
    RunTo(Now() + 1);  // the first shake is over
    std::vector<Frame> second = record(b);
    // Both recordings cover 2.6 s from their own launch, so they must have the same number of
    // frames before they can be compared one by one.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_TRUE(first[i] == second[i]) << "frame " << i;
}

TEST_F(Specials, TheEnergyBallShakesOnlyWhenItArrives) {
    auto* s = dynamic_cast<Mirafen::Monster4Special*>(Instantiate("Monsters/Specials/Ember"));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->genkidama && s->targetSpot && s->explosion);
    // The aim point is copied before the launch, so the later check does not depend on what
    // happens to the spot during the effect.
    engine::Vector3 target = s->targetSpot->position();
    Launch(*s);
    EXPECT_FALSE(s->genkidama->gameObject().activeSelf());
    // The ball appears with the pillar at 2.0 and needs a quarter of a second to arrive. Until
    // then there is neither an explosion nor a shake.
    RunTo(2.0 + kTwoFrames);
    EXPECT_TRUE(s->genkidama->gameObject().activeSelf());
    EXPECT_TRUE(On(s->pillarBlast));
    EXPECT_FALSE(On(s->charge));
    EXPECT_FALSE(On(s->explosion));
    EXPECT_TRUE(shakes.empty());
    RunTo(2.25 - kTwoFrames);
    EXPECT_FALSE(On(s->explosion));
    RunTo(2.25 + kTwoFrames);
    EXPECT_FALSE(s->genkidama->gameObject().activeSelf());
    // The ball is switched off on arrival but keeps its place, so its last position can still be
    // compared with the target.
    EXPECT_LT(engine::Vec3::Magnitude(s->genkidama->position() - target), 1e-3f);
    EXPECT_TRUE(On(s->explosion));
    EXPECT_TRUE(s->explosion->isPlaying());
    RunTo(3);
    ExpectShakes({{2.25, 2.6, 1 * (1 - 1 / 4.f)}});
}

TEST_F(Specials, TheQuickChargeBlastsAfterItsTimer) {
    using M30 = Mirafen::Monster30Special;
    // The first value is the field's default and the second is a changed one, which shows that the
    // blast follows the field and not a fixed time.
    for (float timer : {2.1f, 1.8f}) {
        SCOPED_TRACE(timer);
        auto* s = BareEffect<M30>(trash, {{&M30::charge, "Charge"},
                                          {&M30::dust, "Dust"},
                                          {&M30::glow, "Glow"},
                                          {&M30::aura, "Aura"},
                                          {&M30::pillarBlast, "Pillar"}});
        EXPECT_EQ(s->timer, 2.1f);
        // Set before Launch, so the whole timeline is planned with this value.
        s->timer = timer;
        s->aura->gameObject().SetActive(false);
        s->pillarBlast->gameObject().SetActive(false);
        RunTo(Now() + 1);
        Launch(*s);
        RunTo(0.35 - kTwoFrames);
        EXPECT_FALSE(On(s->aura));
        RunTo(0.35 + kTwoFrames);
        EXPECT_EQ(Rate(s->charge), 80);
        EXPECT_TRUE(On(s->aura));
        // The charge is at full rate by 0.35 s while the glow is still growing, so the two ramps
        // have different lengths.
        EXPECT_LT(Size(s->glow), 8);
        RunTo(timer - kTwoFrames);
        EXPECT_FALSE(On(s->pillarBlast));
        RunTo(timer + kTwoFrames);
        EXPECT_FALSE(On(s->charge));
        EXPECT_FALSE(On(s->aura));
        EXPECT_TRUE(On(s->pillarBlast));
        RunTo(timer + 1);
        // The shake moves with the timer: from 2.1 to 2.45 s for the default, from 1.8 to 2.15 s
        // for the shorter one.
        ExpectShakes({{timer, timer + 0.35, 1 * (1 - 1 / 4.f)}});
    }
}

TEST_F(Specials, TheJumpShakesLightlyThenTheSplashHard) {
    auto* s = dynamic_cast<Mirafen::Monster50Special*>(Instantiate("Monsters/Specials/Splash"));
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(On(s->floorArea));
    Launch(*s);
    EXPECT_TRUE(On(s->floorArea));
    // The floor area shows from the launch until the jump at 1.55 s replaces it, and the splash
    // waits until 2.25 s.
    RunTo(1.55 - kTwoFrames);
    EXPECT_FALSE(On(s->jump));
    RunTo(1.55 + kTwoFrames);
    EXPECT_TRUE(On(s->jump));
    EXPECT_FALSE(On(s->floorArea));
    EXPECT_FALSE(On(s->splash));
    RunTo(2.25 + kTwoFrames);
    EXPECT_TRUE(On(s->splash));
    RunTo(3);
    // The jump shakes for 0.2 s with a peak of 0.3 x (1 - 1 / 2) = 0.15. The splash shakes for 0.4
    // s with a peak of 0.75, five times as far.
    ExpectShakes({{1.55, 1.75, 0.3f * (1 - 1 / 2.f)}, {2.25, 2.65, 1 * (1 - 1 / 4.f)}});
}

TEST_F(Specials, TimedEffectsFireInOrderAndShakeWithTheirFieldsCrossed) {
    using M = Mirafen::MonsterGenericSpecial;
    struct Case {
        const char* what;
        std::vector<std::pair<float, std::pair<float, float>>>
            entries;  // timer, (shakeDuration, shakeStrength)
        std::vector<SeenShake> shakes;
    };
    // The effect uses shakeDuration as the strength and shakeStrength as the seconds. The entry
    // {0.5, {1, 0.3}} thus shakes from 0.5 to 0.8 with a peak of 1 x (1 - 1 / 3) = 0.667. The last
    // case lists the later entry first, so the timers and not the list order must decide what
    // fires when.
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"strength from shakeDuration", {{0.5f, {1, 0.3f}}}, {{0.5, 0.8, 1 * (1 - 1 / 3.f)}}},
        {"each on its timer",
         {{1.2f, {0.5f, 0.2f}}, {0.4f, {1, 0.5f}}},
         {{0.4, 0.9, 1 * (1 - 1 / 5.f)}, {1.2, 1.4, 0.5f * (1 - 1 / 2.f)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = GameObject::Create("Generic");
        root->transform().SetParent(trash, false);
        M* s = root->AddComponent<M>();
        std::vector<engine::Ref<ParticleSystem>> systems;
        for (auto& [timer, shake] : c.entries) {
            GameObject* child = GameObject::Create("Effect");
            child->transform().SetParent(&root->transform(), false);
            ParticleSystem* ps = child->AddComponent<ParticleSystem>();
            // With autoplay, looping and the steady rate off, the single burst of 10 particles is
            // the sole source. A system that is switched on but not played would emit none, which
            // the check on totalEmitted catches.
            ps->main().playOnAwake = false;
            ps->main().loop = false;
            ps->emission().rateOverTime = 0;
            ps->emission().bursts = {{0, 10}};
            child->SetActive(false);
            s->effects.push_back({ps, timer, shake.first, shake.second});
            systems.push_back(ps);
        }
        RunTo(Now() + 1);
        Launch(*s);
        RunTo(0.1);
        // At 0.1 s the earliest timer, 0.4, has not run out, so nothing may be on yet.
        for (auto& ps : systems)
            EXPECT_FALSE(On(ps));
        RunTo(2);
        for (auto& ps : systems) {
            EXPECT_TRUE(On(ps));
            EXPECT_GT(ps->totalEmitted(), 0u) << "activated but never played";
        }
        ExpectShakes(c.shakes);
    }
}

TEST_F(Specials, AnEffectGoneMidwayLeavesNoCallOrTweenBehind) {
    enum class Gone { WorldRebuilt, Destroyed, SwitchedOff, SystemDestroyed };
    struct Case {
        const char* what;
        double at;
        Gone gone;
    };
    // Each moment catches something in flight: 0.5 falls in the one-second ramps, 2.1 between the
    // ball's start at 2.0 and its arrival at 2.25, and 1.5 before the blast.
    const Case cases[] = {
        {"the world rebuilt during the charge", 0.5, Gone::WorldRebuilt},
        {"the effect destroyed while the ball flies", 2.1, Gone::Destroyed},
        {"the effect switched off before the blast", 1.5, Gone::SwitchedOff},
        {"a system destroyed during its ramp", 0.5, Gone::SystemDestroyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* s = dynamic_cast<Mirafen::Monster4Special*>(Instantiate("Monsters/Specials/Ember"));
        ASSERT_NE(s, nullptr);
        Launch(*s);
        RunTo(c.at);
        switch (c.gone) {
            case Gone::WorldRebuilt:
                // The reset gives the game a new holder, so the old pointer must be replaced
                // before another effect is placed under it.
                game()->ResetTrash();
                trash = game()->trash.get();
                break;
            case Gone::Destroyed:
                engine::Destroy(&s->gameObject());
                break;
            case Gone::SwitchedOff:
                s->gameObject().SetActive(false);
                break;
            case Gone::SystemDestroyed:
                engine::Destroy(&s->charge->gameObject());
                break;
        }
        bool systemOnly = c.gone == Gone::SystemDestroyed;
        // Four seconds lie well past the arrival at 2.25 and its shake, so a call left behind
        // would have shown itself by now.
        RunTo(4);
        if (systemOnly) {
            // The rest of the timeline goes on without the lost system.
            EXPECT_EQ(shakes.size(), 1u);
            EXPECT_TRUE(On(s->explosion));
        } else {
            EXPECT_TRUE(shakes.empty());
        }
        // Holds in all four cases: with the shake over or not started, the rig is exactly back at
        // rest.
        EXPECT_EQ(rig->localPosition(), rest);
        game()->ResetTrash();
        trash = game()->trash.get();
        // A few frames pass after the clean-up, before the next case places its effect.
        RunTo(Now() + 0.1);
    }
}

TEST_F(Specials, CombatEffectsBurstAndRemoveThemselves) {
    for (const char* name : {"HitEffect", "PuffEffect", "StunEffect"}) {
        SCOPED_TRACE(name);
        auto tpl = game()->resourcesManager()->GetFX(name);
        ASSERT_TRUE(tpl);
        GameObject* fx =
            engine::Instantiate(tpl, engine::Vector3(0, 0.6f, 5), engine::Quaternion(1, 0, 0, 0), trash);
        engine::Ref<GameObject> alive = fx;
        auto* ps = fx->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        // These effects have no charge to launch, so the clock is set by hand for RunTo.
        launchedAt = engine::Time::timeAsDouble();
        RunTo(0.1);
        EXPECT_GT(ps->particleCount(), 0);
        RunTo(2);
        // Nothing in the test removes the effect; it must be gone by itself within two seconds.
        EXPECT_FALSE(alive);
    }
}

TEST_F(Specials, TheSpecialClipPlaysTheChargeThenTheBigAttack) {
    GameObject* model =
        engine::Instantiate(engine::Resources::Load<engine::Template>("Monsters/Tidefin"), trash);
    ASSERT_NE(model, nullptr);
    auto* animator = model->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    auto* sound = Mirafen::Loomkit::MFManager::instance->soundManager();
    ASSERT_NE(sound, nullptr);
    // Asking is not free of side effects: a look-up of a sound that is not playing leaves a line
    // in the log, and the count below depends on how often this is called.
    auto playing = [&](const char* name) {
        engine::AudioSource* source = sound->GetEffectAudioSource(name);
        return source && source->isPlaying();
    };
    animator->SetTrigger("Special");
    // The animation trigger replaces Launch here, so the zero of the clock is set by hand in the
    // same frame.
    launchedAt = engine::Time::timeAsDouble();
    RunTo(0.3);
    EXPECT_TRUE(playing("ChargeAttack"));
    EXPECT_FALSE(playing("BigAttack"));
    RunTo(1.9);
    EXPECT_FALSE(playing("BigAttack"));
    // The sound manager reports each look-up of a sound that is not playing.
    EXPECT_EQ(log().Count("EFFECT NOT FOUND BigAttack"), 2);
    // The big attack must start between 1.9 and 2.2 s after the trigger.
    RunTo(2.2);
    EXPECT_TRUE(playing("BigAttack"));
}

}  // namespace
}  // namespace game_test
