#pragma once

// The screen classes the assets come in, and the design size of every scene.
// Each source file that includes this gets its own copy of the constants (internal linkage).

#include "math/Size.h"

namespace QvApp {

struct Resource {
    cocos2d::Size size;
    char directory[100];
};

static const Resource smallResource = {cocos2d::Size(960, 540), "iphone"};
static const Resource mediumResource = {cocos2d::Size(1366, 768), "ipad"};
static const Resource largeResource = {cocos2d::Size(1980, 1080), "ipadhd"};
static const cocos2d::Size designResolutionSize = cocos2d::Size(568, 320);

}  // namespace QvApp
