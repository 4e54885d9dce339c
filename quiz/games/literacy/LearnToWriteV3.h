#pragma once

// Quiz key 111, "LearnToWriteV3": the blackboard. One character of the chosen set on a blackboard,
// traced in a colour from four chalks on a shelf at the right while a cute monster waits at the
// left. An accepted trace is repainted in dots, candies pop up on the character's strokes (the
// points the set's tracing data file lists for it), jump over to the monster, the monster munches
// them and the quiz ends. Each play shows the next character of the set.

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/literacy/CrayonShelf.h"
#include "games/literacy/TraceStrokes.h"
#include "games/literacy/TracingCursor.h"
#include "games/literacy/TracingData.h"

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

class LearnToWriteV3 : public AttributeBasedQuizLayer {
public:
    static constexpr const char* MonsterSelector = "game_character_monster";
    static constexpr const char* CandySelector = "candy";

    static LearnToWriteV3* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;

    // The first accepted trace: repaint, candies, the monster's meal, then the end of the quiz.
    void onTraceComplete();
    void showCandies();
    void feedMonster();

    // The next play's character index (class-wide), and the other sets' own (setCursors).
    static Tracing::TracingCursor& cursor();
    static Tracing::SetCursors& setCursors();

    Controls::TraceableSprite* getTracingSprite() const { return _tracing; }
    cocos2d::Sprite* getBlackboard() const { return _blackboard; }
    const std::vector<cocos2d::Vec2>& getCandyPositions() const { return _candyPositions; }
    const std::vector<cocos2d::Sprite*>& getCandies() const { return _candies; }
    int getCharacterIndex() const { return _characterIndex; }
    bool isCompleted() const { return _completed; }
    CrayonShelf& getCrayonShelf() { return _shelf; }
    // Where the candies jump to, in the tracing sprite's space: the monster as it is drawn.
    cocos2d::Vec2 candyTarget() const;

private:
    void createCrayonGrid();
    void createBlackboard();
    void registerTraceListeners();
    std::string sceneAsset(const char* pattern) const;

    QuizData* _data = nullptr;  // the quiz manager's
    QuizSet* _set = nullptr;
    const Schema::RealWorldObjectSchema* _character = nullptr;  // the catalogue's
    std::vector<cocos2d::Vec2> _candyPositions;
    int _characterIndex = 0;
    int _characterCount = 0;
    std::string _scene;  // the set's "customKey2"
    Controls::TraceableSprite* _tracing = nullptr;
    cocos2d::Sprite* _blackboard = nullptr;
    std::vector<cocos2d::Sprite*> _candies;            // children of the tracing sprite, until eaten
    std::vector<std::unique_ptr<CandyData>> _candyData;  // the candies' user data, freed with the layer
    Controls::GridSchema* _crayonGrid = nullptr;       // the layout helper's
    bool _completed = false;
    CrayonShelf _shelf;
    TraceListeners _listeners;
};

}  // namespace Quiz
}  // namespace QvApp
