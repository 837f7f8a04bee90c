/*
 * Turns a filter's shared mesh into a private copy on demand.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter, 0);

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (own_ && mesh_) return mesh_;
    auto copy = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    // The copied pointer would otherwise make both meshes share one upload.
    copy->backendData.reset();
    copy->name += " Instance";
    mesh_ = copy;
    own_ = true;
    return copy;
}

}  // namespace engine
