#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

// Arena prompt at an arena entrance.
class MenuArena : public AMenu {
public:
    engine::Ref<engine::ui::Button> bGo;

    void Display() override;
};

}  // namespace Mirafen
