#pragma once

namespace engine {
class Collider;
}

namespace Mirafen {

class Game;

// The game, or none once it is gone (objects destroyed after it while a scene unloads).
Game* LiveGame();
// Whether a trigger's other collider belongs to the player.
bool IsPlayer(const engine::Collider& other);
// Whether the player walks the outdoor map (the state in which world prompts open).
bool IsPlayerOutside();

}  // namespace Mirafen
