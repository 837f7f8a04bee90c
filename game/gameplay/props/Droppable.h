#pragma once

#include "game/gameplay/props/ItemType.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// A pickup: flings itself out when spawned and gives its item to the player who walks into it.
class Droppable : public Loomkit::MFBehaviour {
public:
    static constexpr float JUMP_POWER = 65;
    static constexpr float UP_POWER = 100;
    static constexpr float RANGE = 1;

    void OnTriggerEnter(engine::Collider& other) override;

    int index = 0;
    ItemType itemType = ItemType::Candy;
    int spriteId = 0;
    bool canMinimap = false;

protected:
    void Start() override;
    void OnDestroyNotQuitting() override;
};

}  // namespace Mirafen
