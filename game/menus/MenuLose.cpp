/*
 * Charges the player for a lost fight and leads back to the title. The charge is made in Display
 * itself, so each call draws and takes a new amount.
 */
#include "game/menus/MenuLose.h"

#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MenuLose, 0);
ENGINE_REFLECT(MenuLose, ENGINE_FIELD(bRetry), ENGINE_FIELD(tMoneyLosed));

void MenuLose::Start() {
    if (bRetry)
        bRetry->onClick.Add(this, [this] {
            // One return to the title per display: a second press while the ad runs does nothing.
            if (_retryPending) return;
            _retryPending = true;
            AfterInterstitial([] {
                // Reads GAME when the continuation runs, as it may be gone by then.
                if (GAME) GAME->SetState(Game::States::Home);
            });
        });
}

void MenuLose::Display() {
    AMenu::Display();
    _retryPending = false;
    // The upper bound is excluded, so the loss lies between 25 and 74. The same draw feeds both
    // the text and the deduction.
    int loss = engine::Random::Range(MIN_LOSS, MAX_LOSS);
    if (tMoneyLosed) tMoneyLosed->SetText(std::to_string(loss));
    if (Player* p = player()) p->SetMoney(SaturatingAdd(p->money(), -loss));
}

}  // namespace Mirafen
