/*
 * Offers the way home when the player enters the trigger while walking outside, and withdraws the
 * prompt on leaving; the exit does not ask for the outdoor state, so a prompt still closes after
 * that state has changed.
 */
#include "game/gameplay/world/GoHome.h"

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/world/WorldLinks.h"
#include "game/menus/MenuGoHome.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(GoHome, 0);

void GoHome::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other) || !IsPlayerOutside()) return;
    if (GAME && GAME->menuGoHome) GAME->menuGoHome->Display();
}

void GoHome::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (GameScreens* screens = GameScreens::current) screens->HideGoHomePrompt();
}

}  // namespace Mirafen
