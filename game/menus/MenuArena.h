#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/gameplay/world/Elements.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

// Arena prompt at an arena entrance: Go enters that arena after an interstitial.
class MenuArena : public AMenu {
public:
    engine::Ref<engine::ui::Button> bGo;
    // The entrance the player stands in.
    std::string arenaName;
    Elements element = Elements::Normal;

    void Awake() override;
    void Display() override;
    void SetElement(Elements value) { element = value; }
};

}  // namespace Mirafen
