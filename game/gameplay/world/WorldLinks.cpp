/*
 * Answers the questions that world triggers share: whether a collider is the player, whether the
 * player is in the outdoor state, and whether the game object still lives. A missing player, state
 * manager or outdoor state counts as not outside.
 */
#include "game/gameplay/world/WorldLinks.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"

namespace Mirafen {

bool IsPlayer(const engine::Collider& other) {
    return other.gameObject().CompareTag("Player");
}

bool IsPlayerOutside() {
    Player* player = Loomkit::MFBehaviour::PLAYER;
    PlayerStateManager* states = player ? player->stateManager.get() : nullptr;
    if (!states || !states->outState) return false;
    return states->current() == states->outState.get();
}

Game* LiveGame() {
    Game* game = Loomkit::MFBehaviour::GAME;
    return engine::IsAlive(game) ? game : nullptr;
}

}  // namespace Mirafen
