/*
 * A width and height pair with componentwise arithmetic and conversions to and from Vec2.
 */
#pragma once

#include "math/Vec2.h"

namespace cocos2d {

class Size {
public:
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, while the conversion to Vec2 below is implicit: a size can stand in for a vector,
    // but a vector becomes a size only on request.
    explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    void setSize(float w, float h) { width = w; height = h; }
    bool equals(const Size& s) const {
        // The tolerance is absolute. Above 128 neighbouring floats are further apart than this, so
        // there it amounts to an exact comparison.
        return std::fabs(width - s.width) < 1e-5f && std::fabs(height - s.height) < 1e-5f;
    }
    operator Vec2() const { return Vec2(width, height); }

    Size operator+(const Size& s) const { return Size(width + s.width, height + s.height); }
    Size operator-(const Size& s) const { return Size(width - s.width, height - s.height); }
    Size operator*(float a) const { return Size(width * a, height * a); }
    Size operator/(float a) const { return Size(width / a, height / a); }
    bool operator==(const Size& s) const { return width == s.width && height == s.height; }
    bool operator!=(const Size& s) const { return !(*this == s); }

    static const Size ZERO;
};

}  // namespace cocos2d
