#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// The map's badge board: badge i shows once the arena of id i + 1 is beaten.
class BadgesTrophees : public Loomkit::MFBehaviour {
public:
    static inline const char* ARENA_ELEMENT = "ARENA_ELEMENT";

    void UpdateBadges();

    std::vector<engine::Ref<engine::GameObject>> badges;

protected:
    void Awake() override;
};

}  // namespace Mirafen
