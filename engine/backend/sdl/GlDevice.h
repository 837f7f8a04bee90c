#pragma once

#include <cstdint>
#include <unordered_map>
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

// Quads in a vertex buffer of their own, drawn by ranges through the shared quad index buffer. Four
// vertices a quad, corners in the order bottom-left, bottom-right, top-right, top-left (any consistent
// winding works: no culling). A pass that keeps its quads from frame to frame (the UI) draws them again
// without uploading; one that refills them each frame takes a ring of streams, so it never writes a
// buffer the rasteriser may still be reading.
struct QuadStream {
    GLuint vertexArray = 0, buffer = 0;
    size_t bytes = 0;
    std::vector<DynamicVertex> vertices;
    uint32_t quadCount() const { return static_cast<uint32_t>(vertices.size() / 4); }
};

// Uniform locations of a surface program.
struct SurfaceUniforms {
    GLint model, viewProj, normalMatrix, texST, texture, color, emission, ambient, lightPosition,
        lightDirection, lightColor, cameraPosition, specular, fogColor, fogParams;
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
    // Once a frame, after its last draw: sends the frame to the rasteriser and waits until the one before
    // it is done. A software rasteriser queues whole frames, each holding its commands' memory: one frame
    // in flight keeps them few, and the frame rate the one the picture is drawn at.
    void EndFrame();

    // Surface program variants, bits of the index: lit, specular, point lights, textured, the fog mode
    // (0 none, 1 linear, 2 exponential, 3 exponential squared) times kFogUnit, instanced (the model and a
    // colour come per instance), and for lit ones the lights' layout (LightLayout). Each is built on first
    // use.
    enum SurfaceVariant {
        kUnlit = 0,
        kLit = 1,
        kSpecular = 2,
        kPoint = 4,
        kTextured = 8,
        kFogUnit = 16,
        kInstanced = 64,
        kLayoutUnit = 128,
        // The material's and the view's uniforms reach the fragment shader as flat inputs, which a software
        // rasteriser reads far more cheaply (lit variants always do).
        kFlatInputs = 1 << 16
    };
    // How many directional, point and spot lights a lit variant loops over (in that order, four at most):
    // counts known when the shader is compiled unroll its loops with fixed indices, so a software rasteriser
    // reads each light's uniforms once rather than per pixel. Times kLayoutUnit, with kPoint when there are
    // point or spot lights.
    static int LightLayout(int directional, int points, int spots) {
        return (directional | points << 3 | spots << 6) * kLayoutUnit | (points + spots > 0 ? kPoint : 0);
    }
    // Sky variants: bits for a panorama as the first look, one as the second, a blend, a fog band.
    enum SkyVariant { kSkyPanoramaA = 1, kSkyPanoramaB = 2, kSkyBlend = 4, kSkyFog = 8, kSkyVariants = 16 };

    ResourceCache& resources() { return resources_; }
    // The uniforms of the program UseSurface bound last.
    const SurfaceUniforms& su() const { return current_->u; }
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
    // Uploads bind their texture behind the cache's back: the next BindTexture0 binds for real.
    void ForgetBoundTexture() { boundTexture_ = 0; }
    // Surface uniforms for unlit 2D or dynamic drawing: identity model, no lights, no fog, plain uv.
    void SetUnlitDefaults(const Matrix4x4& viewProj);

    // The scene's quads (sprites, particles, trails), refilled for each camera; uploaded once into the next
    // stream of a ring and drawn by ranges.
    std::vector<DynamicVertex>& quadVertices() { return sceneVertices_; }
    uint32_t quadCount() const { return static_cast<uint32_t>(sceneVertices_.size() / 4); }
    void ClearQuads() { sceneVertices_.clear(); }
    void UploadQuads();
    void DrawQuads(uint32_t first, uint32_t count) { Draw(sceneQuads_[sceneQuad_], first, count); }

    // Streams of other passes; each is released with the device at the latest.
    void CreateStream(QuadStream& s);
    void ReleaseStream(QuadStream& s);
    void Upload(QuadStream& s) { Upload(s, s.vertices); }
    void Upload(QuadStream& s, const std::vector<DynamicVertex>& vertices);
    void Draw(const QuadStream& s, uint32_t first, uint32_t count);

    // What an instanced draw takes per instance: the model matrix and a colour.
    struct Instance {
        Matrix4x4 model;
        Color color;
    };
    // Uploads a camera's instances into the next buffer of a ring; draws then take ranges of them.
    void UploadInstances(const Instance* instances, uint32_t count);
    // Draws `count` instances of the mesh from `first` with an instanced surface program bound.
    void DrawInstanced(const GpuMesh& mesh, uint32_t first, uint32_t count);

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
    // Few of the variants are ever used: built ones by index (nodes keep their place).
    std::unordered_map<int, Surface> surfaces_;
    Surface* current_ = nullptr;
    int surface_ = 0;
    uint64_t stamps_ = 0;
    Program skies_[kSkyVariants];
    bool skyTried_[kSkyVariants] = {};
    Program outline_;
    OutlineUniforms outlineUniforms_{};
    GLuint emptyVao_ = 0;
    GLuint quadIbo_ = 0;
    uint32_t quadIndexCapacity_ = 0;
    static constexpr int kSceneQuadRing = 4;
    QuadStream sceneQuads_[kSceneQuadRing];
    std::vector<DynamicVertex> sceneVertices_;
    int sceneQuad_ = 0;
    std::vector<QuadStream*> streams_;
    static constexpr int kInstanceRing = 4;
    GLuint instanceBuffers_[kInstanceRing] = {};
    size_t instanceBytes_[kInstanceRing] = {};
    int instanceRing_ = 0;
    std::vector<uint32_t> indexScratch_;
    GLuint boundTexture_ = 0;
    GLsync lastFrame_ = nullptr;
    int blend_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1;
};

}  // namespace engine::gl
