#pragma once

#include "framework/AttributeBasedQuizLayer.h"
#include "games/literacy/TracingCursor.h"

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

// Quiz key 108, a development page: the characters of the chosen set in order, one per play, with
// the tracing sprite in training mode (the child's stroke becomes the character's path) and a red
// square (selector "trainingSquare") that turns green once the sprite reports the training done.
// It never ends by itself; the navigation menu's home and skip buttons leave it.
class LearnToWriteTrain : public AttributeBasedQuizLayer {
public:
    static LearnToWriteTrain* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // The class-wide character cursor (its set index is not used: the set comes from the base layer).
    static Tracing::TracingCursor& cursor();

protected:
    void onSquareClicked();

    QuizData* _data = nullptr;
    const Schema::RealWorldObjectSchema* _character = nullptr;
    Controls::TraceableSprite* _tracingSprite = nullptr;
    Controls::div* _square = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
