#pragma once

#include <memory>

#include "engine/content/Sprite.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// The capture effect: its particles take the captured monster's icon.
class PickupFx : public Loomkit::MFBehaviour {
public:
    void ChangePickupSprite(const std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace Mirafen
