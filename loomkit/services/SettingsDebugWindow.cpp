/*
 * Runs a debug panel behind a password popup, with entry buttons that change values while the game
 * runs. Init wires the buttons and adds the built-in entries, and OnEnable puts the popups back to
 * their starting state each time the panel is enabled. Entries that take a value share one input
 * window: the clicked entry fills in its current value and installs its validator in
 * _currentInputAction, which the OK button then calls. Game code can add entries through the
 * static methods, which find the panel through the hub.
 */
#include "loomkit/services/SettingsDebugWindow.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "loomkit/core/MFConfig.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/ABTestingManager.h"
#include "loomkit/services/AdsManager.h"
#include "loomkit/services/SettingManager.h"
#include "loomkit/services/SettingsWindow.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(SettingsDebugWindow, 0);
ENGINE_REFLECT(SettingsDebugWindow, ENGINE_FIELD(pwdPopup), ENGINE_FIELD(pwdInput), ENGINE_FIELD(bPwdCancel),
               ENGINE_FIELD(bPwdOk), ENGINE_FIELD(cheatsWindow), ENGINE_FIELD(bClose),
               ENGINE_FIELD(pfDebugButton), ENGINE_FIELD(cheatsContent), ENGINE_FIELD(bMaxDebugger),
               ENGINE_FIELD(bChooseAB), ENGINE_FIELD(abInputWindow), ENGINE_FIELD(abDropdown),
               ENGINE_FIELD(bAbCancel), ENGINE_FIELD(bAbOk), ENGINE_FIELD(customInputWindow),
               ENGINE_FIELD(customInput), ENGINE_FIELD(bInputCancel), ENGINE_FIELD(bInputOk));

namespace {

const engine::Color kTextColor{0, 0, 0, 1};
const engine::Color kWrongColor{1, 0, 0, 1};

// Tolerates an unset reference, so a panel whose content lacks a window still works with the rest.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

// The decimal separator of the device's number format.
char DeviceDecimalSeparator() {
    // Constructing std::locale("") throws when the environment names a locale the library cannot
    // provide; a point is used then.
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::exception&) {
        return '.';
    }
}

}  // namespace

MFManager* SettingsDebugWindow::hub() const {
    return MFManager::instance.get();
}

void SettingsDebugWindow::OnEnable() {
    Reset();
}

// Meant to run once per window: a second call would create the built-in entries again. Missing
// buttons are skipped, so their functions are just not offered.
void SettingsDebugWindow::Init() {
    if (bClose) bClose->onClick.Add(this, [this] { gameObject().SetActive(false); });
    InitPassword();
    if (bMaxDebugger)
        bMaxDebugger->onClick.Add(this, [] { engine::sdk::AdMediation::Get().ShowMediationDebugger(); });
    InitSampleSwitch();
    InitValueInput();
    AddBuiltInEntries();
}

void SettingsDebugWindow::Reset() {
    MFDataManager* data = hub() ? hub()->dataManager() : nullptr;
    // Without a data manager the panel counts as not yet opened, so the password popup is shown.
    bool opened = data && data->GetDebugWindowOpened();
    SetActive(pwdPopup, !opened);
    SetActive(cheatsWindow, opened);
    SetActive(abInputWindow, false);
    SetActive(customInputWindow, false);
}

// The password is the configuration's gameMfId, compared exactly: case and spaces count. With no
// input field, hub or configuration nothing is accepted.
bool SettingsDebugWindow::IsPasswordValid() const {
    MFManager* live = hub();
    if (!pwdInput || !live || !live->mfConfig) return false;
    const std::string& password = live->mfConfig->gameMfId;
    // An unset id would otherwise match an empty input.
    return !password.empty() && pwdInput->text() == password;
}

void SettingsDebugWindow::InitPassword() {
    if (bPwdCancel) bPwdCancel->onClick.Add(this, [this] { gameObject().SetActive(false); });
    if (pwdInput)
        pwdInput->onValueChanged.Add(this, [this](const std::string&) {
            // Editing the text takes back the red left by a rejected attempt.
            if (engine::ui::Text* text = pwdInput ? pwdInput->textComponent() : nullptr)
                text->SetColor(kTextColor);
        });
    if (!bPwdOk) return;
    bPwdOk->onClick.Add(this, [this] {
        if (!IsPasswordValid()) {
            if (engine::ui::Text* text = pwdInput ? pwdInput->textComponent() : nullptr)
                text->SetColor(kWrongColor);
            return;
        }
        // The flag makes Reset go straight to the cheats window at later openings. It is skipped
        // when there is no data manager, and this opening still goes ahead.
        if (MFDataManager* data = hub() ? hub()->dataManager() : nullptr) data->SetDebugWindowOpened(true);
        SetActive(pwdPopup, false);
        SetActive(cheatsWindow, true);
    });
}

void SettingsDebugWindow::InitSampleSwitch() {
    MFManager* live = hub();
    // A named empty list gives the reference below something to bind to that lives until the end
    // of the method.
    const std::vector<std::string> empty;
    const std::vector<std::string>& samples = live && live->mfConfig ? live->mfConfig->ABSamples : empty;
    if (bChooseAB) bChooseAB->SetInteractable(!samples.empty());
    // With no samples the opening button is disabled and the sample window is left unwired.
    if (samples.empty()) return;
    if (abDropdown) {
        abDropdown->ClearOptions();
        // The control group is not in ABSamples, so it is put first: samples "a" and "b" give the
        // indices 0 control, 1 a and 2 b. SwitchSample reads the text by that index.
        std::vector<std::string> options{"control"};
        options.insert(options.end(), samples.begin(), samples.end());
        abDropdown->AddOptions(options);
    }
    if (bChooseAB) bChooseAB->onClick.Add(this, [this] { SetActive(abInputWindow, true); });
    if (bAbCancel) bAbCancel->onClick.Add(this, [this] { SetActive(abInputWindow, false); });
    if (bAbOk) bAbOk->onClick.Add(this, [this] { SwitchSample(); });
}

void SettingsDebugWindow::SwitchSample() {
    MFManager* live = hub();
    ABTestingManager* ab = live ? live->abTestingManager() : nullptr;
    MFDataManager* data = live ? live->dataManager() : nullptr;
    // Everything needed is checked before the wipe, so a switch that cannot be completed leaves
    // the saved data untouched. The test for an empty list also protects the indexing below.
    if (!abDropdown || abDropdown->options().empty() || !ab || !data) {
        engine::Log::Error("[Loomkit] SettingsDebugWindow : the A/B sample cannot be switched here");
        return;
    }
    std::string option = abDropdown->options()[static_cast<size_t>(abDropdown->value())].text;
    std::string sample = ab->ConvertSample(option, false);
    engine::Prefs::DeleteAll();
    // Must follow DeleteAll, which would otherwise erase the new sample along with the old data.
    data->SetPlayerSample(sample);
    // The wipe and the sample must reach the disk before the process ends.
    engine::Prefs::Save();
    engine::Application::Quit();
}

void SettingsDebugWindow::InitValueInput() {
    if (bInputCancel) bInputCancel->onClick.Add(this, [this] { SetActive(customInputWindow, false); });
    if (!bInputOk) return;
    bInputOk->onClick.Add(this, [this] {
        std::string text = customInput ? customInput->text() : std::string();
        // A validator that returns false keeps the window open, so the text can be corrected. With
        // no validator installed, OK just closes the window.
        if (_currentInputAction && !_currentInputAction(text)) return;
        SetActive(customInputWindow, false);
    });
}

// Each entry pairs a validator for the typed text with a function that supplies the text shown on
// opening. If the button could not be created, SetupValidatedWindow ignores the null and the other
// entry is still added.
void SettingsDebugWindow::AddBuiltInEntries() {
    SetupValidatedWindow(
        CreateButton(INTERSTITIAL_DELAY_TITLE),
        [this](const std::string& text) {
            std::optional<float> value = ParseNumber(text);
            if (!value) {
                engine::Log::Warning("[Loomkit] SettingsDebugWindow : \"" + text +
                                     "\" is not a delay in seconds");
                return false;
            }
            AdsManager* ads = hub() ? hub()->adsManager() : nullptr;
            if (!ads) {
                engine::Log::Error(
                    "[Loomkit] SettingsDebugWindow : no ad manager to take the interstitial delay");
                return false;
            }
            // A negative delay removes the override.
            ads->delayInterstitialOverride = *value;
            return true;
        },
        [this] {
            MFManager* live = hub();
            AdsManager* ads = live ? live->adsManager() : nullptr;
            // Zero is a valid override. After entering -1 the test fails, and the next opening
            // shows the configured interval, or 0 without a configuration.
            if (ads && ads->delayInterstitialOverride >= 0)
                return FormatNumber(ads->delayInterstitialOverride);
            return FormatNumber(live && live->mfConfig ? live->mfConfig->InterstitialInterval : 0.f);
        });
    SetupValidatedWindow(
        CreateButton(TIMESCALE_TITLE),
        [](const std::string& text) {
            std::optional<float> value = ParseNumber(text);
            // Zero passes, which freezes scaled time; negative numbers are turned down before they
            // reach the engine.
            if (!value || *value < 0) {
                engine::Log::Warning("[Loomkit] SettingsDebugWindow : \"" + text +
                                     "\" is not a time scale (a number of 0 or more)");
                return false;
            }
            // The engine may still refuse the value, and the window then stays open. On success
            // the log reads the scale back from the engine instead of repeating the input.
            if (!engine::Time::SetTimeScale(*value)) return false;
            engine::Log::Info("[Loomkit] SettingsDebugWindow : time scale " +
                              FormatNumber(engine::Time::timeScale()));
            return true;
        },
        [] { return FormatNumber(engine::Time::timeScale()); });
}

// Clones the entry template under cheatsContent and returns the clone's button, or null when the
// template is missing, the clone is not alive or it has no button.
engine::ui::Button* SettingsDebugWindow::CreateButton(const std::string& buttonTitle) {
    if (!pfDebugButton) {
        engine::Log::Error("[Loomkit] SettingsDebugWindow : no entry template for \"" + buttonTitle + "\"");
        return nullptr;
    }
    engine::GameObject* clone = engine::Instantiate(pfDebugButton->gameObject(), cheatsContent.get());
    if (!engine::IsAlive(clone)) return nullptr;
    clone->SetName(buttonTitle);
    // The template may be kept inactive in the content, so the clone is activated explicitly.
    clone->SetActive(true);
    auto* button = clone->GetComponent<engine::ui::Button>();
    if (!button) return nullptr;
    // Drops listeners that came with the template, so the entry does only what its creator adds.
    button->onClick.RemoveAll();
    if (auto* label = clone->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(buttonTitle);
    return button;
}

// Adapts a callback that cannot reject its input: the wrapper returns true, so OK closes the
// window after the call. An empty callback stays an empty validator instead of being wrapped, as
// calling it would throw.
void SettingsDebugWindow::SetupCustomWindow(engine::ui::Button* button,
                                            std::function<void(const std::string&)> onValidate,
                                            CurrentValueSetter currentValue) {
    InputValidator always;
    if (onValidate)
        always = [onValidate = std::move(onValidate)](const std::string& text) {
            onValidate(text);
            return true;
        };
    SetupValidatedWindow(button, std::move(always), std::move(currentValue));
}

void SettingsDebugWindow::SetupValidatedWindow(engine::ui::Button* button, InputValidator onValidate,
                                               CurrentValueSetter currentValue) {
    if (!button) return;
    // The current value is asked for at click time, so the field shows the state at that moment
    // rather than at setup. The validator is copied into the shared slot, not moved, because the
    // same entry may be clicked again. It replaces the one left by the entry opened before.
    button->onClick.Add(this,
                        [this, onValidate = std::move(onValidate), currentValue = std::move(currentValue)] {
                            SetActive(customInputWindow, true);
                            if (customInput)
                                customInput->SetText(currentValue ? currentValue() : std::string());
                            _currentInputAction = onValidate;
                        });
}

// Walks from the hub through the setting manager and its window to the debug window. A gap at any
// step ends in the same error and a null result, for example when an entry is added before the
// settings window exists.
SettingsDebugWindow* SettingsDebugWindow::HubDebugWindow() {
    MFManager* live = MFManager::instance.get();
    SettingManager* settings = live ? live->settingManager() : nullptr;
    SettingsWindow* window = settings ? settings->settingsWindow.get() : nullptr;
    SettingsDebugWindow* debug = window ? window->debugWindow.get() : nullptr;
    if (!debug)
        engine::Log::Error("[Loomkit] SettingsDebugWindow : the hub has no debug window to add entries to");
    return debug;
}

// Adds an entry that runs its action at once, without the input window. Returns null when there is
// no debug window or the button could not be created; the caller may go on to change the button
// otherwise.
engine::ui::Button* SettingsDebugWindow::AddDirectCustomDebug(const std::string& buttonTitle,
                                                              std::function<void()> onClick) {
    SettingsDebugWindow* debug = HubDebugWindow();
    engine::ui::Button* button = debug ? debug->CreateButton(buttonTitle) : nullptr;
    // A button implies a debug window, so debug can be used as the listener's owner without
    // another test.
    if (button)
        button->onClick.Add(debug, [onClick = std::move(onClick)] {
            if (onClick) onClick();
        });
    return button;
}

engine::ui::Button* SettingsDebugWindow::AddInputCustomDebug(
    const std::string& buttonTitle, std::function<void(const std::string&)> onValidate,
    CurrentValueSetter currentValue) {
    SettingsDebugWindow* debug = HubDebugWindow();
    engine::ui::Button* button = debug ? debug->CreateButton(buttonTitle) : nullptr;
    // The entry goes through SetupCustomWindow, so the callback receives the raw text and has to
    // deal with bad input itself; the window closes either way.
    if (button) debug->SetupCustomWindow(button, std::move(onValidate), std::move(currentValue));
    return button;
}

// Reads one finite number and rejects anything left over. For example, "  2,5 " is trimmed to
// "2,5", turned into "2.5" and read as 2.5, while "5s" gives no value.
std::optional<float> SettingsDebugWindow::ParseNumber(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // std::from_chars does not take a leading plus, so it is removed here. The second test rejects
    // "+" alone and "+-5", which would otherwise pass as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    std::string normalised(text);
    // std::from_chars ignores the locale and expects a point, so the device's separator and the
    // comma both become one. There is no digit grouping: "1,000" reads as 1, and "1.234,5" becomes
    // "1.234.5" and is rejected.
    char separator = DeviceDecimalSeparator();
    for (char& c : normalised)
        if (c == separator || c == ',') c = '.';
    float value = 0;
    const char* end = normalised.data() + normalised.size();
    auto [ptr, ec] = std::from_chars(normalised.data(), end, value);
    // Three separate rejections: the error code covers text that is no number or is out of range,
    // such as "1e99"; the pointer covers trailing characters; and isfinite covers "inf" and "nan",
    // which std::from_chars accepts.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Writes the shortest text that reads back as the same float, so 0.1f gives "0.1" and not its
// longer decimal expansion. With the device's separator put in, a comma locale shows "0,1", and
// ParseNumber turns that back into the same value.
std::string SettingsDebugWindow::FormatNumber(float value) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // If the conversion fails the range is empty, so the result is an empty string rather than
    // uninitialised characters.
    std::string text(buffer, ec == std::errc() ? ptr : buffer);
    char separator = DeviceDecimalSeparator();
    for (char& c : text)
        if (c == '.') c = separator;
    return text;
}

}  // namespace Mirafen::Loomkit
