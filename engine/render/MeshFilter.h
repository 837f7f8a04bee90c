#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh its object's MeshRenderer draws.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        own_ = false;
    }
    // This filter's own copy, made on first access, for editing without touching the shared mesh.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        own_ = mesh_ != nullptr;
    }

private:
    std::shared_ptr<Mesh> mesh_;
    bool own_ = false;
};

}  // namespace engine
