#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

class Nurse;

// Nurse prompt: its button opens the nursery panel for the nurse aimed at.
class MenuNurse : public AMenu {
public:
    engine::Ref<engine::ui::Button> bBreak;
    engine::Ref<Nurse> nurse;

    void Display() override;
    void Activate(Nurse* target);
    void Deactivate();
    // Whether the button is offered.
    bool isActive() const { return _isActive; }

private:
    void OpenNursery();

    bool _isActive = false;
};

}  // namespace Mirafen
