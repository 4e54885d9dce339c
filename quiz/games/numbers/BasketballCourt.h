#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Controls {
struct GridSchema;
}
namespace Schema {
class AttributeQuizSchema;
class AttributeSpriteSchema;
}  // namespace Schema
namespace Quiz {

class AttributeBasedQuizLayer;

// The basketball court of the two number-play quizzes (NumberPlayQuiz, NumberPlayV2Quiz): the
// court, ball, basket-stand, basket and goal-post grids, the balls and their shadows, the throw
// (a spinning jump into the basket, the net's swing, the drop and bounce off the screen, the spoken
// count) and the court's view. Each quiz shows the score its own way (the `showScore` step of a
// throw). The grids are LayoutHelper's (it frees them with the scene); the quiz owns the court.
class BasketballCourt {
public:
    static constexpr const char* HoopSelector = "#hoop";
    static constexpr const char* ShadowSelectorTemplate = "ball_shadow_{0}";
    static constexpr const char* StarTexture = "common/chrome/app/starPartical.png";

    BasketballCourt();
    ~BasketballCourt();

    // A count of balls from 1 to 9 and no throw yet.
    void initLayoutDefaults();
    // The grids over the quiz area (origin, size); `playerInset` is the basket stand's vertical
    // inset as a share of the court's height (0.05 on the counting board's court, 0.076 on the
    // score-board's).
    void createGrids(const cocos2d::Vec2& origin, const cocos2d::Size& area, float playerInset);

    // The balls (tappable solutions named "0".."n-1", their row in `group`) and their shadows.
    void appendBalls(Schema::AttributeQuizSchema* quiz) const;
    // The basket ("#hoop", z 20000) and the goal post, at `scale`.
    void appendBasketAndGoalPost(Schema::AttributeQuizSchema* quiz, float scale) const;

    // A new record: image, position and fit size; every other field at its default (tappable).
    static Schema::AttributeSpriteSchema* createSizedSpriteSchema(const std::string& image, const cocos2d::Vec2& position,
                                                                  const cocos2d::Size& fitSize);
    // The court's view: every sprite at its own position, and 1.5 s for the last throw to play
    // before the end of the quiz.
    static void loadView(AttributeBasedQuizLayer* layer, Schema::AttributeQuizSchema* quiz);
    // The ball falls `drop` points (180 points a second) and bounces twice off the screen's left edge.
    static void dropBall(cocos2d::Node* ball, float drop);
    // A short star burst from the node's centre (none when the star picture is missing).
    static void burstStars(cocos2d::Node* node);
    // The net's swing: the basket's frames 2 to 5, once.
    static void animateHoop(cocos2d::Node* hoop);

    // A tapped ball: counted, its shadow hidden, answered, thrown into the basket; then
    // `showScore(count at the tap)`, the spoken count, the net and the drop, and the end of the quiz
    // once no ball is pending.
    void throwBall(AttributeBasedQuizLayer* layer, cocos2d::Node* ball, std::function<void(int)> showScore);

    int ballCount() const { return ballCount_; }
    int throws() const { return throws_; }
    const Controls::GridSchema* courtGrid() const { return courtGrid_; }

private:
    void playThrowNumber() const;

    int ballCount_ = 0;
    int throws_ = 0;
    float hoopAreaWidthFraction_ = 0.3f;
    float playerAreaWidthFraction_ = 0.18f;
    cocos2d::Rect hoopAreaRect_;
    cocos2d::Rect playerAreaRect_;
    Controls::GridSchema* courtGrid_ = nullptr;  // LayoutHelper's
    Controls::GridSchema* hoopGrid_ = nullptr;  // LayoutHelper's
    Controls::GridSchema* playerGrid_ = nullptr;  // LayoutHelper's
    Controls::GridSchema* basketGrid_ = nullptr;  // LayoutHelper's
    Controls::GridSchema* goalPostGrid_ = nullptr;  // LayoutHelper's
};

}  // namespace Quiz
}  // namespace QvApp
