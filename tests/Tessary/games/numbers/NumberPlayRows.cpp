// The number play basketball quizzes played through the whole program as a child plays them: every
// ball on the court thrown, the score read from the screen.

#include <string>
#include <vector>

#include "NumberPictures.h"
#include "NumbersRows.h"
#include "ScreenPixels.h"
#include "2d/Label.h"
#include "2d/Node.h"
#include "games/numbers/NumberPlayQuiz.h"
#include "games/numbers/NumberPlayV2Quiz.h"

namespace curiola::games {

namespace {

// The balls on the court, by their picture.
std::vector<cocos2d::Node*> ballsOnTheCourt(GameSession& s) {
    std::vector<cocos2d::Node*> balls;
    for (int i = 0; i < 9; ++i)
        for (auto* node : s.findAll(std::to_string(i)))
            if (pictureOf(node).find("basket_ball") != std::string::npos) balls.push_back(node);
    return balls;
}

// Every score cell lies on the scoreboard's dark screen, clear of its frame: just beyond each edge
// of a cell the screen shows as it does in the gap between the first two cells.
void expectTheCellsOnTheBoardsScreen(GameSession& s) {
    ScreenPixels screen;
    ASSERT_TRUE(screen.capture(s, kNumbersFamily, "NumberPlayQuiz_court"));
    auto pixel = [&](const cocos2d::Vec2& point) {
        const cocos2d::Vec2 at = ScreenPixels::pixelOf(point);
        return screen.at(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    cocos2d::Node* first = s.find("scoreRect_1");
    cocos2d::Node* second = s.find("scoreRect_2");
    ASSERT_TRUE(first && second);
    const cocos2d::Color4B board =
        pixel(cocos2d::Vec2((screenBox(first).getMaxX() + screenBox(second).getMinX()) / 2, screenBox(first).getMidY()));
    const float step = 2.0f / ScreenPixels::pixelsPerPoint();  // two pixels
    for (int n = 1; n <= 10; ++n) {
        cocos2d::Node* cell = s.find("scoreRect_" + std::to_string(n));
        ASSERT_NE(cell, nullptr) << n;
        const cocos2d::Rect box = screenBox(cell);
        const cocos2d::Vec2 beyond[] = {{box.getMinX() - step, box.getMidY()},
                                        {box.getMaxX() + step, box.getMidY()},
                                        {box.getMidX(), box.getMaxY() + step},
                                        {box.getMidX(), box.getMinY() - step}};
        for (const cocos2d::Vec2& point : beyond) {
            const cocos2d::Color4B seen = pixel(point);
            EXPECT_LT(ScreenPixels::distance(seen, board), 40)
                << "cell " << n << " reaches off the board's screen at (" << point.x << ", " << point.y << "): (" << int(seen.r)
                << ", " << int(seen.g) << ", " << int(seen.b) << ") there";
        }
    }
}

void throwEveryBall(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::NumberPlayQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const auto balls = ballsOnTheCourt(s);
    ASSERT_GE(balls.size(), 1u);
    ASSERT_LE(balls.size(), 9u);
    expectTheCellsOnTheBoardsScreen(s);
    // Quick taps: several balls fly at once, each lighting its own cell.
    for (auto* ball : balls) {
        ASSERT_TRUE(s.tapNode(ball));
        s.step(2);
    }
    s.skipWaiting(1.0f);
    for (size_t n = 1; n <= 10; ++n) {
        cocos2d::Node* cell = s.find("scoreRect_" + std::to_string(n));
        ASSERT_NE(cell, nullptr) << n;
        const bool lit = cell->getColor() == cocos2d::Color3B(238, 28, 36);
        EXPECT_EQ(lit, n <= balls.size()) << "cell " << n;
    }
    EXPECT_TRUE(s.soundAskedFor("number_" + std::to_string(balls.size())));
}

void throwEveryBallAndCount(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::NumberPlayV2Quiz*>(s.currentQuiz()), nullptr);
    const auto balls = ballsOnTheCourt(s);
    ASSERT_GE(balls.size(), 1u);
    cocos2d::Node* value = s.find("pointsLabel");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(textShownBy(value), "0");
    s.screenshot(kNumbersFamily, "NumberPlayV2Quiz_court");
    for (auto* ball : balls) {
        ASSERT_TRUE(s.tapNode(ball));
        s.skipWaiting(0.7f);
    }
    EXPECT_EQ(textShownBy(value), std::to_string(balls.size())) << "the score counts every throw";
}

}  // namespace

std::vector<QuizPlay> numberPlayRows() {
    return {QuizPlay("NumberPlayQuiz", kNumbersFamily, throwEveryBall, kNumbersLeastStars),
            QuizPlay("NumberPlayV2Quiz", kNumbersFamily, throwEveryBallAndCount, kNumbersLeastStars)};
}

}  // namespace curiola::games
