#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

// The go-home button shown near the home door.
class MenuGoHome : public AMenu {
public:
    engine::Ref<engine::ui::Button> bHome;
    engine::Event<> onGoHome;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace Mirafen
