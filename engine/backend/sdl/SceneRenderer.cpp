/*
 * Draws the world through each enabled camera, those with a target texture first so that the
 * screen's cameras can show the result. Render picks the lights and, below full render scale, a
 * smaller picture that is stretched onto the screen at the end. For each camera, Gather turns
 * visible renderers into sorted opaque and transparent items, and DrawItems walks them with the
 * sky in between; outlines come last. Items keep pointers to materials, meshes and matrices, so
 * these must stay put from Gather to the last draw. GL state is shared with the Device, and each
 * pass leaves the depth function at GL_LESS for the next.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine::gl {
namespace {

constexpr int kGeometryQueue = 2000;
constexpr int kTransparentQueue = 3000;
// Queues from here on go to the transparent list and blend without writing depth: 2500 is still
// opaque, 2501 is not.
constexpr int kFirstTransparentQueue = 2501;
// Outline widths are given in pixels of the portrait reference's width.
constexpr float kReferenceWidth = 1248.f;

// A linear scan that gives null when the property is absent, so callers choose the default. The
// pointer leads into the material's own list and holds only while that list is unchanged.
const Color* FindColor(const Material& m, std::string_view name) {
    for (auto& p : m.colors())
        if (p.name == name) return &p.value;
    return nullptr;
}
const float* FindFloat(const Material& m, std::string_view name) {
    for (auto& p : m.floats())
        if (p.name == name) return &p.value;
    return nullptr;
}
const Material::TextureProperty* FindTexture(const Material& m, std::string_view name) {
    for (auto& p : m.textures())
        if (p.name == name) return &p;
    return nullptr;
}

// A plane is (n, w) with dot(n, p) + w >= 0 on the inner side, and r is how far the box reaches
// along n. With n = (1, 0, 0), w = 1, centre x = -3 and extent 1 the sum is -3 + 1 + 1 = -1, so
// the box is out. The planes need no normalising, since all terms scale alike. A box beyond a
// corner of the frustum may pass, which costs a draw but loses nothing.
bool OutsideFrustum(const Vector4 planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        Vector3 n(planes[i]);
        float r = b.extents.x * std::abs(n.x) + b.extents.y * std::abs(n.y) + b.extents.z * std::abs(n.z);
        if (glm::dot(n, b.center) + planes[i].w + r < 0) return true;
    }
    return false;
}

// Corners and uv run in the same order around the quad, starting at the bottom left. Each call
// adds four vertices, which is what the device's quad drawing counts on.
void PutQuad(std::vector<DynamicVertex>& out, const Vector3 corner[4], const Vector2 uv[4], const Color& c) {
    for (int i = 0; i < 4; ++i)
        out.push_back({corner[i].x, corner[i].y, corner[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
}

}  // namespace

SceneRenderer::SceneRenderer(Device& device) : device_(device) {
    // Stands in for the first slot of a mesh renderer that has no materials at all.
    defaultMaterial_ = Material::Create();
    defaultMaterial_->name = "Default-Material";
}

SceneRenderer::~SceneRenderer() {
    ReleaseScaled();
}

// Also used after a failed setup and when the scale returns to full. The function pointer test
// lets the destructor run where GL functions were not loaded.
void SceneRenderer::ReleaseScaled() {
    if (DeleteFramebuffers) {
        if (scaled_.framebuffer) DeleteFramebuffers(1, &scaled_.framebuffer);
        if (scaledColor_) DeleteTextures(1, &scaledColor_);
        if (scaledDepth_) DeleteRenderbuffers(1, &scaledDepth_);
    }
    scaled_ = {};
    scaledColor_ = scaledDepth_ = 0;
}

bool SceneRenderer::EnsureScaled(int width, int height) {
    // The same size is the usual case from frame to frame, and nothing is rebound then. Otherwise
    // the names are reused and only their storage is made anew.
    if (scaled_.framebuffer && scaled_.width == width && scaled_.height == height) return true;
    if (!scaled_.framebuffer) {
        GenFramebuffers(1, &scaled_.framebuffer);
        GenTextures(1, &scaledColor_);
        GenRenderbuffers(1, &scaledDepth_);
    }
    // The raw BindTexture below goes past the device's own BindTexture0, so the device is told to
    // drop what it believes is bound.
    device_.ForgetBoundTexture();
    BindTexture(GL_TEXTURE_2D, scaledColor_);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    BindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
    RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    BindFramebuffer(GL_FRAMEBUFFER, scaled_.framebuffer);
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledColor_, 0);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scaledDepth_);
    scaled_.width = width;
    scaled_.height = height;
    if (CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("[Render] The scaled scene picture cannot be drawn into; the scene draws at full size");
        // Zeroes the recorded size too, so a picture that could not be completed is not taken for
        // a ready one by the test at the top.
        ReleaseScaled();
        return false;
    }
    return true;
}

void SceneRenderer::Render(World& world, const ScreenTarget& screen) {
    stats_ = {};
    // The cached material state holds a GL texture name, and that can change between frames
    // without the material's version changing, as when a sprite is uploaded to a new copy. So the
    // cache starts empty each frame.
    resolvedFor_ = nullptr;
    settings_ = &RenderSettings::Of(world);
    RenderRegistry* registry = world.FindService<RenderRegistry>();
    cameras_.clear();
    if (registry)
        for (Camera* c : registry->cameras())
            if (c->isActiveAndEnabled()) cameras_.push_back(c);
    // Cameras drawing into textures go first so the screen's cameras can show their pictures; then by
    // depth, creation order breaking ties (an insertion sort: stable, and the list is short).
    auto before = [](const Camera* a, const Camera* b) {
        // Compares strictly, so equal cameras are not swapped and keep the registry's order.
        bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth() < b->depth();
    };
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && before(cameras_[j], cameras_[j - 1]); --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    GatherLights(world);

    // The screen's cameras draw into the scaled picture when there is one.
    const float scale = settings_->renderScale();
    ScreenTarget target = screen;
    if (scale < 1.f && screen.width > 0 && screen.height > 0) {
        // Rounded, and at least one pixel. A width of 1366 at scale 0.75 is 1024.5 and becomes
        // 1025.
        int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.width) * scale)));
        int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.height) * scale)));
        if (EnsureScaled(w, h)) target = scaled_;
    } else if (scaled_.framebuffer) {
        ReleaseScaled();
    }
    // Taken from the rounded sizes and not from the scale itself, so that a full-screen viewport
    // covers the smaller picture exactly: 1025 / 1366 brings 1366 back to 1025. Without a scaled
    // picture both are 1.
    scaleX_ = screen.width > 0 ? static_cast<float>(target.width) / static_cast<float>(screen.width) : 1.f;
    scaleY_ = screen.height > 0 ? static_cast<float>(target.height) / static_cast<float>(screen.height) : 1.f;

    bool screenDrawn = false;
    for (Camera* c : cameras_) {
        if (!c->targetTexture()) screenDrawn = true;
        RenderCamera(world, *c, target);
    }
    if (screenDrawn && target.framebuffer != screen.framebuffer) {
        // The scissor test also clips blits, so it has to be off for the picture to reach the
        // whole screen.
        Disable(GL_SCISSOR_TEST);
        BindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
        BindFramebuffer(GL_DRAW_FRAMEBUFFER, screen.framebuffer);
        BlitFramebuffer(0, 0, target.width, target.height, 0, 0, screen.width, screen.height,
                        GL_COLOR_BUFFER_BIT, GL_LINEAR);
        BindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    }
    if (!screenDrawn) {
        // No camera draws the screen: it shows black, as a build with no camera does.
        BindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
        Viewport(0, 0, screen.width, screen.height);
        Disable(GL_SCISSOR_TEST);
        ClearColor(0, 0, 0, 1);
        device_.SetDepth(true, true);
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
}

void SceneRenderer::GatherLights(World& world) {
    lights_.count = 0;
    lights_.pointMask = 0;
    lights_.spotMask = 0;
    // Values for a world without a directional light: the sky still gets a direction, but the
    // black colour gives no sun.
    lights_.sunDirection = Vec3::Normalized(Vector3(0.3f, -0.8f, 0.5f));
    lights_.sunColor = Vector3(0);
    RenderRegistry* registry = world.FindService<RenderRegistry>();
    if (!registry) return;
    // Directional lights first, then by intensity; the shader takes four.
    const Light* chosen[4] = {nullptr, nullptr, nullptr, nullptr};
    // Strict, so of two equal lights the one registered first stays ahead.
    auto better = [](const Light* a, const Light* b) {
        bool da = a->type() == LightType::Directional, db = b->type() == LightType::Directional;
        if (da != db) return da;
        return a->intensity() > b->intensity();
    };
    int n = 0;
    for (const Light* l : registry->lights()) {
        if (!l->isActiveAndEnabled() || l->intensity() <= 0) continue;
        // Insertion into a list of at most four, best first. Starting at 4 when the list is full
        // lets the last entry drop out without being moved. With 5, 3, 2, 1 in place a light of
        // intensity 4 passes 1, 2 and 3 and leaves 5, 4, 3, 2; one weaker than all four stays at 4
        // and is not stored.
        int at = n < 4 ? n : 4;
        while (at > 0 && better(l, chosen[at - 1])) {
            if (at < 4) chosen[at] = chosen[at - 1];
            --at;
        }
        if (at < 4) chosen[at] = l;
        if (n < 4) ++n;
    }
    bool sunSet = false;
    for (int i = 0; i < n; ++i) {
        const Light& l = *chosen[i];
        Color c = l.color() * l.intensity();
        Vector3 dir = l.direction();
        bool directional = l.type() == LightType::Directional;
        // Directional lights: the vector towards the light and no fall-off; others: position, reach and
        // cone (a cone edge of -2 lets everything through).
        lights_.position[i] = directional ? Vector4(-dir, 0.f) : Vector4(l.position(), 1.f);
        // The shader compares cosines, so the full angle is halved first: 60 degrees gives cos 30,
        // about 0.866.
        float edge = l.type() == LightType::Spot ? std::cos(l.spotAngle() * 0.5f * Mathf::Deg2Rad) : -2.f;
        lights_.direction[i] = Vector4(dir, edge);
        // The fourth part holds one over the range, which ReachMask and QueueSplitByPointLights
        // turn back into a range. Zero or negative ranges get 1e6, a reach of a millionth of a
        // unit.
        lights_.color[i] = Vector4(c.r, c.g, c.b, l.range() > 0 ? 1.f / l.range() : 1e6f);
        lights_.cullingMask[i] = l.cullingMask();
        // Spot lights are set in both masks: pointMask means "has a position and a reach", and
        // spotMask picks out those with a cone. Code that wants plain point lights has to take the
        // spots out.
        if (!directional) lights_.pointMask |= 1 << i;
        if (l.type() == LightType::Spot) lights_.spotMask |= 1 << i;
        // Directional lights sort to the front by intensity, so the first one met here is the
        // strongest and becomes the sky's sun.
        if (!sunSet && l.type() == LightType::Directional) {
            lights_.sunDirection = dir;
            lights_.sunColor = Vector3(c.r, c.g, c.b);
            sunSet = true;
        }
    }
    lights_.count = n;
}

// Tells which lights can touch a box, one bit per gathered light. Directional lights have no reach
// to test and always count. The box is taken as the sphere around it: extents (3, 4, 0) give
// radius 5, so a light of range 10 counts at distance 14 but not at 16.
int SceneRenderer::ReachMask(const Bounds& b) const {
    int mask = 0;
    const float radius = Vec3::Magnitude(b.extents);
    for (int i = 0; i < lights_.count; ++i) {
        if (!(lights_.pointMask & (1 << i))) {
            mask |= 1 << i;
            continue;
        }
        // Light fades to nothing at its range: one whose reach misses the bounding sphere adds nothing.
        float range = 1.f / lights_.color[i].w;
        if (Vec3::Distance(b.center, Vector3(lights_.position[i])) < range + radius) mask |= 1 << i;
    }
    return mask;
}

// Packs the chosen lights to the front of the arrays, because the shader variant knows them by
// position and not by gathered index. With light 0 directional, 1 a spot and 2 a point, pointMask
// is 6 and spotMask 2; mask 7 splits into 1, 4 and 2, and they are sent in the order 0, 2, 1.
void SceneRenderer::SetObjectLights(int mask) {
    const SurfaceUniforms& u = device_.su();
    Vector4 position[4], direction[4], color[4];
    int n = 0;
    // Directional lights, then point lights, then spot lights, each in the order gathered (the order of the
    // variant's LightLayout).
    const int kinds[3] = {mask & ~lights_.pointMask, mask & lights_.pointMask & ~lights_.spotMask,
                          mask & lights_.spotMask};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < lights_.count; ++i) {
            if (!(kinds[k] & (1 << i))) continue;
            position[n] = lights_.position[i];
            direction[n] = lights_.direction[i];
            color[n] = lights_.color[i];
            ++n;
        }
    // With no lights the old uniform values stay, which is fine as the layout for none has no
    // light to read them for.
    if (n == 0) return;
    Uniform4fv(u.lightPosition, n, glm::value_ptr(position[0]));
    Uniform4fv(u.lightDirection, n, glm::value_ptr(direction[0]));
    Uniform4fv(u.lightColor, n, glm::value_ptr(color[0]));
}

// Counts the same three groups that SetObjectLights sends, so both must split the mask in the same
// way, or the shader would read a light as the wrong type.
int SceneRenderer::LayoutOf(int mask) const {
    const int points = mask & lights_.pointMask & ~lights_.spotMask, spots = mask & lights_.spotMask;
    return Device::LightLayout(std::popcount(static_cast<unsigned>(mask & ~lights_.pointMask)),
                               std::popcount(static_cast<unsigned>(points)),
                               std::popcount(static_cast<unsigned>(spots)));
}

// Keeps the lights whose culling mask has the object's layer bit: layer 5 needs bit 0x20.
int SceneRenderer::LightMaskFor(int layer) const {
    int mask = 0;
    for (int i = 0; i < lights_.count; ++i)
        if (lights_.cullingMask[i] & (1 << layer)) mask |= 1 << i;
    return mask;
}

void SceneRenderer::RenderCamera(World& world, const Camera& camera, const ScreenTarget& screen) {
    CameraView view;
    view.camera = &camera;
    GLuint framebuffer = screen.framebuffer;
    if (const auto& texture = camera.targetTexture()) {
        GpuTarget* target = device_.resources().TargetOf(*texture);
        // A target that cannot be had drops this camera for the frame; nothing has been bound or
        // counted yet.
        if (!target) return;
        framebuffer = target->framebuffer;
        view.toScreen = false;
    }
    Rect px = camera.pixelRect();
    // The camera's rectangle is in pixels of the real screen, so only cameras for the screen are
    // scaled down with the smaller picture. A texture camera already counts in pixels of its
    // target.
    if (view.toScreen) px = Rect(px.x * scaleX_, px.y * scaleY_, px.width * scaleX_, px.height * scaleY_);
    view.viewportX = static_cast<int>(std::lround(px.x));
    view.viewportY = static_cast<int>(std::lround(px.y));
    view.viewportWidth = static_cast<int>(std::lround(px.width));
    view.viewportHeight = static_cast<int>(std::lround(px.height));
    if (view.viewportWidth <= 0 || view.viewportHeight <= 0) return;
    ++stats_.cameras;

    const Transform& t = camera.transform();
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.viewProj = view.projection * view.view;
    view.position = t.position();
    Quaternion rot = t.rotation();
    view.right = rot * Vec3::right;
    view.up = rot * Vec3::up;
    view.forward = rot * Vec3::forward;

    BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Viewport(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    // Clear ignores the viewport and obeys the scissor, so without this a camera with a partial
    // view would wipe the pictures of the others.
    Enable(GL_SCISSOR_TEST);
    Scissor(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    // Clear also obeys the depth and colour write masks, and the previous camera's transparent
    // pass leaves depth writing off. Both are opened before the switch below.
    device_.SetDepth(true, true);
    ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color& bg = camera.backgroundColor();
    const std::shared_ptr<Material>& sky = settings_->skybox();
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
            // The background colour remains visible when no sky material is set or no sky program
            // can be had.
            ClearColor(bg.r, bg.g, bg.b, 1);
            Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            // The screen stays opaque, while a texture keeps the background's alpha so that it can
            // be laid over something else.
            ClearColor(bg.r, bg.g, bg.b, view.toScreen ? 1.f : bg.a);
            Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    // Frustum planes of the view (Gribb and Hartmann), for culling by bounds.
    const Matrix4x4& m = view.viewProj;
    // Matrices are stored by column, so a row is collected across the four columns. Row 3 plus row
    // 0 says clip.w + clip.x >= 0, the left side; the other five follow in the same way.
    auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    frustum_[0] = row(3) + row(0);
    frustum_[1] = row(3) - row(0);
    frustum_[2] = row(3) + row(1);
    frustum_[3] = row(3) - row(1);
    frustum_[4] = row(3) + row(2);
    frustum_[5] = row(3) - row(2);

    // view is a local, so SetViewUniforms, which reads it through view_, may only run before this
    // method returns.
    view_ = &view;
    // The stamp stands for this camera's view. UseSurface gets it with each program and answers
    // through stale whether that program still needs the view uniforms.
    viewStamp_ = device_.NewStamp();
    auto gatherStart = std::chrono::steady_clock::now();
    Gather(world, view);
    stats_.gatherSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - gatherStart).count();
    // Gather can upload sprites, which binds textures behind the device's back. The quads and
    // instances are complete only after Gather, so their uploads must follow it and precede the
    // draws.
    device_.ForgetBoundTexture();
    device_.UploadQuads();
    device_.UploadInstances(meshParticles_.data(), static_cast<uint32_t>(meshParticles_.size()));
    SetFogMode();
    DrawItems(opaque_, view);
    // The sky after the opaque geometry, at the far plane: only the pixels nothing covers are shaded.
    if (camera.clearFlags() == CameraClearFlags::Skybox && sky) DrawSky(view, *sky);
    DrawItems(transparent_, view);
    if (afterTransparent) afterTransparent(world, view);
    if (view.toScreen && outlinesEnabled_) DrawOutlines(world, view, screen);
    Disable(GL_SCISSOR_TEST);
}

void SceneRenderer::DrawSky(const CameraView& view, const Material& sky) {
    const Material::TextureProperty* a = FindTexture(sky, "_Tex");
    const Material::TextureProperty* b = FindTexture(sky, "_Tex2");
    bool hasA = a && a->texture && a->texture->hasPicture();
    bool hasB = b && b->texture && b->texture->hasPicture();
    const float* transition = FindFloat(sky, "_CubemapTransition");
    const float* fog = FindFloat(sky, "_FogIntensity");
    float blend = transition ? *transition : 0.f, fogIntensity = fog ? *fog : 0.f;
    int variant = (hasA ? Device::kSkyPanoramaA : 0) | (hasB ? Device::kSkyPanoramaB : 0) |
                  (blend > 0 ? Device::kSkyBlend : 0) | (fogIntensity > 0 ? Device::kSkyFog : 0);
    Program* program = device_.sky(variant);
    // Falls back to the plain sky when the wanted variant is not available, and draws none when
    // that is missing too.
    if (!program) program = device_.sky(0);
    if (!program) return;
    Program& p = *program;
    p.Use();
    // Dropping the translation keeps the sky centred on the camera, however far it travels.
    Matrix4x4 rotationOnly = Matrix4x4(glm::mat3(view.view));
    Matrix4x4 projection = view.projection;
    // An orthographic camera looks the same way at every pixel, which would give one flat sky
    // colour, so a 60 degree perspective is used for the sky alone.
    if (view.camera->orthographic())
        projection = glm::perspectiveLH_NO(60.f * Mathf::Deg2Rad, view.camera->aspect(), 0.3f, 1000.f);
    Matrix4x4 inverse = glm::inverse(projection * rotationOnly);
    UniformMatrix4fv(p.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    const Color* tint = FindColor(sky, "_TintColor");
    Color tc = tint ? *tint : Color(0.5f, 0.5f, 0.5f, 0.5f);
    Uniform3f(p.Uniform("uTint"), tc.r, tc.g, tc.b);
    const float* exposure = FindFloat(sky, "_Exposure");
    Uniform1f(p.Uniform("uExposure"), exposure ? *exposure : 1.f);
    Uniform1f(p.Uniform("uTransition"), blend);
    Uniform1f(p.Uniform("uFogIntensity"), fogIntensity);
    const Color& fc = settings_->fogColor();
    Uniform3f(p.Uniform("uFogColor"), fc.r, fc.g, fc.b);
    Uniform3f(p.Uniform("uSunDirection"), lights_.sunDirection.x, lights_.sunDirection.y,
              lights_.sunDirection.z);
    Uniform3f(p.Uniform("uSunColor"), lights_.sunColor.x, lights_.sunColor.y, lights_.sunColor.z);
    // Unit 1 is bound directly, and unit 0 must be active again before BindTexture0, which the
    // rest of the renderer relies on.
    ActiveTexture(GL_TEXTURE1);
    BindTexture(GL_TEXTURE_2D,
                hasB ? device_.resources().TextureOf(b->texture.get()) : device_.resources().whiteTexture());
    ActiveTexture(GL_TEXTURE0);
    device_.BindTexture0(hasA ? device_.resources().TextureOf(a->texture.get())
                              : device_.resources().whiteTexture());
    Uniform1i(p.Uniform("uSkyA"), 0);
    Uniform1i(p.Uniform("uSkyB"), 1);
    device_.SetDepth(true, false);
    // The sky lies at the far plane, where its depth equals the cleared value. GL_LESS would
    // reject all of it, so equality is let through for this draw and GL_LESS put back after it.
    DepthFunc(GL_LEQUAL);
    device_.SetBlend(Blend::Off);
    device_.SetCull(false);
    BindVertexArray(device_.emptyVertexArray());
    // No vertex buffer feeds these three vertices; the shader has to place them itself. The empty
    // vertex array is there because core profiles refuse to draw without one.
    DrawArrays(GL_TRIANGLES, 0, 3);
    DepthFunc(GL_LESS);
    ++stats_.drawCalls;
}

// Rebuilds the lists for one camera. The outline lists are cleared here too, before the registry
// test, because AddMesh adds to them and DrawOutlines reads them after the draws.
void SceneRenderer::Gather(World& world, const CameraView& view) {
    opaque_.clear();
    transparent_.clear();
    meshParticles_.clear();
    outlineRenderers_.clear();
    outlineRequests_.clear();
    device_.ClearQuads();
    RenderRegistry* registry = world.FindService<RenderRegistry>();
    if (!registry) return;
    const int cullingMask = view.camera->cullingMask();
    for (const Renderer* r : registry->renderers()) {
        if (!r->isActiveAndEnabled()) continue;
        if (!(cullingMask & (1 << r->gameObject().layer()))) continue;
        if (auto* mr = dynamic_cast<const MeshRenderer*>(r)) {
            MeshFilter* filter = mr->meshFilter();
            Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
            if (!mesh) continue;
            const Bounds bounds = mr->bounds();
            if (OutsideFrustum(frustum_, bounds)) {
                ++stats_.culled;
                continue;
            }
            // The items keep the address of this matrix, so it must be one that lives on until
            // DrawItems has run, and the transform must not move in between.
            AddMesh(*r, *mesh, view, r->transform().localToWorldMatrix(), bounds);
        } else if (auto* pr = dynamic_cast<const ParticleSystemRenderer*>(r)) {
            AddParticles(*pr, view);
        } else if (auto* tr = dynamic_cast<const TrailRenderer*>(r)) {
            AddTrail(*tr, view);
        } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(r)) {
            if (OutsideFrustum(frustum_, sr->bounds())) {
                ++stats_.culled;
                continue;
            }
            AddSprite(*sr, view);
        }
    }
    // Opaque by material, so state changes are few, then front to back, so what hides is drawn before what
    // it hides, backdrops last; transparent back to front.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.backdrop != b.backdrop) return b.backdrop;
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        if (a.layout != b.layout) return a.layout < b.layout;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index < b.index;
    });
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Sorting order goes before distance: a sprite with order 1 covers one with order 0 even
        // when it is farther away.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.index < b.index;
    });
}

// The order of the tests matters: "Particles/Additive" has to be met before the general
// "Particles/" prefix, or it would blend as alpha. An unknown name is remembered, so its warning
// comes once per name.
SceneRenderer::Kind SceneRenderer::KindOf(const std::string& shader) {
    if (shader == "Standard" || shader.starts_with("Legacy Shaders/") || shader.starts_with("Mobile/"))
        return Kind::Lit;
    if (shader == "Unlit/Color" || shader == "Unlit/Texture") return Kind::Unlit;
    if (shader == "Unlit/Transparent" || shader == "Sprites/Default" || shader == "UI/Default")
        return Kind::Transparent;
    if (shader == "Particles/Additive") return Kind::ParticleAdditive;
    if (shader.starts_with("Particles/")) return Kind::ParticleAlpha;
    if (shader == "Outline") return Kind::Outline;
    if (shader.starts_with("Skybox/")) return Kind::Skip;
    if (std::find(unknownShaders_.begin(), unknownShaders_.end(), shader) == unknownShaders_.end()) {
        unknownShaders_.push_back(shader);
        Log::Warning("[Render] Shader '" + shader + "' is unknown to the renderer; drawn as Standard");
    }
    return Kind::Lit;
}

// Turns a material's named properties into plain values and keeps the last result, as neighbouring
// items often share a material. The reference leads to that one slot and changes with the next
// call for another material; a caller that alters or keeps the state has to copy it, as DrawItems
// does for quads.
const SceneRenderer::MaterialState& SceneRenderer::Resolve(const Material* material) {
    if (material == resolvedFor_ && material->version() == resolvedVersion_) return resolved_;
    resolvedFor_ = material;
    resolvedVersion_ = material->version();
    MaterialState& s = resolved_;
    s.kind = KindOf(material->shader());
    bool particle = s.kind == Kind::ParticleAlpha || s.kind == Kind::ParticleAdditive;
    int defaultQueue = (s.kind == Kind::Lit || s.kind == Kind::Unlit) ? kGeometryQueue : kTransparentQueue;
    // A negative queue on the material means the default of its kind; 0 and above are taken as
    // given.
    s.queue = material->renderQueue() >= 0 ? material->renderQueue() : defaultQueue;
    if (particle) {
        // Particle shaders double their tint so 0.5 grey is neutral.
        const Color* tint = FindColor(*material, "_TintColor");
        Color c = tint ? *tint : Color(0.5f, 0.5f, 0.5f, 0.5f);
        s.color = Color(c.r * 2, c.g * 2, c.b * 2, c.a * 2);
    } else {
        const Color* c = FindColor(*material, "_Color");
        s.color = c ? *c : Color::white();
    }
    const Material::TextureProperty* tex = FindTexture(*material, "_MainTex");
    // May upload the picture and gives the white texture when there is none, which ApplyMaterial
    // later recognises as untextured.
    s.texture = device_.resources().TextureOf(tex ? tex->texture.get() : nullptr);
    s.texST = tex ? Vector4(tex->scale, tex->offset) : Vector4(1, 1, 0, 0);
    const Color* e = FindColor(*material, "_EmissionColor");
    s.emission = e ? Vector3(e->r, e->g, e->b) : Vector3(0);
    const float* gloss = FindFloat(*material, "_Glossiness");
    s.specular = s.kind == Kind::Lit ? (gloss ? Mathf::Clamp01(*gloss) : 0.f) : 0.f;
    return s;
}

void SceneRenderer::AddMesh(const Renderer& r, Mesh& mesh, const CameraView& view, const Matrix4x4& model,
                            const Bounds& bounds) {
    const GpuMesh* gpu = device_.resources().MeshOf(mesh);
    if (!gpu) return;
    const auto& materials = r.sharedMaterials();
    const int subMeshes = mesh.subMeshCount();
    // Extra materials beyond the submeshes draw the last submesh again (an outline slot, say).
    const int slots = std::max(subMeshes, static_cast<int>(materials.size()));
    // Both conditions must hold: the light's culling mask takes the object's layer, and its reach
    // touches the bounds.
    const int lightMask = LightMaskFor(r.gameObject().layer()) & ReachMask(bounds);
    float distance = Vec3::Distance(view.position, Vector3(model[3]));
    // What the camera stands within (a ground, a wall) hides little and is hidden by most: it goes after
    // the rest of its queue, so the pixels the rest covers are not shaded twice.
    const bool backdrop = Vec3::Magnitude(bounds.extents) > Vec3::Distance(view.position, bounds.center);
    for (int i = 0; i < slots; ++i) {
        const Material* material = nullptr;
        if (i < static_cast<int>(materials.size()))
            material = materials[static_cast<size_t>(i)].get();
        else if (materials.empty() && i == 0)
            material = defaultMaterial_.get();
        if (!material) continue;
        const MaterialState& state = Resolve(material);
        if (state.kind == Kind::Skip) continue;
        if (state.kind == Kind::Outline) {
            // An outline material is not drawn as a surface: it only leaves a request for
            // DrawOutlines, which runs for cameras that draw to the screen.
            if (view.toScreen) {
                OutlineRequest req;
                req.firstRenderer = outlineRenderers_.size();
                req.rendererCount = 1;
                const Color* c = FindColor(*material, "_OutlineColor");
                const float* w = FindFloat(*material, "_OutlineWidth");
                req.color = c ? *c : Color::white();
                req.width = w ? *w : 2.f;
                outlineRenderers_.push_back(&r);
                outlineRequests_.push_back(req);
            }
            continue;
        }
        Mesh::SubMesh sm = mesh.GetSubMesh(std::min(i, subMeshes - 1));
        // A submesh that reaches past the uploaded indices is left out, since the draw would read
        // beyond the buffer.
        if (sm.indexCount == 0 || sm.indexStart + sm.indexCount > static_cast<uint32_t>(gpu->indexCount))
            continue;
        Item item;
        item.type = ItemType::Mesh;
        item.queue = state.queue;
        item.material = material;
        item.renderer = &r;
        item.mesh = gpu;
        item.model = &model;
        item.indexStart = static_cast<GLsizei>(sm.indexStart);
        item.indexCount = static_cast<GLsizei>(sm.indexCount);
        item.lightMask = lightMask;
        item.point = (lightMask & lights_.pointMask) != 0;
        item.layout = LayoutOf(lightMask);
        item.sortingOrder = r.sortingOrder();
        item.distance = distance;
        // The kind goes into the top byte and is mixed with the material's address. Equal
        // materials get equal keys and so lie side by side after sorting; the order among
        // different materials has no meaning.
        item.sortKey = (static_cast<uint64_t>(state.kind) << 56) ^ reinterpret_cast<uintptr_t>(material);
        item.backdrop = backdrop;
        if (state.queue >= kFirstTransparentQueue) {
            item.index = static_cast<uint32_t>(transparent_.size());
            // When the split has queued the parts itself, the whole item must not be added as
            // well, or the surface would be drawn twice.
            transparent_.push_back(item);
        } else if (item.point && state.kind == Kind::Lit && QueueSplitByPointLights(item, bounds, view)) {
            continue;
        } else {
            item.index = static_cast<uint32_t>(opaque_.size());
            opaque_.push_back(item);
        }
    }
}

// Makes one item of all quads added since first, so the caller reads quadCount before it adds any.
// Quads go into the transparent list whatever their queue; a lower queue merely draws them earlier
// there. A texture of 0 leaves the material's picture in place.
void SceneRenderer::AddQuadItem(const Renderer& r, const Material* material, uint32_t first, GLuint texture,
                                const Vector3& centre, const CameraView& view) {
    uint32_t count = device_.quadCount() - first;
    if (count == 0) return;
    Item item;
    item.type = ItemType::Quads;
    item.material = material;
    item.renderer = &r;
    item.first = first;
    item.count = count;
    item.texture = texture;
    item.queue = material ? Resolve(material).queue : kTransparentQueue;
    item.sortingOrder = r.sortingOrder();
    item.distance = Vec3::Distance(view.position, centre);
    item.index = static_cast<uint32_t>(transparent_.size());
    transparent_.push_back(item);
}

void SceneRenderer::AddParticles(const ParticleSystemRenderer& r, const CameraView& view) {
    const ParticleSystem* ps = r.particleSystem();
    if (!ps || ps->particleCount() == 0) return;
    Bounds b = ps->particleBounds();
    if (OutsideFrustum(frustum_, b)) {
        ++stats_.culled;
        return;
    }
    const Material* material = r.sharedMaterial().get();
    const bool local = ps->main().simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& toWorld = r.transform().localToWorldMatrix();
    const Particle* particles = ps->particles();
    const int n = ps->particleCount();

    if (r.renderMode() == ParticleSystemRenderMode::Mesh) {
        Mesh* mesh = r.mesh().get();
        const GpuMesh* gpu = mesh ? device_.resources().MeshOf(*mesh) : nullptr;
        if (!gpu) return;
        uint32_t first = static_cast<uint32_t>(meshParticles_.size());
        for (int i = 0; i < n; ++i) {
            const Particle& p = particles[i];
            // A position is a point, with w = 1 so that it takes the translation; a velocity
            // further down uses w = 0 and only turns and scales.
            Vector3 pos = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
            // Read from the right: the mesh is scaled to the particle's size, turned about the
            // viewing direction, then moved into place.
            Matrix4x4 m = glm::translate(Matrix4x4(1), pos) *
                          glm::mat4_cast(Quat::AngleAxis(p.rotation, view.forward)) *
                          glm::scale(Matrix4x4(1), Vector3(p.size));
            meshParticles_.push_back({m, p.color});
        }
        Item item;
        item.type = ItemType::MeshParticles;
        item.material = material;
        item.renderer = &r;
        item.mesh = gpu;
        item.indexStart = 0;
        item.indexCount = gpu->indexCount;
        item.first = first;
        item.count = static_cast<uint32_t>(n);
        item.queue = material ? Resolve(material).queue : kTransparentQueue;
        item.sortingOrder = r.sortingOrder();
        item.distance = Vec3::Distance(view.position, b.center);
        item.index = static_cast<uint32_t>(transparent_.size());
        transparent_.push_back(item);
        return;
    }

    auto& out = device_.quadVertices();
    const uint32_t first = device_.quadCount();
    static const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto mode = r.renderMode();
    for (int i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        Vector3 pos = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
        float half = p.size * 0.5f;
        Vector3 right, up;
        if (mode == ParticleSystemRenderMode::Stretch) {
            Vector3 vel = local ? Vector3(toWorld * Vector4(p.velocity, 0)) : p.velocity;
            Vector3 along = Vec3::ProjectOnPlane(vel, view.forward);
            // A particle at rest or flying straight at the camera has no direction on screen, and
            // normalising a vector near zero would give garbage, so the camera's up is used.
            if (Vec3::SqrMagnitude(along) < 1e-8f) along = view.up;
            // up is half the length of the quad. With size 1 and length scale 2 it is 1 long, so
            // the quad is 2 units long and 1 wide, and the shift by up below puts its front edge
            // on the particle.
            up = Vec3::Normalized(along) * (half * r.lengthScale());
            right = Vec3::Normalized(glm::cross(view.forward, up)) * half;
            pos -= up;  // the head sits at the particle, the tail behind it
        } else if (mode == ParticleSystemRenderMode::HorizontalBillboard) {
            right = Vector3(half, 0, 0);
            up = Vector3(0, 0, half);
        } else if (mode == ParticleSystemRenderMode::VerticalBillboard) {
            // The camera's right laid flat on the ground, so the quad turns with the camera but
            // stays upright.
            Vector3 flat = Vec3::Normalized(Vector3(view.right.x, 0, view.right.z));
            right = flat * half;
            up = Vector3(0, half, 0);
        } else {
            right = view.right * half;
            up = view.up * half;
        }
        if (p.rotation != 0 && mode != ParticleSystemRenderMode::Stretch) {
            // Turns both half axes within the quad's own plane. The minus sign makes positive
            // angles clockwise in a camera-facing quad: at 90 degrees c is 0 and s is -1, so right
            // becomes -up and up becomes the former right. Stretched quads are left out because
            // their direction comes from the velocity.
            float a = -p.rotation * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
            Vector3 r2 = right * c + up * s, u2 = up * c - right * s;
            right = r2;
            up = u2;
        }
        Vector3 corner[4] = {pos - right - up, pos + right - up, pos + right + up, pos - right + up};
        PutQuad(out, corner, uv, p.color);
    }
    const Material::TextureProperty* tex = material ? FindTexture(*material, "_MainTex") : nullptr;
    // Only a material without a picture gets the soft spot; 0 tells AddQuadItem and DrawItems to
    // keep the material's own.
    GLuint spot = tex && tex->texture ? 0 : device_.resources().particleTexture();
    AddQuadItem(r, material, first, spot, b.center, view);
}

void SceneRenderer::AddTrail(const TrailRenderer& r, const CameraView& view) {
    int n = r.positionCount();
    trailScratch_.clear();
    for (int i = n - 1; i >= 0; --i)
        trailScratch_.push_back(r.GetPosition(i));  // newest first
    // The ribbon reaches the object itself while it is still laying points.
    Vector3 here = r.transform().position();
    // The object's place is added only when it is farther than 0.0001 from the newest point, since
    // a segment of no length has no direction.
    if (r.emitting() && (trailScratch_.empty() || Vec3::SqrMagnitude(trailScratch_.front() - here) > 1e-8f))
        trailScratch_.insert(trailScratch_.begin(), here);
    const size_t count = trailScratch_.size();
    // One point makes no ribbon, and the division by count - 1 below needs at least two.
    if (count < 2) return;
    Bounds b = r.bounds();
    // Bounds without extent are not used to cull, as the ribbon can already have a length that
    // they do not show.
    if (b.extents != Vector3(0) && OutsideFrustum(frustum_, b)) {
        ++stats_.culled;
        return;
    }
    auto& out = device_.quadVertices();
    const uint32_t first = device_.quadCount();
    // Gives half the ribbon's width at a point, square to both the ribbon and the line to the
    // camera, so its flat side faces the viewer. The tangent spans both neighbours, or one at the
    // ends. When the ribbon points straight at the camera the cross product vanishes and the
    // camera's right is taken.
    auto sideAt = [&](size_t i, float width) {
        const Vector3& p = trailScratch_[i];
        Vector3 tangent = trailScratch_[std::min(i + 1, count - 1)] - trailScratch_[i > 0 ? i - 1 : 0];
        Vector3 side = glm::cross(tangent, view.position - p);
        float len = Vec3::Magnitude(side);
        side = len > 1e-6f ? side / len : view.right;
        return side * (width * 0.5f);
    };
    const float last = static_cast<float>(count - 1);
    for (size_t i = 0; i + 1 < count; ++i) {
        // t runs from 0 at the newest point to 1 at the oldest, and also serves as u. Start width
        // and colour are thus at the object. With 5 points the second segment goes from 0.25 to
        // 0.5.
        float t0 = static_cast<float>(i) / last, t1 = static_cast<float>(i + 1) / last;
        float w0 = Mathf::Lerp(r.startWidth(), r.endWidth(), t0) * r.widthMultiplier();
        float w1 = Mathf::Lerp(r.startWidth(), r.endWidth(), t1) * r.widthMultiplier();
        Color c0 = Color::Lerp(r.startColor(), r.endColor(), t0);
        Color c1 = Color::Lerp(r.startColor(), r.endColor(), t1);
        // Both ends are worked out by point index, so the end of one segment and the start of the
        // next get the same two corners and the ribbon has no gaps.
        Vector3 s0 = sideAt(i, w0), s1 = sideAt(i + 1, w1);
        const Vector3& p0 = trailScratch_[i];
        const Vector3& p1 = trailScratch_[i + 1];
        out.push_back({p0.x - s0.x, p0.y - s0.y, p0.z - s0.z, t0, 0, c0.r, c0.g, c0.b, c0.a});
        out.push_back({p1.x - s1.x, p1.y - s1.y, p1.z - s1.z, t1, 0, c1.r, c1.g, c1.b, c1.a});
        out.push_back({p1.x + s1.x, p1.y + s1.y, p1.z + s1.z, t1, 1, c1.r, c1.g, c1.b, c1.a});
        out.push_back({p0.x + s0.x, p0.y + s0.y, p0.z + s0.z, t0, 1, c0.r, c0.g, c0.b, c0.a});
    }
    AddQuadItem(r, r.sharedMaterial().get(), first, 0, b.center, view);
}

void SceneRenderer::AddSprite(const SpriteRenderer& r, const CameraView& view) {
    Sprite* sprite = r.sprite().get();
    if (!sprite) return;
    Rect q = r.localRect();
    const Matrix4x4& m = r.transform().localToWorldMatrix();
    Vector3 corner[4] = {
        Vector3(m * Vector4(q.xMin(), q.yMin(), 0, 1)), Vector3(m * Vector4(q.xMax(), q.yMin(), 0, 1)),
        Vector3(m * Vector4(q.xMax(), q.yMax(), 0, 1)), Vector3(m * Vector4(q.xMin(), q.yMax(), 0, 1))};
    // Flipping swaps the uv ends and leaves the corners alone, so the shape and its place do not
    // change. Unflipped u runs from 0 to 1, flipped from 1 to 0.
    float u0 = r.flipX() ? 1.f : 0.f, u1 = 1.f - u0;
    float v0 = r.flipY() ? 1.f : 0.f, v1 = 1.f - v0;
    Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const uint32_t first = device_.quadCount();
    PutQuad(device_.quadVertices(), corner, uv, r.color());
    GLuint texture = device_.resources().TextureOf(sprite);
    AddQuadItem(r, r.sharedMaterial().get(), first, texture, Vector3(m[3]), view);
}

// The number is multiplied by kFogUnit in ApplyMaterial to pick the shader variant, so 0 for no
// fog and the order 1 to 3 must agree with the device's variants.
void SceneRenderer::SetFogMode() {
    fogMode_ = 0;
    if (!settings_->fog()) return;
    switch (settings_->fogMode()) {
        case FogMode::Linear:
            fogMode_ = 1;
            break;
        case FogMode::Exponential:
            fogMode_ = 2;
            break;
        case FogMode::ExponentialSquared:
            fogMode_ = 3;
            break;
    }
}

// Sends what is the same for all objects of one camera. Uniforms belong to a program, so this has
// to run once for each program and view, right after UseSurface has bound it and reported it
// stale.
void SceneRenderer::SetViewUniforms() {
    const CameraView& view = *view_;
    const SurfaceUniforms& u = device_.su();
    UniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    Uniform3f(u.cameraPosition, view.position.x, view.position.y, view.position.z);
    Color ambient = settings_->ambientLight() * settings_->ambientIntensity();
    Uniform3f(u.ambient, ambient.r, ambient.g, ambient.b);
    const Color& fc = settings_->fogColor();
    Uniform3f(u.fogColor, fc.r, fc.g, fc.b);
    Uniform3f(u.fogParams, settings_->fogDensity(), settings_->fogStartDistance(),
              settings_->fogEndDistance());
}

// Binds the shader variant for a material and sets its uniforms, texture, blending, depth and
// culling. Returns true when the program or the view changed, which tells DrawItems that the model
// and lights it sent before can no longer be relied on.
bool SceneRenderer::ApplyMaterial(const MaterialState& m, int layout) {
    int variant = 0;
    if (m.kind == Kind::Lit) variant = Device::kLit | (m.specular > 0 ? Device::kSpecular : 0) | layout;
    // Additive particles fade to nothing rather than to the fog colour, so they take no fog.
    if (m.texture && m.texture != device_.resources().whiteTexture()) variant |= Device::kTextured;
    if (m.kind != Kind::ParticleAdditive) variant += fogMode_ * Device::kFogUnit;
    // Has to be read before UseSurface, which changes the variant it is compared with.
    bool switched = variant != device_.surfaceVariant();
    bool stale = false;
    device_.UseSurface(variant, viewStamp_, stale);
    if (stale) SetViewUniforms();
    switched = switched || stale;
    const SurfaceUniforms& u = device_.su();
    Uniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    Uniform4f(u.texST, m.texST.x, m.texST.y, m.texST.z, m.texST.w);
    Uniform3f(u.emission, m.emission.x, m.emission.y, m.emission.z);
    Uniform1f(u.specular, m.specular);
    device_.BindTexture0(m.texture ? m.texture : device_.resources().whiteTexture());
    bool transparent = m.queue >= kFirstTransparentQueue;
    switch (m.kind) {
        case Kind::ParticleAdditive:
            device_.SetBlend(Blend::Additive);
            break;
        case Kind::ParticleAlpha:
        case Kind::Transparent:
            device_.SetBlend(Blend::Alpha);
            break;
        default:
            device_.SetBlend(transparent ? Blend::Alpha : Blend::Off);
            break;
    }
    bool particle = m.kind == Kind::ParticleAlpha || m.kind == Kind::ParticleAdditive;
    // Transparent surfaces and particles are still hidden by opaque ones but write no depth, so
    // they do not cut holes into what is drawn behind or after them.
    device_.SetDepth(true, !transparent && !particle);
    // Closed surfaces skip their back faces; sprites, trails and particles are flat and must show
    // from both sides.
    device_.SetCull(m.kind == Kind::Lit || m.kind == Kind::Unlit);
    ++stats_.materialChanges;
    return switched;
}

// Draws the items in the order given and sends only what changed since the one before. The
// current... variables mirror what the bound program and vertex array hold, so a branch that binds
// something else has to reset those it upsets; a missed reset would draw with the last object's
// matrix or lights.
void SceneRenderer::DrawItems(std::vector<Item>& items, const CameraView& view) {
    if (items.empty()) return;
    static const Matrix4x4 identity(1.f);
    static const glm::mat3 identity3(1.f);
    static const MaterialState particleDefault = [] {
        MaterialState s;
        s.kind = Kind::ParticleAlpha;
        s.queue = kTransparentQueue;
        s.color = Color::white();
        return s;
    }();
    const Material* current = nullptr;
    bool haveCurrent = false;
    int currentLayout = 0;
    GLuint currentMeshVao = 0;
    // Per-object uniforms as last sent to the bound program; a program switch forgets them.
    int currentLightMask = -1;
    const Matrix4x4* currentModel = nullptr;
    bool scissored = false;
    auto apply = [&](const MaterialState& state, int layout = 0) {
        if (ApplyMaterial(state, layout)) {
            currentLightMask = -1;
            currentModel = nullptr;
        }
    };
    for (const Item& item : items) {
        // Parts made by QueueSplitByPointLights narrow the scissor. The flag makes the next
        // ordinary item restore the camera's rectangle once, without a GL call for each item.
        if (!item.scissor.empty()) {
            Scissor(item.scissor.x, item.scissor.y, item.scissor.width, item.scissor.height);
            scissored = true;
        } else if (scissored) {
            Scissor(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
            scissored = false;
        }
        if (item.type == ItemType::Quads) {
            // Sprites, particles and trails are unlit; a sprite's picture replaces the material's.
            MaterialState state = item.material ? Resolve(item.material) : particleDefault;
            if (state.kind == Kind::Lit || state.kind == Kind::Unlit) {
                state.kind = Kind::Transparent;
                // Raised into the transparent range so that ApplyMaterial turns depth writing off
                // for a quad whose material belongs to an opaque queue.
                state.queue = std::max(state.queue, kFirstTransparentQueue);
            }
            if (!item.material) state.texture = device_.resources().whiteTexture();
            if (item.texture) {
                state.texture = item.texture;
                state.texST = Vector4(1, 1, 0, 0);
            }
            apply(state);
            haveCurrent = false;
            const SurfaceUniforms& u = device_.su();
            // Quad vertices are already in world space, so the model is the identity. Its static
            // address marks it as sent, and a run of quads with the same program sends it once.
            if (currentModel != &identity) {
                UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
                UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
                currentModel = &identity;
            }
            device_.DrawQuads(item.first, item.count);
            // Drawing quads uses the device's own vertex array, so the next mesh must bind its
            // array again.
            currentMeshVao = 0;
            ++stats_.drawCalls;
            continue;
        }
        if (item.type == ItemType::MeshParticles) {
            MaterialState state = item.material ? Resolve(item.material) : particleDefault;
            if (state.kind == Kind::Lit) state.kind = Kind::Unlit;
            // One instanced draw: the model and the particle's colour per instance, times the material's.
            apply(state);
            haveCurrent = false;
            bool stale = false;
            // Setting the instanced bit binds another program, and uniforms sent by apply stayed
            // with the former one, so colour, texture transform and emission are sent again. The
            // texture, blending and depth state belong to the context and still hold.
            device_.UseSurface(device_.surfaceVariant() | Device::kInstanced, viewStamp_, stale);
            if (stale) SetViewUniforms();
            const SurfaceUniforms& u = device_.su();
            Uniform4f(u.color, state.color.r, state.color.g, state.color.b, state.color.a);
            Uniform4f(u.texST, state.texST.x, state.texST.y, state.texST.z, state.texST.w);
            Uniform3f(u.emission, state.emission.x, state.emission.y, state.emission.z);
            device_.DrawInstanced(*item.mesh, item.first, item.count);
            ++stats_.drawCalls;
            currentMeshVao = 0;
            currentModel = nullptr;
            currentLightMask = -1;
            continue;
        }
        // The layout is part of the test because the same material needs another shader variant
        // when the number or type of its lights changes.
        if (!haveCurrent || item.material != current || item.layout != currentLayout) {
            apply(item.material ? Resolve(item.material) : particleDefault, item.layout);
            current = item.material;
            currentLayout = item.layout;
            haveCurrent = true;
        }
        const SurfaceUniforms& u = device_.su();
        if (item.lightMask != currentLightMask) {
            SetObjectLights(item.lightMask);
            currentLightMask = item.lightMask;
        }
        if (currentMeshVao != item.mesh->vertexArray) {
            BindVertexArray(item.mesh->vertexArray);
            currentMeshVao = item.mesh->vertexArray;
        }
        if (currentModel != item.model) {
            UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(*item.model));
            // The inverse transpose keeps normals square to the surface under uneven scale, where
            // the model matrix itself would tilt them.
            glm::mat3 normal = glm::inverseTranspose(glm::mat3(*item.model));
            UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
            currentModel = item.model;
        }
        DrawElements(GL_TRIANGLES, item.indexCount, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(item.indexStart) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    if (scissored) Scissor(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    // Leaving a mesh's array bound would let a later element buffer binding change that mesh.
    BindVertexArray(0);
}

SceneRenderer::PixelRect SceneRenderer::ScreenRect(const Vector3& lo, const Vector3& hi,
                                                   const CameraView& view) const {
    PixelRect whole{view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose low or high on each axis, which visits all eight corners.
        Vector4 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1.f);
        Vector4 clip = view.viewProj * corner;
        // Behind or at the camera a corner has no place on screen: the box may cover all of it.
        if (clip.w <= 1e-4f) return whole;
        float x = clip.x / clip.w, y = clip.y / clip.w;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    auto toPixel = [](float ndc, int origin, int size) {
        // Limiting the value to -2..2 keeps a corner far off screen from overflowing the
        // conversion to int, and it still falls outside the viewport, where the clipping below
        // cuts it off.
        return static_cast<float>(origin) +
               (std::clamp(ndc, -2.f, 2.f) * 0.5f + 0.5f) * static_cast<float>(size);
    };
    // A pixel of margin each way: rasterisation takes pixels whose centres are inside.
    int px0 = static_cast<int>(std::floor(toPixel(x0, view.viewportX, view.viewportWidth))) - 1;
    int py0 = static_cast<int>(std::floor(toPixel(y0, view.viewportY, view.viewportHeight))) - 1;
    int px1 = static_cast<int>(std::ceil(toPixel(x1, view.viewportX, view.viewportWidth))) + 1;
    int py1 = static_cast<int>(std::ceil(toPixel(y1, view.viewportY, view.viewportHeight))) + 1;
    px0 = std::max(px0, whole.x), py0 = std::max(py0, whole.y);
    px1 = std::min(px1, whole.x + whole.width), py1 = std::min(py1, whole.y + whole.height);
    return {px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
}

// Cuts a large surface into a rectangle that point and spot lights reach and up to four around it
// that they do not, so the costly variant runs on few pixels. Returns true when it has queued the
// parts itself; on false nothing was queued and the caller adds the whole item.
bool SceneRenderer::QueueSplitByPointLights(const Item& whole, const Bounds& bounds, const CameraView& view) {
    const int64_t viewportArea = static_cast<int64_t>(view.viewportWidth) * view.viewportHeight;
    const PixelRect all = ScreenRect(bounds.min(), bounds.max(), view);
    const int64_t allArea = static_cast<int64_t>(all.width) * all.height;
    // Small objects are cheap to shade whole; drawing them several times would cost more vertices.
    if (allArea * 16 < viewportArea) return false;
    // The part of the screen the point lights can reach: each light's box of reach within the bounds.
    int rx0 = INT32_MAX, ry0 = INT32_MAX, rx1 = INT32_MIN, ry1 = INT32_MIN;
    const Vector3 lo = bounds.min(), hi = bounds.max();
    for (int i = 0; i < lights_.count; ++i) {
        if (!(whole.lightMask & lights_.pointMask & (1 << i))) continue;
        const Vector3 at(lights_.position[i]);
        const float range = 1.f / lights_.color[i].w;
        // The light's box of reach cut to the object's bounds; if any axis comes out reversed the
        // two do not meet.
        Vector3 a = glm::max(lo, at - Vector3(range)), b = glm::min(hi, at + Vector3(range));
        if (a.x > b.x || a.y > b.y || a.z > b.z) continue;
        PixelRect r = ScreenRect(a, b, view);
        if (r.empty()) continue;
        rx0 = std::min(rx0, r.x), ry0 = std::min(ry0, r.y);
        rx1 = std::max(rx1, r.x + r.width), ry1 = std::max(ry1, r.y + r.height);
    }
    rx0 = std::max(rx0, all.x), ry0 = std::max(ry0, all.y);
    rx1 = std::min(rx1, all.x + all.width), ry1 = std::min(ry1, all.y + all.height);
    const PixelRect lit{rx0, ry0, std::max(0, rx1 - rx0), std::max(0, ry1 - ry0)};
    // Once the lit part takes more than half of the object's rectangle, the saving no longer pays
    // for the extra draws.
    if (static_cast<int64_t>(lit.width) * lit.height * 2 > allArea) return false;
    auto queue = [this](const Item& item) {
        opaque_.push_back(item);
        opaque_.back().index = static_cast<uint32_t>(opaque_.size() - 1);
    };
    Item part = whole;
    // Without point lights the layout has to be worked out again, since it chooses the shader
    // variant and must agree with the mask.
    part.lightMask = whole.lightMask & ~lights_.pointMask;
    part.point = false;
    part.layout = LayoutOf(part.lightMask);
    if (lit.empty()) {
        queue(part);
        return true;
    }
    // Outside the lit part the point lights add exactly nothing (they fade to zero at their range).
    Item inside = whole;
    inside.scissor = lit;
    queue(inside);
    // Above, below, left and right of the lit part, without overlap, so no pixel is shaded twice.
    // For an object at 0, 0 of 800 x 600 with 200 x 100 lit at 300, 200 the bands are 800 x 300,
    // 800 x 200, 300 x 100 and 300 x 100; with the lit part they add up to 480000 pixels, the
    // whole area.
    const PixelRect bands[4] = {
        {all.x, lit.y + lit.height, all.width, all.y + all.height - (lit.y + lit.height)},
        {all.x, all.y, all.width, lit.y - all.y},
        {all.x, lit.y, lit.x - all.x, lit.height},
        {lit.x + lit.width, lit.y, all.x + all.width - (lit.x + lit.width), lit.height}};
    for (const PixelRect& band : bands) {
        if (band.empty()) continue;
        part.scissor = band;
        queue(part);
    }
    return true;
}

// Handles the requests left by outline materials in AddMesh together with those of Outline
// components added here. Each request is a range of indices into outlineRenderers_ and not a
// pointer, since that list may move as it grows.
void SceneRenderer::DrawOutlines(World& world, const CameraView& view, const ScreenTarget& screen) {
    RenderRegistry* registry = world.FindService<RenderRegistry>();
    const int cullingMask = view.camera->cullingMask();
    if (registry) {
        for (const Outline* o : registry->outlines()) {
            if (!o->isActiveAndEnabled() || o->width() <= 0 || o->color().a <= 0) continue;
            OutlineRequest req;
            req.firstRenderer = outlineRenderers_.size();
            // The renderers of the object and its active children (as Outline::CollectRenderers gives
            // them, without building a list each frame).
            o->gameObject().VisitDepthFirst(false, [&](const GameObject& g) {
                for (const auto& c : g.components()) {
                    auto* r = dynamic_cast<const MeshRenderer*>(c.get());
                    if (r && r->alive() && r->isActiveAndEnabled() && (cullingMask & (1 << g.layer())))
                        outlineRenderers_.push_back(r);
                }
                return true;
            });
            req.rendererCount = outlineRenderers_.size() - req.firstRenderer;
            req.color = o->color();
            req.width = o->width();
            req.mode = static_cast<int>(o->mode());
            if (req.rendererCount > 0) outlineRequests_.push_back(req);
        }
    }
    if (outlineRequests_.empty()) return;

    // Each outline marks its object in the stencil with its own value, then draws the pushed-out shape
    // where that mark is not: a rim of the outline's width around the whole object, children included.
    Program& program = device_.outline();
    const Device::OutlineUniforms& u = device_.outlineUniforms();
    program.Use();
    UniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    Uniform2f(u.viewportSize, static_cast<float>(view.viewportWidth),
              static_cast<float>(view.viewportHeight));
    // Measured on the picture being drawn, so a rim keeps its look when the scene is scaled. On a
    // target 624 pixels wide the factor is 0.5, and a width of 4 becomes 2 pixels.
    const float pixelsPerUnit = static_cast<float>(screen.width) / kReferenceWidth;
    Enable(GL_STENCIL_TEST);
    StencilMask(0xFF);
    device_.SetCull(false);
    int mark = 0;
    auto drawRenderers = [&](const OutlineRequest& req) {
        for (size_t i = 0; i < req.rendererCount; ++i) {
            // The cast holds because both places that fill the list add mesh renderers only.
            const auto* mr = static_cast<const MeshRenderer*>(outlineRenderers_[req.firstRenderer + i]);
            MeshFilter* filter = mr->meshFilter();
            Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
            const GpuMesh* gpu = mesh ? device_.resources().MeshOf(*mesh) : nullptr;
            if (!gpu) continue;
            const Matrix4x4& model = mr->transform().localToWorldMatrix();
            UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
            glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
            UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
            BindVertexArray(gpu->vertexArray);
            DrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
        }
    };
    for (const OutlineRequest& req : outlineRequests_) {
        // The stencil has 8 bits and 0 means unmarked, so there are 255 marks. The next request
        // clears the stencil and starts again at 1, which is possible because finished outlines no
        // longer need their marks.
        if (++mark > 255) {
            ClearStencil(0);
            Clear(GL_STENCIL_BUFFER_BIT);
            mark = 1;
        }
        ++stats_.outlines;
        const auto mode = static_cast<OutlineMode>(req.mode);
        // The mark covers the whole object whatever hides it.
        StencilFunc(GL_ALWAYS, mark, 0xFF);
        StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        device_.SetDepth(false, false);
        device_.SetBlend(Blend::Off);
        Uniform1f(u.radius, 0.f);
        drawRenderers(req);
        ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        Uniform4f(u.color, req.color.r, req.color.g, req.color.b, req.color.a);
        device_.SetBlend(Blend::Alpha);
        // From here on the stencil is only read, so the rim cannot alter the mark it is tested
        // against.
        StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        if (mode == OutlineMode::OutlineAndSilhouette || mode == OutlineMode::SilhouetteOnly) {
            // The hidden parts of the object filled with the colour.
            StencilFunc(GL_ALWAYS, mark, 0xFF);
            device_.SetDepth(true, false);
            // GL_GREATER passes only where something nearer is already in the depth buffer, which
            // is just where the object is hidden.
            DepthFunc(GL_GREATER);
            drawRenderers(req);
            DepthFunc(GL_LESS);
        }
        if (mode == OutlineMode::SilhouetteOnly) continue;
        // Draws the widened shape except where the mark lies, leaving only the rim. The mode then
        // decides whether the rim shows in front of the scene, behind it, or regardless of depth.
        StencilFunc(GL_NOTEQUAL, mark, 0xFF);
        if (mode == OutlineMode::OutlineVisible) {
            device_.SetDepth(true, false);
            DepthFunc(GL_LEQUAL);
        } else if (mode == OutlineMode::OutlineHidden) {
            device_.SetDepth(true, false);
            DepthFunc(GL_GREATER);
        } else {
            device_.SetDepth(false, false);
        }
        // At least one pixel, so a thin outline does not vanish on a small target.
        Uniform1f(u.radius, std::max(1.f, req.width * pixelsPerUnit));
        drawRenderers(req);
        // Needed in each round, as the next request or the next camera counts on GL_LESS.
        DepthFunc(GL_LESS);
    }
    StencilFunc(GL_ALWAYS, 0, 0xFF);
    Disable(GL_STENCIL_TEST);
    BindVertexArray(0);
}

}  // namespace engine::gl
