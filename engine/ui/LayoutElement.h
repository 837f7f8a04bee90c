#pragma once

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Sizes a layout group should give this object, over what its graphics ask (a negative value leaves
// that size to them); ignoreLayout takes the object out of its parent's layout.
class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    float minWidth() const { return min_[0]; }
    void SetMinWidth(float v) { SetValue(min_[0], v); }
    float minHeight() const { return min_[1]; }
    void SetMinHeight(float v) { SetValue(min_[1], v); }
    float preferredWidth() const { return preferred_[0]; }
    void SetPreferredWidth(float v) { SetValue(preferred_[0], v); }
    float preferredHeight() const { return preferred_[1]; }
    void SetPreferredHeight(float v) { SetValue(preferred_[1], v); }
    float flexibleWidth() const { return flexible_[0]; }
    void SetFlexibleWidth(float v) { SetValue(flexible_[0], v); }
    float flexibleHeight() const { return flexible_[1]; }
    void SetFlexibleHeight(float v) { SetValue(flexible_[1], v); }
    void SetLayoutPriority(int p);

    float LayoutValue(int axis, Kind kind) const override;
    int layoutPriority() const override { return priority_; }

private:
    void SetValue(float& field, float v);

    bool ignoreLayout_ = false;
    float min_[2] = {-1, -1};
    float preferred_[2] = {-1, -1};
    float flexible_[2] = {-1, -1};
    int priority_ = 1;
};

// What the layout elements of an object ask on an axis: among the values that are not negative, those of
// the highest priority, the largest of them; 0 when none.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rt, int axis);
float GetPreferredSize(const RectTransform& rt, int axis);
float GetFlexibleSize(const RectTransform& rt, int axis);
bool IgnoresLayout(const RectTransform& rt);
}  // namespace LayoutUtility

}  // namespace engine::ui
