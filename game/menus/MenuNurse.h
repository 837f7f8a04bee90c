#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

class Nurse;

// Nurse prompt: opens the nursery panel.
class MenuNurse : public AMenu {
public:
    engine::Ref<engine::ui::Button> bBreak;

    void Display() override;
    void Activate(Nurse* nurse);
    void Deactivate();

private:
    engine::Ref<Nurse> _nurse;
};

}  // namespace Mirafen
