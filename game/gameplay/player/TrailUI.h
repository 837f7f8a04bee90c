#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/gameplay/player/Movable.h"

namespace engine {
class TrailRenderer;
}  // namespace engine

namespace Mirafen {

// Draws a trail under the finger, on a plane one unit in front of the camera.
class TrailUI : public Movable {
public:
    engine::Ref<engine::TrailRenderer> trailRenderer;

    void Start() override;
    void FixedUpdate() override;
    void GesturePanDelta(float x, float y, engine::PanRecognizer& pan) override;

private:
    engine::Plane _plane;
    engine::Vector3 _distanceFromCamera{0};
};

}  // namespace Mirafen
