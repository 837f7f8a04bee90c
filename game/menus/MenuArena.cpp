/*
 * Prompts at an arena entrance and, once the interstitial step hands back control, sends the
 * player's out state to the arena stored in the menu.
 */
#include "game/menus/MenuArena.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuArena, 0);
ENGINE_REFLECT(MenuArena, ENGINE_FIELD(bGo));

void MenuArena::Awake() {
    AMenu::Awake();
    if (bGo)
        bGo->onClick.Add(this, [this] {
            // The callback may run after this menu is gone, so it holds a Ref and tests it.
            // Element and arena name are read then, not at the press.
            engine::Ref<MenuArena> self(this);
            AfterInterstitial([self] {
                MenuArena* menu = self.get();
                Player* p = Loomkit::MFBehaviour::PLAYER;
                if (!menu || !p || !p->stateManager) return;
                if (PlayerOutState* out = p->stateManager->outState.get())
                    out->GoToArena(menu->element, menu->arenaName);
            });
        });
}

void MenuArena::Display() {
    AMenu::Display();
    SlideIn(0.25f);
}

}  // namespace Mirafen
