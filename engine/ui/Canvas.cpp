/*
 * Keeps a canvas's drawing settings and, for an overlay root, works out the transform and rect
 * that cover the screen. The canvas registers with the world's UI system in Awake and leaves it in
 * OnDestroy. Setters store a value and mark the canvas stale, while the scale factor and the root
 * are computed anew at each query.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Canvas, -50);

void Canvas::Awake() {
    UIBehaviour::Awake();
    UISystem& ui = UISystem::Of(gameObject().world());
    // A canvas takes touches from its first frame.
    EventSystem::Of(gameObject().world());
    sequence_ = ui.NextSequence();
    // The overlay placement waits for the first rebuild or corner query: a canvas made in code may
    // still be switched to world space.
    ui.RegisterCanvas(*this);
}

void Canvas::OnDestroy() {
    // Find may return null, in which case there is nothing to unregister from.
    if (UISystem* ui = UISystem::Find(gameObject().world())) ui->UnregisterCanvas(*this);
    UIBehaviour::OnDestroy();
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    MarkStale();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    MarkStale();
}

void Canvas::SetOverrideSorting(bool value) {
    overrideSorting_ = value;
    MarkStale();
}

void Canvas::SetReferencePixelsPerUnit(float v) {
    // Written as !(v > 0) so that NaN, which fails every comparison, is rejected too.
    if (!(v > 0) || !std::isfinite(v)) {
        Log::Error("Canvas '" + gameObject().name() +
                   "': reference pixels per unit must be positive; ignored");
        return;
    }
    referencePixelsPerUnit_ = v;
    MarkStale();
}

// An enabled scaler wins only on a root canvas; a nested canvas reports its own stored factor.
float Canvas::scaleFactor() const {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled() && isRootCanvas())
        return scaler->ComputeScaleFactor(ScreenSize());
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0) || !std::isfinite(factor)) {
        Log::Error("Canvas '" + gameObject().name() + "': scale factor must be positive; ignored");
        return;
    }
    scaleFactor_ = factor;
    MarkStale();
}

// Climbs to the top without stopping at the first match, so the outermost enabled canvas wins.
// Parents without a RectTransform are stepped over. With no enabled canvas above, the result is
// this canvas, even when it is disabled itself.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Of(t->gameObject());
        if (!rt) continue;
        if (Canvas* c = rt->canvasOnObject_; c && c->enabled()) root = c;
    }
    return root;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

bool Canvas::drivesRoot() const {
    return enabled() && renderMode_ == RenderMode::ScreenSpaceOverlay && isRootCanvas();
}

Vector2 Canvas::RootSize() const {
    float s = scaleFactor();
    // A zero or NaN factor becomes 1, so the division below stays defined.
    if (!(s > 0)) s = 1;
    // A screen of 1248 x 2688 at factor 2 gives a rect of 624 x 1344 units.
    return ScreenSize() / s;
}

void Canvas::DriveRootTransform() {
    Transform& t = transform();
    float s = scaleFactor();
    if (!(s > 0)) s = 1;
    Vector3 pos(ScreenSize() * 0.5f, 0.f);
    Vector3 scale(s, s, s);
    if (Transform* p = t.parent()) {
        Vector3 ps = p->lossyScale();
        // Divides out the parent's world scale: with a parent at 2 and a factor of 3 the local
        // scale is 1.5, which makes 3 on screen. An axis where the parent's scale is 0 takes the
        // plain factor.
        scale = Vector3(ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, ps.z != 0 ? s / ps.z : s);
    }
    // Each part is written only when it differs, so a canvas already in place causes no transform
    // changes. The position limit is on the squared distance: 1e-8 means 0.0001 units.
    if (t.localScale() != scale) t.SetLocalScale(scale);
    if (t.rotation() != Quaternion(1, 0, 0, 0)) t.SetRotation(Quaternion(1, 0, 0, 0));
    if (Vec3::SqrMagnitude(t.position() - pos) > 1e-8f) t.SetPosition(pos);
    RectTransform& rt = rectTransform();
    // Both anchors are the same point, so sizeDelta is the full size of the rect.
    rt.anchorMin_ = Vector2(0);
    rt.anchorMax_ = Vector2(0);
    rt.pivot_ = Vector2(0.5f);
    rt.sizeDelta_ = RootSize();
    rt.anchoredPosition_ = Vector2(pos);
}

void Canvas::ForceUpdateCanvases() {
    if (!World::Exists()) return;
    UISystem::Get().Rebuild();
}

}  // namespace engine::ui
