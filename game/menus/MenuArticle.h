#pragma once

#include "engine/core/Ref.h"
#include "game/menus/AMenu.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace Mirafen {

class Article;

// Shop article prompt: Buy buys the aimed article and stays open.
class MenuArticle : public AMenu {
public:
    engine::Ref<engine::ui::Button> bBuy;

    void Awake() override;
    void Display() override;
    void Activate(Article* article);
    void Deactivate();
    Article* selectedArticle() const;

private:
    engine::Ref<Article> _selectedArticle;
};

}  // namespace Mirafen
