#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Dropdown;
class InputField;
}  // namespace engine::ui

namespace Mirafen::Loomkit {

class MFManager;

// The hidden developer window inside the settings window. A password panel guards it until the game's id
// has been entered once on the device; then it opens onto the tools: the mediation debugger, the A/B
// sample switch (wipes saved data and quits), the interstitial delay and the time scale. Games add their
// own entries through the two static functions.
class SettingsDebugWindow : public engine::Component {
public:
    // The text a value input shows when it opens.
    using CurrentValueSetter = std::function<std::string()>;
    // A value input's action that checks the text: false keeps the panel open and changes nothing.
    using InputValidator = std::function<bool(const std::string&)>;

    // Password panel.
    engine::Ref<engine::GameObject> pwdPopup;
    engine::Ref<engine::ui::InputField> pwdInput;
    engine::Ref<engine::ui::Button> bPwdCancel;
    engine::Ref<engine::ui::Button> bPwdOk;
    // Tool list.
    engine::Ref<engine::GameObject> cheatsWindow;
    engine::Ref<engine::ui::Button> bClose;
    // One list entry (a button with a text among its children), cloned for every entry added.
    engine::Ref<engine::ui::Button> pfDebugButton;
    engine::Ref<engine::Transform> cheatsContent;
    engine::Ref<engine::ui::Button> bMaxDebugger;
    engine::Ref<engine::ui::Button> bChooseAB;
    // A/B panel.
    engine::Ref<engine::GameObject> abInputWindow;
    engine::Ref<engine::ui::Dropdown> abDropdown;
    engine::Ref<engine::ui::Button> bAbCancel;
    engine::Ref<engine::ui::Button> bAbOk;
    // Value input panel.
    engine::Ref<engine::GameObject> customInputWindow;
    engine::Ref<engine::ui::InputField> customInput;
    engine::Ref<engine::ui::Button> bInputCancel;
    engine::Ref<engine::ui::Button> bInputOk;

    static constexpr const char* INTERSTITIAL_DELAY_TITLE = "Change Interstitial Delay";
    static constexpr const char* TIMESCALE_TITLE = "Change Timescale";

    // Wires every button; called once by the settings window.
    void Init();
    // The password panel until the window was unlocked on this device, the tools afterwards; never a
    // sub-panel. Runs whenever the window is enabled.
    void Reset();
    // The entered text is the configured game id, exactly; an unset id never unlocks.
    bool IsPasswordValid() const;
    // A new entry at the end of the list, without any click listener, showing `buttonTitle`.
    engine::ui::Button* CreateButton(const std::string& buttonTitle);
    // A click on `button` opens the value input filled with `currentValue()` ("" without one); OK hands
    // the text to `onValidate` and closes the panel.
    void SetupCustomWindow(engine::ui::Button* button, std::function<void(const std::string&)> onValidate,
                           CurrentValueSetter currentValue);
    // The same with an action that may refuse the text: a refused text keeps the panel open.
    void SetupValidatedWindow(engine::ui::Button* button, InputValidator onValidate,
                              CurrentValueSetter currentValue);

    // Entries of the hub's debug window; none (logged) while the hub has no settings window.
    static engine::ui::Button* AddDirectCustomDebug(const std::string& buttonTitle,
                                                    std::function<void()> onClick);
    static engine::ui::Button* AddInputCustomDebug(const std::string& buttonTitle,
                                                   std::function<void(const std::string&)> onValidate,
                                                   CurrentValueSetter currentValue = nullptr);

    // Numbers as the device writes them: its decimal separator. Reading also takes a point, and only
    // finite numbers read.
    static std::optional<float> ParseNumber(std::string_view text);
    static std::string FormatNumber(float value);

protected:
    void OnEnable() override;

private:
    ENGINE_REFLECT_ACCESS(SettingsDebugWindow);

    void InitPassword();
    void InitSampleSwitch();
    void InitValueInput();
    void AddBuiltInEntries();
    void SwitchSample();
    static SettingsDebugWindow* HubDebugWindow();
    MFManager* hub() const;

    InputValidator _currentInputAction;
};

}  // namespace Mirafen::Loomkit
