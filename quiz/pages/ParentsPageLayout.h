#pragma once

#include "2d/Node.h"

namespace QvApp {
namespace Controls {
namespace ParentsPageLayout {

// Moves the node by (dx, dy).
inline void moveBy(cocos2d::Node* node, float dx, float dy) {
    node->setPosition(node->getPosition() + cocos2d::Vec2(dx, dy));
}

// Puts the node so that its bounding box's centre lies at `centre` (parent space), whatever its
// anchor.
inline void centreAt(cocos2d::Node* node, const cocos2d::Vec2& centre) {
    node->setPosition(cocos2d::Vec2::ZERO);
    const cocos2d::Rect box = node->getBoundingBox();
    node->setPosition(centre - cocos2d::Vec2(box.getMidX(), box.getMidY()));
}

}  // namespace ParentsPageLayout
}  // namespace Controls
}  // namespace QvApp
