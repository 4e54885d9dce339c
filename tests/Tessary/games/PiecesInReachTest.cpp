// What a child must touch or read lies inside the window and clear of the home, next and hint
// buttons, and the hint bubble stands wholly inside the window. One row per quiz: its pieces by
// selector, looked at once the opening has settled.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OneHarnessPerProcess.h"
#include "tapcatch/TapCatchPlay.h"
#include "base/Director.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizBaseLayer.h"

namespace curiola::games::tapcatch {
namespace {

struct ReachRow {
    std::string quiz;
    std::vector<std::string> pieces;  // selectors of what the child touches ("*": every tappable sprite; none: the bubble alone)
    bool bubble;                      // the hint bubble is looked at too
};

void PrintTo(const ReachRow& row, std::ostream* os) { *os << row.quiz; }

class PiecesInReach : public ::testing::TestWithParam<ReachRow> {};

cocos2d::Rect windowBox() {
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    return cocos2d::Rect(o.x, o.y, v.width, v.height);
}

// Whether the box lies inside the window with a margin a fingertip can still use.
bool inside(const cocos2d::Rect& inner, const cocos2d::Rect& outer, float margin = 2.0f) {
    return inner.getMinX() >= outer.getMinX() + margin && inner.getMaxX() <= outer.getMaxX() - margin &&
           inner.getMinY() >= outer.getMinY() + margin && inner.getMaxY() <= outer.getMaxY() - margin;
}

// How far two boxes overlap, in points along the narrower axis (0 when apart).
float overlap(const cocos2d::Rect& a, const cocos2d::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? std::min(w, h) : 0.0f;
}

// Every sprite of the quiz that takes a touch.
std::vector<cocos2d::Node*> tappableSprites(GameSession& s) {
    std::vector<cocos2d::Node*> found;
    if (QvApp::Quiz::AttributeBasedQuizLayer* quiz = attributeQuiz(s))
        for (cocos2d::Node* node : quiz->sprites)
            if (auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(node); sprite && sprite->clickable)
                found.push_back(node);
    return found;
}

TEST_P(PiecesInReach, EveryPieceIsInsideTheWindowAndClearOfTheButtons) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const ReachRow& row = GetParam();
    GameSession s(quizLink(row.quiz));
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == row.quiz; }, 10.0f));
    s.wait(3.0f);  // the buttons have faded in and the pieces have landed
    std::vector<cocos2d::Rect> buttons;
    for (const char* name : {"homeButton", "nextButton", "hintButton", "disabledhomeButton", "disablednextButton"})
        for (cocos2d::Node* button : s.findAll(name)) buttons.push_back(screenBox(button));
    ASSERT_GE(buttons.size(), 2u) << "home and next are on the screen";
    const cocos2d::Rect window = windowBox();
    int seen = 0;
    for (const std::string& selector : row.pieces)
        for (cocos2d::Node* piece : selector == "*" ? tappableSprites(s) : s.findAll(selector)) {
            if (!piece->isVisible() || !piece->getParent()) continue;
            ++seen;
            const cocos2d::Rect box = screenBox(piece);
            EXPECT_TRUE(inside(box, window)) << selector << " at " << box.origin.x << "," << box.origin.y << " size "
                                             << box.size.width << "x" << box.size.height << " runs off the window";
            for (const cocos2d::Rect& button : buttons)
                EXPECT_LE(overlap(box, button), 2.0f)
                    << selector << " at " << box.origin.x << "," << box.origin.y << " lies under a button at "
                    << button.origin.x << "," << button.origin.y;
        }
    if (!row.pieces.empty()) {
        EXPECT_GT(seen, 0) << "the row names pieces the quiz shows";
    }
    // A quiz whose set has no hint picture shows no bubble.
    cocos2d::Node* bubble = s.currentQuiz() ? s.currentQuiz()->getHintBubble() : nullptr;
    if (row.bubble && bubble) {
        EXPECT_TRUE(inside(screenBox(bubble), window, 0.0f)) << "the hint bubble is cut by the window's edge";
    }
    EXPECT_TRUE(s.screenshot("tapcatch", row.quiz + "_reach"));
}

std::string rowName(const ::testing::TestParamInfo<ReachRow>& info) { return info.param.quiz; }

INSTANTIATE_TEST_SUITE_P(TapCatch, PiecesInReach,
                         ::testing::Values(ReachRow{"ThemeBingoQuiz", {"bingoCard", "bingoThemeCard"}, false},
                                           ReachRow{"WordRecognitionQuiz", {"*"}, false},
                                           ReachRow{"ColorBallsQuiz", {}, true}, ReachRow{"BalloonPopQuiz", {}, true},
                                           ReachRow{"BalloonPopV3Quiz", {}, true}, ReachRow{"HungryFrogQuiz", {}, true},
                                           ReachRow{"BubbleCatchQuiz", {"catchBubble", "rws164_girl_1", "rws164_girl_waving_1"}, false}),
                         rowName);

}  // namespace
}  // namespace curiola::games::tapcatch
