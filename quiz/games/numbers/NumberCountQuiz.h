#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Quiz {

struct QuizData;
struct QuizSet;

// Tap and count: 2 to 10 copies of one picture (to 20 with the set's "max_count_20"; at most 9 on a
// 4:3 screen) in neat rows; each tap puts the next number on the copy, says it and animates the
// copy. Every copy is an answer. The quiz reads the quiz file of its launch name afresh.
class NumberCountQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "NumberCountQuiz";
    static constexpr int LeastCount = 2;
    static NumberCountQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    int getObjectCount() const { return objectCount; }
    int getCountedObjects() const { return countedObjects; }

    // The largest count a set draws: 20 with "max_count_20", else 10; 9 on a 4:3 screen.
    static int largestCount(const std::string& customKey1, bool aspect4by3);
    // The copies' centres for `count` (2 to 21) in the 568 x 320 design frame, in drawing order;
    // empty for any other count.
    static std::vector<cocos2d::Vec2> designLayout(int count);
    // The layout placed in a quiz area: centred across it and narrowed (with the copies) where the
    // area is narrower than the design frame. `scale` receives the copies' scale.
    static std::vector<cocos2d::Vec2> placeLayout(int count, const cocos2d::Rect& area, float* scale);

private:
    void createObjectSchemas(Schema::AttributeQuizSchema* quiz);
    void showCountBadge(cocos2d::Node* object);

    std::shared_ptr<QuizData> quizData;  // the play's own read of the quiz file
    QuizSet* currentSet = nullptr;
    int objectCount = 0;
    int countedObjects = 0;
    std::string objectImageTemplate;
};

}  // namespace Quiz
}  // namespace QvApp
