#include "controls/InfiniteParallaxNodeV2.h"

#include <cmath>

#include "2d/Sprite.h"
#include "base/Log.h"

namespace QvApp {
namespace Controls {

InfiniteParallaxNodeV2* InfiniteParallaxNodeV2::create(const std::vector<std::string>& images, float speed, float edgeTrim) {
    auto* n = new InfiniteParallaxNodeV2();
    n->init();
    n->autorelease();
    n->_speed = speed;
    if (!(edgeTrim >= 0.0f && edgeTrim < 0.5f)) {
        cocos2d::log("InfiniteParallaxNodeV2: edge trim %g is outside 0 to 0.5; the pictures are laid whole", edgeTrim);
        edgeTrim = 0.0f;
    }
    float x = 0;
    for (const auto& path : images) {
        cocos2d::Sprite* s = cocos2d::Sprite::create(path);
        if (!s) continue;
        if (edgeTrim > 0.0f) {
            const cocos2d::Rect whole = s->getTextureRect();
            const float cut = edgeTrim * whole.size.width;
            s->setTextureRect(cocos2d::Rect(whole.origin.x + cut, whole.origin.y, whole.size.width - 2 * cut, whole.size.height));
        }
        s->setAnchorPoint(cocos2d::Vec2(0, 0));
        s->setPosition(cocos2d::Vec2(x, 0));
        n->_starts.push_back(x);
        x += s->getContentSize().width;
        n->addChild(s);
        n->_tiles.push_back(s);
    }
    n->_rowWidth = x;
    return n;
}

void InfiniteParallaxNodeV2::startScrolling() { scheduleUpdate(); }
void InfiniteParallaxNodeV2::stopScrolling() { unscheduleUpdate(); }

void InfiniteParallaxNodeV2::update(float dt) {
    if (_tiles.empty() || _rowWidth <= 0) return;
    // The row moves as one strip `_rowWidth` long; a picture that has left on the left comes back
    // at the right end. Taken modulo the row, any frame length keeps the pictures edge to edge.
    _offset = std::fmod(_offset + pointsPerSecond(_speed) * dt, _rowWidth);
    if (_offset < 0) _offset += _rowWidth;
    for (size_t i = 0; i < _tiles.size(); ++i) {
        float x = _starts[i] - _offset;
        if (x + _tiles[i]->getBoundingBox().size.width <= 0) x += _rowWidth;
        _tiles[i]->setPositionX(x);
    }
}

}  // namespace Controls
}  // namespace QvApp
