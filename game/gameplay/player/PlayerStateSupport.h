#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Camera;
class PanRecognizer;
class Transform;
}  // namespace engine

namespace Mirafen {

class GameScreens;
class Player;

// Shared by the player's states: the screens, the view, the centre pick, the look rig and the map's path.
namespace player_states {

constexpr float LOOK_SPEED = 0.0125f;
constexpr float WALK_PITCH = 7;
constexpr float OUT_REACH = 8;

GameScreens* Hud();
engine::Camera* ViewCamera();
// What lies under the screen centre, within reach.
engine::Transform* CentrePick(float reach);
// Turns the look rig by a drag, the pitch kept within the given range (fixed when levelled).
void Look(Player* player, engine::PanRecognizer& pan, float minPitch, float maxPitch, bool levelled);
void SetWeatherFx(Player* player, bool on);
// The map's path from home to the outdoor map, or back.
std::vector<engine::Vector3> PathPoints(bool reversed);

}  // namespace player_states
}  // namespace Mirafen
