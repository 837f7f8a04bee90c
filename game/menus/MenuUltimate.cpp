#include "game/menus/MenuUltimate.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuUltimate, 0);
ENGINE_REFLECT(MenuUltimate, ENGINE_FIELD(trash), ENGINE_FIELD(iPerfect));

void MenuUltimate::Display() {
    AMenu::Display();
    _charge = 0;
}

void MenuUltimate::Hide() {
    AMenu::Hide();
}

}  // namespace Mirafen
