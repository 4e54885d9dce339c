#include "dom/BackgroundEdges.h"

#include "2d/Sprite.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"

namespace QvApp {
namespace Common {

void bleedEdges(cocos2d::Sprite* picture, float horizontal, float vertical) {
    if (!picture || !picture->getTexture() || (horizontal <= 0 && vertical <= 0)) return;
    const cocos2d::Rect r = picture->getTextureRect();
    const cocos2d::Size s = picture->getContentSize();
    if (r.size.width < 2 || r.size.height < 2 || picture->isTextureRectRotated()) return;
    const float px = 1.0f / cocos2d::Director::getInstance()->getContentScaleFactor();  // one texture pixel
    // One edge piece: the part `from` of the texture stretched over the box (x, y, w, h) of the picture.
    auto piece = [&](const cocos2d::Rect& from, float x, float y, float w, float h) {
        if (w <= 0 || h <= 0) return;
        auto* p = cocos2d::Sprite::createWithTexture(picture->getTexture(), from);
        if (!p) return;
        p->setScale(w / from.size.width, h / from.size.height);
        p->setPosition(cocos2d::Vec2(x + w / 2, y + h / 2));
        p->setName("bleed");
        picture->addChild(p, -1);
    };
    const float W = s.width, H = s.height, h = horizontal, v = vertical;
    const float left = r.getMinX(), right = r.getMaxX() - px, top = r.getMinY(), bottom = r.getMaxY() - px;
    piece(cocos2d::Rect(left, top, r.size.width, px), 0, H, W, v);         // the top row, upwards
    piece(cocos2d::Rect(left, bottom, r.size.width, px), 0, -v, W, v);     // the bottom row, downwards
    piece(cocos2d::Rect(left, top, px, r.size.height), -h, 0, h, H);       // the left column
    piece(cocos2d::Rect(right, top, px, r.size.height), W, 0, h, H);       // the right column
    piece(cocos2d::Rect(left, top, px, px), -h, H, h, v);                  // the four corners
    piece(cocos2d::Rect(right, top, px, px), W, H, h, v);
    piece(cocos2d::Rect(left, bottom, px, px), -h, -v, h, v);
    piece(cocos2d::Rect(right, bottom, px, px), W, -v, h, v);
}

}  // namespace Common
}  // namespace QvApp
