#pragma once

// Quiz key 113, "LearnToWriteV5": the monster board. One character of the chosen set to trace, in a
// colour from four crayons at the bottom right. A toggle at the top right switches between the
// monster look (the character on a big monster that laughs while the child draws) and the green
// board; the choice is kept in the user store ("tracing_monster_enabled") for every later play.
// Set "shape_2" always shows the monster and leaves the stored choice alone. An accepted trace is
// repainted in dots, the crayons switch off and the quiz ends. Each play shows the next character.

#include <string>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/literacy/CrayonShelf.h"
#include "games/literacy/TraceStrokes.h"
#include "games/literacy/TracingCursor.h"

namespace cocos2d {
class Sprite;
}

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

class LearnToWriteV5 : public AttributeBasedQuizLayer {
public:
    static constexpr const char* MonsterEnabledKey = "tracing_monster_enabled";
    static constexpr int LaughEndActionTag = 1234;
    // How far a trace may run off the character's path, and how near another stroke it goes over.
    static constexpr int TraceDeviation = 12;
    static constexpr int TraceDeviationBuffer = 15;
    // The dot on the character where its first stroke starts, so the child sees where to begin.
    static constexpr const char* StartCueSelector = "trace_start_cue";

    static LearnToWriteV5* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // The look: the monster (on) or the green board (off). Stores the choice unless `store` is off.
    void onMonsterToggled(bool on) { applyLook(on, true); }
    void startMonsterLaugh();
    void stopMonsterLaugh();
    void onTraceComplete();

    // The next play's character index (class-wide).
    static Tracing::TracingCursor& cursor();

    Controls::TraceableSprite* getTracingSprite() const { return _tracing; }
    cocos2d::Node* getMonster() const { return _monster; }
    cocos2d::Node* getGreenBoard() const { return _greenBoard; }
    cocos2d::Node* getToggle() const { return _toggle; }
    bool isLaughing() const { return _laughing; }
    bool isCompleted() const { return _completed; }
    int getCharacterIndex() const { return _characterIndex; }
    const cocos2d::Vec2& getMonsterLookPosition() const { return _monsterPoint; }
    const cocos2d::Vec2& getBoardLookPosition() const { return _boardPoint; }
    CrayonShelf& getCrayonShelf() { return _shelf; }

private:
    void applyLook(bool on, bool store);
    Schema::AttributeQuizSchema* createQuizSchema(QuizSet* set);
    void createCrayonGrid();
    void createMonsterToggle();
    void showStartCue();
    void registerTraceListeners();
    void finishTracing();

    QuizData* _data = nullptr;  // the quiz manager's
    QuizSet* _set = nullptr;
    Schema::AttributeQuizSchema* _record = nullptr;
    const Schema::RealWorldObjectSchema* _character = nullptr;
    int _characterIndex = 0;
    int _characterCount = 0;
    cocos2d::Vec2 _monsterPoint;
    cocos2d::Vec2 _boardPoint;
    Controls::TraceableSprite* _tracing = nullptr;
    cocos2d::Sprite* _greenBoard = nullptr;
    cocos2d::Sprite* _monster = nullptr;
    cocos2d::Node* _toggle = nullptr;
    bool _laughing = false;
    bool _completed = false;
    Controls::GridSchema* _crayonGrid = nullptr;
    CrayonShelf _shelf;
    TraceListeners _listeners;
};

}  // namespace Quiz
}  // namespace QvApp
