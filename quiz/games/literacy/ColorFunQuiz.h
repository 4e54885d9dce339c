#pragma once

// Quiz key 186, "ColorFunQuiz": three clouds (or, in the set "rws165_2", three watering cans) hang
// over three seeds of a garden scene. Each item the child taps rains on the seed below it (a can
// first tips and pours), the seed grows into a flower of a random colour, and the colour is named.
// Two seconds after the third item the quiz ends. Each first tap is a correct answer; a grown item
// is done and no longer answers.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

class ColorFunQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr int ItemCount = 3;
    static constexpr int ColourCount = 12;
    static const char* const ColourNames[ColourCount];
    static constexpr const char* CanGarden = "rws165_2";

    static ColorFunQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onQuizProcessingComplete() override;

    // The three item positions of a garden (layer coordinates) for a visible width.
    static std::vector<cocos2d::Vec2> itemPositions(const std::string& setId, float visibleWidth);

    const std::string& getColour() const { return _colour; }

private:
    // The garden scene's id from the background URI; every seed and rain node it needs must be there.
    bool checkGardenNodes();
    void createItemSchemas();
    std::string pickRandomColour();
    void growSeed();
    void playRain();
    void pourWateringCan(cocos2d::Node* can);

    QuizSet* _set = nullptr;
    std::string _quizName;
    Schema::AttributeQuizSchema* _quiz = nullptr;
    std::vector<cocos2d::Vec2> _positions;
    std::string _colour;
    std::string _seedSelector;
    std::string _rainSelector;
};

}  // namespace Quiz
}  // namespace QvApp
