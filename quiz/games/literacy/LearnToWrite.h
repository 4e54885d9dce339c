#pragma once

#include <map>
#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/literacy/CrayonShelf.h"
#include "games/literacy/TraceListeners.h"
#include "games/literacy/TracingCursor.h"

namespace cocos2d {
class EventCustom;
}

namespace QvApp {
namespace Controls {
class TraceableSprite;
}
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizData;
struct QuizSet;

// Quiz key 107: one character (letter, number, shape or Hindi letter) large in the middle; the
// child traces it in the colour of one of six crayons at the right edge. Set buttons at the left
// switch the character set, two buttons step to the previous or next character; an accepted trace
// is repainted in brush dots, three stars sparkle and the quiz ends. Each play shows the next
// character of the current set (class-wide cursor).
//
// The tracing sprite carries the selector "traceable_object" and the attribute "character" (the
// catalogue id of the character it shows).
class LearnToWrite : public AttributeBasedQuizLayer {
public:
    // The crayon column's width: a crayon (56 points) lies across it.
    static constexpr float CrayonColumnWidth = 60.0f;

    static LearnToWrite* create();
    ~LearnToWrite() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // Handler of the set and character buttons.
    void onButtonClicked(cocos2d::Ref* sender);

    // The class-wide set and character cursor.
    static Tracing::TracingCursor& cursor();

protected:
    void createCrayonGrid();
    void registerTraceListeners();
    void onTraceComplete(cocos2d::EventCustom* event);

    QuizData* _data = nullptr;  // the quiz manager's
    QuizSet* _set = nullptr;
    Schema::AttributeQuizSchema* _quiz = nullptr;  // the base layer's once returned
    const Schema::RealWorldObjectSchema* _character = nullptr;
    int _characterIndex = 0;
    int _characterCount = 0;
    std::map<std::string, int> _setIndexById;
    Controls::TraceableSprite* _tracingSprite = nullptr;
    Controls::GridSchema* _crayonGrid = nullptr;
    Controls::GridSchema* _setButtonGrid = nullptr;
    Controls::GridSchema* _navigationGrid = nullptr;
    Tracing::TraceListeners _traceListeners;
    CrayonShelf _shelf;  // the picked crayon slides out of the column
};

}  // namespace Quiz
}  // namespace QvApp
