#pragma once

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Resource.h"

namespace engine {

// Animation data loaded by resource path, so templates name it: "<Name>.anim.json" holds a clip and
// "<Name>.controller.json" a controller (formats in AnimationClip.h and AnimatorController.h). A state's
// clip is a clip of the controller file's "clips" by name, else a clip resource by path
// ("Anims/Fox/Idle").
class AnimationClipAsset : public Resource {
public:
    std::shared_ptr<const AnimationClip> clip;
};

class AnimatorControllerAsset : public Resource {
public:
    std::shared_ptr<const AnimatorController> controller;

    // The asset a controller came from (an Animator holds only the controller): one loaded by Resources or
    // given to an Animator through its reflected "controller" field; null for a controller built in code.
    static std::shared_ptr<AnimatorControllerAsset> Of(const AnimatorController* controller);
};

}  // namespace engine
