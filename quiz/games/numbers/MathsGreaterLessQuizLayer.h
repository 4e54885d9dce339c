#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/numbers/PictureBoxes.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Quiz {

struct QuizData;

// More or fewer: two boxes of pictures side by side; the child taps the box with more pictures, or
// with fewer when the scene link's "set_id" says "fewer" (any other set id asks for more). The
// quiz reads its own quiz file, "MathsGreaterLessQuiz".
class MathsGreaterLessQuizLayer : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "MathsGreaterLessQuizLayer";
    static constexpr const char* QuizFileName = "MathsGreaterLessQuiz";
    static MathsGreaterLessQuizLayer* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;
    virtual void createContainers(Schema::AttributeQuizSchema* quiz);

    // "more" or "fewer": what the play asks for.
    const std::string& getComparisonWord() const { return comparisonWord; }

    // The word a scene link's set id asks for: "fewer" for "fewer", "more" for anything else.
    static std::string comparisonWordOf(const std::string& setId);
    // Two different counts from one band (1 to 5 or 6 to 9).
    static std::vector<int> drawCounts();
    // The index of the box that answers `word` for the two counts.
    static int answerIndex(const std::string& word, const std::vector<int>& counts);

private:
    void computeContainerPositions();

    std::shared_ptr<QuizData> quizData;
    PictureBoxes boxes;
    std::vector<cocos2d::Vec2> containerPositions;
    std::string comparisonWord;
};

}  // namespace Quiz
}  // namespace QvApp
