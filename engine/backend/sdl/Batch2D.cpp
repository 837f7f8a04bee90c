/*
 * Collects coloured and textured quads into one vertex stream and draws them in as few calls as it
 * can. Begin resets the batch, the shape methods append quads, and End uploads and draws them.
 * Quads are grouped into runs that share a picture, clip and sampling mode; each run becomes one
 * draw. Before upload, a flat batch may be reordered so that separated runs of the same picture
 * merge.
 */
#include "engine/backend/sdl/Batch2D.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/Shaders.h"

namespace engine::gl {

Batch2D::~Batch2D() {
    device_.ReleaseStream(stream_);
}

void Batch2D::Begin(int width, int height) {
    // Coordinates are pixels with y growing upwards from the bottom edge.
    Begin(glm::orthoLH_NO(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f));
}

void Batch2D::Begin(const Matrix4x4& viewProj, bool depthTest) {
    viewProj_ = viewProj;
    depthTest_ = depthTest;
    runs_.clear();
    // Clip and texel-exact state do not carry over from the previous batch.
    clipped_ = false;
    texelExact_ = false;
    device_.CreateStream(stream_);
    stream_.vertices.clear();
}

void Batch2D::SetClip(const engine::Rect& pixels) {
    clipped_ = true;
    clip_ = pixels;
}

void Batch2D::ClearClip() {
    clipped_ = false;
}

// Must run before the quad's vertices are appended, because the current quad count is taken as the
// new quad's index.
void Batch2D::Open(GLuint texture) {
    uint32_t at = stream_.quadCount();
    const Run next{texture,  at,    1,
                   clipped_, clip_, texelExact_ && texture != device_.resources().whiteTexture()};
    if (!runs_.empty()) {
        Run& last = runs_.back();
        // A run is drawn as one contiguous range, so the new quad must also directly follow the
        // last one.
        if (Joins(last, next) && last.first + last.count == at) {
            ++last.count;
            return;
        }
    }
    runs_.push_back(next);
}

void Batch2D::Quad(const Vector3 corner[4], const Vector2 uv[4], GLuint texture, const Color& c) {
    Open(texture);
    auto& out = stream_.vertices;
    for (int i = 0; i < 4; ++i)
        out.push_back({corner[i].x, corner[i].y, corner[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
}

void Batch2D::Triangle(const Vector3 corner[3], const Vector2 uv[3], GLuint texture, const Color& c) {
    // A quad whose last corner repeats the third: its second triangle has no area.
    const Vector3 q[4] = {corner[0], corner[1], corner[2], corner[2]};
    const Vector2 t[4] = {uv[0], uv[1], uv[2], uv[2]};
    Quad(q, t, texture, c);
}

void Batch2D::Rect(float x0, float y0, float x1, float y1, const Color& color) {
    Image(x0, y0, x1, y1, 0, 0, 1, 1, device_.resources().whiteTexture(), color);
}

void Batch2D::Image(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                    GLuint texture, const Color& color) {
    const Vector3 q[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const Vector2 t[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Quad(q, t, texture, color);
}

void Batch2D::End() {
    Close();
    Redraw();
}

// Split from Redraw so that a closed batch can be drawn again without another upload; the runs
// stay until the next Begin.
void Batch2D::Close() {
    if (runs_.empty()) return;
    // Reordering judges overlap by x and y alone, so a depth-tested batch keeps the order it was
    // given.
    if (reorder_ && !depthTest_) Reorder();
    device_.Upload(stream_);
}

void Batch2D::Reorder() {
    // Each quad gets a depth: one more than any earlier quad it overlaps with another picture or clip,
    // the same as one it overlaps with its own. Drawn by depth, then picture, overlapping quads keep their
    // order and the rest gather into few draws. A solid colour takes the alternative picture when that
    // gives it a lower depth. Quadratic, so only for a screenful.
    constexpr uint32_t kMaxQuads = 768;
    constexpr uint32_t kNone = ~0u;
    const uint32_t n = stream_.quadCount();
    // A single run has nothing to gather. At the limit of 768 quads the pair loop makes 294,528
    // overlap tests.
    if (runs_.size() < 2 || n > kMaxQuads) return;
    quadKey_.resize(n);
    quadAlternative_.resize(n);
    depth_.resize(n);
    order_.resize(n);
    bounds_.resize(n);
    const GLuint white = device_.resources().whiteTexture();
    auto sameClip = [](const Run& a, const Run& b) {
        return a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
    };
    for (size_t r = 0; r < runs_.size(); ++r) {
        const Run& b = runs_[r];
        // A run's key is the first run with the same picture and clip.
        uint32_t key = static_cast<uint32_t>(r), alternative = kNone;
        for (size_t k = 0; k < r; ++k)
            if (Joins(runs_[k], b)) {
                key = static_cast<uint32_t>(k);
                break;
            }
        if (b.texture == white && solidAlternative_)
            for (size_t k = 0; k < runs_.size(); ++k)
                if (runs_[k].texture == solidAlternative_ && sameClip(runs_[k], b)) {
                    alternative = static_cast<uint32_t>(k);
                    break;
                }
        for (uint32_t q = b.first; q < b.first + b.count; ++q) {
            quadKey_[q] = key;
            quadAlternative_[q] = alternative;
        }
    }
    const auto& v = stream_.vertices;
    for (uint32_t q = 0; q < n; ++q) {
        // Bounds are packed as x and y for the minimum, z and w for the maximum.
        Vector4 b(v[q * 4].x, v[q * 4].y, v[q * 4].x, v[q * 4].y);
        for (uint32_t c = 1; c < 4; ++c) {
            b.x = std::min(b.x, v[q * 4 + c].x);
            b.y = std::min(b.y, v[q * 4 + c].y);
            b.z = std::max(b.z, v[q * 4 + c].x);
            b.w = std::max(b.w, v[q * 4 + c].y);
        }
        bounds_[q] = b;
        const uint32_t alternative = quadAlternative_[q];
        // Say A and C use one picture, B another, and only A and B overlap. Their depths are 0, 1
        // and 0, so the order becomes A, C, B: two draws instead of three.
        uint32_t d = 0, da = 0;
        for (uint32_t p = 0; p < q; ++p) {
            const Vector4& o = bounds_[p];
            // The comparisons are strict, so quads that merely share an edge do not count as
            // overlapping.
            if (o.x < b.z && b.x < o.z && o.y < b.w && b.y < o.w) {
                d = std::max(d, depth_[p] + (quadKey_[p] == quadKey_[q] ? 0u : 1u));
                da = std::max(da, depth_[p] + (quadKey_[p] == alternative ? 0u : 1u));
            }
        }
        if (alternative != kNone && da < d) {
            quadKey_[q] = alternative;
            d = da;
        } else {
            // From here on, an entry other than kNone means the quad did switch, and the vertex
            // copy below relies on that.
            quadAlternative_[q] = kNone;
        }
        depth_[q] = d;
        order_[q] = q;
    }
    // Overlapping quads with the same key can share a depth, so the sort must be stable to keep
    // the later one on top.
    std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        if (depth_[a] != depth_[b]) return depth_[a] < depth_[b];
        return quadKey_[a] < quadKey_[b];
    });
    vertexScratch_.clear();
    runScratch_.clear();
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t q = order_[i];
        const Run& from = runs_[quadKey_[q]];
        if (!runScratch_.empty() && Joins(runScratch_.back(), from))
            ++runScratch_.back().count;
        else
            runScratch_.push_back({from.texture, i, 1, from.clipped, from.clip, from.exact});
        for (uint32_t c = 0; c < 4; ++c) {
            vertexScratch_.push_back(v[q * 4 + c]);
            if (quadAlternative_[q] != kNone) {
                // All four corners get the same coordinate, so a switched quad reads one point of
                // the picture instead of stretching it across.
                vertexScratch_.back().u = solidAlternativeUv_.x;
                vertexScratch_.back().v = solidAlternativeUv_.y;
            }
        }
    }
    // The swap waits until here because the loop reads the old vertices and runs throughout.
    stream_.vertices.swap(vertexScratch_);
    runs_.swap(runScratch_);
}

void Batch2D::Redraw() {
    if (!runs_.empty()) DrawRuns();
}

bool Batch2D::EnsurePrograms() {
    // The build is attempted once. A failure is remembered too, so later draws go straight to the
    // fallback.
    if (programsTried_) return programsReady_;
    programsTried_ = true;
    static const char* headers[3] = {"#version 330 core\n#define TEXTURED 0\n",
                                     "#version 330 core\n#define TEXTURED 1\n",
                                     "#version 330 core\n#define TEXTURED 2\n"};
    static const char* names[3] = {"2d solid", "2d textured", "2d texel-exact"};
    programsReady_ = true;
    for (int i = 0; i < 3 && programsReady_; ++i) {
        programsReady_ =
            programs_[i].Build(names[i], shaders::kUiVertex, shaders::kUiFragment, headers[i], headers[i]);
        if (!programsReady_) break;
        viewProjAt_[i] = programs_[i].Uniform("uViewProj");
        if (i) {
            // The program must be in use before its sampler is set; the setting then stays with
            // the program.
            programs_[i].Use();
            Uniform1i(programs_[i].Uniform("uTexture"), 0);
        }
    }
    return programsReady_;
}

void Batch2D::DrawRuns() {
    device_.ForgetBoundTexture();
    const bool own = EnsurePrograms();
    // Without its own programs the batch draws with the shared surface program.
    if (!own) {
        device_.SetUnlitDefaults(viewProj_);
        Uniform4f(device_.su().color, 1, 1, 1, 1);
    }
    device_.SetBlend(Blend::Alpha);
    device_.SetDepth(depthTest_, false);
    device_.SetCull(false);
    const GLuint white = device_.resources().whiteTexture();
    bool scissor = false;
    // Uniforms belong to a program, so each one needs the matrix the first time this call uses it.
    bool viewSet[3] = {false, false, false};
    int bound = -1;
    for (const Run& r : runs_) {
        if (r.clipped) {
            // Edges round outwards so partly covered pixels stay: 10.4 to 20.2 becomes 10 to 21, a
            // width of 11. An inverted clip gets size 0, since OpenGL rejects negative sizes.
            int x0 = static_cast<int>(std::floor(r.clip.xMin())),
                y0 = static_cast<int>(std::floor(r.clip.yMin()));
            int x1 = static_cast<int>(std::ceil(r.clip.xMax())),
                y1 = static_cast<int>(std::ceil(r.clip.yMax()));
            Enable(GL_SCISSOR_TEST);
            Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            scissor = true;
        } else if (scissor) {
            Disable(GL_SCISSOR_TEST);
            scissor = false;
        }
        if (own) {
            // Solid colours read no picture.
            const int textured = r.texture == white ? 0 : (r.exact ? 2 : 1);
            if (textured != bound) {
                programs_[textured].Use();
                bound = textured;
                if (!viewSet[textured]) {
                    UniformMatrix4fv(viewProjAt_[textured], 1, GL_FALSE, glm::value_ptr(viewProj_));
                    viewSet[textured] = true;
                }
            }
            if (textured) device_.BindTexture0(r.texture);
        } else {
            device_.BindTexture0(r.texture);
        }
        device_.Draw(stream_, r.first, r.count);
    }
    // A scissor left on by the last run would clip whatever is drawn next.
    if (scissor) Disable(GL_SCISSOR_TEST);
}

}  // namespace engine::gl
