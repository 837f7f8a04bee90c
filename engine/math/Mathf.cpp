/*
 * Implements the colour, vector, rotation, scalar and plane maths on top of GLM and the standard
 * library. Higher-level functions build on the small ones, above all Clamp01, Repeat and
 * Normalized, so a change to those spreads widely. Inputs without a direction, such as a zero
 * axis, get a fixed answer instead of a division by nearly zero. Degrees become radians just
 * around the trigonometric calls.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::TryParseHtml(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        char pair[3] = {text[1 + i * 2], text[2 + i * 2], 0};
        char* end = nullptr;
        long x = std::strtol(pair, &end, 16);
        // Turns away a pair such as "1G", where strtol stops after one digit. Since out is written
        // only after the loop, a failed parse leaves it unchanged.
        if (end != pair + 2) return false;
        v[i] = static_cast<unsigned>(x);
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

namespace Vec3 {
float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
float Magnitude(const Vector3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    // Very short vectors count as zero, as dividing by their length would magnify rounding noise.
    return m > 1e-5f ? v / m : Vector3(0);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = glm::length(d);
    // The zero test matters when maxDelta is negative, where d / m would otherwise be 0 / 0.
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float sq = glm::dot(normal, normal);
    if (sq < Mathf::Epsilon) return v;
    // Dividing by the squared length lets the normal have any length: (1, 2, 0) with normal (0, 2,
    // 0) gives (1, 0, 0).
    return v - normal * (glm::dot(v, normal) / sq);
}
float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine just past 1, for which acos returns NaN.
    float d = Mathf::Clamp(glm::dot(from, to) / denom, -1.f, 1.f);
    return std::acos(d) * Mathf::Rad2Deg;
}
}  // namespace Vec3

namespace Quat {
Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, Vec3::Normalized(axis));
}

Quaternion Euler(float x, float y, float z) {
    // A quaternion product applies its right factor first, so this order is what fixes the
    // rotation order.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

static float Normalize360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360, which has to become 0.
    if (a >= 360.f) a -= 360.f;
    return a;
}

Vector3 EulerAngles(const Quaternion& q0) {
    Quaternion q = glm::normalize(q0);
    // Rotation matrix of y * x * z; recover x from the m[2][1] term.
    glm::mat3 m = glm::mat3_cast(q);
    // Column-major: m[col][row].
    float sinX = -m[2][1];
    sinX = Mathf::Clamp(sinX, -1.f, 1.f);
    float x = std::asin(sinX);
    float y, z;
    // Near a pitch of 90 degrees up or down, y and z turn about the same axis and cannot be told
    // apart. The other branch sets z to 0 and gives the whole turn to y.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Normalize360(x * Mathf::Rad2Deg), Normalize360(y * Mathf::Rad2Deg),
            Normalize360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec3::Normalized(forward);
    if (glm::dot(f, f) < 1e-10f) return Identity();
    Vector3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-10f) {
        // Looking straight along up: pick any right vector.
        r = glm::cross(std::fabs(f.y) < 0.99f ? Vec3::up : Vec3::forward, f);
    }
    r = Vec3::Normalized(r);
    Vector3 u = glm::cross(f, r);
    // The columns are where the x, y and z axes end up. Crossing up with forward, in that order,
    // yields right in this left-handed space.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    float d = std::min(std::fabs(Dot(a, b)), 1.f);
    // The dot product is the cosine of half the angle. Angles below roughly 0.16 degrees read as
    // 0, which makes RotateTowards finish on the target.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees to go and a limit of 30, this covers a third of the way.
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}
}  // namespace Quat

namespace Mathf {
float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs both operands to have the same sign, so the sign of b tells which end was
    // passed.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float Repeat(float t, float length) {
    // Floor makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // absorbs rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // PingPong(4, 3) repeats over 6, stays at 4, and folds back to 3 - 1 = 2.
    return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
    // -20.
    if (d > 180.f) d -= 360.f;
    return d;
}
float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: going from 350 to 10 ends at 370.
    return a + DeltaAngle(a, b) * Clamp01(t);
}
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Flattens the curve at both ends: 0.25 becomes 0.15625, while 0, 0.5 and 1 stay put.
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value; the Epsilon term lets two zeros pass the strict
    // comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
float Sign(float v) {
    return v >= 0.f ? 1.f : -1.f;
}
int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
int FloorToInt(float v) {
    // A bare cast cuts towards zero and would turn -1.5 into -1 instead of -2.
    return static_cast<int>(std::floor(v));
}
int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
}  // namespace Mathf

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint) {
    normal = Vec3::Normalized(inNormal);
    distance = -glm::dot(normal, inPoint);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = glm::dot(ray.direction, normal);
    // Solves the plane equation for the distance along the ray. From (0, 5, 0) straight down onto
    // y = 0, ndot is -5 and vdot -1, so enter is 5.
    float ndot = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-6f) {
        enter = 0;
        return false;
    }
    enter = ndot / vdot;
    // A ray starting on the plane gets 0 and counts as a miss.
    return enter > 0.f;
}

}  // namespace engine
