#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

class Article;

// Shop article prompt.
class MenuArticle : public AMenu {
public:
    engine::Ref<engine::ui::Button> bBuy;

    void Display() override;
    void Activate(Article* article);
    void Deactivate();
};

}  // namespace Mirafen
