#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// Base of what the player can aim at: monsters, pairs, boxes, the nurse, shop articles. Shows a green
// outline while selected.
class Selectable : public Loomkit::MFBehaviour {
public:
    virtual void Select();
    virtual void Deselect();

    std::vector<engine::Ref<engine::Renderer>> meshes;
    int spriteId = 0;
    engine::Ref<engine::Outline> outline;

protected:
    void Awake() override;

private:
    void SetupOutline();
};

}  // namespace Mirafen
