#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace Mirafen {

// The hands' look: a collected skin swaps its two materials around the hands' middle one.
class SkinManager : public Loomkit::MFBehaviour {
public:
    struct Skin {
        std::vector<std::shared_ptr<engine::Material>> mat;
    };

    std::vector<Skin> skins;
    std::vector<engine::Ref<engine::Renderer>> hand;

    // An unknown skin, or one with too few materials, is logged and leaves the hands as they are.
    void ChangeSkin(int index);
};

}  // namespace Mirafen
