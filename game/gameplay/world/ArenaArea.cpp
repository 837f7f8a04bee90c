/*
 * Swaps the nav mesh as the arena is switched on and off, and places the player and pet at the
 * start of a battle. InitArena moves the player to playerSpot first, because the pet then copies
 * the player's position and facing.
 */
#include "game/gameplay/world/ArenaArea.h"

#include "engine/core/GameObject.h"
#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/world/Map.h"
#include "game/gameplay/world/WorldLinks.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/monsters/Sfx.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(ArenaArea, 0);
ENGINE_REFLECT(ArenaArea, ENGINE_FIELD(playerSpot));

// The world holds one nav mesh: the arena's while the arena stands, the map's again once it is left.
void ArenaArea::OnEnable() {
    if (auto* surface = GetComponent<engine::NavMeshSurface>()) surface->BuildNavMesh();
}

void ArenaArea::OnDisable() {
    Game* game = LiveGame();
    // Rebuilding makes sense only while a map is there to walk on; during shutdown or with no live
    // game the step is skipped.
    if (isQuitting || !game || !game->map) return;
    if (auto* surface = game->map->GetComponent<engine::NavMeshSurface>()) surface->BuildNavMesh();
}

void ArenaArea::InitArena() {
    PlaySfx("BattleIntro", 1);
    if (!PLAYER || !playerSpot) return;
    PLAYER->transform().SetPosition(playerSpot->position());
    // Only the character is turned, not the player's own transform, so the pet takes its rotation
    // from the character too.
    if (PLAYER->character) PLAYER->character->SetRotation(playerSpot->rotation());
    // The pet comes in beside the player and follows it again.
    Monster* pet = PLAYER->selectedMonster.get();
    if (!pet) return;
    pet->transform().SetPosition(PLAYER->transform().position());
    if (PLAYER->character) pet->transform().SetRotation(PLAYER->character->rotation());
    PlayerStateManager* states = PLAYER->stateManager.get();
    PlayerOutState* out = states ? states->outState.get() : nullptr;
    // With no out state the pet is still activated, with a null follow point.
    pet->ActivateOut(out ? out->followPoint.get() : nullptr);
}

}  // namespace Mirafen
