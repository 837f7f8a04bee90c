#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/GlFunctions.h"
#include "engine/math/Math.h"

namespace engine {
class Sprite;
}

namespace engine::gl {

// Small pictures packed into one RGBA texture, so a screen of them draws in few batches. Each sits in a
// cell aligned to kPad texels with kPad texels of its own pixels wrapped round it, and the atlas has mip
// levels up to the one where that border is a texel wide: sampled at any of them, a picture reads what its
// own texture (repeating, mipmapped) would. The atlas copies the pixels when it first meets a sprite (then a
// sprite loaded from a file lets them go) and never needs them again: growing copies on the GPU; a full
// atlas takes no more (those draw on their own).
// Growing moves the generation on (coordinates kept from before are stale).
class SpriteAtlas {
public:
    static constexpr int kPad = 8;
    static constexpr int kMaxLevel = 3;  // 1 << kMaxLevel == kPad
    static constexpr int kMaxSide = 256;

    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Where the sprite's (0,0)-(1,1) lies in the atlas: uv' = offset + uv * scale. False when it is not in
    // the atlas (too big, no pixels, no room): draw it from its own texture.
    bool Find(const std::shared_ptr<Sprite>& sprite, Vector2& offset, Vector2& scale);
    // Brings the mip levels up to date after pictures were placed; call before drawing.
    void Flush();
    void Release();

    GLuint texture() const { return texture_; }
    int size() const { return size_; }
    uint64_t generation() const { return generation_; }
    size_t spriteCount() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Sprite> sprite;
        int x = 0, y = 0, width = 0, height = 0;  // the picture's own texels, bottom row at y
        uint64_t version = 0;
    };
    bool Place(int w, int h, int& x, int& y);
    bool Grow();
    void Copy(const Sprite& sprite, const Entry& e);

    GLuint texture_ = 0;
    int size_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool dirty_ = false;
    bool full_ = false;
    uint64_t generation_ = 0;
    std::unordered_map<const Sprite*, Entry> entries_;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine::gl
