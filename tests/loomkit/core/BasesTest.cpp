/*
 * Checks the base classes that components build on: the shared hub reference, delayed calls,
 * clean-up on destruction, the singleton, raw saved keys, screen scale, added nodes and the touch
 * keyboard. Small probe components stand in for real ones and count or record what the bases call.
 * Time moves only through Step, at 60 frames a second, so a delay can be checked to the exact
 * frame.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/Screen.h"
#include "engine/platform/TouchScreenKeyboard.h"
#include "engine/prefs/Prefs.h"
#include "loomkit/core/BaseManager.h"
#include "loomkit/core/ISingleton.h"
#include "loomkit/core/MFBehaviour.h"
#include "loomkit/core/MfNodeExtensions.h"
#include "loomkit/core/Module.h"
#include "tests/loomkit/core/LoomkitFixture.h"

namespace {

using Mirafen::Loomkit::BaseManager;
using Mirafen::Loomkit::ISingleton;
using Mirafen::Loomkit::MFBehaviour;
using Mirafen::Loomkit::MfNodeExtensions;

// Counts the clean-up calls through a pointer to the test's own variable, which outlives the
// component. The pointer is null by default, so tests that do not count can use the probe as well.
class Probe : public MFBehaviour {
public:
    int* counter = nullptr;

protected:
    void OnDestroyNotQuitting() override {
        if (counter) ++*counter;
    }
};

class ManagerProbe : public BaseManager {
public:
    int* counter = nullptr;

protected:
    void OnDestroyNotQuitting() override {
        if (counter) ++*counter;
    }
};

// Passes itself as the template argument, so Instance() is typed to this class.
class Solo : public ISingleton<Solo> {};

// The using lines make the inherited accessors public here, so a test can call them from outside.
class RawPrefs : public Mirafen::Loomkit::Module {
public:
    using Module::GetInt;
    using Module::SetInt;
};

using ComponentBases = loomkit_test::LoomkitFixture;

TEST_F(ComponentBases, TheFirstComponentFillsTheHubReference) {
    BootHub();
    ASSERT_TRUE(hub());
    // Emptied by hand, so that a filled reference afterwards can only come from adding the probe.
    MFBehaviour::MFMANAGER = nullptr;
    auto* probe = engine::GameObject::Create("probe")->AddComponent<Probe>();
    EXPECT_EQ(MFBehaviour::MFMANAGER, hub());
    EXPECT_EQ(probe->mfManager(), hub());
    EXPECT_EQ(BaseManager::mfManager(), hub());
}

TEST_F(ComponentBases, TimedCallsFollowTheirClockAndTheirOwner) {
    enum class Owner { Alive, Destroyed, Deactivated };
    struct Case {
        bool unscaled;
        float scale;
        Owner owner;
        int expectedFrame;  // -1: never
    };
    // 0.5 s at 60 frames a second.
    for (auto c : {Case{true, 1, Owner::Alive, 30}, Case{false, 1, Owner::Alive, 30},
                   Case{true, 0, Owner::Alive, 30}, Case{false, 0, Owner::Alive, -1},
                   Case{false, 0.5f, Owner::Alive, 60}, Case{true, 0.15f, Owner::Alive, 30},
                   Case{false, 1, Owner::Destroyed, -1}, Case{true, 1, Owner::Deactivated, -1}}) {
        RecreateWorld();
        engine::Time::SetTimeScale(c.scale);
        auto* probe = engine::GameObject::Create("probe")->AddComponent<Probe>();
        int firedAt = -1, frame = 0;
        probe->InvokeCallback(
            0.5f, [&] { firedAt = frame; }, c.unscaled);
        // The owner goes after the call was scheduled, so these cases show that a waiting call
        // ends with its owner, even on the unscaled clock.
        if (c.owner == Owner::Destroyed) engine::Destroy(&probe->gameObject());
        if (c.owner == Owner::Deactivated) probe->gameObject().SetActive(false);
        // The callback notes the value of `frame` during the Step it runs in. The loop gives up
        // after 120 frames, twice the longest expected wait, and leaves -1 for never.
        for (frame = 1; frame <= 120 && firedAt < 0; ++frame)
            Step();
        EXPECT_EQ(firedAt, c.expectedFrame) << "unscaled " << c.unscaled << " scale " << c.scale;
    }
}

TEST_F(ComponentBases, AZeroDelayWaitsForTheNextFrameAndAnUnstartedCallWaitsForItsStart) {
    auto* probe = engine::GameObject::Create("probe")->AddComponent<Probe>();
    int fired = 0;
    probe->InvokeCallback(
        0, [&] { ++fired; }, false);
    EXPECT_EQ(fired, 0);
    Step();
    EXPECT_EQ(fired, 1);

    // This only makes the routine. Ten frames are longer than its 0.1 s, yet nothing fires until
    // StartCallback is given it; seven frames from then, about 0.117 s, are enough.
    auto routine = probe->_InvokeCallback(
        0.1f, [&] { ++fired; }, false);
    Step(10);
    EXPECT_EQ(fired, 1);
    auto handle = probe->StartCallback(routine);
    EXPECT_TRUE(handle.pending());
    Step(7);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(handle.pending());
}

TEST_F(ComponentBases, CleanUpRunsOnDestructionDuringPlayButNotWhileQuitting) {
    int behaviourCleanUps = 0, managerCleanUps = 0;
    auto make = [&] {
        engine::GameObject::Create("probe")->AddComponent<Probe>()->counter = &behaviourCleanUps;
        engine::GameObject::Create("manager")->AddComponent<ManagerProbe>()->counter = &managerCleanUps;
    };
    make();
    for (auto* root : world().roots())
        engine::Destroy(root);
    Step();
    EXPECT_EQ(behaviourCleanUps, 1);
    EXPECT_EQ(managerCleanUps, 1);

    make();
    // Two new probes are alive at this point, so counts that stay at 1 show that quitting skips
    // their clean-up.
    world().Quit();
    EXPECT_EQ(behaviourCleanUps, 1);
    EXPECT_EQ(managerCleanUps, 1);
}

TEST_F(ComponentBases, ASecondSingletonRemovesItselfAndTheFirstClearsInstanceWhenDestroyed) {
    auto* first = engine::GameObject::Create("first")->AddComponent<Solo>();
    auto* secondObject = engine::GameObject::Create("second");
    secondObject->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), first);
    EXPECT_TRUE(engine::IsAlive(secondObject));
    // Only the extra component is removed. Its object lives on, since it may carry other
    // components.
    EXPECT_EQ(secondObject->GetComponent<Solo>(), nullptr);

    engine::Destroy(&first->gameObject());
    Step();
    EXPECT_EQ(Solo::Instance(), nullptr);

    auto* third = engine::GameObject::Create("third")->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), third);
    // Quitting must clear the instance too, or the static pointer would outlast the world it
    // points into.
    world().Quit();
    EXPECT_EQ(Solo::Instance(), nullptr);
}

TEST_F(ComponentBases, ModulesUseRawKeys) {
    auto* module = engine::GameObject::Create("module")->AddComponent<RawPrefs>();
    module->SetInt("RAW_KEY", 5);
    // Read through the engine's own prefs under the same key, so a prefix added by the module
    // would give 0 here.
    EXPECT_EQ(engine::Prefs::GetInt("RAW_KEY", 0), 5);
    EXPECT_EQ(module->GetInt("ABSENT", 42), 42);
}

TEST_F(ComponentBases, ScreenScalesAgainstThePortraitReference) {
    engine::Screen::SetSize(1080, 2340);
    // The reference is 1248 by 2688: 2340 / 2688 = 0.8705357 for the height, and the width is
    // taken against 1248.
    EXPECT_FLOAT_EQ(MFBehaviour::ScreenScaleH(), 0.8705357f);
    EXPECT_FLOAT_EQ(MFBehaviour::ScreenScaleW(), 1080.f / 1248.f);
}

TEST_F(ComponentBases, AddedNodesKeepTheirWorldPositionAndAreNamedAfterTheirType) {
    auto* parent = engine::GameObject::Create("parent");
    parent->transform().SetPosition({5, 0, 0});
    auto* node = MfNodeExtensions::AddNode(*parent, "trash");
    EXPECT_EQ(node->name(), "trash");
    EXPECT_EQ(node->transform().parent(), &parent->transform());
    // The parent stands at x = 5 and the node stays at 0 in the world, so its local x has to be
    // -5.
    EXPECT_FLOAT_EQ(node->transform().position().x, 0.f);
    auto* probe = MfNodeExtensions::AddNode<Probe>(*parent);
    EXPECT_EQ(probe->gameObject().name(), "Probe");
}

TEST_F(ComponentBases, TheKeyboardHandsOverItsTextOnlyWhenDone) {
    struct Case {
        engine::TouchScreenKeyboard::Status status;
        bool delivered;
    };
    for (auto c : {Case{engine::TouchScreenKeyboard::Status::Done, true},
                   Case{engine::TouchScreenKeyboard::Status::Canceled, false}}) {
        RecreateWorld();
        auto* probe = engine::GameObject::Create("probe")->AddComponent<Probe>();
        // A marker that no keyboard text here equals, so "nothing delivered" differs from an empty
        // text.
        std::string received = "<none>";
        probe->OpenKeyboard([&](std::string text) { received = text; }, "Pip",
                            engine::TouchScreenKeyboard::Type::Default, false, false, false, false, "Name",
                            12);
        Step(3);
        EXPECT_EQ(received, "<none>");
        auto keyboard = engine::TouchScreenKeyboard::current();
        ASSERT_TRUE(keyboard);
        keyboard->SetText("Pippa");
        // The text was changed in both cases, so when the keyboard is cancelled the new text must
        // be dropped and not handed over.
        keyboard->Finish(c.status);
        Step(2);
        EXPECT_EQ(received, c.delivered ? "Pippa" : "<none>");
    }
}

}  // namespace
