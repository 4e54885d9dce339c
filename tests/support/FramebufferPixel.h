#pragma once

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

}  // namespace curiola::test
