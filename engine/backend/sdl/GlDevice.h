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

// Uniform locations of a surface program.
struct SurfaceUniforms {
    GLint model, viewProj, normalMatrix, texST, texture, color, emission, ambient, lightCount, lightPosition,
        lightDirection, lightColor, lightMask, cameraPosition, specular, fogColor, fogParams, alphaClip;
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

    // Surface program variants, bits of the index: lit, specular, point lights, textured, and the fog mode
    // (0 none, 1 linear, 2 exponential, 3 exponential squared) times kFogUnit. Each is built on first use.
    enum SurfaceVariant {
        kUnlit = 0,
        kLit = 1,
        kSpecular = 2,
        kPoint = 4,
        kTextured = 8,
        kFogUnit = 16,
        kSurfaceVariants = 64
    };
    // Sky variants: bits for a panorama as the first look, one as the second, a blend, a fog band.
    enum SkyVariant { kSkyPanoramaA = 1, kSkyPanoramaB = 2, kSkyBlend = 4, kSkyFog = 8, kSkyVariants = 16 };

    ResourceCache& resources() { return resources_; }
    // The uniforms of the program UseSurface bound last.
    const SurfaceUniforms& su() const { return surfaces_[surface_].u; }
    int surfaceVariant() const { return surface_; }
    // Binds a variant; true when its per-view uniforms were last set under another stamp (the caller sets
    // them and the variant keeps `stamp`). False when the variant cannot be built (a fallback is bound).
    bool UseSurface(int variant, uint64_t stamp, bool& stale);
    struct OutlineUniforms {
        GLint model, viewProj, normalMatrix, viewportSize, radius, color;
    };
    Program& outline() { return outline_; }
    const OutlineUniforms& outlineUniforms() const { return outlineUniforms_; }
    // Null when the variant cannot be built.
    Program* sky(int variant);
    GLuint emptyVertexArray() const { return emptyVao_; }

    void SetBlend(Blend b);
    void SetDepth(bool test, bool write);
    void SetCull(bool cull);
    void UseSurface(int variant);
    uint64_t NewStamp() { return ++stamps_; }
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

    struct Surface {
        Program program;
        SurfaceUniforms u{};
        bool tried = false;
        uint64_t stamp = 0;
    };
    bool BuildSurface(int variant);

    ResourceCache resources_;
    Surface surfaces_[kSurfaceVariants];
    int surface_ = 0;
    uint64_t stamps_ = 0;
    Program skies_[kSkyVariants];
    bool skyTried_[kSkyVariants] = {};
    Program outline_;
    OutlineUniforms outlineUniforms_{};
    GLuint emptyVao_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
    uint32_t quadIndexCapacity_ = 0;
    size_t quadVboBytes_ = 0;
    std::vector<DynamicVertex> quadVertices_;
    std::vector<uint32_t> indexScratch_;
    GLuint boundTexture_ = 0;
    int blend_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1;
};

}  // namespace engine::gl
