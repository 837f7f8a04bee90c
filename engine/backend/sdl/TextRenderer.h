#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/GlFunctions.h"
#include "engine/math/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::gl {

// How a text is set: pixel size, style, the width it wraps at (0: only at line breaks), and the alignment of
// its lines.
struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    bool italic = false;
    int wrapWidth = 0;
    enum class Align : uint8_t { Left, Center, Right } align = Align::Left;
};

// A set text as a white picture (alpha is the coverage) whose rows run top first: the rectangle (u0, v0)
// to (u1, v1) of `texture`, v0 at its top edge; tint it with the text colour. Most texts share one
// texture (the atlas), so a screen of texts draws in one batch.
struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;
    int lineCount = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // The inked part of the picture, in its pixels (rows top first), with a pixel of clear margin so a
    // filtered edge stays whole: outside it the picture is clear. Empty (x1 <= x0) when nothing is inked.
    int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;
};

// UTF-8 text set with SDL2_ttf in DejaVu Sans (regular, bold, oblique). Set texts are cached by text and
// style, so a steady screen sets nothing anew. Their pictures are packed in rows into one atlas texture
// (one alpha channel, read as white); a text too big for it gets a texture of its own, dropped when unused
// for a few seconds. When the atlas is full it doubles (up to 2048 a side), then starts afresh. Each moves
// the generation on: whoever kept a TextTexture's coordinates asks again.
class TextRenderer {
public:
    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // `regularFont` is a TTF file; bold and oblique faces are looked for beside it. False (logged) when
    // no face opens: texts are then not drawn.
    bool Init(const std::string& regularFont);
    void Release();
    bool ready() const { return !fontPath_[0].empty(); }

    // Null for an empty text or when it cannot be set.
    const TextTexture* Get(std::string_view utf8, const TextStyle& style);
    // Size the text would take, without making a picture.
    bool Measure(std::string_view utf8, const TextStyle& style, int& width, int& height);
    int LineHeight(const TextStyle& style);
    // Once a frame: ages the cache.
    void EndFrame();
    size_t cachedCount() const { return cache_.size(); }
    uint64_t generation() const { return generation_; }
    // The atlas texture, and the centre of a white block of it (a solid colour drawn with the atlas).
    GLuint atlasTexture() const { return atlas_; }
    Vector2 whiteUv() const;

private:
    struct Key {
        std::string text;
        uint64_t style;
    };
    struct KeyView {
        std::string_view text;
        uint64_t style;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.style}); }
        size_t operator()(const KeyView& k) const;
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.style == b.style && std::string_view(a.text) == std::string_view(b.text);
        }
    };
    struct Entry {
        TextTexture texture;
        uint64_t lastUsed = 0;
    };

    static uint64_t PackStyle(const TextStyle& style);
    TTF_Font* FontFor(const TextStyle& style);
    // Empties the cache and the atlas.
    void Reset();
    bool EnsureAtlas();
    // The inked box of a set text (alpha the last of each pixel's `channels` bytes), with its margin.
    static void FindInk(const uint8_t* pixels, int w, int h, size_t pitch, int channels, TextTexture& out);
    // A place for a w x h picture in the atlas; false when it is full.
    bool Place(int w, int h, int& x, int& y);

    std::string fontPath_[4];  // regular, bold, oblique, bold oblique
    std::unordered_map<uint64_t, TTF_Font*> fonts_;
    std::unordered_map<Key, Entry, Hash, Equal> cache_;
    std::string textScratch_;
    std::vector<uint8_t> alphaScratch_;
    uint64_t frame_ = 0;
    uint64_t generation_ = 0;
    bool ttfStarted_ = false;
    GLuint atlas_ = 0;
    int atlasSize_ = 1024;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine::gl
