#pragma once

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Controls {
class TraceableSprite;
class div;
}  // namespace Controls
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizData;

// Quiz key 109, a development page: a random character of the chosen set with the tracing sprite
// in testing mode (inactive, scratching) and a black square (selector "resultSquare") under the
// text "press here to get result" that asks the sprite for the match coefficient of the last
// trace. It never ends by itself; the navigation menu's home and skip buttons leave it.
class LearnToWriteTest : public AttributeBasedQuizLayer {
public:
    static LearnToWriteTest* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // How often the square asked for the coefficient, and the last answer.
    int getResultRequests() const { return _resultRequests; }
    float getLastCoefficient() const { return _lastCoefficient; }

protected:
    void onSquareClicked();

    QuizData* _data = nullptr;
    const Schema::RealWorldObjectSchema* _character = nullptr;
    Controls::TraceableSprite* _tracingSprite = nullptr;
    Controls::div* _resultSquare = nullptr;
    int _resultRequests = 0;
    float _lastCoefficient = 0.0f;
};

}  // namespace Quiz
}  // namespace QvApp
