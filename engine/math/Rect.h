/*
 * An axis-aligned rectangle, held as its minimum corner and a size, with tests against points,
 * circles and other rectangles. The far edges are computed from the two on each call, and the
 * tests expect width and height not to be negative.
 */
#pragma once

#include <algorithm>

#include "math/Size.h"

namespace cocos2d {

class Rect {
public:
    Vec2 origin;
    Size size;

    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    void setRect(float x, float y, float w, float h) {
        origin.set(x, y);
        size.setSize(w, h);
    }

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside, as the engine has always done.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        // True unless a gap separates the two on some axis, so rectangles that merely touch, such
        // as 0..10 and 10..20, intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    bool intersectsCircle(const Vec2& center, float radius) const {
        // Clamping the centre gives the nearest point of the rectangle. For 0..10 on both axes and
        // centre (13, 14) that is (10, 10), at squared distance 25, so radius 5 just touches.
        float cx = std::clamp(center.x, getMinX(), getMaxX());
        float cy = std::clamp(center.y, getMinY(), getMaxY());
        return Vec2(cx, cy).distanceSquared(center) <= radius * radius;
    }
    // An empty rectangle still counts: ZERO joined with (5, 5, 10, 10) gives (0, 0, 15, 15).
    Rect unionWithRect(const Rect& r) const {
        float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
        float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
    // Allows the small tolerance of Vec2 and Size, whereas == is exact.
    bool equals(const Rect& r) const { return origin.equals(r.origin) && size.equals(r.size); }
    bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }
    bool operator!=(const Rect& r) const { return !(*this == r); }

    static const Rect ZERO;
};

}  // namespace cocos2d
