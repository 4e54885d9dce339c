#include "Playfold/BasketballActivityLayer.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "arcade/ArcadeParts.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "services/Instrumentation.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {
const char* const asset_background = "common/backgrounds/background_fullbleed/background_basketball_2.png";
const char* const asset_basket = "common/chrome/quiz/basketball_basket.png";
const char* const asset_basketball = "common/chrome/quiz/basketball_ball.png";
const char* const asset_basketball_scoreboard = "common/chrome/quiz/basketball_scoreboard.png";
const char* const collisionCheckKey = "basket_check";
const char* const rimWatchKey = "rim_watch";

constexpr int kBasketTag = 501;
constexpr int kGlideTag = 1024;
constexpr int kBallZOrder = 504;
constexpr int kFallingBallZOrder = 400;
constexpr float kBallSpeed = 250.0f;
constexpr float kSpareScale = 0.4f;
constexpr float kSpareLeft = 60.0f;  // the first column of spare balls, from the visible left edge
constexpr float kSpareGap = 4.0f;    // the least space between the ball waiting and the spare balls
// The hoop picture: its rim is the top fifth, the net hangs below it.
constexpr float kRimDepth = 0.2f;
// A ball that hits a rim hops off it this high, in this time, landing this far clear of the hoop.
constexpr float kBounceHeight = 18.0f;
constexpr float kBounceTime = 0.35f;
constexpr float kBounceClearance = 6.0f;
constexpr float kRollBackTime = 0.4f;

// The file's state, shared by every basketball layer of the process.
int level = 0;
int playCount = 0;
const Arcade::RoundStateReset resetRoundState([] {
    level = 0;
    playCount = 0;
});

struct LevelSettings {
    int slots;
    float speed;
};
constexpr LevelSettings kLevels[4] = {{6, 35.0f}, {6, 35.0f}, {5, 43.75f}, {4, 52.5f}};

// The node's box as it shows on the screen, in world space.
cocos2d::Rect boxOnScreen(cocos2d::Node* node) {
    const cocos2d::Rect box = node->getBoundingBox();
    cocos2d::Node* parent = node->getParent();
    const cocos2d::Vec2 low = parent->convertToWorldSpace(box.origin);
    const cocos2d::Vec2 high = parent->convertToWorldSpace(cocos2d::Vec2(box.getMaxX(), box.getMaxY()));
    return cocos2d::Rect(low, cocos2d::Size(high - low));
}

// The ball is in the basket when it lies wholly within the basket's picture as both are drawn, in
// the middle of the net as much as at either side. (The shared overlap test first moves each
// node's anchor to its corner, which shifts every box by half its own size: a small ball would
// then count only over the right part of a wide basket.)
bool ballInBasket(cocos2d::Node* ball, cocos2d::Node* basket) {
    if (!ball->getParent() || !basket->getParent()) return false;
    return DomUtils::rectSrcOverlapPercentage(boxOnScreen(ball), boxOnScreen(basket)) >= 100.0f;
}

void logCode(int code) { Common::Instrumentation::getInstance()->logEventWithName(100, Common::InstEvent::GetStringFromInstType(code)); }

ChromeValues basketballValues() {
    // The last level is announced before the level start of every level.
    if (level == 3) logCode(3526);
    ChromeValues v;
    v.className = "BasketballActivityLayer";
    v.bannerId = "QVAdId_Basketball_Top";
    v.group = InterstitialGroup::PlayCount;
    v.startCode = 3513;
    v.replayCode = 3523;
    return v;
}
}  // namespace

BasketballActivityLayer* BasketballActivityLayer::create() { return createActivityLayer<BasketballActivityLayer>(); }

BasketballActivityLayer::BasketballActivityLayer() : chrome(std::make_unique<ActivityChrome>(this, basketballValues(), &playCount)) {
    const LevelSettings& settings = kLevels[std::clamp(level, 0, 3)];
    basketSlots = settings.slots;
    basketSpeed = settings.speed;
}

BasketballActivityLayer::~BasketballActivityLayer() {
    cocos2d::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
    chrome->leave();
}

void BasketballActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    loadView();
    chrome->enter();
}

void BasketballActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    shootBall();
}

void BasketballActivityLayer::loadView() {
    chrome->takeVisibleArea();
    if (cocos2d::Sprite* background = cocos2d::Sprite::create(asset_background)) {
        background->setPosition(cocos2d::Vec2(0.5f * chrome->visible.width, 0.5f * chrome->visible.height));
        addChild(background);
    }
    addBaskets();
    loadBasketBalls();
    addChromeElements();
}

void BasketballActivityLayer::addBaskets() {
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    basketGrid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(o.x - 0.25f * v.width, o.y + 0.5f * v.height, 1.5f * v.width, 0.3f * v.height), Controls::LayoutGrid::Kind6, 1,
        basketSlots);
    if (!basketGrid || basketGrid->locations.size() < static_cast<size_t>(basketSlots)) {
        cocos2d::log("BasketballActivityLayer: no places for the baskets");
        basketGrid = nullptr;
        return;
    }
    // The first place, at the left edge, stays free: the baskets come back there.
    for (int i = 1; i < basketSlots; ++i) {
        cocos2d::Sprite* basket = cocos2d::Sprite::create(asset_basket);
        if (!basket) {
            cocos2d::log("BasketballActivityLayer: no basket picture \"%s\"", asset_basket);
            return;
        }
        basket->setPosition(basketGrid->locations[static_cast<size_t>(i)]);
        DomUtils::setSelector(basket, "basket");
        basket->setTag(kBasketTag);
        addChild(basket, 500);
        moveBasket(basket);
    }
}

void BasketballActivityLayer::moveBasket(cocos2d::Node* basket) {
    if (!basketGrid || basketSpeed <= 0) return;
    const cocos2d::Vec2 first = basketGrid->locations.front();
    const cocos2d::Vec2 last = basketGrid->locations.back();
    auto* lap = cocos2d::Sequence::create(cocos2d::MoveTo::create(0.0f, first),
                                          cocos2d::MoveTo::create(first.distance(last) / basketSpeed, last), nullptr);
    auto* glide = cocos2d::Sequence::create(cocos2d::MoveTo::create(basket->getPosition().distance(last) / basketSpeed, last),
                                            cocos2d::Repeat::create(lap, 2147483647u), nullptr);
    glide->setTag(kGlideTag);
    basket->runAction(glide);
}

cocos2d::Sprite* BasketballActivityLayer::drawBall() {
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    const float boardWidth = Utilities::getSpriteDimensions(asset_basketball_scoreboard).width;
    float x = std::min(v.width - 0.8f * boardWidth, o.x + Utilities::getRandomNumberWithinRange(20, 70) * v.width / 100.0f);
    cocos2d::Sprite* sprite = cocos2d::Sprite::create(asset_basketball);
    if (sprite) {
        // The spare balls wait in two columns from kSpareLeft in (each kSpareScale of a ball): on a
        // narrow window the lowest draws would set the ball on them, so it starts a little way to
        // their right.
        const float ballWidth = sprite->getContentSize().width;
        x = std::max(x, o.x + kSpareLeft + 1.5f * kSpareScale * ballWidth + 0.5f * ballWidth + kSpareGap);
    }
    ballStart = cocos2d::Vec2(x, o.y + 0.15f * v.height);
    if (sprite) sprite->setPosition(ballStart);
    return sprite;
}

void BasketballActivityLayer::loadBasketBalls() {
    ball = drawBall();
    if (!ball) {
        cocos2d::log("BasketballActivityLayer: no ball picture \"%s\", nothing to throw", asset_basketball);
        return;
    }
    DomUtils::setSelector(ball, "ball");
    addChild(ball, kBallZOrder);
    --balls;
    if (balls <= 1) return;
    int number = 1;
    for (unsigned r = 0; r < balls / 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            cocos2d::Sprite* spare = cocos2d::Sprite::create(asset_basketball);
            if (!spare) return;
            spare->setScale(kSpareScale);
            const cocos2d::Size size = spare->getBoundingBox().size;
            spare->setPosition(cocos2d::Vec2(chrome->origin.x + kSpareLeft + c * size.width, 15 + r * size.height));
            DomUtils::setSelector(spare, Utilities::format("ballSet_{0}", number++));
            addChild(spare, kBallZOrder);
        }
    }
}

void BasketballActivityLayer::addChromeElements() {
    chrome->addNavigation([this] { navigateCallback(); });
    cocos2d::Sprite* board = cocos2d::Sprite::create(asset_basketball_scoreboard);
    if (!board) {
        cocos2d::log("BasketballActivityLayer: no board picture \"%s\"", asset_basketball_scoreboard);
        return;
    }
    const cocos2d::Size b = board->getContentSize();
    board->setPosition(cocos2d::Vec2(chrome->origin.x + chrome->visible.width - 0.5f * b.width, chrome->origin.y + 0.5f * b.height));
    DomUtils::setSelector(board, "basketballScoreboard");
    addChild(board, 5000);
    Arcade::addPointsTile(board, Utilities::itos(static_cast<int>(points)), "ffffff", 0, 30, "c6ff00", 0.63f);
}

void BasketballActivityLayer::shootBall() {
    if (inFlight || !ball) return;
    ball->stopAllActions();
    unscheduleBasketCheck();
    netEntered = nullptr;
    const cocos2d::Vec2 start(ball->getPositionX(), ballStart.y);
    const cocos2d::Vec2 top(ball->getPositionX(), chrome->origin.y + 0.9f * chrome->visible.height);
    const float t = start.distance(top) / kBallSpeed;
    cocos2d::Sprite* thrown = ball;
    ball->runAction(cocos2d::Sequence::create(
        cocos2d::Spawn::create(cocos2d::MoveTo::create(t, top), cocos2d::ScaleTo::create(t, 0.75f), nullptr),
        cocos2d::CallFunc::create([this] { scheduleBasketCheck(); }),
        cocos2d::Spawn::create(cocos2d::MoveTo::create(t, start), cocos2d::ScaleTo::create(t, 1.0f), nullptr),
        cocos2d::CallFunc::create([this] { unscheduleBasketCheck(); }),
        cocos2d::CallFunc::create([this, thrown] { changeBallZindex(thrown, kBallZOrder); }),
        cocos2d::CallFunc::create([this] { processBallShoot(); }), nullptr));
    inFlight = true;
    Services::AudioManager::getInstance()->playAudioFromId("effect_object_moving");
}

void BasketballActivityLayer::scheduleBasketCheck() {
    // The rims are watched every frame of the fall: the ball meets one within a frame's fall.
    if (!isScheduled(rimWatchKey)) {
        lastBallBottom = ball ? boxOnScreen(ball).getMinY() : 0.0f;
        schedule([this](float) { watchTheRims(); }, rimWatchKey);
    }
    if (isScheduled(collisionCheckKey)) return;
    cocos2d::log("Scheduler: %s", collisionCheckKey);
    schedule([this](float dt) { updateTick(dt); }, 0.05f, collisionCheckKey);
}

void BasketballActivityLayer::unscheduleBasketCheck() {
    if (isScheduled(rimWatchKey)) unschedule(rimWatchKey);
    if (isScheduled(collisionCheckKey)) unschedule(collisionCheckKey);
}

// The falling ball passes in front of the hoops until it reaches a rim. There it drops into the net
// (drawn behind the strings from then on) when it fits wholly between the rim's ends; when it meets
// the rim partly it bounces off, away from the hoop, and never shows inside the net.
void BasketballActivityLayer::watchTheRims() {
    if (!ball) return;
    if (netEntered) {
        // A ball that dropped into a net has gone in: it scores once at least, whichever way the
        // hoop glided while it fell through.
        if (!scored && boxOnScreen(ball).getMaxY() < boxOnScreen(netEntered).getMinY()) scorePoint();
        return;
    }
    const cocos2d::Rect b = boxOnScreen(ball);
    const float before = lastBallBottom;
    lastBallBottom = b.getMinY();
    for (cocos2d::Node* basket : DomUtils::querySelectorAll(this, "basket")) {
        const cocos2d::Rect k = boxOnScreen(basket);
        // The ball meets a rim when its bottom passes the rim's middle in this frame.
        const float rimMiddle = k.getMaxY() - 0.5f * kRimDepth * k.size.height;
        if (before <= rimMiddle || b.getMinY() > rimMiddle) continue;
        if (b.getMaxX() <= k.getMinX() || b.getMinX() >= k.getMaxX()) continue;
        if (b.getMinX() >= k.getMinX() && b.getMaxX() <= k.getMaxX()) {
            netEntered = basket;
            changeBallZindex(ball, kFallingBallZOrder);
        } else {
            bounceOffTheRim(b, k);
        }
        return;
    }
}

// The ball hops off the rim to the side it hit, lands clear of the hoop (which glides on to the
// right meanwhile), falls to the floor in front of the hoops and rolls back to its start: a miss.
void BasketballActivityLayer::bounceOffTheRim(const cocos2d::Rect& b, const cocos2d::Rect& hoop) {
    unscheduleBasketCheck();
    ball->stopAllActions();
    changeBallZindex(ball, kBallZOrder);
    const cocos2d::Vec2 at = ball->getPosition();
    const float fall = std::max(0.0f, at.y - ballStart.y) / kBallSpeed;
    const float away = b.getMidX() >= hoop.getMidX()
                           ? hoop.getMaxX() - b.getMinX() + kBounceClearance + basketSpeed * (kBounceTime + fall)
                           : -(b.getMaxX() - hoop.getMinX() + kBounceClearance);
    const cocos2d::Vec2 landed(at.x + away, ballStart.y);
    ball->runAction(cocos2d::Sequence::create(
        cocos2d::JumpBy::create(kBounceTime, cocos2d::Vec2(away, 0.0f), kBounceHeight, 1),
        cocos2d::Spawn::create(cocos2d::MoveTo::create(fall, landed), cocos2d::ScaleTo::create(fall, 1.0f), nullptr),
        cocos2d::MoveTo::create(kRollBackTime, ballStart), cocos2d::CallFunc::create([this] { processBallShoot(); }), nullptr));
}

void BasketballActivityLayer::updateTick(float) { detectBasketHit(); }

// One throw scores one point: once the ball has gone in, the later ticks of its fall through the
// net score nothing more.
void BasketballActivityLayer::detectBasketHit() {
    if (!ball || scored) return;
    for (cocos2d::Node* basket : DomUtils::querySelectorAll(this, "basket")) {
        if (ballInBasket(ball, basket)) {
            scorePoint();
            return;
        }
    }
}

void BasketballActivityLayer::scorePoint() {
    cocos2d::log("target hit");
    scored = true;
    Services::AudioManager::getInstance()->playAudioFromId("effect_coin_sound");
    particalExplosion(this, ball, asset_basketball);
    ++points;
    Arcade::showPoints(this, points);
}

void BasketballActivityLayer::changeBallZindex(cocos2d::Node* node, int z) {
    if (node) node->setLocalZOrder(z);
}

void BasketballActivityLayer::processBallShoot() {
    if (netEntered && !scored) scorePoint();
    netEntered = nullptr;
    if (scored) {
        scored = false;
        inFlight = false;
        return;
    }
    if (balls > 0) {
        inFlight = false;
        if (cocos2d::Node* spare = DomUtils::querySelector(this, Utilities::format("ballSet_{0}", static_cast<int>(balls))))
            spare->setOpacity(0);
        --balls;
        return;
    }
    // The last ball missed: the level is over; the throw stays blocked. The points stay on their
    // board, and once the shower and the letter's sounds are over the replay button waits for the
    // child: the next level starts when it is tapped, not behind the child's back.
    chrome->gameOver = true;
    auto say = [this](const char* id) { return cocos2d::CallFunc::create([this, id] { playAudioEffect(id); }); };
    runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([this] { showCompleteEffect(); }), cocos2d::DelayTime::create(0.7f),
                                        say("alphabet_b"), cocos2d::DelayTime::create(0.7f), say("alphabet_phonic_b"),
                                        cocos2d::DelayTime::create(0.7f), say("alphabet_object_ball"), cocos2d::DelayTime::create(2.0f),
                                        cocos2d::CallFunc::create([this] { showReplayButton(); }), nullptr));
}

void BasketballActivityLayer::showReplayButton() {
    addReplayButton(this, kChromeReplayButton, chromeReplayPlace(chrome->origin, chrome->visible, kChromeReplayButton),
                    [this] { replayActivity(); });
}

void BasketballActivityLayer::showCompleteEffect() {
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    Arcade::addEndSnow(this, asset_basketball, cocos2d::Vec2(0.5f * visible.width, visible.height), 40.0f, 1);
}

// The replay button plays on: the next level, and after the fourth a fresh game from the first.
void BasketballActivityLayer::replayActivity() {
    level = (level + 1) % 4;
    if (level == 0) logCode(3524);
    chrome->replay();
}

void BasketballActivityLayer::navigateCallback() { chrome->navigateBack(); }

void BasketballActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp
