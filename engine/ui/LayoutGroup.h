#pragma once

#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

class RectTransform;

// Base of the layout groups: places the active children that do not ignore layout inside the padding,
// and reports its own min, preferred and flexible sizes from theirs (for a fitter or an outer group).
class LayoutGroup : public LayoutController, public ILayoutElement {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    float LayoutValue(int axis, Kind kind) const override;

protected:
    void CollectChildren();
    void SetLayoutInput(float min, float preferred, float flexible, int axis);
    // Offset along the axis of content of the given size, placed by the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child with the top-left anchoring layouts use: pos is from the left or top edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine::ui
