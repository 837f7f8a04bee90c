/*
 * Boots the hub through the bootstrapper and checks what it builds, how it counts level starts and
 * finishes, when the launch milestone reaches attribution and which config flags survive each
 * install mode. Boot attaches two recorders before the hub's first frame, and the next Step runs
 * that frame. Saved data outlives a world, so tests replay launches by rebuilding the world, and
 * wipe the data where a case must start from nothing.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/platform/Application.h"
#include "loomkit/core/I18nManager.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/SoundManager.h"
#include "loomkit/core/VibrationManager.h"
#include "loomkit/core/MFBootstrapper.h"
#include "tests/loomkit/core/LoomkitFixture.h"

namespace {

using Mirafen::Loomkit::ADataManager;
using Mirafen::Loomkit::MFDataManager;
using Mirafen::Loomkit::MFLogCategories;
using Mirafen::Loomkit::MFManager;

struct LevelData {
    int stars = 0;
    std::string mode;
};
// The field order here is the order in the JSON text: LevelData{3, "arena"} is reported as
// {"stars":3,"mode":"arena"}.
ENGINE_REFLECT(LevelData, ENGINE_FIELD(stars), ENGINE_FIELD(mode));

// Data whose JSON writer fails.
struct Unwritable {};
// The JSON library finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as Unwritable.
void to_json(nlohmann::ordered_json&, const Unwritable&) {
    throw std::runtime_error("cannot write");
}

class Hub : public loomkit_test::LoomkitFixture {
protected:
    // The hub is checked first because both Add calls go through hub(). The recorders sit on the
    // hub's object, so after a world is rebuilt the pointers are stale until Boot runs again.
    void Boot() {
        BootHub();
        ASSERT_TRUE(hub());
        analytics = AddAnalytics();
        mmp = AddMmp();
    }
    int MilestoneEvents(const std::string& name) {
        int n = 0;
        for (auto& e : AnalyticsEventNames())
            n += e == name;
        return n;
    }

    loomkit_test::RecordingAnalytics* analytics = nullptr;
    loomkit_test::RecordingMmp* mmp = nullptr;
};

TEST_F(Hub, TheBootstrapperBuildsOnePersistentHubWithEveryCoreManagerInItsSlot) {
    Boot();
    EXPECT_TRUE(log().Contains("[Loomkit] MFManager : Initialize !"));
    EXPECT_TRUE(hub()->gameObject().persistent());
    EXPECT_EQ(MFManager::mfManager(), hub());
    EXPECT_TRUE(hub()->mfConfig);
    EXPECT_TRUE(hub()->dataManager());
    EXPECT_TRUE(hub()->vibrationManager());
    EXPECT_TRUE(hub()->i18nManager());
    EXPECT_TRUE(hub()->soundManager());

    // The bootstrapper does nothing once a hub lives; a second hub template destroys itself at once.
    Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
    // Cleared after the bootstrapper call, so the empty-log check below covers only the second
    // template.
    log().Clear();
    auto* first = hub();
    auto* sound = hub()->soundManager();
    engine::GameObject* second = engine::Instantiate(engine::Resources::Load<engine::Template>("MFManager"));
    EXPECT_FALSE(engine::IsAlive(second));
    EXPECT_TRUE(log().lines().empty()) << log().Dump();
    EXPECT_EQ(hub(), first);
    EXPECT_EQ(hub()->soundManager(), sound);
    EXPECT_EQ(world().roots().size(), 1u);
}

TEST_F(Hub, LevelReportsCountEachLevelOnce) {
    struct Call {
        bool start;
        int level;  // start: level; finish: 1 = won, 0 = lost
    };
    struct Case {
        std::vector<Call> calls;
        size_t starts, finishes;
        int gameCount, currentLevel;
        int levelFinished;
        bool milestone3;
    };
    for (const auto& c : {
             // A repeated start of a running level is ignored, and so is a finish with no running
             // game. In the last case level 3 is lost, then won twice: three games and three
             // mf_level_finished events, but mf_3_level_reached goes out only once.
             Case{{{true, 3}, {true, 3}}, 1, 0, 1, 3, 0, false},
             Case{{{false, 1}}, 0, 0, 0, 0, 0, false},
             Case{{{true, 3}, {false, 1}, {false, 1}}, 1, 1, 1, 3, 1, true},
             Case{{{true, 3}, {false, 0}, {true, 3}, {false, 1}, {true, 3}, {false, 1}}, 3, 3, 3, 3, 3, true},
         }) {
        RecreateWorld();
        // Without the wipe, the game count and the record of sent milestones would carry over, and
        // the last case would miss its mf_3_level_reached.
        ADataManager::DeleteAll(true);
        engine::Resources::ClearCache();
        Boot();
        Step();
        for (auto call : c.calls) {
            if (call.start)
                hub()->OnGameStarted(call.level);
            else
                hub()->OnGameFinished(call.level == 1);
        }
        EXPECT_EQ(analytics->starts.size(), c.starts);
        EXPECT_EQ(analytics->finishes.size(), c.finishes);
        EXPECT_EQ(hub()->dataManager()->GetPlayerGameCount(), c.gameCount);
        EXPECT_EQ(hub()->currentLevel(), c.currentLevel);
        EXPECT_EQ(MilestoneEvents("mf_level_finished"), c.levelFinished);
        EXPECT_EQ(MilestoneEvents("mf_3_level_reached"), c.milestone3 ? 1 : 0);
        EXPECT_EQ(hub()->HasGameStarted(), c.starts > c.finishes);
    }
}

TEST_F(Hub, LevelDataReachesAnalyticsAsJsonText) {
    Boot();
    Step();
    hub()->OnGameStarted(4);
    hub()->OnGameFinished(false, 12.5f);
    ASSERT_EQ(analytics->finishes.size(), 1u);
    EXPECT_EQ(analytics->finishes[0].data, R"({"score":12.5})");
    EXPECT_FALSE(analytics->finishes[0].win);
    // A lost level counts as finished too.
    EXPECT_EQ(MilestoneEvents("mf_level_finished"), 1);

    hub()->OnGameStarted(4);
    hub()->OnGameFinished(true, 7.25);
    EXPECT_EQ(analytics->finishes[1].data, R"({"score":7.25})") << "a double literal is a score too";
    // Drops the double's report so that the next finish is again at index 1.
    analytics->finishes.pop_back();

    hub()->OnGameStarted(4);
    hub()->OnGameFinished(true, LevelData{3, "arena"});
    EXPECT_EQ(analytics->finishes[1].data, R"({"stars":3,"mode":"arena"})");

    hub()->OnGameStarted(4);
    hub()->OnGameFinished(true);
    EXPECT_EQ(analytics->finishes[2].data, "{}");

    hub()->OnGameStarted(4);
    // The writer throws, yet the finish is still reported with empty data and the running game is
    // closed.
    hub()->OnGameFinished(true, Unwritable{});
    EXPECT_EQ(analytics->finishes[3].data, "{}");
    EXPECT_TRUE(log().Contains("Could not generate Json from the data given at the end of level 4"));
    EXPECT_FALSE(hub()->HasGameStarted());
}

TEST_F(Hub, TheTwentiethLaunchEventWaitsForAttribution) {
    for (int launch = 1; launch <= 21; ++launch) {
        if (launch > 1) Relaunch();
        Boot();
        Step();
        EXPECT_EQ(hub()->GetPlayerLaunchCount(), launch);
        // The launch count is already settled by the first Step, while attribution starts only
        // here. Each Boot makes a new, empty recorder, so launch 21 also shows that the event is
        // not sent again.
        mmp->Init();
        Step();
        std::vector<std::string> expected;
        if (launch == 20) expected.push_back("20_game_launch");
        EXPECT_EQ(mmp->events, expected) << "launch " << launch;
    }
}

TEST_F(Hub, TheTwentiethLaunchEventWaitsForALaterLaunchWhenAttributionNeverStarted) {
    ADataManager::SetInt(MFDataManager::PLAYER_LAUNCH_COUNT, 19);
    Boot();
    Step();
    EXPECT_EQ(hub()->GetPlayerLaunchCount(), 20);
    // The waiting event is kept in the saved data, which is how it survives the Relaunch below and
    // goes out during launch 21.
    EXPECT_EQ(hub()->dataManager()->GetPendingMmpEvents(), std::vector<std::string>{"20_game_launch"});
    Relaunch();
    Boot();
    Step();
    EXPECT_TRUE(mmp->events.empty());
    mmp->Init();
    Step();
    EXPECT_EQ(mmp->events, (std::vector<std::string>{"20_game_launch"}));
    EXPECT_TRUE(hub()->dataManager()->GetPendingMmpEvents().empty());
}

TEST_F(Hub, TheTwentiethLaunchEventGoesOutWhenAttributionStartedFirst) {
    ADataManager::SetInt(MFDataManager::PLAYER_LAUNCH_COUNT, 19);
    Boot();
    // Sets the flag without invoking OnMmpsInit, so the event can only go out because IsInit
    // already answers true when the first frame runs.
    mmp->init = true;
    Step();
    EXPECT_EQ(mmp->events, (std::vector<std::string>{"20_game_launch"}));
}

TEST_F(Hub, TheFirstLaunchIsKnownFromTheHubsFirstFrameOn) {
    Boot();
    EXPECT_FALSE(hub()->IsFirstTimeAppLaunched());
    Step();
    EXPECT_TRUE(hub()->IsFirstTimeAppLaunched());
    Relaunch();
    Boot();
    Step();
    EXPECT_FALSE(hub()->IsFirstTimeAppLaunched());
}

TEST_F(Hub, StoreBuildsSwitchOffDebugLogging) {
    struct Case {
        engine::InstallMode mode;
        bool testBuild;
    };
    // Editor and developer installs count as test builds whatever the compile mode. Store and
    // unknown installs follow the debug flag, so a debug build of these tests expects activeLogs 3
    // in all four cases and a release build expects 0 in the last two.
    bool debug = engine::Application::isDebugBuild();
    for (auto c : {Case{engine::InstallMode::Editor, true}, Case{engine::InstallMode::DeveloperBuild, true},
                   Case{engine::InstallMode::Store, debug}, Case{engine::InstallMode::Unknown, debug}}) {
        RecreateWorld();
        WriteResource("MFConfigData.asset.json",
                      R"({"type": "MFConfig", "activeLogs": 3, "ABDebugLog": true, "SoundEffect": true})");
        // Mode and config must be in place before Boot, since the flags are checked right after
        // it, without a frame in between.
        engine::Application::SetInstallMode(c.mode);
        EXPECT_EQ(MFManager::IsTestBuild(), c.testBuild);
        Boot();
        EXPECT_EQ(static_cast<int>(hub()->mfConfig->activeLogs), c.testBuild ? 3 : 0);
        EXPECT_EQ(hub()->mfConfig->ABDebugLog, c.testBuild);
        EXPECT_TRUE(hub()->mfConfig->SoundEffect);
    }
}

TEST_F(Hub, AMissingHubTemplateIsLoggedAndTheGameGoesOn) {
    // With only the temporary directory as root, the hub template can't be found; clearing the
    // cache keeps an already loaded one from being served.
    engine::Resources::SetRoots({tempDir()});
    engine::Resources::ClearCache();
    Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
    EXPECT_EQ(hub(), nullptr);
    EXPECT_TRUE(log().Contains("[Loomkit] MFManager template not found"));
    Step(3);
}

}  // namespace
