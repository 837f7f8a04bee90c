#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Something that sets rect sizes or positions during the layout pass: layout groups set their children,
// fitters their own rect. The pass runs each axis in two sweeps: inputs from the deepest controllers
// up (CalculateLayoutInput), then placement from the top down (SetLayout); horizontal first, so text
// heights can follow their widths.
class LayoutController : public UIBehaviour {
public:
    virtual void CalculateLayoutInput(int axis) {}
    virtual void SetLayout(int axis) = 0;
    // Fitters size their own rect before a group on the same object places the children.
    virtual int layoutStage() const { return 1; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
