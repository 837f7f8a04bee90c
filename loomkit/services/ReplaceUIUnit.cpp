/*
 * Switches a raw image, and the images found under gParent, on or off together as the ad unit is
 * activated or deactivated. Start caches them once, so images added under the parent later are not
 * followed.
 */
#include "loomkit/services/ReplaceUIUnit.h"

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(ReplaceUIUnit, 0);
ENGINE_REFLECT(ReplaceUIUnit, ENGINE_FIELD(gParent));

void ReplaceUIUnit::Start() {
    // When StartUnit declines, _rawImage stays empty and both state changes return at once.
    if (!StartUnit(gParent.get())) return;
    _rawImage = GetComponent<engine::ui::RawImage>();
    if (gParent)
        for (engine::ui::Image* image : gParent->GetComponentsInChildren<engine::ui::Image>(false))
            _parentImages.emplace_back(image);
}

void ReplaceUIUnit::Activated() {
    if (!_rawImage) return;
    _rawImage->SetEnabled(true);
    for (auto& image : _parentImages)
        if (image) image->SetEnabled(true);
}

void ReplaceUIUnit::Deactivated() {
    if (!_rawImage) return;
    _rawImage->SetEnabled(false);
    for (auto& image : _parentImages)
        if (image) image->SetEnabled(false);
}

}  // namespace Mirafen::Loomkit
