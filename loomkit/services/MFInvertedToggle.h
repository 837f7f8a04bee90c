#pragma once

#include "engine/ui/Toggle.h"

// A toggle whose check graphic shows while it is off (a crossed-out speaker over a sound switch).
class MFInvertedToggle : public engine::ui::Toggle {
public:
    // Hides the check graphic when value is true and shows it when false.
    void InvertGraphic(bool value);

protected:
    void Awake() override;
    void Start() override;
};
