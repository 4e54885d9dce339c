#pragma once

namespace cocos2d {
class Sprite;
}

namespace QvApp {
namespace Common {

// A background picture goes on past its edges: its outermost rows and columns drawn on outwards,
// `horizontal` to the left and right and `vertical` up and down (in the picture's own points), so a
// screen wider or taller than the picture shows no empty edge. The pieces are children behind it.
void bleedEdges(cocos2d::Sprite* picture, float horizontal, float vertical);

}  // namespace Common
}  // namespace QvApp
