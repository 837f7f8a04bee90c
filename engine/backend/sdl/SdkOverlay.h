#pragma once

#include "engine/math/Rect.h"

namespace engine {
class World;
}  // namespace engine

namespace engine::gl {

class Batch2D;
class TextRenderer;

// What the SDK stand-ins show above the game: the full-screen test ad (a tap anywhere closes it) and the
// banners, drawn from the ad mediation's state. Pointer positions are screen pixels from the bottom left.
class SdkOverlay {
public:
    SdkOverlay(Batch2D& batch, TextRenderer& text) : batch_(batch), text_(text) {}

    void Draw(World& world, int width, int height);
    // Whether a press at this point belongs to the overlay (a full-screen ad is up, or it hits a banner).
    bool Takes(World& world, float x, float y, int width, int height) const;
    // The release of a press the overlay took: closes the full-screen ad or clicks the banner.
    void Release(World& world, float x, float y, int width, int height);

    // Where a banner sits: 50 dp high (a dp is a 360th of the screen width), full width when adaptive,
    // otherwise 320 dp wide; placed by its position.
    static Rect BannerRect(int position, bool adaptive, int width, int height);

private:
    Batch2D& batch_;
    TextRenderer& text_;
};

}  // namespace engine::gl
