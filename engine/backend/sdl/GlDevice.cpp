#include "engine/backend/sdl/GlDevice.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/Shaders.h"

namespace engine::gl {

bool Device::Init() {
    if (!resources_.Init()) return false;
    if (!surface_.Build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment)) return false;
    if (!mask_.Build("outline mask", shaders::kSurfaceVertex, shaders::kMaskFragment)) return false;
    if (!outline_.Build("outline", shaders::kRectVertex, shaders::kOutlineFragment)) return false;
    if (!sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment)) return false;
    Program& s = surface_;
    su_ = {s.Uniform("uModel"),          s.Uniform("uViewProj"),       s.Uniform("uNormalMatrix"),
           s.Uniform("uTexST"),          s.Uniform("uTexture"),        s.Uniform("uColor"),
           s.Uniform("uEmission"),       s.Uniform("uLit"),            s.Uniform("uAmbient"),
           s.Uniform("uLightCount"),     s.Uniform("uLightPosition"),  s.Uniform("uLightDirection"),
           s.Uniform("uLightColor"),     s.Uniform("uLightMask"),      s.Uniform("uCameraPosition"),
           s.Uniform("uSpecular"),       s.Uniform("uFogMode"),        s.Uniform("uFogColor"),
           s.Uniform("uFogParams"),      s.Uniform("uAlphaClip")};
    s.Use();
    Uniform1i(su_.texture, 0);
    maskModel_ = mask_.Uniform("uModel");
    maskViewProj_ = mask_.Uniform("uViewProj");
    maskValue_ = mask_.Uniform("uMaskValue");
    GenVertexArrays(1, &emptyVao_);

    GenVertexArrays(1, &quadVao_);
    GenBuffers(1, &quadVbo_);
    GenBuffers(1, &quadIbo_);
    BindVertexArray(quadVao_);
    BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    const GLsizei stride = sizeof(DynamicVertex);
    EnableVertexAttribArray(Program::kPosition);
    VertexAttribPointer(Program::kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    EnableVertexAttribArray(Program::kUv);
    VertexAttribPointer(Program::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    EnableVertexAttribArray(Program::kColor);
    VertexAttribPointer(Program::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(5 * sizeof(float)));
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    BindVertexArray(0);
    EnsureQuadIndices(1024);
    // Meshes have no colour array and quads no normal array: the constant values stand in.
    VertexAttrib4f(Program::kColor, 1, 1, 1, 1);
    VertexAttrib3f(Program::kNormal, 0, 0, -1);
    FrontFace(GL_CW);  // front faces are clockwise in the engine's left-handed space
    CullFace(GL_BACK);
    return GetError() == GL_NO_ERROR;
}

void Device::Release() {
    surface_.Release();
    mask_.Release();
    outline_.Release();
    sky_.Release();
    if (DeleteVertexArrays) {
        if (emptyVao_) DeleteVertexArrays(1, &emptyVao_);
        if (quadVao_) DeleteVertexArrays(1, &quadVao_);
        if (quadVbo_) DeleteBuffers(1, &quadVbo_);
        if (quadIbo_) DeleteBuffers(1, &quadIbo_);
    }
    emptyVao_ = quadVao_ = quadVbo_ = quadIbo_ = 0;
    quadIndexCapacity_ = 0;
    quadVboBytes_ = 0;
    resources_.Release();
}

void Device::BeginFrame() {
    resources_.Collect();
    blend_ = depthTest_ = depthWrite_ = cull_ = -1;
    boundTexture_ = 0;
    surfaceInUse_ = false;
}

void Device::SetBlend(Blend b) {
    int v = static_cast<int>(b);
    if (v == blend_) return;
    blend_ = v;
    switch (b) {
        case Blend::Off:
            Disable(GL_BLEND);
            return;
        case Blend::Alpha:
            Enable(GL_BLEND);
            BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
        case Blend::Additive:
            Enable(GL_BLEND);
            BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            return;
        case Blend::Premultiplied:
            Enable(GL_BLEND);
            BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
    }
}

void Device::SetDepth(bool test, bool write) {
    if (depthTest_ != static_cast<int>(test)) {
        depthTest_ = test;
        if (test)
            Enable(GL_DEPTH_TEST);
        else
            Disable(GL_DEPTH_TEST);
    }
    if (depthWrite_ != static_cast<int>(write)) {
        depthWrite_ = write;
        DepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

void Device::SetCull(bool cull) {
    if (cull_ == static_cast<int>(cull)) return;
    cull_ = cull;
    if (cull)
        Enable(GL_CULL_FACE);
    else
        Disable(GL_CULL_FACE);
}

void Device::UseSurface() {
    surface_.Use();
}

void Device::BindTexture0(GLuint texture) {
    if (texture == boundTexture_) return;
    boundTexture_ = texture;
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, texture);
}

void Device::SetUnlitDefaults(const Matrix4x4& viewProj) {
    static const Matrix4x4 identity(1.f);
    static const glm::mat3 identity3(1.f);
    surface_.Use();
    UniformMatrix4fv(su_.model, 1, GL_FALSE, glm::value_ptr(identity));
    UniformMatrix4fv(su_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    UniformMatrix3fv(su_.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
    Uniform4f(su_.texST, 1, 1, 0, 0);
    Uniform3f(su_.emission, 0, 0, 0);
    Uniform1i(su_.lit, 0);
    Uniform1i(su_.fogMode, 0);
    Uniform1f(su_.alphaClip, 0.f);
    Uniform1f(su_.specular, 0.f);
}

void Device::EnsureQuadIndices(uint32_t quads) {
    if (quads <= quadIndexCapacity_) return;
    uint32_t capacity = quadIndexCapacity_ ? quadIndexCapacity_ : 1024;
    while (capacity < quads) capacity *= 2;
    indexScratch_.resize(static_cast<size_t>(capacity) * 6);
    for (uint32_t q = 0; q < capacity; ++q) {
        uint32_t* i = &indexScratch_[static_cast<size_t>(q) * 6];
        uint32_t b = q * 4;
        i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b, i[4] = b + 2, i[5] = b + 3;
    }
    BindVertexArray(quadVao_);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
               indexScratch_.data(), GL_STATIC_DRAW);
    BindVertexArray(0);
    quadIndexCapacity_ = capacity;
}

void Device::UploadQuads() {
    if (quadVertices_.empty()) return;
    EnsureQuadIndices(quadCount());
    size_t bytes = quadVertices_.size() * sizeof(DynamicVertex);
    BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    if (bytes > quadVboBytes_) {
        quadVboBytes_ = bytes * 2;
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVboBytes_), nullptr, GL_STREAM_DRAW);
    }
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quadVertices_.data());
}

void Device::DrawQuads(uint32_t first, uint32_t count) {
    if (count == 0) return;
    BindVertexArray(quadVao_);
    DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 6 * sizeof(uint32_t)));
}

}  // namespace engine::gl
