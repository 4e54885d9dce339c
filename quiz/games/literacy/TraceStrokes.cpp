#include "games/literacy/TraceStrokes.h"

#include <algorithm>
#include <cmath>

#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "controls/TraceableSprite.h"
#include "framework/QuizData.h"
#include "games/literacy/TracingButtons.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const kBrushImage = "common/chrome/quiz/brush_2.png";
// The height of the tracing letters the boards' judging distances (12 and 15 points) are made for.
constexpr float kTracingLetterHeight = 150.0f;
}

Controls::TraceableSprite* createBoardTracingSprite(const std::string& image) {
    float scale = 1.0f;
    Controls::TraceableSprite* sprite = Controls::TraceableSprite::createTraceableSprite(image, scale);
    if (!sprite) {
        cocos2d::log("tracing board: cannot show the character picture \"%s\"", image.c_str());
        return nullptr;
    }
    // On a smaller character (the blackboard's 80-point letters) the judging distances shrink with
    // it: 12 points beside the small a's 12-point stem would let the bowl's end draw the stem too.
    const float height = sprite->getContentSize().height;
    const float fit = height > 0 ? std::min(1.0f, height / kTracingLetterHeight) : 1.0f;
    sprite->setallowedDeviation(std::max(2, static_cast<int>(std::lround(12.0f * fit))));
    sprite->isDrawing = true;
    sprite->setFrontWindow(14);
    sprite->setAllowedDeviationBuffer(static_cast<int>(std::lround(15.0f * fit)));
    return sprite;
}

Schema::AttributeQuizSchema* createBoardQuizSchema(const QuizSet& set, const std::string& value) {
    auto* record = new Schema::AttributeQuizSchema();
    record->showsQuestionBar = true;
    record->backgroundUri = set.bgImg;
    record->questionBarColor = set.qsBgColor;
    Common::ResourceLoader* loader = Common::ResourceLoader::getInstance();
    record->questionText = Common::Utilities::format(loader->getLocString(set.question), value);
    record->questionAudio = loader->getAudio(Common::Utilities::format(set.bgMusic, value));
    return record;
}

Controls::GridSchema* createCrayonRow(float left, float originY, float drop) {
    const cocos2d::Size base = Common::Utilities::getSpriteDimensions("common/chrome/quiz/base_crayons.png");
    // The row lies between the home and next buttons' columns.
    const float width = 4 * 1.5f * base.width;
    const cocos2d::Vec2 origin = Common::Utilities::getVisibleOrigin();
    // A crayon stands twice the base's height on the middle of its cell and reaches out of the
    // cell's left by about a base's width: the row keeps that much clear of the home button and of
    // the window's bottom, so every crayon shows whole and takes a finger.
    const float free0 = origin.x + Tracing::NavigationButtonColumn + base.width;
    const float free1 = origin.x + Common::Utilities::getVisibleSize().width - Tracing::NavigationButtonColumn;
    left = std::max(free0, std::min(left, free1 - width));
    const float bottom = std::max(originY - drop * base.height, origin.y + base.height / 2 + 2);
    const cocos2d::Rect rect(left, bottom, width, base.height);
    return Controls::LayoutHelper::getLocationsInGrid(rect, Controls::LayoutGrid::Kind6, 1, 4);
}

void TraceListeners::add(cocos2d::Node* layer, const Controls::TraceableSprite* sprite,
                         const std::vector<Handler>& handlers) {
    if (!layer || !sprite) return;
    for (size_t i = 0; i < handlers.size() && i < sprite->eventNames.size(); ++i)
        addOne(layer, sprite->eventNames[i], handlers[i]);
}

void TraceListeners::addOne(cocos2d::Node* layer, const std::string& eventName, const Handler& handler) {
    if (!layer) return;
    auto* listener = cocos2d::EventListenerCustom::create(eventName, [handler](cocos2d::EventCustom* e) {
        if (handler) handler(e);
    });
    listener->retain();
    layer->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 20);
    _listeners.push_back(listener);
}

void TraceListeners::removeAll() {
    for (auto* listener : _listeners) {
        if (auto* dispatcher = cocos2d::Director::getInstance()->getEventDispatcher())
            dispatcher->removeEventListener(listener);
        listener->release();
    }
    _listeners.clear();
}

void repaintTrace(Controls::TraceableSprite* sprite, cocos2d::Node* canvasParent, float dotScale) {
    if (!sprite) return;
    sprite->brushImagePath = kBrushImage;
    if (sprite->canvas) {
        sprite->canvas->removeFromParent();
        sprite->canvas->release();
        sprite->canvas = nullptr;
    }
    const cocos2d::Size& size = sprite->getContentSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (w >= 1 && h >= 1) {
        if (auto* canvas = cocos2d::RenderTexture::create(w, h)) {
            canvas->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
            canvas->setAutoDraw(false);
            canvas->setPosition(cocos2d::Vec2(size.width / 2, size.height / 2));
            canvas->retain();
            sprite->canvas = canvas;
            if (canvasParent) canvasParent->addChild(canvas, 400);
        }
    }
    // The character takes the colour its trace was drawn in.
    const cocos2d::Color3B colour = Controls::TraceableSprite::traceColor();
    for (const cocos2d::Vec2& point : sprite->pathPoints) {
        auto* dot = cocos2d::Sprite::create(kBrushImage);
        if (!dot) return;
        dot->setColor(colour);
        if (dotScale > 0.0f) dot->setScale(dotScale);
        dot->setPosition(point);
        sprite->addChild(dot, 500);
    }
}

}  // namespace Quiz
}  // namespace QvApp
