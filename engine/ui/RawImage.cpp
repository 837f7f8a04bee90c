/*
 * Draws a texture as one quad over the object's rect. Its native and preferred sizes are the
 * texture's size scaled by the uv rect.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(RawImage, 0);

void RawImage::SetTexture(std::shared_ptr<Sprite> t) {
    texture_ = std::move(t);
    MarkStale();
}

void RawImage::SetNativeSize() {
    if (!texture_) return;
    RectTransform& rt = rectTransform();
    rt.SetAnchorMax(rt.anchorMin());
    // The anchors were collapsed first, so sizeDelta is the whole size: a 200x100 texture with a
    // uv width of 0.5 gives 100x100.
    rt.SetSizeDelta({static_cast<float>(texture_->width) * uvRect_.width,
                     static_cast<float>(texture_->height) * uvRect_.height});
}

void RawImage::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return;
    mesh.AddQuad(r.min(), r.max(), uvRect_.min(), uvRect_.max());
}

float RawImage::LayoutValue(int axis, Kind kind) const {
    if (kind == Kind::Flexible) return -1;
    if (kind == Kind::Min || !texture_) return 0;
    return axis == 0 ? static_cast<float>(texture_->width) * uvRect_.width
                     : static_cast<float>(texture_->height) * uvRect_.height;
}

}  // namespace engine::ui
