#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "loomkit/services/InGameAdUnit.h"

namespace engine {
class GameObject;
class Renderer;
class Texture;
}  // namespace engine

namespace Mirafen::Loomkit {

// An ad surface drawn in the world: shown, hidden or given its fallback picture as the SDK reports units.
class ReplaceTextureIfNoAds : public InGameAdUnit {
public:
    bool startHidden = false;
    bool hideIfNoAd = false;
    std::shared_ptr<engine::Sprite> newTexure;
    engine::Ref<engine::GameObject> gParent;

    void Activated() override;
    void Deactivated() override;

protected:
    void Start() override;

private:
    void ApplyFallback();

    engine::Ref<engine::Renderer> _renderer;
    std::vector<engine::Ref<engine::Renderer>> _parentRenderer;
};

}  // namespace Mirafen::Loomkit
