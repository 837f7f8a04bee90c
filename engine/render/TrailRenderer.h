#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object: while emitting, the object's position is recorded whenever it has moved
// minVertexDistance since the last point, and each point expires `time` seconds (scaled game time) after it
// was laid. Points live in a ring that grows only when a longer trail than ever before needs it.
class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 position;
        double time;
    };

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds < 0 ? 0 : seconds; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    // Multiplies both widths; setting it as `width` gives a trail of even width.
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    void SetWidth(float w) {
        startWidth_ = endWidth_ = w;
        widthMultiplier_ = 1.f;
    }
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(const Color& c) { endColor_ = c; }
    void SetColor(const Color& c) { startColor_ = endColor_ = c; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool e) { emitting_ = e; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d < 0 ? 0 : d; }
    // Destroys the object once the trail has faded out after having had points.
    bool autodestruct() const { return autodestruct_; }
    void SetAutodestruct(bool a) { autodestruct_ = a; }

    // Points from the oldest (index 0) to the newest.
    int positionCount() const { return static_cast<int>(count_); }
    Vector3 GetPosition(int index) const;
    double GetPointTime(int index) const;
    void AddPosition(const Vector3& p);
    void Clear();

    Bounds bounds() const override;

    // Expires and records points; the render registry's late phase calls it once a frame.
    void Tick();

    void OnEnable() override;
    void OnDisable() override;

private:
    const Point& At(size_t i) const { return ring_[(head_ + i) % ring_.size()]; }
    void Push(const Vector3& p, double now);

    float time_ = 5.f;
    float startWidth_ = 1.f;
    float endWidth_ = 1.f;
    float widthMultiplier_ = 1.f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    bool emitting_ = true;
    float minVertexDistance_ = 0.1f;
    bool autodestruct_ = false;
    bool hadPoints_ = false;
    bool destroyRequested_ = false;
    bool haveLast_ = false;
    Vector3 lastLaid_{0};

    std::vector<Point> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace engine
