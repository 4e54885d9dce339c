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

// The tortoise carries its sample on its back: the sample stands on the top of its shell, over its
// middle, and keeps off its face (its head at the right of its picture, from a quarter to three
// quarters of its height), which the child sees whole.
void sampleOnItsBack(GameSession& s) {
    cocos2d::Node* tortoise = s.find("tortoise");
    cocos2d::Node* sample = s.find("tortoiseSample");
    ASSERT_TRUE(tortoise && sample);
    const cocos2d::Rect t = screenBox(tortoise), m = screenBox(sample);
    const cocos2d::Rect face(t.getMinX() + 0.64f * t.size.width, t.getMinY() + 0.25f * t.size.height, 0.32f * t.size.width,
                             0.5f * t.size.height);
    EXPECT_FALSE(m.intersectsRect(face)) << "the sample covers the tortoise's face";
    EXPECT_GT(m.getMinY(), t.getMinY() + 0.6f * t.size.height) << "the sample stands in front of the tortoise, not on its back";
    EXPECT_LT(m.getMinY(), t.getMaxY()) << "the sample floats above the tortoise";
    EXPECT_GT(m.getMidX(), t.getMinX() + 0.2f * t.size.width) << "the sample hangs off the shell's back";
    EXPECT_LT(m.getMidX(), t.getMinX() + 0.65f * t.size.width) << "the sample stands over the tortoise's head";
}

}  // namespace

std::vector<QuizPlay> homeSweetHomeShapesMatchingStatesOfMatterRows() {
    using namespace world;
    return {row("HomeSweetHomeQuiz", tapTheAnswers("creature", 0.3f)),
            row("ShapesMatchingQuiz",
                [](GameSession& s) {
                    sampleOnItsBack(s);
                    bubblesClearOfTheTortoise(s);
                    tapTheAnswers("", 0.3f)(s);
                }),
            row("StatesOfMatterQuiz", tapTheAnswers("solutionObject", 0.3f))};
}

}  // namespace curiola::games
