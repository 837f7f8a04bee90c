/*
 * Resizes its own rect, one axis at a time, to the minimum or preferred size that LayoutUtility
 * reports for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    fit_[0] = m;
    MarkStale();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    fit_[1] = m;
    MarkStale();
}

// Axis 0 is horizontal and 1 vertical, matching the order of fit_.
void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = fit_[axis];
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = rectTransform();
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    // A rect that already has the size is not written again.
    if (rt.rect().size()[axis] != size)
        rt.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine::ui
