#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

// The title screen: Play and Settings.
class MenuHome : public AMenu {
public:
    engine::Ref<engine::ui::Button> bPlay;
    engine::Ref<engine::ui::Button> bSetting;

    void Start() override;
    void Play();
};

}  // namespace Mirafen
