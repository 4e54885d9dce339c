#pragma once

// Quiz key 114, "LearnToWriteV6": the gear board. One character of the chosen set to trace, in a
// colour from four crayons at the bottom left; for the capital, small, number and shape sets the
// character stands on a board with four turning gears. Script buttons at the left edge switch the
// set; a blob character on the right turns to the side while the child draws, back when the
// drawing stops, and jumps when the trace is accepted. Then the character's name may be spoken,
// the crayons switch off and the quiz ends. Each play shows the next character of the set.

#include <map>
#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/literacy/CrayonShelf.h"
#include "games/literacy/TraceStrokes.h"
#include "games/literacy/TracingCursor.h"

namespace cocos2d {
class Ref;
class Sprite;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
class TraceableSprite;
struct GridSchema;
}  // namespace Controls
namespace Schema {
class RealWorldObjectSchema;
}

namespace Quiz {

struct QuizData;
struct QuizSet;

class LearnToWriteV6 : public AttributeBasedQuizLayer {
public:
    static LearnToWriteV6* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // A script button (or, with no sender, the back key).
    void onButtonClicked(cocos2d::Ref* sender);
    void onTraceComplete();
    void playBlobIdleFront();
    void playBlobIdleSide();
    void turnBlobToSide();
    void turnBlobToFront();
    void playBlobJump();

    // Class-wide: the set and the next play's character.
    static Tracing::TracingCursor& cursor();

    Controls::TraceableSprite* getTracingSprite() const { return _tracing; }
    cocos2d::Sprite* getBlob() const { return _blob; }
    bool isBlobJumping() const { return _jumping; }
    bool isCompleted() const { return _completed; }
    int getCharacterIndex() const { return _characterIndex; }
    CrayonShelf& getCrayonShelf() { return _shelf; }

private:
    void createSetButtonGrid(int n);
    void createSetButtons();
    void createGearBoard();
    cocos2d::Sprite* createGear(const cocos2d::Vec2& position);
    void registerTraceListeners();
    void finishTracing();
    void runBlob(const std::string& frameTemplate, int first, int last, int loops, bool evenWhenJumping);

    QuizData* _data = nullptr;  // the quiz manager's
    QuizSet* _set = nullptr;
    std::map<std::string, int> _setIndexById;
    Schema::AttributeQuizSchema* _record = nullptr;
    const Schema::RealWorldObjectSchema* _character = nullptr;
    int _characterIndex = 0;
    int _characterCount = 0;
    Controls::TraceableSprite* _tracing = nullptr;
    Controls::GridSchema* _crayonGrid = nullptr;
    Controls::GridSchema* _buttonGrid = nullptr;
    cocos2d::Sprite* _blob = nullptr;
    bool _jumping = false;
    bool _completed = false;
    CrayonShelf _shelf;
    TraceListeners _listeners;
};

}  // namespace Quiz
}  // namespace QvApp
