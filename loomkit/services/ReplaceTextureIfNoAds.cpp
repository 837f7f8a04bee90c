/*
 * Switches a renderer, and those found under gParent, on or off as the ad unit is activated or
 * deactivated. Start caches the renderers and puts the fallback picture on the material before the
 * first state is chosen.
 */
#include "loomkit/services/ReplaceTextureIfNoAds.h"

#include "engine/content/Reflect.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(ReplaceTextureIfNoAds, 0);
ENGINE_REFLECT(ReplaceTextureIfNoAds, ENGINE_FIELD(startHidden), ENGINE_FIELD(hideIfNoAd),
               ENGINE_FIELD(newTexure), ENGINE_FIELD(gParent));

void ReplaceTextureIfNoAds::Start() {
    // When StartUnit declines, _renderer stays empty, and that makes Activated and Deactivated do
    // nothing.
    if (!StartUnit(gParent.get())) return;
    _renderer = GetComponent<engine::Renderer>();
    if (gParent)
        for (engine::Renderer* r : gParent->GetComponentsInChildren<engine::Renderer>(false))
            _parentRenderer.emplace_back(r);
    ApplyFallback();
    if (startHidden)
        Deactivated();
    else
        Activated();
}

void ReplaceTextureIfNoAds::ApplyFallback() {
    if (!_renderer || !newTexure) return;
    if (auto material = _renderer->material()) material->SetMainTexture(newTexure);
}

void ReplaceTextureIfNoAds::Activated() {
    if (!_renderer) return;
    _renderer->SetEnabled(true);
    for (auto& r : _parentRenderer)
        if (r) r->SetEnabled(true);
}

void ReplaceTextureIfNoAds::Deactivated() {
    if (!_renderer) return;
    // Without hideIfNoAd the surface stays as visible as it was and shows newTexure again, so the
    // parent renderers are left alone too.
    if (!hideIfNoAd) {
        ApplyFallback();
        return;
    }
    _renderer->SetEnabled(false);
    for (auto& r : _parentRenderer)
        if (r) r->SetEnabled(false);
}

}  // namespace Mirafen::Loomkit
