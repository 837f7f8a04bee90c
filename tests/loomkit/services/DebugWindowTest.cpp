/*
 * Operates the debug window through its real controls: two taps on the version label open it, the
 * configured game id unlocks it, and the tool list then leads to value inputs, the sample switch
 * and entries added by the game. The helpers chain these steps, and the tests check both what is
 * shown and what changed in the ads, time and saved data. The unlock is stored in the preferences,
 * so a test that needs the password popup again has to wipe them. Boot() comes first, and resource
 * overrides are written before it.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/services/ABTestingManager.h"
#include "loomkit/services/AdsManager.h"
#include "loomkit/services/SettingsDebugWindow.h"
#include "tests/loomkit/services/SettingsFixture.h"

namespace {

using Mirafen::Loomkit::ADataManager;
using Mirafen::Loomkit::MFDataManager;
using Mirafen::Loomkit::SettingsDebugWindow;

// Object paths, each ending in a slash so that a child's name can be appended directly.
const std::string kDebug = "DebugWindow/";
const std::string kPwd = kDebug + "PwdPopup/";
const std::string kTools = kDebug + "CheatsWindow/CheatsContent/";
const std::string kValue = kDebug + "CustomInputWindow/";
const std::string kAb = kDebug + "AbInputWindow/";

class DebugWindowTest : public settings_test::SettingsFixture {
protected:
    // The settings window from the title screen, then two quick taps on its version label.
    void OpenDebugWindow() {
        // The ASSERT at the end of this helper leaves just the helper, not the calling test.
        OpenSettings();
        Step(30);
        Tap("Window/Version");
        Tap("Window/Version");
        ASSERT_TRUE(Shown("DebugWindow"));
    }
    // Makes no check of its own, so it serves wrong passwords as well as right ones.
    void EnterPassword(const std::string& text) {
        Type(Find(kPwd + "PwdInput"), text);
        Tap(kPwd + "bPwdOk");
    }
    void Unlock() {
        OpenDebugWindow();
        EnterPassword("mirafen");
        ASSERT_TRUE(Shown(kDebug + "CheatsWindow"));
    }
    // Opens a value entry of the tool list and answers it; returns what the input showed when it opened.
    std::string EnterValue(const std::string& entry, const std::string& text) {
        // Custom entries and the two value tools are found by their title, which is also the
        // object's name in the list.
        Tap(kTools + entry);
        // EXPECT is used here because an ASSERT cannot return from a function with a result.
        EXPECT_TRUE(Shown(kDebug + "CustomInputWindow"));
        std::string shown = Get<engine::ui::InputField>(kValue + "CustomInput")->text();
        // Typing replaces the prefilled text: "5" over a shown "30" is read as 5, not 305.
        Type(Find(kValue + "CustomInput"), text);
        Tap(kValue + "bInputOk");
        return shown;
    }
    bool ValuePanelOpen() { return Shown(kDebug + "CustomInputWindow"); }
    // Lists the titles in sibling order, leaving out inactive children, so a test can compare the
    // whole visible list at once.
    std::vector<std::string> ToolTitles() {
        std::vector<std::string> out;
        for (engine::Transform* child : Find(kTools)->transform().children())
            if (child->gameObject().activeSelf())
                out.push_back(child->gameObject().GetComponentInChildren<engine::ui::Text>()->text());
        return out;
    }
    Mirafen::Loomkit::AdsManager* ads() { return hub()->adsManager(); }
};

TEST_F(DebugWindowTest, OnlyTheExactGameIdUnlocks) {
    struct Case {
        const char* typed;
        bool unlocks;
    };
    // The comparison neither trims spaces nor ignores case, and a prefix is not enough.
    for (Case c : {Case{"mirafen", true}, Case{"mirafen ", false}, Case{" mirafen", false},
                   Case{"Mirafen", false}, Case{"MIRAFEN", false}, Case{"", false}, Case{"mirafe", false}}) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // An unlock from the previous case is saved, so each case needs a new world and empty
        // preferences; otherwise the window would open on the tools and skip the popup.
        RecreateWorld();
        engine::Prefs::DeleteAll();
        Boot();
        OpenDebugWindow();
        EXPECT_TRUE(Shown(kPwd));
        EnterPassword(c.typed);
        EXPECT_EQ(Shown(kDebug + "CheatsWindow"), c.unlocks);
        EXPECT_EQ(Shown(kDebug + "PwdPopup"), !c.unlocks);
        EXPECT_EQ(hub()->dataManager()->GetDebugWindowOpened(), c.unlocks);
        auto* text = Get<engine::ui::InputField>(kPwd + "PwdInput")->textComponent();
        // A wrong entry leaves the popup open and colours the typed text red; a right one leaves
        // it black.
        EXPECT_EQ(text->color(), c.unlocks ? engine::Color(0, 0, 0, 1) : engine::Color(1, 0, 0, 1));
        if (!c.unlocks) {
            // Typing again turns the text back to black; no limit on attempts.
            Type(Find(kPwd + "PwdInput"), "x");
            EXPECT_EQ(text->color(), engine::Color(0, 0, 0, 1));
            EnterPassword("mirafen");
            EXPECT_TRUE(Shown(kDebug + "CheatsWindow"));
        }
    }
}

TEST_F(DebugWindowTest, ThePasswordIsTheConfiguredGameId) {
    std::string config = settings_test::ReadShipped("MFConfigData.asset.json");
    // Patches start from the shipped text each time, so the second write below replaces the first
    // override and does not build on it.
    WriteResource("MFConfigData.asset.json", settings_test::WithFields(config, {{"gameMfId", "other-game"}}));
    Boot();
    OpenDebugWindow();
    EnterPassword("mirafen");
    EXPECT_FALSE(Shown(kDebug + "CheatsWindow"));
    EnterPassword("other-game");
    EXPECT_TRUE(Shown(kDebug + "CheatsWindow"));

    // A build without an id never unlocks, not even with an empty input.
    WriteResource("MFConfigData.asset.json", settings_test::WithFields(config, {{"gameMfId", ""}}));
    RecreateWorld();
    // The unlock with the changed id was saved, so it has to be wiped before the next check.
    engine::Prefs::DeleteAll();
    Boot();
    OpenDebugWindow();
    EnterPassword("");
    EXPECT_FALSE(Shown(kDebug + "CheatsWindow"));
    EXPECT_FALSE(hub()->dataManager()->GetDebugWindowOpened());
}

TEST_F(DebugWindowTest, OnceUnlockedItOpensOnTheToolsAlsoAfterARestart) {
    Boot();
    Unlock();
    // Leaves a value panel open on purpose, so the reopening below shows that the window returns
    // to the tool list and not to the panel.
    Tap(kTools + SettingsDebugWindow::TIMESCALE_TITLE);
    ASSERT_TRUE(ValuePanelOpen());
    // Closing the settings window closes its debug window with it; the next opening starts on the tools.
    window()->gameObject().SetActive(false);
    Step();
    OpenSettings();
    EXPECT_TRUE(Shown("DebugWindow")) << "the debug window stays open inside the settings window";
    EXPECT_FALSE(ValuePanelOpen());
    // Closing from the tools closes the whole debug window, while the unlock remains: the next two
    // taps lead straight to the tools.
    Tap(kDebug + "CheatsWindow/bClose");
    EXPECT_FALSE(Shown("DebugWindow"));
    Step(30);
    Tap("Window/Version");
    Tap("Window/Version");
    EXPECT_TRUE(Shown(kDebug + "CheatsWindow"));
    EXPECT_FALSE(Shown(kDebug + "PwdPopup"));

    // After a restart nothing is left in memory, so the tools can appear without a password only
    // because the unlock was read back from saved data.
    Relaunch();
    OpenDebugWindow();
    EXPECT_TRUE(Shown(kDebug + "CheatsWindow"));
    EXPECT_FALSE(Shown(kDebug + "PwdPopup"));
}

TEST_F(DebugWindowTest, CancelLeavesItLocked) {
    Boot();
    OpenDebugWindow();
    // Cancel closes the entire debug window, not just the popup, and stores no unlock.
    Tap(kPwd + "bPwdCancel");
    EXPECT_FALSE(Shown("DebugWindow"));
    EXPECT_FALSE(hub()->dataManager()->GetDebugWindowOpened());
}

TEST_F(DebugWindowTest, TheMediationDebuggerOpens) {
    Boot();
    Unlock();
    Tap(kTools + "MaxDebugger");
    EXPECT_TRUE(engine::sdk::AdMediation::Get().isShowingMediationDebugger());
}

TEST_F(DebugWindowTest, TheSampleSwitchLeavesOnlyTheChosenSampleAndQuits) {
    std::string config = settings_test::ReadShipped("MFConfigData.asset.json");
    // The version and the padded name are chosen for the checks below: the list shows " b " as
    // configured, while the saved sample is the version, a dash and the trimmed name, "3-b".
    WriteResource("MFConfigData.asset.json",
                  settings_test::WithFields(config, {{"ABVersion", 3}, {"ABSamples", {"a", " b "}}}));
    Boot();
    // Gives the wipe some game progress to remove. The stored keys carry a trailing 1, so "LEVEL"
    // is found as "LEVEL1".
    ADataManager::SetInt("LEVEL", 12);
    ADataManager::SetBool("RATE_POPUP_DONE", true);
    Unlock();
    std::vector<std::string> before{"LEVEL1",    "RATE_POPUP_DONE1", "DEBUG_OPENED1",
                                    "LANGUAGE1", "TIMESTAMP1",       "MF_PLAYER_LAUNCH_COUNT1"};
    // Confirms that the keys exist first; without this, their absence later would prove nothing.
    for (const std::string& key : before)
        ASSERT_TRUE(engine::Prefs::HasKey(key)) << key;

    Tap(kTools + "ChooseAB");
    ASSERT_TRUE(Shown(kDebug + "AbInputWindow"));
    auto* dropdown = Get<engine::ui::Dropdown>(kAb + "AbDropdown");
    std::vector<std::string> options;
    for (auto& o : dropdown->options())
        options.push_back(o.text);
    EXPECT_EQ(options, (std::vector<std::string>{"control", "a", " b "}))
        << "control first, then every configured sample";
    Tap(kAb + "AbDropdown");
    ASSERT_TRUE(dropdown->list());
    // List items are named by index and text. "control" takes index 0, so the second configured
    // sample is 2, and its own leading space produces the double space in the name.
    Tap(&dropdown->list()->transform().Find("Item 2:  b ")->gameObject());
    EXPECT_EQ(dropdown->value(), 2);

    // A copy of the store's files taken the moment the quit is asked for: what a process killed then
    // would find on disk.
    const std::filesystem::path snapshot = tempDir() / "snapshot";
    bool copied = false;
    // Runs in each frame's input phase but copies once, on the first frame that sees the quit
    // request. It must be registered before the OK tap, or that moment would be missed.
    world().AddPhase(engine::Phase::Input, [&] {
        if (copied || !world().quitRequested()) return;
        copied = true;
        std::filesystem::path store = world().GetService<engine::PrefsStore>().path();
        // The copy has the same "mirafen" subfolder that the game looks for under the data home,
        // so the directory above it can be used as XDG_DATA_HOME.
        std::filesystem::create_directories(snapshot / "mirafen");
        // SQLite may keep recent writes in the "-wal" file until a checkpoint, so the main file
        // alone could lack the newest data. The side files do not have to exist, hence the check.
        for (const char* suffix : {"", "-wal", "-shm"})
            if (std::filesystem::exists(store.string() + suffix))
                std::filesystem::copy_file(store.string() + suffix,
                                           snapshot / "mirafen" / (store.filename().string() + suffix));
    });
    Tap(kAb + "bAbOk");
    EXPECT_TRUE(world().quitRequested());
    ASSERT_TRUE(copied);
    {
        ScopedEnv elsewhere;
        // Has to be set before the world is recreated, so that the new world opens the copied
        // store and reads what was on disk at the quit.
        elsewhere.Set("XDG_DATA_HOME", snapshot.string());
        RecreateWorld();
        EXPECT_EQ(engine::Prefs::GetString("MF_PLAYER_SAMPLE1", ""), "3-b") << "the sample is on disk";
        for (const std::string& key : before)
            EXPECT_FALSE(engine::Prefs::HasKey(key)) << key << " is wiped on disk";
        RecreateWorld();
    }

    // Repeats the checks after the old world has ended: nothing saved between the quit request and
    // that end may bring the wiped keys back.
    RecreateWorld();
    EXPECT_EQ(engine::Prefs::GetString("MF_PLAYER_SAMPLE1", ""), "3-b");
    for (const std::string& key : before)
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;

    // The next launch keeps the sample and asks for the password again.
    Boot();
    ASSERT_TRUE(hub()->abTestingManager());
    // The saved sample wins over a new draw. The password is needed again because the unlock flag
    // was among the wiped keys.
    EXPECT_EQ(hub()->abTestingManager()->GetPlayerSample(), "3-b") << "not drawn again";
    EXPECT_EQ(hub()->dataManager()->GetPlayerSample(), "3-b");
    OpenDebugWindow();
    EXPECT_TRUE(Shown(kDebug + "PwdPopup"));
    EXPECT_FALSE(Shown(kDebug + "CheatsWindow"));
}

TEST_F(DebugWindowTest, WithoutSamplesTheSwitchCannotBeUsed) {
    std::string config = settings_test::ReadShipped("MFConfigData.asset.json");
    WriteResource("MFConfigData.asset.json",
                  settings_test::WithFields(config, {{"ABSamples", nlohmann::json::array()}}));
    Boot();
    Unlock();
    EXPECT_TRUE(Shown(kTools + "ChooseAB"));
    // The entry stays visible but does not accept taps, so the choice panel cannot be reached from
    // it.
    EXPECT_FALSE(CanTap(Find(kTools + "ChooseAB")));
    EXPECT_FALSE(Shown(kDebug + "AbInputWindow"));
}

TEST_F(DebugWindowTest, InterstitialDelayInput) {
    std::string config = settings_test::ReadShipped("MFConfigData.asset.json");
    WriteResource("MFConfigData.asset.json",
                  settings_test::WithFields(config, {{"InterstitialInterval", 30}}));
    Boot();
    Unlock();
    const std::string entry = SettingsDebugWindow::INTERSTITIAL_DELAY_TITLE;
    ASSERT_TRUE(ads());
    // EnterValue returns the text shown before typing, so each of these lines checks the effect of
    // the previous entry while making the next one: "5" is typed here and shown on the following
    // line.
    EXPECT_EQ(EnterValue(entry, "5"), "30") << "the configured interval without an override";
    EXPECT_FALSE(ValuePanelOpen());
    EXPECT_FLOAT_EQ(ads()->delayInterstitialOverride, 5);
    // A comma works as the decimal separator; the value is shown with a point the next time.
    EXPECT_EQ(EnterValue(entry, "2,5"), "5");
    EXPECT_FLOAT_EQ(ads()->delayInterstitialOverride, 2.5f);
    // A negative delay removes the override, and the configured interval shows again.
    EXPECT_EQ(EnterValue(entry, "-1"), "2.5");
    EXPECT_LT(ads()->delayInterstitialOverride, 0);
    EXPECT_EQ(EnterValue(entry, "12"), "30");

    // Covers text, not-a-number, infinity, trailing characters and a second separator. "1e40" is a
    // well-formed number but exceeds the float range of about 3.4e38, so it is refused too.
    for (const char* bad : {"abc", "", "nan", "inf", "1e40", "3s", "1.2.3"}) {
        SCOPED_TRACE(bad);
        EnterValue(entry, bad);
        EXPECT_TRUE(ValuePanelOpen()) << "a non-number keeps the panel open";
        EXPECT_FLOAT_EQ(ads()->delayInterstitialOverride, 12) << "and changes nothing";
        // The panel stays open after a refused value, so it must be closed before the next pass
        // can tap the tool list.
        Tap(kValue + "bInputCancel");
        EXPECT_FALSE(ValuePanelOpen());
    }
}

TEST_F(DebugWindowTest, TimeScaleInput) {
    Boot();
    Unlock();
    const std::string entry = SettingsDebugWindow::TIMESCALE_TITLE;
    // Zero is a valid scale and pauses the game. The debug window must keep working while it
    // applies, since the later entries are made with time stopped.
    EXPECT_EQ(EnterValue(entry, "0"), "1");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    float frozen = engine::Time::time();
    Step(30);
    EXPECT_EQ(engine::Time::time(), frozen) << "game time stands still";

    // Negative numbers are refused here, unlike in the interstitial delay, where they remove the
    // override.
    for (const char* bad : {"-1", "-0.5", "nan", "inf", "fast"}) {
        SCOPED_TRACE(bad);
        EnterValue(entry, bad);
        EXPECT_TRUE(ValuePanelOpen());
        EXPECT_EQ(engine::Time::timeScale(), 0);
        Tap(kValue + "bInputCancel");
    }

    // The input still shows "0", so none of the refused values was stored.
    EXPECT_EQ(EnterValue(entry, "1"), "0");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Step(30);
    EXPECT_GT(engine::Time::time(), frozen);
    EXPECT_EQ(EnterValue(entry, "0.5"), "1");
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(DebugWindowTest, GamesAddTheirOwnEntriesAtTheEnd) {
    Boot();
    int coins = 0;
    std::vector<std::string> levels;
    // Entries are added after Boot(), since they need the hub's window, and before the window is
    // first opened.
    auto* direct = SettingsDebugWindow::AddDirectCustomDebug("Give coins", [&] { ++coins; });
    auto* input = SettingsDebugWindow::AddInputCustomDebug(
        "Set level", [&](const std::string& text) { levels.push_back(text); });
    // The optional third argument supplies the text shown when the panel opens; "Set level" has
    // none and starts empty.
    auto* filled = SettingsDebugWindow::AddInputCustomDebug(
        "Set name", [](const std::string&) {}, [] { return std::string("Pip"); });
    ASSERT_TRUE(direct && input && filled);
    Unlock();
    // Added entries follow the four built-in ones in the order they were added. These are the
    // displayed titles; the first two built-in objects have other names, "MaxDebugger" and
    // "ChooseAB".
    EXPECT_EQ(ToolTitles(), (std::vector<std::string>{"Mediation debugger", "Switch A/B sample",
                                                      "Change Interstitial Delay", "Change Timescale",
                                                      "Give coins", "Set level", "Set name"}));

    Tap(kTools + "Give coins");
    EXPECT_EQ(coins, 1) << "the entry carries only its own listener";
    EXPECT_FALSE(ValuePanelOpen());

    EXPECT_EQ(EnterValue("Set level", "7"), "") << "no current value: an empty input";
    EXPECT_EQ(levels, std::vector<std::string>{"7"});
    EXPECT_FALSE(ValuePanelOpen());
    EXPECT_EQ(EnterValue("Set name", "Bo"), "Pip");
}

TEST_F(DebugWindowTest, EntriesNeedTheHubsWindow) {
    // Boot() is not called in this test, so there is no window to hold the entry: the call returns
    // null and logs the reason. Callers have to check the result.
    EXPECT_EQ(SettingsDebugWindow::AddDirectCustomDebug("Lost", [] {}), nullptr);
    EXPECT_TRUE(log().Contains("the hub has no debug window"));
}

TEST_F(DebugWindowTest, NumbersReadAndWriteInTheDevicesFormat) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // One decimal separator, point or comma, is accepted, along with surrounding spaces, a sign
    // and an exponent. Words, hexadecimal, double signs and a second separator give no value.
    // Negative numbers do parse; refusing them is left to the entry, as the time scale does.
    for (Case c :
         {Case{"5", 5.f}, Case{"2.5", 2.5f}, Case{"2,5", 2.5f}, Case{" 7 ", 7.f}, Case{"+3", 3.f},
          Case{"-0.25", -0.25f}, Case{"1e3", 1000.f}, Case{"", std::nullopt}, Case{"+-1", std::nullopt},
          Case{"1,5,0", std::nullopt}, Case{"infinity", std::nullopt}, Case{"0x10", std::nullopt}})
        EXPECT_EQ(SettingsDebugWindow::ParseNumber(c.text), c.value) << c.text;
    // Writes the short form: no trailing ".0" for whole numbers, and "0.1" although a float cannot
    // hold 0.1 exactly.
    EXPECT_EQ(SettingsDebugWindow::FormatNumber(20), "20");
    EXPECT_EQ(SettingsDebugWindow::FormatNumber(0.1f), "0.1");
}

}  // namespace
