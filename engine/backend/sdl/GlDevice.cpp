#include "engine/backend/sdl/GlDevice.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstdio>

#include "engine/backend/sdl/Shaders.h"

namespace engine::gl {

bool Device::Init() {
    if (!resources_.Init()) return false;
    if (!BuildSurface(kUnlit | kTextured) || !BuildSurface(kLit | kSpecular | kTextured)) return false;
    if (!outline_.Build("outline", shaders::kOutlineVertex, shaders::kFlatFragment)) return false;
    if (!sky(0)) return false;
    outlineUniforms_ = {outline_.Uniform("uModel"),        outline_.Uniform("uViewProj"),
                        outline_.Uniform("uNormalMatrix"), outline_.Uniform("uViewportSize"),
                        outline_.Uniform("uRadius"),       outline_.Uniform("uColor")};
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
    VertexAttribPointer(Program::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(3 * sizeof(float)));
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
    for (auto& v : surfaces_) {
        v.program.Release();
        v.tried = false;
        v.stamp = 0;
    }
    for (int i = 0; i < kSkyVariants; ++i) {
        skies_[i].Release();
        skyTried_[i] = false;
    }
    outline_.Release();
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

bool Device::BuildSurface(int v) {
    Surface& surface = surfaces_[v];
    if (surface.tried) return surface.program.id() != 0;
    surface.tried = true;
    char header[192];
    std::snprintf(
        header, sizeof header,
        "#version 330 core\n#define LIT %d\n#define SPECULAR %d\n#define POINT %d\n#define TEXTURED %d\n"
        "#define FOG %d\n",
        (v & kLit) ? 1 : 0, (v & kSpecular) ? 1 : 0, (v & kPoint) ? 1 : 0, (v & kTextured) ? 1 : 0,
        v / kFogUnit);
    Program& p = surface.program;
    if (!p.Build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, header)) return false;
    surface.u = {p.Uniform("uModel"),         p.Uniform("uViewProj"),       p.Uniform("uNormalMatrix"),
                 p.Uniform("uTexST"),         p.Uniform("uTexture"),        p.Uniform("uColor"),
                 p.Uniform("uEmission"),      p.Uniform("uAmbient"),        p.Uniform("uLightCount"),
                 p.Uniform("uLightPosition"), p.Uniform("uLightDirection"), p.Uniform("uLightColor"),
                 p.Uniform("uLightMask"),     p.Uniform("uCameraPosition"), p.Uniform("uSpecular"),
                 p.Uniform("uFogColor"),      p.Uniform("uFogParams"),      p.Uniform("uAlphaClip")};
    p.Use();
    Uniform1i(surface.u.texture, 0);
    if (surfaces_[surface_].program.id()) surfaces_[surface_].program.Use();
    return true;
}

void Device::UseSurface(int variant) {
    bool stale = false;
    UseSurface(variant, 0, stale);
}

bool Device::UseSurface(int variant, uint64_t stamp, bool& stale) {
    bool ok = variant >= 0 && variant < kSurfaceVariants && BuildSurface(variant);
    if (!ok)
        variant = (variant & kLit) ? kLit | kSpecular | kTextured : kUnlit | kTextured;  // built at start
    surface_ = variant;
    Surface& s = surfaces_[variant];
    s.program.Use();
    stale = s.stamp != stamp || stamp == 0;
    s.stamp = stamp;
    // Other users of the program (2D drawing) leave it with their own uniforms.
    if (stamp == 0) s.stamp = 0;
    return ok;
}

Program* Device::sky(int v) {
    if (v < 0 || v >= kSkyVariants) return nullptr;
    if (!skyTried_[v]) {
        skyTried_[v] = true;
        char header[160];
        std::snprintf(header, sizeof header,
                      "#version 330 core\n#define PANORAMA_A %d\n#define PANORAMA_B %d\n#define BLEND %d\n"
                      "#define FOG %d\n",
                      (v & kSkyPanoramaA) ? 1 : 0, (v & kSkyPanoramaB) ? 1 : 0, (v & kSkyBlend) ? 1 : 0,
                      (v & kSkyFog) ? 1 : 0);
        skies_[v].Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, header);
    }
    return skies_[v].id() ? &skies_[v] : nullptr;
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
    UseSurface(kUnlit | kTextured);
    const SurfaceUniforms& u = su();
    UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
    UniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
    Uniform4f(u.texST, 1, 1, 0, 0);
    Uniform3f(u.emission, 0, 0, 0);
    Uniform1f(u.alphaClip, 0.f);
}

void Device::EnsureQuadIndices(uint32_t quads) {
    if (quads <= quadIndexCapacity_) return;
    uint32_t capacity = quadIndexCapacity_ ? quadIndexCapacity_ : 1024;
    while (capacity < quads)
        capacity *= 2;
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
