#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "base/Types.h"
#include "base/Utils.h"

namespace curiola::test {

// One pixel of the bound framebuffer, (x, y) from the bottom-left corner; (1, 2, 3, 4) when it
// cannot be read (no current context), a colour no drawing test expects.
inline cocos2d::Color4B framebufferPixel(int x, int y) {
    std::vector<unsigned char> px;
    if (!cocos2d::utils::readFramebuffer(x, y, 1, 1, &px)) return cocos2d::Color4B(1, 2, 3, 4);
    return cocos2d::Color4B(px[0], px[1], px[2], px[3]);
}

// How two frames read back (RGBA rows) differ: the pixels that differ, the index of the first, and
// the most levels any channel is apart.
struct FrameDifference {
    bool sameSize = true;
    size_t pixels = 0;
    size_t first = 0;
    int most = 0;
};
inline FrameDifference compareFrames(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    FrameDifference d;
    d.sameSize = a.size() == b.size();
    d.first = a.size() / 4;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int apart = 0;
        for (size_t c = 0; c < 4; ++c) apart = std::max(apart, std::abs(a[i + c] - b[i + c]));
        if (apart == 0) continue;
        if (d.pixels++ == 0) d.first = i / 4;
        d.most = std::max(d.most, apart);
    }
    return d;
}

}  // namespace curiola::test
