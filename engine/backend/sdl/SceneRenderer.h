#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/GlDevice.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {
class World;
class Camera;
class Renderer;
class Material;
class Mesh;
class ParticleSystemRenderer;
class TrailRenderer;
class SpriteRenderer;
class RenderSettings;
}  // namespace engine

namespace engine::gl {

// The framebuffer the screen's cameras draw into; it has a stencil buffer (outlines mark objects in it).
struct ScreenTarget {
    GLuint framebuffer = 0;
    int width = 0, height = 0;
};

// One camera's view as the passes need it.
struct CameraView {
    const Camera* camera = nullptr;
    Matrix4x4 view{1}, projection{1}, viewProj{1};
    Vector3 position{0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    bool toScreen = true;
};

// Draws a world's scene: every enabled camera, render-texture cameras first, then the screen's from low
// depth to high. Per camera: the clear, opaque meshes grouped by material and drawn front to back within
// it (hidden pixels fail the depth test before they are shaded), the sky where nothing was drawn,
// transparent meshes, sprites, particles and trails back to front, world-space canvases, then outlines.
// Each lit object is shaded with the lights that reach it only. Under a render scale below 1 the screen's
// cameras draw into a smaller picture, scaled up into the screen's framebuffer at the end. Mesh particles of
// a system are one instanced draw. Lists and buffers are kept from frame to frame, so a steady scene draws
// without allocating.
class SceneRenderer {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int culled = 0;
        int outlines = 0;
        int materialChanges = 0;
        // Time spent building and sorting draw lists and geometry on the CPU, outside GL calls.
        double gatherSeconds = 0;
    };

    explicit SceneRenderer(Device& device);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Render(World& world, const ScreenTarget& screen);
    const Stats& stats() const { return stats_; }
    // Outlines need a stencil buffer in the screen's framebuffer.
    void SetOutlinesEnabled(bool on) { outlinesEnabled_ = on; }

    // Drawn for each camera after its transparent pass (world-space canvases).
    std::function<void(World&, const CameraView&)> afterTransparent;

private:
    enum class Kind : uint8_t { Lit, Unlit, Transparent, ParticleAlpha, ParticleAdditive, Outline, Skip };
    enum class ItemType : uint8_t { Mesh, Quads, MeshParticles };

    struct MaterialState {
        Kind kind = Kind::Lit;
        int queue = 2000;
        Color color;
        GLuint texture = 0;
        Vector4 texST{1, 1, 0, 0};
        Vector3 emission{0};
        float specular = 0;
    };
    // Viewport pixels, GL's bottom-left origin; empty (width 0) for none.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
    };
    struct Item {
        uint64_t sortKey = 0;
        float distance = 0;
        int queue = 2000;
        int sortingOrder = 0;
        uint32_t index = 0;
        ItemType type = ItemType::Mesh;
        const Material* material = nullptr;
        const Renderer* renderer = nullptr;
        const GpuMesh* mesh = nullptr;
        const Matrix4x4* model = nullptr;
        GLsizei indexStart = 0, indexCount = 0;
        uint32_t first = 0, count = 0;  // quads, or mesh particles
        GLuint texture = 0;             // quads: the sprite, or 0 for the material's
        int lightMask = 0;              // the lights (bits of LightData's) that reach the object
        bool point = false;             // a point or spot light among them
        int layout = 0;                 // their Device::LightLayout
        bool backdrop = false;          // the camera is within its bounding sphere (a ground, a wall)
        PixelRect scissor;              // drawn in this part of the viewport only, when set
    };
    struct OutlineRequest {
        size_t firstRenderer = 0, rendererCount = 0;
        Color color;
        float width = 0;
        int mode = 0;
    };
    using MeshParticle = Device::Instance;
    struct LightData {
        int count = 0;
        Vector4 position[4];
        Vector4 direction[4];
        Vector4 color[4];
        int cullingMask[4] = {0, 0, 0, 0};
        int pointMask = 0;  // the point and spot lights among them
        int spotMask = 0;   // the spot lights
        Vector3 sunDirection{0.3f, -0.8f, 0.5f};
        Vector3 sunColor{1, 0.95f, 0.85f};
    };

    void RenderCamera(World& world, const Camera& camera, const ScreenTarget& screen);
    // The picture the screen's cameras draw into under the render scale; false when it cannot be made.
    bool EnsureScaled(int width, int height);
    void ReleaseScaled();
    void GatherLights(World& world);
    void DrawSky(const CameraView& view, const Material& sky);
    void Gather(World& world, const CameraView& view);
    // `bounds` are the renderer's world bounds, computed once by the caller's cull.
    void AddMesh(const Renderer& r, Mesh& mesh, const CameraView& view, const Matrix4x4& model,
                 const Bounds& bounds);
    void AddParticles(const ParticleSystemRenderer& r, const CameraView& view);
    void AddTrail(const TrailRenderer& r, const CameraView& view);
    void AddSprite(const SpriteRenderer& r, const CameraView& view);
    void AddQuadItem(const Renderer& r, const Material* material, uint32_t first, GLuint texture,
                     const Vector3& centre, const CameraView& view);
    void DrawItems(std::vector<Item>& items, const CameraView& view);
    // The viewport pixels the box covers, rounded outwards and clipped to the viewport; the whole viewport
    // when part of the box is behind the camera.
    PixelRect ScreenRect(const Vector3& lo, const Vector3& hi, const CameraView& view) const;
    // Splits a large lit item whose point lights light a small part of it: the part of the screen they can
    // reach is drawn with them, the rest (up to four bands) without, so most pixels skip the point-light
    // loop. False when splitting does not pay; the item is then queued whole.
    bool QueueSplitByPointLights(const Item& whole, const Bounds& bounds, const CameraView& view);
    // True when it switched the surface program.
    bool ApplyMaterial(const MaterialState& m, int layout = 0);
    // The object's lights, compacted in order, on the bound program.
    void SetObjectLights(int mask);
    const MaterialState& Resolve(const Material* material);
    Kind KindOf(const std::string& shader);
    void DrawOutlines(World& world, const CameraView& view, const ScreenTarget& screen);
    int LightMaskFor(int layer) const;
    // The shader's light layout for the lights of a mask.
    int LayoutOf(int mask) const;
    // The lights whose reach meets the bounds: directional ones always.
    int ReachMask(const Bounds& b) const;
    void SetFogMode();
    // The view's uniforms on the bound surface program.
    void SetViewUniforms();

    Device& device_;
    Stats stats_;
    RenderSettings* settings_ = nullptr;
    LightData lights_;
    int fogMode_ = 0;
    bool outlinesEnabled_ = true;
    const CameraView* view_ = nullptr;
    uint64_t viewStamp_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<Item> opaque_, transparent_;
    std::vector<MeshParticle> meshParticles_;
    std::vector<const Renderer*> outlineRenderers_;
    std::vector<OutlineRequest> outlineRequests_;
    std::vector<Vector3> trailScratch_;
    MaterialState resolved_;
    const Material* resolvedFor_ = nullptr;
    uint64_t resolvedVersion_ = 0;
    std::vector<std::string> unknownShaders_;
    std::shared_ptr<Material> defaultMaterial_;
    Vector4 frustum_[6];
    ScreenTarget scaled_;
    GLuint scaledColor_ = 0, scaledDepth_ = 0;
    float scaleX_ = 1, scaleY_ = 1;  // screen cameras' viewports: target pixels per screen pixel
};

}  // namespace engine::gl
