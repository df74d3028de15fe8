// Plain value types of the engine layer: vectors, sizes, rectangles, colours, 2D affine transforms.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Equality is exact, component by component, so vectors reached by different arithmetic can differ
// in the last bit and compare unequal. Where that matters, test the distance against a tolerance
// instead.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

  float length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared: (3, 4) gives 25, to be held against a
  // radius of 5 squared.
  constexpr float lengthSquared() const { return x * x + y * y; }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  // Positive when the two vectors point less than 90 degrees apart, zero when they are
  // perpendicular, negative beyond that.
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  constexpr bool isZero() const { return x == 0.0f && y == 0.0f; }
  /// Unit vector in the same direction; the zero vector stays zero.
  Vec2 normalized() const {
    float len = length();
    // The test keeps 0 / 0, and so NaN, out of the result. For (3, 4) the length is 5 and the
    // result (0.6, 0.8).
    return len > 0.0f ? Vec2(x / len, y / len) : Vec2();
  }
  /// Angle from the positive x axis, in radians.
  float angle() const { return std::atan2(y, x); }
  // The counterpart of angle(): 0 gives (1, 0), and the result has length 1 up to rounding.
  static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

// The origin is the corner with the smallest coordinates only while the size is not negative, and
// nothing here normalizes it. With x 0 and width -10, getMaxX() is -10, below getMinX(), and
// containsPoint() is false for every point.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
  /// Edges included.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Looks for a gap on either axis and negates the answer. Touching edges count as an overlap: x
  // from 0 to 10 and x from 10 to 15 leave no gap, since 10 < 10 is false.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;

  constexpr Color3B() = default;
  constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

  static constexpr Color3B White() { return {255, 255, 255}; }
  static constexpr Color3B Black() { return {0, 0, 0}; }
};

// Opaque white by default. There is no default alpha when building from a Color3B, so the caller
// has to choose one.
struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
  constexpr Color4B(const Color3B& c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
  constexpr bool operator==(const Color4B& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
};

/// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // These defaults are the identity, which Identity() and inverse() rely on when they return empty
  // braces. The brace lists below fill the fields by position, so reordering them would silently
  // change every result.
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static constexpr AffineTransform Identity() { return {}; }
  constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// The transform that applies `inner` first, then this one.
  constexpr AffineTransform concat(const AffineTransform& inner) const {
    // Found by putting the output of `inner` into this transform's formula, so the order matters.
    // Scaling by 2 after moving by (10, 0) gives tx = 2 * 10 = 20; moving after scaling gives tx =
    // 10.
    return {a * inner.a + c * inner.b,         b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,         b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx,  b * inner.tx + d * inner.ty + ty};
  }
  AffineTransform inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned, and the caller
    // cannot tell it from a real answer. Only a determinant of exactly zero is caught.
    if (det == 0.0f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone after the linear part is inverted, hence the negated product. With
    // a = d = 2 and tx = 10 the inverse has a = 0.5 and tx = -5, so x = 3 goes to 16 and back to 8
    // - 5 = 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

}  // namespace engine
