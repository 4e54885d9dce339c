#pragma once

// Quiz key 218, "AlienColorMatchQuiz": a spaceship with a blinking light hovers over a row of four
// bobbing aliens of two colours. The question names one colour; every alien of that colour the child
// taps turns happy, hops to a bubble at the side and jumps, shrinking, into the ship. When all are
// aboard the ship jumps away to the top right and the quiz ends. A wrong alien is a wrong attempt.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class AlienColorMatchQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr int AlienCount = 4;
    static const char* const AlienNames[5];

    static AlienColorMatchQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onQuizProcessingComplete() override;

    // The question for the asked value (the shared value-question builder), kept as the layer's.
    void createQuizSchema(const std::string& askedValue);

    const std::string& getAskedValue() const { return _askedValue; }
    int getAboard() const { return _aboard; }

    // The spaceship the question places on the layer (not the picture inside it of the same selector).
    cocos2d::Node* findSpaceship();

private:
    void createAlienGrid(int count);
    void createSpaceshipSchema(const std::string& colour);
    void createAlienSchemas(const std::string& askedValue, const std::vector<Schema::RealWorldObjectSchema*>& list,
                            int count);
    void animateSpaceshipLight();
    void animateAliens();
    void flyAlienToSpaceship(cocos2d::Node* alien);
    cocos2d::Node* createBubble(const cocos2d::Vec2& position);

    QuizSet* _set = nullptr;
    std::string _quizName;
    Schema::AttributeQuizSchema* _quiz = nullptr;
    Controls::GridSchema* _grid = nullptr;
    cocos2d::Vec2 _origin;
    std::string _askedValue;
    int _aboard = 0;
};

}  // namespace Quiz
}  // namespace QvApp
