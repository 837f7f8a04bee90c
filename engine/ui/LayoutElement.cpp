/*
 * Stores the sizes an object asks of its layout and settles what to use when several components on
 * one object answer. LayoutUtility goes through the entries of a RectTransform, asks each enabled
 * layout element for its value and merges the answers by priority. A negative value means no
 * request throughout.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(LayoutElement, 0);

void LayoutElement::SetIgnoreLayout(bool v) {
    ignoreLayout_ = v;
    MarkStale();
}

void LayoutElement::SetLayoutPriority(int p) {
    priority_ = p;
    MarkStale();
}

void LayoutElement::SetValue(float& field, float v) {
    // NaN would pass the v < 0 test in Property and upset the comparison there, so the old value
    // stays.
    if (std::isnan(v)) return;
    field = v;
    MarkStale();
}

float LayoutElement::LayoutValue(int axis, Kind kind) const {
    switch (kind) {
        case Kind::Min:
            return min_[axis];
        case Kind::Preferred:
            return preferred_[axis];
        case Kind::Flexible:
            return flexible_[axis];
    }
    return -1;
}

namespace LayoutUtility {
namespace {
float Property(const RectTransform& rt, int axis, ILayoutElement::Kind kind) {
    float best = 0;
    int bestPriority = INT_MIN;
    for (auto& e : rt.entries()) {
        if (!e.layout || !e.behaviour->isActiveAndEnabled()) continue;
        float v = e.layout->LayoutValue(axis, kind);
        // Skipped before its priority is looked at, so an element without a request does not hide
        // lower ones. With 100 at priority 0 and 50 at priority 1 the result is 50; another 80 at
        // priority 1 makes it 80.
        if (v < 0) continue;
        int p = e.layout->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}
}  // namespace

float GetMinSize(const RectTransform& rt, int axis) {
    return Property(rt, axis, ILayoutElement::Kind::Min);
}

float GetPreferredSize(const RectTransform& rt, int axis) {
    // Preferred is raised to the min size, so callers can count on min <= preferred.
    return std::max(GetMinSize(rt, axis), Property(rt, axis, ILayoutElement::Kind::Preferred));
}

float GetFlexibleSize(const RectTransform& rt, int axis) {
    return Property(rt, axis, ILayoutElement::Kind::Flexible);
}

bool IgnoresLayout(const RectTransform& rt) {
    for (auto& e : rt.entries())
        if (auto* le = dynamic_cast<LayoutElement*>(e.behaviour);
            le && le->isActiveAndEnabled() && le->ignoreLayout())
            return true;
    return false;
}
}  // namespace LayoutUtility

}  // namespace engine::ui
