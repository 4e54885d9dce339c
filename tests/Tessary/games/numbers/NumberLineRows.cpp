// The number line played through the whole program (NumberLineQuiz), once per shipped set: the row
// reads the sum under the line (start, sign, jump) from its pictures, taps the tick label where the
// jump ends and sees the hops fade in. A tick label that is not the answer is the wrong answer.
// Nothing hides what the child reads: the hand stands clear of every tick number, and the question
// bar, called up by the hint button, stays below the sum, on a wide and on a 4:3 screen.

#include <algorithm>
#include <string>
#include <vector>

#include "LinePictures.h"
#include "NumbersRows.h"
#include "OneHarnessPerProcess.h"
#include "dom/DomUtils.h"
#include "games/numbers/NumberLineQuiz.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

constexpr int kNumberLineSets = 3;

// The answer of the sum the child reads below the line; -1 when it cannot be read.
int answerOfTheSum(GameSession& s) {
    const auto parts = byX(s.findAll("equation"));
    if (parts.size() != 5u) return -1;
    const int start = lineNumberIn(linePicture(parts[0]));
    const std::string sign = linePicture(parts[1]);
    const int jump = lineNumberIn(linePicture(parts[2]));
    if (start < 0 || jump < 0) return -1;
    if (sign.find("subtraction") != std::string::npos) return start - jump;
    if (sign.find("addition") != std::string::npos) return start + jump;
    return -1;
}

cocos2d::Node* tickShowing(GameSession& s, int number) {
    for (auto* label : s.findAll("tickLabel"))
        if (lineNumberIn(linePicture(label)) == number) return label;
    return nullptr;
}

float shownOpacity(GameSession& s, const std::string& selector) {
    float least = 255;
    for (auto* arrow : s.findAll(selector)) least = std::min(least, static_cast<float>(arrow->getOpacity()));
    return least;
}

cocos2d::Rect shownBox(cocos2d::Node* node) { return QvApp::Common::DomUtils::getWorldBoundingBox(node); }

void expectTheNumbersAndTheSumUncovered(GameSession& s, const std::string& shot) {
    cocos2d::Node* hand = nullptr;
    for (auto* node : s.findAll("numberLineHand")) hand = node;
    ASSERT_NE(hand, nullptr);
    for (auto* label : s.findAll("tickLabel"))
        EXPECT_FALSE(shownBox(hand).intersectsRect(shownBox(label)))
            << "the hand covers the tick " << lineNumberIn(linePicture(label));
    ASSERT_TRUE(s.tapNode("hintButton"));
    s.wait(0.5f);
    cocos2d::Node* bar = s.currentQuiz()->getQuestionBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->getOpacity(), 0) << "the hint shows the question";
    const float barTop = shownBox(bar).getMaxY();
    for (auto* part : s.findAll("equation"))
        EXPECT_GE(shownBox(part).getMinY(), barTop) << "the question bar hides part of " << linePicture(part);
    s.screenshot(kNumbersFamily, shot);
}

Step hopToTheAnswer(int set) {
    return [set](GameSession& s) {
        auto* quiz = dynamic_cast<QvApp::Quiz::NumberLineQuiz*>(s.currentQuiz());
        ASSERT_NE(quiz, nullptr);
        EXPECT_EQ(quiz->getCurrentSetId(), "set_" + std::to_string(set + 1)) << "the link's set plays";
        ASSERT_EQ(s.findAll("tickLabel").size(), 10u) << "ten ticks, 0 to 9";
        const int answer = answerOfTheSum(s);
        ASSERT_GE(answer, 0) << "the sum under the line reads as a sum";
        ASSERT_LE(answer, 9);
        EXPECT_EQ(shownOpacity(s, "arrow_set1"), 0) << "the hops hide until the answer";
        expectTheNumbersAndTheSumUncovered(s, "NumberLineQuiz_question_bar");
        cocos2d::Node* tick = tickShowing(s, answer);
        ASSERT_NE(tick, nullptr) << answer;
        ASSERT_TRUE(s.tapNode(tick));
        s.wait(1.6f);
        EXPECT_EQ(shownOpacity(s, "arrow_set1"), 255) << "the hops from 0 show";
        if (!s.findAll("arrow_set2").empty()) {
            EXPECT_GT(shownOpacity(s, "arrow_set2"), 0) << "the jump's hops show";
        }
        s.screenshot(kNumbersFamily, "NumberLineQuiz_q1_set_" + std::to_string(set));
    };
}

void tapAWrongTick(GameSession& s) {
    const int answer = answerOfTheSum(s);
    ASSERT_GE(answer, 0);
    cocos2d::Node* wrong = tickShowing(s, answer == 0 ? 1 : answer - 1);
    ASSERT_NE(wrong, nullptr);
    ASSERT_TRUE(s.tapNode(wrong));
    s.step(2);
    EXPECT_EQ(shownOpacity(s, "arrow_set1"), 0) << "a wrong tick shows no hop";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

}  // namespace

std::vector<QuizPlay> numberLineRows() {
    std::vector<QuizPlay> rows;
    for (int set = 0; set < kNumberLineSets; ++set)
        rows.push_back(linkedSetRow("NumberLineQuiz", set, "q1_set_" + std::to_string(set), hopToTheAnswer(set)));
    return rows;
}

// On a 4:3 screen the line is a quarter shorter and the question may take a narrower bar: the hand
// and the bar still leave every number and the sum uncovered.
TEST(NumberLineOnANarrowScreen, TheHandAndTheQuestionBarLeaveTheNumbersAndTheSumUncovered) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("NumberLineQuiz"), 1024, 768);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "NumberLineQuiz"; }, 5.0f));
    s.wait(1.0f);
    expectTheNumbersAndTheSumUncovered(s, "NumberLineQuiz_question_bar_4by3");
}

INSTANTIATE_TEST_SUITE_P(NumbersLine, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("NumberLineQuiz", kNumbersFamily, tapAWrongTick,
                                                           "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
