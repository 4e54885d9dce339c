// The even and odd hop played through the whole program (EvenOddHopQuiz), once per shipped set:
// the row reads "even" or "odd" in the question bar and the numbers on the leaves, taps the leaves
// of that kind in path order (the numbers rise along the path), hears each number and sees the
// frog land on each leaf, then on the finish leaf before the round ends. A leaf of the other kind is a wrong answer; a right leaf tapped out of
// turn is one too, and leaves the frog and the leaves still to tap as they were.

#include <algorithm>
#include <string>
#include <vector>

#include "LinePictures.h"
#include "NumbersRows.h"
#include "games/numbers/EvenOddHopQuiz.h"

namespace curiola::games {

namespace {

constexpr int kHopSets = 3;

struct Pond {
    bool even = false;
    std::vector<cocos2d::Node*> rightLeaves;  // in path order
    std::vector<cocos2d::Node*> otherLeaves;
};

// What the child sees: the asked kind in the question, the numbers on the leaves.
Pond pondShown(GameSession& s) {
    Pond pond;
    const std::string question = questionShown(s.currentQuiz()->getQuestionBar());
    EXPECT_TRUE(question.find("even") != std::string::npos || question.find("odd") != std::string::npos) << question;
    pond.even = question.find("even") != std::string::npos;
    std::vector<std::pair<int, cocos2d::Node*>> leaves;
    for (auto* leaf : s.findAll("leaf")) leaves.emplace_back(lineNumberShownBy(leaf), leaf);
    std::sort(leaves.begin(), leaves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < leaves.size(); ++i)
        EXPECT_EQ(leaves[i].first, leaves[i - 1].first + 1) << "numbers in a row";
    for (const auto& [n, leaf] : leaves)
        ((n % 2 == 0) == pond.even ? pond.rightLeaves : pond.otherLeaves).push_back(leaf);
    return pond;
}

Step hopOnEveryRightLeaf(int set) {
    return [set](GameSession& s) {
        ASSERT_NE(dynamic_cast<QvApp::Quiz::EvenOddHopQuiz*>(s.currentQuiz()), nullptr);
        EXPECT_EQ(s.currentQuiz()->getCurrentSetId(), "set_" + std::to_string(set + 1)) << "the link's set plays";
        ASSERT_EQ(s.findAll("leaf").size(), 7u);
        const Pond pond = pondShown(s);
        ASSERT_GE(pond.rightLeaves.size(), 3u);
        cocos2d::Node* frog = s.find("frog");
        ASSERT_NE(frog, nullptr);
        for (auto* leaf : pond.rightLeaves) {
            s.clearSounds();
            ASSERT_TRUE(s.tapNode(leaf));
            s.wait(0.6f);
            EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(lineNumberShownBy(leaf))));
            EXPECT_LT(GameSession::centreOf(frog).distance(GameSession::centreOf(leaf)),
                      leaf->getBoundingBox().size.height)
                << "the frog lands on the leaf";
            if (leaf == pond.rightLeaves[1])
                s.screenshot(kNumbersFamily, "EvenOddHopQuiz_q1_set_" + std::to_string(set));
        }
        // From the last right leaf, next to the flag or not, the frog jumps on to the finish leaf
        // while the pond still shows: where it stands when the round gives way to the scoreboard.
        cocos2d::Node* finish = s.find("finish");
        ASSERT_NE(finish, nullptr);
        cocos2d::Vec2 lastSeen = GameSession::centreOf(frog);
        EXPECT_TRUE(s.waitUntil(
            [&] {
                if (s.storedScore("EvenOddHopQuiz").has_value()) return true;
                lastSeen = GameSession::centreOf(frog);
                return false;
            },
            4.0f))
            << "the round ends";
        EXPECT_LT(lastSeen.distance(GameSession::centreOf(finish)), finish->getBoundingBox().size.height / 2)
            << "the frog stands on the finish leaf when the round ends";
    };
}

void tapALeafOfTheOtherKind(GameSession& s) {
    const Pond pond = pondShown(s);
    ASSERT_FALSE(pond.otherLeaves.empty());
    cocos2d::Node* frog = s.find("frog");
    const cocos2d::Vec2 before = GameSession::centreOf(frog);
    ASSERT_TRUE(s.tapNode(pond.otherLeaves.front()));
    s.wait(0.6f);
    EXPECT_EQ(GameSession::centreOf(frog), before) << "the frog stays";
}

// A right leaf before its turn: a wrong answer, the frog stays, and the leaf is still to be tapped.
void tapARightLeafOutOfTurn(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::EvenOddHopQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const Pond pond = pondShown(s);
    ASSERT_GE(pond.rightLeaves.size(), 2u);
    cocos2d::Node* frog = s.find("frog");
    const cocos2d::Vec2 before = GameSession::centreOf(frog);
    const size_t pending = quiz->pendingSolutions.size();
    ASSERT_TRUE(s.tapNode(pond.rightLeaves[1]));
    s.wait(0.6f);
    EXPECT_EQ(GameSession::centreOf(frog), before) << "the frog stays";
    EXPECT_EQ(quiz->pendingSolutions.size(), pending) << "the leaf is still to be tapped";
    EXPECT_EQ(quiz->getWrongAttempts(), 1);
    // In turn, both leaves then take the frog.
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(s.tapNode(pond.rightLeaves[i]));
        s.wait(0.6f);
    }
    EXPECT_LT(GameSession::centreOf(frog).distance(GameSession::centreOf(pond.rightLeaves[1])),
              pond.rightLeaves[1]->getBoundingBox().size.height);
}

QuizWrongAnswer outOfTurn() {
    QuizWrongAnswer row("EvenOddHopQuiz", kNumbersFamily, tapARightLeafOutOfTurn, "negative_ding_3");
    row.name = "EvenOddHopQuiz_out_of_turn";
    return row;
}

}  // namespace

std::vector<QuizPlay> evenOddHopRows() {
    std::vector<QuizPlay> rows;
    for (int set = 0; set < kHopSets; ++set)
        rows.push_back(linkedSetRow("EvenOddHopQuiz", set, "q1_set_" + std::to_string(set), hopOnEveryRightLeaf(set)));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(NumbersHop, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("EvenOddHopQuiz", kNumbersFamily, tapALeafOfTheOtherKind,
                                                           "negative_ding_3"),
                                           outOfTurn()),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
