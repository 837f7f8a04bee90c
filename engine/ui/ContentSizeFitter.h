#pragma once

#include "engine/ui/LayoutController.h"

namespace engine::ui {

// Sizes its own rect to what its layout elements ask (its layout group's children, a text's length): a
// scroll view's content grows and shrinks with its rows.
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m);
    FitMode verticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m);

    void SetLayout(int axis) override;
    int layoutStage() const override { return 0; }

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
