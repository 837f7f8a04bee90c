/*
 * Turns UTF-8 strings into GL textures with SDL_ttf and caches the results by text and packed
 * style. Init picks the font files and FontFor opens them on demand. On a cache miss, Get renders
 * the text, has Place reserve room in the shared atlas, uploads the coverage and records the inked
 * box through FindInk. Reset empties the cache and the shelves together, since cached coordinates
 * mean nothing without the layout they came from, and it moves the generation on. A pointer from
 * Get therefore holds only until a later call that may reset or evict: Get, a wrapped Measure,
 * EndFrame or Release.
 */
#include "engine/backend/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

constexpr uint64_t kKeepFrames = 240;  // a picture of its own unused this long is dropped
// Counts every entry, also texts that could not be set. At this many, Get empties the whole cache
// before it adds another.
constexpr size_t kMaxCached = 768;
// The atlas starts small and doubles (starting afresh) when a screen's texts do not fit, up to the largest.
constexpr int kFirstAtlasSize = 1024;
constexpr int kMaxAtlasSize = 2048;
constexpr int kWhiteBlock = 4;  // the solid block at the atlas's corner

int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

TextRenderer::~TextRenderer() {
    Release();
}

// Checks only that the font files exist; FontFor opens a face the first time a size of it is
// needed, so a damaged file shows up there and not here.
bool TextRenderer::Init(const std::string& regularFont) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("[Render] SDL_ttf does not start: ") + TTF_GetError() +
                       "; texts are not drawn");
            return false;
        }
        ttfStarted_ = true;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    if (regularFont.empty() || !fs::exists(regularFont, ec)) {
        Log::Error("[Render] Font '" + regularFont + "' not found; texts are not drawn");
        return false;
    }
    fs::path dir = fs::path(regularFont).parent_path();
    std::string stem = fs::path(regularFont).stem().string();
    // DejaVuSans.ttf beside DejaVuSans-Bold.ttf and the oblique faces; a missing face falls back to the
    // regular one with the style synthesised.
    std::string family = stem.substr(0, stem.find('-'));
    // The order matches the face index in FontFor: bold adds 1, italic adds 2. Given
    // "DejaVuSans-Bold.ttf", the family is "DejaVuSans" and index 1 becomes "DejaVuSans-Bold.ttf"
    // again.
    const char* suffixes[4] = {"", "-Bold", "-Oblique", "-BoldOblique"};
    for (int i = 0; i < 4; ++i) {
        fs::path p = dir / (family + suffixes[i] + ".ttf");
        fontPath_[i] = fs::exists(p, ec) ? p.string() : std::string();
    }
    // The family may have no plain file, as when only a bold one was given. Slot 0 must still be
    // filled, because ready() tests it and the other faces fall back to it.
    if (fontPath_[0].empty()) fontPath_[0] = regularFont;
    return true;
}

void TextRenderer::Release() {
    // Runs while atlas_ still holds its name, which is how Reset tells shared pictures from those
    // that own a texture.
    Reset();
    if (atlas_ && DeleteTextures) DeleteTextures(1, &atlas_);
    atlas_ = 0;
    atlasSize_ = kFirstAtlasSize;
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    fonts_.clear();
    for (auto& p : fontPath_)
        p.clear();
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
}

// Deletes only textures that belong to a single text; the atlas and the open fonts stay. Old
// texels are not cleared, as each later upload overwrites its own cell, border included.
void TextRenderer::Reset() {
    for (auto& [key, entry] : cache_)
        if (entry.texture.texture && entry.texture.texture != atlas_ && DeleteTextures)
            DeleteTextures(1, &entry.texture.texture);
    cache_.clear();
    // The first shelf starts past the white block and is at least as tall as it, so no picture
    // ever covers the block. With a block of 4, the first picture lands at x = 7, y = 1.
    shelfX_ = kWhiteBlock + 2;
    shelfY_ = 0;
    shelfHeight_ = kWhiteBlock + 2;
    ++generation_;
}

bool TextRenderer::EnsureAtlas() {
    if (atlas_) return true;
    GenTextures(1, &atlas_);
    BindTexture(GL_TEXTURE_2D, atlas_);
    TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level, and GL's default minifying filter expects mipmaps, so without
    // this it would be incomplete.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // White everywhere, the coverage as alpha.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    std::vector<uint8_t> white(kWhiteBlock * kWhiteBlock, 255);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteBlock, kWhiteBlock, GL_RED, GL_UNSIGNED_BYTE, white.data());
    // A new texture holds nothing but the white block, so entries and shelf positions from an
    // earlier atlas must go.
    Reset();
    return true;
}

Vector2 TextRenderer::whiteUv() const {
    // At 1024 a side this is 2 / 1024, the point where the block's four middle texels meet, so
    // linear filtering reads only white. The value changes when the atlas doubles.
    const float c = static_cast<float>(kWhiteBlock / 2) / static_cast<float>(atlasSize_);
    return {c, c};
}

// Fills the current shelf from left to right and opens a new one below when the width runs out. On
// an empty 1024 atlas, a 100 x 30 picture takes a 102 x 32 cell: x = 7, y = 1, and the next cell
// starts at 108.
bool TextRenderer::Place(int w, int h, int& x, int& y) {
    // Rows of pictures, each with a clear border of its own, so filtering never reads a neighbour.
    const int pw = w + 2, ph = h + 2;
    if (pw > atlasSize_ || ph > atlasSize_) return false;
    if (shelfX_ + pw > atlasSize_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // The shelf may already have moved on when this fails; Get then grows or resets the atlas,
    // which sets the shelves anew.
    if (shelfY_ + ph > atlasSize_) return false;
    x = shelfX_ + 1;
    y = shelfY_ + 1;
    shelfX_ += pw;
    shelfHeight_ = std::max(shelfHeight_, ph);
    return true;
}

void TextRenderer::FindInk(const uint8_t* pixels, int w, int h, size_t pitch, int channels,
                           TextTexture& out) {
    // Starts as an inverted box, so x1 stays -1 when no pixel has coverage.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int row = 0; row < h; ++row) {
        const uint8_t* p = pixels + static_cast<size_t>(row) * pitch + (channels - 1);
        for (int col = 0; col < w; ++col)
            if (p[static_cast<size_t>(col) * static_cast<size_t>(channels)]) {
                x0 = std::min(x0, col);
                x1 = std::max(x1, col);
                y0 = std::min(y0, row);
                y1 = std::max(y1, row);
            }
    }
    if (x1 < 0) {
        out.inkX0 = out.inkY0 = out.inkX1 = out.inkY1 = 0;
        return;
    }
    // The far edges are exclusive: one past the last inked pixel plus one of margin. Ink in
    // columns 3 to 6 of a 10 wide picture gives 2 to 8.
    out.inkX0 = std::max(0, x0 - 1);
    out.inkY0 = std::max(0, y0 - 1);
    out.inkX1 = std::min(w, x1 + 2);
    out.inkY1 = std::min(h, y1 + 2);
}

size_t TextRenderer::Hash::operator()(const KeyView& k) const {
    // Key hashes through this same overload, so a lookup by view finds a stored key without
    // building a string.
    return std::hash<std::string_view>{}(k.text) ^ (k.style * 0x9E3779B97F4A7C15ull);
}

uint64_t TextRenderer::PackStyle(const TextStyle& s) {
    uint64_t size = static_cast<uint64_t>(Clamp(s.pixelSize, 1, 4095));
    uint64_t wrap = static_cast<uint64_t>(Clamp(s.wrapWidth, 0, 65535));
    // Size takes bits 0 to 11, wrap width 12 to 27, alignment 40 and 41, bold 42, italic 43. The
    // clamps keep a field from spilling into the next: size 32 with wrap 300 gives 32 + 300 * 4096
    // = 1228832.
    return size | (wrap << 12) | (static_cast<uint64_t>(s.align) << 40) |
           (static_cast<uint64_t>(s.bold) << 42) | (static_cast<uint64_t>(s.italic) << 43);
}

TTF_Font* TextRenderer::FontFor(const TextStyle& style) {
    if (!ready()) return nullptr;
    int face = (style.bold ? 1 : 0) + (style.italic ? 2 : 0);
    int size = Clamp(style.pixelSize, 1, 4095);
    uint64_t key = static_cast<uint64_t>(size) | (static_cast<uint64_t>(face) << 16);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = fontPath_[face].empty() ? fontPath_[0] : fontPath_[face];
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        Log::Error("[Render] Font '" + path + "' does not open: " + TTF_GetError());
        // The failure is remembered, so a font that does not open is tried and logged once per
        // size and face until Release.
        fonts_.emplace(key, nullptr);
        return nullptr;
    }
    // Styles are synthesised only on the regular face standing in; a real bold or oblique file
    // already has its look.
    if (fontPath_[face].empty() && face != 0)
        TTF_SetFontStyle(font, (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
    return font;
}

int TextRenderer::LineHeight(const TextStyle& style) {
    TTF_Font* font = FontFor(style);
    return font ? TTF_FontLineSkip(font) : style.pixelSize;
}

bool TextRenderer::Measure(std::string_view utf8, const TextStyle& style, int& width, int& height) {
    width = height = 0;
    TTF_Font* font = FontFor(style);
    if (!font || utf8.empty()) return false;
    // Line by line, so explicit breaks count; wrapping is measured by setting the text.
    if (style.wrapWidth > 0) {
        // This sets and caches the picture, so it may reset the atlas and make earlier pointers
        // from Get stale.
        const TextTexture* t = Get(utf8, style);
        if (!t) return false;
        width = t->width;
        height = t->height;
        return true;
    }
    int lines = 0;
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        // SDL_ttf wants a terminated string, which a view does not promise.
        textScratch_.assign(utf8.substr(start, end - start));
        int w = 0, h = 0;
        if (!textScratch_.empty()) TTF_SizeUTF8(font, textScratch_.c_str(), &w, &h);
        width = std::max(width, w);
        ++lines;
        // A trailing break counts as a further, empty line: "a\n" gives two lines.
        start = end + 1;
    }
    int skip = TTF_FontLineSkip(font);
    height = TTF_FontHeight(font) + (lines - 1) * skip;
    return true;
}

const TextTexture* TextRenderer::Get(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    const uint64_t packed = PackStyle(style);
    if (auto it = cache_.find(KeyView{utf8, packed}); it != cache_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a texture records a text that could not be set; it answers null without
        // another try until the cache is reset.
        return it->second.texture.texture ? &it->second.texture : nullptr;
    }
    if (!EnsureAtlas()) return nullptr;
    if (cache_.size() >= kMaxCached) Reset();
    Entry entry;
    entry.lastUsed = frame_;
    TTF_Font* font = FontFor(style);
    if (font) {
        textScratch_.assign(utf8);
        // Alignment is state of the font, which texts of the same size and face share, so it is
        // set before each rendering.
        TTF_SetFontWrappedAlign(font, style.align == TextStyle::Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : style.align == TextStyle::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                               : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Surface* set =
            TTF_RenderUTF8_Blended_Wrapped(font, textScratch_.c_str(), SDL_Color{255, 255, 255, 255},
                                           static_cast<Uint32>(std::max(0, style.wrapWidth)));
        // On a little-endian machine this format lies in memory as R, G, B, A, which suits GL_RGBA
        // and puts the coverage in byte 3.
        SDL_Surface* rgba = set ? SDL_ConvertSurfaceFormat(set, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (set) SDL_FreeSurface(set);
        if (rgba) {
            const int w = rgba->w, h = rgba->h;
            int x = 0, y = 0;
            bool fits = Place(w, h, x, y);
            if (!fits && atlasSize_ < kMaxAtlasSize) {
                // Too small for the screen's texts: a larger one, started afresh.
                if (DeleteTextures) DeleteTextures(1, &atlas_);
                atlas_ = 0;
                atlasSize_ *= 2;
                // EnsureAtlas also empties the cache, as the coordinates in it belonged to the
                // smaller texture.
                if (EnsureAtlas()) fits = Place(w, h, x, y);
            }
            if (!fits && atlas_ && w + 2 <= atlasSize_ && h + 2 <= atlasSize_) {
                // Full: start afresh; the texts still shown come back as they are asked for.
                Reset();
                // This can still fail for a picture nearly as large as the atlas: too wide to sit
                // beside the white block, it moves to the shelf below and may lack the height
                // there. It then gets its own texture.
                fits = Place(w, h, x, y);
            }
            if (fits) {
                // The picture and its clear border: the coverage (alpha) of each pixel, rows top first.
                alphaScratch_.assign(static_cast<size_t>(w + 2) * static_cast<size_t>(h + 2), 0);
                const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
                for (int row = 0; row < h; ++row)
                    for (int col = 0; col < w; ++col)
                        alphaScratch_[static_cast<size_t>(row + 1) * static_cast<size_t>(w + 2) +
                                      static_cast<size_t>(col + 1)] =
                            pixels[static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch) +
                                   static_cast<size_t>(col) * 4 + 3];
                BindTexture(GL_TEXTURE_2D, atlas_);
                // Rows are w + 2 single bytes, often no multiple of GL's default alignment of 4.
                PixelStorei(GL_UNPACK_ALIGNMENT, 1);
                // Place returned the picture's own corner, so the upload steps back one texel to
                // include the border.
                TexSubImage2D(GL_TEXTURE_2D, 0, x - 1, y - 1, w + 2, h + 2, GL_RED, GL_UNSIGNED_BYTE,
                              alphaScratch_.data());
                const float size = static_cast<float>(atlasSize_);
                entry.texture = {atlas_,
                                 w,
                                 h,
                                 1,
                                 static_cast<float>(x) / size,
                                 static_cast<float>(y) / size,
                                 static_cast<float>(x + w) / size,
                                 static_cast<float>(y + h) / size};
            } else {
                GLuint tex = 0;
                GenTextures(1, &tex);
                BindTexture(GL_TEXTURE_2D, tex);
                PixelStorei(GL_UNPACK_ALIGNMENT, 4);
                TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
                TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                // The texture coordinates keep their defaults of 0 to 1, the whole texture.
                entry.texture = {tex, w, h, 1};
            }
            FindInk(static_cast<const uint8_t*>(rgba->pixels), w, h, static_cast<size_t>(rgba->pitch), 4,
                    entry.texture);
            int skip = TTF_FontLineSkip(font);
            // Rounds to the nearest whole line, as the height need not be a multiple of the skip:
            // 75 high with a skip of 37 gives (75 + 18) / 37 = 2.
            if (skip > 0) entry.texture.lineCount = std::max(1, (h + skip / 2) / skip);
            SDL_FreeSurface(rgba);
        } else {
            Log::Warning(std::string("[Render] Text cannot be set: ") + TTF_GetError());
        }
    }
    // Stored only now, because the resets above would have wiped it. A failed text is stored too,
    // with texture 0.
    auto [it, inserted] = cache_.emplace(Key{std::string(utf8), packed}, entry);
    return it->second.texture.texture ? &it->second.texture : nullptr;
}

void TextRenderer::EndFrame() {
    ++frame_;
    // Sweeps every 60th frame, first at 300. A picture last used in frame 61 survives that one (61
    // + 240 = 301) and goes at 360.
    if (frame_ % 60 != 0 || frame_ <= kKeepFrames) return;
    // Pictures of their own are big: those unused for a while go.
    bool dropped = false;
    for (auto it = cache_.begin(); it != cache_.end();) {
        const TextTexture& t = it->second.texture;
        // Atlas pictures are never evicted singly, since shelves cannot give back one cell; they
        // go together in Reset.
        if (t.texture && t.texture != atlas_ && it->second.lastUsed + kKeepFrames <= frame_) {
            DeleteTextures(1, &it->second.texture.texture);
            it = cache_.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    if (dropped) ++generation_;
}

}  // namespace engine::gl
