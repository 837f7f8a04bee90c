/*
 * Connects a button's click to the settings window of the hub.
 */
#include "loomkit/services/SettingsButton.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/SettingManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(SettingsButton, 0);
ENGINE_REFLECT(SettingsButton, ENGINE_FIELD(button));

void SettingsButton::Awake() {
    MFBehaviour::Awake();
    // A button set in the content wins; the lookup on this object is only the fallback.
    if (!button) button = GetComponent<engine::ui::Button>();
    if (!button) {
        engine::Log::Error("[Loomkit] SettingsButton : no button on '" + gameObject().name() + "'");
        return;
    }
    button->onClick.Add(this, [this] {
        // The hub and its manager are looked up at click time, so the button may awake before they
        // exist.
        MFManager* hub = mfManager();
        if (SettingManager* settings = hub ? hub->settingManager() : nullptr) settings->Show();
    });
}

}  // namespace Mirafen::Loomkit
