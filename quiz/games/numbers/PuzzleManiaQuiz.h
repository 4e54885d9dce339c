#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

// Puzzle mania: a two-piece jigsaw of a sea picture; its right half, in place, shows some objects
// to count, its left half is a grey hole. Two tilted left pieces carry a number each; the child
// drags the one with the count into the hole. The other piece fits nowhere.
class PuzzleManiaQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "PuzzleManiaQuiz";
    static constexpr int MinNumber = 1;
    static constexpr int MaxNumber = 9;
    static PuzzleManiaQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* piece) override;

    int answer() const { return answer_; }

private:
    void computeQuizAreaRect();
    std::vector<Schema::AttributeSpriteSchema*> createOptionPieces();
    std::vector<Schema::AttributeSpriteSchema*> createBoardPieces();
    std::vector<Schema::AttributeSpriteSchema*> createCountObjects();
    static std::string pieceUri(const std::string& bgId, const std::string& maskId, const std::string& imgId,
                                const std::string& bgColour, int colIndex, const std::string& borderId);

    QuizSet* currentSet_ = nullptr;
    std::vector<Schema::RealWorldObjectSchema*> objects_;  // shuffled copy of the catalogue's list
    cocos2d::Rect quizAreaRect_;
    cocos2d::Rect optionAreaRect_;
    cocos2d::Rect boardRect_;
    Controls::GridSchema* optionGrid_ = nullptr;  // LayoutHelper keeps the grids
    Controls::GridSchema* boardGrid_ = nullptr;
    float optionAreaRatio_ = 0.35f;
    int answer_ = 0;
};

}  // namespace Quiz
}  // namespace QvApp
