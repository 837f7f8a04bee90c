/*
 * Passes each call on to the 2D scene of the world that is current at that moment, so a setting
 * does not carry over to another world.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/physics2d/Physics2DScene.h"

namespace engine {

Vector2 Physics2D::gravity() {
    return Physics2DScene::Of(World::Current()).gravity();
}

void Physics2D::SetGravity(Vector2 g) {
    // The scene stores gravity unchecked, and a NaN would spread to the velocity of the bodies it
    // pulls.
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::Error("Physics2D gravity (" + FormatNumber(g.x) + ", " + FormatNumber(g.y) + ") ignored");
        return;
    }
    Physics2DScene::Of(World::Current()).SetGravity(g);
}

float Physics2D::unitsPerMeter() {
    return Physics2DScene::Of(World::Current()).unitsPerMeter();
}

void Physics2D::SetUnitsPerMeter(float units) {
    Physics2DScene::Of(World::Current()).SetUnitsPerMeter(units);
}

uint64_t Physics2D::steps() {
    return Physics2DScene::Of(World::Current()).steps();
}

}  // namespace engine
