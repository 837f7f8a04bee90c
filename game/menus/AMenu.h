#pragma once

#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// Base of every screen and panel: showing and hiding switch the menu's own object.
class AMenu : public Loomkit::MFBehaviour {
public:
    static constexpr float PROMPT_SLIDE = 0.5f;

    virtual void Display();
    virtual void Hide();
    bool isShown() const;

    // The world prompts' entrance: from below the screen up to their resting place.
    void SlideIn(float duration);
};

}  // namespace Mirafen
