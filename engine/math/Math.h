/*
 * Plain value types and functions with no shared state; apart from Vector3's compound assignments,
 * operations return new values. Quaternion::AngleAxis turns degrees into a rotation, the
 * quaternion product combines rotations, and the same operator applies one to a Vector3.
 * Normalising something of almost no length gives a fixed fallback instead of dividing by zero.
 * The Lerp functions clamp their fraction, so they do not extrapolate.
 */
#pragma once
// The small maths the game uses: vectors, quaternions, colours and scalar helpers.
// Conventions: left-handed, y up, the road runs along +z, rotations in degrees at the API.

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
// The standard trigonometric functions take radians, so degrees are multiplied by this before they
// reach sin or cos.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  // Compares components exactly, with no tolerance; values that went through arithmetic may differ
  // by rounding.
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vector3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Avoids the square root; compare it with a squared distance, as the sphere tests in the
  // colliders do.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    const float m = magnitude();
    // A vector no longer than 1e-6 becomes zero, so callers that need a unit direction must allow
    // for a zero result.
    return m > 1e-6f ? *this / m : Vector3{};
  }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: swapping a and b negates the result. Parallel vectors give zero.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  // Moves current towards target by at most maxDelta, never overshooting.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float dist = d.magnitude();
    // Returning target itself makes arrival exact. The second test prevents a division by zero
    // when the points coincide and maxDelta is negative. From z = 0 to z = 10 with maxDelta 3, the
    // result is z = 3.
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return current + d / dist * maxDelta;
  }
};
inline constexpr Vector3 operator*(float s, Vector3 v) {
  return v * s;
}

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {}; }
  // In p * q, q is applied first and p second, so swapping the factors generally changes the
  // rotation.
  constexpr Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates a vector by this quaternion, which must be normalised (Transform keeps them so).
  constexpr Vector3 operator*(Vector3 v) const {
    // With no vector part there is nothing to rotate, so v comes back unchanged, free of rounding.
    if (x == 0 && y == 0 && z == 0) return v;
    const Vector3 u{x, y, z};
    // Two cross products replace the full q * v * inverse(q) product. For 90 degrees about up, u
    // is (0, 0.707, 0) and w is 0.707: forward gives t = (1.414, 0, 0), and the sum is (1, 0, 0),
    // so positive yaw turns forward to the right.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  constexpr bool isIdentity() const { return x == 0 && y == 0 && z == 0 && w == 1; }
  constexpr bool operator==(const Quaternion&) const = default;
  Quaternion normalized() const {
    const float m2 = x * x + y * y + z * z + w * w;
    // Already close enough to unit length: returning it untouched saves the square root and keeps
    // repeated calls from changing the value.
    if (std::fabs(m2 - 1.0f) < 1e-6f) return *this;
    const float m = std::sqrt(m2);
    // A quaternion too short to hold a direction becomes the identity, which leaves vectors as
    // they are.
    return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : Quaternion{};
  }
  // This is the conjugate, which equals the inverse only at unit length; normalise first, as the
  // box collider code does.
  constexpr Quaternion inverse() const { return {-x, -y, -z, w}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 a = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about up gives sin and cos of 45 degrees, so
    // (0, 0.707, 0, 0.707). A zero axis leaves the vector part at zero, and applying the result
    // rotates nothing.
    const float h = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // Rotation about z, then x, then y (the usual order for yaw/pitch/roll in a y-up world).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
           AngleAxis(zDeg, Vector3::forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Scales alpha along with the colour channels and does not clamp, so factors above 1 can push
  // channels past 1.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
  // 0xRRGGBB with full alpha.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
    // Each byte is shifted down, masked and divided by 255: 0xFF8000 gives red 1, green 128/255
    // (about 0.502) and blue 0. Bits above the low 24 are ignored.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
  }
};

namespace Mathf {
inline constexpr float Clamp(float v, float lo, float hi) {
  // The lower bound is tested first, so reversed bounds still give a defined result: v = 5 with lo
  // = 3 and hi = 1 returns 1. A NaN fails both tests and passes through.
  return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
inline constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning target when it is within reach stops the value from swinging back and forth around
  // it.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
  // Also keeps fmod from dividing by zero.
  if (length <= 0) return 0;
  const float twice = length * 2.0f;
  float m = std::fmod(t, twice);
  // fmod keeps the sign of t, so negative times are shifted into the cycle. With length 2 the
  // cycle is 4: t = 3 gives 2 - |3 - 2| = 1, and t = -1 becomes 3 and also gives 1.
  if (m < 0) m += twice;
  return length - std::fabs(m - length);
}
inline bool Approximately(float a, float b) {
  // The tolerance is relative for large values and never below 1e-6: near 1000 it is about 0.001,
  // near 0 it stays 1e-6.
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf

}  // namespace engine
