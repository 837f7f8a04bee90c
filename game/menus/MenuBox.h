#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

class Box;

// Box prompt.
class MenuBox : public AMenu {
public:
    engine::Ref<engine::ui::Button> bBreak;

    void Display() override;
    void Activate(Box* box);
    void Deactivate();

private:
    engine::Ref<Box> _selectedBox;
};

}  // namespace Mirafen
