/*
 * Turns a sprite's pixel size and pivot into a local quad, then into a world-space box.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer, 0);

void SpriteRenderer::SetPixelsPerUnit(float ppu) {
    // The negated test also refuses NaN; localRect divides by this value.
    if (!(ppu > 0)) {
        Log::Warning("SpriteRenderer pixels per unit must be positive; keeping " +
                     FormatNumber(pixelsPerUnit_));
        return;
    }
    pixelsPerUnit_ = ppu;
}

Rect SpriteRenderer::localRect() const {
    if (!sprite_) return {};
    float w = static_cast<float>(sprite_->width) / pixelsPerUnit_;
    float h = static_cast<float>(sprite_->height) / pixelsPerUnit_;
    // A 200x100 sprite at 100 pixels per unit with pivot (0.5, 0.5) gives corner (-1, -0.5) and
    // size 2 by 1.
    return {-sprite_->pivot.x * w, -sprite_->pivot.y * h, w, h};
}

Bounds SpriteRenderer::bounds() const {
    Rect r = localRect();
    Bounds local;
    local.SetMinMax({r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0});
    return local.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
