// The box quizzes played through the whole program: a sum or difference of two boxes of pictures
// answered by tapping the box that holds the result (MathsAddSubtract), and the box with more or
// fewer pictures tapped (MathsGreaterLess), as many pieces dragged into the empty box as the
// counted box holds (MathsMatchCount). The rows read the boxes as a child does, by counting
// their pictures and looking at the sign; a wrong box counts a wrong attempt and stays tappable.

#include <algorithm>
#include <string>
#include <vector>

#include "OneHarnessPerProcess.h"
#include "NumbersRows.h"
#include "2d/Sprite.h"
#include "games/numbers/MathsAddSubtractQuizLayer.h"
#include "games/numbers/MathsGreaterLessQuizLayer.h"
#include "games/numbers/MathsMatchCountQuizLayer.h"
#include "games/numbers/PictureBoxes.h"
#include "renderer/Texture2D.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::MathsAddSubtractQuizLayer;
using QvApp::Quiz::MathsGreaterLessQuizLayer;
using QvApp::Quiz::MathsMatchCountQuizLayer;

// The pictures a box shows.
int picturesIn(cocos2d::Node* box) {
    int n = 0;
    for (cocos2d::Node* child : box->getChildren())
        if (child->getName() == QvApp::Quiz::PictureInBoxName && child->isVisible()) ++n;
    return n;
}

// The boxes of a selector, left to right (then bottom to top).
std::vector<cocos2d::Node*> boxesOf(GameSession& s, const std::string& selector) {
    auto boxes = s.findAll(selector);
    std::sort(boxes.begin(), boxes.end(), [](cocos2d::Node* a, cocos2d::Node* b) {
        const auto pa = GameSession::centreOf(a), pb = GameSession::centreOf(b);
        return pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y;
    });
    return boxes;
}

// "addition" or "subtraction", as the sign between the boxes shows it.
std::string signShown(GameSession& s) {
    auto* sign = dynamic_cast<cocos2d::Sprite*>(s.find("operatorSign"));
    if (!sign || !sign->getTexture()) return "";
    const std::string& picture = sign->getTexture()->getPath();
    if (picture.find("addition") != std::string::npos) return "addition";
    if (picture.find("subtraction") != std::string::npos) return "subtraction";
    return "";
}

// The answer box holding `count` pictures; null when none or several do.
cocos2d::Node* answerBoxWith(GameSession& s, int count) {
    cocos2d::Node* found = nullptr;
    for (auto* box : boxesOf(s, "answerBox")) {
        if (picturesIn(box) != count) continue;
        if (found) return nullptr;
        found = box;
    }
    return found;
}

// The result of the sum the screen shows.
int resultShown(GameSession& s) {
    const auto operands = boxesOf(s, "operandBox");
    EXPECT_EQ(operands.size(), 2u);
    if (operands.size() != 2) return -1;
    const int a = picturesIn(operands[0]), b = picturesIn(operands[1]);
    const std::string sign = signShown(s);
    EXPECT_FALSE(sign.empty()) << "a plus or minus sign shows";
    EXPECT_EQ(s.find("equalsSign") != nullptr, true) << "an equals sign shows";
    return sign == "addition" ? a + b : a - b;
}

void tapTheResult(GameSession& s) {
    auto* quiz = dynamic_cast<MathsAddSubtractQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "MathsAddSubtract opens the box sum quiz";
    EXPECT_EQ(boxesOf(s, "answerBox").size(), 3u);
    const int result = resultShown(s);
    ASSERT_GE(result, 1) << "a difference is never 0 or less";
    EXPECT_EQ(quiz->getQuestion().operation, signShown(s)) << "the question is worded for the sign shown";
    cocos2d::Node* box = answerBoxWith(s, result);
    ASSERT_NE(box, nullptr) << "one answer box holds " << result;
    s.screenshot(kNumbersFamily, "MathsAddSubtract_sum");
    ASSERT_TRUE(s.tapNode(box));
}

void tapAWrongResult(GameSession& s) {
    const int result = resultShown(s);
    for (auto* box : boxesOf(s, "answerBox")) {
        if (picturesIn(box) == result) continue;
        ASSERT_TRUE(s.tapNode(box));
        s.step(2);
        ASSERT_TRUE(s.tapNode(box)) << "a wrong box stays tappable";
        s.step(2);
        EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 2) << "every tap on a wrong box counts";
        return;
    }
    FAIL() << "no wrong box";
}

// The box that answers the question: more pictures, or fewer.
cocos2d::Node* boxThatAnswers(GameSession& s, const std::string& word) {
    const auto boxes = boxesOf(s, "countBox");
    EXPECT_EQ(boxes.size(), 2u);
    if (boxes.size() != 2) return nullptr;
    const int left = picturesIn(boxes[0]), right = picturesIn(boxes[1]);
    EXPECT_NE(left, right) << "the two boxes never hold the same count";
    EXPECT_EQ(left > 5, right > 5) << "both counts come from one band";
    const bool leftHasMore = left > right;
    return (word == "fewer") != leftHasMore ? boxes[0] : boxes[1];
}

void tapTheBoxAsked(GameSession& s) {
    auto* quiz = dynamic_cast<MathsGreaterLessQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "MathsGreaterLess opens the more-or-fewer quiz";
    cocos2d::Node* box = boxThatAnswers(s, quiz->getComparisonWord());
    ASSERT_NE(box, nullptr);
    s.screenshot(kNumbersFamily, "MathsGreaterLess_boxes");
    ASSERT_TRUE(s.tapNode(box));
}

void tapTheOtherBox(GameSession& s) {
    auto* quiz = dynamic_cast<MathsGreaterLessQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* right = boxThatAnswers(s, quiz->getComparisonWord());
    for (auto* box : boxesOf(s, "countBox"))
        if (box != right) {
            ASSERT_TRUE(s.tapNode(box));
        }
}

// Drags as many pieces from the tray into the empty box as the counted box shows; each is counted
// aloud as it lands.
void matchTheCount(GameSession& s) {
    auto* quiz = dynamic_cast<MathsMatchCountQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "MathsMatchCount opens the match-the-count quiz";
    cocos2d::Node* counted = s.find("countedBox");
    cocos2d::Node* empty = s.find("emptyBox");
    ASSERT_NE(counted, nullptr);
    ASSERT_NE(empty, nullptr);
    const int wanted = picturesIn(counted);
    ASSERT_GE(wanted, 1);
    const auto pieces = s.findAll("trayPiece");
    ASSERT_EQ(pieces.size(), 8u) << "the tray always offers eight pieces";
    for (int n = 1; n <= wanted; ++n) {
        s.clearSounds();
        ASSERT_TRUE(s.dragNode(pieces[static_cast<size_t>(n - 1)], GameSession::centreOf(empty))) << "piece " << n;
        s.skipWaiting(1.0f);  // the piece moves to its place and takes its size there
        EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(n))) << "the " << n << "th piece is counted aloud";
        EXPECT_EQ(quiz->getPlacedCount(), n);
        if (n == 1) {
            s.screenshot(kNumbersFamily, "MathsMatchCount_placing");
        }
    }
}

}  // namespace

TEST(MathsMatchCountDrops, APieceDroppedBesideTheBoxGoesBackToTheTray) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("MathsMatchCount"));
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "MathsMatchCount"; }, 5.0f));
    s.wait(1.0f);
    auto* quiz = dynamic_cast<MathsMatchCountQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* piece = s.find("trayPiece");
    cocos2d::Node* counted = s.find("countedBox");
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(counted, nullptr);
    const cocos2d::Vec2 home = piece->getPosition();
    s.clearSounds();
    // Onto the counted box: not the box to fill.
    ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(counted)));
    s.skipWaiting(0.6f);
    EXPECT_TRUE(s.soundAskedFor("effect_card_flip"));
    EXPECT_EQ(piece->getPosition(), home) << "the piece is back on its tray spot";
    EXPECT_EQ(quiz->getPlacedCount(), 0);
    EXPECT_EQ(quiz->getWrongAttempts(), 0) << "a refused drop counts nothing";
    matchTheCount(s);
    ASSERT_TRUE(s.waitForStoredScore("MathsMatchCount")) << "the round ends when the counts match";
    EXPECT_EQ(s.storedScore("MathsMatchCount")->correctAttempts, quiz->getTargetCount());
}

std::vector<QuizPlay> mathsRows() {
    return {QuizPlay("MathsAddSubtract", kNumbersFamily, tapTheResult, kNumbersLeastStars),
            QuizPlay("MathsGreaterLess", kNumbersFamily, tapTheBoxAsked, kNumbersLeastStars),
            QuizPlay("MathsMatchCount", kNumbersFamily, matchTheCount, kNumbersLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(NumbersBoxes, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("MathsAddSubtract", kNumbersFamily, tapAWrongResult, "voice_a_aa"),
                                           QuizWrongAnswer("MathsGreaterLess", kNumbersFamily, tapTheOtherBox, "voice_a_aa")),
                         rowName<QuizWrongAnswer>);

// ---- the scene link's set id ----

namespace {

struct LinkSetRow {
    std::string name;
    std::string quizName;
    std::string setId;     // the link's "set_id" ("" = none)
    std::string expected;  // the operation or word the play takes ("" = either operation)
};

void PrintTo(const LinkSetRow& row, std::ostream* os) { *os << row.name; }

class NumbersLinkSet : public ::testing::TestWithParam<LinkSetRow> {};

}  // namespace

TEST_P(NumbersLinkSet, TheSetIdChoosesWhatIsAskedAndThePlayStoresItsScore) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const LinkSetRow& row = GetParam();
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    const std::string link = quizLink(row.quizName) + (row.setId.empty() ? "" : "&set_id=" + row.setId);
    GameSession s(link);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == row.quizName; }, 5.0f));
    s.wait(1.0f);
    if (auto* sum = dynamic_cast<MathsAddSubtractQuizLayer*>(s.currentQuiz())) {
        if (!row.expected.empty()) {
            EXPECT_EQ(signShown(s), row.expected);
        }
        EXPECT_EQ(sum->getQuestion().operation, signShown(s));
        tapTheResult(s);
    } else {
        auto* compare = dynamic_cast<MathsGreaterLessQuizLayer*>(s.currentQuiz());
        ASSERT_NE(compare, nullptr);
        EXPECT_EQ(compare->getComparisonWord(), row.expected);
        tapTheBoxAsked(s);
    }
    ASSERT_TRUE(s.waitForStoredScore(row.quizName));
    EXPECT_EQ(s.storedScore(row.quizName)->wrongAttempts, 0);
    EXPECT_EQ(s.storedScore(row.quizName)->correctAttempts, 1) << "the right box counts";
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumbersLinkSet,
    ::testing::Values(LinkSetRow{"AdditionAsked", "MathsAddSubtract", "addition", "addition"},
                      LinkSetRow{"SubtractionAsked", "MathsAddSubtract", "subtraction", "subtraction"},
                      LinkSetRow{"NoOperationAsked", "MathsAddSubtract", "", ""},
                      LinkSetRow{"MoreAsked", "MathsGreaterLess", "more", "more"},
                      LinkSetRow{"FewerAsked", "MathsGreaterLess", "fewer", "fewer"},
                      LinkSetRow{"NoWordAsked", "MathsGreaterLess", "", "more"},
                      LinkSetRow{"AnotherWordPlaysMore", "MathsGreaterLess", "bigger", "more"}),
    [](const ::testing::TestParamInfo<LinkSetRow>& info) { return info.param.name; });

}  // namespace curiola::games
