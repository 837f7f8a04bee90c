/*
 * Builds the settings screen in one pass and leaves the rest to widget listeners. Init hides or
 * wires each part by what the hub offers and the configuration allows, and the version label leads
 * to the debug window. Listeners that need a manager look it up through the hub when they fire
 * instead of keeping a pointer from build time. Awake must have taken the hub before Init runs, or
 * the languages, vibration and sounds stay unwired.
 */
#include "loomkit/services/SettingsWindow.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "loomkit/core/I18nManager.h"
#include "loomkit/core/I18nResourcesManager.h"
#include "loomkit/core/LangSelector.h"
#include "loomkit/core/MFConfig.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/SoundManager.h"
#include "loomkit/core/VibrationManager.h"
#include "loomkit/services/ABTestingManager.h"
#include "loomkit/services/AdsManager.h"
#include "loomkit/services/SettingsDebugWindow.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(SettingsWindow, 0);
// mfManager is not listed here because Awake fills it.
ENGINE_REFLECT(SettingsWindow, ENGINE_FIELD(bClose), ENGINE_FIELD(bCloseBlackBG), ENGINE_FIELD(bDataPrivacy),
               ENGINE_FIELD(buttonsParent), ENGINE_FIELD(panelBts), ENGINE_FIELD(soundEffectsParent),
               ENGINE_FIELD(bSoundEffect), ENGINE_FIELD(sSoundEffect), ENGINE_FIELD(soundMusicParent),
               ENGINE_FIELD(bSoundMusic), ENGINE_FIELD(sSoundMusic), ENGINE_FIELD(bVibration),
               ENGINE_FIELD(bLang), ENGINE_FIELD(iLang), ENGINE_FIELD(langsContent),
               ENGINE_FIELD(langSelectors), ENGINE_FIELD(tVersion), ENGINE_FIELD(bVersion),
               ENGINE_FIELD(debugWindow));

void SettingsWindow::Awake() {
    mfManager = MFManager::instance.get();
    // The window starts hidden; the title screen's button shows it.
    gameObject().SetActive(false);
}

void SettingsWindow::Init() {
    FitCanvas();
    InitLanguages();
    InitButtons();
    InitVibration();
    InitSounds();
    InitVersion();
    // Has to come after the steps above, since they switch these rows on or off. With all four
    // rows off or missing, their common panel is hidden too.
    if (panelBts)
        panelBts->SetActive(IsShown(soundEffectsParent.get()) || IsShown(soundMusicParent.get()) ||
                            IsShown(bVibration.get()) || IsShown(bLang.get()));
    if (debugWindow) debugWindow->Init();
}

void SettingsWindow::Show() {
    gameObject().SetActive(true);
    ShowMainRows();
}

void SettingsWindow::FitCanvas() {
    auto* scaler = GetComponentInParent<engine::ui::CanvasScaler>();
    if (!scaler) return;
    bool landscape = engine::Screen::width() > engine::Screen::height();
    // A 1920x1080 screen gets 0.69 and a 1080x1920 one gets 0; a square screen counts as portrait
    // because the comparison is strict.
    scaler->SetMatchWidthOrHeight(landscape ? kLandscapeMatch : 0.f);
}

void SettingsWindow::InitLanguages() {
    MFManager* hub = mfManager.get();
    I18nManager* i18n = hub ? hub->i18nManager() : nullptr;
    I18nResourcesManager* tables = i18n ? i18n->i18NResourcesManager.get() : nullptr;
    // A missing hub, language manager or table set counts as zero languages. With zero or one
    // there is nothing to choose, so the button is hidden and no list is built.
    size_t count = tables ? tables->i18ns.size() : 0;
    if (bLang) bLang->gameObject().SetActive(count > 1);
    if (count <= 1) return;

    if (iLang) iLang->SetSprite(i18n->GetCurrentSprite());
    if (bLang)
        bLang->onClick.Add(this, [this] {
            if (buttonsParent) buttonsParent->SetActive(false);
            if (langsContent) langsContent->gameObject().SetActive(true);
        });

    // Held as a plain pointer to the selector itself, so it stays valid while the loop below
    // appends to langSelectors.
    LangSelector* entry = langSelectors.empty() ? nullptr : langSelectors.front().get();
    if (!entry) {
        engine::Log::Error("[Loomkit] SettingsWindow : the language list has no entry to show the languages");
        return;
    }
    // Shared by all entries: once a language is picked, the button takes the new language's sprite
    // and the list gives way to the main rows.
    auto onChoose = [this] {
        MFManager* live = mfManager.get();
        if (iLang && live && live->i18nManager()) iLang->SetSprite(live->i18nManager()->GetCurrentSprite());
        ShowMainRows();
    };
    for (const auto& [code, table] : tables->i18ns) {
        LangSelector* selector = entry;
        // English takes the template entry itself and every other language gets a clone of it.
        // With EN, FR and DE that makes two clones and three selectors in the list.
        if (code != "EN") {
            engine::GameObject* clone = engine::Instantiate(entry->gameObject(), langsContent.get());
            selector = engine::IsAlive(clone) ? clone->GetComponent<LangSelector>() : nullptr;
            // A clone without a selector costs only its own language; the remaining ones are still
            // added.
            if (!selector) continue;
            langSelectors.emplace_back(selector);
        }
        selector->Init(code, onChoose);
    }
}

void SettingsWindow::InitButtons() {
    // Closing only hides the window, so its listeners and language entries are still there at the
    // next Show.
    auto close = [this] { gameObject().SetActive(false); };
    if (bClose) bClose->onClick.Add(this, close);
    if (bCloseBlackBG) bCloseBlackBG->onClick.Add(this, close);
    if (bDataPrivacy)
        bDataPrivacy->onClick.Add(this, [this] {
            MFManager* hub = mfManager.get();
            if (AdsManager* ads = hub ? hub->adsManager() : nullptr) ads->DisplayGDPR();
        });
}

void SettingsWindow::InitVibration() {
    MFManager* hub = mfManager.get();
    if (!bVibration || !hub || !hub->mfConfig) return;
    // With vibration disabled in the configuration the switch is hidden and gets no listener.
    bVibration->gameObject().SetActive(hub->mfConfig->Vibration);
    if (!hub->mfConfig->Vibration) return;
    // The saved state goes in before the listener is added, so building the window neither saves
    // the flag again nor requests an impact.
    if (MFDataManager* data = hub->dataManager()) bVibration->SetIsOn(data->GetVibration());
    bVibration->onValueChanged.Add(this, [this](bool value) {
        MFManager* live = mfManager.get();
        if (!live) return;
        if (MFDataManager* data = live->dataManager()) data->SetVibration(value);
        // Requested both ways; only switching on is felt, since the haptics read the flag just saved.
        if (VibrationManager* vibration = live->vibrationManager()) vibration->LightImpact(0.03f, "");
    });
}

void SettingsWindow::InitSounds() {
    MFManager* hub = mfManager.get();
    if (!hub || !hub->mfConfig) return;
    SoundManager* sound = hub->soundManager();
    const MFConfig& config = *hub->mfConfig;
    if (soundEffectsParent) soundEffectsParent->SetActive(config.SoundEffect);
    // The sliders run from 0 to 10 while the sound manager's volume is a tenth of that: a saved
    // 0.7 shows as 7, and moving the slider to 4 stores 0.4. The row is bound only when the
    // configuration enables it and a sound manager exists.
    if (config.SoundEffect && sound)
        _effectsRow.Bind(
            this, bSoundEffect.get(), sSoundEffect.get(), sound->AreEffectsEnabled(),
            sound->GetEffectsVolume() * 10,
            [this](bool on) {
                // Looked up at each change, so a change that comes without a live hub or sound
                // manager is ignored.
                if (SoundManager* s = mfManager ? mfManager->soundManager() : nullptr) s->EnableEffects(on);
            },
            [this](float value) {
                if (SoundManager* s = mfManager ? mfManager->soundManager() : nullptr)
                    s->SetEffectsVolume(value / 10);
            });
    if (soundMusicParent) soundMusicParent->SetActive(config.SoundMusic);
    // Same scale and conditions as the effects row, with its own SettingsSoundRow so that the two
    // rows share no state.
    if (config.SoundMusic && sound)
        _musicRow.Bind(
            this, bSoundMusic.get(), sSoundMusic.get(), sound->IsMusicEnabled(), sound->GetMusicVolume() * 10,
            [this](bool on) {
                if (SoundManager* s = mfManager ? mfManager->soundManager() : nullptr) s->EnableMusic(on);
            },
            [this](float value) {
                if (SoundManager* s = mfManager ? mfManager->soundManager() : nullptr)
                    s->SetMusicVolume(value / 10);
            });
}

void SettingsWindow::InitVersion() {
    if (tVersion) {
        // For application version 1.2 and sample B the label reads "v1.2  sdk", the SDK version,
        // then " (B)"; an empty sample leaves the brackets out.
        std::string text = "v" + engine::Application::version() + "  sdk" + MFConfig::VERSION;
        // Reading the sample draws and saves it on the first launch.
        MFManager* hub = mfManager.get();
        if (ABTestingManager* ab = hub ? hub->abTestingManager() : nullptr) {
            std::string sample = ab->GetPlayerSample();
            if (!sample.empty()) text += " (" + sample + ")";
        }
        tVersion->SetText(std::move(text));
    }
    if (bVersion) bVersion->onClick.Add(this, [this] { OnVersionTapped(); });
}

// Each tap is compared with the one just before it: taps at 10.0 and 10.2 seconds open the debug
// window, taps at 10.0 and 10.5 do not. Unscaled time keeps the gap in real seconds even when the
// time scale has been changed.
void SettingsWindow::OnVersionTapped() {
    float now = engine::Time::unscaledTime();
    if (now - _versionLastClick < kDoubleTapSeconds && debugWindow) debugWindow->gameObject().SetActive(true);
    _versionLastClick = now;
}

// Undoes what the language button does, so a window closed with its list open comes back with the
// main rows.
void SettingsWindow::ShowMainRows() {
    if (buttonsParent) buttonsParent->SetActive(true);
    if (langsContent) langsContent->gameObject().SetActive(false);
}

// Takes either a game object or a component, because the rows are held as both kinds of reference.
// It reads the object's own active flag; a null or destroyed widget counts as not shown.
bool SettingsWindow::IsShown(const engine::Object* widget) {
    if (!engine::IsAlive(widget)) return false;
    if (auto* go = dynamic_cast<const engine::GameObject*>(widget)) return go->activeSelf();
    if (auto* c = dynamic_cast<const engine::Component*>(widget)) return c->gameObject().activeSelf();
    return false;
}

}  // namespace Mirafen::Loomkit
