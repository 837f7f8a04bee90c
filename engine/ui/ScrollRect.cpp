/*
 * Moves a content rect inside a view rect by drag, glide, spring or a normalized position.
 * Everything is measured in the view's local space: ContentBounds gives the content's box there,
 * and CalculateOffset says how far it must shift to cover the view again. OnBeginDrag records the
 * starting points, OnDrag places the content from them, and LateUpdate measures speed during the
 * drag and spends it afterwards. Drags, LateUpdate and the normalized setters end in
 * NotifyIfMoved, which raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(ScrollRect, 0);

namespace {
// Past the edge the content follows the finger less and less.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of overStretching and stays below viewSize however far the finger
    // goes. Pulling 100 past the edge of a 200 view gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

// A critically damped spring towards target that takes about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // No overshoot past the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}
}  // namespace

RectTransform& ScrollRect::View() const {
    if (RectTransform* v = viewport_.get()) return *v;
    return rectTransform();
}

Rect ScrollRect::ViewRect() const {
    return View().rect();
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Bounds b;
    RectTransform* c = content_.get();
    // Without content the bounds are zero-sized at the origin.
    if (!c) return b;
    Vector3 viewCorners[4];
    View().GetWorldCorners(viewCorners);  // brings the view's placement up to date
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Matrix4x4 toView = glm::inverse(View().transform().localToWorldMatrix());
    b.min = Vector2(std::numeric_limits<float>::max());
    b.max = Vector2(-std::numeric_limits<float>::max());
    for (auto& w : corners) {
        Vector2 p(toView * Vector4(w, 1.f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Rect view = ViewRect();
    // With a view 100 tall, content 60 tall and a pivot y of 1, the excess is 40: min drops by 40
    // and max stays, so the content rests against the top. A pivot of 0.5 would add 20 at both
    // ends.
    Vector2 excess = view.size() - b.size();
    Vector2 pivot = c->pivot();
    for (int i = 0; i < 2; ++i)
        if (excess[i] > 0) {
            b.min[i] -= excess[i] * pivot[i];
            b.max[i] += excess[i] * (1 - pivot[i]);
        }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0);
    if (movementType_ == MovementType::Unrestricted || !content_) return offset;
    Bounds b = ContentBounds();
    Rect view = ViewRect();
    Vector2 lo = b.min + delta, hi = b.max + delta;
    const bool axes[2] = {horizontal_, vertical_};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        // ContentBounds is at least as large as the view, so a gap can open on one side only. With
        // a view of 0 to 100 and content of 10 to 210, the offset is -10.
        if (lo[i] > view.min()[i])
            offset[i] = view.min()[i] - lo[i];
        else if (hi[i] < view.max()[i])
            offset[i] = view.max()[i] - hi[i];
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // An axis that may not scroll keeps its current coordinate, whatever the caller worked out for
    // it.
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content_ || !isActiveAndEnabled()) return;
    // From the press, so the content stays under the finger over the drag threshold too.
    Vector2 local;
    if (!View().ScreenPointToLocal(e.pressPosition, local)) return;
    dragging_ = true;
    velocity_ = Vector2(0);
    pointerStart_ = local;
    contentStart_ = content_->anchoredPosition();
    // LateUpdate takes its first speed sample of the drag from here; an older position would show
    // up as a sudden jump in speed.
    prevPosition_ = contentStart_;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content_) return;
    Vector2 local;
    if (!View().ScreenPointToLocal(e.position, local)) return;
    // Worked out from the start of the drag rather than added up per event, so edge corrections
    // made on earlier events do not pile up.
    Vector2 position = contentStart_ + (local - pointerStart_);
    // The bounds are those of the content where it is now, so the delta passed is the step from
    // there to the wanted position.
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Rect view = ViewRect();
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0) position[i] -= RubberDelta(offset[i], view.size()[i]);
    }
    SetContentPosition(position);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2(0);
    UIBehaviour::OnDisable();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    float dt = static_cast<float>(gameObject().world().timeState().unscaledDelta);
    Vector2 offset = CalculateOffset(Vector2(0));
    Vector2 position = c->anchoredPosition();
    if (!dragging_ && (offset != Vector2(0) || velocity_ != Vector2(0)) && dt > 0) {
        for (int i = 0; i < 2; ++i) {
            if (movementType_ == MovementType::Elastic && offset[i] != 0) {
                float v = velocity_[i];
                // The target is the edge itself, found anew each frame from what is left of the
                // offset.
                position[i] = SmoothDamp(position[i], position[i] + offset[i], v, elasticity_, dt);
                velocity_[i] = std::abs(v) < 1 ? 0.f : v;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135. Below 1 it is cut to zero, as the decay
                // alone would never end.
                velocity_[i] *= std::pow(decelerationRate_, dt);
                if (std::abs(velocity_[i]) < 1) velocity_[i] = 0;
                position[i] += velocity_[i] * dt;
            } else {
                velocity_[i] = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // The content has to be moved first, because CalculateOffset reads its actual
            // placement; the second call then brings it back to the edge.
            SetContentPosition(position);
            position += CalculateOffset(Vector2(0));
        }
        SetContentPosition(position);
    } else if (!dragging_ && movementType_ == MovementType::Clamped && offset != Vector2(0)) {
        SetContentPosition(position + offset);
    }
    if (dragging_ && inertia_ && dt > 0) {
        Vector2 now = c->anchoredPosition();
        Vector2 v = (now - prevPosition_) / dt;
        // Blends the new sample in to smooth out uneven finger movement. At 60 frames a second
        // each sample weighs about a sixth; from a tenth of a second upwards it replaces the old
        // speed entirely.
        velocity_ = glm::mix(velocity_, v, std::min(1.f, dt * 10));
        prevPosition_ = now;
    }
    NotifyIfMoved();
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 out(0);
    if (!content_) return out;
    Bounds b = ContentBounds();
    Rect view = ViewRect();
    for (int i = 0; i < 2; ++i) {
        float hidden = b.size()[i] - view.size()[i];
        if (hidden <= 0) {
            // Nothing is hidden, so there is no range to divide by; the answer is just which side
            // of the view's edge the content starts on.
            out[i] = view.min()[i] > b.min[i] ? 1.f : 0.f;
            continue;
        }
        // With content 300 wide, a view of 100 and the content starting 50 before the view, this
        // is 50 / 200 = 0.25.
        out[i] = (view.min()[i] - b.min[i]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float v, int axis) {
    RectTransform* c = content_.get();
    if (!c || !std::isfinite(v)) return;
    Bounds b = ContentBounds();
    Rect view = ViewRect();
    float hidden = b.size()[axis] - view.size()[axis];
    float wantedMin = view.min()[axis] - v * hidden;
    float move = wantedMin - b.min[axis];
    if (std::abs(move) < 0.01f) return;
    Vector2 pos = c->anchoredPosition();
    pos[axis] += move;
    // Written directly rather than through SetContentPosition, so code can also place an axis that
    // is closed to dragging. The value is not clamped: 1.5 goes past the end.
    c->SetAnchoredPosition(pos);
    velocity_[axis] = 0;
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    Vector2 n = normalizedPosition();
    if (n == lastNormalized_) return;
    // The initial -1 pair marks that nothing has been reported yet; the first reading is stored
    // without raising the event.
    bool first = lastNormalized_ == Vector2(-1);
    // Stored before the event is raised, so a listener that moves the content compares against the
    // new position.
    lastNormalized_ = n;
    if (first) return;
    onValueChanged.Invoke(n);
    MarkStale();
}

}  // namespace engine::ui
