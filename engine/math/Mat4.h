#pragma once

#include "math/Vec2.h"
#include "math/Vec3.h"

namespace cocos2d {

// Column-major 4x4 matrix, as OpenGL expects it: m[12], m[13], m[14] hold the translation.
class Mat4 {
public:
    float m[16];

    Mat4();
    Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
         float m32, float m33, float m34, float m41, float m42, float m43, float m44);

    static Mat4 translation(float x, float y, float z);
    static Mat4 scaling(float x, float y, float z);
    static Mat4 rotationZ(float radians);
    static Mat4 rotationX(float radians);
    static Mat4 rotationY(float radians);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);

    bool isIdentity() const;
    void setIdentity();
    float determinant() const;
    bool inverse();  // false (matrix unchanged) when singular
    Mat4 getInversed() const;

    Mat4 operator*(const Mat4& o) const;
    Mat4& operator*=(const Mat4& o);
    bool operator==(const Mat4& o) const;

    // Applies the full transform to a point with w = 1 and divides by w.
    Vec3 transformPoint(const Vec3& p) const;
    Vec2 transformPoint(const Vec2& p) const;
    void transformPoint(Vec3* p) const { *p = transformPoint(*p); }
    // Applies the linear part only (w = 0).
    Vec3 transformVector(const Vec3& v) const;

    static const Mat4 IDENTITY;
};

}  // namespace cocos2d
