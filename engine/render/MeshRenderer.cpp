/*
 * Finds the object's mesh filter and turns its mesh's stored bounds into world space.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer, 0);

MeshFilter* MeshRenderer::meshFilter() const {
    return GetComponent<MeshFilter>();
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = meshFilter();
    // With no filter or mesh, the base class answers.
    if (!f || !f->sharedMesh()) return Renderer::bounds();
    return f->sharedMesh()->bounds.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
