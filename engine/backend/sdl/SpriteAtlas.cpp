#include "engine/backend/sdl/SpriteAtlas.h"

#include <algorithm>

#include "engine/content/Sprite.h"
#include "engine/render/RenderTexture.h"

namespace engine::gl {
namespace {

constexpr int kFirstSize = 512;
constexpr int kLargestSize = 2048;

int RoundUp(int v, int to) {
    return (v + to - 1) / to * to;
}

int Wrap(int v, int n) {
    int m = v % n;
    return m < 0 ? m + n : m;
}

}  // namespace

SpriteAtlas::~SpriteAtlas() {
    Release();
}

void SpriteAtlas::Release() {
    if (texture_ && DeleteTextures) DeleteTextures(1, &texture_);
    texture_ = 0;
    size_ = 0;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirty_ = full_ = false;
    entries_.clear();
    ++generation_;
}

bool SpriteAtlas::Find(const std::shared_ptr<Sprite>& sprite, Vector2& offset, Vector2& scale) {
    Sprite* s = sprite.get();
    if (!s || s->width <= 0 || s->height <= 0 || s->width > kMaxSide || s->height > kMaxSide) return false;
    if (dynamic_cast<RenderTexture*>(s) || !s->hasPicture()) return false;
    auto it = entries_.find(s);
    // A sprite made where a dead one was is another picture.
    if (it != entries_.end() && it->second.sprite.lock().get() != s) {
        entries_.erase(it);
        it = entries_.end();
    }
    // Pixels are read only to place a picture or take its new ones (from the file when they were left to a
    // texture's copy); the atlas's copy then stands for them.
    const bool hasPixels =
        it == entries_.end() || it->second.version != s->version ? s->EnsurePixels() : true;
    if (it != entries_.end() && it->second.version != s->version) {
        Entry& e = it->second;
        if (!hasPixels || e.width != s->width || e.height != s->height) {
            // Its old cell stays unused: the atlas never moves what it holds.
            entries_.erase(it);
            it = entries_.end();
        } else {
            e.version = s->version;
            Copy(*s, e);
            s->ReleasePixels();
        }
    }
    if (it == entries_.end()) {
        if (!hasPixels) return false;
        if (!texture_ && !Grow()) return false;
        int x = 0, y = 0;
        // A picture of the same cell size that went (one unloaded and loaded again) leaves its cell free.
        bool reused = false;
        for (auto dead = entries_.begin(); dead != entries_.end(); ++dead)
            if (dead->second.sprite.expired() &&
                RoundUp(dead->second.width, kPad) == RoundUp(s->width, kPad) &&
                RoundUp(dead->second.height, kPad) == RoundUp(s->height, kPad)) {
                x = dead->second.x;
                y = dead->second.y;
                entries_.erase(dead);
                reused = true;
                break;
            }
        if (!reused && full_) return false;
        while (!reused && !Place(s->width, s->height, x, y)) {
            if (size_ >= kLargestSize || !Grow()) {
                full_ = true;
                return false;
            }
        }
        Entry e;
        e.sprite = sprite;
        e.x = x;
        e.y = y;
        e.width = s->width;
        e.height = s->height;
        e.version = s->version;
        Copy(*s, e);
        s->ReleasePixels();
        it = entries_.emplace(s, e).first;
    }
    const Entry& e = it->second;
    const float size = static_cast<float>(size_);
    offset = {static_cast<float>(e.x) / size, static_cast<float>(e.y) / size};
    scale = {static_cast<float>(e.width) / size, static_cast<float>(e.height) / size};
    return true;
}

bool SpriteAtlas::Place(int w, int h, int& x, int& y) {
    // Shelves of cells whose corners and pictures stay on the kPad grid, so each mip level's texels of a
    // picture come from that picture alone.
    const int cw = RoundUp(w, kPad) + 2 * kPad, ch = RoundUp(h, kPad) + 2 * kPad;
    if (cw > size_ || ch > size_) return false;
    if (shelfX_ + cw > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + ch > size_) return false;
    x = shelfX_ + kPad;
    y = shelfY_ + kPad;
    shelfX_ += cw;
    shelfHeight_ = std::max(shelfHeight_, ch);
    return true;
}

bool SpriteAtlas::Grow() {
    const int next = size_ ? size_ * 2 : kFirstSize;
    if (next > kLargestSize) return false;
    GLuint grown = 0;
    GenTextures(1, &grown);
    BindTexture(GL_TEXTURE_2D, grown);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMaxLevel);
    for (int level = 0, side = next; level <= kMaxLevel; ++level, side /= 2)
        TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (texture_) {
        // What the smaller atlas holds, copied on the GPU: the sprites' pixels may be gone by now.
        GLint draw = 0, read = 0;
        GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        GLuint fb[2] = {0, 0};
        GenFramebuffers(2, fb);
        BindFramebuffer(GL_READ_FRAMEBUFFER, fb[0]);
        FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        BindFramebuffer(GL_DRAW_FRAMEBUFFER, fb[1]);
        FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, grown, 0);
        Disable(GL_SCISSOR_TEST);
        BlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
        BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
        DeleteFramebuffers(2, fb);
        DeleteTextures(1, &texture_);
    }
    texture_ = grown;
    size_ = next;
    dirty_ = true;
    ++generation_;
    return true;
}

void SpriteAtlas::Copy(const Sprite& s, const Entry& e) {
    // The picture with kPad of itself wrapped round it, rows bottom first as its own texture has them.
    const int w = s.width, h = s.height, cw = w + 2 * kPad, ch = h + 2 * kPad;
    scratch_.resize(static_cast<size_t>(cw) * static_cast<size_t>(ch) * 4);
    for (int j = 0; j < ch; ++j) {
        const int row = h - 1 - Wrap(j - kPad, h);
        const uint8_t* src = &s.pixels[static_cast<size_t>(row) * static_cast<size_t>(w) * 4];
        uint8_t* dst = &scratch_[static_cast<size_t>(j) * static_cast<size_t>(cw) * 4];
        for (int i = 0; i < cw; ++i) {
            const uint8_t* p = src + static_cast<size_t>(Wrap(i - kPad, w)) * 4;
            dst[i * 4] = p[0];
            dst[i * 4 + 1] = p[1];
            dst[i * 4 + 2] = p[2];
            dst[i * 4 + 3] = p[3];
        }
    }
    BindTexture(GL_TEXTURE_2D, texture_);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexSubImage2D(GL_TEXTURE_2D, 0, e.x - kPad, e.y - kPad, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE,
                  scratch_.data());
    dirty_ = true;
}

void SpriteAtlas::Flush() {
    if (!dirty_ || !texture_) return;
    BindTexture(GL_TEXTURE_2D, texture_);
    GenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
}

}  // namespace engine::gl
