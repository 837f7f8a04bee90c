/*
 * Takes the renderer's bounds from the live particles of the ParticleSystem on the same object.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystemRenderer, 0);

ParticleSystem* ParticleSystemRenderer::particleSystem() const {
    return GetComponent<ParticleSystem>();
}

Bounds ParticleSystemRenderer::bounds() const {
    ParticleSystem* p = particleSystem();
    // Without a ParticleSystem the base class bounds are used.
    return p ? p->particleBounds() : Renderer::bounds();
}

}  // namespace engine
