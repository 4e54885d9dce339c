#include "games/literacy/LearnToWriteTrain.h"

#include <climits>
#include <new>

#include "base/Log.h"
#include "controls/TraceableSprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "games/literacy/TracingCharacter.h"
#include "games/literacy/TracingQuizSchema.h"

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
    _data = QuizManager::getInstance()->getQuizData(quizName);
    const unsigned n = _data ? static_cast<unsigned>(_data->sets.size()) : 0u;
    if (n == 0) {
        cocos2d::log("%s: no quiz data or no sets; the quiz is skipped", quizName.c_str());
        return nullptr;
    }
    const QuizSet& set = *_data->sets[static_cast<size_t>(getCurrentSetIndex(n))];
    setCurrentSetId(set.id);
    const int index = Tracing::takeCharacterIndex(cursor(), static_cast<int>(set.objects.size()));
    _character = index < 0 ? nullptr : Tracing::catalogueCharacter(quizName, set, index);
    if (!_character) {
        if (index < 0) cocos2d::log("%s: set \"%s\" has no objects; the quiz is skipped", quizName.c_str(), set.id.c_str());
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
