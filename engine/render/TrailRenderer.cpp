/*
 * Records a moving object's positions in a ring buffer and drops them by age. Tick expires old
 * points first, then may lay a new one, and last checks whether the object should go. Points enter
 * through Push, from Tick and AddPosition alike; head_ is the slot of the oldest and count_ the
 * number alive.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TrailRenderer, 0);

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= count_) return Vector3(0);
    return At(static_cast<size_t>(index)).position;
}

double TrailRenderer::GetPointTime(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= count_) return 0;
    return At(static_cast<size_t>(index)).time;
}

void TrailRenderer::AddPosition(const Vector3& p) {
    Push(p, Time::timeAsDouble());
}

void TrailRenderer::Clear() {
    // The ring keeps its size, and hadPoints_ stays set. With haveLast_ cleared, the next emitting
    // tick lays a point at once.
    head_ = 0;
    count_ = 0;
    haveLast_ = false;
}

void TrailRenderer::Push(const Vector3& p, double now) {
    // Also true for the initial empty ring, so the modulo below has no zero divisor.
    if (count_ == ring_.size()) {
        // Grow by doubling and unroll the ring so the oldest point is first again.
        std::vector<Point> bigger;
        bigger.reserve(ring_.empty() ? 64 : ring_.size() * 2);
        for (size_t i = 0; i < count_; ++i)
            bigger.push_back(At(i));
        // Slots are counted by size(), so the spare capacity must become real elements: 64 full
        // slots grow to at least 128.
        bigger.resize(bigger.capacity());
        ring_.swap(bigger);
        head_ = 0;
    }
    ring_[(head_ + count_) % ring_.size()] = {p, now};
    ++count_;
    hadPoints_ = true;
    haveLast_ = true;
    lastLaid_ = p;
}

void TrailRenderer::Tick() {
    double now = Time::timeAsDouble();
    // Points lie in time order, so the loop stops at the first one young enough.
    while (count_ > 0 && now - At(0).time > static_cast<double>(time_)) {
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
    if (emitting_) {
        Vector3 here = transform().position();
        // Measured from the last point laid, even an expired one, so a trail at rest fades out for good.
        if (!haveLast_ || Vec3::Distance(lastLaid_, here) >= minVertexDistance_) Push(here, now);
    }
    // The flag keeps later ticks from requesting the destruction again.
    if (autodestruct_ && hadPoints_ && count_ == 0 && !destroyRequested_) {
        destroyRequested_ = true;
        Destroy(&gameObject());
    }
}

Bounds TrailRenderer::bounds() const {
    if (count_ == 0) return Renderer::bounds();
    Bounds b(At(0).position, Vector3(0));
    for (size_t i = 1; i < count_; ++i)
        b.Encapsulate(At(i).position);
    b.Expand(std::max(startWidth_, endWidth_) * widthMultiplier_);
    return b;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // The base listed this as a Renderer; this call picks the trail overload, whose list LateTick
    // walks.
    RenderRegistry::Of(gameObject().world()).Add(this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    if (auto* r = gameObject().world().FindService<RenderRegistry>()) r->Remove(this);
}

}  // namespace engine
