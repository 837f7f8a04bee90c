/*
 * Keeps the GL copies of meshes, sprites and render textures, uploading on first use and again
 * when a resource's version changes. Each copy hangs on its resource's backendData with the id of
 * the context that made it; a copy with another id is replaced. When a copy dies, its GL names go
 * into a shared garbage list, and Collect deletes them later with the context current. Release
 * empties that list and drops it, after which copies that die late no longer queue anything.
 * MeshOf, TextureOf and TargetOf are the ways in, and they call the upload steps themselves.
 */
#include "engine/backend/sdl/GlResources.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace engine::gl {
namespace {

// Counting starts at 1, so the context 0 of a newly made copy matches no cache.
std::atomic<uint64_t> nextContext{1};

// backendData of a resource: the GL copy, whose names go to the garbage of the context that made them.
template <class T>
std::shared_ptr<void> MakeBackendData(const std::weak_ptr<ResourceCache::Garbage>& garbage, T*& out) {
    auto* gpu = new T();
    out = gpu;
    // The deleter runs wherever the last owner of the resource lets go, perhaps with another
    // context current or none, so it makes no GL call and only queues the names. The garbage is
    // held weakly: once its cache is released the lock fails, and the names are dropped with their
    // context while the struct itself is still freed.
    return std::shared_ptr<void>(gpu, [garbage](void* p) {
        auto* g = static_cast<T*>(p);
        if (auto bin = garbage.lock()) {
            if constexpr (std::is_same_v<T, GpuMesh>) {
                if (g->vertexBuffer) bin->buffers.push_back(g->vertexBuffer);
                if (g->indexBuffer) bin->buffers.push_back(g->indexBuffer);
                if (g->smoothNormalBuffer) bin->buffers.push_back(g->smoothNormalBuffer);
                if (g->vertexArray) bin->vertexArrays.push_back(g->vertexArray);
                if (g->instancedArray) bin->vertexArrays.push_back(g->instancedArray);
            } else if constexpr (std::is_same_v<T, GpuTexture>) {
                if (g->texture) bin->textures.push_back(g->texture);
            } else {
                if (g->framebuffer) bin->framebuffers.push_back(g->framebuffer);
                if (g->color) bin->textures.push_back(g->color);
                if (g->depth) bin->renderbuffers.push_back(g->depth);
            }
        }
        delete g;
    });
}

}  // namespace

ResourceCache::ResourceCache() : context_(nextContext++), garbage_(std::make_shared<Garbage>()) {}

ResourceCache::~ResourceCache() {
    Release();
}

bool ResourceCache::Init() {
    GenTextures(1, &white_);
    BindTexture(GL_TEXTURE_2D, white_);
    const uint8_t pixel[4] = {255, 255, 255, 255};
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    constexpr int n = 64;
    std::vector<uint8_t> spot(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            // d is 0 in the middle and 1 at the edge of the inscribed circle; beyond it alpha is
            // 0. Inside, a smooth step of 1 - d is dimmed a little towards the rim, then raised by
            // 1.15 and capped. At d = 0.5 that gives 0.25 * 2 * 0.875 = 0.4375, times 1.15 about
            // 0.503, stored as 128.
            float d = std::sqrt(dx * dx + dy * dy);
            float a = d >= 1 ? 0.f : (1 - d) * (1 - d) * (3 - 2 * (1 - d)) * (1 - d * 0.25f);
            uint8_t* p = &spot[static_cast<size_t>(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(std::min(1.f, a * 1.15f) * 255));
        }
    GenTextures(1, &particle_);
    BindTexture(GL_TEXTURE_2D, particle_);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, spot.data());
    GenerateMipmap(GL_TEXTURE_2D);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GetError also reports an error left over from calls before Init, so earlier code should have
    // read its own.
    return GetError() == GL_NO_ERROR;
}

void ResourceCache::Collect() {
    // Needs the context current and garbage_ present, so it must not be called after Release.
    Garbage& g = *garbage_;
    if (!g.buffers.empty()) DeleteBuffers(static_cast<GLsizei>(g.buffers.size()), g.buffers.data());
    if (!g.textures.empty()) DeleteTextures(static_cast<GLsizei>(g.textures.size()), g.textures.data());
    if (!g.vertexArrays.empty())
        DeleteVertexArrays(static_cast<GLsizei>(g.vertexArrays.size()), g.vertexArrays.data());
    if (!g.framebuffers.empty())
        DeleteFramebuffers(static_cast<GLsizei>(g.framebuffers.size()), g.framebuffers.data());
    if (!g.renderbuffers.empty())
        DeleteRenderbuffers(static_cast<GLsizei>(g.renderbuffers.size()), g.renderbuffers.data());
    g.buffers.clear();
    g.textures.clear();
    g.vertexArrays.clear();
    g.framebuffers.clear();
    g.renderbuffers.clear();
}

void ResourceCache::Release() {
    // A null garbage_ marks a cache already released, which makes the destructor's call after an
    // explicit Release harmless.
    if (!garbage_) return;
    if (DeleteTextures) {
        Collect();
        if (white_) DeleteTextures(1, &white_);
        if (particle_) DeleteTextures(1, &particle_);
    }
    white_ = particle_ = 0;
    // Copies still held by live resources name objects of a context about to go; they are replaced on
    // their next use by another context and must not be queued here any more.
    garbage_.reset();
}

const GpuMesh* ResourceCache::MeshOf(Mesh& mesh) {
    auto* gpu = static_cast<GpuMesh*>(mesh.backendData.get());
    if (!gpu || gpu->context != context_) {
        // Assigning backendData destroys the former copy, whose deleter queues its names with the
        // cache that made them and not with this one.
        mesh.backendData = MakeBackendData<GpuMesh>(garbage_, gpu);
        gpu->context = context_;
        gpu->version = mesh.version() + 1;  // forces the first upload
    }
    if (gpu->version != mesh.version()) {
        // The version is taken before the upload, so a mesh that fails is tried and logged once
        // per version and not on each draw; the zero index count keeps it undrawn until it
        // changes.
        gpu->version = mesh.version();
        if (!Upload(mesh, *gpu)) gpu->indexCount = 0;
    }
    return gpu->indexCount > 0 ? gpu : nullptr;
}

bool ResourceCache::Upload(Mesh& mesh, GpuMesh& gpu) {
    std::string why;
    if (!mesh.Validate(&why)) {
        Log::Error("[Render] Mesh '" + mesh.name + "' is not drawn: " + why);
        return false;
    }
    if (mesh.indices.empty()) return false;
    const size_t n = mesh.vertices.size();
    // An array whose length differs from the vertex count is ignored as a whole: normals then
    // point up and uv is 0.
    const bool hasNormals = mesh.normals.size() == n, hasUv = mesh.uv.size() == n;
    vertexScratch_.resize(n * 8);
    for (size_t i = 0; i < n; ++i) {
        float* v = &vertexScratch_[i * 8];
        const Vector3& p = mesh.vertices[i];
        Vector3 normal = hasNormals ? mesh.normals[i] : Vector3(0, 1, 0);
        Vector2 uv = hasUv ? mesh.uv[i] : Vector2(0);
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = normal.x, v[4] = normal.y, v[5] = normal.z;
        v[6] = uv.x, v[7] = uv.y;
    }
    // Vertices at the same place (the corners of a cube's faces) share one averaged normal.
    std::unordered_map<uint64_t, Vector3> sums;
    sums.reserve(n);
    // Packs a position into 64 bits, 21 per axis, after rounding to 1/4096 of a unit, so corners
    // that differ only by rounding noise usually meet in one entry. For x = 0.5 the field holds
    // 2048; for x = -0.5 the mask keeps the low bits of -2048, which is 2095104.
    auto key = [](const Vector3& p) {
        auto q = [](float v) {
            return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 4096.f)) & 0x1FFFFF);
        };
        return q(p.x) | (q(p.y) << 21) | (q(p.z) << 42);
    };
    for (size_t i = 0; i < n; ++i)
        sums[key(mesh.vertices[i])] +=
            Vector3(vertexScratch_[i * 8 + 3], vertexScratch_[i * 8 + 4], vertexScratch_[i * 8 + 5]);
    std::vector<float> smooth(n * 3);
    for (size_t i = 0; i < n; ++i) {
        // The sum is only normalised, not divided by a count, as just its direction matters. Three
        // cube faces meeting at a corner give the diagonal.
        Vector3 v = Vec3::Normalized(sums[key(mesh.vertices[i])]);
        smooth[i * 3] = v.x, smooth[i * 3 + 1] = v.y, smooth[i * 3 + 2] = v.z;
    }
    // Names are made once per copy; a later version of the mesh refills the same buffers, so the
    // vertex array stays valid for whoever holds it.
    if (!gpu.vertexArray) {
        GenVertexArrays(1, &gpu.vertexArray);
        GenBuffers(1, &gpu.vertexBuffer);
        GenBuffers(1, &gpu.indexBuffer);
        GenBuffers(1, &gpu.smoothNormalBuffer);
    }
    BindVertexArray(gpu.vertexArray);
    BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float)),
               vertexScratch_.data(), GL_STATIC_DRAW);
    // The element buffer binding is part of the vertex array's state, so this has to happen while
    // that array is bound.
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    DisableVertexAttribArray(3);
    // VertexAttribPointer records the buffer bound at the time of the call, so slots 0 to 2 are
    // set up before this rebinding and slot 4 after it.
    BindBuffer(GL_ARRAY_BUFFER, gpu.smoothNormalBuffer);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(smooth.size() * sizeof(float)), smooth.data(),
               GL_STATIC_DRAW);
    EnableVertexAttribArray(4);
    VertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), reinterpret_cast<void*>(0));
    BindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return true;
}

GLuint ResourceCache::TextureOf(Sprite* sprite) {
    if (!sprite) return white_;
    // Render textures are tested first because their picture comes from a framebuffer and not from
    // pixels of the sprite.
    if (auto* target = dynamic_cast<RenderTexture*>(sprite)) {
        GpuTarget* t = TargetOf(*target);
        return t && t->color ? t->color : white_;
    }
    if (!sprite->hasPicture()) return white_;
    auto* gpu = static_cast<GpuTexture*>(sprite->backendData.get());
    if (!gpu || gpu->context != context_) {
        sprite->backendData = MakeBackendData<GpuTexture>(garbage_, gpu);
        gpu->context = context_;
        gpu->version = sprite->version + 1;
    }
    if (gpu->version != sprite->version) {
        // A sprite whose pixels went to another context's copy reads them again from its file.
        if (!sprite->EnsurePixels()) return white_;
        gpu->version = sprite->version;
        Upload(*sprite, *gpu);
        // The context holds the picture now; the file gives it again to whoever needs it.
        sprite->ReleasePixels();
    }
    return gpu->texture;
}

void ResourceCache::Upload(Sprite& sprite, GpuTexture& gpu) {
    const size_t row = static_cast<size_t>(sprite.width) * 4;
    pixelScratch_.resize(row * static_cast<size_t>(sprite.height));
    // GL takes rows bottom up, so the last source row is copied first: with a height of 4, row 0
    // comes from row 3.
    for (int y = 0; y < sprite.height; ++y)
        std::memcpy(&pixelScratch_[static_cast<size_t>(y) * row],
                    &sprite.pixels[static_cast<size_t>(sprite.height - 1 - y) * row], row);
    if (!gpu.texture) GenTextures(1, &gpu.texture);
    BindTexture(GL_TEXTURE_2D, gpu.texture);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An unchanged size refills the storage already there. A new copy has size 0 x 0 and so takes
    // the other branch, which allocates.
    if (gpu.width == sprite.width && gpu.height == sprite.height) {
        TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sprite.width, sprite.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixelScratch_.data());
    } else {
        TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width, sprite.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   pixelScratch_.data());
        gpu.width = sprite.width;
        gpu.height = sprite.height;
    }
    GenerateMipmap(GL_TEXTURE_2D);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

GpuTarget* ResourceCache::TargetOf(RenderTexture& target) {
    if (target.width <= 0 || target.height <= 0) return nullptr;
    auto* gpu = static_cast<GpuTarget*>(target.backendData.get());
    if (!gpu || gpu->context != context_) {
        target.backendData = MakeBackendData<GpuTarget>(garbage_, gpu);
        gpu->context = context_;
        gpu->version = target.version + 1;
    }
    // Size is compared besides the version, so a resize alone also reallocates the storage.
    if (gpu->version != target.version || gpu->width != target.width || gpu->height != target.height) {
        gpu->version = target.version;
        if (!Allocate(target, *gpu)) return nullptr;
    }
    return gpu->framebuffer ? gpu : nullptr;
}

bool ResourceCache::Allocate(RenderTexture& target, GpuTarget& gpu) {
    if (!gpu.framebuffer) {
        GenFramebuffers(1, &gpu.framebuffer);
        GenTextures(1, &gpu.color);
    }
    BindTexture(GL_TEXTURE_2D, gpu.color);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint previous = 0;
    // The binding is saved and put back because a target can be asked for while a caller has its
    // own framebuffer bound.
    GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    BindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.color, 0);
    if (target.depth > 0) {
        if (!gpu.depth) GenRenderbuffers(1, &gpu.depth);
        BindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
        // More than 16 bits asks for 24-bit depth with stencil, 1 to 16 bits for 16-bit depth
        // alone. The attachment point below must follow the same test, as it has to match the
        // format.
        RenderbufferStorage(GL_RENDERBUFFER, target.depth > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16,
                            target.width, target.height);
        FramebufferRenderbuffer(GL_FRAMEBUFFER,
                                target.depth > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                GL_RENDERBUFFER, gpu.depth);
    }
    bool complete = CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // A fresh target reads as clear until its camera draws.
        ClearColor(0, 0, 0, 0);
        Clear(GL_COLOR_BUFFER_BIT);
    }
    BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    gpu.width = target.width;
    gpu.height = target.height;
    if (!complete) {
        Log::Error("[Render] Render texture '" + target.name + "' of " + std::to_string(target.width) + "x" +
                   std::to_string(target.height) + " cannot be drawn into");
        return false;
    }
    return true;
}

}  // namespace engine::gl
