/*
 * Defines the shared vector and matrix constants and the 4x4 arithmetic behind transforms and
 * cameras. Matrices act on column vectors, so in a * b the right-hand matrix is applied first. The
 * element at row r and column c is m[c * 4 + r] in all of the code here. The static builders start
 * from the identity that the default constructor sets and overwrite what differs, so a new builder
 * has to clear any diagonal entry it does not want.
 */
#include "math/Mat4.h"

#include <cmath>
#include <cstring>

namespace cocos2d {

const Vec2 Vec2::ZERO(0.0f, 0.0f);
const Vec2 Vec2::ONE(1.0f, 1.0f);
const Vec2 Vec2::UNIT_X(1.0f, 0.0f);
const Vec2 Vec2::UNIT_Y(0.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0.0f, 1.0f);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0.0f);
const Vec3 Vec3::ZERO(0.0f, 0.0f, 0.0f);
// Filled by a constructor at program start, so static objects in other source files must not count
// on it during their own construction.
const Mat4 Mat4::IDENTITY;

Mat4::Mat4() { setIdentity(); }

Mat4::Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24, float m31,
           float m32, float m33, float m34, float m41, float m42, float m43, float m44) {
    // Arguments are given row by row; storage is column-major.
    const float rows[16] = {m11, m12, m13, m14, m21, m22, m23, m24, m31, m32, m33, m34, m41, m42, m43, m44};
    // For example m14, at row 0 and column 3, goes to m[12], the x translation.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[c * 4 + r] = rows[r * 4 + c];
}

void Mat4::setIdentity() {
    std::memset(m, 0, sizeof(m));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

bool Mat4::isIdentity() const { return *this == IDENTITY; }

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::scaling(float x, float y, float z) {
    Mat4 r;
    r.m[0] = x;
    r.m[5] = y;
    r.m[10] = z;
    return r;
}

// Turns counterclockwise with y up: a quarter turn takes (1, 0) to (0, 1).
Mat4 Mat4::rotationZ(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

// A quarter turn takes the y axis to the z axis.
Mat4 Mat4::rotationX(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[5] = c;
    r.m[6] = s;
    r.m[9] = -s;
    r.m[10] = c;
    return r;
}

// A quarter turn takes the z axis to the x axis, which is why the signs of the sines look swapped
// beside the other two.
Mat4 Mat4::rotationY(float a) {
    Mat4 r;
    float c = std::cos(a), s = std::sin(a);
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    return r;
}

// Maps the box to -1..1 on each axis. With l = 0 and r = 800, x = 0 gives -1 and x = 800 gives 1.
// The near and far values are distances along negative z. Opposite sides must differ, or the scale
// divides by zero.
Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.m[0] = 2.0f / (r - l);
    o.m[5] = 2.0f / (t - b);
    o.m[10] = -2.0f / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
    Mat4 p;
    // The identity's m[15] has to go too, or w would be 1 - z instead of -z.
    std::memset(p.m, 0, sizeof(p.m));
    // Half the angle, in radians; a field of view of 90 degrees gives a t of about 1.
    float t = 1.0f / std::tan(fovY * 0.5f * 3.14159265358979f / 180.0f);
    p.m[0] = t / aspect;
    p.m[5] = t;
    p.m[10] = -(f + n) / (f - n);
    // Makes w the distance in front of the camera, so the later division by w shrinks what is far
    // away.
    p.m[11] = -1.0f;
    p.m[14] = -2.0f * f * n / (f - n);
    return p;
}

Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
    auto norm = [](Vec3 v) {
        float l = v.length();
        // A zero vector is returned as it is. For a usable view, eye must differ from target and
        // up must not be parallel to the line between them, otherwise an axis is zero and the
        // matrix is singular.
        return l > 0 ? v * (1.0f / l) : v;
    };
    auto cross = [](const Vec3& a, const Vec3& b) {
        return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    };
    // Points from the target back to the eye, since the camera looks down negative z.
    Vec3 zAxis = norm(eye - target);
    Vec3 xAxis = norm(cross(up, zAxis));
    Vec3 yAxis = norm(cross(zAxis, xAxis));
    Mat4 v;
    v.m[0] = xAxis.x;
    v.m[4] = xAxis.y;
    v.m[8] = xAxis.z;
    v.m[1] = yAxis.x;
    v.m[5] = yAxis.y;
    v.m[9] = yAxis.z;
    v.m[2] = zAxis.x;
    v.m[6] = zAxis.y;
    v.m[10] = zAxis.z;
    // Moves the eye to the origin, measured along the camera's own axes.
    v.m[12] = -(xAxis.x * eye.x + xAxis.y * eye.y + xAxis.z * eye.z);
    v.m[13] = -(yAxis.x * eye.x + yAxis.y * eye.y + yAxis.z * eye.z);
    v.m[14] = -(zAxis.x * eye.x + zAxis.y * eye.y + zAxis.z * eye.z);
    return v;
}

// translation(10, 0, 0) * scaling(2, 2, 2) takes x = 1 to 12, scaling first; the other order gives
// 22.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Mat4& Mat4::operator*=(const Mat4& o) {
    *this = *this * o;
    return *this;
}

// Compares bytes, without tolerance. 0 and -0 differ, so rotationZ(0), which stores -0 in m[4],
// does not equal IDENTITY.
bool Mat4::operator==(const Mat4& o) const { return std::memcmp(m, o.m, sizeof(m)) == 0; }

float Mat4::determinant() const {
    const float* a = m;
    // b00 to b05 are the 2x2 determinants of the first two columns, b06 to b11 those of the last
    // two. Their signed products add up to the full determinant.
    float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4], b02 = a[0] * a[7] - a[3] * a[4];
    float b03 = a[1] * a[6] - a[2] * a[5], b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12], b08 = a[8] * a[15] - a[11] * a[12];
    float b09 = a[9] * a[14] - a[10] * a[13], b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    return b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
}

bool Mat4::inverse() {
    const float* a = m;
    float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4], b02 = a[0] * a[7] - a[3] * a[4];
    float b03 = a[1] * a[6] - a[2] * a[5], b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12], b08 = a[8] * a[15] - a[11] * a[12];
    float b09 = a[9] * a[14] - a[10] * a[13], b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    float det = b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
    // The limit is absolute, so very small scales count as singular: a uniform scale of 0.00001
    // has a determinant of about 1e-15 and is refused.
    if (std::fabs(det) <= 1e-12f) return false;
    float inv = 1.0f / det;
    // The result needs its own array because a points at m, which is still being read.
    float r[16];
    r[0] = (a[5] * b11 - a[6] * b10 + a[7] * b09) * inv;
    r[1] = (a[2] * b10 - a[1] * b11 - a[3] * b09) * inv;
    r[2] = (a[13] * b05 - a[14] * b04 + a[15] * b03) * inv;
    r[3] = (a[10] * b04 - a[9] * b05 - a[11] * b03) * inv;
    r[4] = (a[6] * b08 - a[4] * b11 - a[7] * b07) * inv;
    r[5] = (a[0] * b11 - a[2] * b08 + a[3] * b07) * inv;
    r[6] = (a[14] * b02 - a[12] * b05 - a[15] * b01) * inv;
    r[7] = (a[8] * b05 - a[10] * b02 + a[11] * b01) * inv;
    r[8] = (a[4] * b10 - a[5] * b08 + a[7] * b06) * inv;
    r[9] = (a[1] * b08 - a[0] * b10 - a[3] * b06) * inv;
    r[10] = (a[12] * b04 - a[13] * b02 + a[15] * b00) * inv;
    r[11] = (a[9] * b02 - a[8] * b04 - a[11] * b00) * inv;
    r[12] = (a[5] * b07 - a[4] * b09 - a[6] * b06) * inv;
    r[13] = (a[0] * b09 - a[1] * b07 + a[2] * b06) * inv;
    r[14] = (a[13] * b01 - a[12] * b03 - a[14] * b00) * inv;
    r[15] = (a[8] * b03 - a[9] * b01 + a[10] * b00) * inv;
    std::memcpy(m, r, sizeof(m));
    return true;
}

Mat4 Mat4::getInversed() const {
    Mat4 r = *this;
    // The return value is dropped, so a singular matrix comes back as a plain copy. Callers that
    // must tell the difference use inverse() itself.
    r.inverse();
    return r;
}

Vec3 Mat4::transformPoint(const Vec3& p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Affine matrices give w = 1 and need no division; with w = 0 the coordinates are returned
    // undivided.
    if (w != 0.0f && w != 1.0f) {
        x /= w;
        y /= w;
        z /= w;
    }
    return Vec3(x, y, z);
}

Vec2 Mat4::transformPoint(const Vec2& p) const {
    // The point is taken to lie in the plane z = 0, and the z of the result is dropped.
    Vec3 r = transformPoint(Vec3(p.x, p.y, 0.0f));
    return Vec2(r.x, r.y);
}

// Leaving out m[12] to m[14] means that a translation does not change a direction.
Vec3 Mat4::transformVector(const Vec3& v) const {
    return Vec3(m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z);
}

}  // namespace cocos2d
