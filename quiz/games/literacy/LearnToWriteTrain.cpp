/*
 * Steps through a set's characters with the sprite in training mode. getData takes the next index
 * from the class-wide cursor and prepares the sprite, loadView adds the square, and a press of the
 * square asks the sprite to finish the training.
 */
#include "games/literacy/LearnToWriteTrain.h"

#include <climits>
#include <new>

#include "base/Log.h"
#include "controls/TraceableSprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/TracingCharacter.h"
#include "schema/RealWorldObjectSchema.h"

namespace QvApp {
namespace Quiz {

LearnToWriteTrain* LearnToWriteTrain::create() { return createQuizLayer<LearnToWriteTrain>(); }

Tracing::TracingCursor& LearnToWriteTrain::cursor() {
    static Tracing::TracingCursor c;
    return c;
}

Schema::AttributeQuizSchema* LearnToWriteTrain::getData() {
    const std::string quizName = getLaunchInfo() ? getLaunchInfo()->quizName : std::string("LearnToWriteTrain");
    Tracing::TracingPlay play;
    if (!Tracing::chooseLaunchSet(*this, play)) return nullptr;
    _data = play.data;
    const QuizSet& set = *play.set;
    // A negative index means the set has no objects. It must not reach the catalogue lookup, so it
    // becomes a null character and gets its own log line below.
    const int index = Tracing::takeCharacterIndex(cursor(), play.characterCount);
    _character = index < 0 ? nullptr : Tracing::catalogueCharacter(quizName, set, index);
    if (!_character) {
        if (index < 0)
            cocos2d::log("%s: set \"%s\" has no objects; the quiz is skipped", quizName.c_str(), set.id.c_str());
        return nullptr;
    }
    _tracingSprite = Tracing::createPageTracingSprite(*this, quizName, *_character);
    if (!_tracingSprite) return nullptr;
    auto* quiz = createSetQuestionSchema(set);
    _tracingSprite->setTrainingActive();
    _tracingSprite->brushScale = 0.4f;
    addChild(_tracingSprite, 2000);
    return quiz;
}

void LearnToWriteTrain::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    _square = Tracing::addPageSquare(this, 100, cocos2d::Vec2(100, 100), cocos2d::Color3B(255, 0, 0), "trainingSquare",
                                     [this]() { onSquareClicked(); });
}

void LearnToWriteTrain::onSquareClicked() {
    // finishTraining is called only when both sprite and square exist. A false answer leaves the
    // square as it is, so the child can press again; nothing turns a green square red again.
    if (_tracingSprite && _square && _tracingSprite->finishTraining()) _square->setColor(cocos2d::Color3B(0, 255, 0));
}

}  // namespace Quiz
}  // namespace QvApp
