// The crayons and set buttons of the tracing quizzes, reached as a child reaches them: every one
// lies wholly inside the window and clear of the quiz's home, next and hint buttons, and a tap on
// it takes (the crayon's colour is picked, the set button loads its set).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameSteps.h"
#include "PlayThrough.h"
#include "utils/Utilities.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "controls/ColorPicker.h"
#include "games/literacy/LearnToWriteV5.h"
#include "storage/DataStore.h"
#include "math/Rect.h"

namespace curiola::games {
namespace {

using cocos2d::Rect;
using cocos2d::Vec2;
using QvApp::Controls::ColorPicker;

// The node's box in scene points.
Rect sceneBox(cocos2d::Node* node) {
    const cocos2d::Size s = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2::ZERO), b = node->convertToWorldSpace(Vec2(s.width, s.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Rect windowBox() {
    auto* director = cocos2d::Director::getInstance();
    const Vec2 o = director->getVisibleOrigin();
    const cocos2d::Size s = director->getVisibleSize();
    return Rect(o.x, o.y, s.width, s.height);
}

bool inside(const Rect& inner, const Rect& outer) {
    const float slack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

std::string pickedIndex() {
    auto* picker = ColorPicker::getInstance();
    return picker->getColorIndexFromColor4B(picker->getColor());
}

std::string describeBox(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.getMinX())) + ".." + std::to_string(static_cast<int>(r.getMaxX())) +
           ", " + std::to_string(static_cast<int>(r.getMinY())) + ".." + std::to_string(static_cast<int>(r.getMaxY())) +
           ")";
}

struct CrayonRow {
    std::string quizName;
    size_t crayons;     // how many crayons the board shows
    std::string board;  // the picture the crayons lie on ("" none), all along it; clear of the buttons and arrows too
    bool pickedStandsOut = false;  // the picked crayon stands out of the line the others keep
};
void PrintTo(const CrayonRow& row, std::ostream* os) { *os << row.quizName; }

class TracingCrayonsInReach : public ::testing::TestWithParam<CrayonRow> {};

TEST_P(TracingCrayonsInReach, EveryCrayonIsWholeClearOfTheButtonsAndPicksItsColour) {
    const CrayonRow& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession session(quizLink(row.quizName));
    ASSERT_TRUE(session.waitUntil([&] { return session.currentQuizName() == row.quizName; }));
    session.wait(1.5f);
    std::vector<cocos2d::Node*> crayons = session.findAll("menuItem");
    ASSERT_EQ(crayons.size(), row.crayons);

    std::vector<std::pair<std::string, Rect>> buttons;
    // The buttons come in a while after the quiz opens: not yet active, they stand where they will.
    for (const std::string name : {"homeButton", "nextButton", "hintButton"})
        for (const std::string& selector : {name, "disabled" + name})
            if (cocos2d::Node* button = session.find(selector))
                if (button->isVisible()) buttons.emplace_back(name, sceneBox(button));
    ASSERT_FALSE(buttons.empty()) << "the quiz shows its home button";

    for (size_t i = 0; i < crayons.size(); ++i) {
        SCOPED_TRACE("crayon " + std::to_string(i) + " (tag " + std::to_string(crayons[i]->getTag()) + ")");
        const Rect box = sceneBox(crayons[i]);
        EXPECT_TRUE(inside(box, windowBox())) << "the crayon at " << describeBox(box) << " leaves the window "
                                              << describeBox(windowBox());
        for (const auto& [name, button] : buttons)
            EXPECT_FALSE(overlaps(box, button)) << "the crayon at " << describeBox(box) << " lies on the " << name
                                                << " at " << describeBox(button);
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlaps(box, sceneBox(crayons[j])))
                << "the crayon at " << describeBox(box) << " lies on crayon " << j;
    }
    if (!row.board.empty()) {
        cocos2d::Node* board = session.find(row.board);
        ASSERT_NE(board, nullptr) << row.board;
        const Rect box = sceneBox(board);
        EXPECT_TRUE(inside(box, windowBox())) << "the board at " << describeBox(box) << " leaves the window";
        for (const auto& [name, button] : buttons)
            EXPECT_FALSE(overlaps(box, button)) << "the board at " << describeBox(box) << " lies under the " << name
                                                << " at " << describeBox(button);
        for (size_t i = 0; i < crayons.size(); ++i) {
            const Rect crayon = sceneBox(crayons[i]);
            EXPECT_TRUE(crayon.getMinX() >= box.getMinX() - 6 && crayon.getMaxX() <= box.getMaxX() + 6)
                << "crayon " << i << " at " << describeBox(crayon) << " lies off the board at " << describeBox(box);
        }
        for (const char* arrow : {"previousCharacter", "nextCharacter"})
            if (cocos2d::Node* node = session.find(arrow)) {
                EXPECT_FALSE(overlaps(box, sceneBox(node)))
                    << "the board at " << describeBox(box) << " covers the " << arrow << " at " << describeBox(sceneBox(node));
            }
    }
    // Tapped in turn, each crayon picks its own colour (the last first, so each tap changes it).
    for (auto it = crayons.rbegin(); it != crayons.rend(); ++it) {
        cocos2d::Node* crayon = *it;
        SCOPED_TRACE("crayon tagged " + std::to_string(crayon->getTag()));
        EXPECT_TRUE(session.tapNode(crayon));
        session.step(3);
        EXPECT_EQ(pickedIndex(), std::to_string(crayon->getTag())) << "the tap did not pick the crayon's colour";
        if (!row.pickedStandsOut) continue;
        // The others keep their line (a column or a row); the picked one shows off it.
        std::vector<Vec2> others;
        for (cocos2d::Node* other : crayons)
            if (other != crayon) others.push_back(session.centreOf(other));
        const Vec2 picked = session.centreOf(crayon);
        auto spread = [&](float Vec2::*axis) {
            float lo = others.front().*axis, hi = lo;
            for (const Vec2& p : others) lo = std::min(lo, p.*axis), hi = std::max(hi, p.*axis);
            return std::make_pair(lo, hi);
        };
        const auto [xLo, xHi] = spread(&Vec2::x);
        const auto [yLo, yHi] = spread(&Vec2::y);
        const bool column = xHi - xLo < 1.0f;
        const float off = column ? std::abs(picked.x - xLo) : std::abs(picked.y - yLo);
        EXPECT_TRUE(column || yHi - yLo < 1.0f) << "the crayons not picked keep one line";
        EXPECT_GE(off, 6.0f) << "the picked crayon does not stand out of the line";
    }
}

INSTANTIATE_TEST_SUITE_P(Literacy, TracingCrayonsInReach,
                         ::testing::Values(CrayonRow{"LearnToWrite", 6, "", true},
                                           CrayonRow{"LearnToWriteV2", 3, "crayonBoard", false},
                                           CrayonRow{"LearnToWriteV3", 4, "chalkShelf", true}, CrayonRow{"LearnToWriteV4", 5, "", false}, CrayonRow{"LearnToWriteV5", 4, "", false},
                                           CrayonRow{"LearnToWriteV6", 4, "", false}, CrayonRow{"LearnToWriteWords", 4, "", false}),
                         [](const ::testing::TestParamInfo<CrayonRow>& info) { return info.param.quizName; });

TEST(TracingPiecesInReach, TheMonsterButtonShowsWholeAndTogglesTheMonster) {
    // The set is drawn at random and the forced-monster set has no button: the row's seed opens a set
    // that has one.
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession session(quizLink("LearnToWriteV5"));
    ASSERT_TRUE(session.waitUntil([&] { return session.currentQuizName() == "LearnToWriteV5"; }));
    session.wait(1.5f);
    cocos2d::Node* toggle = session.find("monster_toggle");
    ASSERT_NE(toggle, nullptr);
    const Rect box = sceneBox(toggle);
    EXPECT_TRUE(inside(box, windowBox())) << "the monster button at " << describeBox(box) << " leaves the window";
    auto monsterOn = [] {
        return QvApp::Storage::DataStoreManager::getInstance()->getUser()->getBoolKey(
            QvApp::Quiz::LearnToWriteV5::MonsterEnabledKey, false);
    };
    const bool before = monsterOn();
    ASSERT_TRUE(session.tapNode(toggle));
    session.step(3);
    EXPECT_NE(monsterOn(), before) << "the tap did not toggle the monster";
}

}  // namespace
}  // namespace curiola::games
