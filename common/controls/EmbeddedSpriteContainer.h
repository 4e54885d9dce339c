#pragma once

#include <string>
#include <vector>

#include "2d/Sprite.h"

namespace QvApp {
namespace Controls {

// Copies of one picture arranged inside a box (beads in a frame, apples in a basket): the
// squarest grid with room for `count`, filled row by row from the lowest row, inside 90% of the
// box. Callers create it with new and keep it.
class EmbeddedSpriteContainer {
public:
    // Adds count sprites of the image to box (box space), each scaled to fit its cell.
    std::vector<cocos2d::Sprite*> populateContainer(cocos2d::Node* box, const std::string& image, int count);
    // World positions of the count places in box.
    void getAbsolutePositionsForInnerItem(std::vector<cocos2d::Vec2>& out, cocos2d::Node* box, int count);
    // Share of the box side one item may take: 0.9 / columns.
    float getInnerItemScale(int count);
};

}  // namespace Controls
}  // namespace QvApp
