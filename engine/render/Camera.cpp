/*
 * Derives a camera's view and converts points between world, viewport and screen space. Results
 * are worked out on each call from the transform, the lens settings, the normalised rect and the
 * current target size, so nothing needs refreshing when one of these changes. Viewport space is
 * the hub: screen conversions go through pixelRect(), world conversions through HalfExtents().
 * Enabling adds the camera to its world's render registry, which main() and allCameras() search,
 * and disabling removes it.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ScreenSize.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera, 0);

Camera* Camera::main() {
    RenderRegistry* r = RenderRegistry::FindCurrent();
    if (!r) return nullptr;
    for (Camera* c : r->cameras())
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderRegistry* r = RenderRegistry::FindCurrent();
    return r ? r->cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() {
    RenderRegistry::Of(gameObject().world()).Add(this);
}

void Camera::OnDisable() {
    if (auto* r = gameObject().world().FindService<RenderRegistry>()) r->Remove(this);
}

void Camera::SetFieldOfView(float degrees) {
    // The range test is negated so that NaN, which fails every ordered comparison, is refused too.
    // The next three setters use the same form.
    if (!(degrees > 0.f && degrees < 180.f)) {
        Log::Warning("Camera field of view " + FormatNumber(degrees) + " is outside (0, 180); keeping " +
                     FormatNumber(fieldOfView_));
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetNearClipPlane(float d) {
    if (!(d > 0.f)) {
        Log::Warning("Camera near clip plane must be positive; keeping " + FormatNumber(near_));
        return;
    }
    near_ = d;
}

void Camera::SetFarClipPlane(float d) {
    // Compared with the near plane as it is now, so when both planes move closer, set the near one
    // first: with near at 10, a far plane of 5 is refused.
    if (!(d > near_)) {
        Log::Warning("Camera far clip plane must lie beyond the near one; keeping " + FormatNumber(far_));
        return;
    }
    far_ = d;
}

void Camera::SetOrthographicSize(float s) {
    if (!(s > 0.f)) {
        Log::Warning("Camera orthographic size must be positive; keeping " + FormatNumber(orthographicSize_));
        return;
    }
    orthographicSize_ = s;
}

void Camera::SetRect(const Rect& r) {
    // Clipped to the target, so pixel maths never divides by a negative size.
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    // Edges are clamped rather than the size, so whatever sticks out is cut off: x -0.25 with
    // width 0.5 becomes x 0 with width 0.25. A negative width collapses to zero.
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    rect_ = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

int Camera::targetWidth() const {
    return targetTexture_ ? targetTexture_->width : render::ScreenWidth();
}
int Camera::targetHeight() const {
    return targetTexture_ ? targetTexture_->height : render::ScreenHeight();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

void Camera::SetPixelRect(const Rect& r) {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // A target without size would mean dividing by zero, so the old rect stays. Otherwise
    // fractions are stored: 400 pixels of 800 becomes 0.5, which reads back as 960 once the target
    // is 1920 wide.
    if (w <= 0 || h <= 0) return;
    SetRect({r.x / w, r.y / h, r.width / w, r.height / h});
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.f;
}

Vector2 Camera::HalfExtents() const {
    // With a 90 degree field of view halfH is 1, and a 1600 by 900 rect gives about (1.78, 1).
    // Perspective callers must still multiply by the depth.
    float halfH = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    return {halfH * aspect(), halfH};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Only position and rotation go in, so the transform's scale never stretches the view.
    Matrix4x4 camToWorld = glm::translate(Matrix4x4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(camToWorld);
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        Vector2 e = HalfExtents();
        return glm::orthoLH_NO(-e.x, e.x, -e.y, e.y, near_, far_);
    }
    return glm::perspectiveLH_NO(fieldOfView_ * Mathf::Deg2Rad, aspect(), near_, far_);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect p = pixelRect();
    float w = p.width > 0 ? p.width : 1.f, h = p.height > 0 ? p.height : 1.f;
    return {(s.x - p.x) / w, (s.y - p.y) / h, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Transform& t = transform();
    Quaternion rot = t.rotation();
    Vector2 e = HalfExtents();
    float nx = v.x * 2.f - 1.f, ny = v.y * 2.f - 1.f;
    if (orthographic_) {
        Vector3 local(nx * e.x, ny * e.y, near_);
        return Ray(t.position() + rot * local, rot * Vec3::forward);
    }
    // Because z is exactly 1, multiplying by near_ lands the origin on the near plane. Normalising
    // dir first would leave off-centre origins short of it.
    Vector3 dir(nx * e.x, ny * e.y, 1.f);
    return Ray(t.position() + rot * (dir * near_), rot * dir);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& w) const {
    const Transform& t = transform();
    Vector3 local = glm::inverse(t.rotation()) * (w - t.position());
    Vector2 e = HalfExtents();
    float nx, ny;
    if (orthographic_) {
        nx = local.x / e.x;
        ny = local.y / e.y;
    } else {
        // A point in the camera's plane has no projection; keep it finite and far off-screen.
        float z = std::abs(local.z) > 1e-7f ? local.z : (local.z < 0 ? -1e-7f : 1e-7f);
        nx = local.x / (z * e.x);
        ny = local.y / (z * e.y);
    }
    // Behind the camera z is negative and, in perspective, x and y come out mirrored about the
    // centre, so check z before using them. With half extents (1, 1), local (1, 0, 2) gives (0.75,
    // 0.5, 2).
    return {(nx + 1.f) * 0.5f, (ny + 1.f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const Transform& t = transform();
    Vector2 e = HalfExtents();
    float nx = v.x * 2.f - 1.f, ny = v.y * 2.f - 1.f;
    // Undoes WorldToViewportPoint: with the same extents (0.75, 0.5, 2) returns to local (1, 0,
    // 2). In perspective a z of 0 gives the camera's own position whatever x and y are.
    Vector3 local =
        orthographic_ ? Vector3(nx * e.x, ny * e.y, v.z) : Vector3(nx * e.x * v.z, ny * e.y * v.z, v.z);
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

}  // namespace engine
