#pragma once

// One character at the right with a tray on which the wanted cookie glows, and two or four cookies
// on napkins on a board: the child feeds the character only the cookies that look like the glowing
// one (same shape, or same colour, as the set's "type" says).

#include "games/matching/SortTheObjectsQuiz.h"

namespace QvApp {
namespace Quiz {

// It keeps the two-character quiz's members, view and landing (a cookie lands without a sparkle and,
// while more remain, with the slurp effect); the scene, the kinds and the feeding are its own.
class SortTheObjectsV2Quiz : public SortTheObjectsQuiz {
public:
    static SortTheObjectsV2Quiz* create();
    // The colours its cookies are tinted from.
    static const std::vector<std::string>& colourTable();

    // Only the character eats, then the framework's completion.
    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    // The character slurps.
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
};

}  // namespace Quiz
}  // namespace QvApp
