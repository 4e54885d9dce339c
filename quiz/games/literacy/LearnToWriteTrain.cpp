#include "games/literacy/LearnToWriteTrain.h"

#include <climits>
#include <new>

#include "base/Log.h"
#include "controls/TraceableSprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "games/literacy/TracingCharacter.h"
#include "games/literacy/TracingQuizSchema.h"
#include "schema/RealWorldObjectSchema.h"

namespace QvApp {
namespace Quiz {

LearnToWriteTrain* LearnToWriteTrain::create() {
    auto* quiz = new (std::nothrow) LearnToWriteTrain();
    if (quiz && quiz->cocos2d::LayerColor::init()) {
        quiz->autorelease();
        return quiz;
    }
    delete quiz;
    return nullptr;
}

Tracing::TracingCursor& LearnToWriteTrain::cursor() {
    static Tracing::TracingCursor c;
    return c;
}

Schema::AttributeQuizSchema* LearnToWriteTrain::getData() {
    const std::string quizName = getLaunchInfo() ? getLaunchInfo()->quizName : std::string("LearnToWriteTrain");
    Tracing::TracingPlay play;
    if (!Tracing::chooseLaunchSet(*this, quizName, play)) return nullptr;
    _data = play.data;
    const QuizSet& set = *play.set;
    const int index = Tracing::takeCharacterIndex(cursor(), play.characterCount);
    _character = index < 0 ? nullptr : Tracing::catalogueCharacter(quizName, set, index);
    if (!_character) {
        if (index < 0)
            cocos2d::log("%s: set \"%s\" has no objects; the quiz is skipped", quizName.c_str(), set.id.c_str());
        return nullptr;
    }
    const cocos2d::Size area = getQuizAreaSize();
    _tracingSprite = Tracing::createTracingSprite(*_character, cocos2d::Vec2(area.width / 2, area.height / 2));
    if (!_tracingSprite) {
        cocos2d::log("%s: no picture for \"%s\"; the quiz is skipped", quizName.c_str(), _character->id.c_str());
        return nullptr;
    }
    auto* quiz = Tracing::createQuizSchema(set);
    _tracingSprite->setTrainingActive();
    _tracingSprite->brushScale = 0.4f;
    addChild(_tracingSprite, 2000);
    return quiz;
}

void LearnToWriteTrain::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    _square = Controls::div::create();
    if (!_square) return;
    _square->setContentSize(cocos2d::Size(100, 100));
    _square->setPosition(cocos2d::Vec2(100, 100));
    _square->setColor(cocos2d::Color3B(255, 0, 0));
    _square->setOpacity(255);
    Common::DomUtils::setSelector(_square, "trainingSquare");
    _square->onClick([this]() { onSquareClicked(); });
    addChild(_square, INT_MAX);
}

void LearnToWriteTrain::onSquareClicked() {
    if (_tracingSprite && _square && _tracingSprite->finishTraining()) _square->setColor(cocos2d::Color3B(0, 255, 0));
}

}  // namespace Quiz
}  // namespace QvApp
