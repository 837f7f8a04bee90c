/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. A touch
 * is turned into a fraction of the track by UpdateDrag, goes through SetNormalizedValue and
 * SetValue, and ends in Set, which clamps, stores, redraws and then notifies. Changes to the range
 * or to whole numbers pass through Set as well, so they can raise onValueChanged.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Slider, 0);

void Slider::Awake() {
    Selectable::Awake();
    // Written directly rather than through Set, so bringing the starting value into range raises
    // no event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The limits may be given in either order; a range from 10 to 0 clamps like one from 0 to 10.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float c = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) c = std::nearbyint(c);
    return c;
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value survives the new range, yet its fraction has changed: 5 in
    // 0 to 10 sits at 0.5, but at 0.75 once the minimum is -10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Error("Slider '" + gameObject().name() + "': value is not a number; ignored");
        return;
    }
    float c = ClampValue(v);
    if (c == value_) return;
    // Stored and drawn before the event, so a listener reads the new value, and setting that same
    // value again from inside it stops at the check above.
    value_ = c;
    UpdateVisuals();
    MarkStale();
    if (!notify) return;
    onValueChanged.Invoke(value_);
    MarkStale();
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, Mathf::Clamp01(v)));
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float nv = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Image* image = fill->GetComponent<Image>();
        Vector2 lo(0), hi(1);
        // A filled image shows the value by its fill amount and keeps its anchors across the whole
        // track; moving them too would apply the value twice.
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(nv);
        } else if (reversed()) {
            lo[a] = 1 - nv;
        } else {
            hi[a] = nv;
        }
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo(0), hi(1);
        // Both anchors meet at one point along the slider and span the full track across it. At
        // 0.25 a reversed slider puts them at 0.75.
        lo[a] = hi[a] = reversed() ? 1 - nv : nv;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

RectTransform& Slider::ClickRect() const {
    // The handle's anchors are fractions of its parent's rect, so measuring the touch in that rect
    // gives the same fraction back.
    if (RectTransform* h = handleRect_.get())
        if (RectTransform* p = h->parentRect()) return *p;
    if (RectTransform* f = fillRect_.get())
        if (RectTransform* p = f->parentRect()) return *p;
    return rectTransform();
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!acceptsPointer()) return;
    grabOffset_ = Vector2(0);
    // Grabbing the handle keeps it under the finger instead of jumping its centre there.
    if (RectTransform* h = handleRect_.get(); h && h->ContainsScreenPoint(e.position)) {
        Vector2 local;
        if (h->ScreenPointToLocal(e.position, local)) grabOffset_ = local - h->rect().center();
    }
    UpdateDrag(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    // Checked on each move, because the slider can be disabled during the drag.
    if (!acceptsPointer()) return;
    UpdateDrag(e.position);
}

void Slider::UpdateDrag(Vector2 screen) {
    RectTransform& area = ClickRect();
    Vector2 local;
    if (!area.ScreenPointToLocal(screen, local)) return;
    Rect r = area.rect();
    int a = axis();
    float size = r.size()[a];
    if (size <= 0) return;
    // On a track 200 wide, a touch 60 from its start with a grab offset of 10 gives (60 - 10) /
    // 200 = 0.25, or 0.75 when reversed.
    float t = Mathf::Clamp01((local[a] - grabOffset_[a] - r.min()[a]) / size);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace engine::ui
