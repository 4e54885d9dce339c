#pragma once

#include <cstdint>

#include "base/Types.h"

namespace QvApp {
namespace Common {
// An integer image point.
struct Coordinate {
    int x = 0;
    int y = 0;
};
}  // namespace Common

namespace Schema {
// A fill target: a point of a region and the colour it expects.
struct FloodFillCoordSchema {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t filled = 0;
    cocos2d::Color3B color;
};
}  // namespace Schema
}  // namespace QvApp
