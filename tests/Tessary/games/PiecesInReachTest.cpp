// What a child must touch or read lies inside the window and clear of the home, next and hint
// buttons, and the hint bubble stands wholly inside the window. One row per quiz: its pieces by
// selector, looked at once the opening has settled. Then every quiz the factory answers: each piece
// it waits for and each hole such a piece must go to, at the opening and while the quiz plays on.

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OneHarnessPerProcess.h"
#include "tapcatch/TapCatchPlay.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizFactoryTables.h"
#include "schema/AttributeSpriteSchema.h"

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

// ---- every quiz the factory answers ----

// The quiz names of the factory's table: the framework's own empty quiz and key 103 (no class) aside.
std::vector<std::string> everyQuizName() {
    namespace Tables = QvApp::Common::QuizFactoryTables;
    const std::set<std::string> aside = {"CountTheFeaturesQuiz", Tables::quizNameOfKey(103)};
    std::vector<std::string> names;
    for (const auto& [key, quizClass] : Tables::quizClasses())
        if (!aside.count(quizClass.quizName)) names.push_back(quizClass.quizName);
    std::sort(names.begin(), names.end());
    return names;
}

// Something of the node shows: it and its parents are visible and not scaled to nothing, and it or
// one of its children is drawn with some opacity.
bool showsOnScreen(cocos2d::Node* node) {
    for (cocos2d::Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getScaleX() == 0.0f || n->getScaleY() == 0.0f) return false;
    std::vector<cocos2d::Node*> open = {node};
    while (!open.empty()) {
        cocos2d::Node* n = open.back();
        open.pop_back();
        if (!n->isVisible()) continue;
        if (n->getDisplayedOpacity() > 0 && (dynamic_cast<cocos2d::Sprite*>(n) || dynamic_cast<cocos2d::Label*>(n)))
            return true;
        for (cocos2d::Node* child : n->getChildren()) open.push_back(child);
    }
    return false;
}

struct Awaited {
    std::string what;
    cocos2d::Rect box;
};

std::string describeBox(const cocos2d::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.getMinX())) + ".." + std::to_string(static_cast<int>(r.getMaxX())) +
           ", " + std::to_string(static_cast<int>(r.getMinY())) + ".." + std::to_string(static_cast<int>(r.getMaxY())) +
           ")";
}

// What the quiz waits for as it shows now: each pending answer that shows, the holes a dragged answer
// may go to, and the places a dark hole lands its pieces on (the answer's box moved there).
std::vector<Awaited> awaitedPieces(GameSession& s) {
    std::vector<Awaited> out;
    QvApp::Quiz::AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz) return out;
    std::set<cocos2d::Node*> holesSeen;
    for (cocos2d::Node* node : quiz->pendingSolutions) {
        if (!node->getParent() || !showsOnScreen(node)) continue;
        out.push_back({"the answer " + GameSession::describe(node), screenBox(node)});
        auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(node);
        if (!sprite || !sprite->draggable) continue;
        std::vector<cocos2d::Node*> holes = sprite->alternativeHoles;
        holes.push_back(sprite->boundHole);
        if (const auto* record = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(node)) {
            for (cocos2d::Node* peer : record->peers) holes.push_back(peer);
        }
        for (cocos2d::Node* hole : holes) {
            if (!hole || !hole->getParent() || !holesSeen.insert(hole).second) continue;
            if (!showsOnScreen(hole) && hole != sprite->boundHole) continue;
            out.push_back({"the hole " + GameSession::describe(hole) + " of " + GameSession::describe(node),
                           screenBox(hole)});
            const auto* holeRecord = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(hole);
            if (!holeRecord) continue;
            const cocos2d::Rect piece = screenBox(node);
            const cocos2d::Vec2 from = node->getParent()->convertToWorldSpace(node->getPosition());
            for (const cocos2d::Vec2& place : holeRecord->darkHolePoints) {
                const cocos2d::Vec2 to = node->getParent()->convertToWorldSpace(place);
                cocos2d::Rect landed = piece;
                landed.origin += to - from;
                out.push_back({"a landing place of " + GameSession::describe(hole), landed});
            }
        }
    }
    return out;
}

class EveryQuizInReach : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryQuizInReach, WhatItWaitsForStaysInsideTheWindowAndClearOfTheButtons) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const std::string& name = GetParam();
    GameSession s(quizLink(name));
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == name; }, 10.0f)) << name << " does not open";
    const cocos2d::Rect window = windowBox();
    std::set<std::string> reported;  // one failure per piece and trouble, however often it is seen
    auto look = [&](float seconds) {
        if (s.currentQuizName() != name) return;
        std::vector<std::pair<std::string, cocos2d::Rect>> buttons;
        for (const char* button : {"homeButton", "nextButton", "hintButton", "disabledhomeButton", "disablednextButton"})
            for (cocos2d::Node* node : s.findAll(button))
                if (showsOnScreen(node)) buttons.emplace_back(button, screenBox(node));
        for (const Awaited& piece : awaitedPieces(s)) {
            const std::string when = " after " + std::to_string(static_cast<int>(seconds)) + " s";
            if (!inside(piece.box, window, 0.0f) && reported.insert(piece.what + "window").second)
                ADD_FAILURE() << piece.what << " at " << describeBox(piece.box) << " runs off the window "
                              << describeBox(window) << when;
            for (const auto& [button, box] : buttons)
                if (overlap(piece.box, box) > 2.0f && reported.insert(piece.what + button).second)
                    ADD_FAILURE() << piece.what << " at " << describeBox(piece.box) << " lies under the " << button
                                  << " at " << describeBox(box) << when;
        }
    };
    // The opening settled, then the quiz left to play on by itself: pieces that move, float or
    // arrive later are looked at as they come.
    s.wait(3.0f);
    look(3.0f);
    EXPECT_TRUE(s.screenshot("reach", name));
    for (int second = 4; second <= 12; ++second) {
        s.wait(1.0f);
        look(static_cast<float>(second));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryQuiz, EveryQuizInReach, ::testing::ValuesIn(everyQuizName()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The clock quiz's time is what the child reads; the question bar, shown by the hint button, leaves
// it in sight.
TEST(QuestionBarClearance, TheTimeToReadStaysClearOfTheShownQuestionBar) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("TickTockQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "TickTockQuiz"; }, 10.0f));
    s.wait(3.0f);
    cocos2d::Node* panel = s.find("tickTockTimePanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(s.tapNode("hintButton"));
    s.wait(0.5f);
    ASSERT_TRUE(s.currentQuiz()->isQuestionShowing());
    cocos2d::Node* bar = s.currentQuiz()->getQuestionBar();
    ASSERT_NE(bar, nullptr);
    const cocos2d::Rect barBox = screenBox(bar), timeBox = screenBox(panel);
    EXPECT_TRUE(inside(timeBox, windowBox())) << "the time at " << describeBox(timeBox) << " runs off the window";
    EXPECT_LE(overlap(timeBox, barBox), 0.0f)
        << "the time at " << describeBox(timeBox) << " lies under the question bar at " << describeBox(barBox);
    EXPECT_TRUE(s.screenshot("matching", "TickTockQuiz_question_shown"));
}

}  // namespace
}  // namespace curiola::games::tapcatch
