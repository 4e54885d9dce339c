/*
 * Shows that a trace was accepted. repaintTrace swaps the sprite's drawing canvas for an empty one
 * on the layer and stamps coloured dots along the path on the sprite itself; showStarSparkle adds
 * a sound and a particle burst. The scale from brushScaleForSet is meant for repaintTrace, where 0
 * leaves the brush at its own size.
 */
#include "games/literacy/TracingRepaint.h"

#include <climits>

#include "2d/ParticleExamples.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "controls/TraceableSprite.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"

namespace QvApp {
namespace Quiz {
namespace Tracing {

float brushScaleForSet(const std::string& setId) {
    if (setId == "hindi") return 0.7f;
    if (setId == "cursive_alphabets" || setId == "cursive_alphabets_2") return 0.45f;
    return 0.0f;
}

void repaintTrace(cocos2d::Node* layer, Controls::TraceableSprite* sprite, float brushScale) {
    if (!layer || !sprite) return;
    sprite->brushImagePath = RepaintBrushImage;
    // The sprite holds a reference of its own besides the parent's, so the old canvas needs both
    // the removal and the release. Clearing the pointer keeps it from dangling when no new canvas
    // is made below.
    if (sprite->canvas) {
        sprite->canvas->removeFromParent();
        sprite->canvas->release();
        sprite->canvas = nullptr;
    }
    const cocos2d::Size size = sprite->getContentSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    // Sizes are cut to whole pixels, so a sprite 0.8 wide counts as 0 and gets no canvas; its dots
    // are still drawn.
    if (w >= 1 && h >= 1) {
        auto* canvas = cocos2d::RenderTexture::create(w, h);
        if (canvas) {
            canvas->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
            canvas->setAutoDraw(false);
            canvas->setPosition(cocos2d::Vec2(size.width / 2, size.height / 2));
            // create returns an autoreleased object. This retain is the sprite's reference, which
            // the release above gives back on the next repaint.
            canvas->retain();
            sprite->canvas = canvas;
            layer->addChild(canvas, 400);
        }
    }
    // The character takes the colour its trace was drawn in.
    const cocos2d::Color3B colour = Controls::TraceableSprite::traceColor();
    for (const cocos2d::Vec2& point : sprite->pathPoints) {
        auto* dot = cocos2d::Sprite::create(sprite->brushImagePath);
        if (!dot) return;  // the picture is missing: logged by the engine once per attempt
        dot->setColor(colour);
        if (brushScale > 0) dot->setScale(brushScale);
        // Path points are taken as the sprite's own coordinates, because the dots are its children
        // and move and scale with it.
        dot->setPosition(point);
        sprite->addChild(dot, 500);
    }
}

void showStarSparkle(cocos2d::Node* node, const cocos2d::Vec2& position) {
    if (!node) return;
    Services::AudioManager::getInstance()->playAudioFromId("effect_sparkle");
    auto* burst = cocos2d::ParticleFlower::create();
    // The sound has already started by now, so it plays even when no burst can be created.
    if (!burst) return;
    burst->setDuration(0.2f);
    burst->setEmissionRate(40);
    burst->setSpeed(300);
    burst->setScale(0.5f);
    burst->setStartColor(cocos2d::Color4F::YELLOW);
    // Zero variance gives all stars the same colour; any other value would tint each one
    // differently.
    burst->setStartColorVar(cocos2d::Color4F(0, 0, 0, 0));
    burst->setEndColor(cocos2d::Color4F::GREEN);
    burst->setEndColorVar(cocos2d::Color4F(0, 0, 0, 0));
    burst->setTexture(cocos2d::Director::getInstance()->getTextureCache()->addImage(SparkleStarImage));
    burst->setPosition(position);
    node->addChild(burst, INT_MAX);
}

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp
