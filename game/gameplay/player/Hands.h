#pragma once

#include <string>

#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// Receives the hands' clip events: the candy throw goes to the home state, the cookie throw to the fight
// state, and the walk's steps sound by the ground underfoot.
class AnimationEvent : public Loomkit::MFBehaviour {
public:
    // Ground layers 9 and 11.
    static constexpr int GROUND_LAYERS = 2560;

    void CreateCandy();
    void DropCandy();
    void CreateCookie();
    void DropCookie();
    void FootstepSound();

    // The footstep sound prefix for a ground tag; none for any other tag.
    static const char* FootstepPrefix(const std::string& tag);
};

}  // namespace Mirafen
