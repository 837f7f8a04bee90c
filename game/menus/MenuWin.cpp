/*
 * Wires the win screen's next button so that a press runs an interstitial and then puts the game
 * in its Home state, if a game still exists.
 */
#include "game/menus/MenuWin.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Sfx.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuWin, 0);
ENGINE_REFLECT(MenuWin, ENGINE_FIELD(bNext));

void MenuWin::Start() {
    if (bNext)
        bNext->onClick.Add(this, [] {
            AfterInterstitial([] {
                if (GAME) GAME->SetState(Game::States::Home);
            });
        });
}

}  // namespace Mirafen
