/*
 * Keeps a touch's start, previous and current points as stored and converts them to GL coordinates
 * only when asked.
 */
#include "base/Touch.h"

#include "base/Director.h"

namespace cocos2d {

void Touch::setTouchInfo(int id, float x, float y) {
    _id = id;
    // The old point must be saved before _point is overwritten, or getDelta would always be zero.
    _prevPoint = _point;
    _point.set(x, y);
    if (!_startPointCaptured) {
        _startPoint = _point;
        _prevPoint = _point;
        _startPointCaptured = true;
    }
}

Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(_point); }
Vec2 Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(_prevPoint); }
Vec2 Touch::getStartLocation() const { return Director::getInstance()->convertToGL(_startPoint); }
Vec2 Touch::getDelta() const { return getLocation() - getPreviousLocation(); }

}  // namespace cocos2d
