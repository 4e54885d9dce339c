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

struct QuizData;
struct QuizSet;

// A 3 x 3 bingo card: six cards show objects of the set's theme, three show objects of the next
// three sets; every theme card tapped crumples like paper, and the round ends when none is left.
class ThemeBingoQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "ThemeBingoQuiz";
    static ThemeBingoQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

private:
    void createQuizSchema();
    void computeBoardLayout();
    std::vector<Schema::RealWorldObjectSchema*> collectBoardObjects();
    void createBoardSchemas(const std::vector<Schema::RealWorldObjectSchema*>& objects);

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    QuizData* data = nullptr;
    QuizSet* currentSet = nullptr;
    std::string setType;
    int themeCells = 9;
    int themeCount = 6;
    int distractorCount = 3;
    Controls::GridSchema* gridLocations = nullptr;
    cocos2d::Rect boardRect;
    int rows = 3;
    int columns = 3;
};

}  // namespace Quiz
}  // namespace QvApp
