#pragma once

// Quiz key 185, "StarPaintQuiz": three to five uncoloured objects stand in a row; every one the
// child taps is painted in the quiz's one colour, sparkles and glows while the colour is named.
// The quiz ends once all are painted. Every object is a solution: there is no wrong answer.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class StarPaintQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr int ColourCount = 7;
    static const char* const ColourNames[ColourCount];

    static StarPaintQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    const std::string& getPaintColour() const { return _colour; }
    int getObjectCount() const { return _objectCount; }


private:
    std::string pickPaintColour();
    void createObjectGrid();
    void paintObject(cocos2d::Node* object);

    QuizSet* _set = nullptr;
    std::string _quizName;
    std::string _colour;
    int _objectCount = 0;
    Controls::GridSchema* _grid = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
