/*
 * Moves the view camera between its rest pose and the current fight's special attack spot, fades
 * its background between day and night, and shakes the view. Moves animate the camera's own
 * Transform while shakes animate its grandparent, so the two do not write the same position. A
 * method that starts a move or a shake first kills the tweens already running on the Transform it
 * is about to drive. CAM names the live instance from Awake until OnDestroy.
 */
#include "game/gameplay/Cam.h"

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/fights/FightingArea.h"
#include "game/gameplay/world/Map.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Cam, -1);
ENGINE_REFLECT(Cam, ENGINE_FIELD(mfCamera), ENGINE_FIELD(occlusionCamera));

namespace {
// Channels run from 0 to 1, so 95 of 255 is about 0.37 and 214 of 255 about 0.84.
const engine::Color kDaySky{95 / 255.f, 214 / 255.f, 1, 1};
const engine::Color kNight{0, 0, 0, 1};
const engine::Vector3 kRestPosition{0, 0.25f, 0};

void FadeBackground(engine::Camera& camera, const engine::Color& to, float duration) {
    engine::Camera* c = &camera;
    engine::tween::To<engine::Color>([c] { return c->backgroundColor(); },
                                     [c](engine::Color v) { c->SetBackgroundColor(v); }, to, duration)
        .SetTarget(c);
}
}  // namespace

void Cam::Awake() {
    MFBehaviour::Awake();
    CAM = this;
}

void Cam::OnDestroy() {
    // Effects and hits look the camera up when they fire; a removed camera must not be shaken.
    if (CAM == this) CAM = nullptr;
    MFBehaviour::OnDestroy();
}

// The camera's grandparent, or null when the camera, its parent or its grandparent is missing;
// Shake then does nothing.
engine::Transform* Cam::Rig() const {
    engine::Transform* holder = mfCamera ? mfCamera->transform().parent() : nullptr;
    return holder ? holder->parent() : nullptr;
}

void Cam::DayMode() {
    if (mfCamera) FadeBackground(*mfCamera, kDaySky, 1.5f);
}

void Cam::NightMode() {
    if (mfCamera) FadeBackground(*mfCamera, kNight, 1.25f);
}

void Cam::GoToSpecialAttackSpot() {
    if (!mfCamera) return;
    engine::Transform& cam = mfCamera->transform();
    // Comes before the spot is looked up, so without a map, area or spot the running move ends and
    // no new one starts.
    engine::tween::Kill(cam, true);
    Map* current = GAME ? GAME->map.get() : nullptr;
    FightingArea* area = current ? current->fightingArea.get() : nullptr;
    engine::Transform* spot = area ? area->specialAttackSpot.get() : nullptr;
    if (!spot) return;
    engine::tween::Move(cam, spot->position(), 1.35f);
    engine::tween::Rotate(cam, spot->eulerAngles(), 1.35f);
}

void Cam::GoToPlayerSpot(std::function<void()> action) {
    if (!mfCamera) return;
    engine::Transform& cam = mfCamera->transform();
    // The rest pose is local, so an offset left on the rig by a shake would still displace the
    // view.
    if (engine::Transform* rig = Rig()) engine::tween::Kill(*rig, true);
    engine::tween::Kill(cam, true);
    engine::tween::MoveLocal(cam, kRestPosition, 1.5f);
    // The action hangs on the turn alone, which lasts the same 1.5 s as the move; an empty
    // function is accepted.
    engine::tween::RotateLocal(cam, engine::Vector3(0), 1.5f).OnComplete([action = std::move(action)] {
        if (action) action();
    });
}

void Cam::ResetToPlayerSpot() {
    if (!mfCamera) return;
    engine::Transform& cam = mfCamera->transform();
    if (engine::Transform* rig = Rig()) engine::tween::Kill(*rig, true);
    engine::tween::Kill(cam, true);
    cam.SetLocalPosition(kRestPosition);
    cam.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

void Cam::Shake(float strength, float duration) {
    engine::Transform* rig = Rig();
    if (!rig) return;
    // A new shake replaces the running one instead of adding to it.
    engine::tween::Kill(*rig, true);
    engine::tween::ShakePosition(*rig, duration, strength, 10, 90, false, true,
                                 engine::tween::ShakeRandomness::Full);
}

void Cam::Reset() {
    // The sky still takes 1.5 s to fade, while the pose snaps back at once.
    DayMode();
    ResetToPlayerSpot();
}

}  // namespace Mirafen
