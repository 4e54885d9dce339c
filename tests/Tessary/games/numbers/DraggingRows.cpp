// The numbers quizzes a child answers by dragging, played through the whole program: the circle of
// the result dropped into the answer frame (AdditionSubtractionQuiz). Each row reads the sum from
// what the screen shows: the pictures of the two groups, the sign between them and the numbers on
// the circles.

#include <string>
#include <vector>

#include "OneHarnessPerProcess.h"
#include "NumbersRows.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "games/numbers/AdditionSubtractionQuiz.h"
#include "renderer/Texture2D.h"

namespace curiola::games {

namespace {

// The path of the picture a sprite shows; empty for a node that shows none.
std::string pictureOf(cocos2d::Node* node) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
}

// The number a number circle shows, read from its picture ("number_circle_set0/<n>.png"); -1 when
// it shows none.
int numberOnCircle(cocos2d::Node* circle) {
    const std::string picture = pictureOf(circle);
    const size_t slash = picture.rfind('/'), dot = picture.rfind('.');
    if (slash == std::string::npos || dot == std::string::npos || dot <= slash + 1) return -1;
    try {
        return std::stoi(picture.substr(slash + 1, dot - slash - 1));
    } catch (const std::exception&) {
        return -1;
    }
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

}  // namespace

std::vector<QuizPlay> draggingRows() {
    return {QuizPlay("AdditionSubtractionQuiz", kNumbersFamily, dropTheResultInTheFrame, kNumbersLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(NumbersDragging, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("AdditionSubtractionQuiz", kNumbersFamily,
                                                           dropAWrongCircleInTheFrame, "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
