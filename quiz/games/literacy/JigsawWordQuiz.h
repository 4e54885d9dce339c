#pragma once

// Quiz key 195, "JigsawWordQuiz": the picture of a short word cut into three vertical slices, shown
// shuffled (never in the solved order) in a row of three slots. Dragging a slice onto another slot
// swaps the two; the quiz ends (one correct answer) when every slice sits in its own slot. Any
// number of drops may be needed: a drop is never a wrong attempt.

#include <string>
#include <utility>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class JigsawWordQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr int Columns = 3;

    static JigsawWordQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // The drop handler of a released slice: the first release of each slice comes here...
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    // ...and so does every later one (a slice is never a wrong answer).
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    // Whether the slices sit in their own slots: for each tile (its slice index, its home), the slot
    // of that index lies within half a point of the home.
    static bool isPictureWhole(const std::vector<std::pair<int, cocos2d::Vec2>>& tiles,
                               const std::vector<cocos2d::Vec2>& slots);
    bool isPictureWhole();

    // The objects whose name (under "name") has at most three characters, in list order.
    static std::vector<Schema::RealWorldObjectSchema*> chooseShortWords(
        const std::vector<Schema::RealWorldObjectSchema*>& objects);

private:
    void layoutBoard();
    void createBoard();
    void computeSliceOrigins();
    void createImageTiles();
    void dropTile(cocos2d::Node* tile);
    void moveTileTo(cocos2d::Node* tile, const cocos2d::Vec2& position);
    int sliceIndexOf(cocos2d::Node* tile) const;

    QuizSet* _set = nullptr;
    std::string _quizName;
    Schema::AttributeQuizSchema* _quiz = nullptr;
    Schema::RealWorldObjectSchema* _word = nullptr;
    cocos2d::Vec2 _boardCentre;
    cocos2d::Rect _slotArea;
    Controls::GridSchema* _slotGrid = nullptr;
    cocos2d::Rect _cut;
    cocos2d::Size _sliceSize;
    std::vector<cocos2d::Vec2> _sliceOrigins;
    std::vector<std::pair<std::string, int>> _slices;
    bool _whole = false;
};

}  // namespace Quiz
}  // namespace QvApp
