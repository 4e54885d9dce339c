#include "games/world/BodyPartsQuiz.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "2d/DrawNode.h"
#include "2d/Sprite.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "schema/AttributeSpriteSchema.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "schema/RealWorldObjectSchema.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Vec2;
using Common::Utilities;

namespace {
const char* const BoxSelector = "body_parts_box";
const char* const LinesSelector = "body_parts_lines";
}  // namespace

BodyPartsQuiz* BodyPartsQuiz::create() { return createQuizLayer<BodyPartsQuiz>(); }

Schema::AttributeQuizSchema* BodyPartsQuiz::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    if (set->isFullBleed) applyFullBleed();

    World::DataCheck check(ClassName, set);
    Schema::RealWorldObjectSchema* stripObject = check.object(StripId);
    Schema::RealWorldObjectSchema* boxObject = check.object(BoxId);
    Schema::RealWorldObjectSchema* shown = check.object(set->customKey1);
    if (!check.ok()) return nullptr;

    quizSchema = createSetQuestionSchema(*set);
    quizSchema->matchKeys = {HoleKeys::PegHoleHash};

    auto* strip = cocos2d::Sprite::create(stripObject->imagePath);
    const cocos2d::Size s = strip ? strip->getContentSize() : Utilities::getSpriteDimensions(stripObject->imagePath);
    // The strip stands right of the home button's corner, so the button covers none of its boxes.
    const Vec2 o = getQuizAreaOrigin() + Vec2(buttonCornerSize().width, 0);
    if (strip) {
        strip->setPosition(Vec2(s.width / 2, s.height / 2) + o);
        addChild(strip, 500);
    }
    auto boxesIn = [&](const cocos2d::Rect& area) {
        Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(area, Controls::LayoutGrid::Kind6, 3, 1);
        for (const Vec2& point : grid->locations)
            if (auto* box = cocos2d::Sprite::create(boxObject->imagePath)) {
                box->setPosition(point);
                Common::DomUtils::setSelector(box, BoxSelector);
                addChild(box, 501);
                boxSize = box->getContentSize();
            }
        return grid;
    };
    Controls::GridSchema* left = boxesIn(cocos2d::Rect(o.x, o.y, s.width, s.height));
    Controls::GridSchema* right = boxesIn(cocos2d::Rect(o.x + 2 * s.width, o.y, s.width, 0.9f * s.height));

    if (left->locations.size() == 3 && right->locations.size() == 3) {
        // Each line runs from the middle of a left box's right side to the middle of the left side of
        // the right box it is joined to, so it lies between the boxes, inside the window.
        std::vector<std::pair<Vec2, Vec2>> segments;
        for (size_t i = 0; i < 3; ++i)
            segments.emplace_back(left->locations[i] + Vec2(boxSize.width / 2, 0),
                                  right->locations[(i + 1) % 3] - Vec2(boxSize.width / 2, 0));
        Vec2 low = segments.front().first, high = low;
        for (const auto& [from, to] : segments)
            for (const Vec2& p : {from, to}) {
                low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
                high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
            }
        const float radius = 3.0f;
        low -= Vec2(radius, radius);
        high += Vec2(radius, radius);
        auto* lines = cocos2d::DrawNode::create(2.0f);
        lines->setPosition(low);
        lines->setContentSize(cocos2d::Size(high.x - low.x, high.y - low.y));
        Common::DomUtils::setSelector(lines, LinesSelector);
        addChild(lines, 500);
        const cocos2d::Color4F colour = Utilities::parseHexColor4F("FF6600");
        for (const auto& [from, to] : segments) lines->drawSegment(from - low, to - low, radius, colour);
    }
    if (auto* picture = cocos2d::Sprite::create(shown->imagePath)) {
        boxSize = picture->getContentSize();
        Vec2 at = right->locations.size() > 1 ? right->locations[1] + Vec2(getContentSize().width / 4, 20)
                                              : o + Vec2(getContentSize().width / 2, s.height / 2);
        // It stands left of the next and hint buttons' corner.
        const float rightmost = Utilities::getVisibleOrigin().x + Utilities::getVisibleSize().width - buttonCornerSize().width -
                                boxSize.width / 2;
        at.x = std::min(at.x, rightmost);
        picture->setPosition(at);
        addChild(picture, 501);
    }
    return quizSchema;
}

void BodyPartsQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

}  // namespace Quiz
}  // namespace QvApp
