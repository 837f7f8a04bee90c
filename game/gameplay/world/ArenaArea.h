#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// An arena's ground, created under the trash holder when the player first enters that arena on a map.
class ArenaArea : public Loomkit::MFBehaviour {
public:
    void InitArena();

    engine::Ref<engine::Transform> playerSpot;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Mirafen
