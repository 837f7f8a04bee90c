#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/Resource.h"
#include "engine/math/Math.h"

namespace engine {

// A picture: RGBA8 pixels, top row first. Used by UI images, sprite renderers and as material textures.
// Backends keep their uploaded copy in backendData.
class Sprite : public Resource {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border{0};  // nine-slice borders in pixels: left, bottom, right, top
    std::shared_ptr<void> backendData;
    // Bumped when pixels change, so backends re-upload.
    uint64_t version = 0;
};

}  // namespace engine
