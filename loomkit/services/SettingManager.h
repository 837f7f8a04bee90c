#pragma once

#include <memory>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

class SettingsWindow;

// Builds the settings window once, at start-up, under the persistent hub; the title screen opens it.
class SettingManager : public BaseManager {
public:
    // The SDK's own window; a game may replace it through the configuration.
    std::shared_ptr<engine::Template> defaultSettingsWindowTemplate;
    // The one window of the process.
    engine::Ref<SettingsWindow> settingsWindow;

    void Show();

protected:
    void Awake() override;
};

}  // namespace Mirafen::Loomkit
