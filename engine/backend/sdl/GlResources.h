#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend/sdl/GlFunctions.h"

namespace engine {
class Mesh;
class Sprite;
class RenderTexture;
}  // namespace engine

namespace engine::gl {

// A mesh uploaded to one context: interleaved position, normal and uv (32 bytes a vertex), 32-bit indices,
// and normals averaged over vertices at the same place (attribute 4) for outlines that stay closed at hard
// edges.
struct GpuMesh {
    uint64_t context = 0;
    uint64_t version = 0;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, smoothNormalBuffer = 0;
    GLsizei indexCount = 0;
    // The same vertices with per-instance attributes, made on the first instanced draw.
    mutable GLuint instancedArray = 0;
};

// A picture uploaded to one context, rows flipped so uv (0,0) is its bottom left.
struct GpuTexture {
    uint64_t context = 0;
    uint64_t version = 0;
    GLuint texture = 0;
    int width = 0, height = 0;
};

// What a camera with a target texture draws into.
struct GpuTarget {
    uint64_t context = 0;
    uint64_t version = 0;
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

// GL objects of one context for the engine's meshes and pictures. The uploaded copies live in each
// resource's backendData, so they go when the resource goes: their names are queued and deleted at the next
// Collect. A copy made by an earlier context (an earlier window) is replaced on first use.
class ResourceCache {
public:
    ResourceCache();
    ~ResourceCache();
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    // Needs the context current; makes the 1x1 white picture drawn where no texture is set.
    bool Init();
    // Deletes the GL objects of resources that went away.
    void Collect();
    void Release();

    // Null for an empty or invalid mesh (logged once per mesh).
    const GpuMesh* MeshOf(Mesh& mesh);
    // The white picture for none or an empty one; a render texture gives its camera's picture.
    GLuint TextureOf(Sprite* sprite);
    GpuTarget* TargetOf(RenderTexture& target);
    GLuint whiteTexture() const { return white_; }
    // The soft round spot particles show when their material has no picture.
    GLuint particleTexture() const { return particle_; }
    uint64_t context() const { return context_; }

    struct Garbage {
        std::vector<GLuint> buffers, textures, vertexArrays, framebuffers, renderbuffers;
    };

private:
    bool Upload(Mesh& mesh, GpuMesh& gpu);
    void Upload(Sprite& sprite, GpuTexture& gpu);
    bool Allocate(RenderTexture& target, GpuTarget& gpu);

    uint64_t context_;
    std::shared_ptr<Garbage> garbage_;
    GLuint white_ = 0;
    GLuint particle_ = 0;
    std::vector<float> vertexScratch_;
    std::vector<uint8_t> pixelScratch_;
};

}  // namespace engine::gl
