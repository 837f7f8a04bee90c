/*
 * Lays children out in a row or a column, one axis at a time. CalculateLayoutInput combines the
 * children's sizes into totals, and SetLayout reads those totals to place the children, so it must
 * run second for the same axis. Axis 0 is width and 1 is height, also as the index into control_
 * and forceExpand_.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    spacing_ = s;
    MarkStale();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v) {
    forceExpand_[0] = v;
    MarkStale();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v) {
    forceExpand_[1] = v;
    MarkStale();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v) {
    control_[0] = v;
    MarkStale();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v) {
    control_[1] = v;
    MarkStale();
}

// A child whose size is not controlled reports its own size as both minimum and preferred.
// Force-expand still makes it flexible, so its slot grows while the child does not.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    if (!control_[axis]) {
        min = preferred = child.sizeDelta()[axis];
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    CollectChildren();
    float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // True when this axis is not the stacking one, such as the width of a column; sizes then
    // combine by maximum instead of by sum.
    bool across = vertical_ != (axis == 1);
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds one spacing too many: three children of 50 with spacing 10 and padding 20
    // reach 200, and the total is 190.
    if (!across && !children_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    SetLayoutInput(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    CollectChildren();
    float size = rectTransform().rect().size()[axis];
    float alignment = AlignmentOnAxis(axis);
    bool across = vertical_ != (axis == 1);
    float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    if (across) {
        float inner = size - pad;
        for (RectTransform* child : children_) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // With inner 200, minimum 50 and preferred 120 the child gets 120; a flexible child
            // gets the full 200.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (control_[axis])
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float flexibleMultiplier = 0;
    float surplus = size - totalPreferred_[axis];
    // Spare room goes to flexible children by weight: a surplus of 60 over a total of 3 adds 20
    // per unit. With none flexible, the whole block is shifted by the alignment instead.
    if (surplus > 0) {
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(axis, totalPreferred_[axis] - pad);
        else
            flexibleMultiplier = surplus / totalFlexible_[axis];
    }
    // Between the totals all children shrink alike: minimum 100, preferred 200 and size 150 give
    // 0.5. Below the minimum it stays 0, so children keep their minimum and overflow. Equal totals
    // skip the division by zero.
    float minMaxLerp = 0;
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = Mathf::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        // An uncontrolled child is only moved within its slot: a child of 60 in a slot of 100 with
        // alignment 0.5 starts 20 further in.
        if (control_[axis])
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment);
        pos += childSize + spacing_;
    }
}

}  // namespace engine::ui
