/*
 * A pair of floats with the arithmetic for points, offsets and directions, on which Size, Rect and
 * Vec3 build. The operators return new values, while the compound ones, set() and normalize()
 * change the object. The constants declared at the end are defined in Mat4.cpp.
 */
#pragma once

#include <cmath>

namespace cocos2d {

// A point or a vector in design points: origin bottom-left, y up.
class Vec2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    void set(float xx, float yy) { x = xx; y = yy; }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& v) const { return (*this - v).length(); }
    // Needs no square root; compare it with a squared radius, as Rect::intersectsCircle() does.
    float distanceSquared(const Vec2& v) const { return (*this - v).lengthSquared(); }
    float dot(const Vec2& v) const { return x * v.x + y * v.y; }
    // Positive when v lies counterclockwise from this vector: (1, 0) and (0, 1) give 1. Parallel
    // vectors give 0.
    float cross(const Vec2& v) const { return x * v.y - y * v.x; }
    // In radians from -pi to pi, counterclockwise from the x axis; (0, 1) gives about 1.571.
    float getAngle() const { return std::atan2(y, x); }
    Vec2 getNormalized() const {
        float l = length();
        // A zero vector has no direction and is returned unchanged, which avoids dividing by zero.
        return l > 0.0f ? Vec2(x / l, y / l) : *this;
    }
    void normalize() { *this = getNormalized(); }
    Vec2 getMidpoint(const Vec2& o) const { return Vec2((x + o.x) * 0.5f, (y + o.y) * 0.5f); }
    // t is not clamped: from (0, 0) to (10, 0), 0.25 gives x = 2.5 and 1.5 overshoots to 15.
    Vec2 lerp(const Vec2& target, float t) const { return *this + (target - *this) * t; }

    Vec2 operator+(const Vec2& v) const { return Vec2(x + v.x, y + v.y); }
    Vec2 operator-(const Vec2& v) const { return Vec2(x - v.x, y - v.y); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& v) { x += v.x; y += v.y; return *this; }
    Vec2& operator-=(const Vec2& v) { x -= v.x; y -= v.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vec2& v) const { return !(*this == v); }
    // Orders by x and then by y, as sorted containers need; it says nothing about length.
    bool operator<(const Vec2& v) const { return x < v.x || (x == v.x && y < v.y); }
    // Each axis is checked by itself, and a difference of exactly eps already counts as unequal.
    bool equals(const Vec2& v, float eps = 1e-5f) const {
        return std::fabs(x - v.x) < eps && std::fabs(y - v.y) < eps;
    }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 UNIT_X;
    static const Vec2 UNIT_Y;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

using Point = Vec2;

}  // namespace cocos2d
