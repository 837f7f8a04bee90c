/*
 * Finds what lies under a screen point and turns pointer calls into widget callbacks. PointerDown
 * stores a Press with the press and drag targets found at that moment; PointerMove, PointerUp and
 * PointerCancel look it up by pointer id and do nothing without one. The hit lists come from
 * UISystem and are refreshed before a press or click is resolved. Widget code runs through Deliver
 * and may destroy widgets or change presses_, so state is stored before a callback and checked
 * again after it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {
namespace {

// A point along +z (overlay canvases look down +z) in an entry's local space.
bool LocalHit(const HitEntry& h, Vector2 p, Vector2& local) {
    // Without rotation the mapping is only an offset and a scale: offset 100 and scale 2 turn
    // screen x 140 into local x 20.
    if (h.axisAligned) {
        local = Vector2((p.x - h.scaleOffset.z) / h.scaleOffset.x, (p.y - h.scaleOffset.w) / h.scaleOffset.y);
        return h.local.Contains(local);
    }
    // The third matrix column is the z direction in local space. The point slides along it to
    // local z 0, which gives t; a d.z near zero means the rect is seen edge-on and cannot be hit.
    Vector4 o = h.worldToLocal * Vector4(p, 0.f, 1.f);
    const Vector4& d = h.worldToLocal[2];
    if (std::abs(d.z) < 1e-8f) return false;
    float t = -o.z / d.z;
    local = Vector2(o.x + d.x * t, o.y + d.y * t);
    return h.local.Contains(local);
}

// Climbs from the hit object until a parent has no RectTransform. acceptsPointer is not asked
// here, so a non-interactable button is still found and keeps the press from handlers above it.
UIBehaviour* FindPointerTarget(GameObject& go) {
    for (Transform* t = &go.transform(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Of(t->gameObject());
        if (!rt) break;
        for (auto& e : rt->entries())
            if (e.pointer && e.behaviour->isActiveAndEnabled()) return e.behaviour;
    }
    return nullptr;
}

// Unlike the pointer search this one asks acceptsDrag, so a target that declines is passed over
// and one further up can take the drag.
UIBehaviour* FindDragTarget(GameObject& go) {
    for (Transform* t = &go.transform(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Of(t->gameObject());
        if (!rt) break;
        for (auto& e : rt->entries())
            if (e.drag && e.behaviour->isActiveAndEnabled() && e.drag->acceptsDrag()) return e.behaviour;
    }
    return nullptr;
}

IPointerHandler* AsPointer(UIBehaviour* b) {
    return b ? dynamic_cast<IPointerHandler*>(b) : nullptr;
}
IDragHandler* AsDrag(UIBehaviour* b) {
    return b ? dynamic_cast<IDragHandler*>(b) : nullptr;
}

}  // namespace

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Of(World& world) {
    UISystem::Of(world);
    EventSystem& es = world.GetService<EventSystem>();
    if (!es.world_) es.Attach(world);
    return es;
}

EventSystem& EventSystem::Get() {
    return Of(World::Current());
}

EventSystem* EventSystem::Find(World& world) {
    return world.FindService<EventSystem>();
}

// ui_ has to be set before the first pointer call, because ui() dereferences it unchecked.
void EventSystem::Attach(World& world) {
    world_ = &world;
    ui_ = &UISystem::Of(world);
    Input::Of(world).AddPointerHandler(*this, 0);
}

UISystem& EventSystem::ui() {
    return *ui_;
}

template <class F>
void EventSystem::Deliver(F&& f) {
    CallGuarded(f, [](const char* what) {
        Log::Error(std::string("EventSystem: a widget's pointer handler threw: ") + what);
    });
}

EventSystem::RaycastResult EventSystem::Raycast(Vector2 screen) {
    ui().EnsureFresh();
    return RaycastCurrent(screen);
}

// Overlay lists are walked backwards because later entries draw on top, and the first hit ends the
// search. World-space entries are tried only when no overlay entry is hit.
EventSystem::RaycastResult EventSystem::RaycastCurrent(Vector2 p) const {
    const auto& overlay = ui_->overlayHits();
    Vector2 local;
    for (auto b = overlay.rbegin(); b != overlay.rend(); ++b) {
        const auto& entries = (*b)->entries;
        for (size_t i = entries.size(); i-- > 0;) {
            const HitEntry& h = entries[i];
            // A cheap reject before the exact test. The upper edges are excluded, so with bounds 0
            // to 100 and 100 to 200 a point at x 100 belongs only to the second.
            if (p.x < h.bounds.x || p.y < h.bounds.y || p.x >= h.bounds.z || p.y >= h.bounds.w) continue;
            if (!LocalHit(h, p, local) || !h.graphic->HitTestLocal(local)) continue;
            return {h.graphic, (*b)->canvas, 0};
        }
    }
    const auto& world = ui_->worldHits();
    if (world.empty() || !rayProvider_) return {};
    Ray ray;
    if (!rayProvider_(p, ray)) return {};
    RaycastResult best;
    float bestT = std::numeric_limits<float>::max();
    for (const HitBatch* b : world)
        for (const HitEntry& h : b->entries) {
            // The w of 1 applies the translation to the origin, the w of 0 leaves it out of the
            // direction. The direction is not normalised afterwards, so t means the same along the
            // world ray for every entry and can be compared between differently scaled canvases.
            Vector3 o(h.worldToLocal * Vector4(ray.origin, 1.f));
            Vector3 d(h.worldToLocal * Vector4(ray.direction, 0.f));
            if (std::abs(d.z) < 1e-8f) continue;
            float t = -o.z / d.z;
            if (t < 0 || t > bestT) continue;
            Vector2 l(o.x + d.x * t, o.y + d.y * t);
            if (!h.local.Contains(l) || !h.graphic->HitTestLocal(l)) continue;
            // Equal distance: the later one draws on top.
            bestT = t;
            best = {h.graphic, b->canvas, t};
        }
    return best;
}

void EventSystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) {
    ui().EnsureFresh();
    out.clear();
    Vector2 local;
    const auto& overlay = ui_->overlayHits();
    for (auto b = overlay.rbegin(); b != overlay.rend(); ++b) {
        const auto& entries = (*b)->entries;
        for (size_t i = entries.size(); i-- > 0;) {
            const HitEntry& h = entries[i];
            if (p.x < h.bounds.x || p.y < h.bounds.y || p.x >= h.bounds.z || p.y >= h.bounds.w) continue;
            if (LocalHit(h, p, local) && h.graphic->HitTestLocal(local))
                out.push_back({h.graphic, (*b)->canvas, 0});
        }
    }
}

UIBehaviour* EventSystem::PressTargetAt(Vector2 screen) {
    RaycastResult hit = Raycast(screen);
    if (!hit) return nullptr;
    UIBehaviour* t = FindPointerTarget(hit.graphic->gameObject());
    IPointerHandler* h = AsPointer(t);
    return h && h->acceptsPointer() ? t : nullptr;
}

// Corners 0 and 2 are opposite, so their mean is the centre whatever the pivot or rotation: (10,
// 20) and (110, 60) give (60, 40).
Vector2 EventSystem::ScreenCentre(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    return Vector2((c[0] + c[2]) * 0.5f);
}

// The first check that fails supplies the reason; on success the string is left untouched.
bool EventSystem::CanTap(GameObject& widget, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!widget.alive() || !widget.activeInHierarchy()) return fail("it is hidden");
    RectTransform* rt = RectTransform::Of(widget);
    if (!rt) return fail("it is not a UI object");
    for (auto& e : rt->entries())
        if (e.selectable && e.behaviour->enabled() && !e.selectable->IsInteractable())
            return fail("it is not interactable");
    RaycastResult hit = Raycast(ScreenCentre(*rt));
    if (!hit) return fail("nothing takes a touch at its centre");
    GameObject& hitObject = hit.graphic->gameObject();
    // A hit on a descendant counts, as a button's label often covers its centre.
    if (!hitObject.transform().IsChildOf(&widget.transform()))
        return fail("'" + hitObject.name() + "' covers it");
    // The search may end above the widget: a plain image inside a button passes, because the
    // button takes the tap.
    IPointerHandler* h = AsPointer(FindPointerTarget(hitObject));
    if (!h) return fail("it takes no taps");
    if (!h->acceptsPointer()) return fail("it is not interactable");
    return true;
}

// True from a press that began on the UI until its release or cancel, even if the pointer has
// since moved off.
bool EventSystem::IsPointerOverUI(int pointerId) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.pointerId == pointerId; });
}

// selected_ changes before the callbacks, so they already see the new selection. OnDeselect may
// select another widget, in which case OnSelect for this one is skipped.
void EventSystem::SetSelected(Selectable* s) {
    Selectable* old = selected_.get();
    if (old == s) return;
    selected_ = s;
    Deliver([&] {
        if (old) old->OnDeselect();
        if (s && s->alive() && selected_ == s) s->OnSelect();
    });
}

// The result points into presses_ and is valid only until that vector changes, so look it up again
// after a callback.
EventSystem::Press* EventSystem::FindPress(int pointerId) {
    for (auto& p : presses_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

PointerEventData EventSystem::Data(const Press& pr, Vector2 position) const {
    PointerEventData d;
    d.pointerId = pr.pointerId;
    d.position = position;
    d.pressPosition = pr.pressPosition;
    d.delta = position - pr.lastPosition;
    if (UIBehaviour* t = pr.pressTarget.get()) d.pointerPress = &t->gameObject();
    return d;
}

bool EventSystem::PointerDown(const Pointer& p) {
    ui().EnsureFresh();
    RaycastResult hit = RaycastCurrent(p.position);
    if (!hit) {
        SetSelected(nullptr);
        return false;
    }
    GameObject& go = hit.graphic->gameObject();
    Press pr;
    pr.pointerId = p.id;
    pr.pressPosition = pr.lastPosition = p.position;
    // The target may be null, as for a plain image; the press is recorded all the same and the UI
    // still claims the pointer.
    UIBehaviour* target = FindPointerTarget(go);
    pr.pressTarget = target;
    pr.dragTarget = FindDragTarget(go);
    presses_.push_back(pr);
    PointerEventData data = Data(pr, p.position);

    // Selection moves before OnPointerDown, and a target that is no interactable Selectable clears
    // it. Those callbacks may destroy or disable the target, so it is checked again before the
    // press is delivered.
    auto* sel = dynamic_cast<Selectable*>(target);
    SetSelected(sel && sel->acceptsPointer() ? sel : nullptr);
    IPointerHandler* h = AsPointer(target);
    if (h && target->alive() && h->acceptsPointer()) Deliver([&] { h->OnPointerDown(data); });
    return true;
}

void EventSystem::PointerMove(const Pointer& p) {
    Press* pr = FindPress(p.id);
    if (!pr) return;
    // Built before lastPosition is updated, or delta would be zero: from (100, 50) to (103, 50) it
    // is (3, 0).
    PointerEventData data = Data(*pr, p.position);
    pr->lastPosition = p.position;
    UIBehaviour* drag = pr->dragTarget.get();
    IDragHandler* dh = AsDrag(drag);
    if (!dh) return;
    // With the default threshold of 10, a press at (100, 100) moved to (106, 108) has gone exactly
    // 10 and starts the drag; at (106, 107) it has gone about 9.2 and waits.
    if (!pr->dragging) {
        float moved = glm::length(p.position - pr->pressPosition);
        if (dh->useDragThreshold() && moved < dragThreshold_) return;
        if (!dh->acceptsDrag()) return;
        pr->dragging = true;
        UIBehaviour* press = pr->pressTarget.get();
        // When one widget is both targets, the press stays and its release can still click.
        if (press && press != drag) {
            // The drag takes the pointer over: the press ends without a click.
            pr->eligibleForClick = false;
            pr->pressTarget.reset();
            if (IPointerHandler* ph = AsPointer(press)) Deliver([&] { ph->OnPointerUp(data); });
        }
        if (drag->alive()) Deliver([&] { dh->OnBeginDrag(data); });
    }
    // The callbacks above may have changed presses_, so the old pointer cannot be used. The move
    // that begins a drag also delivers its first OnDrag.
    pr = FindPress(p.id);
    if (pr && pr->dragging && drag->alive()) Deliver([&] { dh->OnDrag(data); });
}

void EventSystem::PointerUp(const Pointer& p) {
    Press* pr = FindPress(p.id);
    if (!pr) return;
    // Copied and erased before any callback, so widget code no longer finds this press and cannot
    // invalidate the data in use.
    Press copy = *pr;
    presses_.erase(presses_.begin() + (pr - presses_.data()));
    EndPress(copy, p.position, true);
}

void EventSystem::PointerCancel(const Pointer& p) {
    Press* pr = FindPress(p.id);
    if (!pr) return;
    Press copy = *pr;
    presses_.erase(presses_.begin() + (pr - presses_.data()));
    // A cancelled pointer never clicks, but the widgets still get OnPointerUp and OnEndDrag so
    // they can leave their pressed or dragging state.
    EndPress(copy, copy.lastPosition, false);
}

void EventSystem::EndPress(Press& pr, Vector2 position, bool allowClick) {
    PointerEventData data = Data(pr, position);
    if (UIBehaviour* press = pr.pressTarget.get()) {
        IPointerHandler* h = AsPointer(press);
        if (h) Deliver([&] { h->OnPointerUp(data); });
        if (h && allowClick && pr.eligibleForClick && press->alive()) {
            // The release must land on the same target, on lists that show what the press changed.
            ui().EnsureFresh();
            RaycastResult hit = RaycastCurrent(position);
            UIBehaviour* up = hit ? FindPointerTarget(hit.graphic->gameObject()) : nullptr;
            // acceptsPointer is asked again because OnPointerUp may have made the widget
            // non-interactable.
            if (up == press && h->acceptsPointer()) Deliver([&] { h->OnPointerClick(data); });
        }
    }
    // After a drag took over from another widget, pressTarget is empty and only this part runs.
    if (pr.dragging)
        if (UIBehaviour* drag = pr.dragTarget.get())
            if (IDragHandler* dh = AsDrag(drag)) Deliver([&] { dh->OnEndDrag(data); });
}

}  // namespace engine::ui
