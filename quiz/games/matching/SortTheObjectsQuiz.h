#pragma once

// Two characters, each with a tray, and a holder of 2 to 12 cookies of two kinds that differ in
// their shape, their size or their colour (the set's "type"): the child feeds each cookie to the
// character of its kind, who slurps it; when all are sorted both eat and smile.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/matching/CookieSorting.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

class SortTheObjectsQuiz : public AttributeBasedQuizLayer {
public:
    static SortTheObjectsQuiz* create();
    // The colours its cookies are tinted from.
    static const std::vector<std::string>& colourTable();

    // Both characters eat, then the framework's completion.
    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // A cookie landed and more remain: its character slurps, with the slurp effect.
    void endSpriteMoveActionToHoleCallback(cocos2d::Node* node) override;
    // No sparkle: the character's slurp is the feedback.
    void endSpriteMoveActionToHole(cocos2d::Node* node) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    // A cookie handed to the character whose hand holds its tray, let go with its middle over the
    // character's body or mouth, is judged as if let go on that tray; then the framework's judging.
    void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    QuizSet* currentSet = nullptr;
    int cookieCount = 0;
    int cookieOneCount = 0;
    std::string sortType;
    Matching::CookieKind kindOne;
    Matching::CookieKind kindTwo;
    std::vector<std::string> cookieKinds;
};

}  // namespace Quiz
}  // namespace QvApp
