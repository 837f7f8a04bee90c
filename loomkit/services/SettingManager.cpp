/*
 * Creates the settings window as a child of this object on Awake, from either the default template
 * or the configuration's replacement, and shows it on request. If no usable window results, an
 * error is logged and Show does nothing.
 */
#include "loomkit/services/SettingManager.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/SettingsWindow.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(SettingManager, -10);
ENGINE_REFLECT(SettingManager, ENGINE_FIELD(defaultSettingsWindowTemplate));

void SettingManager::Awake() {
    MFManager* hub = mfManager();
    if (hub) hub->SetSettingManager(this);

    std::shared_ptr<engine::Template> chosen = defaultSettingsWindowTemplate;
    // The replacement needs both the override flag and a template; with the flag alone the default
    // is kept.
    if (hub && hub->mfConfig && hub->mfConfig->overrideSettingsWindow &&
        hub->mfConfig->newSettingsWindowTemplate)
        chosen = hub->mfConfig->newSettingsWindowTemplate;
    if (!chosen) {
        engine::Log::Error(
            "[Loomkit] SettingManager : no settings window template; the game has no settings");
        return;
    }
    engine::GameObject* window = engine::Instantiate(*chosen, &transform());
    // The new object is tested for life before its component is looked up, so a failed creation
    // ends in the error below.
    SettingsWindow* settings = engine::IsAlive(window) ? window->GetComponent<SettingsWindow>() : nullptr;
    if (!settings) {
        engine::Log::Error("[Loomkit] SettingManager : the settings window template has no SettingsWindow");
        return;
    }
    // Stored before Init, so code reached from Init can already find the window through this
    // manager.
    settingsWindow = settings;
    settings->Init();
}

void SettingManager::Show() {
    if (SettingsWindow* window = settingsWindow.get()) window->Show();
}

}  // namespace Mirafen::Loomkit
