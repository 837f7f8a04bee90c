#pragma once

#include "engine/content/Sprite.h"

namespace engine {

// A texture that a camera draws into (the minimap). It is a Sprite so that anything that shows a texture
// (raw images, materials) can show it; the backend owns the pixels and leaves `pixels` empty unless it reads
// the picture back.
class RenderTexture : public Sprite {
public:
    RenderTexture() = default;
    RenderTexture(int w, int h, int depthBits = 24) {
        width = w;
        height = h;
        depth = depthBits;
    }

    // Bits of the depth buffer: 0, 16 or 24.
    int depth = 24;

    void SetSize(int w, int h) {
        if (w == width && h == height) return;
        width = w;
        height = h;
        ++version;
    }
};

}  // namespace engine
