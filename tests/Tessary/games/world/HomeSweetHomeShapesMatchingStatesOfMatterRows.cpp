// The animal homes, shapes matching and states of matter, answered by taps, played through the
// whole program.
#include <vector>

#include <gtest/gtest.h>

#include "WorldPlay.h"
#include "WorldRows.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"

namespace curiola::games {
namespace {

// The six bubbles float clear of the tortoise, the sample shape it carries and the treasure box:
// none hides a part of another, so the child sees the sample whole and every bubble whole.
void bubblesClearOfTheTortoise(GameSession& s) {
    std::vector<cocos2d::Rect> still;
    for (const char* selector : {"tortoise", "tortoiseSample", "treasureBox"}) {
        cocos2d::Node* node = s.find(selector);
        ASSERT_NE(node, nullptr) << selector;
        still.push_back(screenBox(node));
    }
    int bubbles = 0;
    ASSERT_NE(attributeQuiz(s), nullptr);
    for (cocos2d::Node* node : attributeQuiz(s)->sprites) {
        auto* bubble = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(node);
        if (!bubble || !bubble->clickable || !bubble->isVisible()) continue;
        ++bubbles;
        for (const cocos2d::Rect& other : still)
            EXPECT_FALSE(screenBox(node).intersectsRect(other))
                << GameSession::describe(node) << " lies over the tortoise, its sample or the treasure box";
    }
    EXPECT_EQ(bubbles, 6);
}

}  // namespace

std::vector<QuizPlay> homeSweetHomeShapesMatchingStatesOfMatterRows() {
    using namespace world;
    return {row("HomeSweetHomeQuiz", tapTheAnswers("creature", 0.3f)),
            row("ShapesMatchingQuiz",
                [](GameSession& s) {
                    bubblesClearOfTheTortoise(s);
                    tapTheAnswers("", 0.3f)(s);
                }),
            row("StatesOfMatterQuiz", tapTheAnswers("solutionObject", 0.3f))};
}

}  // namespace curiola::games
