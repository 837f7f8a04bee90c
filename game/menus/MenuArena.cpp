#include "game/menus/MenuArena.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuArena, 0);
ENGINE_REFLECT(MenuArena, ENGINE_FIELD(bGo));

void MenuArena::Display() {
    AMenu::Display();
    SlideIn(0.25f);
}

}  // namespace Mirafen
