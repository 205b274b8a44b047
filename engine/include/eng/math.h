#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

// A length and an angle that come out the same to the last bit on every architecture. The C
// library's hypot and its float atan2 round differently on x86-64 and arm64 (one unit in the last
// place, for many inputs); a square root is correctly rounded everywhere, and the double atan2
// agrees. Squares of floats are exact in double, so the length of a float vector loses nothing.
inline double portableHypot(double x, double y) {
    return std::sqrt(x * x + y * y);
}
inline float portableAtan2(float y, float x) {
    return static_cast<float>(std::atan2(double(y), double(x)));
}

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    float length() const { return static_cast<float>(portableHypot(double(x), double(y))); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Axis-aligned rectangle. Tests are closed: points on an edge are inside, and a zero-size rect
// at p intersects every rect that contains p. Anything involving NaN is false.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    constexpr float maxY() const { return origin.y + size.height; }

    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersectsRect(const Rect& o) const {
        return minX() <= o.maxX() && o.minX() <= maxX() && minY() <= o.maxY() && o.minY() <= maxY();
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// 2x3 affine transform in double precision:
//   x' = a*x + c*y + tx
//   y' = b*x + d*y + ty
// Rotation is in degrees, positive clockwise on screen (the design space has y up).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static constexpr Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(double degrees);

    // (this * o): apply o first, then this.
    Affine operator*(const Affine& o) const;
    Vec2 apply(Vec2 p) const;
    // Axis-aligned box of the four transformed corners.
    Rect applyRect(const Rect& r) const;
    double determinant() const { return a * d - b * c; }
    bool isSingular() const;
    // Inverse; a singular transform gives an all-NaN matrix (every later test is then false).
    Affine inverse() const;
    bool operator==(const Affine&) const = default;
};

// Sine and cosine of an angle in degrees, exact at multiples of 90.
void sinCosDegrees(double degrees, double& s, double& c);

}  // namespace eng
