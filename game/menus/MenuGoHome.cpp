/*
 * Hands bHome and onGoHome to WireGoHome once on Awake, and switches the button back on whenever
 * the menu is enabled, undoing an earlier switch-off.
 */
#include "game/menus/MenuGoHome.h"

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/menus/MenuOut.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuGoHome, 0);
ENGINE_REFLECT(MenuGoHome, ENGINE_FIELD(bHome));

void MenuGoHome::Awake() {
    AMenu::Awake();
    WireGoHome(*this, bHome.get(), onGoHome);
}

void MenuGoHome::OnEnable() {
    if (bHome) bHome->gameObject().SetActive(true);
}

}  // namespace Mirafen
