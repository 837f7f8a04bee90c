#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

enum class ParticleSystemRenderMode { Billboard, Stretch, HorizontalBillboard, VerticalBillboard, Mesh };

// Draws the particles of the ParticleSystem on its object with its material.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(ParticleSystemRenderMode m) { renderMode_ = m; }
    // The mesh drawn per particle in Mesh mode.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    // Stretch mode: length along the velocity, as a multiple of the size.
    float lengthScale() const { return lengthScale_; }
    void SetLengthScale(float s) { lengthScale_ = s; }

    ParticleSystem* particleSystem() const;
    Bounds bounds() const override;

private:
    ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
    std::shared_ptr<Mesh> mesh_;
    float lengthScale_ = 2.f;
};

}  // namespace engine
