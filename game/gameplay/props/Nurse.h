#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "game/gameplay/Selectable.h"

namespace Mirafen {

// The nursery keeper standing on the map; her spots tell where nursery monsters enter and roam.
class Nurse : public Selectable {
public:
    engine::Ref<engine::Animator> _anim;
    std::vector<engine::Ref<engine::Transform>> posRoaming;
    engine::Ref<engine::Transform> posNusery;

protected:
    void Start() override;
};

// Marks the nursery part of the map.
class Nursery : public Loomkit::MFBehaviour {};

}  // namespace Mirafen
