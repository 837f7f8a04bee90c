#include "game/gameplay/props/PickupFx.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(PickupFx, 0);

void PickupFx::ChangePickupSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    auto* renderer = GetComponent<engine::ParticleSystemRenderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    auto copy = engine::Material::Copy(*renderer->sharedMaterial());
    copy->SetTexture("_MainTex", sprite);
    renderer->SetSharedMaterial(copy);
}

}  // namespace Mirafen
