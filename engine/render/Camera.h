#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the scene. Left-handed like the rest of the engine: the camera looks along its transform's +z
// with +y up. Screen points are in pixels from the bottom left of the target (the screen, or the target
// texture when one is set); viewport points run 0..1 over the camera's rect; the z of a screen or viewport
// point is the distance in world units in front of the camera.
class Camera : public Component {
public:
    // The first enabled camera, in creation order, whose object is tagged "MainCamera"; none otherwise.
    static Camera* main();
    // Every enabled camera of the current world, in creation order.
    static std::vector<Camera*> allCameras();

    float fieldOfView() const { return fieldOfView_; }  // vertical, in degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    // Half the view's height in world units when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s);

    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    // Cameras draw from low depth to high.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { targetTexture_ = std::move(t); }

    // The part of the target drawn to, normalised (0,0,1,1 is all of it).
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& r);
    // The same in pixels of the target.
    Rect pixelRect() const;
    void SetPixelRect(const Rect& r);
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Size of what the camera draws into: the target texture, or the screen.
    int targetWidth() const;
    int targetHeight() const;

    // View matrix (world to camera space, +z forward) and projection to GL clip space (depth -1..1).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // A ray from the near plane through a screen point (x, y in pixels; z ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at distance 1 (perspective) or absolute (orthographic).
    Vector2 HalfExtents() const;

    float fieldOfView_ = 60.f;
    float near_ = 0.3f;
    float far_ = 1000.f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.f;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.f};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    float depth_ = 0.f;
    int cullingMask_ = -1;
    std::shared_ptr<RenderTexture> targetTexture_;
    Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
