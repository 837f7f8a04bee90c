/*
 * Checks the settings window end to end by booting the real hub, tapping widgets found by path,
 * and comparing what is shown with what the data manager, sound manager, haptics and language
 * tables then hold. Most tests boot, open the window, tap, and read the result. Table-driven tests
 * recreate the world for each case and put the case's prefs, config, screen size or consent answer
 * in place before Boot, because the window is built during start-up. Widget and manager pointers
 * belong to one world and are fetched again after a relaunch.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Recorder.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "loomkit/core/I18nElement.h"
#include "loomkit/core/I18nManager.h"
#include "loomkit/core/I18nResourcesManager.h"
#include "loomkit/core/LangSelector.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/SoundManager.h"
#include "loomkit/services/AdsManager.h"
#include "loomkit/services/MFInvertedToggle.h"
#include "loomkit/services/SettingsDebugWindow.h"
#include "tests/loomkit/services/SettingsFixture.h"

namespace {

using engine::ui::Slider;
using engine::ui::Text;
using engine::ui::Toggle;
using Mirafen::Loomkit::ADataManager;
using Mirafen::Loomkit::I18nElement;
using Mirafen::Loomkit::LangSelector;
using Mirafen::Loomkit::MFDataManager;

// These paths end in a slash so that a child name such as "Toggle" can be appended directly. They
// build on one another, so kOptions must stay above the other two: constants in one file are
// initialised in the order they are defined.
const std::string kOptions = "Window/Buttons/Options/";
const std::string kEffects = kOptions + "SoundEffects/";
const std::string kMusic = kOptions + "SoundMusic/";

// Adds shortcuts for one option row at a time. The accessors go through hub() on each call, so
// they need a booted SDK but stay right after Relaunch, when a stored manager pointer would not.
class SettingsWindowTest : public settings_test::SettingsFixture {
protected:
    MFDataManager* data() { return hub()->dataManager(); }
    Mirafen::Loomkit::SoundManager* sound() { return hub()->soundManager(); }

    // A tap on a slider where it stands for `value` of its 0..10 range.
    void TapSlider(const std::string& slider, float value) {
        // The range is measured on the handle's slide area and not on the whole slider. The path
        // must name an existing slider, because the result of Find is dereferenced before the
        // assertion.
        auto* area = engine::ui::RectTransform::Of(*Find(slider + "/Handle Slide Area"));
        ASSERT_TRUE(area);
        engine::ui::Rect r = area->worldRect();
        // Value 0 is the left edge and 10 the right, so with an area 200 wide, value 4 lands 200 *
        // 4 / 10 = 80 from the left. Unlike Tap, this does not first ask whether a widget can take
        // the touch.
        TapAt({r.xMin() + r.width * value / 10, r.center().y});
    }
    // The slider counts in steps from 0 to 10, while the saved volume runs from 0 to 1. The row
    // must end in a slash and must exist.
    float SliderValue(const std::string& row) { return Get<Slider>(row + "Slider")->value(); }
    bool ToggleOn(const std::string& row) { return Get<Toggle>(row + "Toggle")->isOn(); }

    // The texts of the window that translate themselves, visible now.
    std::vector<I18nElement*> VisibleTexts() {
        std::vector<I18nElement*> out;
        for (I18nElement* e : window()->gameObject().GetComponentsInChildren<I18nElement>())
            out.push_back(e);
        return out;
    }
    // A key that the table lacks comes back unchanged, so a text without a translation is expected
    // to show its key. The language must have a loaded table, since the pointer is used without a
    // check.
    std::string Translation(const std::string& lang, const std::string& key) {
        auto* tables = hub()->i18nManager()->i18NResourcesManager.get();
        const auto* table = tables->GetStrings(lang);
        auto it = table->find(key);
        return it == table->end() ? key : it->second;
    }
};

TEST_F(SettingsWindowTest, StartsHiddenAndOpensOnTheMainRows) {
    Boot();
    ASSERT_TRUE(window()) << log().Dump();
    // The window object already exists after Boot but is inactive, so this must be checked before
    // OpenSettings shows it.
    EXPECT_FALSE(window()->gameObject().activeSelf());
    OpenSettings();
    EXPECT_TRUE(Shown("Window/Buttons"));
    EXPECT_FALSE(Shown("Window/Langs"));
    EXPECT_FALSE(Shown("DebugWindow"));
    // Being tappable is asked of the event system, which is a stricter test than being active. The
    // last entry is wrapped in std::string because a braced list in a range-for needs elements of
    // one type.
    for (const std::string& row :
         {kEffects + "Toggle", kEffects + "Slider", kMusic + "Toggle", kOptions + "Vibration",
          kOptions + "Language", std::string("Window/Buttons/Privacy")})
        EXPECT_TRUE(CanTap(Find(row))) << row;
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Error)) << log().Dump();
}

TEST_F(SettingsWindowTest, BuildingTheWindowSavesNoSwitch) {
    Boot();
    // Giving the toggles and sliders their first values must not run the code that saves a choice.
    // The keys are checked before anything is tapped, so a key found here was written by start-up
    // itself.
    for (const char* key :
         {MFDataManager::SOUNDEFFECT, MFDataManager::SOUNDEFFECT_VOLUME, MFDataManager::SOUNDMUSIC,
          MFDataManager::SOUNDMUSIC_VOLUME, MFDataManager::VIBRATION})
        EXPECT_FALSE(ADataManager::HasKey(key)) << key;
    // Defaults: everything on at full volume.
    OpenSettings();
    EXPECT_TRUE(ToggleOn(kEffects));
    EXPECT_EQ(SliderValue(kEffects), 10);
    EXPECT_TRUE(ToggleOn(kMusic));
    EXPECT_TRUE(Get<Toggle>(kOptions + "Vibration")->isOn());
}

TEST_F(SettingsWindowTest, RowsFollowTheBuildSwitches) {
    struct Case {
        bool effects, music, vibration;
    };
    // Each switch is seen both on and off, and the last case turns all three off to leave the
    // language row alone in the panel.
    for (Case c : {Case{true, false, false}, Case{false, true, true}, Case{false, false, true},
                   Case{false, false, false}}) {
        // Each case starts from the shipped text again, so a field changed by an earlier case does
        // not carry over. The result goes to the overlay, which stands over the shipped file.
        std::string config = settings_test::ReadShipped("MFConfigData.asset.json");
        WriteResource(
            "MFConfigData.asset.json",
            settings_test::WithFields(
                config, {{"SoundEffect", c.effects}, {"SoundMusic", c.music}, {"Vibration", c.vibration}}));
        // The new config must be written before the world is recreated and booted, as the rows are
        // set up from it at launch.
        RecreateWorld();
        Boot();
        OpenSettings();
        SCOPED_TRACE(testing::Message() << c.effects << c.music << c.vibration);
        EXPECT_EQ(Shown(kOptions + "SoundEffects"), c.effects);
        EXPECT_EQ(Shown(kOptions + "SoundMusic"), c.music);
        EXPECT_EQ(Shown(kOptions + "Vibration"), c.vibration);
        // Two languages ship, so the language row keeps the option panel up.
        EXPECT_TRUE(Shown(kOptions + "Language"));
        EXPECT_TRUE(Shown("Window/Buttons/Options"));
    }
}

TEST_F(SettingsWindowTest, OneLanguageAndNoOptionHidesThePanel) {
    // The shipped resources without the French table.
    auto copy = tempDir() / "content";
    std::filesystem::copy(settings_test::SourceDir() / "content" / "Resources", copy,
                          std::filesystem::copy_options::recursive);
    // The language is removed from both folders of the copy, leaving the source tree untouched.
    // Removing a file that does not exist is not an error here, so a renamed table would show up
    // only as the language row still being visible.
    std::filesystem::remove(copy / "I18n" / "FR.json");
    std::filesystem::remove(copy / "I18nBase" / "FR.json");
    // This replaces the roots set in SetUp. The overlay must stay last in the list so that the
    // config written further down still wins over the copy.
    engine::Resources::SetRoots({copy, settings_test::BinaryDir() / "generated" / "Resources", overlay});
    engine::Resources::ClearCache();

    Boot();
    OpenSettings();
    EXPECT_FALSE(Shown(kOptions + "Language"));
    // The one selector is the template entry itself, which stands for the first language. Entries
    // are cloned only for further ones.
    EXPECT_EQ(window()->langSelectors.size(), 1u) << "no entry is cloned";
    EXPECT_TRUE(Shown("Window/Buttons/Options"));

    std::string config = settings_test::ReadShipped("MFConfigData.asset.json");
    WriteResource("MFConfigData.asset.json",
                  settings_test::WithFields(
                      config, {{"SoundEffect", false}, {"SoundMusic", false}, {"Vibration", false}}));
    // The second launch has no sound, vibration or language row left, so the whole panel goes,
    // while the privacy button outside it must still work.
    RecreateWorld();
    Boot();
    OpenSettings();
    EXPECT_FALSE(Shown("Window/Buttons/Options"));
    EXPECT_TRUE(CanTap(Find("Window/Buttons/Privacy")));
}

TEST_F(SettingsWindowTest, SwitchesSaveAndTheSoundFollows) {
    Boot();
    // The music plays at half its own volume, so the later checks can tell the player's setting
    // from the clip's volume: the source must end up with the product of both.
    sound()->PlayMusic("Theme", 0.5f);
    engine::AudioSource* music = sound()->GetMusicAudiosource();
    ASSERT_TRUE(music) << log().Dump();
    OpenSettings();

    // One tap has to move four things together: the toggle, the slider, the saved switch and the
    // saved volume.
    Tap(kEffects + "Toggle");
    EXPECT_FALSE(ToggleOn(kEffects));
    EXPECT_EQ(SliderValue(kEffects), 0);
    EXPECT_FALSE(data()->GetSoundEffect());
    EXPECT_EQ(data()->GetSoundEffectVolume(), 0);
    EXPECT_EQ(sound()->PlayEffect("Select25"), nullptr) << "effects are off";

    Tap(kMusic + "Toggle");
    EXPECT_FALSE(data()->GetSoundMusic());
    EXPECT_EQ(data()->GetSoundMusicVolume(), 0);
    EXPECT_EQ(music->volume(), 0) << "the playing music goes silent";

    Tap(kEffects + "Toggle");
    EXPECT_TRUE(ToggleOn(kEffects));
    EXPECT_EQ(SliderValue(kEffects), 10);
    EXPECT_TRUE(data()->GetSoundEffect());
    EXPECT_EQ(data()->GetSoundEffectVolume(), 1);
    EXPECT_NE(sound()->PlayEffect("Select25"), nullptr);

    // The music is off with its slider at 0 here, so a single tap at 4 must switch it on as well
    // as save 0.4. The playing source then gets 0.5 * 0.4 = 0.2.
    TapSlider(kMusic + "Slider", 4);
    EXPECT_TRUE(ToggleOn(kMusic));
    EXPECT_EQ(SliderValue(kMusic), 4);
    EXPECT_TRUE(data()->GetSoundMusic());
    EXPECT_FLOAT_EQ(data()->GetSoundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f * 0.4f);

    // The choices are kept for the next launch.
    Relaunch();
    OpenSettings();
    EXPECT_TRUE(ToggleOn(kEffects));
    EXPECT_EQ(SliderValue(kEffects), 10);
    EXPECT_TRUE(ToggleOn(kMusic));
    EXPECT_EQ(SliderValue(kMusic), 4);
}

// Each row: where it starts, what the player does, and what is then saved and shown.
TEST_F(SettingsWindowTest, SwitchAndSliderStayConsistent) {
    // The slider actions name the step tapped, so SliderTo3 should save a volume of 0.3.
    enum class Action { ToggleTap, SliderTo0, SliderTo3, SliderTo4 };
    // The start values are written straight to the prefs, which allows a state such as off with
    // 0.7 saved. Switching on from there gives full volume, not 0.7.
    struct Case {
        const char* name;
        bool startOn;
        float startVolume;
        Action action;
        bool savedOn;
        float savedVolume;
        bool shownOn;
        float shownSlider;
    };
    const Case cases[] = {
        {"switch off", true, 0.7f, Action::ToggleTap, false, 0, false, 0},
        {"switch on from 0", false, 0, Action::ToggleTap, true, 1, true, 10},
        {"switch on forgets the old volume", false, 0.7f, Action::ToggleTap, true, 1, true, 10},
        {"slider to 0 switches off", true, 0.7f, Action::SliderTo0, false, 0, false, 0},
        {"slider 0 to 3 switches on and keeps 3", false, 0, Action::SliderTo3, true, 0.3f, true, 3},
        {"slider 7 to 4", true, 0.7f, Action::SliderTo4, true, 0.4f, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the old world goes first, then the prefs are emptied and seeded, and
        // Boot comes last so that the window is built from the seeded values.
        RecreateWorld();
        engine::Prefs::DeleteAll();
        ADataManager::SetBool(MFDataManager::SOUNDEFFECT, c.startOn);
        ADataManager::SetFloat(MFDataManager::SOUNDEFFECT_VOLUME, c.startVolume);
        Boot();
        OpenSettings();
        switch (c.action) {
            case Action::ToggleTap:
                Tap(kEffects + "Toggle");
                break;
            case Action::SliderTo0:
                TapSlider(kEffects + "Slider", 0);
                break;
            case Action::SliderTo3:
                TapSlider(kEffects + "Slider", 3);
                break;
            case Action::SliderTo4:
                TapSlider(kEffects + "Slider", 4);
                break;
        }
        EXPECT_EQ(ADataManager::GetBool(MFDataManager::SOUNDEFFECT, true), c.savedOn);
        EXPECT_FLOAT_EQ(data()->GetSoundEffectVolume(), c.savedVolume);
        EXPECT_EQ(ToggleOn(kEffects), c.shownOn);
        EXPECT_EQ(SliderValue(kEffects), c.shownSlider);
        // The saved float times 10 may miss a whole number by a rounding error, so it is rounded
        // to the nearest step before the exact comparison.
        EXPECT_EQ(SliderValue(kEffects), std::nearbyint(data()->GetSoundEffectVolume() * 10))
            << "the slider shows what is saved";
    }
}

TEST_F(SettingsWindowTest, TheMuteMarkShowsWhileASoundIsOff) {
    Boot();
    OpenSettings();
    auto* toggle = Get<MFInvertedToggle>(kEffects + "Toggle");
    ASSERT_TRUE(toggle);
    // The mark can be hidden by the graphic's own alpha or by its renderer's, so both are
    // multiplied: 0 in either hides it. The lambda reads them afresh on each call.
    auto shownAlpha = [&] { return toggle->graphic()->alpha() * toggle->graphic()->rendererAlpha(); };
    EXPECT_EQ(shownAlpha(), 0) << "on: no mute mark";
    Tap(kEffects + "Toggle");
    EXPECT_EQ(shownAlpha(), 1);
    // Raising the slider from 0 also switches the sound on, so the mark must go without a tap on
    // the toggle.
    TapSlider(kEffects + "Slider", 6);
    EXPECT_EQ(shownAlpha(), 0);
}

TEST_F(SettingsWindowTest, SwitchingVibrationOnBuzzesOnce) {
    Boot();
    OpenSettings();
    // Requests made during start-up or opening are dropped, so the counts below belong to the two
    // taps.
    engine::Haptics::ClearRequests();
    // Vibration is on by default, so the first tap switches it off.
    Tap(kOptions + "Vibration");
    EXPECT_FALSE(data()->GetVibration());
    EXPECT_TRUE(engine::Haptics::requests().empty())
        << "the buzz asked for while switching off does not play";
    Tap(kOptions + "Vibration");
    EXPECT_TRUE(data()->GetVibration());
    ASSERT_EQ(engine::Haptics::requests().size(), 1u);
    EXPECT_EQ(engine::Haptics::requests()[0].preset, static_cast<int>(engine::HapticPreset::LightImpact));
}

TEST_F(SettingsWindowTest, TheChosenLanguageChangesEveryTextAndIsKept) {
    Boot();
    OpenSettings();
    auto* flag = Get<engine::ui::Image>(kOptions + "Language/Flag");
    EXPECT_EQ(flag->sprite(), hub()->i18nManager()->GetLangSprite("EN"));
    std::vector<I18nElement*> texts = VisibleTexts();
    // Without this lower bound the loop below would pass on an empty list.
    ASSERT_GE(texts.size(), 6u);
    for (I18nElement* e : texts)
        EXPECT_EQ(e->GetComponent<Text>()->text(), Translation("EN", e->key())) << e->key();

    Tap(kOptions + "Language");
    EXPECT_FALSE(Shown("Window/Buttons"));
    EXPECT_TRUE(Shown("Window/Langs"));
    // One template entry plus one clone for French. The assertion also protects the indexing
    // below.
    ASSERT_EQ(window()->langSelectors.size(), 2u);
    EXPECT_EQ(window()->langSelectors[0]->lang(), "EN") << "the template entry stands for English";
    LangSelector* french = window()->langSelectors[1].get();
    EXPECT_EQ(french->lang(), "FR");
    EXPECT_EQ(french->icon->sprite(), hub()->i18nManager()->GetLangSprite("FR"));

    Tap(&french->gameObject());
    EXPECT_EQ(data()->GetLanguage(), "FR");
    EXPECT_TRUE(Shown("Window/Buttons"));
    EXPECT_FALSE(Shown("Window/Langs"));
    EXPECT_EQ(flag->sprite(), hub()->i18nManager()->GetLangSprite("FR"));
    int changed = 0;
    for (I18nElement* e : VisibleTexts()) {
        EXPECT_EQ(e->GetComponent<Text>()->text(), Translation("FR", e->key())) << e->key();
        // Counts the texts whose two translations differ. If a table lacked its keys, both lookups
        // would return the key and the comparison above could pass with nothing translated; the
        // minimum of 4 catches that.
        changed += Translation("FR", e->key()) != Translation("EN", e->key());
    }
    EXPECT_GE(changed, 4);

    Relaunch();
    OpenSettings();
    // The flag is looked up again because the earlier pointer belongs to the world before the
    // relaunch.
    EXPECT_EQ(Get<engine::ui::Image>(kOptions + "Language/Flag")->sprite(),
              hub()->i18nManager()->GetLangSprite("FR"));
    for (I18nElement* e : VisibleTexts())
        EXPECT_EQ(e->GetComponent<Text>()->text(), Translation("FR", e->key())) << e->key();
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Error)) << log().Dump();
}

TEST_F(SettingsWindowTest, CloseButtonsHideAndReopeningDropsTheLanguageList) {
    Boot();
    // Both ways of closing are tried while the language list is open, the state that reopening
    // must not bring back.
    for (const char* close : {"Window/bClose", "BlackBG"}) {
        OpenSettings();
        Tap(kOptions + "Language");
        ASSERT_TRUE(Shown("Window/Langs"));
        // The backdrop is covered by the window in the middle; a tap near the top edge reaches it.
        if (std::string(close) == "BlackBG")
            TapAt({engine::Screen::width() * 0.5f, engine::Screen::height() - 20.f});
        else
            Tap(close);
        EXPECT_FALSE(window()->gameObject().activeSelf()) << close;
        OpenSettings();
        EXPECT_TRUE(Shown("Window/Buttons"));
        EXPECT_FALSE(Shown("Window/Langs"));
        // Hidden directly so that the next pass again starts from a closed window.
        window()->gameObject().SetActive(false);
    }
}

TEST_F(SettingsWindowTest, LandscapeScreensFitBetweenWidthAndHeight) {
    struct Case {
        int w, h;
        float match;
    };
    // Only a width greater than the height gives 0.69; the square screen is treated like the
    // portrait one and gets 0.
    for (Case c : {Case{2340, 1080, 0.69f}, Case{1080, 2340, 0.f}, Case{1500, 1500, 0.f}}) {
        RecreateWorld();
        // The size is set before Boot so that the window is built for that screen.
        engine::Screen::SetSize(c.w, c.h);
        Boot();
        auto* scaler = window()->GetComponent<engine::ui::CanvasScaler>();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match) << c.w << "x" << c.h;
    }
}

TEST_F(SettingsWindowTest, TheVersionLabelNamesAppSdkAndSample) {
    struct Case {
        const char* version;
        const char* savedSample;  // null: none saved yet
        const char* label;
    };
    for (Case c :
         {Case{"1.2", "", "v1.2  sdk2.16.0"}, Case{"1.2", "1-control", "v1.2  sdk2.16.0 (1-control)"},
          Case{"0.9.1", "1-variant", "v0.9.1  sdk2.16.0 (1-variant)"}}) {
        RecreateWorld();
        engine::Prefs::DeleteAll();
        engine::Application::SetVersion(c.version);
        // An empty sample still counts as saved, so none is drawn, and the label then leaves out
        // the bracketed part.
        ADataManager::SetString(MFDataManager::AB_PLAYER_SAMPLE, c.savedSample);
        Boot();
        EXPECT_EQ(Get<Text>("Window/Version")->text(), c.label);
    }
}

TEST_F(SettingsWindowTest, TheSampleIsDrawnWhenTheWindowIsBuilt) {
    // Boot is not used because it also runs a frame, and the sample must be there before that.
    Mirafen::Loomkit::MFBootstrapper::ExecuteMFManager();
    // Before the first frame: the window, built at start-up, has drawn and saved the sample.
    ASSERT_TRUE(ADataManager::HasKey(MFDataManager::AB_PLAYER_SAMPLE));
    std::string sample = ADataManager::GetString(MFDataManager::AB_PLAYER_SAMPLE, "");
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix "1-", as in "1-control".
    EXPECT_EQ(sample.rfind("1-", 0), 0u) << sample;
    EXPECT_EQ(Get<Text>("Window/Version")->text(),
              "v" + engine::Application::version() + "  sdk2.16.0 (" + sample + ")");
}

TEST_F(SettingsWindowTest, TwoQuickTapsOnTheVersionOpenTheDebugWindow) {
    struct Case {
        double gap;
        float timeScale;
        bool opens;
    };
    // 0.29 and 0.31 bracket the limit between a double tap and two single ones. The case at time
    // scale 0 opens too, which shows that the gap is measured in real time and not in game time.
    for (Case c : {Case{0.29, 1, true}, Case{0.31, 1, false}, Case{0.5, 1, false}, Case{0.29, 0, true}}) {
        RecreateWorld();
        Boot();
        OpenSettings();
        Step(60);
        engine::Time::SetTimeScale(c.timeScale);
        Tap("Window/Version");
        EXPECT_FALSE(Shown("DebugWindow"));
        // The next tap comes `gap` seconds of real time after the first one.
        Step(1, c.gap - settings_test::SettingsFixture::kFrame);
        Tap("Window/Version");
        EXPECT_EQ(Shown("DebugWindow"), c.opens) << c.gap << " s at time scale " << c.timeScale;
    }
}

TEST_F(SettingsWindowTest, PrivacyOpensTheConsentFlowInTheRegulatedRegion) {
    for (auto geography : {engine::sdk::ConsentGeography::Gdpr, engine::sdk::ConsentGeography::Other}) {
        RecreateWorld();
        // The consent answer is scripted before Boot so that it is in place when the ads start up.
        engine::sdk::AdMediation::Get().script().configuration.consentGeography = geography;
        Boot();
        Step(10);
        OpenSettings();
        Tap("Window/Buttons/Privacy");
        Step();
        // The regulated region runs first, so the 0 expected in the second pass also relies on the
        // recorded calls starting afresh with the new world.
        int flows = engine::sdk::Recorder::Get().Count("AdMediation", engine::sdk::Recorder::Kind::Call,
                                                       "ShowConsentFlowForExistingUser");
        EXPECT_EQ(flows, geography == engine::sdk::ConsentGeography::Gdpr ? 1 : 0);
        const std::string& page = Mirafen::Loomkit::AdsManager::DATA_PRIVACY_URL;
        // The page is opened only outside the regulated region, and only if the build has an
        // address. The exact match, one line with its newline, also proves that it was opened
        // once.
        if (geography == engine::sdk::ConsentGeography::Other && !page.empty()) {
            EXPECT_EQ(OpenedUrls(), page + "\n");
        }
    }
    // With no address set, the tap leaves a log message instead of opening a page.
    if (Mirafen::Loomkit::AdsManager::DATA_PRIVACY_URL.empty()) {
        EXPECT_TRUE(log().Contains("[Loomkit - Ads] No privacy page address is set in this build"));
    }
}

}  // namespace
