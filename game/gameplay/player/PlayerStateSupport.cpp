/*
 * Gives the player's states their common tools: finding the screens and camera, picking what lies
 * at the screen centre, turning the look rig and reading the map's path. Nothing is stored here;
 * each call reads the current game objects and copes with missing ones by returning null or an
 * empty list, or by doing nothing.
 */
#include "game/gameplay/player/PlayerStateSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/PanRecognizer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerOutState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/props/Box.h"
#include "game/gameplay/props/Nurse.h"
#include "game/gameplay/world/Map.h"

namespace Mirafen {

namespace player_states {

// Can be null, so callers test it before use.
GameScreens* Hud() {
    return GameScreens::current;
}

// The game's own camera comes first; the engine's main camera stands in when there is no Cam or it
// has no camera set.
engine::Camera* ViewCamera() {
    if (Cam* cam = Loomkit::MFBehaviour::CAM)
        if (engine::Camera* c = cam->mfCamera.get()) return c;
    return engine::Camera::main();
}

engine::Transform* CentrePick(float reach) {
    engine::Camera* camera = ViewCamera();
    if (!camera) return nullptr;
    engine::Ray ray =
        camera->ScreenPointToRay({engine::Screen::width() / 2.f, engine::Screen::height() / 2.f, 0});
    engine::RaycastHit hit;
    // A miss and a missing camera both give null, so callers handle them alike. A hit may be a
    // child part, which is why they search its parents.
    if (!engine::Physics::Raycast(ray, hit, reach)) return nullptr;
    return hit.transform;
}

// The rotation is read, changed and written back as a whole, with the roll set to 0 so it can't
// build up over many drags. When levelled is true, the pitch limits are not used.
void Look(Player* player, engine::PanRecognizer& pan, float minPitch, float maxPitch, bool levelled) {
    if (!player || !player->character) return;
    float s = Loomkit::MFBehaviour::ScreenScaleH();
    if (!(s > 0)) s = 1;
    engine::Vector3 e = player->character->localEulerAngles();
    // Example at a scale of 1: a deltaX of 40 adds 40 * 0.0125 / 0.1 = 5 degrees of yaw. A larger
    // scale turns less for the same pixels.
    float yaw = e.y + pan.deltaX() * LOOK_SPEED / (s * 0.1f);
    float pitch = levelled ? WALK_PITCH
                           : PlayerHomeState::ClampAngle(e.x - pan.deltaY() * LOOK_SPEED / (s * 0.1f),
                                                         minPitch, maxPitch);
    player->character->SetLocalEulerAngles({pitch, yaw, 0});
}

void SetWeatherFx(Player* player, bool on) {
    if (player && player->fxWeather) player->fxWeather->SetActive(on);
}

// Empty slots in the path are skipped, so the list can be shorter than the map's own. Points A, B,
// C come back as C, B, A when reversed. Without a map the list is empty, and callers must treat
// that as having no route.
std::vector<engine::Vector3> PathPoints(bool reversed) {
    std::vector<engine::Vector3> points;
    Game* g = Loomkit::MFBehaviour::GAME;
    Map* map = g ? g->map.get() : nullptr;
    if (!map) return points;
    for (engine::Transform* t : map->GetPath())
        if (t) points.push_back(t->position());
    if (reversed) std::reverse(points.begin(), points.end());
    return points;
}

}  // namespace player_states

}  // namespace Mirafen
