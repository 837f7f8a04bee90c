#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/gameplay/world/Elements.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// Trigger at an arena entrance: offers the arena to the player walking outside.
class GoArena : public Loomkit::MFBehaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    Elements element = Elements::Normal;
    int recLevel = 1;
    engine::Ref<engine::ui::Text> tlevel;

protected:
    void Start() override;
    void OnDestroyNotQuitting() override;

private:
    void RefreshLevelText();

    bool _onMinimap = false;
};

}  // namespace Mirafen
