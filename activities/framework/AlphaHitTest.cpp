/*
 * Decodes a picture's alpha into a mask, then answers from it whether a point lies on paint, how
 * far the nearest paint is, and whether two drawn pictures touch. Points are measured from the
 * drawn picture's bottom left while mask rows run from the top, so lookups flip y. The scale comes
 * from the width alone, so the drawn size has to keep the picture's proportions. An unreadable
 * mask is never hit, and one without alpha counts as a solid rectangle.
 */
#include "framework/AlphaHitTest.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "platform/Image.h"

namespace QvApp {
namespace Playfold {

AlphaMask decodeAlpha(const std::string& path) {
    AlphaMask mask;
    cocos2d::Image image;
    if (!image.initWithImageFile(path) || image.getWidth() <= 0 || image.getHeight() <= 0 || !image.getData()) {
        cocos2d::log("decodeAlpha: cannot read the picture \"%s\"; no tap counts on it", path.c_str());
        return mask;
    }
    mask.readable = true;
    mask.width = image.getWidth();
    mask.height = image.getHeight();
    mask.hasAlpha = image.hasAlpha();
    // The alpha vector stays empty here, so readers have to check hasAlpha before indexing it.
    if (!mask.hasAlpha) return mask;
    const size_t pixels = static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height);
    // The copy below reads 4 bytes a pixel; a buffer too short for that makes the mask unreadable
    // instead of being read past its end.
    if (static_cast<size_t>(image.getDataLen()) < 4 * pixels) {
        cocos2d::log("decodeAlpha: the picture \"%s\" holds fewer pixels than its size", path.c_str());
        mask.readable = false;
        return mask;
    }
    mask.alpha.resize(pixels);
    const unsigned char* rgba = image.getData();
    for (size_t i = 0; i < pixels; ++i) mask.alpha[i] = rgba[4 * i + 3];
    return mask;
}

bool opaqueAt(const AlphaMask& mask, const cocos2d::Size& size, const cocos2d::Vec2& p, unsigned char threshold) {
    if (!mask.readable || size.width <= 0 || size.height <= 0) return false;
    if (p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height) return false;
    if (!mask.hasAlpha) return true;
    // Picture pixels per point. A 200 x 100 picture drawn at 100 x 50 gives 2, so the point (25,
    // 10) falls in column 50 and row 100 - 20 = 80.
    const float s = mask.width / size.width;
    // Rows count from the picture's top; a point on an edge keeps to the picture's last row or column.
    const int column = std::clamp(static_cast<int>(p.x * s), 0, mask.width - 1);
    const int row = std::clamp(static_cast<int>(mask.height - p.y * s), 0, mask.height - 1);
    return mask.alpha[static_cast<size_t>(row) * static_cast<size_t>(mask.width) + static_cast<size_t>(column)] >= threshold;
}

// Gives 0 on a painted pixel and -1 when no paint lies within reach, so callers have to test for a
// negative result before comparing distances. The point may lie outside the picture.
float distanceToPainted(const AlphaMask& mask, const cocos2d::Size& size, const cocos2d::Vec2& p, float reach,
                        unsigned char threshold) {
    if (!mask.readable || size.width <= 0 || size.height <= 0 || reach < 0) return -1.0f;
    // The nearest point of a rectangle (x0, y0)-(x1, y1) to p, and how far it lies.
    auto distanceTo = [&p](float x0, float y0, float x1, float y1) {
        return p.distance(cocos2d::Vec2(std::clamp(p.x, x0, x1), std::clamp(p.y, y0, y1)));
    };
    if (!mask.hasAlpha) {
        const float d = distanceTo(0, 0, size.width, size.height);
        return d <= reach ? d : -1.0f;
    }
    // One pixel is `pixel` points square; rows count from the picture's top.
    const float pixel = size.width / static_cast<float>(mask.width);
    // Only pixels in the square around p are visited. With pixels of 0.5 points, p.x = 20 and a
    // reach of 5, those are columns 30 to 50. The higher y gives the smaller row, hence p.y +
    // reach for row0. A square wholly off the picture leaves an empty range, and the result stays
    // -1.
    const int column0 = std::max(0, static_cast<int>(std::floor((p.x - reach) / pixel)));
    const int column1 = std::min(mask.width - 1, static_cast<int>(std::floor((p.x + reach) / pixel)));
    const int row0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(mask.height) - (p.y + reach) / pixel)));
    const int row1 = std::min(mask.height - 1, static_cast<int>(std::floor(static_cast<float>(mask.height) - (p.y - reach) / pixel)));
    float nearest = -1.0f;
    for (int row = row0; row <= row1; ++row) {
        const float top = (static_cast<float>(mask.height - row)) * pixel;
        for (int column = column0; column <= column1; ++column) {
            if (mask.alpha[static_cast<size_t>(row) * static_cast<size_t>(mask.width) + static_cast<size_t>(column)] < threshold)
                continue;
            const float left = static_cast<float>(column) * pixel;
            const float d = distanceTo(left, top - pixel, left + pixel, top);
            // The square's corners lie farther away than reach, so the distance itself is checked
            // too.
            if (d <= reach && (nearest < 0 || d < nearest)) nearest = d;
        }
    }
    return nearest;
}

bool picturesMeet(const AlphaMask& a, const cocos2d::Rect& drawnA, const AlphaMask& b, const cocos2d::Rect& drawnB,
                  unsigned char threshold) {
    // Readable masks from decodeAlpha() have a width above 0, which the divisions below rely on.
    if (!a.readable || !b.readable || drawnA.size.width <= 0 || drawnB.size.width <= 0) return false;
    const float x0 = std::max(drawnA.getMinX(), drawnB.getMinX()), x1 = std::min(drawnA.getMaxX(), drawnB.getMaxX());
    const float y0 = std::max(drawnA.getMinY(), drawnB.getMinY()), y1 = std::min(drawnA.getMaxY(), drawnB.getMaxY());
    // Rectangles that only share an edge do not meet.
    if (x1 <= x0 || y1 <= y0) return false;
    // The finer picture sets the step: pixels of 0.5 and 1 point give 0.5, so an overlap 10.2 wide
    // is split into 21 columns.
    const float pixel = std::min(drawnA.size.width / static_cast<float>(a.width), drawnB.size.width / static_cast<float>(b.width));
    // The middle of each cell of a grid as fine as the finer picture's pixels: a sliver of overlap
    // narrower than a pixel is still looked at once.
    const int columns = std::max(1, static_cast<int>(std::ceil((x1 - x0) / pixel)));
    const int rows = std::max(1, static_cast<int>(std::ceil((y1 - y0) / pixel)));
    for (int row = 0; row < rows; ++row) {
        const float y = y0 + (static_cast<float>(row) + 0.5f) * (y1 - y0) / static_cast<float>(rows);
        for (int column = 0; column < columns; ++column) {
            const cocos2d::Vec2 p(x0 + (static_cast<float>(column) + 0.5f) * (x1 - x0) / static_cast<float>(columns), y);
            // Subtracting each origin turns the shared point into that picture's own space, so
            // both rectangles have to be given in the same space.
            if (opaqueAt(a, drawnA.size, p - drawnA.origin, threshold) && opaqueAt(b, drawnB.size, p - drawnB.origin, threshold))
                return true;
        }
    }
    return false;
}

}  // namespace Playfold
}  // namespace QvApp
