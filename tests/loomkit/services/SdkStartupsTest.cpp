/*
 * Checks how the social, analytics and notification services start with the SDK and how the social
 * one freezes the game. The simulated SDKs are scripted before Boot, and their answers arrive in
 * later frames, so most tests step until an effect shows. The recorder tells which SDK calls were
 * made, including that none were.
 */
#include "engine/core/Time.h"
#include "engine/sdk/AnalyticsEvents.h"
#include "engine/sdk/Recorder.h"
#include "engine/sdk/Social.h"
#include "loomkit/services/FBManager.h"
#include "loomkit/services/PushNotificationManager.h"
#include "tests/loomkit/services/AnalyticsFixture.h"

namespace analytics_test {
namespace {

using engine::sdk::Recorder;

class SdkStartups : public AnalyticsFixture {
protected:
    engine::sdk::Social& social() { return engine::sdk::Social::Get(); }
    Mirafen::Loomkit::FBManager* fb() { return hub()->fbManager(); }
    int SocialCalls(const char* name) { return Recorder::Get().Count("Social", Recorder::Kind::Call, name); }
};

TEST_F(SdkStartups, WithoutASocialAppIdThereIsOneWarningAndNoSdkCall) {
    config["FbAppId"] = "";
    Boot();
    Step(10);
    EXPECT_EQ(log().Count("[Loomkit][CONFIG][Facebook]"), 1);
    EXPECT_TRUE(Recorder::Get().Names("Social", Recorder::Kind::Call).empty());
    // False means the game is being hidden. Without an app id this must not freeze the time scale.
    fb()->OnHideGame(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(SdkStartups, TheSocialSdkStartsAndTheAppIsActivatedOnce) {
    config["FbAppId"] = "1234";
    Boot();
    EXPECT_EQ(SocialCalls("Init"), 1);
    ASSERT_TRUE(StepUntil([&] { return social().appActivations() > 0; }, 30));
    // Leaves room for a second activation to show itself.
    Step(10);
    EXPECT_EQ(social().appActivations(), 1);
}

TEST_F(SdkStartups, AnAlreadyInitialisedSdkIsActivatedAtOnce) {
    config["FbAppId"] = "1234";
    // Stands for other code having initialised the SDK before the manager starts. It is also the
    // one Init call counted at the end, so the manager must add none.
    social().Init(nullptr, nullptr);
    ASSERT_TRUE(StepUntil([&] { return social().IsInitialized(); }, 30));
    // No first frame is run, so the activation has to happen during boot itself.
    Boot(false);
    EXPECT_EQ(social().appActivations(), 1);
    EXPECT_EQ(SocialCalls("Init"), 1);
}

TEST_F(SdkStartups, AFailedInitialisationIsLoggedAndNothingIsActivated) {
    config["FbAppId"] = "1234";
    social().script().initFails = true;
    Boot();
    ASSERT_TRUE(StepUntil([&] { return log().Contains("[Facebook] Failed to Initialize"); }, 30));
    EXPECT_EQ(social().appActivations(), 0);
}

// The social SDK freezes the game while its screens cover it and gives back the scale the game had.
TEST_F(SdkStartups, HidingTheGameFreezesItAndShowingItGivesBackItsScale) {
    config["FbAppId"] = "1234";
    Boot();
    social().SimulateGameShown(false);
    // Set after the hide was simulated but before a frame delivers it, so this is the scale the
    // manager finds and has to give back.
    engine::Time::SetTimeScale(0.15f);
    ASSERT_TRUE(StepUntil([&] { return engine::Time::timeScale() == 0; }, 30));
    social().SimulateGameShown(true);
    ASSERT_TRUE(StepUntil([&] { return engine::Time::timeScale() != 0; }, 30));
    EXPECT_EQ(engine::Time::timeScale(), 0.15f);

    struct Case {
        const char* name;
        float before;
        // A scale set by someone else during the hide wins: from 1 the hide gives 0, another
        // caller sets 0.5, and showing leaves 0.5. With a scale already at 0 before the hide,
        // showing leaves it at 0.
        float setWhileHidden;  // < 0: nothing else touches the scale
        float after;
    };
    for (auto c : {Case{"full speed", 1, -1, 1}, Case{"slowed", 0.15f, -1, 0.15f},
                   Case{"an ad holds it", 0, -1, 0}, Case{"changed while hidden", 1, 0.5f, 0.5f}}) {
        engine::Time::SetTimeScale(c.before);
        fb()->OnHideGame(false);
        EXPECT_EQ(engine::Time::timeScale(), 0.f) << c.name;
        fb()->OnHideGame(false);  // told twice: the scale to give back stays the first one
        if (c.setWhileHidden >= 0) engine::Time::SetTimeScale(c.setWhileHidden);
        fb()->OnHideGame(true);
        EXPECT_EQ(engine::Time::timeScale(), c.after) << c.name;
    }
    // No hide came before, so there is no stored scale to restore.
    engine::Time::SetTimeScale(0.3f);
    fb()->OnHideGame(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.3f) << "shown without a hide changes nothing";
}

TEST_F(SdkStartups, AnalyticsCollectionGoesOnWhateverTheDependencyCheckFinds) {
    using Status = engine::sdk::AnalyticsEvents::DependencyStatus;
    for (Status status : {Status::Available, Status::Failed, Status::Missing}) {
        Relaunch();
        auto& events = engine::sdk::AnalyticsEvents::Get();
        // Switched off first, so that finding it on later shows the start-up did it.
        events.SetAnalyticsCollectionEnabled(false);
        events.script().dependencyStatus = status;
        Boot();
        // Still off right after boot: collection starts once the dependency check has answered,
        // even if that answer is a failure.
        EXPECT_FALSE(events.collectionEnabled());
        EXPECT_TRUE(StepUntil([&] { return events.collectionEnabled(); }, 30))
            << engine::sdk::AnalyticsEvents::DependencyStatusName(status);
    }
}

TEST_F(SdkStartups, TheNotificationManagerHoldsItsSlotAndReportsAnEmptyStatus) {
    Boot();
    auto* push = hub()->pushNotificationManager();
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->GetStatus(), "");
    push->DeleteNotification("any");
}

}  // namespace
}  // namespace analytics_test
