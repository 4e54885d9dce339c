/*
 * Places the parts of a basketball court and plays a ball's throw into the basket.
 * initLayoutDefaults sets the ball count and the area widths, createGrids turns the widths into
 * grids, and the append methods take their positions from those grids, so they are called in that
 * order. The append methods also name the balls, shadows and basket, and throwBall later finds the
 * shadow and the basket in the layer by these names.
 */
#include "games/numbers/BasketballCourt.h"

#include <climits>
#include <cmath>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/ParticleExamples.h"
#include "base/Director.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizLayerRoutines.h"
#include "platform/FileUtils.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using Common::Utilities;
using Controls::GridSchema;
using Controls::LayoutGrid;
using Controls::LayoutHelper;
using Schema::AttributeSpriteSchema;

namespace {
const char* const BallObject = "rws181_basket_ball";
const char* const ShadowObject = "rws181_ball_shadow";
const char* const BasketObject = "rws181_basket_1";
const char* const GoalPostObject = "rws181_goal_post";
const char* const NetFrameTemplate = "rws181_basket_{0}";
const char* const ThrowEffect = "effect_object_moving";
// Shadows lie lowest, balls above them and the basket over both, so a ball arriving at the basket
// is drawn behind it.
constexpr int BallZOrder = 5050;
constexpr int ShadowZOrder = 5000;
constexpr int BasketZOrder = 20000;
constexpr float ThrowSeconds = 0.6f;
constexpr float FallSpeed = 180.0f;

std::string imageOf(const std::string& id) {
    return RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObjectProperty(id, "imageUri");
}

GridSchema* gridOver(const Rect& rect, LayoutGrid kind, int rows, int columns) {
    return LayoutHelper::getLocationsInGrid(rect, kind, rows, columns);
}
}  // namespace

BasketballCourt::BasketballCourt() = default;
BasketballCourt::~BasketballCourt() = default;

void BasketballCourt::initLayoutDefaults() {
    ballCount_ = Utilities::getRandomNumberWithinRange(1, 10);
    hoopAreaWidthFraction_ = 0.3f;
    playerAreaWidthFraction_ = 0.18f;
    throws_ = 0;
}

// The rectangles are shares of one another: the ball and player areas of the court, the basket and
// post of the player area. The court therefore comes first, and moving the player area moves
// basket and post with it.
void BasketballCourt::createGrids(const Vec2& o, const Size& area, float playerInset) {
    courtGrid_ = gridOver(Rect(o.x + 0.02f * area.width, o.y + 0.03f * area.height, 0.96f * area.width,
                                   0.94f * area.height),
                              LayoutGrid::Kind6, 1, 1);
    const Rect c = courtGrid_->rect;
    // Despite its name this area holds the balls; the basket stands in basketGrid_. On a court
    // 1000 wide that starts at x 20, it begins at 570 and is 300 wide.
    hoopAreaRect_ = Rect(c.origin.x + 0.55f * c.size.width, 0.3f * c.origin.y,
                         std::floor(hoopAreaWidthFraction_ * c.size.width), std::floor(0.45f * c.size.height));
    hoopGrid_ = gridOver(hoopAreaRect_, LayoutGrid::Kind8, 3, 3);
    playerAreaRect_ = Rect(c.origin.x + 0.1f * c.size.width, c.origin.y + playerInset * c.size.height,
                           playerAreaWidthFraction_ * c.size.width, 0.7f * c.size.height);
    playerGrid_ = gridOver(playerAreaRect_, LayoutGrid::Kind6, 1, 2);
    const Rect p = playerGrid_->rect;
    // Starts 56.5% across the player area and is half as wide, so it reaches 6.5% past the right
    // edge, towards the balls.
    basketGrid_ = gridOver(Rect(p.origin.x + 0.565f * p.size.width, p.origin.y + 0.305f * p.size.height,
                                    p.size.width / 2, p.size.height / 2),
                               LayoutGrid::Kind6, 1, 1);
    goalPostGrid_ = gridOver(Rect(p.origin.x, p.origin.y, 0.9f * p.size.width, p.size.height), LayoutGrid::Kind6, 1, 1);
}

AttributeSpriteSchema* BasketballCourt::createSizedSpriteSchema(const std::string& image, const Vec2& position,
                                                               const Size& fitSize) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = image;
    r->position = position;
    r->fitSize = fitSize;
    return r;
}

void BasketballCourt::appendBalls(Schema::AttributeQuizSchema* quiz) const {
    const Size ball = hoopGrid_->cellSize - Size(5, 5);
    const std::string ballImage = imageOf(BallObject), shadowImage = imageOf(ShadowObject);
    // Capped at the number of grid places, so the index into locations stays in range.
    const int n = std::min<int>(ballCount_, static_cast<int>(hoopGrid_->locations.size()));
    for (int i = 0; i < n; ++i) {
        AttributeSpriteSchema* r = createSizedSpriteSchema(ballImage, hoopGrid_->locations[i], ball);
        // Balls share a group in pairs: 0 and 1 get "0", 2 and 3 get "1", 8 gets "4". throwBall
        // derives the height of the jump from it.
        r->group = Utilities::itos(i / 2);
        r->zOrder = BallZOrder;
        r->selector = Utilities::itos(i);
        r->isSolution = true;
        quiz->spriteSchemas.push_back(r);
    }
    for (int i = 0; i < n; ++i) {
        const Vec2 p = hoopGrid_->locations[i];
        AttributeSpriteSchema* r = createSizedSpriteSchema(
            shadowImage, Vec2(p.x - 0.26f * ball.width, p.y - 0.46f * ball.height), ball);
        r->selector = Utilities::format(ShadowSelectorTemplate, i);
        r->zOrder = ShadowZOrder;
        r->isSilent = true;
        r->isClickable = false;
        quiz->spriteSchemas.push_back(r);
    }
}

void BasketballCourt::appendBasketAndGoalPost(Schema::AttributeQuizSchema* quiz, float scale) const {
    AttributeSpriteSchema* basket =
        AttributeBasedQuizLayer::createStaticSpriteSchema(imageOf(BasketObject), basketGrid_->locations[0]);
    basket->selector = HoopSelector;
    basket->zOrder = BasketZOrder;
    basket->scale = scale;
    quiz->spriteSchemas.push_back(basket);
    AttributeSpriteSchema* post =
        AttributeBasedQuizLayer::createStaticSpriteSchema(imageOf(GoalPostObject), goalPostGrid_->locations[0]);
    post->scale = scale;
    quiz->spriteSchemas.push_back(post);
}

void BasketballCourt::loadView(AttributeBasedQuizLayer* layer, Schema::AttributeQuizSchema* quiz) {
    if (!layer) return;
    layer->absolutePositionView(quiz);
    layer->setEndOfQuizDelay(1.5f);
}

void BasketballCourt::dropBall(cocos2d::Node* ball, float drop) {
    if (!ball) return;
    const Vec2 from = ball->getPosition();
    const Vec2 a(from.x, from.y - drop);
    // The distance equals the drop, so 90 points take half a second: a ball at (300, 400) falls to
    // (300, 310), then hops twice to a point 50 left of the visible area.
    const float seconds = from.distance(a) / FallSpeed;
    const Vec2 out(Utilities::getVisibleOrigin().x - 50, a.y - 10);
    ball->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(seconds, a),
                                              cocos2d::JumpTo::create(0.8f, out, 35.0f, 2), nullptr));
}

void BasketballCourt::burstStars(cocos2d::Node* node) {
    if (!node) return;
    // Without its star picture the burst is left out rather than drawn as blank squares.
    if (!cocos2d::FileUtils::getInstance()->isFileExist(StarTexture)) return;
    cocos2d::Texture2D* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(StarTexture);
    if (!texture) return;
    auto* burst = cocos2d::ParticleFlower::create();
    if (!burst) return;
    burst->setTexture(texture);
    burst->setDuration(0.2f);
    burst->setEmissionRate(50);
    burst->setSpeed(200);
    burst->setScale(0.4f);
    burst->setLife(1);
    // Emission stops after 0.2 seconds and the burst then removes itself, so repeated bursts do
    // not pile up on the node.
    burst->setAutoRemoveOnFinish(true);
    // The burst is the node's child: it starts at the node's centre.
    burst->setPosition(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    node->addChild(burst, INT_MAX);
}

void BasketballCourt::animateHoop(cocos2d::Node* hoop) {
    if (!hoop) return;
    // A ball landing during the last swing restarts it; otherwise two animations would set the
    // basket's picture at once.
    hoop->stopAllActions();
    auto* animation = cocos2d::Animation::create();
    // Four frames of 0.15 seconds make a swing of 0.6 seconds. The basket then stays on frame 5,
    // because the animation is not set to restore the earlier picture.
    for (int frame = 2; frame <= 5; ++frame) animation->addSpriteFrameWithFile(imageOf(Utilities::format(NetFrameTemplate, frame)));
    animation->setDelayPerUnit(0.15f);
    hoop->runAction(cocos2d::Animate::create(animation));
}

void BasketballCourt::playThrowNumber() const {
    Services::AudioManager::getInstance()->playAudioFromId("number_" + Utilities::itos(throws_));
}

// Counting, hiding the shadow and answering happen at the tap; the flight is a sequence on the
// ball. Its callbacks hold plain pointers to the court, the layer and the basket, so these must
// live until it ends.
void BasketballCourt::throwBall(AttributeBasedQuizLayer* layer, cocos2d::Node* ball, std::function<void(int)> showScore) {
    if (!layer || !ball) return;
    // Kept per throw, since another tap may raise throws_ while this ball is in the air; showScore
    // gets this ball's own number.
    const int count = ++throws_;
    AttributeSpriteSchema* record = AttributeBasedQuizLayer::getSchema(ball);
    const std::string name = record ? record->selector : std::string();
    cocos2d::Node* hoop = Common::DomUtils::querySelector(layer, HoopSelector);
    if (cocos2d::Node* shadow = Common::DomUtils::querySelector(layer, Utilities::format(ShadowSelectorTemplate, name)))
        shadow->setVisible(false);
    callBaseOnSolutionSpriteClicked(layer, ball);
    Services::AudioManager::getInstance()->playAudioFromId(ThrowEffect);

    int row = 0;
    if (record && !record->group.empty()) row = std::atoi(record->group.c_str());
    // Lower groups jump higher: group 0 gives 110, group 1 gives 100 and group 4 gives 70. A ball
    // with no record or group counts as group 0.
    const float height = 100.0f - static_cast<float>(row - 1) * 10.0f;
    Vec2 target = ball->getPosition();
    // The jump's target is in the coordinates of the ball's parent, so the basket's position is
    // converted through world space. With no basket the ball jumps on the spot.
    if (hoop && hoop->getParent() && ball->getParent())
        target = ball->getParent()->convertToNodeSpace(hoop->getParent()->convertToWorldSpace(hoop->getPosition()));
    const float drop = goalPostGrid_ ? goalPostGrid_->rect.size.height / 3 : 0.0f;
    // Jump and spin take the same time and end together after one and a half turns. The steps
    // after them are instant: dropBall starts an action of its own on the ball, so the completion
    // check does not wait for the fall.
    ball->runAction(cocos2d::Sequence::create(
        cocos2d::Spawn::create(cocos2d::JumpTo::create(ThrowSeconds, target, height, 1),
                               cocos2d::RotateBy::create(ThrowSeconds, 540.0f), nullptr),
        cocos2d::CallFunc::create([showScore, count] { if (showScore) showScore(count); }),
        cocos2d::CallFunc::create([this] { playThrowNumber(); }),
        cocos2d::Spawn::create(cocos2d::CallFunc::create([hoop] { animateHoop(hoop); }),
                               cocos2d::CallFunc::create([ball, drop] { dropBall(ball, drop); }), nullptr),
        cocos2d::CallFunc::create([layer] { checkQuizProcessingComplete(layer); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
