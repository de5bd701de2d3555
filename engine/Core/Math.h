/*
 * Plain value types for grid cells, points, colours and rectangles, with the arithmetic on them
 * and a few scalar and angle helpers. The operators return new values, apart from the compound
 * assignments, and nothing here holds shared state. Vectors widen implicitly from integer to float
 * and from two to three components, while going from three to two takes an explicit call.
 * Interpolation is not clamped in any of the types. A hash at the end lets integer vectors key
 * unordered containers.
 */
#pragma once
// Small value types shared by every module. Members are lower-case (x, y, r, g…)
// as in most engines' math types; everything else in the engine is PascalCase.
#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <ostream>

namespace Engine {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    static constexpr Vector2Int Right() { return {1, 0}; }
    // The y axis points up, so Down is -1 and Up is +1.
    static constexpr Vector2Int Down() { return {0, -1}; }
    static constexpr Vector2Int Up() { return {0, 1}; }

    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator-() const { return {-x, -y}; }
    constexpr Vector2Int operator*(int k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Vector2Int&) const = default;
    // Ordered by x, then y, so the type can key ordered maps.
    constexpr bool operator<(Vector2Int o) const { return x != o.x ? x < o.x : y < o.y; }
};

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Implicit, so a cell can be passed where a point is expected. A float holds whole numbers
    // exactly only up to 2^24, so larger coordinates may be rounded.
    constexpr Vector2(Vector2Int v) : x(float(v.x)), y(float(v.y)) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison of each component; after arithmetic, compare with a tolerance instead. A
    // vector holding NaN is not equal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared: (3, 4) gives 25 where Magnitude gives
    // 5. Compare it with a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // (3, 4) becomes (0.6, 0.8). A vector of length 1e-6 or less becomes zero instead of being
        // divided by almost nothing, so callers can't count on a result of length 1.
        return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not limited to 0..1: from 0 to 10, a t of 1.5 gives 15. Clamp it first where overshoot
    // is unwanted.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, with z set to 0. A Vector2Int does not convert implicitly to a Vector3, since that
    // would chain two user-defined conversions.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }

    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component: (2, 3, 4) by (1, 0.5, 2) gives (2, 1.5, 8).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

// Colour as four floats, 0..1 for ordinary colours; values above 1 are allowed
// (high-dynamic-range tints) and clamped only when drawn.
struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied as a
    // tint.
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, not transparent white: blending from it towards white also passes through
    // grey.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the other channels; follow with WithAlpha to brighten a colour and
    // keep its opacity.
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // With no subtraction operator, y - x is written as y + x * -1. Alpha is blended like the
    // other channels.
    static constexpr Color Lerp(Color x, Color y, float t) { return x + (y + x * -1.f) * t; }

    // Hue, saturation and value all in 0..1. ToHsv of an HDR colour keeps v above 1.
    static void RgbToHsv(Color c, float& h, float& s, float& v);
    // h wraps around, so it may lie outside 0..1. With hdr false the channels are clamped: red at
    // v 2 comes back as (1, 0, 0) instead of (2, 0, 0). Alpha is 1 either way.
    static Color HsvToRgb(float h, float s, float v, bool hdr = true);
};

// x and y are the corner with the smallest coordinates, as long as width and height are not
// negative.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 Size() const { return {width, height}; }
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A rectangle of zero size still contains its own corner; one with a negative
    // width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = Pi / 180.f;
inline constexpr float Rad2Deg = 180.f / Pi;

// Expects lo <= hi. NaN fails both comparisons and is returned as it is.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, not relative. Near 1000 neighbouring floats are about 6e-5 apart, so
// with the default eps only equal values pass there; give a larger eps for large numbers.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
// Angle in degrees wrapped to [0, 360).
inline float Repeat360(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    float r = std::fmod(deg, 360.f);
    return r < 0 ? r + 360.f : r;
}
// Signed shortest difference from a to b in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) {
    // From 350 to 10 the raw difference is -340, which wraps to 20. From 10 to 350 it is 340,
    // which becomes -20. Exactly opposite angles give 180, in either direction.
    float d = Repeat360(b - a);
    return d > 180.f ? d - 360.f : d;
}
}  // namespace Mathf

std::ostream& operator<<(std::ostream& os, Vector2Int v);
std::ostream& operator<<(std::ostream& os, Vector2 v);
std::ostream& operator<<(std::ostream& os, Vector3 v);
std::ostream& operator<<(std::ostream& os, Color c);

}  // namespace Engine

// Must agree with operator==: a field added to Vector2Int that takes part in equality may join the
// hash, but nothing that equality ignores may.
template <>
struct std::hash<Engine::Vector2Int> {
    std::size_t operator()(Engine::Vector2Int v) const noexcept {
        // x fills the upper 32 bits and y the lower. The cast to unsigned keeps a negative y from
        // spreading its sign bits over x: (1, -1) gives 0x1FFFFFFFF.
        return std::hash<long long>{}((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
    }
};
