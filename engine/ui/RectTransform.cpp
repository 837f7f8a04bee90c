/*
 * Computes a UI object's rect from its anchors, pivot and size delta, and drives the Transform's
 * local x and y from the result. Setters change the fields and end in Changed(), which writes the
 * driven position and marks the UI stale. World-space queries first run SyncChain(), which repeats
 * that work from the root down. The last driven position, parent and world position are remembered
 * after each write, and Adopt() compares against them to tell an outside write from the rect's
 * own.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(RectTransform, -100);

namespace {
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A NaN or infinity would spread through ComputeRect() into the rects of the children, so a setter
// that gets false here returns with its old value kept.
bool CheckFinite(const RectTransform& rt, const char* what, Vector2 v) {
    if (Finite(v)) return true;
    Log::Error(std::string("RectTransform '") + rt.gameObject().name() + "': " + what +
               " is not a finite value; ignored");
    return false;
}
}  // namespace

RectTransform* RectTransform::Of(const GameObject& go) {
    // The component query keeps its answers on each component, so this costs pointer compares each frame.
    return go.GetComponent<RectTransform>();
}

void RectTransform::OnEnable() {
    if (UISystem* ui = UISystem::Find(gameObject().world())) ui->MarkStale();
}

void RectTransform::OnDisable() {
    if (UISystem* ui = UISystem::Find(gameObject().world())) ui->MarkStale();
}

void RectTransform::OnDestroy() {
    if (UISystem* ui = UISystem::Find(gameObject().world())) ui->MarkStale();
}

// Casts the component to each role once, so readers of entries() test a pointer instead of
// casting. The component must be fully constructed by now, or the casts to its derived types give
// null. A repeated registration changes nothing.
void RectTransform::Register(UIBehaviour& b) {
    for (auto& e : entries_)
        if (e.behaviour == &b) return;
    Entry e{};
    e.behaviour = &b;
    e.graphic = dynamic_cast<Graphic*>(&b);
    e.group = dynamic_cast<CanvasGroup*>(&b);
    e.canvas = dynamic_cast<Canvas*>(&b);
    e.mask = dynamic_cast<RectMask2D*>(&b);
    e.selectable = dynamic_cast<Selectable*>(&b);
    e.layoutController = dynamic_cast<LayoutController*>(&b);
    e.layout = dynamic_cast<ILayoutElement*>(&b);
    e.pointer = dynamic_cast<IPointerHandler*>(&b);
    e.drag = dynamic_cast<IDragHandler*>(&b);
    entries_.push_back(e);
    if (e.canvas) canvasOnObject_ = e.canvas;
}

void RectTransform::Unregister(UIBehaviour& b) {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.behaviour == &b; }),
        entries_.end());
    if (canvasOnObject_ == &b) canvasOnObject_ = nullptr;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? Of(p->gameObject()) : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (const RectTransform* rt = this; rt; rt = rt->parentRect())
        if (rt->canvasOnObject_ && rt->canvasOnObject_->enabled()) return rt->canvasOnObject_;
    return nullptr;
}

Canvas* RectTransform::rootCanvasOnObject() const {
    return canvasOnObject_ && canvasOnObject_->drivesRoot() ? canvasOnObject_ : nullptr;
}

// With an 800x600 parent, anchors (0,0) to (1,1), sizeDelta (-20,-20) and a centred pivot, the
// size is 780x580 and the rect starts at (-390,-290). A root canvas ignores its anchors and
// sizeDelta.
Rect RectTransform::ComputeRect(const Rect* parent) const {
    Vector2 size;
    if (Canvas* c = rootCanvasOnObject())
        size = c->RootSize();
    else if (parent)
        size = (anchorMax_ - anchorMin_) * parent->size() + sizeDelta_;
    else
        size = sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Recurses up to a root canvas or to an object without a parent rect. Nothing is cached, so the
// cost grows with depth.
Rect RectTransform::rect() const {
    if (rootCanvasOnObject()) return ComputeRect(nullptr);
    RectTransform* p = parentRect();
    if (!p) return ComputeRect(nullptr);
    Rect pr = p->rect();
    return ComputeRect(&pr);
}

// The point that anchoredPosition counts from, in the parent's pivot-relative space. In a centred
// 800x600 parent, both anchors at (1,1) give (400,300), the top-right corner; anchors (0,0) to
// (1,1) with a centred pivot give (0,0).
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    return parent.min() + parent.size() * (anchorMin_ + pivot_ * (anchorMax_ - anchorMin_));
}

// Does nothing before the first WriteDriven(), as there is no earlier position to compare with.
void RectTransform::Adopt(const Rect* parent) const {
    if (!hasDriven_ || !parent) return;
    const Transform& t = transform();
    Vector3 cur = t.localPosition();
    if (t.parent() != drivenParent_) {
        // Re-parented: keeping the world position (the usual SetParent) keeps the place on screen; a
        // re-parent that kept the local position keeps the anchored position.
        bool keptWorld = Vec3::SqrMagnitude(t.position() - drivenWorld_) < 1e-6f;
        if (keptWorld) anchoredPosition_ = Vector2(cur.x, cur.y) - AnchorReference(*parent);
        drivenParent_ = t.parent();
        lastDriven_ = Vector2(cur.x, cur.y);
        return;
    }
    // An exact compare is enough, because WriteDriven() stores the very target it drives to.
    if (cur.x == lastDriven_.x && cur.y == lastDriven_.y) return;
    anchoredPosition_ = Vector2(cur.x, cur.y) - AnchorReference(*parent);
    lastDriven_ = Vector2(cur.x, cur.y);
}

// A root canvas is left out because DriveRootTransform() handles its Transform. The Transform is
// written only when x or y differ, and its z is kept.
void RectTransform::WriteDriven(const Rect* parent) {
    if (!parent || rootCanvasOnObject()) return;
    Vector2 target = AnchorReference(*parent) + anchoredPosition_;
    Transform& t = transform();
    Vector3 cur = t.localPosition();
    if (cur.x != target.x || cur.y != target.y) t.SetLocalPosition(Vector3(target, cur.z));
    lastDriven_ = target;
    drivenParent_ = t.parent();
    drivenWorld_ = t.position();
    hasDriven_ = true;
}

void RectTransform::KeepDrivenWorld() const {
    if (hasDriven_) drivenWorld_ = transform().position();
}

void RectTransform::SyncChain() const {
    // Root first: each driven position needs its parent's rect.
    const RectTransform* chain[64];
    int n = 0;
    for (const RectTransform* rt = this; rt && n < 64; rt = rt->parentRect())
        chain[n++] = rt;
    Rect parent;
    bool hasParent = false;
    for (int i = n - 1; i >= 0; --i) {
        auto* rt = const_cast<RectTransform*>(chain[i]);
        // A root canvas starts a new space: dropping the parent keeps anchors above it from
        // affecting its rect.
        if (Canvas* c = rt->rootCanvasOnObject()) {
            c->DriveRootTransform();
            hasParent = false;
        }
        // Adopt comes before WriteDriven, which would otherwise overwrite an outside move before
        // it was taken in.
        rt->Adopt(hasParent ? &parent : nullptr);
        rt->WriteDriven(hasParent ? &parent : nullptr);
        parent = rt->ComputeRect(hasParent ? &parent : nullptr);
        hasParent = true;
    }
}

const Vector2& RectTransform::anchoredPosition() const {
    if (hasDriven_)
        if (RectTransform* p = parentRect()) {
            Rect pr = p->rect();
            Adopt(&pr);
        }
    return anchoredPosition_;
}

void RectTransform::Changed() {
    if (RectTransform* p = parentRect()) {
        Rect pr = p->rect();
        WriteDriven(&pr);
    }
    if (UISystem* ui = UISystem::Find(gameObject().world())) ui->MarkStale(transform());
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (!CheckFinite(*this, "anchorMin", v)) return;
    // Called for its side effect: a pending outside write must be converted with the old anchors,
    // since the new ones move the reference point. The other setters that call it do so for the
    // same reason.
    anchoredPosition();
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (!CheckFinite(*this, "anchorMax", v)) return;
    anchoredPosition();
    anchorMax_ = v;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    if (!CheckFinite(*this, "pivot", v)) return;
    anchoredPosition();
    pivot_ = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (!CheckFinite(*this, "anchoredPosition", v)) return;
    anchoredPosition_ = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (!CheckFinite(*this, "sizeDelta", v)) return;
    anchoredPosition();
    sizeDelta_ = v;
    Changed();
}

// Moves the lower-left corner and keeps the upper-right one. On one axis with sizeDelta 100, pivot
// 0.5 and position 0, going from -50 to -30 gives sizeDelta 80 and position 10, so offsetMax stays
// 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    if (!CheckFinite(*this, "offsetMin", v)) return;
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2(1) - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    if (!CheckFinite(*this, "offsetMax", v)) return;
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    Changed();
}

// Subtracts the part of the size that the anchors already span: 500 wide in an 800 wide parent
// with anchors 0 to 1 gives a sizeDelta of -300.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* p = parentRect();
    float parentSize = p ? p->rect().size()[i] : 0.f;
    Vector2 sd = sizeDelta_;
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromMax = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromMax ? 1.f : 0.f;
    anchoredPosition();
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // The pivot lies inside the rect, so its share of the size is added to the inset. With size
    // 40, inset 10 and pivot 0.5, the left edge gives 30 and the top edge gives -30.
    anchoredPosition_[axis] = fromMax ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
    Changed();
}

void RectTransform::Stretch() {
    anchoredPosition();
    anchorMin_ = Vector2(0);
    anchorMax_ = Vector2(1);
    sizeDelta_ = Vector2(0);
    anchoredPosition_ = Vector2(0);
    Changed();
}

Vector3 RectTransform::localPosition() const {
    float z = transform().localPosition().z;
    RectTransform* p = parentRect();
    if (!p || rootCanvasOnObject()) return transform().localPosition();
    Rect pr = p->rect();
    return Vector3(AnchorReference(pr) + anchoredPosition(), z);
}

void RectTransform::SetLocalPosition(const Vector3& pos) {
    Transform& t = transform();
    RectTransform* p = parentRect();
    if (!p || rootCanvasOnObject()) {
        t.SetLocalPosition(pos);
        return;
    }
    Rect pr = p->rect();
    anchoredPosition_ = Vector2(pos.x, pos.y) - AnchorReference(pr);
    Vector3 cur = t.localPosition();
    // Only z is written here; Changed() then drives x and y and keeps the z it finds.
    if (cur.z != pos.z) t.SetLocalPosition(Vector3(cur.x, cur.y, pos.z));
    Changed();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    SyncChain();
    GetLocalCorners(out);
    const Matrix4x4& m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        out[i] = Vector3(m * Vector4(out[i], 1.f));
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo(c[0]), hi(c[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, Vector2(c[i]));
        hi = glm::max(hi, Vector2(c[i]));
    }
    return Rect::MinMax(lo, hi);
}

// Carries the screen point and the +z direction into local space and intersects that ray with the
// plane z = 0. The direction has w = 0, so translation does not affect it. When the rect is seen
// edge-on there is no usable intersection: it returns false and leaves local unwritten.
bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    SyncChain();
    Matrix4x4 inv = glm::inverse(transform().localToWorldMatrix());
    Vector3 o = Vector3(inv * Vector4(screen, 0.f, 1.f));
    Vector3 d = Vector3(inv * Vector4(0.f, 0.f, 1.f, 0.f));
    if (std::abs(d.z) < 1e-8f) return false;
    float t = -o.z / d.z;
    local = Vector2(o.x + d.x * t, o.y + d.y * t);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine::ui
