#pragma once

// Quiz key 194, "MonkeyQuiz": a monkey on the first of four branches under a strip of leaves, a
// banana on the last, and a three-letter word: its picture and three letter boxes, one empty. Two
// letter tiles hang tilted from the branches; when the child drags the right one into the empty box
// the monkey jumps from branch to branch to the banana and the quiz ends. The other tile, dropped
// on the box, is a wrong attempt and goes back to its branch.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class MonkeyQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr int BranchCount = 4;
    static constexpr float MonkeyScale = 0.75f;

    static MonkeyQuiz* create();
    ~MonkeyQuiz() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    // The quiz ends only at the end of the monkey's run.
    void onQuizProcessingComplete() override {}

    const std::vector<std::string>& getNeededLetters() const { return _neededLetters; }

    // The first object whose English word has exactly three letters; null when there is none.
    static Schema::RealWorldObjectSchema* chooseWord(const std::vector<Schema::RealWorldObjectSchema*>& objects);

private:
    void layoutBoard();
    void createWord(Schema::RealWorldObjectSchema* word);
    void createScene();
    bool createLetterTiles();
    std::string letterTileUri(const std::string& letterId) const;
    void animateMonkey(cocos2d::Node* monkey);
    // Turns each tile's letter back by the turn of everything it hangs on.
    void keepLettersUpright();

    QuizSet* _set = nullptr;
    std::string _quizName;
    Schema::AttributeQuizSchema* _quiz = nullptr;
    Controls::GridSchema* _boxGrid = nullptr;
    Controls::GridSchema* _leafGrid = nullptr;
    std::vector<cocos2d::Vec2> _leafPoints;
    cocos2d::Size _branchSize;
    std::string _letterImagePrefix;
    std::vector<std::string> _neededLetters;
    std::vector<cocos2d::Node*> _tileLetters;  // the letter pictures of the hanging tiles (retained)
    void releaseTileLetters();
};

}  // namespace Quiz
}  // namespace QvApp
