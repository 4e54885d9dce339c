/*
 * Small helpers for timing moves and for checking and running node actions; a null node is
 * accepted.
 */
#include "framework/ActivityParts.h"

#include "2d/Action.h"
#include "2d/ActionInterval.h"
#include "2d/Node.h"

namespace QvApp {
namespace Playfold {

float travelTime(const cocos2d::Vec2& from, const cocos2d::Vec2& to, float speed) {
    // 300 points at speed 150 take 2 s.
    return speed > 0 ? from.distance(to) / speed : 0.0f;
}

bool runsAction(cocos2d::Node* node, int tag) {
    if (!node) return false;
    cocos2d::Action* action = node->getActionByTag(tag);
    // A finished action may still be found by its tag until it is removed, so isDone() is asked
    // too.
    return action && !action->isDone();
}

void blinkTwice(cocos2d::Node* node) {
    if (!node) return;
    node->runAction(cocos2d::Repeat::create(cocos2d::Sequence::create(cocos2d::FadeOut::create(0.2f), cocos2d::FadeIn::create(0.2f), nullptr), 2));
}

}  // namespace Playfold
}  // namespace QvApp
