#include "engine/backend/sdl/Batch2D.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {

Batch2D::~Batch2D() {
    device_.ReleaseStream(stream_);
}

void Batch2D::Begin(int width, int height) {
    Begin(glm::orthoLH_NO(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f));
}

void Batch2D::Begin(const Matrix4x4& viewProj, bool depthTest) {
    viewProj_ = viewProj;
    depthTest_ = depthTest;
    runs_.clear();
    clipped_ = false;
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

void Batch2D::Open(GLuint texture) {
    uint32_t at = stream_.quadCount();
    if (!runs_.empty()) {
        Run& last = runs_.back();
        bool sameClip = last.clipped == clipped_ && (!clipped_ || last.clip == clip_);
        if (last.texture == texture && sameClip && last.first + last.count == at) {
            ++last.count;
            return;
        }
    }
    runs_.push_back({texture, at, 1, clipped_, clip_});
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

void Batch2D::Close() {
    if (!runs_.empty()) device_.Upload(stream_);
}

void Batch2D::Redraw() {
    if (!runs_.empty()) DrawRuns();
}

void Batch2D::DrawRuns() {
    device_.ForgetBoundTexture();
    device_.SetUnlitDefaults(viewProj_);
    device_.SetBlend(Blend::Alpha);
    device_.SetDepth(depthTest_, false);
    device_.SetCull(false);
    const SurfaceUniforms& u = device_.su();
    Uniform4f(u.color, 1, 1, 1, 1);
    bool scissor = false;
    for (const Run& r : runs_) {
        if (r.clipped) {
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
        device_.BindTexture0(r.texture);
        device_.Draw(stream_, r.first, r.count);
    }
    if (scissor) Disable(GL_SCISSOR_TEST);
}

}  // namespace engine::gl
