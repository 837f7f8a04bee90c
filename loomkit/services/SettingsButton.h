#pragma once

#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine::ui {
class Button;
}

namespace Mirafen::Loomkit {

// A button of a game screen that opens the SDK's settings window.
class SettingsButton : public MFBehaviour {
public:
    // The button on the same object unless the content names another.
    engine::Ref<engine::ui::Button> button;

protected:
    void Awake() override;
};

}  // namespace Mirafen::Loomkit
