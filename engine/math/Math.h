/*
 * Gives GLM's types the engine's names and adds colours, rays, planes and helper functions for
 * vectors, rotations and scalars. The functions work on their arguments and keep no state. Rays
 * and planes normalise their vectors on construction, which lets their distances be read as plain
 * lengths; their fields are public, so later writes must keep unit length themselves.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

// The game's maths vocabulary over GLM: left-handed, y up, z forward, angles in degrees.
namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Opaque black by default. Components are not clamped, so sums and products may leave 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(const Color& a, const Color& b, float t);
    // Extrapolates for t outside 0..1, where Lerp stops at the ends.
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    // Parses "#RRGGBB" or "#RRGGBBAA"; false on malformed text.
    static bool TryParseHtml(const char* text, Color& out);

    // Exact float comparison without a tolerance; a colour with a NaN component is not even equal
    // to itself.
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
    // Scales alpha along with the rest: white times 0.5 is also half transparent.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};

float Distance(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);  // zero stays zero
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
// Stops at the target instead of overshooting when maxDelta covers the remaining distance.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
float Angle(const Vector3& from, const Vector3& to);  // degrees, 0..180
}  // namespace Vec3

namespace Quat {
Quaternion Identity();
// Rotation by z, then x, then y, in degrees.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) {
    return Euler(e.x, e.y, e.z);
}
// Euler angles in degrees, each normalised to [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Turns the z axis towards forward; up only settles the roll around it. Neither needs unit length.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Degrees between two rotations, 0..180, whichever way round they turn.
float Angle(const Quaternion& a, const Quaternion& b);
float Dot(const Quaternion& a, const Quaternion& b);
}  // namespace Quat

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// The smallest positive float, not the rounding step near 1: adding it to 1 changes nothing.
inline constexpr float Epsilon = 1.401298e-45f;

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
// a + b, held at the ends of the int range instead of wrapping: counters, money, progress.
int SaturatingAdd(int a, int b);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// The inverse of Lerp: where v lies between a and b, held to 0..1.
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
// The shortest signed turn from current to target in degrees, above -180 and up to 180.
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
float Sign(float v);      // 1 for v >= 0, like the original
int RoundToInt(float v);  // half to even
int FloorToInt(float v);
int CeilToInt(float v);
}  // namespace Mathf

// GetPoint measures in units of the direction's length, so a distance is a true length only while
// the direction is normalised.
struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Vec3::Normalized(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Holds the points where dot(normal, p) + distance is 0, so distance is the negated offset along
// the normal. With normal up through (0, 3, 0) it is -3, and the point (0, 5, 0) lies at 2; points
// behind the plane give negative values.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;
    Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    // Writes enter on a miss too: 0 for a parallel ray, a negative value when the plane lies
    // behind the origin.
    bool Raycast(const Ray& ray, float& enter) const;
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
};

}  // namespace engine
