#pragma once

// One character at the right with a tray on which the wanted cookie glows, and two or four cookies
// on napkins on a board: the child feeds the character only the cookies that look like the glowing
// one (same shape, or same colour, as the set's "type" says).

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/matching/CookieSorting.h"

namespace QvApp {
namespace Quiz {

struct QuizSet;

class SortTheObjectsV2Quiz : public AttributeBasedQuizLayer {
public:
    static SortTheObjectsV2Quiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void endSpriteMoveActionToHoleCallback(cocos2d::Node* node) override;
    void endSpriteMoveActionToHole(cocos2d::Node* node) override;
    // The character slurps.
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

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
