#pragma once

// Twelve balls, four for each of three objects (words, letters or shapes), one already shown
// selected as the example: tap the other three balls of the example's object.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class ColorBallsQuiz : public AttributeBasedQuizLayer {
public:
    static ColorBallsQuiz* create();
    ~ColorBallsQuiz() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // The next of the three backgrounds that successive colour-ball quizzes cycle through.
    static std::string nextBackground();

    Schema::AttributeQuizSchema* quizSchema = nullptr;  // handed to the framework
    QuizSet* currentSet = nullptr;
    Schema::RealWorldObjectSchema* letterObject = nullptr;
    std::string answerName;
    std::string ballColour;
    int answerIndex = 0;
    int ballCount = 12;
    Controls::GridSchema* gridLocations = nullptr;  // kept by LayoutHelper
    int gridRows = 3;
    int gridColumns = 4;

protected:
    bool createQuizSchema();
    bool layoutBallGrid();
    std::vector<Schema::RealWorldObjectSchema*> buildBallObjects();
    bool createBallSchemas(const std::vector<Schema::RealWorldObjectSchema*>& balls);
    Schema::AttributeSpriteSchema* createBallSchema(Schema::RealWorldObjectSchema* object, const cocos2d::Vec2& position);

private:
    std::vector<Schema::RealWorldObjectSchema*> _ballObjects;  // the copies the balls show; owned
};

}  // namespace Quiz
}  // namespace QvApp
