#include "game/gameplay/player/TrailUI.h"

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/PanRecognizer.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/player/PanController.h"
#include "game/gameplay/player/PlayerStateSupport.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(TrailUI, 0);
ENGINE_REFLECT(TrailUI, ENGINE_FIELD(trailRenderer));

namespace {

engine::Vector3 UnitOrZero(const engine::Vector3& v) {
    return engine::Vec3::Magnitude(v) < 1e-5f ? engine::Vec3::zero : engine::Vec3::Normalized(v);
}

}  // namespace

void TrailUI::Start() {
    _plane.normal = UnitOrZero(transform().forward());
    _plane.distance = -glm::dot(_plane.normal, _distanceFromCamera);
    if (Game* g = game())
        if (PanController* pan = g->GetComponent<PanController>()) pan->AddMovable(this);
}

void TrailUI::FixedUpdate() {
    engine::Camera* camera = player_states::ViewCamera();
    if (!camera) return;
    engine::Transform& c = camera->transform();
    _distanceFromCamera = c.position() + c.forward();
    _plane.normal = UnitOrZero(c.forward());
    _plane.distance = -glm::dot(_plane.normal, _distanceFromCamera);
}

void TrailUI::GesturePanDelta(float, float, engine::PanRecognizer& pan) {
    engine::Camera* camera = player_states::ViewCamera();
    engine::TrailRenderer* trail = trailRenderer.get();
    if (!camera || !trail) return;
    engine::Ray ray = camera->ScreenPointToRay({pan.focusX(), pan.focusY(), 0});
    float enter = 0;
    if (_plane.Raycast(ray, enter) && enter > 0) trail->transform().SetPosition(ray.GetPoint(enter));
}

}  // namespace Mirafen
