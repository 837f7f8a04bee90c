/*
 * Gathers small scene behaviours that do not depend on one another: a scrolling texture, an object
 * that turns toward a target, a character that plays an idle animation, and a few marker
 * components with little or no logic.
 */
#include "game/gameplay/world/SmallComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/player/Player.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(MaterialStream, 0);
ENGINE_REGISTER_COMPONENT(RotateToward, 0);
ENGINE_REGISTER_COMPONENT(PNJ, 0);
ENGINE_REGISTER_COMPONENT(Compagnon, 0);
ENGINE_REGISTER_COMPONENT(Shortcut, 0);
ENGINE_REGISTER_COMPONENT(Character, 0);
ENGINE_REGISTER_COMPONENT(AddDiskEveolve, 0);
ENGINE_REFLECT(MaterialStream, ENGINE_FIELD(materialIndex), ENGINE_FIELD(scrollSpeed));
ENGINE_REFLECT(RotateToward, ENGINE_FIELD(rotationSpeed), ENGINE_FIELD(target));
ENGINE_REFLECT(PNJ, ENGINE_FIELD(_animator), ENGINE_FIELD(idleAnim));
ENGINE_REFLECT(Character, ENGINE_FIELD(followPoint));

void MaterialStream::OnEnable() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    const auto& own = renderer->materials();
    // An index outside the renderer's list gives null, and Update then does nothing. The choice is
    // made anew at every enable.
    _render =
        materialIndex >= 0 && materialIndex < static_cast<int>(own.size()) ? own[materialIndex] : nullptr;
}

void MaterialStream::Update() {
    if (!_render) return;
    float t = engine::Time::time();
    _render->SetTextureOffset("_MainTex", engine::Vector2(t * scrollSpeed.x, t * scrollSpeed.y));
}

void RotateToward::Awake() {
    MFBehaviour::Awake();
    // The player is taken as target just once, here; if there is none yet, Update stays idle until
    // a target is set.
    if (!target && PLAYER) target = &PLAYER->transform();
}

void RotateToward::Update() {
    if (!target) return;
    engine::Vector3 toward = target->position() - transform().position();
    engine::Vector3 direction =
        engine::Vec3::Magnitude(toward) <= 1e-5f ? engine::Vector3(0) : engine::Vec3::Normalized(toward);
    // A target on the object itself leaves it facing as it is.
    engine::Quaternion q = transform().rotation();
    engine::Quaternion goal =
        direction == engine::Vector3(0) ? q : engine::Quat::LookRotation(direction, engine::Vec3::up);
    // A quaternion and its negative describe the same rotation, so the absolute value picks the
    // shorter way round.
    float dot = std::abs(engine::Quat::Dot(q, goal));
    // The dot product is the cosine of half the angle, hence the factor 2. A nearly equal pair
    // counts as 0, which also keeps the division below away from zero.
    float angle = dot > 0.999999f ? 0 : 2 * std::acos(std::min(dot, 1.0f)) * engine::Mathf::Rad2Deg;
    if (angle == 0)
        transform().SetRotation(goal);
    else
        transform().SetRotation(engine::Quat::Slerp(q, goal, std::min(1.0f, rotationSpeed / angle)));
}

void PNJ::Awake() {
    MFBehaviour::Awake();
    if (_animator && !idleAnim.empty()) _animator->Play(idleAnim);
}

namespace {
const int kFolderIds[26] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                            13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
}

// The list starts out as the numbers 0 to 25 in order.
AddDiskEveolve::AddDiskEveolve() : idFolderAB(std::begin(kFolderIds), std::end(kFolderIds)) {}

}  // namespace Mirafen
