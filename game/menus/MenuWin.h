#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

// The win screen; a won fight goes straight back to play, so only a direct display shows it.
class MenuWin : public AMenu {
public:
    engine::Ref<engine::ui::Button> bNext;

    void Start() override;
};

}  // namespace Mirafen
