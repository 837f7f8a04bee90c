/*
 * Keeps a light in its world's render registry while it is enabled, and reads direction and
 * position from the transform on each call, so moving the object needs no update here.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light, 0);

Vector3 Light::direction() const {
    return transform().forward();
}
Vector3 Light::position() const {
    return transform().position();
}

void Light::OnEnable() {
    RenderRegistry::Of(gameObject().world()).Add(this);
}

void Light::OnDisable() {
    if (auto* r = gameObject().world().FindService<RenderRegistry>()) r->Remove(this);
}

}  // namespace engine
