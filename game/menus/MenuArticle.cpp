#include "game/menus/MenuArticle.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuArticle, 0);
ENGINE_REFLECT(MenuArticle, ENGINE_FIELD(bBuy));

void MenuArticle::Display() {
    AMenu::Display();
    SlideIn(AMenu::PROMPT_SLIDE);
}

void MenuArticle::Activate(Article*) {
    if (!isShown()) Display();
}

void MenuArticle::Deactivate() {
    Hide();
}

}  // namespace Mirafen
