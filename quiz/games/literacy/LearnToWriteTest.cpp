/*
 * Shows one randomly drawn character and reads the sprite's match coefficient on demand. getData
 * picks the set and the character and prepares the sprite, loadView adds the label and the square,
 * and each press of the square runs onSquareClicked, which stores the answer for the getters.
 * Nothing here reacts to a finished trace.
 */
#include "games/literacy/LearnToWriteTest.h"

#include <climits>
#include <new>

#include "2d/Label.h"
#include "base/Log.h"
#include "controls/QvLabel.h"
#include "controls/TraceableSprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/TracingCharacter.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

LearnToWriteTest* LearnToWriteTest::create() { return createQuizLayer<LearnToWriteTest>(); }

Schema::AttributeQuizSchema* LearnToWriteTest::getData() {
    const std::string quizName = getLaunchInfo() ? getLaunchInfo()->quizName : std::string("LearnToWriteTest");
    Tracing::TracingPlay play;
    if (!Tracing::chooseLaunchSet(*this, play)) return nullptr;
    _data = play.data;
    const QuizSet& set = *play.set;
    auto* catalogue = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(set.objectSrc);
    const int count = catalogue ? static_cast<int>(catalogue->objects.size()) : 0;
    // The count is checked before the random draw, so no index is drawn from an empty range.
    if (count == 0) {
        cocos2d::log("%s: set \"%s\": the catalogue set \"%s\" is missing or empty; the quiz is skipped",
                     quizName.c_str(), set.id.c_str(), set.objectSrc.c_str());
        return nullptr;
    }
    _character = Tracing::catalogueCharacter(quizName, set, Common::Utilities::getRandomNumberWithinRange(0, count));
    if (!_character) return nullptr;
    _tracingSprite = Tracing::createPageTracingSprite(*this, quizName, *_character);
    if (!_tracingSprite) return nullptr;
    auto* quiz = createSetQuestionSchema(set);
    addChild(_tracingSprite, 2000);
    // The three mode calls belong together: testing mode is chosen first, then the sprite is set
    // inactive and scratching is switched on.
    _tracingSprite->setTestingActive();
    _tracingSprite->setInActive();
    _tracingSprite->setScratching(true);
    return quiz;
}

void LearnToWriteTest::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    // The square's lower-left corner is at (100, 200); the words stand just above it, centred on it,
    // so that the square never hides them.
    const float side = 50;
    const cocos2d::Vec2 corner(100, 200);
    if (auto* label = Controls::QvLabel::createTitleLabel("press here to get result", 12)) {
        label->setColor(Common::Utilities::parseHexColor("000000"));
        label->setAnchorPoint(cocos2d::Vec2(0.5f, 0.0f));
        // The label's anchor is the middle of its bottom edge, so with a side of 50 it lands at
        // (125, 254): centred on the square, 4 points above its top edge at 250.
        label->setPosition(corner + cocos2d::Vec2(side / 2, side + 4));
        addChild(label, 1234567);
    }
    _resultSquare = Tracing::addPageSquare(this, side, corner, cocos2d::Color3B(0, 0, 0), "resultSquare",
                                           [this]() { onSquareClicked(); });
}

void LearnToWriteTest::onSquareClicked() {
    if (!_tracingSprite) return;
    // A new answer overwrites the last one. The counter tells a repeated equal answer, or a true
    // 0, from no request at all, since the coefficient starts at 0.
    _lastCoefficient = _tracingSprite->getDTWCoefficient();
    ++_resultRequests;
}

}  // namespace Quiz
}  // namespace QvApp
