#pragma once

#include <memory>

#include "engine/content/Sprite.h"
#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a sprite as a quad in the object's xy plane, facing -z, sized by pixelsPerUnit around its pivot.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu);

    // The quad in local units: x, y of the bottom-left corner and the size.
    Rect localRect() const;
    Bounds bounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    float pixelsPerUnit_ = 100.f;
};

}  // namespace engine
