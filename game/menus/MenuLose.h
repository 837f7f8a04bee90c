#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Mirafen {

// Shown after a lost fight: takes some money and offers a retry from the title.
class MenuLose : public AMenu {
public:
    static constexpr int MIN_LOSS = 25;
    static constexpr int MAX_LOSS = 75;  // excluded

    engine::Ref<engine::ui::Button> bRetry;
    engine::Ref<engine::ui::Text> tMoneyLosed;

    void Start() override;
    void Display() override;

private:
    bool _retryPending = false;
};

}  // namespace Mirafen
