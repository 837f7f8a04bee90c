#pragma once

#include <memory>

#include "engine/content/Sprite.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A whole picture (a texture, a render target, an ad surface) stretched over the rect, showing the part
// of it given by uvRect.
class RawImage : public Graphic, public ILayoutElement {
public:
    const std::shared_ptr<Sprite>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Sprite> t);
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& r) {
        uvRect_ = r;
        MarkStale();
    }
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh) const override;
    float LayoutValue(int axis, Kind kind) const override;

private:
    std::shared_ptr<Sprite> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
