#pragma once

#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "loomkit/services/SettingsSoundRow.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace Mirafen::Loomkit {

class LangSelector;
class MFManager;
class SettingsDebugWindow;

// The SDK's settings screen: sound and music switches with their volume sliders, vibration, the language
// list, the privacy button and the version label, two quick taps on which open the debug window. Built once
// by the settings manager and only shown and hidden afterwards.
class SettingsWindow : public engine::Component {
public:
    engine::Ref<engine::ui::Button> bClose;
    // The dimmed backdrop over the whole screen.
    engine::Ref<engine::ui::Button> bCloseBlackBG;
    engine::Ref<engine::ui::Button> bDataPrivacy;
    engine::Ref<engine::GameObject> buttonsParent;
    engine::Ref<engine::GameObject> panelBts;
    engine::Ref<engine::GameObject> soundEffectsParent;
    engine::Ref<engine::ui::Toggle> bSoundEffect;
    engine::Ref<engine::ui::Slider> sSoundEffect;
    engine::Ref<engine::GameObject> soundMusicParent;
    engine::Ref<engine::ui::Toggle> bSoundMusic;
    engine::Ref<engine::ui::Slider> sSoundMusic;
    engine::Ref<engine::ui::Toggle> bVibration;
    engine::Ref<engine::ui::Button> bLang;
    engine::Ref<engine::ui::Image> iLang;
    engine::Ref<engine::Transform> langsContent;
    // The first entry is the one placed in the list by the template; the others are its clones.
    std::vector<engine::Ref<LangSelector>> langSelectors;
    engine::Ref<engine::ui::Text> tVersion;
    engine::Ref<engine::ui::Button> bVersion;
    engine::Ref<SettingsDebugWindow> debugWindow;
    // The hub, taken when the window is created.
    engine::Ref<MFManager> mfManager;

    // Builds the window; called once, right after the window is created.
    virtual void Init();
    // The window with its main rows, without the language list.
    void Show();

    // Seconds between two taps on the version label that open the debug window.
    static constexpr float kDoubleTapSeconds = 0.3f;
    // Landscape screens fit between width and height.
    static constexpr float kLandscapeMatch = 0.69f;

protected:
    void Awake() override;

private:
    ENGINE_REFLECT_ACCESS(SettingsWindow);

    void FitCanvas();
    void InitLanguages();
    void InitButtons();
    void InitVibration();
    void InitSounds();
    void InitVersion();
    void ShowMainRows();
    void OnVersionTapped();
    static bool IsShown(const engine::Object* widget);

    float _versionLastClick = 0;
    SettingsSoundRow _effectsRow;
    SettingsSoundRow _musicRow;
};

}  // namespace Mirafen::Loomkit
