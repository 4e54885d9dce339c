/*
 * Three floats with the few operations that Mat4 needs for points, directions and camera axes.
 */
#pragma once

#include "math/Vec2.h"

namespace cocos2d {

class Vec3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}

    Vec3 operator+(const Vec3& v) const { return Vec3(x + v.x, y + v.y, z + v.z); }
    Vec3 operator-(const Vec3& v) const { return Vec3(x - v.x, y - v.y, z - v.z); }
    Vec3 operator*(float s) const { return Vec3(x * s, y * s, z * s); }
    bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
    // std::sqrt comes in through Vec2.h, which includes cmath.
    float length() const { return std::sqrt(x * x + y * y + z * z); }

    // Defined in Mat4.cpp, next to the Vec2 constants.
    static const Vec3 ZERO;
};

}  // namespace cocos2d
