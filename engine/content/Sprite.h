#pragma once

#include <cstdint>
#include <filesystem>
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
    // The PNG the pixels came from; empty for a picture made in memory.
    std::filesystem::path sourceFile;

    // Something to draw: pixels in memory, or pixels left to a backend's copy that the file can give again.
    bool hasPicture() const;
    // Drops the pixels once a backend holds its own copy, when the file can give them again (a picture
    // made in memory keeps them).
    void ReleasePixels();
    // Reads released pixels again from the file; false when there are none (the file changed or went, which
    // is logged once).
    bool EnsurePixels();
    bool pixelsHeld() const { return !released_; }

private:
    bool released_ = false;
    bool lost_ = false;
};

}  // namespace engine
