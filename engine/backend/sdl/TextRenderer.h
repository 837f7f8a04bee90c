#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/GlFunctions.h"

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

// A set text as a white picture (alpha is the coverage) whose rows run top first: draw it with v = 0 at its
// top edge and tint it with the text colour.
struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;
    int lineCount = 0;
};

// UTF-8 text set with SDL2_ttf in DejaVu Sans (regular, bold, oblique). Set texts are cached by text and
// style, so a steady screen sets nothing anew; pictures unused for a few seconds are dropped.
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
    // Drops pictures unused for a while, or every one not used this frame when the cache is full.
    void Evict(bool allOld);

    std::string fontPath_[4];  // regular, bold, oblique, bold oblique
    std::unordered_map<uint64_t, TTF_Font*> fonts_;
    std::unordered_map<Key, Entry, Hash, Equal> cache_;
    std::string textScratch_;
    uint64_t frame_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace engine::gl
