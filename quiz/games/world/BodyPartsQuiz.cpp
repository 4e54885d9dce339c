#include "games/world/BodyPartsQuiz.h"

#include "2d/DrawNode.h"
#include "2d/Sprite.h"
#include "controls/LayoutHelper.h"
#include "framework/QuizData.h"
#include "schema/AttributeSpriteSchema.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "schema/RealWorldObjectSchema.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Vec2;
using Common::Utilities;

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
    const Vec2 o = getQuizAreaOrigin();
    if (strip) {
        strip->setPosition(Vec2(s.width / 2, s.height / 2) + o);
        addChild(strip, 500);
    }
    auto boxesIn = [&](const cocos2d::Rect& area) {
        Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(area, Controls::LayoutGrid::Kind6, 3, 1);
        for (const Vec2& point : grid->locations)
            if (auto* box = cocos2d::Sprite::create(boxObject->imagePath)) {
                box->setPosition(point);
                addChild(box, 501);
                boxSize = box->getContentSize();
            }
        return grid;
    };
    Controls::GridSchema* left = boxesIn(cocos2d::Rect(o.x, o.y, s.width, s.height));
    Controls::GridSchema* right = boxesIn(cocos2d::Rect(o.x + 2 * s.width, o.y, s.width, 0.9f * s.height));

    if (left->locations.size() == 3 && right->locations.size() == 3) {
        auto* lines = cocos2d::DrawNode::create(2.0f);
        lines->setPosition(left->locations[0]);
        addChild(lines, 500);
        const cocos2d::Color4F colour = Utilities::parseHexColor4F("FF6600");
        for (size_t i = 0; i < 3; ++i) {
            const Vec2 from = left->locations[i] - Vec2(boxSize.width / 2, boxSize.height);
            const Vec2 to = right->locations[(i + 1) % 3] - Vec2(boxSize.width / 2, boxSize.height);
            lines->drawSegment(from - left->locations[0], to - left->locations[0], 3.0f, colour);
        }
    }
    if (auto* picture = cocos2d::Sprite::create(shown->imagePath)) {
        boxSize = picture->getContentSize();
        picture->setPosition(right->locations.size() > 1 ? right->locations[1] + Vec2(getContentSize().width / 4, 20)
                                                         : o + Vec2(getContentSize().width / 2, s.height / 2));
        addChild(picture, 501);
    }
    return quizSchema;
}

void BodyPartsQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

}  // namespace Quiz
}  // namespace QvApp
