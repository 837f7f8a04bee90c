#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlResources.h"
#include "engine/math/Math.h"

namespace engine::gl {

enum class Blend { Off, Alpha, Additive, Premultiplied };

// A vertex of geometry built each frame on the CPU (particles, trails, sprites, UI, overlays).
struct DynamicVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

// Uniform locations of the surface program.
struct SurfaceUniforms {
    GLint model, viewProj, normalMatrix, texST, texture, color, emission, lit, ambient, lightCount,
        lightPosition, lightDirection, lightColor, lightMask, cameraPosition, specular, fogMode, fogColor,
        fogParams, alphaClip;
};

// The GL state shared by the scene, UI and overlay passes of one context: programs, the resource cache, the
// per-frame quad buffer, and cached fixed-function state so redundant changes cost nothing.
class Device {
public:
    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Needs the context current; false (logged) when a program does not build.
    bool Init();
    void Release();
    // Once a frame: forgets cached state (another pass may have changed it) and frees dead resources.
    void BeginFrame();

    ResourceCache& resources() { return resources_; }
    Program& surface() { return surface_; }
    const SurfaceUniforms& su() const { return su_; }
    Program& mask() { return mask_; }
    GLint maskModel() const { return maskModel_; }
    GLint maskViewProj() const { return maskViewProj_; }
    GLint maskValue() const { return maskValue_; }
    Program& outline() { return outline_; }
    Program& sky() { return sky_; }
    GLuint emptyVertexArray() const { return emptyVao_; }

    void SetBlend(Blend b);
    void SetDepth(bool test, bool write);
    void SetCull(bool cull);
    void UseSurface();
    void BindTexture0(GLuint texture);
    // Surface uniforms for unlit 2D or dynamic drawing: identity model, no lights, no fog, plain uv.
    void SetUnlitDefaults(const Matrix4x4& viewProj);

    // Quads appended by the passes; uploaded once and drawn by ranges. Four vertices a quad, corners in
    // the order bottom-left, bottom-right, top-right, top-left (any consistent winding works: no culling).
    std::vector<DynamicVertex>& quadVertices() { return quadVertices_; }
    uint32_t quadCount() const { return static_cast<uint32_t>(quadVertices_.size() / 4); }
    void ClearQuads() { quadVertices_.clear(); }
    void UploadQuads();
    void DrawQuads(uint32_t first, uint32_t count);

private:
    void EnsureQuadIndices(uint32_t quads);

    ResourceCache resources_;
    Program surface_, mask_, outline_, sky_;
    SurfaceUniforms su_{};
    GLint maskModel_ = -1, maskViewProj_ = -1, maskValue_ = -1;
    GLuint emptyVao_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
    uint32_t quadIndexCapacity_ = 0;
    size_t quadVboBytes_ = 0;
    std::vector<DynamicVertex> quadVertices_;
    std::vector<uint32_t> indexScratch_;
    GLuint boundTexture_ = 0;
    int blend_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1;
    bool surfaceInUse_ = false;
};

}  // namespace engine::gl
