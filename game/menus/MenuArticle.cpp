/*
 * Keeps the article aimed at and passes a press of the button to it; Activate sets the target and
 * Deactivate drops it.
 */
#include "game/menus/MenuArticle.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/gameplay/props/Article.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuArticle, 0);
ENGINE_REFLECT(MenuArticle, ENGINE_FIELD(bBuy));

void MenuArticle::Awake() {
    AMenu::Awake();
    if (bBuy)
        bBuy->onClick.Add(this, [this] {
            if (Article* article = _selectedArticle.get()) article->Buy();
        });
}

void MenuArticle::Display() {
    AMenu::Display();
    SlideIn(AMenu::PROMPT_SLIDE);
}

void MenuArticle::Activate(Article* article) {
    _selectedArticle = article;
    // Moving to another article while the prompt is open only swaps the target, without replaying
    // the slide.
    if (!isShown()) Display();
}

void MenuArticle::Deactivate() {
    _selectedArticle = nullptr;
    Hide();
}

Article* MenuArticle::selectedArticle() const {
    return _selectedArticle.get();
}

}  // namespace Mirafen
