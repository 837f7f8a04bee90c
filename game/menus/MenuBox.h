#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

class Box;

// Box prompt: Break breaks the aimed box and counts for the box quest.
class MenuBox : public AMenu {
public:
    engine::Ref<engine::ui::Button> bBreak;

    void Awake() override;
    void Display() override;
    void Activate(Box* box);
    void Deactivate();
    Box* selectedBox() const;

private:
    engine::Ref<Box> _selectedBox;
};

}  // namespace Mirafen
