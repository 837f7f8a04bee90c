#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/backend/sdl/Batch2D.h"
#include "engine/backend/sdl/SpriteAtlas.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/math/Math.h"
#include "engine/ui/UIMesh.h"

namespace engine {
class World;
class Sprite;
namespace ui {
class Text;
struct CanvasBatch;
struct DrawItem;
class UISystem;
}  // namespace ui
}  // namespace engine

namespace engine::gl {

class Device;
struct CameraView;

// Draws the UI of a world from its draw lists: overlay canvases above the scene by sorting order, and
// world-space canvases inside each camera's view. Images (sprite, colour, fill, nine-slice) and raw images
// come from their widget geometry; texts are set with SDL2_ttf at the canvas scale, aligned, wrapped and
// cut to their rect. Canvas-group alpha is already in each item's colour. Texts share the text atlas and
// small pictures the sprite atlas, so a screen draws in few batches; solid colours read no picture. The
// overlay's quads are kept: while the UI's lists, the screen, the atlases and the pictures stay as they were,
// the next frame draws them again as they are.
class UiRenderer {
public:
    UiRenderer(Device& device, Batch2D& batch, TextRenderer& text);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void DrawOverlay(World& world, int width, int height);
    void DrawWorldSpace(World& world, const CameraView& view);
    // Layout measures texts with the font that draws them while this renderer lives.
    void InstallMeasurer();
    void RemoveMeasurer();

    int itemsDrawn() const { return itemsDrawn_; }
    // Draw calls of the last overlay, and how many overlays were built anew (not drawn again as kept).
    int overlayDrawCalls() const { return overlay_.runCount(); }
    uint64_t overlayBuilds() const { return overlayBuilds_; }
    const SpriteAtlas& atlas() const { return atlas_; }

private:
    struct Kept {
        uint64_t ui = 0;  // the UI's serial; 0 for none
        uint64_t rebuilds = 0, textGeneration = 0, atlasGeneration = 0;
        int width = 0, height = 0;
        int items = 0;
        std::vector<std::pair<const Sprite*, uint64_t>> sprites;  // pictures drawn, by version
    };
    bool KeptHolds(const ui::UISystem& ui, int width, int height) const;
    void BuildOverlay(const ui::UISystem& ui, int width, int height);
    void DrawBatch(Batch2D& out, const ui::CanvasBatch& batch, bool overlay);
    void DrawItem(Batch2D& out, const ui::DrawItem& item, bool overlay);
    void DrawText(Batch2D& out, const ui::Text& text, const Matrix4x4& m, const Color& color, bool overlay);
    GLuint TextureOf(Sprite* sprite);
    void Track(Sprite* sprite);
    // The texture a picture draws from, and how its uvs map into it (the atlas, or its own as they are).
    GLuint PictureOf(const std::shared_ptr<Sprite>& sprite, Vector2& offset, Vector2& scale);
    TextStyle StyleOf(const ui::Text& text, float pixelsPerUnit) const;
    // The text as drawn: markup tags of rich text taken out.
    std::string_view Plain(const ui::Text& text);

    Device& device_;
    Batch2D& batch_;
    Batch2D overlay_;
    TextRenderer& text_;
    SpriteAtlas atlas_;
    Kept kept_;
    uint64_t overlayBuilds_ = 0;
    ui::UIMesh mesh_;
    std::string plain_;
    int itemsDrawn_ = 0;
    bool measurerInstalled_ = false;
};

}  // namespace engine::gl
