#pragma once

#include <string>
#include <string_view>

#include "engine/backend/sdl/TextRenderer.h"
#include "engine/math/Math.h"
#include "engine/ui/UIMesh.h"

namespace engine {
class World;
namespace ui {
class Text;
struct CanvasBatch;
struct DrawItem;
}  // namespace ui
}  // namespace engine

namespace engine::gl {

class Batch2D;
class Device;
struct CameraView;

// Draws the UI of a world from its draw lists: overlay canvases above the scene by sorting order, and
// world-space canvases inside each camera's view. Images (sprite, colour, fill, nine-slice) and raw images
// come from their widget geometry; texts are set with SDL2_ttf at the canvas scale, aligned, wrapped and
// cut to their rect. Canvas-group alpha is already in each item's colour.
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

private:
    void DrawBatch(const ui::CanvasBatch& batch, bool overlay);
    void DrawItem(const ui::DrawItem& item, bool overlay);
    void DrawText(const ui::Text& text, const Matrix4x4& m, const Color& color, bool overlay);
    TextStyle StyleOf(const ui::Text& text, float pixelsPerUnit) const;
    // The text as drawn: markup tags of rich text taken out.
    std::string_view Plain(const ui::Text& text);

    Device& device_;
    Batch2D& batch_;
    TextRenderer& text_;
    ui::UIMesh mesh_;
    std::string plain_;
    int itemsDrawn_ = 0;
    bool measurerInstalled_ = false;
};

}  // namespace engine::gl
