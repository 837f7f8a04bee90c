/*
 * Builds tweens that move, turn, scale, shake, punch or jump a transform, or carry it along a
 * path. Each public function makes a core object holding the request and passes it to
 * detail::Register with the duration. Startup must run before Apply: it reads the transform's
 * state at that moment and works out the end, and Apply then computes a value from that stored
 * start and the eased progress. Both ask tf() first and do nothing more when the transform is
 * gone. Loops reach Apply as `offset`, which carries the motion on by whole loops, and as the loop
 * index, which the path uses for its direction.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {
namespace {
using detail::TweenCore;

// Rounds by the current rounding mode, by default halves to even: 2.5 becomes 2 and 3.5 becomes 4.
Vector3 Snapped(const Vector3& v) {
    return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)};
}

// start + change x (offset + e), landing exactly on `end` at the end of the first loop.
Vector3 Along(const Vector3& start, const Vector3& end, float e, int offset) {
    // The sum below can miss `end` by a rounding error, so the last step returns the stored value.
    if (offset == 0 && e == 1.f) return end;
    // With start 2, end 5, offset 1 and e 0.5 this gives 2 + 3 * 1.5 = 6.5, half a loop beyond the
    // first end.
    return start + (end - start) * (static_cast<float>(offset) + e);
}

// A tween that writes one transform; it stops (killed) if that transform goes, whatever its kill target.
class TransformCore : public TweenCore {
public:
    // Shares ownership of the transform's life record, so the record can still be asked after the
    // transform itself is gone.
    explicit TransformCore(Transform& t) : tf_(&t), life_(t.life()) {
        detail::TargetTransform(*this, t);
        hotTarget = &t;
    }

protected:
    // The way to reach the transform from Startup and Apply. A null result also marks the tween
    // killed, so callers just return.
    Transform* tf() {
        if (life_->ptr) return tf_;
        killed = true;
        return nullptr;
    }
    // Not owned, and to be dereferenced only after life_ has been checked.
    Transform* tf_;
    std::shared_ptr<engine::detail::Life> life_;
};

enum class VectorProp { Position, LocalPosition, LocalScale };

class VectorCore : public TransformCore {
public:
    // In `axes`, bit 0 is x, bit 1 is y and bit 2 is z, so 7 writes the whole vector.
    VectorCore(Transform& t, VectorProp prop, const Vector3& to, unsigned axes)
        : TransformCore(t), prop_(prop), to_(to), axes_(axes) {}

protected:
    Vector3 Read(Transform& t) const {
        switch (prop_) {
            case VectorProp::Position:
                return t.position();
            case VectorProp::LocalPosition:
                return t.localPosition();
            case VectorProp::LocalScale:
                return t.localScale();
        }
        return {};
    }
    bool Startup() override {
        Transform* t = tf();
        if (!t) return false;
        // Read here and not in the constructor, so the tween sets out from where the transform is
        // when it starts.
        start_ = Read(*t);
        // A relative target is a distance: start 1 with a target of 2 ends at 3. to_ itself stays
        // unchanged.
        end_ = relative ? start_ + to_ : to_;
        return true;
    }
    void Apply(double eased, int offset, int) override {
        float e = static_cast<float>(eased);
        Transform* t = tf();
        if (!t) return;
        Vector3 v = Along(start_, end_, e, offset);
        if (axes_ != 7u) {
            // Axes outside the mask keep whatever they hold now, so tweens of other axes compose.
            Vector3 current = Read(*t);
            // With axes = 2 only y comes from the tween; x and z are put back from the current
            // value. The zeros that the one-axis functions pass for the other axes are therefore
            // never written.
            for (int i = 0; i < 3; ++i)
                if (!(axes_ & (1u << i))) v[i] = current[i];
        }
        if (snapping) v = Snapped(v);
        switch (prop_) {
            case VectorProp::Position:
                t->SetPosition(v);
                break;
            case VectorProp::LocalPosition:
                t->SetLocalPosition(v);
                break;
            case VectorProp::LocalScale:
                t->SetLocalScale(v);
                break;
        }
    }

private:
    VectorProp prop_;
    Vector3 to_, start_{0}, end_{0};
    unsigned axes_;
};

// Turns in one of two ways. Beyond360 interpolates Euler angles, which can count more than one
// turn; otherwise, and for the look-at form, the turn is one angle about one fixed axis.
class RotationCore : public TransformCore {
public:
    RotationCore(Transform& t, bool local, const Vector3& toEuler, RotateMode mode)
        : TransformCore(t), local_(local), mode_(mode), toEuler_(toEuler) {}
    // Look-at form: the end rotation faces `point` when the tween starts.
    RotationCore(Transform& t, const Vector3& point, AxisConstraint constraint, const Vector3& up)
        : TransformCore(t), local_(false), lookAt_(true), constraint_(constraint), point_(point), up_(up) {}

protected:
    bool Startup() override {
        Transform* t = tf();
        if (!t) return false;
        qStart_ = local_ ? t->localRotation() : t->rotation();
        // A quaternion can't tell 720 degrees from none, so this mode keeps plain angles: from 0
        // to 720 about y makes two full turns.
        if (mode_ == RotateMode::Beyond360 && !lookAt_) {
            eStart_ = Quat::EulerAngles(qStart_);
            eEnd_ = relative ? eStart_ + toEuler_ : toEuler_;
            return true;
        }
        if (lookAt_) {
            qEnd_ = LookEnd(*t);
        } else {
            // A relative turn is added angle by angle to the start's Euler angles, not composed as
            // a rotation.
            qEnd_ = Quat::Euler(relative ? Quat::EulerAngles(qStart_) + toEuler_ : toEuler_);
        }
        // The turn as one rotation about an axis, at most half a turn: the shortest way.
        Quaternion delta = glm::normalize(qEnd_ * glm::conjugate(qStart_));
        // A quaternion and its negative are the same rotation, and a negative w means more than
        // half a turn. A turn of 270 degrees has w of about -0.71; negated, it is 90 degrees the
        // other way.
        if (delta.w < 0) delta = -delta;
        // At w near 0 the turn is within about 0.01 degrees of a half turn, and rounding alone
        // would decide its direction.
        if (delta.w < 1e-4f && !lookAt_) {
            // A half turn has no shortest way: turn the way the Euler angles grow.
            Vector3 hint = relative ? toEuler_ : toEuler_ - Quat::EulerAngles(qStart_);
            // The vector part points along the turn's axis, so a negative product means it turns
            // against the hint.
            if (glm::dot(Vector3(delta.x, delta.y, delta.z), hint) < 0) delta = -delta;
        }
        // Rounding can leave w slightly above 1, where acos gives NaN.
        float w = std::clamp(delta.w, -1.f, 1.f);
        angle_ = 2.f * std::acos(w);
        // This is the sine of half the angle, the factor that the vector part carries besides the
        // axis.
        float s = std::sqrt(std::max(0.f, 1.f - w * w));
        // With almost no turn there is no axis to divide out; any unit axis will do, as the angle
        // is then about 0.
        axis_ = s > 1e-6f ? Vector3(delta.x, delta.y, delta.z) / s : Vec3::up;
        return true;
    }
    void Apply(double eased, int offset, int) override {
        float e = static_cast<float>(eased);
        Transform* t = tf();
        if (!t) return;
        Quaternion q;
        float k = static_cast<float>(offset) + e;
        if (mode_ == RotateMode::Beyond360 && !lookAt_) {
            // Follows the same rule as Along, with Euler angles: exact at the end of the first
            // loop, extended by k otherwise.
            q = Quat::Euler(offset == 0 && e == 1.f ? eEnd_ : eStart_ + (eEnd_ - eStart_) * k);
        } else if (offset == 0 && e == 1.f) {
            q = qEnd_;
        } else {
            // Whole loops add turns; reduced once per loop (the rotation repeats every 720 degrees).
            if (offset != offsetCached_) {
                offsetCached_ = offset;
                // The quaternion uses half the angle, so it repeats after 4 pi. A turn of 90
                // degrees at offset 9 makes 810, reduced to 90; a small angle keeps its float
                // precision after many loops.
                offsetAngle_ = std::fmod(angle_ * static_cast<float>(offset), 4.f * Mathf::PI);
            }
            // The turn goes on the left because it was taken as end times inverse start; at the
            // full angle the product is the end rotation.
            q = glm::angleAxis(offsetAngle_ + angle_ * e, axis_) * qStart_;
        }
        if (local_)
            t->SetLocalRotation(q);
        else
            t->SetRotation(q);
    }

private:
    Quaternion LookEnd(Transform& t) const {
        Vector3 dir = point_ - t.position();
        // A point at the transform's own position gives no direction to face, so the tween holds
        // the start rotation.
        if (Vec3::SqrMagnitude(dir) < 1e-12f) return qStart_;
        Quaternion look = Quat::LookRotation(dir, up_);
        if (constraint_ == AxisConstraint::None) return look;
        Vector3 e = Quat::EulerAngles(look), s = Quat::EulerAngles(qStart_);
        // The index of the one angle that may turn. For AxisConstraint::Y it is 1, and x and z are
        // taken from the start rotation.
        int keep = constraint_ == AxisConstraint::X ? 0 : constraint_ == AxisConstraint::Y ? 1 : 2;
        for (int i = 0; i < 3; ++i)
            if (i != keep) e[i] = s[i];
        return Quat::Euler(e);
    }

    bool local_;
    bool lookAt_ = false;
    RotateMode mode_ = RotateMode::Shortest;
    AxisConstraint constraint_ = AxisConstraint::None;
    Vector3 toEuler_{0}, point_{0}, up_{Vec3::up};
    Quaternion qStart_{1, 0, 0, 0}, qEnd_{1, 0, 0, 0};
    Vector3 eStart_{0}, eEnd_{0}, axis_{Vec3::up};
    float angle_ = 0;
    // Offset 0 pairs with an angle of 0, so the first loop needs no reduction.
    int offsetCached_ = 0;
    float offsetAngle_ = 0;
};

// Offsets through a precomputed chain of points, from rest back to rest.
class ShakeCore : public TransformCore {
public:
    // Needs at least two points, since Apply always blends a point with its successor; ShakePoints
    // gives three or more.
    ShakeCore(Transform& t, bool rotation, std::vector<Vector3> points)
        : TransformCore(t), rotation_(rotation), points_(std::move(points)) {}

protected:
    bool Startup() override {
        Transform* t = tf();
        if (!t) return false;
        // Both are read whichever is shaken; Apply uses just the one that rotation_ selects.
        startPos_ = t->localPosition();
        startRot_ = t->localRotation();
        return true;
    }
    void Apply(double eased, int, int) override {
        float e = static_cast<float>(eased);
        Transform* t = tf();
        if (!t) return;
        int segments = static_cast<int>(points_.size()) - 1;
        // The clamp holds the index inside the chain when an ease overshoots. With 5 segments, e =
        // 0.5 gives s = 2.5: halfway from point 2 to point 3.
        float s = std::clamp(e, 0.f, 1.f) * static_cast<float>(segments);
        // At e = 1 the plain index would be the last point, which has no successor. Held one
        // lower, f becomes 1 and the blend yields that last point.
        int i = std::min(static_cast<int>(s), segments - 1);
        float f = s - static_cast<float>(i);
        Vector3 offset = points_[i] + (points_[i + 1] - points_[i]) * f;
        if (rotation_) {
            // Multiplied on the right, the offset turns about the axes of the start rotation.
            // Building on the stored start keeps offsets from adding up over frames.
            t->SetLocalRotation(startRot_ * Quat::Euler(offset));
        } else {
            Vector3 p = startPos_ + offset;
            t->SetLocalPosition(snapping ? Snapped(p) : p);
        }
    }

private:
    bool rotation_;
    std::vector<Vector3> points_;
    Vector3 startPos_{0};
    Quaternion startRot_{1, 0, 0, 0};
};

enum class PunchProp { Position, Scale, Rotation };

// A decaying swing: toward start + punch first, back past the start by elasticity, and so on, ending at rest.
class PunchCore : public TransformCore {
public:
    // halfSwings should be a whole number, so that the sine itself is back at 0 when the tween
    // ends.
    PunchCore(Transform& t, PunchProp prop, const Vector3& punch, float halfSwings, float elasticity)
        : TransformCore(t), prop_(prop), punch_(punch), halfSwings_(halfSwings), elasticity_(elasticity) {}

protected:
    bool Startup() override {
        Transform* t = tf();
        if (!t) return false;
        startVec_ = prop_ == PunchProp::Scale ? t->localScale() : t->localPosition();
        startRot_ = t->localRotation();
        return true;
    }
    void Apply(double eased, int, int) override {
        float e = static_cast<float>(eased);
        Transform* t = tf();
        if (!t) return;
        // An overshooting ease would make 1 - u negative or larger than 1, so u is held to the
        // range.
        float u = std::clamp(e, 0.f, 1.f);
        // With 4 half swings, u = 0.125 is the first peak, at 0.875 of the punch. u = 0.375 is the
        // first swing back, at 0.625 of the punch times the elasticity.
        float w = std::sin(Mathf::PI * halfSwings_ * u);
        // Only the half swings past the start are scaled; an elasticity of 0 leaves just the
        // swings toward the punch.
        if (w < 0) w *= elasticity_;
        Vector3 offset = punch_ * ((1.f - u) * w);
        switch (prop_) {
            case PunchProp::Position: {
                Vector3 p = startVec_ + offset;
                t->SetLocalPosition(snapping ? Snapped(p) : p);
                break;
            }
            case PunchProp::Scale:
                t->SetLocalScale(startVec_ + offset);
                break;
            case PunchProp::Rotation:
                t->SetLocalRotation(startRot_ * Quat::Euler(offset));
                break;
        }
    }

private:
    PunchProp prop_;
    Vector3 punch_;
    float halfSwings_, elasticity_;
    Vector3 startVec_{0};
    Quaternion startRot_{1, 0, 0, 0};
};

class JumpCore : public TransformCore {
public:
    // `jumps` must be 1 or more, since Apply uses jumps - 1 as the highest hop index.
    JumpCore(Transform& t, const Vector3& to, float power, int jumps)
        : TransformCore(t), to_(to), power_(power), jumps_(jumps) {}

protected:
    bool Startup() override {
        Transform* t = tf();
        if (!t) return false;
        start_ = t->position();
        // Works in world space, so the height is added along the world's y.
        end_ = relative ? start_ + to_ : to_;
        return true;
    }
    void Apply(double eased, int offset, int) override {
        float e = static_cast<float>(eased);
        Transform* t = tf();
        if (!t) return;
        Vector3 p = Along(start_, end_, e, offset);
        // One parabola per hop over the eased progress; each lands at height 0 above the straight line.
        float u = std::clamp(e, 0.f, 1.f) * static_cast<float>(jumps_);
        // At e = 1 the floor would name a hop beyond the last. Capped, it leaves f = 1, where the
        // height is 0.
        float hop = std::min(std::floor(u), static_cast<float>(jumps_ - 1));
        float f = u - hop;
        // 4f(1 - f) peaks at 1 for f = 0.5, so power_ is the height of a hop. With 2 jumps, e =
        // 0.75 is the top of the second.
        p.y += power_ * 4.f * f * (1.f - f);
        t->SetPosition(snapping ? Snapped(p) : p);
    }

private:
    Vector3 to_, start_{0}, end_{0};
    float power_;
    int jumps_;
};

// Moves at even speed along straight segments by measuring distance, can face the way ahead, and
// reports waypoints as they are passed. points_ and lengths_ run in parallel, and lengths_ holds
// the distance from the start to each point.
class PathCore : public TransformCore {
public:
    PathCore(Transform& t, std::vector<Vector3> waypoints, const PathOptions& options)
        : TransformCore(t), options_(options) {
        // Slot 0 takes the start position when the tween starts; sized now so the start allocates nothing.
        points_.reserve(waypoints.size() + 1);
        points_.push_back(Vector3(0));
        for (auto& w : waypoints)
            points_.push_back(w);
        lengths_.assign(points_.size(), 0.f);
    }
    // Forgetting the pass makes the next Apply set up its direction and waypoint cursor afresh.
    void Rewind(bool writeStart) override {
        TransformCore::Rewind(writeStart);
        pass_ = -1;
    }

protected:
    bool Startup() override {
        Transform* t = tf();
        if (!t) return false;
        // Must come before the lengths, because the first segment is measured from this point.
        points_[0] = t->position();
        // Running totals: points at 0, 3 and 7 on a line give lengths 0, 3 and 7.
        for (size_t i = 1; i < points_.size(); ++i)
            lengths_[i] = lengths_[i - 1] + Vec3::Distance(points_[i - 1], points_[i]);
        startZ_ = Quat::EulerAngles(t->rotation()).z;
        // With the world's up a look rotation has no roll, so locking z is a fixed turn about the forward
        // axis.
        worldUp_ = options_.up == Vec3::up;
        roll_ = Quat::AngleAxis(startZ_, Vec3::forward);
        return true;
    }
    void Apply(double eased, int offset, int loopIndex) override {
        float e = static_cast<float>(eased);
        Transform* t = tf();
        if (!t) return;
        int last = static_cast<int>(points_.size()) - 1;
        bool yoyo = loopType == LoopType::Yoyo;
        // The loop index changes once per pass, so the cursor is set up here and then kept between
        // frames.
        if (loopIndex != pass_) {
            // Odd passes of a yoyo run from the last point back to the first.
            direction_ = yoyo && (loopIndex & 1) ? -1 : 1;
            // A yoyo turns on a waypoint the previous pass reported already.
            if (yoyo && pass_ >= 0)
                next_ = direction_ > 0 ? 1 : last - 1;
            else
                next_ = direction_ > 0 ? 0 : last;
            pass_ = loopIndex;
        }
        float p = std::clamp(e, 0.f, 1.f);
        // Each counted loop begins where the one before ended, moved on by the distance from first
        // to last point. On a closed path that distance is 0.
        Vector3 shift = (points_[last] - points_[0]) * static_cast<float>(offset);
        Vector3 pos = PointAt(p) + shift;
        t->SetPosition(snapping ? Snapped(pos) : pos);
        // A negative lookAhead leaves the rotation alone. Face gets the unsnapped position, so
        // rounding does not jerk the direction.
        if (options_.lookAhead >= 0) Face(*t, pos, p, shift);
        if (!forward_) return;
        if (direction_ > 0) {
            // A loop, as one long frame can pass several waypoints. The small margin lets the last
            // one count despite rounding, and the cursor moves on before the call. A false result
            // ends this Apply at once.
            while (next_ <= last && p + 1e-6f >= Fraction(next_))
                if (!CallWaypoint(next_++)) return;
        } else {
            // The mirror of the loop above, counting down to point 0.
            while (next_ >= 0 && p - 1e-6f <= Fraction(next_))
                if (!CallWaypoint(next_--)) return;
        }
    }

private:
    // The progress at which point i is reached. On a path without length the start counts as 0 and
    // the other points as 1, which avoids dividing by 0.
    float Fraction(int i) const {
        float total = lengths_.back();
        if (total <= 0.f) return i == 0 ? 0.f : 1.f;
        return lengths_[i] / total;
    }
    Vector3 PointAt(float p) const {
        float total = lengths_.back();
        // With no distance to share out, the position stays at the front until the end.
        if (points_.size() == 1 || total <= 0.f) return p >= 1.f ? points_.back() : points_.front();
        if (p >= 1.f) return points_.back();
        float d = p * total;
        // Finds the first point farther along than d. For lengths 0, 3, 7 and p = 0.5, d is 3.5,
        // which gives point 2 and f = 0.5 / 4 = 0.125. Repeated points, with equal lengths, are
        // stepped over.
        auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
        // Rounding can bring d up to the total, where the search finds nothing. The lower end
        // needs no guard: lengths_[0] is 0 and d is never negative, so i is at least 1.
        size_t i = std::min(static_cast<size_t>(it - lengths_.begin()), lengths_.size() - 1);
        float segment = lengths_[i] - lengths_[i - 1];
        float f = segment > 0 ? (d - lengths_[i - 1]) / segment : 1.f;
        return points_[i - 1] + (points_[i] - points_[i - 1]) * f;
    }
    void Face(Transform& t, const Vector3& pos, float p, const Vector3& shift) {
        // Looks ahead in the direction of travel, so a returning yoyo faces back toward the start.
        // Near an end the point is held there: 0.95 + 0.1 becomes 1.
        float aheadP = std::clamp(p + static_cast<float>(direction_) * options_.lookAhead, 0.f, 1.f);
        Vector3 dir = PointAt(aheadP) + shift - pos;
        // At the end of the path there is nothing ahead: the facing stays as it is.
        float dd = glm::dot(dir, dir);
        if (dd < 1e-10f) return;
        // Along a straight stretch the facing does not change: reuse it rather than build it again.
        Vector3 c = glm::cross(dir, lastDir_);
        // The cross product measures the sine of the angle between the two directions, here at
        // most about one millionth. The dot product rules out the exact opposite, whose cross
        // product is 0 too.
        if (hasFacing_ && glm::dot(dir, lastDir_) > 0 &&
            glm::dot(c, c) <= 1e-12f * dd * glm::dot(lastDir_, lastDir_)) {
            t.SetRotation(facing_);
            return;
        }
        Quaternion q = Quat::LookRotation(dir, options_.up);
        if (options_.lockRotationZ) {
            if (worldUp_) {
                // Multiplied on the right, the roll turns about the look rotation's own forward
                // axis and does not change where it points.
                q = q * roll_;
            } else {
                // With another up vector the look rotation may already hold a roll, so the angle
                // is replaced and not added.
                Vector3 eul = Quat::EulerAngles(q);
                eul.z = startZ_;
                q = Quat::Euler(eul);
            }
        }
        // Saved only when a rotation is built. Slow bends are thus measured against the facing in
        // use and can't creep by unnoticed.
        lastDir_ = dir;
        facing_ = q;
        hasFacing_ = true;
        t.SetRotation(q);
    }

    PathOptions options_;
    std::vector<Vector3> points_;
    std::vector<float> lengths_;
    float startZ_ = 0;
    bool worldUp_ = true;
    Quaternion roll_{1, 0, 0, 0};
    Vector3 lastDir_{0};
    Quaternion facing_{1, 0, 0, 0};
    bool hasFacing_ = false;
    int pass_ = -1;
    // Index in points_ of the next waypoint to report; after a pass it can stand one beyond either
    // end.
    int next_ = 0;
    int direction_ = 1;
};

Tween MakeVector(Transform& t, VectorProp prop, const Vector3& to, unsigned axes, float duration,
                 bool snapping) {
    auto core = std::make_shared<VectorCore>(t, prop, to, axes);
    // Set before Register, so the core is complete when it is handed over.
    core->snapping = snapping;
    return detail::Register(core, duration);
}

// The shake's points: from rest, each shake turned from the reverse of the last by up to `randomness`
// degrees, shrinking to nothing with fadeOut, and back to rest.
std::vector<Vector3> ShakePoints(float duration, const Vector3& strength, int vibrato, float randomness,
                                 bool fadeOut, ShakeRandomness mode) {
    CosmeticRandom& rng = TweenManager::Current().random();
    // One segment per shake: 0.5 seconds at vibrato 10 gives 5 segments and 6 points. Two is the
    // least that leaves a point between the two rests.
    int segments = std::max(2, static_cast<int>(std::lround(std::max(0.f, duration) * std::max(0, vibrato))));
    // NaN would pass through clamp unchanged, so a value that is not finite becomes 0 first.
    randomness = std::clamp(std::isfinite(randomness) ? randomness : 0.f, 0.f, 180.f);
    std::vector<Vector3> points(static_cast<size_t>(segments) + 1, Vector3(0));
    Vector3 dir = rng.OnUnitSphere();
    // Harmonic shakes turn about one axis only, so they stay in a plane.
    Vector3 planeAxis = Vec3::Normalized(glm::cross(dir, rng.OnUnitSphere()));
    // Parallel directions have no usable cross product. A normalised vector has length 1, so a
    // squared length under 0.5 means the attempt failed and another axis is tried.
    if (Vec3::SqrMagnitude(planeAxis) < 0.5f) planeAxis = Vec3::Normalized(glm::cross(dir, Vec3::up));
    if (Vec3::SqrMagnitude(planeAxis) < 0.5f) planeAxis = Vec3::right;
    // The first and last points are skipped and keep the zero they were filled with.
    for (int i = 1; i < segments; ++i) {
        // The first shake takes the random direction as it is, having none before it to reverse.
        if (i > 1) {
            Vector3 axis;
            float limit = randomness;
            if (mode == ShakeRandomness::Harmonic) {
                axis = planeAxis;
                // Harmonic shakes turn by up to a quarter of the limit, so 90 allows 22.5 degrees
                // either way.
                limit *= 0.25f;
            } else {
                axis = Vec3::Normalized(glm::cross(dir, rng.OnUnitSphere()));
                if (Vec3::SqrMagnitude(axis) < 0.5f) axis = planeAxis;
            }
            // Reverses the last direction, then tilts it; with a randomness of 0 the shake swings
            // along one line.
            dir = Quat::AngleAxis(rng.Range(-limit, limit), axis) * -dir;
        }
        // With 5 segments the four shakes have amplitudes 0.8, 0.6, 0.4 and 0.2.
        float amplitude = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(segments) : 1.f;
        // Multiplied component by component, so a strength of (1, 0, 0) shakes along x alone.
        points[i] = dir * strength * amplitude;
    }
    return points;
}

Tween MakeShake(Transform& t, bool rotation, float duration, const Vector3& strength, int vibrato,
                float randomness, bool snapping, bool fadeOut, ShakeRandomness mode) {
    // The points are drawn now and not at the start, so repeated loops replay the same shake.
    auto core = std::make_shared<ShakeCore>(
        t, rotation, ShakePoints(duration, strength, vibrato, randomness, fadeOut, mode));
    core->snapping = snapping;
    return detail::Register(core, duration);
}

Tween MakePunch(Transform& t, PunchProp prop, const Vector3& punch, float duration, int vibrato,
                float elasticity, bool snapping) {
    // Rounded to a whole number and at least 1, as PunchCore needs: 0.5 seconds at vibrato 10
    // gives 5.
    float halfSwings =
        std::max(1.f, std::round(std::max(0.f, duration) * static_cast<float>(std::max(0, vibrato))));
    auto core = std::make_shared<PunchCore>(t, prop, punch, halfSwings, std::clamp(elasticity, 0.f, 1.f));
    core->snapping = snapping;
    return detail::Register(core, duration);
}
}  // namespace

Tween Move(Transform& t, const Vector3& to, float duration, bool snapping) {
    return MakeVector(t, VectorProp::Position, to, 7u, duration, snapping);
}
Tween MoveLocal(Transform& t, const Vector3& to, float duration, bool snapping) {
    return MakeVector(t, VectorProp::LocalPosition, to, 7u, duration, snapping);
}
// The mask 1 selects x; the y and z given here are placeholders that Apply overwrites.
Tween MoveX(Transform& t, float to, float duration) {
    return MakeVector(t, VectorProp::Position, {to, 0, 0}, 1u, duration, false);
}
Tween MoveY(Transform& t, float to, float duration) {
    return MakeVector(t, VectorProp::Position, {0, to, 0}, 2u, duration, false);
}
Tween MoveZ(Transform& t, float to, float duration) {
    return MakeVector(t, VectorProp::Position, {0, 0, to}, 4u, duration, false);
}
Tween MoveLocalX(Transform& t, float to, float duration) {
    return MakeVector(t, VectorProp::LocalPosition, {to, 0, 0}, 1u, duration, false);
}
Tween MoveLocalY(Transform& t, float to, float duration) {
    return MakeVector(t, VectorProp::LocalPosition, {0, to, 0}, 2u, duration, false);
}
Tween MoveLocalZ(Transform& t, float to, float duration) {
    return MakeVector(t, VectorProp::LocalPosition, {0, 0, to}, 4u, duration, false);
}
Tween Scale(Transform& t, float to, float duration) {
    return MakeVector(t, VectorProp::LocalScale, Vector3(to), 7u, duration, false);
}
// The three factors are set separately, where the float form uses one for all axes.
Tween Scale(Transform& t, const Vector3& to, float duration) {
    return MakeVector(t, VectorProp::LocalScale, to, 7u, duration, false);
}

Tween Rotate(Transform& t, const Vector3& toEuler, float duration, RotateMode mode) {
    return detail::Register(std::make_shared<RotationCore>(t, false, toEuler, mode), duration);
}
Tween RotateLocal(Transform& t, const Vector3& toEuler, float duration, RotateMode mode) {
    return detail::Register(std::make_shared<RotationCore>(t, true, toEuler, mode), duration);
}
// The end rotation is fixed once at the start, from the position held then; later movement does
// not change the aim.
Tween LookAt(Transform& t, const Vector3& point, float duration, AxisConstraint constraint,
             const Vector3& up) {
    return detail::Register(std::make_shared<RotationCore>(t, point, constraint, up), duration);
}

Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut, ShakeRandomness mode) {
    return MakeShake(t, false, duration, Vector3(strength), vibrato, randomness, snapping, fadeOut, mode);
}
Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut, ShakeRandomness mode) {
    return MakeShake(t, false, duration, strength, vibrato, randomness, snapping, fadeOut, mode);
}
// The points serve as Euler angles here. Snapping is passed as false, since ShakeCore uses it for
// positions only.
Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                    ShakeRandomness mode) {
    return MakeShake(t, true, duration, Vector3(strength), vibrato, randomness, false, fadeOut, mode);
}
Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut, ShakeRandomness mode) {
    return MakeShake(t, true, duration, strength, vibrato, randomness, false, fadeOut, mode);
}

Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity,
                    bool snapping) {
    return MakePunch(t, PunchProp::Position, punch, duration, vibrato, elasticity, snapping);
}
// The punch is added to the local scale, not multiplied: a scale of 2 with a punch of 1 swings
// toward 3.
Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return MakePunch(t, PunchProp::Scale, punch, duration, vibrato, elasticity, false);
}
Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return MakePunch(t, PunchProp::Rotation, punch, duration, vibrato, elasticity, false);
}

Tween Jump(Transform& t, const Vector3& to, float power, int jumps, float duration, bool snapping) {
    // JumpCore needs at least one hop, so a bad count is raised to 1 and the move still takes
    // place.
    if (jumps < 1) {
        Log::Warning("Tween Jump: " + std::to_string(jumps) + " jumps asked; one is made");
        jumps = 1;
    }
    // A power that is not finite would spoil the written y, so it becomes 0: a straight move
    // without height.
    auto core = std::make_shared<JumpCore>(t, to, std::isfinite(power) ? power : 0.f, jumps);
    core->snapping = snapping;
    return detail::Register(core, duration);
}

Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, const PathOptions& options) {
    // Only a warning: the tween is registered all the same, and its path consists of the start
    // position alone.
    if (waypoints.empty()) Log::Warning("Tween Path without waypoints: the transform stays where it is");
    return detail::Register(std::make_shared<PathCore>(t, std::move(waypoints), options), duration);
}

}  // namespace engine::tween
