// Home pressed right after the last right answer, before the quiz hands its result over (0.2 s
// later; from then on the finished quiz takes no touches and its home button is off until the
// next quiz): the child goes home; no scoreboard and no new round come first.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../GameSteps.h"
#include "OneHarnessPerProcess.h"
#include "TapCatchPlay.h"
#include "cocos2d.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "games/tapcatch/HideAndSeekQuiz.h"
#include "services/Navigator.h"

namespace curiola::games {
namespace {

using Answer = std::function<bool(GameSession&)>;

// Taps the place in front of the next seeker still hidden; false when none is left.
bool findASeeker(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::HideAndSeekQuiz*>(s.currentQuiz());
    if (!quiz || quiz->getFoundCount() >= quiz->getSeekerCount()) return false;
    auto* seeker = s.find("hideSeeker_" + std::to_string(quiz->getFoundCount()));
    if (!seeker) return false;
    s.tapAt(seeker->getParent()->convertToWorldSpace(seeker->getPosition()));
    return true;
}

int seekersLeft(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::HideAndSeekQuiz*>(s.currentQuiz());
    return quiz ? quiz->getSeekerCount() - quiz->getFoundCount() : 0;
}

// Taps one copy of the food still to feed; false when none is left.
bool feedACopy(GameSession& s) {
    for (cocos2d::Node* food : s.findAll("shark_food")) {
        cocos2d::Vec2 p;
        if (tapcatch::isPending(s, food) && tapcatch::clearPointOn(s, food, &p)) {
            s.tapAt(p);
            return true;
        }
    }
    return false;
}

int foodLeft(GameSession& s) {
    int n = 0;
    for (cocos2d::Node* food : s.findAll("shark_food")) n += tapcatch::isPending(s, food) ? 1 : 0;
    return n;
}

struct Row {
    const char* quiz;
    float settle;      // until the answers can be given (seekers hide first)
    Answer answer;     // gives one right answer
    std::function<int(GameSession&)> left;  // right answers still to give
    float between;     // the answer's own animation
    float homeAfter;   // seconds from the last answer to the tap on home
};

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return std::string(info.param.quiz) + "_" + std::to_string(static_cast<int>(info.param.homeAfter * 100)) + "cs";
}

class HomeAfterTheLastAnswer : public ::testing::TestWithParam<Row> {};

TEST_P(HomeAfterTheLastAnswer, GoesHome) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const Row& row = GetParam();
    GameSession s(quizLink(row.quiz));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == row.quiz; }, 5.0f));
    ASSERT_NE(s.waitForNode("homeButton", 10.0f), nullptr) << "home becomes active";
    s.skipWaiting(row.settle);
    while (row.left(s) > 1) {
        ASSERT_TRUE(row.answer(s));
        s.wait(row.between);
    }
    ASSERT_EQ(row.left(s), 1);
    cocos2d::Node* home = s.find("homeButton");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(row.answer(s)) << "the last answer";
    if (row.homeAfter > 0) s.wait(row.homeAfter);
    s.tapAt(GameSession::centreOf(home));
    bool boardCame = false;
    const bool leftTheQuiz = s.waitUntil([&] {
        boardCame = boardCame || s.find("scoreboardLayer") != nullptr;
        return s.controller() == nullptr;
    }, 6.0f);
    EXPECT_TRUE(leftTheQuiz) << "home left the quiz";
    EXPECT_FALSE(boardCame) << "no scoreboard before home";
    EXPECT_EQ(QvApp::Services::Navigator::getCurrentUri(), QvApp::Services::Navigator::getHomeUri());
}

Row hideAndSeek(float homeAfter) { return Row{"HideAndSeekQuiz", 2.5f, findASeeker, seekersLeft, 0.6f, homeAfter}; }
Row feedTheShark(float homeAfter) { return Row{"FeedTheSharkQuiz", 0.5f, feedACopy, foodLeft, 0.8f, homeAfter}; }

INSTANTIATE_TEST_SUITE_P(TapCatch, HomeAfterTheLastAnswer,
                         ::testing::Values(hideAndSeek(0.0f), hideAndSeek(0.1f), feedTheShark(0.0f), feedTheShark(0.1f)),
                         rowName);

}  // namespace
}  // namespace curiola::games
