#pragma once
// The pixel-exact hit test of a picture: a tap counts on the picture's opaque pixels only, or, for
// a thin picture a finger covers more than hits, on those within a finger's reach. The picture's
// alpha is decoded once (AlphaMask) and then asked for each tap, or for each meeting of two
// pictures (a ball and what it may hit).

#include <string>
#include <vector>

#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Playfold {

// A picture's alpha: one byte a pixel, rows from the top.
struct AlphaMask {
    bool readable = false;  // false: the picture could not be read (no tap counts on it)
    bool hasAlpha = false;  // false: an opaque picture (every tap inside counts)
    int width = 0;
    int height = 0;
    std::vector<unsigned char> alpha;
};

// The alpha of the picture at `path` (logs a line when it cannot be read).
AlphaMask decodeAlpha(const std::string& path);

// Whether `p`, a point of a node's own space whose content size is `size`, lies on the picture:
// inside the node's rectangle and, for a picture with alpha, on a pixel whose alpha is at least
// `threshold`. The picture is scaled to the node by its width. A point on the bottom or right edge
// maps to the picture's last row or column, never past it.
bool opaqueAt(const AlphaMask& mask, const cocos2d::Size& size, const cocos2d::Vec2& p, unsigned char threshold = 50);

// How far `p`, a point of a node's own space whose content size is `size`, lies from the picture's
// nearest painted pixel (alpha at least `threshold`; the whole rectangle for a picture without
// alpha), in the node's points: 0 on a painted pixel. Pixels farther than `reach` are not looked
// at: when none lies within it, or the picture could not be read, the answer is negative.
float distanceToPainted(const AlphaMask& mask, const cocos2d::Size& size, const cocos2d::Vec2& p, float reach,
                        unsigned char threshold = 50);

// Whether two pictures, each drawn unturned over its rectangle (`drawnA`, `drawnB`, in one space),
// paint a common point: a point where both show a pixel of alpha at least `threshold`. They are
// looked at, over the rectangles' overlap, at the finer of the two pictures' pixel sizes. Rectangles
// that only share an edge, and a picture that could not be read, meet nothing.
bool picturesMeet(const AlphaMask& a, const cocos2d::Rect& drawnA, const AlphaMask& b, const cocos2d::Rect& drawnB,
                  unsigned char threshold = 50);

}  // namespace Playfold
}  // namespace QvApp
