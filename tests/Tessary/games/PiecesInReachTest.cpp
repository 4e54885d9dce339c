// What a child must touch or read lies inside the window and clear of the home, next and hint
// buttons, and the hint bubble stands wholly inside the window. One row per quiz: its pieces by
// selector, looked at once the opening has settled. Then every quiz the factory answers: each piece
// it waits for and each hole such a piece must go to, at the opening and while the quiz plays on;
// the opening frame drawn to every edge of the window.

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "ReachWatch.h"
#include "tapcatch/TapCatchPlay.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "utils/Utilities.h"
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
        const cocos2d::Rect box = screenBox(bubble);
        EXPECT_TRUE(inside(box, window, 0.0f)) << "the hint bubble is cut by the window's edge";
        for (const cocos2d::Rect& button : buttons)
            EXPECT_LE(overlap(box, button), 2.0f) << "the hint bubble at " << box.origin.x << "," << box.origin.y
                                                  << " lies on a button at " << button.origin.x << "," << button.origin.y;
    }
    EXPECT_TRUE(s.screenshot("tapcatch", row.quiz + "_reach"));
}

std::string rowName(const ::testing::TestParamInfo<ReachRow>& info) { return info.param.quiz; }

INSTANTIATE_TEST_SUITE_P(TapCatch, PiecesInReach,
                         ::testing::Values(ReachRow{"ThemeBingoQuiz", {"bingoCard", "bingoThemeCard"}, false},
                                           ReachRow{"WordRecognitionQuiz", {"*"}, false},
                                           ReachRow{"SightWordsQuiz", {"signboard_0", "signboard_1", "signboard_2", "*"}, false},
                                           ReachRow{"ColorBallsQuiz", {}, true}, ReachRow{"BalloonPopQuiz", {}, true},
                                           ReachRow{"BalloonPopV3Quiz", {}, true}, ReachRow{"HungryFrogQuiz", {}, true},
                                           ReachRow{"BuildTheToysQuizV2", {"pieceTray"}, false},
                                           ReachRow{"HealthIsWealthQuiz", {"food_rack", "food_container", "health_food"}, false},
                                           ReachRow{"BodyPartsQuiz", {"body_parts_word", "body_parts_box"}, false},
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

// What the quiz waits for: a piece the child touches or drags, a hole such a piece goes to, a place
// where a dropped piece comes to rest.
struct Awaited {
    enum Kind { Piece, Hole, LandingPlace };
    Kind kind;
    cocos2d::Node* node;  // the piece or hole (a landing place: its hole)
    std::string what;
    cocos2d::Rect box;
};

std::string describeBox(const cocos2d::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.getMinX())) + ".." + std::to_string(static_cast<int>(r.getMaxX())) +
           ", " + std::to_string(static_cast<int>(r.getMinY())) + ".." + std::to_string(static_cast<int>(r.getMaxY())) +
           ")";
}

bool isHoleRecord(cocos2d::Node* node) {
    const auto* record = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(node);
    return record && record->isHole;
}

// The places a hole lands its pieces on, as the box of `piece` moved there.
void addLandingPlaces(cocos2d::Node* hole, cocos2d::Node* piece, std::vector<Awaited>& out) {
    const auto* record = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(hole);
    if (!record || !piece || !piece->getParent()) return;
    const cocos2d::Rect box = screenBox(piece);
    const cocos2d::Vec2 from = piece->getParent()->convertToWorldSpace(piece->getPosition());
    for (const cocos2d::Vec2& place : record->darkHolePoints) {
        cocos2d::Rect landed = box;
        landed.origin += piece->getParent()->convertToWorldSpace(place) - from;
        out.push_back({Awaited::LandingPlace, hole, "a landing place of " + GameSession::describe(hole), landed});
    }
}

// What the quiz waits for as it shows now: each pending answer that shows (a hole that is an answer
// with the pieces that go into it), the holes a dragged answer may go to, the places a hole lands its
// pieces on, and every piece offered to be dragged.
std::vector<Awaited> awaitedPieces(GameSession& s) {
    std::vector<Awaited> out;
    QvApp::Quiz::AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz) return out;
    std::set<cocos2d::Node*> seen;
    auto add = [&](Awaited::Kind kind, cocos2d::Node* node, const std::string& what) {
        if (!node || !node->getParent() || !seen.insert(node).second) return false;
        if (!showsOnScreen(node)) return false;
        out.push_back({kind, node, what + " " + GameSession::describe(node), screenBox(node)});
        return true;
    };
    for (cocos2d::Node* node : quiz->pendingSolutions) {
        if (isHoleRecord(node)) {
            if (!add(Awaited::Hole, node, "the hole")) continue;
            const auto* record = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(node);
            cocos2d::Node* sample = nullptr;
            for (cocos2d::Node* piece : record->peers)
                if (add(Awaited::Piece, piece, "the piece")) sample = piece;
            addLandingPlaces(node, sample, out);
            continue;
        }
        if (!add(Awaited::Piece, node, "the answer")) continue;
        auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(node);
        if (!sprite || !sprite->draggable) continue;
        std::vector<cocos2d::Node*> holes = sprite->alternativeHoles;
        holes.push_back(sprite->boundHole);
        if (const auto* record = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(node))
            holes.insert(holes.end(), record->peers.begin(), record->peers.end());
        for (cocos2d::Node* hole : holes)
            if (add(Awaited::Hole, hole, "the hole")) addLandingPlaces(hole, node, out);
    }
    // The pieces offered to be dragged, the wrong ones among them too: the child tries them all.
    for (cocos2d::Node* node : quiz->sprites)
        if (auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(node); sprite && sprite->draggable && !sprite->done)
            add(Awaited::Piece, node, "the piece");
    return out;
}

// How much of the box the buttons cover, as a share of its area.
float coveredShare(const cocos2d::Rect& box, const std::vector<std::pair<std::string, cocos2d::Rect>>& buttons) {
    float covered = 0.0f;
    for (const auto& [name, b] : buttons) {
        const float w = std::min(box.getMaxX(), b.getMaxX()) - std::max(box.getMinX(), b.getMinX());
        const float h = std::min(box.getMaxY(), b.getMaxY()) - std::max(box.getMinY(), b.getMinY());
        if (w > 0 && h > 0) covered += w * h;
    }
    const float area = box.size.width * box.size.height;
    return area > 0 ? covered / area : 0.0f;
}

struct Screen {
    int width, height;
    const char* name;
};
struct EveryQuizRow {
    std::string quiz;
    Screen screen;
};
void PrintTo(const EveryQuizRow& row, std::ostream* os) { *os << row.quiz << " on " << row.screen.name; }

std::vector<EveryQuizRow> everyQuizRows() {
    std::vector<EveryQuizRow> rows;
    for (const Screen& screen : {Screen{1366, 768, "wide"}, Screen{1024, 768, "4x3"}})
        for (const std::string& quiz : everyQuizName()) rows.push_back({quiz, screen});
    return rows;
}

class EveryQuizInReach : public ::testing::TestWithParam<EveryQuizRow> {};

// Moves game time on in the usual frames without drawing them, the last one drawn: the pieces are
// looked at by their places, and drawing the frames between is most of what the row would cost.
void waitUndrawn(GameSession& s, float seconds) {
    auto* director = cocos2d::Director::getInstance();
    const int frames = std::max(1, static_cast<int>(seconds * 60.0f + 0.5f));
    director->setDrawingSkipped(true);
    s.step(frames - 1);
    director->setDrawingSkipped(false);
    s.step();
}

// A piece lies inside the window once it has come to rest in it (one wholly outside is not offered
// yet, one on its way is looked at when it stops) and never under a button, moving or not; a place a
// piece lands on likewise; a hole inside the window with its middle and at least three quarters of it
// clear of the buttons, so a dropped piece finds it.
TEST_P(EveryQuizInReach, WhatItWaitsForStaysInsideTheWindowAndClearOfTheButtons) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const std::string& name = GetParam().quiz;
    const Screen screen = GetParam().screen;
    // One set and one deal a run, the same in every run, as the play-through rows have it.
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink(name), screen.width, screen.height);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == name; }, 10.0f)) << name << " does not open";
    const cocos2d::Rect window = windowBox();
    std::set<std::string> reported;  // one failure per piece and trouble, however often it is seen
    auto fail = [&](const Awaited& piece, const std::string& trouble, const std::string& detail) {
        if (reported.insert(piece.what + trouble).second) ADD_FAILURE() << piece.what << " at " << describeBox(piece.box) << detail;
    };
    auto look = [&](int seconds) {
        if (s.currentQuizName() != name) return;
        std::vector<std::pair<std::string, cocos2d::Rect>> buttons;
        for (const char* button : {"homeButton", "nextButton", "hintButton", "disabledhomeButton", "disablednextButton"})
            for (cocos2d::Node* node : s.findAll(button))
                if (showsOnScreen(node)) buttons.emplace_back(button, screenBox(node));
        const std::vector<Awaited> before = awaitedPieces(s);
        s.step();
        const std::vector<Awaited> now = awaitedPieces(s);
        const std::string when = " after " + std::to_string(seconds) + " s on the " + screen.name + " screen";
        for (const Awaited& piece : now) {
            if (!piece.box.intersectsRect(window)) continue;
            bool moving = true;
            for (const Awaited& earlier : before)
                if (earlier.node == piece.node && earlier.kind == piece.kind && earlier.box.equals(piece.box)) moving = false;
            if ((piece.kind == Awaited::LandingPlace || !moving) && !inside(piece.box, window, -0.5f))
                fail(piece, "window", " runs off the window " + describeBox(window) + when);
            if (piece.kind == Awaited::Hole) {
                const cocos2d::Vec2 middle(piece.box.getMidX(), piece.box.getMidY());
                bool middleCovered = false;
                for (const auto& [button, box] : buttons) middleCovered = middleCovered || box.containsPoint(middle);
                if (middleCovered || coveredShare(piece.box, buttons) > 0.25f)
                    fail(piece, "buttons", " lies under the buttons" + when);
                continue;
            }
            for (const auto& [button, box] : buttons)
                if (overlap(piece.box, box) > 2.0f)
                    fail(piece, button, " lies under the " + button + " at " + describeBox(box) + when);
        }
    };
    // The opening settled, then the quiz left to play on by itself: pieces that move, float or
    // arrive later are looked at as they come.
    waitUndrawn(s, 3.0f);
    look(3);
    // The opening frame is drawn to the window's every edge.
    for (const std::string& band : undrawnBands()) ADD_FAILURE() << name << ": " << band << " on the " << screen.name << " screen";
    EXPECT_TRUE(s.screenshot("reach", name + "_" + screen.name));
    for (int second = 4; second <= 12; ++second) {
        waitUndrawn(s, 1.0f);
        look(second);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryQuiz, EveryQuizInReach, ::testing::ValuesIn(everyQuizRows()),
                         [](const ::testing::TestParamInfo<EveryQuizRow>& info) {
                             return info.param.quiz + "_" + info.param.screen.name;
                         });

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
