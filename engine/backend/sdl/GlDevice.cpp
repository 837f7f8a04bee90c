/*
 * Keeps one GL context's drawing state: surface and sky programs compiled on demand, quad and
 * instance buffers, and cached blend, depth, cull and texture settings. Init comes first, then
 * BeginFrame and EndFrame bracket each frame, the one dropping the cached settings and the other
 * limiting how far the GPU falls behind. Quads go through Upload and then Draw, sharing one index
 * buffer that grows on demand. Instances go through UploadInstances and then DrawInstanced, which
 * reads the ring buffer filled last.
 */
#include "engine/backend/sdl/GlDevice.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "engine/backend/sdl/Shaders.h"

namespace engine::gl {

bool Device::Init() {
    if (!resources_.Init()) return false;
    // UseSurface falls back on these two variants when another does not build, so Init fails
    // without them.
    if (!BuildSurface(kUnlit | kTextured) || !BuildSurface(kLit | kSpecular | kTextured)) return false;
    if (!outline_.Build("outline", shaders::kOutlineVertex, shaders::kFlatFragment)) return false;
    if (!sky(0)) return false;
    outlineUniforms_ = {outline_.Uniform("uModel"),        outline_.Uniform("uViewProj"),
                        outline_.Uniform("uNormalMatrix"), outline_.Uniform("uViewportSize"),
                        outline_.Uniform("uRadius"),       outline_.Uniform("uColor")};
    GenVertexArrays(1, &emptyVao_);

    // CreateStream records this buffer in each stream's vertex array, so its name must exist
    // first; the storage can follow.
    GenBuffers(1, &quadIbo_);
    for (QuadStream& q : sceneQuads_)
        CreateStream(q);
    EnsureQuadIndices(1024);
    // Meshes have no colour array and quads no normal array: the constant values stand in.
    VertexAttrib4f(Program::kColor, 1, 1, 1, 1);
    VertexAttrib3f(Program::kNormal, 0, 0, -1);
    FrontFace(GL_CW);  // front faces are clockwise in the engine's left-handed space
    CullFace(GL_BACK);
    return GetError() == GL_NO_ERROR;
}

void Device::Release() {
    // The function pointer is tested as well, since it stays null until Load has fetched it.
    if (lastFrame_ && DeleteSync) DeleteSync(lastFrame_);
    lastFrame_ = nullptr;
    for (auto& [variant, surface] : surfaces_)
        surface.program.Release();
    surfaces_.clear();
    // It pointed into surfaces_, and su() reads through it, so UseSurface must run again before
    // su() is next called.
    current_ = nullptr;
    for (int i = 0; i < kSkyVariants; ++i) {
        skies_[i].Release();
        skyTried_[i] = false;
    }
    outline_.Release();
    // ReleaseStream takes its stream off the list, which ends the loop; streams created by other
    // passes are on it too.
    while (!streams_.empty())
        ReleaseStream(*streams_.back());
    if (DeleteVertexArrays) {
        if (emptyVao_) DeleteVertexArrays(1, &emptyVao_);
        if (quadIbo_) DeleteBuffers(1, &quadIbo_);
        for (GLuint& b : instanceBuffers_)
            if (b) DeleteBuffers(1, &b);
    }
    for (int i = 0; i < kInstanceRing; ++i)
        instanceBuffers_[i] = 0, instanceBytes_[i] = 0;
    emptyVao_ = quadIbo_ = 0;
    quadIndexCapacity_ = 0;
    resources_.Release();
}

void Device::BeginFrame() {
    resources_.Collect();
    // -1 equals no Blend value and neither truth value, so the next call of each setter reaches
    // GL.
    blend_ = depthTest_ = depthWrite_ = cull_ = -1;
    boundTexture_ = 0;
}

void Device::EndFrame() {
    // The fence stands behind all of this frame's commands. Flush must follow it, because the wait
    // at the next EndFrame passes no flush flag of its own.
    GLsync frame = FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    Flush();
    if (lastFrame_) {
        // The timeout is in nanoseconds: after one second at most the frame goes on, whatever the
        // result. The first frame has no earlier fence and does not wait.
        ClientWaitSync(lastFrame_, 0, 1'000'000'000);
        DeleteSync(lastFrame_);
    }
    lastFrame_ = frame;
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
            // Alpha has factors of its own so that coverage builds up: 0.5 over 0.5 gives 0.5 +
            // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
        case Blend::Additive:
            Enable(GL_BLEND);
            // Source alpha counts for nothing and the target's is kept whole, so glows add colour
            // but no coverage.
            BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            return;
        case Blend::Premultiplied:
            Enable(GL_BLEND);
            // The colour already carries its alpha; multiplying by it again would darken soft
            // edges.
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
        // GL writes no depth while the depth test is off, so write has an effect only together
        // with test.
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
    // A failed build is remembered too, so asking for the variant each frame does not compile it
    // each time.
    if (surface.tried) return surface.program.id() != 0;
    surface.tried = true;
    // The modulo strips kFlatInputs and the division drops the bits below the layout. One
    // directional and two point lights give 1 | 2 << 3 = 17, read back below as 17 & 7 = 1 and 17
    // >> 3 = 2. Each count has three bits.
    const int layout = (v % kFlatInputs) / kLayoutUnit;
    char header[320];
    // Each %d prints a single digit here, which keeps the text well inside the buffer; added
    // defines must still fit.
    std::snprintf(
        header, sizeof header,
        "#version 330 core\n#define LIT %d\n#define SPECULAR %d\n#define POINT %d\n#define TEXTURED %d\n"
        "#define FOG %d\n#define INSTANCED %d\n#define DIRECTIONAL_LIGHTS %d\n#define POINT_LIGHTS %d\n"
        "#define SPOT_LIGHTS %d\n#define FLAT_INPUTS %d\n",
        (v & kLit) ? 1 : 0, (v & kSpecular) ? 1 : 0, (v & kPoint) ? 1 : 0, (v & kTextured) ? 1 : 0,
        (v / kFogUnit) & 3, (v & kInstanced) ? 1 : 0, layout & 7, (layout >> 3) & 7, (layout >> 6) & 7,
        (v & (kLit | kFlatInputs)) ? 1 : 0);
    Program& p = surface.program;
    if (!p.Build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, header, header)) return false;
    surface.u = {p.Uniform("uModel"),          p.Uniform("uViewProj"),   p.Uniform("uNormalMatrix"),
                 p.Uniform("uTexST"),          p.Uniform("uTexture"),    p.Uniform("uColor"),
                 p.Uniform("uEmission"),       p.Uniform("uAmbient"),    p.Uniform("uLightPosition"),
                 p.Uniform("uLightDirection"), p.Uniform("uLightColor"), p.Uniform("uCameraPosition"),
                 p.Uniform("uSpecular"),       p.Uniform("uFogColor"),   p.Uniform("uFogParams")};
    // Uniform1i writes to the program in use, so the new one is bound to point its sampler at unit
    // 0, the unit BindTexture0 fills. The surface program bound before is then put back, since
    // su() still refers to it.
    p.Use();
    Uniform1i(surface.u.texture, 0);
    if (current_ && current_->program.id()) current_->program.Use();
    return true;
}

void Device::UseSurface(int variant) {
    bool stale = false;
    // NewStamp starts at 1, so 0 matches no view and the next stamped caller finds the variant
    // stale.
    UseSurface(variant, 0, stale);
}

bool Device::UseSurface(int variant, uint64_t stamp, bool& stale) {
    bool ok = variant >= 0 && BuildSurface(variant);
    // Only the lit bit survives: kLit | kPoint | kTextured falls back to kLit | kSpecular |
    // kTextured. Neither fallback is instanced, so a caller that wanted per-instance attributes
    // has to heed the false result.
    if (!ok)
        variant = (variant & kLit) ? kLit | kSpecular | kTextured : kUnlit | kTextured;  // built at start
    surface_ = variant;
    Surface& s = surfaces_[variant];
    current_ = &s;
    s.program.Use();
    // Stamps are kept per variant: the first use under stamp 5 is stale, a second under 5 is not,
    // and one under 6 is stale again.
    stale = s.stamp != stamp || stamp == 0;
    s.stamp = stamp;
    // Other users of the program (2D drawing) leave it with their own uniforms.
    if (stamp == 0) s.stamp = 0;
    return ok;
}

Program* Device::sky(int v) {
    if (v < 0 || v >= kSkyVariants) return nullptr;
    if (!skyTried_[v]) {
        // Set before building, so a variant that fails is not compiled again at each call; id()
        // then decides between the program and null.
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
    // A match returns before ActiveTexture, so callers cannot count on unit 0 being the active one
    // afterwards.
    if (texture == boundTexture_) return;
    boundTexture_ = texture;
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, texture);
}

void Device::SetUnlitDefaults(const Matrix4x4& viewProj) {
    static const Matrix4x4 identity(1.f);
    static const glm::mat3 identity3(1.f);
    // Binding without a stamp marks the variant stale, so a scene pass sets its own view again
    // after this one. uColor is not set here and keeps its last value until the caller sets it.
    UseSurface(kUnlit | kTextured);
    const SurfaceUniforms& u = su();
    UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
    UniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
    Uniform4f(u.texST, 1, 1, 0, 0);
    Uniform3f(u.emission, 0, 0, 0);
}

void Device::EnsureQuadIndices(uint32_t quads) {
    if (quads <= quadIndexCapacity_) return;
    // Capacity doubles from 1024, so a request for 5000 quads makes room for 8192 and later growth
    // stays rare.
    uint32_t capacity = quadIndexCapacity_ ? quadIndexCapacity_ : 1024;
    while (capacity < quads)
        capacity *= 2;
    indexScratch_.resize(static_cast<size_t>(capacity) * 6);
    for (uint32_t q = 0; q < capacity; ++q) {
        uint32_t* i = &indexScratch_[static_cast<size_t>(q) * 6];
        uint32_t b = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2: quad 2 starts at vertex 8
        // and gets 8, 9, 10 and 8, 10, 11.
        i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b, i[4] = b + 2, i[5] = b + 3;
    }
    // Every stream's vertex array names this buffer, so new storage reaches them all.
    BindVertexArray(0);
    // The element buffer binding belongs to the bound vertex array; with array 0 bound, no
    // stream's or mesh's binding is replaced.
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
               indexScratch_.data(), GL_STATIC_DRAW);
    quadIndexCapacity_ = capacity;
}

void Device::CreateStream(QuadStream& q) {
    if (q.vertexArray) return;
    GenVertexArrays(1, &q.vertexArray);
    GenBuffers(1, &q.buffer);
    BindVertexArray(q.vertexArray);
    BindBuffer(GL_ARRAY_BUFFER, q.buffer);
    // Nine floats make 36 bytes a vertex, with position at 0, uv at 12 and colour at 20. A change
    // to DynamicVertex must be matched in these pointers.
    const GLsizei stride = sizeof(DynamicVertex);
    EnableVertexAttribArray(Program::kPosition);
    VertexAttribPointer(Program::kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    EnableVertexAttribArray(Program::kUv);
    VertexAttribPointer(Program::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(3 * sizeof(float)));
    EnableVertexAttribArray(Program::kColor);
    VertexAttribPointer(Program::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(5 * sizeof(float)));
    // This must come before the vertex array is unbound, as the array records the index buffer
    // that Draw relies on.
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    BindVertexArray(0);
    q.bytes = 0;
    // The list holds the address, so the stream must neither move nor be destroyed before
    // ReleaseStream.
    streams_.push_back(&q);
}

void Device::ReleaseStream(QuadStream& q) {
    streams_.erase(std::remove(streams_.begin(), streams_.end(), &q), streams_.end());
    if (DeleteVertexArrays) {
        if (q.vertexArray) DeleteVertexArrays(1, &q.vertexArray);
        if (q.buffer) DeleteBuffers(1, &q.buffer);
    }
    q.vertexArray = q.buffer = 0;
    q.bytes = 0;
}

void Device::UploadQuads() {
    // DrawQuads reads the stream chosen here, so a camera's ranges must be drawn before the next
    // upload.
    sceneQuad_ = (sceneQuad_ + 1) % kSceneQuadRing;
    Upload(sceneQuads_[sceneQuad_], sceneVertices_);
}

void Device::Upload(QuadStream& q, const std::vector<DynamicVertex>& vertices) {
    if (vertices.empty() || !q.vertexArray) return;
    EnsureQuadIndices(static_cast<uint32_t>(vertices.size() / 4));
    size_t bytes = vertices.size() * sizeof(DynamicVertex);
    BindBuffer(GL_ARRAY_BUFFER, q.buffer);
    // Twice the need is allocated: 100 quads take 14400 bytes and get 28800, so up to 200 fit
    // later without new storage.
    if (bytes > q.bytes) {
        q.bytes = bytes * 2;
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(q.bytes), nullptr, GL_STREAM_DRAW);
    }
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void Device::Draw(const QuadStream& q, uint32_t first, uint32_t count) {
    if (count == 0 || !q.vertexArray) return;
    BindVertexArray(q.vertexArray);
    // Both first and count are in quads, six indices each: first = 10 starts at byte 10 * 6 * 4 =
    // 240.
    DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 6 * sizeof(uint32_t)));
}

void Device::UploadInstances(const Instance* instances, uint32_t count) {
    if (count == 0) return;
    // The ring moves only when there is something to upload, so an empty call leaves DrawInstanced
    // on the buffer filled last.
    instanceRing_ = (instanceRing_ + 1) % kInstanceRing;
    GLuint& buffer = instanceBuffers_[instanceRing_];
    size_t& capacity = instanceBytes_[instanceRing_];
    if (!buffer) GenBuffers(1, &buffer);
    size_t bytes = static_cast<size_t>(count) * sizeof(Instance);
    BindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = bytes * 2;
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
}

void Device::DrawInstanced(const GpuMesh& mesh, uint32_t first, uint32_t count) {
    GLuint buffer = instanceBuffers_[instanceRing_];
    if (count == 0 || !buffer) return;
    constexpr GLuint kModel = Program::kInstanceModel, kTint = Program::kInstanceColor;
    // Built at the mesh's first instanced draw and kept with it. What stays the same between draws
    // is recorded here; the instance pointers are set again below for each draw.
    if (!mesh.instancedArray) {
        GenVertexArrays(1, &mesh.instancedArray);
        BindVertexArray(mesh.instancedArray);
        BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        const GLsizei stride = 8 * sizeof(float);
        EnableVertexAttribArray(Program::kPosition);
        VertexAttribPointer(Program::kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        EnableVertexAttribArray(Program::kNormal);
        VertexAttribPointer(Program::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(3 * sizeof(float)));
        EnableVertexAttribArray(Program::kUv);
        VertexAttribPointer(Program::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(6 * sizeof(float)));
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        for (GLuint i = 0; i < 4; ++i) {
            EnableVertexAttribArray(kModel + i);
            // A divisor of 1 advances the attribute once per instance instead of per vertex. The
            // matrix takes four locations in a row, one for each column.
            VertexAttribDivisor(kModel + i, 1);
        }
        EnableVertexAttribArray(kTint);
        VertexAttribDivisor(kTint, 1);
    } else {
        BindVertexArray(mesh.instancedArray);
    }
    // GL 3.3 has no base instance: the attributes start at the first instance instead.
    BindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(Instance);
    // With first = 3 the attributes start three whole instances in, and matrix column 2 lies
    // another 32 bytes on.
    const uintptr_t base = static_cast<uintptr_t>(first) * sizeof(Instance);
    for (GLuint i = 0; i < 4; ++i)
        VertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + i * sizeof(Vector4)));
    VertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(Instance, color)));
    DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
}

}  // namespace engine::gl
