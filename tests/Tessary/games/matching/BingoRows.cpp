// The bingo quizzes played through the whole program: every picture that matches the called one
// tapped (each jumps to the sink), and a picture that does not as the wrong answer.

#include "MatchingPlay.h"
#include "MatchingRows.h"
#include "2d/Node.h"
#include "PlayThrough.h"
#include "framework/QuizBaseLayer.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games {

namespace {

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;

bool isCalled(cocos2d::Node* cell) {
    auto* record = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(cell);
    return record && record->isSolution;
}

// The cells of the board that match the called picture (or, with `called` false, those that do not).
std::vector<cocos2d::Node*> cells(GameSession& s, const std::string& selector, bool called) {
    std::vector<cocos2d::Node*> out;
    for (cocos2d::Node* cell : s.findAll(selector))
        if (isCalled(cell) == called) out.push_back(cell);
    return out;
}

void tapEveryCalledPicture(const std::string& selector, const std::string& screenshot, GameSession& s) {
    ASSERT_NE(s.waitForNode(selector), nullptr);
    s.screenshot(kFamily, screenshot);
    const auto called = cells(s, selector, true);
    ASSERT_FALSE(called.empty()) << "the called picture is on the board";
    cocos2d::Node* sink = s.find("#sink");
    ASSERT_NE(sink, nullptr);
    for (cocos2d::Node* cell : called) {
        ASSERT_TRUE(s.tapNode(cell));
        s.skipWaiting(0.8f);
        EXPECT_LT(cell->getPosition().distance(sink->getPosition()), sink->getBoundingBox().size.width) << "flew into the sink";
    }
}

void tapEveryCalledCell(GameSession& s) { tapEveryCalledPicture("bingoCell", "BingoQuiz_board", s); }

// Every called fruit flies into the juicer; after the last one the glass fills.
void tapEveryCalledFruit(GameSession& s) {
    tapEveryCalledPicture("juiceBarFruit", "BingoQuizV2_bar", s);
    ASSERT_TRUE(s.skipWaitingUntil([&s] { return s.find("#juice") && s.find("#juice")->getOpacity() == 255; }, 3.0f))
        << "juice in the glass after the last fruit";
    EXPECT_TRUE(s.soundAskedFor("effect_juicer"));
    s.screenshot(kFamily, "BingoQuizV2_juice");
}

void tapAnotherPicture(GameSession& s) {
    ASSERT_NE(s.waitForNode("bingoCell"), nullptr);
    const auto others = cells(s, "bingoCell", false);
    ASSERT_FALSE(others.empty());
    ASSERT_TRUE(s.tapNode(others.front()));
    s.wait(0.3f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

}  // namespace

std::vector<QuizPlay> matching::bingoRows() {
    return {QuizPlay("BingoQuiz", kFamily, tapEveryCalledCell, kLeastStars),
            QuizPlay("BingoQuizV2", kFamily, tapEveryCalledFruit, kLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(MatchingBingo, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("BingoQuiz", kFamily, tapAnotherPicture, "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
