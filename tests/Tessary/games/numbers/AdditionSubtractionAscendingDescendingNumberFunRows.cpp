// The numbers quizzes a child answers by dragging, played through the whole program: the circle of
// the result dropped into the answer frame (AdditionSubtractionQuiz), the three number cards put
// into the circles in the order the signs ask (AscendingDescendingQuiz), every fruit dragged into a
// box that takes fruit, each landing counted aloud (NumberFunQuiz). Each row reads its answer
// from what the screen shows: the pictures of the groups, the signs and the numbers drawn on the
// circles and cards.

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "OneHarnessPerProcess.h"
#include "NumberPictures.h"
#include "NumbersRows.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "games/numbers/AdditionSubtractionQuiz.h"
#include "games/numbers/AscendingDescendingQuiz.h"
#include "games/numbers/NumberFunQuiz.h"
#include "renderer/Texture2D.h"

namespace curiola::games {

namespace {

// The number a number circle shows (its own picture).
int numberOnCircle(cocos2d::Node* circle) { return numberInPicture(pictureOf(circle)); }

// The number drawn on a card: the number picture inside it; -1 when it shows none.
int numberOnCard(cocos2d::Node* card) {
    for (auto* child : card->getChildren()) {
        const std::string picture = pictureOf(child);
        if (picture.find("/common/numbers/") != std::string::npos) return numberInPicture(picture);
        const int inner = numberOnCard(child);
        if (inner >= 0) return inner;
    }
    return -1;
}

std::vector<cocos2d::Node*> leftToRight(std::vector<cocos2d::Node*> nodes) {
    std::sort(nodes.begin(), nodes.end(), [](cocos2d::Node* a, cocos2d::Node* b) {
        return GameSession::centreOf(a).x < GameSession::centreOf(b).x;
    });
    return nodes;
}

// True when the signs between the circles ask for the smallest number first ("<").
bool signsAskSmallestFirst(GameSession& s) {
    const auto signs = s.findAll("orderSign");
    EXPECT_EQ(signs.size(), 2u);
    bool less = true;
    for (auto* sign : signs) {
        const std::string picture = pictureOf(sign);
        EXPECT_TRUE(picture.find("less_than") != std::string::npos || picture.find("greater_than") != std::string::npos)
            << picture;
        less = picture.find("less_than") != std::string::npos;
    }
    return less;
}

// The cards in the order the signs ask, and the circles left to right.
struct OrderShown {
    std::vector<cocos2d::Node*> cards;
    std::vector<cocos2d::Node*> circles;
};

OrderShown orderShown(GameSession& s) {
    OrderShown shown{s.findAll("numberCard"), leftToRight(s.findAll("orderCircle"))};
    EXPECT_EQ(shown.cards.size(), 3u);
    EXPECT_EQ(shown.circles.size(), 3u);
    std::vector<int> numbers;
    for (auto* card : shown.cards) numbers.push_back(numberOnCard(card));
    for (int n : numbers) EXPECT_GE(n, 0) << "every card shows its number";
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size()) << "three different numbers";
    const bool smallestFirst = signsAskSmallestFirst(s);
    std::sort(shown.cards.begin(), shown.cards.end(), [smallestFirst](cocos2d::Node* a, cocos2d::Node* b) {
        return smallestFirst ? numberOnCard(a) < numberOnCard(b) : numberOnCard(a) > numberOnCard(b);
    });
    for (size_t i = 1; i < shown.circles.size(); ++i)
        EXPECT_GT(GameSession::centreOf(shown.circles[i - 1]).y, GameSession::centreOf(shown.cards.front()).y)
            << "the circles lie above the cards";
    return shown;
}

// The result of the sum the screen shows.
int panSumShown(GameSession& s) {
    const int first = static_cast<int>(s.findAll("firstGroupPicture").size());
    const int second = static_cast<int>(s.findAll("secondGroupPicture").size());
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 6);
    EXPECT_GE(second, 1);
    EXPECT_LE(second, 2);
    EXPECT_NE(s.find("equalsSign"), nullptr) << "an equals sign shows";
    const std::string sign = pictureOf(s.find("operatorSign"));
    const bool adds = sign.find("addition") != std::string::npos;
    EXPECT_TRUE(adds || sign.find("subtraction") != std::string::npos) << "a plus or minus sign shows: " << sign;
    return adds ? first + second : first - second;
}

// The circles in the pans that show `number`.
std::vector<cocos2d::Node*> circlesShowing(GameSession& s, int number, bool showing) {
    std::vector<cocos2d::Node*> found;
    for (auto* circle : s.findAll("numberCircle"))
        if ((numberOnCircle(circle) == number) == showing) found.push_back(circle);
    return found;
}

void dropTheResultInTheFrame(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::AdditionSubtractionQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "AdditionSubtractionQuiz opens the pan-strip sum quiz";
    ASSERT_EQ(s.findAll("numberCircle").size(), 4u) << "four pans each hold a circle";
    const int result = panSumShown(s);
    const auto right = circlesShowing(s, result, true);
    ASSERT_EQ(right.size(), 1u) << "one circle shows " << result;
    cocos2d::Node* frame = s.find("answerFrame");
    ASSERT_NE(frame, nullptr);
    s.screenshot(kNumbersFamily, "AdditionSubtractionQuiz_sum");
    ASSERT_TRUE(s.dragNode(right.front(), GameSession::centreOf(frame)));
    s.skipWaiting(0.6f);
    EXPECT_LT(GameSession::centreOf(right.front()).distance(GameSession::centreOf(frame)), 2.0f)
        << "the circle snaps into the frame";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0);
}

// A circle with another number dropped on the frame goes back to its pan.
void dropAWrongCircleInTheFrame(GameSession& s) {
    const int result = panSumShown(s);
    const auto wrong = circlesShowing(s, result, false);
    ASSERT_EQ(wrong.size(), 3u);
    cocos2d::Node* frame = s.find("answerFrame");
    ASSERT_NE(frame, nullptr);
    const cocos2d::Vec2 home = GameSession::centreOf(wrong.front());
    ASSERT_TRUE(s.dragNode(wrong.front(), GameSession::centreOf(frame)));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(wrong.front()).distance(home), 2.0f) << "the wrong circle goes back to its pan";
}

void putTheCardsInOrder(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::AscendingDescendingQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "AscendingDescendingQuiz opens the ordering quiz";
    const OrderShown shown = orderShown(s);
    ASSERT_EQ(shown.cards.size(), shown.circles.size());
    EXPECT_EQ(quiz->isAscending(), signsAskSmallestFirst(s)) << "the signs show the order the question asks";
    s.screenshot(kNumbersFamily, "AscendingDescendingQuiz_cards");
    for (size_t i = 0; i < shown.cards.size(); ++i) {
        ASSERT_TRUE(s.dragNode(shown.cards[i], GameSession::centreOf(shown.circles[i]))) << "card " << i;
        s.skipWaiting(0.6f);
        EXPECT_LT(GameSession::centreOf(shown.cards[i]).distance(GameSession::centreOf(shown.circles[i])), 2.0f)
            << "card " << i << " snaps into its circle";
    }
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0);
}

// A card dropped on a circle of another place flies back to where it lay.
void dropACardInAnotherCircle(GameSession& s) {
    const OrderShown shown = orderShown(s);
    ASSERT_EQ(shown.cards.size(), 3u);
    cocos2d::Node* card = shown.cards.front();
    const cocos2d::Vec2 home = GameSession::centreOf(card);
    ASSERT_TRUE(s.dragNode(card, GameSession::centreOf(shown.circles.back())));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(card).distance(home), 2.0f) << "the card goes back to its place";
}

// The number the flower shows: the number picture inside it; -1 when none shows.
int numberOnFlower(GameSession& s) {
    cocos2d::Node* flower = s.find("numberFlower");
    return flower ? numberOnCard(flower) : -1;
}

void fillTheBoxes(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::NumberFunQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "NumberFunQuiz opens the fill-the-boxes quiz";
    const int n = numberOnFlower(s);
    ASSERT_GE(n, 1) << "the flower shows a number";
    ASSERT_LE(n, 9);
    const auto fruits = s.findAll("fruit");
    const auto boxes = s.findAll("fruitBox");
    const auto tinted = s.findAll("tintedBox");
    EXPECT_EQ(static_cast<int>(fruits.size()), n) << "as many fruits as the flower shows";
    EXPECT_EQ(static_cast<int>(boxes.size()), n) << "as many boxes take fruit";
    EXPECT_EQ(boxes.size() + tinted.size(), n > 5 ? 10u : 5u) << "five boxes, or ten for a number above 5";
    ASSERT_EQ(fruits.size(), boxes.size());
    s.screenshot(kNumbersFamily, "NumberFunQuiz_boxes");
    for (size_t i = 0; i < fruits.size(); ++i) {
        s.clearSounds();
        ASSERT_TRUE(s.dragNode(fruits[i], GameSession::centreOf(boxes[i]))) << "fruit " << i;
        s.skipWaiting(0.8f);
        EXPECT_EQ(quiz->getPlacedCount(), static_cast<int>(i) + 1);
        EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(i + 1))) << "the " << i + 1 << "th fruit is counted aloud";
        EXPECT_LT(GameSession::centreOf(fruits[i]).distance(GameSession::centreOf(boxes[i])), 2.0f)
            << "fruit " << i << " lands in its box";
    }
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0);
}

// A fruit dropped on a tinted box flies back to the top row.
void dropAFruitOnATintedBox(GameSession& s) {
    const auto fruits = s.findAll("fruit");
    const auto tinted = s.findAll("tintedBox");
    ASSERT_FALSE(fruits.empty());
    ASSERT_FALSE(tinted.empty()) << "the row's draw leaves a tinted box";
    const cocos2d::Vec2 home = GameSession::centreOf(fruits.front());
    ASSERT_TRUE(s.dragNode(fruits.front(), GameSession::centreOf(tinted.front())));
    s.skipWaiting(1.0f);
    EXPECT_LT(GameSession::centreOf(fruits.front()).distance(home), 2.0f) << "the fruit goes back to its place";
}

}  // namespace

std::vector<QuizPlay> additionSubtractionAscendingDescendingNumberFunRows() {
    return {QuizPlay("AdditionSubtractionQuiz", kNumbersFamily, dropTheResultInTheFrame, kNumbersLeastStars),
            QuizPlay("AscendingDescendingQuiz", kNumbersFamily, putTheCardsInOrder, kNumbersLeastStars),
            QuizPlay("NumberFunQuiz", kNumbersFamily, fillTheBoxes, kNumbersLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(NumbersDragging, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("AdditionSubtractionQuiz", kNumbersFamily,
                                                           dropAWrongCircleInTheFrame, "negative_ding_3"),
                                           QuizWrongAnswer("AscendingDescendingQuiz", kNumbersFamily,
                                                           dropACardInAnotherCircle, "negative_ding_3"),
                                           QuizWrongAnswer("NumberFunQuiz", kNumbersFamily, dropAFruitOnATintedBox,
                                                           "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
