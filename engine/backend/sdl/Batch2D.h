#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/GlDevice.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace engine::gl {

// Flat drawing in screen pixels (origin bottom left): coloured and textured quads and triangles, drawn in
// the order given, with a scissor clip. Used by the UI canvas and the overlays above it. Each batch has a
// vertex buffer of its own, and keeps what it drew: Redraw draws the same quads again without building or
// uploading anything (a UI that did not change). Quads on the white picture are solid colours, drawn with a
// program that samples nothing.
class Batch2D {
public:
    explicit Batch2D(Device& device) : device_(device) {}
    ~Batch2D();
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    // Starts a batch over a target of width x height pixels.
    void Begin(int width, int height);
    // Starts a batch in world space (world-space UI), depth-tested against the scene when asked.
    void Begin(const Matrix4x4& viewProj, bool depthTest = false);
    void End();
    // Ends the batch without drawing it: Redraw draws it.
    void Close();
    // Draws the last batch again as it was.
    void Redraw();

    // Clipped to a rectangle in target pixels until cleared.
    void SetClip(const Rect& pixels);
    void ClearClip();
    // Quads given until cleared lay their picture texel for texel on the target's pixels (an unturned,
    // unscaled text on whole pixels): each pixel reads its one texel, with no filtering.
    void SetTexelExact(bool on) { texelExact_ = on; }

    void Quad(const Vector3 corner[4], const Vector2 uv[4], GLuint texture, const Color& color);
    void Triangle(const Vector3 corner[3], const Vector2 uv[3], GLuint texture, const Color& color);
    void Rect(float x0, float y0, float x1, float y1, const Color& color);
    void Image(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, GLuint texture,
               const Color& color);

    // Draw calls the last batch takes.
    int runCount() const { return static_cast<int>(runs_.size()); }
    // Lets Close move a quad before others it does not overlap, so quads of one picture and clip draw
    // together; every pixel still sees its quads in the order given.
    void SetReorder(bool on) { reorder_ = on; }
    // A picture with a white texel at `uv`: while reordering, a solid colour may draw from it when that
    // puts it in the same draw as the quads around it (otherwise it reads no picture, which costs less).
    void SetSolidAlternative(GLuint texture, Vector2 uv) {
        solidAlternative_ = texture;
        solidAlternativeUv_ = uv;
    }

private:
    struct Run {
        GLuint texture;
        uint32_t first, count;
        bool clipped;
        engine::Rect clip;
        bool exact = false;
    };
    // Same picture, clip and sampling: one draw.
    static bool Joins(const Run& a, const Run& b) {
        return a.texture == b.texture && a.exact == b.exact && a.clipped == b.clipped &&
               (!a.clipped || a.clip == b.clip);
    }
    void Open(GLuint texture);
    void DrawRuns();
    // The 2D programs, solid (0), textured (1) and texel-exact (2), built on first use; false when one does
    // not build.
    bool EnsurePrograms();
    void Reorder();

    Device& device_;
    Program programs_[3];
    GLint viewProjAt_[3] = {-1, -1, -1};
    bool programsTried_ = false, programsReady_ = false;
    QuadStream stream_;
    std::vector<Run> runs_;
    bool clipped_ = false;
    bool texelExact_ = false;
    engine::Rect clip_;
    bool depthTest_ = false;
    bool reorder_ = false;
    Matrix4x4 viewProj_{1};
    // Reorder's lists, kept so a batch of the same size reorders without allocating.
    GLuint solidAlternative_ = 0;
    Vector2 solidAlternativeUv_{0};
    std::vector<uint32_t> quadKey_, quadAlternative_, depth_, order_;
    std::vector<Vector4> bounds_;
    std::vector<DynamicVertex> vertexScratch_;
    std::vector<Run> runScratch_;
};

}  // namespace engine::gl
