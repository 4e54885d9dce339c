#include "games/literacy/TraceStrokes.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const kBrushImage = "common/chrome/quiz/brush_2.png";
// The boards' judging distances: how far off its stroke path a trace may run, and how near another
// stroke it goes over to it.
constexpr float kDeviation = 12.0f;
constexpr float kDeviationBuffer = 15.0f;

// How far the character is drawn either side of its stroke path, in its points: over the path
// points, the median distance to the nearest pixel outside the character (alpha under half); at
// most `limit`, and 0 when the picture cannot be read.
float drawnHalfWidth(const std::string& image, const Controls::TraceableSprite* sprite, float limit) {
    cocos2d::Image picture;
    const std::string full = cocos2d::FileUtils::getInstance()->fullPathForFilename(image);
    const cocos2d::Size size = sprite->getContentSize();
    if (sprite->pathPoints.empty() || size.width <= 0 || full.empty() || !picture.initWithImageFile(full) ||
        !picture.hasAlpha() || picture.getBytesPerPixel() != 4)
        return 0.0f;
    const int w = picture.getWidth(), h = picture.getHeight();
    const float s = static_cast<float>(w) / size.width;  // pixels per point
    const int reach = static_cast<int>(std::ceil(limit * s));
    auto outside = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h || picture.getData()[(static_cast<size_t>(y) * w + x) * 4 + 3] < 128;
    };
    std::vector<float> widths;
    for (const cocos2d::Vec2& p : sprite->pathPoints) {
        const int px = static_cast<int>(p.x * s), py = h - 1 - static_cast<int>(p.y * s);
        int nearest = reach * reach;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (dx * dx + dy * dy < nearest && outside(px + dx, py + dy)) nearest = dx * dx + dy * dy;
        widths.push_back(std::sqrt(static_cast<float>(nearest)) / s);
    }
    std::nth_element(widths.begin(), widths.begin() + static_cast<long>(widths.size() / 2), widths.end());
    return std::min(limit, widths[widths.size() / 2]);
}
}  // namespace

Controls::TraceableSprite* createBoardTracingSprite(const std::string& image) {
    float scale = 1.0f;
    Controls::TraceableSprite* sprite = Controls::TraceableSprite::createTraceableSprite(image, scale);
    if (!sprite) {
        cocos2d::log("tracing board: cannot show the character picture \"%s\"", image.c_str());
        return nullptr;
    }
    // A trace anywhere on the character as it is drawn runs along its path: a finger is as wide on
    // a small character as on a large one. On a character drawn thinner than the boards' distances
    // (the 80-point letters of the blackboard and the word board, about 10 points either side of
    // their path) both shrink to what is drawn: 12 points beside the small a's 12-point stem would
    // let the bowl's end draw the stem too.
    const float drawn = drawnHalfWidth(image, sprite, kDeviation);
    const float fit = drawn > 0.0f ? drawn / kDeviation : 1.0f;
    sprite->setallowedDeviation(std::max(2, static_cast<int>(std::lround(kDeviation * fit))));
    sprite->isDrawing = true;
    sprite->setFrontWindow(14);
    sprite->setAllowedDeviationBuffer(static_cast<int>(std::lround(kDeviationBuffer * fit)));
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
