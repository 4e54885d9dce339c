#pragma once

#include <map>
#include <string>

#include "framework/AttributeBasedQuizLayer.h"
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

// Quiz key 112: the letter tracing quiz with five crayons in a column at the right edge (the
// chosen one slides out of the column), a second cursive script, and a hand that runs once along
// the character's stroke when the view opens. The character's name is spoken on acceptance, two
// stars sparkle and the quiz ends.
//
// The tracing sprite carries the selector "traceable_object" and the attribute "character"; the
// hand the selector "handHint".
class LearnToWriteV4 : public AttributeBasedQuizLayer {
public:
    static LearnToWriteV4* create();
    ~LearnToWriteV4() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    void onButtonClicked(cocos2d::Ref* sender);

    // The class-wide set and character cursor.
    static Tracing::TracingCursor& cursor();

    // Picture of the hint hand.
    static constexpr const char* HandImage = "common/chrome/quiz/hand_1.png";

    cocos2d::Node* getRaisedCrayon() const { return _raisedCrayon; }

protected:
    void createCrayonGrid();
    void addCrayonCovers();
    void highlightCrayon(cocos2d::Node* crayon);
    void onCrayonColorChanged(cocos2d::EventCustom* event);
    void showHandHint();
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
    cocos2d::Node* _raisedCrayon = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
