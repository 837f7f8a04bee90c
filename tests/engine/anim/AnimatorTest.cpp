/*
 * Plays small clips through animators one frame at a time and compares the state, the clip time
 * and the calls received with values worked out by hand. A step lasts 1/60 s, so an event at 0.5 s
 * belongs to frame 30. Receivers append their name and the frame number to a shared list that a
 * test reads afterwards, which checks both the order and the moment of each call. Controllers are
 * built in code or read from JSON, then given to an animator on a fresh object. Changes asked for
 * between steps, such as a trigger or a jump to a state, take effect only when the animator next
 * updates.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Methods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

namespace anim_test {

// Receivers of clip events, registered by name as a game component does in its .cpp.
std::vector<std::string>* g_calls = nullptr;

// Receives the events of the clips under test. An event carries only a function name, so the
// methods are also registered by name below, and the component has to sit on the animator's own
// object.
class Egg : public engine::Component {
public:
    void Explode() {
        if (g_calls) g_calls->push_back("Explode@" + std::to_string(engine::Time::frameCount()));
        // The call is recorded first, because this line destroys the object that owns this
        // component; no member may be used after it.
        if (destroyOnExplode) engine::DestroyImmediate(&gameObject());
    }
    void Wobble() {
        if (g_calls) g_calls->push_back("Wobble@" + std::to_string(engine::Time::frameCount()));
    }
    bool destroyOnExplode = false;
};
// Ties the text "Explode" to the method, so that an event naming it can be delivered to an Egg.
ENGINE_METHOD(Egg, Explode);
ENGINE_METHOD(Egg, Wobble);

// Records its call without a frame number, as its test asks only whether the event arrived.
class Hands : public engine::Component {
public:
    void CreateCandy() {
        if (g_calls) g_calls->push_back("CreateCandy");
    }
};
// A type registered once reaches components that derive from it.
class LeftHand : public Hands {};
// Keeping the result in a constant makes the registration run during static initialization, before
// a test starts. It names Hands alone; LeftHand is left unregistered on purpose.
const bool kHandsRegistered = engine::anim::RegisterMethod<Hands>("CreateCandy", &Hands::CreateCandy);

}  // namespace anim_test

namespace anim_test {
namespace {
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using nlohmann::json;

// Builds a clip from events given in any order. A clip without events suits the states that are
// tested only for their transitions.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float duration, bool loop,
                                    std::vector<engine::ClipEvent> events = {}) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->duration = duration;
    c->loop = loop;
    c->events = std::move(events);
    // Playback needs the events in time order, and callers do not provide it: Hatch lists 2 s, 0.5
    // s, then 0 s.
    c->SortEvents();
    return c;
}

// Idle (looping) <-> Walk on the bool "Walk"; any state -> Attack on the trigger "Attack"; Attack (0.5 s)
// back to Idle at its end; Hatch plays events.
std::shared_ptr<AnimatorController> MonsterController() {
    auto c = std::make_shared<AnimatorController>();
    // Holds one parameter of each type, so each kind of condition and setter can be tried on the
    // same controller.
    c->parameters = {{"Walk", engine::AnimatorParameterType::Bool},
                     {"Attack", engine::AnimatorParameterType::Trigger},
                     {"Speed", engine::AnimatorParameterType::Float},
                     {"Level", engine::AnimatorParameterType::Int}};
    using Mode = engine::AnimatorConditionMode;
    // The fields are filled by position, and the last one, left empty here, takes the transitions
    // added below.
    engine::AnimatorState idle{"Idle", Clip("Idle", 1, true), 1, {}};
    idle.transitions.push_back({"Walk", {{"Walk", Mode::If, 0}}});
    // Run starts above 2 and ends below 0.5. Between the two limits nothing changes: at Speed 1 an
    // idle monster stays idle and a running one keeps running.
    idle.transitions.push_back({"Run", {{"Speed", Mode::Greater, 2}}});
    idle.transitions.push_back({"Big", {{"Level", Mode::Equals, 10}}});
    engine::AnimatorState walk{"Walk", Clip("Walk", 1, true), 1, {}};
    walk.transitions.push_back({"Idle", {{"Walk", Mode::IfNot, 0}}});
    engine::AnimatorState run{"Run", Clip("Run", 1, true), 1, {}};
    run.transitions.push_back({"Idle", {{"Speed", Mode::Less, 0.5f}}});
    engine::AnimatorState attack{"Attack", Clip("Attack", 0.5f, false), 1, {}};
    // A transition without conditions that waits for the exit time. The time counts in clip
    // lengths, so 1 means the end of the 0.5 s clip.
    attack.transitions.push_back({"Idle", {}, true, 1});
    // The events sit at the very start, inside and at the very end of the clip, and out of order,
    // so the edges and the sorting are tested together. The state has no way out and stays current
    // after its clip ends.
    engine::AnimatorState hatch{
        "Hatch", Clip("Hatch", 2, false, {{2, "Explode"}, {0.5f, "Wobble"}, {0, "Wobble"}}), 1, {}};
    // A state may have no clip. It also has no transitions, so once entered it stays current
    // unless a trigger or Play moves the animator on.
    engine::AnimatorState big{"Big", nullptr, 1, {}};
    // The states are copied into the controller here, so their transitions must be added before
    // this line; a later change to the locals would not reach it.
    c->states = {idle, walk, run, attack, hatch, big};
    // Belongs to the controller and not to one state, so the trigger works from whichever state is
    // current.
    c->anyStateTransitions.push_back({"Attack", {{"Attack", Mode::If, 0}}});
    c->defaultState = "Idle";
    return c;
}

// Owns the list of recorded calls and publishes it through g_calls for the length of one test.
class Animators : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        g_calls = &calls;
    }
    void TearDown() override {
        // Cleared before the world is torn down, so a receiver called during the teardown records
        // nothing, and no pointer to this fixture's list outlives it.
        g_calls = nullptr;
        WorldFixture::TearDown();
    }
    // Puts an Egg and an animator on a new object. Each call overwrites egg, so after two calls it
    // belongs to the second object. By default each animator gets a controller of its own.
    Animator* Make(std::shared_ptr<const AnimatorController> c = MonsterController()) {
        auto* go = engine::GameObject::Create("Monster");
        egg = go->AddComponent<Egg>();
        auto* a = go->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    std::vector<std::string> calls;
    Egg* egg = nullptr;
};

// Setting the controller enters the default state at once with its time at 0; the first step then
// plays one delta of 1/60 s.
TEST_F(Animators, StartsInTheDefaultStateAndPlaysFromTheNextFrame) {
    Animator* a = Make();
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(a->stateTime(), 0.0);
    Step();
    EXPECT_NEAR(a->stateTime(), 1.0 / 60, 1e-9);
}

TEST_F(Animators, TriggerMovesToItsStateOnTheNextUpdateAndIsConsumed) {
    Animator* a = Make();
    Step(5);
    a->SetTrigger("Attack");
    // Setting the trigger only stores it; the state is still Idle until an update looks at the
    // transitions.
    EXPECT_EQ(a->currentStateName(), "Idle");
    Step();
    EXPECT_EQ(a->currentStateName(), "Attack");
    EXPECT_NEAR(a->stateTime(), 1.0 / 60, 1e-9);  // the entry frame plays its delta
    // 0.5 s clip, exit time 1: back to Idle on the first update after the clip has played through.
    int frames = 0;
    // The limit of 100 ends the loop if the animator never leaves Attack, so a failure shows as a
    // wrong count and not as a hang.
    while (a->IsInState("Attack") && frames < 100) {
        Step();
        ++frames;
    }
    // The entry frame has already played 1/60 s. After 29 more steps the time is 30/60 = 0.5 s,
    // the end of the clip, and the 30th step takes the exit transition.
    EXPECT_EQ(frames, 30);
    Step(10);
    EXPECT_EQ(a->currentStateName(), "Idle");  // consumed: no second attack
}

// Fixes the order inside a frame: the animator updates after the Update hooks and before the
// LateUpdate hooks.
TEST_F(Animators, TriggerSetByAnUpdateHookActsInTheSameFrame) {
    // Sets the trigger in Update and notes the state in LateUpdate, so one step shows whether the
    // change came between the two.
    struct Attacker : engine::Component {
        Animator* animator = nullptr;
        bool fire = false;
        std::string seenInLateUpdate;
        void Update() override {
            if (fire) animator->SetTrigger("Attack");
            // Clears the request after one use, so the trigger is not set again in later frames.
            fire = false;
        }
        void LateUpdate() override { seenInLateUpdate = animator->currentStateName(); }
    };
    Animator* a = Make();
    auto* attacker = engine::GameObject::Create("P")->AddComponent<Attacker>();
    attacker->animator = a;
    Step(2);
    attacker->fire = true;
    Step();
    EXPECT_EQ(attacker->seenInLateUpdate, "Attack");
}

// Starts each case in Idle, changes parameters through the case's function and compares the state
// two frames later.
TEST_F(Animators, ParameterConditionsDriveTransitions) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    for (const auto& c : {Case{"bool on", [](Animator& a) { a.SetBool("Walk", true); }, "Walk"},
                          Case{"bool on then off",
                               [](Animator& a) {
                                   a.SetBool("Walk", true);
                                   // Runs the animator by hand so that it sees the bool set and
                                   // enters Walk. Without this the bool would be off again before
                                   // an update read it, and the way back to Idle would go
                                   // untested.
                                   a.Advance(0.01);
                                   a.SetBool("Walk", false);
                               },
                               "Idle"},
                          Case{"float above", [](Animator& a) { a.SetFloat("Speed", 2.5f); }, "Run"},
                          Case{"float at threshold", [](Animator& a) { a.SetFloat("Speed", 2); }, "Idle"},
                          Case{"int equal", [](Animator& a) { a.SetInteger("Level", 10); }, "Big"},
                          Case{"int other", [](Animator& a) { a.SetInteger("Level", 9); }, "Idle"},
                          Case{"trigger reset",
                               [](Animator& a) {
                                   a.SetTrigger("Attack");
                                   // The reset comes before an update, so the trigger is gone by
                                   // the time the transitions are checked.
                                   a.ResetTrigger("Attack");
                               },
                               "Idle"}}) {
        // A new world for each case keeps the objects of the previous one out of the steps that
        // follow.
        RecreateWorld();
        Animator* a = Make();
        Step();
        c.set(*a);
        Step(2);
        EXPECT_EQ(a->currentStateName(), c.expected) << c.what;
    }
}

TEST_F(Animators, ParametersReadBackAndBadNamesWarnOnce) {
    Animator* a = Make();
    a->SetBool("Walk", true);
    a->SetFloat("Speed", 1.5f);
    a->SetInteger("Level", 4);
    EXPECT_TRUE(a->GetBool("Walk"));
    EXPECT_EQ(a->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(a->GetInteger("Level"), 4);
    EXPECT_TRUE(a->HasParameter("Attack"));
    // The same unknown name is used twice, yet a single log line is expected, so a mistake
    // repeated every frame would not flood the log.
    a->SetBool("Stand", true);
    a->SetBool("Stand", true);
    // Walk is a bool, so the float is refused with a log line and the bool keeps its value, as the
    // last check on it shows.
    a->SetFloat("Walk", 1);
    EXPECT_EQ(log().Count("parameter 'Stand' does not exist"), 1);
    EXPECT_TRUE(log().Contains("parameter 'Walk' is a bool, not a float"));
    EXPECT_TRUE(a->GetBool("Walk"));

    // An animator without a controller accepts the call and logs the name of its object.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Attack");
    EXPECT_TRUE(log().Contains("Animator on 'Bare': it has no controller"));
}

TEST_F(Animators, PlaySwitchesAtTheNextUpdate) {
    Animator* a = Make();
    Step(3);
    // The second argument is the starting point in the clip. The entry frame adds its delta,
    // giving 0.5 + 1/60.
    a->Play("Walk", 0.5f);
    EXPECT_EQ(a->currentStateName(), "Idle");
    Step();
    EXPECT_EQ(a->currentStateName(), "Walk");
    EXPECT_NEAR(a->stateTime(), 0.5 + 1.0 / 60, 1e-6);
    // An unknown state is reported by the call itself; there is no step between it and the check.
    a->Play("Fly");
    EXPECT_TRUE(log().Contains("Play('Fly') names no state"));
}

TEST_F(Animators, ClipEventsFireAtTheirTimeOncePerPassInTimeOrder) {
    Animator* a = Make();
    a->Play("Hatch");
    // 200 frames are about 3.3 s, well past the 2 s clip, so an event that fired again after the
    // end would show up in the list.
    Step(200);
    // Play lands on frame 1 (which plays 1/60 s): 0 s on frame 1, 0.5 s on frame 30, 2 s on frame 120.
    EXPECT_EQ(calls, (std::vector<std::string>{"Wobble@1", "Wobble@30", "Explode@120"}));
}

// The clip lasts 30 frames, so the events fall on frames 15 and 30, then 45 and 60. The event at
// the loop point fires once per pass, not once for the end and again for the new start.
TEST_F(Animators, LoopingClipFiresItsEventsEveryPass) {
    auto c = std::make_shared<AnimatorController>();
    // No default state is named, yet the animator starts in the only state there is.
    c->states = {{"Walk", Clip("Walk", 0.5f, true, {{0.25f, "Wobble"}, {0.5f, "Explode"}}), 1, {}}};
    Make(c);
    Step(61);
    EXPECT_EQ(calls, (std::vector<std::string>{"Wobble@15", "Explode@30", "Wobble@45", "Explode@60"}));
}

TEST_F(Animators, EventsStopWhenTheObjectIsDestroyed) {
    // Two events in one frame: the first destroys the object, the second must not reach it.
    auto c = std::make_shared<AnimatorController>();
    // Both events are at 0.1 s, which is frame 6, so they come due in the same update.
    c->states = {{"Hatch", Clip("Hatch", 1, false, {{0.1f, "Explode"}, {0.1f, "Wobble"}}), 1, {}}};
    Make(c);
    // Set after Make, which creates the egg, and before the step that delivers the event.
    egg->destroyOnExplode = true;
    Step(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"Explode@6"}));

    // A deferred destroy before the event's time: the event never fires.
    calls.clear();
    // The first object is gone and egg still points to it, so Make has to run before egg is used
    // again. The new Egg has destroyOnExplode off.
    Make(c);
    // Two frames reach only 0.033 s, before the events at 0.1 s.
    Step(2);
    engine::Destroy(&egg->gameObject());
    Step(20);
    EXPECT_TRUE(calls.empty());
}

// Both animators run through the same ten frames with the time scale at 0: the first gets no time,
// the second the full 10/60 s.
TEST_F(Animators, GameTimeStopsAtTimeScaleZeroUnlessUnscaled) {
    Animator* scaled = Make();
    Animator* unscaled = Make();
    unscaled->SetUnscaledTime(true);
    engine::Time::SetTimeScale(0);
    Step(10);
    EXPECT_EQ(scaled->stateTime(), 0.0);
    EXPECT_NEAR(unscaled->stateTime(), 10.0 / 60, 1e-9);
}

TEST_F(Animators, EventReachesRegisteredBaseTypesAndWarnsWithoutReceiver) {
    auto c = std::make_shared<AnimatorController>();
    // Both events come due within the 0.5 s that are stepped. CreateCandy has a receiver through
    // the base type Hands; DropCandy has none and is logged once.
    c->states = {{"Throw", Clip("Throw", 1, false, {{0.2f, "CreateCandy"}, {0.3f, "DropCandy"}}), 1, {}}};
    auto* go = engine::GameObject::Create("Hands");
    go->AddComponent<LeftHand>();
    go->AddComponent<Animator>()->SetController(c);
    Step(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"CreateCandy"}));
    EXPECT_EQ(log().Count("event 'DropCandy' of clip 'Throw' found no component"), 1);
    EXPECT_TRUE(engine::anim::HasMethod(*go->GetComponent<LeftHand>(), "CreateCandy"));
    // The lookup goes by the component's type: Explode is registered for Egg, so a LeftHand does
    // not have it.
    EXPECT_FALSE(engine::anim::HasMethod(*go->GetComponent<LeftHand>(), "Explode"));
}

TEST_F(Animators, KeyframesPoseChildrenByPath) {
    // Paths start at the animator's object: an empty path is that object itself, "Shell/Top" its
    // grandchild. The "Missing" curve matches no child and must not keep the others from being
    // applied.
    auto clip = engine::anim::ClipFromJson(json::parse(R"({
        "name": "Wobble", "duration": 2, "loop": true,
        "curves": [
            {"path": "Shell", "property": "localPosition",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}, {"time": 2, "value": [0, 0, 0]}]},
            {"path": "Shell/Top", "property": "localRotation",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 270, 0]}]},
            {"path": "", "property": "localScale",
             "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]},
            {"path": "Missing", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}]}
        ]})"),
                                           "wobble");
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Wobble", clip, 1, {}}};
    auto* root = engine::GameObject::Create("Egg");
    // The names and the nesting must match the paths in the clip, as the curves find their targets
    // by them.
    auto* shell = engine::GameObject::Create("Shell", &root->transform());
    auto* top = engine::GameObject::Create("Top", &shell->transform());
    root->AddComponent<Animator>()->SetController(c);
    Step(30);  // 0.5 s
    EXPECT_NEAR(shell->transform().localPosition().y, 1, 1e-4f);
    // The angles are interpolated as numbers: 270 * 0.5 / 2 = 67.5 degrees. Blending the two end
    // rotations along the shorter way would turn backwards, to -22.5 degrees.
    EXPECT_LT(engine::Quat::Angle(top->transform().localRotation(), engine::Quat::Euler(0, 67.5f, 0)), 0.01f);
    EXPECT_NEAR(root->transform().localScale().x, 2, 1e-4f);
    Step(60);  // 1.5 s: past the last scale key the value holds; rotation passes 180 degrees
    EXPECT_NEAR(shell->transform().localPosition().y, 1, 1e-4f);
    EXPECT_LT(engine::Quat::Angle(top->transform().localRotation(), engine::Quat::Euler(0, 202.5f, 0)),
              0.01f);
    EXPECT_NEAR(root->transform().localScale().x, 3, 1e-4f);
    Step(60);  // 2.5 s: looped to 0.5 s
    EXPECT_NEAR(shell->transform().localPosition().y, 1, 1e-4f);
    // The missing target is reported once, although the clip has been applied for 150 frames.
    EXPECT_EQ(log().Count("animates 'Missing'"), 1);
}

// Ten of the thirty frames pass while the object is inactive. They are not made up afterwards, so
// the time ends at 20/60 s and the state is not restarted.
TEST_F(Animators, InactiveAnimatorsHoldTheirStateAndResume) {
    Animator* a = Make();
    Step(10);
    a->gameObject().SetActive(false);
    Step(10);
    EXPECT_NEAR(a->stateTime(), 10.0 / 60, 1e-9);
    a->gameObject().SetActive(true);
    Step(10);
    EXPECT_NEAR(a->stateTime(), 20.0 / 60, 1e-9);  // re-enabled between frames: plays on from the next
}

TEST_F(Animators, ControllerFromJsonWithClipsByNameAndAResolver) {
    // Mixes good entries with bad ones to show that a bad entry is dropped without losing the
    // rest. One parameter has an unknown type, four of the five Idle transitions are unusable and
    // one state repeats a name.
    const char* text = R"({
        "name": "Egg",
        "parameters": [{"name": "Hatch", "type": "trigger"}, {"name": "Stand", "type": "bool", "default": true},
                       {"name": "Bad", "type": "colour"}, {"name": "Mood", "type": "int", "default": 2}],
        "clips": [{"name": "Idle", "duration": 1, "loop": true}],
        "states": [
            {"name": "Idle", "clip": "Idle", "transitions": [
                {"to": "Hatch", "conditions": [{"parameter": "Hatch"}]},
                {"to": "Nowhere", "conditions": [{"parameter": "Hatch"}]},
                {"to": "Hatch", "conditions": [{"parameter": "Unknown"}]},
                {"to": "Hatch", "conditions": [{"parameter": "Mood", "mode": "if"}]},
                {"to": "Hatch"}]},
            {"name": "Hatch", "clip": "HatchClip", "speed": 2, "transitions": [{"to": "Idle", "exitTime": 1}]},
            {"name": "Hatch"},
            {"name": "Ghost", "clip": "NoSuchClip"}
        ],
        "defaultState": "Idle"
    })";
    // Supplies clips that the controller's own list does not hold. HatchClip comes from here; a
    // null result, as for NoSuchClip, is logged.
    auto resolver = [](const std::string& name) -> std::shared_ptr<const AnimationClip> {
        if (name != "HatchClip") return nullptr;
        return Clip("HatchClip", 2, false, {{1, "Explode"}});
    };
    auto c = engine::anim::ControllerFromText(text, "Egg.controller", resolver);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->parameters.size(), 3u);
    ASSERT_EQ(c->states.size(), 3u);
    // Only the first transition is kept. The others name an unknown state, name an unknown
    // parameter, use "if" on an int, or have neither a condition nor an exit time.
    EXPECT_EQ(c->states[0].transitions.size(), 1u);
    ASSERT_TRUE(c->states[1].clip);
    EXPECT_EQ(c->states[1].clip->name, "HatchClip");
    EXPECT_TRUE(c->states[1].transitions[0].hasExitTime);
    // Ghost stays in the controller without a clip; the duplicate Hatch is the state left out,
    // which makes three of four.
    EXPECT_FALSE(c->states[2].clip);
    EXPECT_TRUE(log().Contains("Egg.controller: parameter"));
    EXPECT_TRUE(log().Contains("names clip 'NoSuchClip'"));
    EXPECT_EQ(log().Count("Egg.controller: transition of state 'Idle'"), 4);

    Animator* a = Make(c);
    EXPECT_TRUE(a->GetBool("Stand"));
    EXPECT_EQ(a->GetInteger("Mood"), 2);
    Step();
    a->SetTrigger("Hatch");
    Step(30);  // speed 2: the event at 1 s of clip comes after 0.5 s
    // Hatch is entered on frame 2, since one step ran before the trigger. Frames 2 to 31 are 30
    // frames or 0.5 s, which at speed 2 is 1 s of clip.
    EXPECT_EQ(calls, (std::vector<std::string>{"Explode@31"}));
    Step(30);  // the clip ends with frame 61; the exit transition is taken in the update after
    EXPECT_EQ(a->currentStateName(), "Hatch");
    Step();
    EXPECT_EQ(a->currentStateName(), "Idle");

    // Text that cannot be parsed gives an empty pointer and a log line, not an exception.
    EXPECT_FALSE(engine::anim::ControllerFromText("[1, 2", "cut.controller"));
    EXPECT_TRUE(log().Contains("cut.controller: animator controller is not valid JSON"));
    EXPECT_TRUE(log().Contains("Egg.controller: state {\"name\":\"Hatch\"} needs a unique name; skipped"));
}

TEST_F(Animators, MethodExceptionIsLoggedWithTheComponent) {
    struct Faulty : engine::Component {
        void Crack() { throw std::runtime_error("cracked"); }
    };
    // The type is local to this test, so it is registered here and not at namespace scope. The
    // static runs this once, even if the test is repeated in one process, and it must come before
    // SendMethod.
    static const bool registered [[maybe_unused]] =
        engine::anim::RegisterMethod<Faulty>("Crack", &Faulty::Crack);
    auto* go = engine::GameObject::Create("Shell");
    go->AddComponent<Faulty>();
    // The result counts the components that have the method. One that throws still counts, and the
    // exception is logged and goes no further.
    EXPECT_EQ(engine::anim::SendMethod(*go, "Crack"), 1);
    EXPECT_TRUE(log().Contains("cracked"));
    EXPECT_EQ(engine::anim::SendMethod(*go, "Nothing"), 0);
}

}  // namespace
}  // namespace anim_test
