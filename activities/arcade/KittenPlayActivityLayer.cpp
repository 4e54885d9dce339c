/*
 * Runs a penalty-kick game in which a tap sends a football at a goal while a kitten walks to and
 * fro in front of it. On entry the layer builds the scenery, the kitten, the first ball, the score
 * board and the hearts. A tap then leads through aimAt and shootBall to detectCollision, which
 * compares painted pixels and either takes a life or adds a point, and both outcomes end in
 * createBall. When no life is left, createBall plays a closing sequence and replayActivity moves
 * the level on. The level and the play count live at file scope, so they outlast a single layer.
 */
#include "Playfold/KittenPlayActivityLayer.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "arcade/ArcadeParts.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "common/ads/AdsManager.h"
#include "controls/QvLabel.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "framework/AlphaHitTest.h"
#include "renderer/Texture2D.h"
#include "resources/AudioManager.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {
const char* const asset_background = "activities/kitten_play_activity/background.png";
const char* const asset_clouds = "activities/kitten_play_activity/clouds.png";
const char* const asset_trees = "activities/kitten_play_activity/trees.png";
const char* const asset_goal_boundary = "activities/kitten_play_activity/goal_boundary.png";
const char* const asset_goal_post = "activities/kitten_play_activity/goal_post.png";
const char* const asset_left_frame = "activities/kitten_play_activity/animation/left/left_move_{0}.png";
const char* const asset_right_frame = "activities/kitten_play_activity/animation/right/right_move_{0}.png";
const char* const asset_happy_frame = "activities/kitten_play_activity/animation/happy/happy_cat_{0}.png";
const char* const asset_sad_frame = "activities/kitten_play_activity/animation/sad/sad_kitten_{0}.png";
const char* const asset_football = "activities/kitten_play_activity/football.png";
const char* const asset_snow = "activities/kitten_play_activity/football_p.png";
const char* const asset_scoreboard = "common/chrome/quiz/basketball_scoreboard.png";
const char* const asset_heart = "activities/helicopter_activity/chrome/heart.png";

// Z-orders within the scene: the kitten stands at 100 and a ball in play at 101, so the ball flies
// in front of it. After a goal detectCollision drops the ball to 99, behind the sad kitten.
constexpr int kWalkTag = 100;
constexpr int kKittenZOrder = 100;
constexpr int kBallZOrder = 101;
constexpr float kScoreFontSize = 36.0f;
// How small the ball has grown when it reaches the goal.
constexpr float kArrivalScale = 0.75f;
// How opaque a pixel of a goal post is (the net between them is faint).
constexpr unsigned char kPostAlpha = 128;
// How far the hearts stand in from the window's bottom-left corner: as far as the back button
// stands from the top-left one.
constexpr float kCornerMargin = 8.0f;

// The file's state, shared by every kitten layer of the process.
int level = 0;
// ActivityChrome is handed the address of this counter, so it has to outlive every layer.
int playCount = 0;
// Puts the round state back to its starting values. A counter added to this file's shared state
// needs its own line in this lambda, or it will keep its old value through a reset.
const Arcade::RoundStateReset resetRoundState([] {
    level = 0;
    playCount = 0;
});

ChromeValues kittenValues() {
    ChromeValues v;
    v.className = "KittenPlayActivityLayer";
    v.bannerId = "QVAdId_KittenActivity_Top";
    v.group = InterstitialGroup::PlayCount;
    return v;
}

// Both ends are included: first 0 and last 10 give eleven paths, with k filling the {0} of the
// format.
std::vector<std::string> framePaths(const std::string& format, int first, int last) {
    std::vector<std::string> paths;
    for (int k = first; k <= last; ++k) paths.push_back(Utilities::format(format, k));
    return paths;
}

}  // namespace

// The alpha of each picture the goal, the kitten and the ball have shown, by its file.
struct KittenPictures {
    std::map<std::string, AlphaMask> byPath;
    // Finds the mask of the picture a sprite shows at this moment. The key is the path of its
    // current texture, so for a walking kitten the answer follows the animation frame. A null
    // sprite, or one whose texture has no path, gets a shared default mask.
    const AlphaMask& of(cocos2d::Sprite* sprite) {
        static const AlphaMask none;
        cocos2d::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
        if (!texture || texture->getPath().empty()) return none;
        auto known = byPath.find(texture->getPath());
        // Decoding happens once per path; later calls reuse the entry. A std::map keeps references
        // to its elements valid when others are inserted, which detectCollision relies on: it
        // holds the ball's mask while more masks are being added.
        if (known == byPath.end()) known = byPath.emplace(texture->getPath(), decodeAlpha(texture->getPath())).first;
        return known->second;
    }
    // Serves pictures that no sprite needs to be showing, such as the sad frames that
    // detectCollision tests before deciding whether the sad kitten appears at all.
    const AlphaMask& of(const std::string& path) {
        auto known = byPath.find(path);
        if (known == byPath.end()) known = byPath.emplace(path, decodeAlpha(path)).first;
        return known->second;
    }
};

namespace {
// The goal's mouth along x in the parent's space: from the inner edge of the left post to that of
// the right one, the posts being the outermost painted stretches of the goal picture's middle row.
// The whole picture when it shows no two posts there (or cannot be read).
std::pair<float, float> mouthOf(cocos2d::Sprite* post, const AlphaMask& mask) {
    const cocos2d::Rect box = post->getBoundingBox();
    const cocos2d::Size size = post->getContentSize();
    std::pair<float, float> mouth(box.getMinX(), box.getMaxX());
    if (!mask.readable || !mask.hasAlpha || size.width <= 0) return mouth;
    // Width of one mask column in the sprite's own content units; the two differ when the content
    // size is not the pixel size.
    const float pixel = size.width / static_cast<float>(mask.width);
    const float y = 0.5f * size.height;
    // Samples the centre of a column, hence the added half, so that rounding at a column's edge
    // cannot pick its neighbour.
    auto painted = [&](int column) { return opaqueAt(mask, size, cocos2d::Vec2((static_cast<float>(column) + 0.5f) * pixel, y), kPostAlpha); };
    int left = 0, right = mask.width - 1;
    while (left < mask.width && !painted(left)) ++left;  // the clear margin before the left post
    while (left < mask.width && painted(left)) ++left;   // the left post
    while (right >= 0 && !painted(right)) --right;
    while (right >= 0 && painted(right)) --right;
    // With a single painted stretch, or none, the two scans pass each other. One post at columns 5
    // to 9 leaves left at 10 and right at 4, so the whole picture's width is returned.
    if (left >= right) return mouth;
    const float scale = box.size.width / size.width;
    // left is the first clear column after the left post and right the last clear one before the
    // right post, so right + 1 is the right post's inner edge. With 100 columns over 100 units,
    // unscaled, and posts at 5 to 9 and 90 to 94, left is 10 and right is 89, and the mouth runs
    // from 10 to 90 past the box's left side. The scale carries content units into the parent's
    // space.
    return {box.getMinX() + static_cast<float>(left) * pixel * scale, box.getMinX() + static_cast<float>(right + 1) * pixel * scale};
}
}  // namespace

KittenPlayActivityLayer* KittenPlayActivityLayer::create() { return createActivityLayer<KittenPlayActivityLayer>(); }

KittenPlayActivityLayer::KittenPlayActivityLayer()
    : chrome(std::make_unique<ActivityChrome>(this, kittenValues(), &playCount)), pictures(std::make_unique<KittenPictures>()) {
    // Seconds the kitten takes to cross from one bound to the other. Levels 0 and 1 share 2.0,
    // level 2 takes 1.5 and level 3 takes 1.0, so the kitten speeds up. The value is fixed when
    // the layer is built; a later change of level does not affect this layer.
    legTime = level == 2 ? 1.5f : level == 3 ? 1.0f : 2.0f;
    // The count is read through the callback whenever it is asked for, not copied here. The clamp
    // to zero keeps a negative number from turning into a huge unsigned one.
    chrome->countLives([this] { return static_cast<unsigned>(std::max(0, lives)); });
}

KittenPlayActivityLayer::~KittenPlayActivityLayer() { chrome->leave(); }

// The order matters: takeVisibleArea comes before addChromeElements reads chrome->visible, and
// createLifeContainer needs the scene that addChromeElements creates.
void KittenPlayActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    chrome->takeVisibleArea();
    loadBackGround();
    addChromeElements();
    createLifeContainer();
    chrome->enter();
}

void KittenPlayActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event*) {
    // ballReady is true only between the creation of a ball and its kick, so taps during a flight
    // or its aftermath are ignored and each ball is kicked once.
    if (!ballReady || touches.empty() || !scene) return;
    // Only the first touch counts. It is converted into the scene's space because the goal's
    // mouth, the kitten's home and the ball's position are all kept there.
    shootBall(aimAt(scene->convertToNodeSpace(touches.front()->getLocation())));
}

void KittenPlayActivityLayer::loadBackGround() {
    if (cocos2d::Sprite* background = cocos2d::Sprite::create(asset_background)) {
        background->setPosition(0.5f * cocos2d::Vec2(Utilities::getWinSize().width, Utilities::getWinSize().height));
        DomUtils::setSelector(background, "bg");
        addChild(background, 1);
    }
}

void KittenPlayActivityLayer::addChromeElements() {
    const cocos2d::Size visible = chrome->visible;
    const cocos2d::Size win = Utilities::getWinSize();
    scene = Controls::div::create(visible);
    // A div stands on its lower-left corner: its centre goes to the window's centre.
    scene->setPosition(cocos2d::Vec2(0.5f * (win.width - visible.width), 0.5f * (win.height - visible.height)));
    // Places a picture at the top of the scene and then shifts it by dy. A missing picture is
    // logged and gives nullptr, so callers that go on to use the sprite check it first.
    auto stack = [this](const char* image, float dy) -> cocos2d::Sprite* {
        cocos2d::Sprite* sprite = cocos2d::Sprite::create(image);
        if (!sprite) {
            cocos2d::log("KittenPlayActivityLayer: no picture \"%s\"", image);
            return nullptr;
        }
        scene->addChildToTop(sprite);
        sprite->setPositionY(sprite->getPositionY() + dy);
        return sprite;
    };
    stack(asset_clouds, -5);
    chrome->addNavigation([this] { navigateCallback(); });
    stack(asset_trees, 20);
    stack(asset_goal_boundary, -4);
    if (cocos2d::Sprite* post = stack(asset_goal_post, 140)) {
        DomUtils::setSelector(post, "goalPost");
        // The mouth comes out in the scene's coordinates, because the post is the scene's child
        // and mouthOf works from its bounding box. That makes it directly comparable with a
        // converted tap.
        std::tie(goalLeft, goalRight) = mouthOf(post, pictures->of(post));
    }
    kitten = stack(Utilities::format(asset_left_frame, 0).c_str(), 235);
    if (kitten) {
        kitten->setLocalZOrder(kKittenZOrder);
        DomUtils::setSelector(kitten, "kitten");
        kittenHome = kitten->getPosition();
        if (goalRight <= goalLeft) goalLeft = goalRight = kittenHome.x;  // no goal picture: straight at the middle
        // The walk spans 200 units, 100 to each side of home. At 2.0 seconds a leg that is 100
        // units a second, and at 1.0 second it is 200.
        leftBound = kittenHome - cocos2d::Vec2(100, 0);
        rightBound = kittenHome + cocos2d::Vec2(100, 0);
        // The first second only brings the kitten from home to the left bound. The endless walk
        // starts from a callback because a RepeatForever cannot be a step of a Sequence.
        kitten->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(1.0f, leftBound),
                                                    cocos2d::CallFunc::create([this] { animateKitten(); }), nullptr));
    }
    createBall();

    const cocos2d::Size b = Utilities::getSpriteDimensions(asset_scoreboard);
    auto* board = Controls::div::create(b);
    if (cocos2d::Sprite* image = cocos2d::Sprite::create(asset_scoreboard)) board->addChildInCenter(image);
    auto* top = Controls::div::create(cocos2d::Size(0.5f * b.width, 0.5f * b.height));
    board->addChildToTop(top);
    scoreBox = Controls::div::create(cocos2d::Size(0.5f * b.width, b.height / 6.0f));
    top->addChildInCenter(scoreBox);
    updateScore();
    DomUtils::setSelector(board, "kittenScoreboard");
    scene->addChildToRightBottom(board);
    board->setPositionY(board->getPositionY() - 25);
    board->setScale(0.6f);
    addChild(scene, 2);
}

// Starts the endless walk and expects the kitten to be at leftBound already, since the first leg
// goes right. Each leg pairs a move with its frame animation; if the frames cannot be made, the
// kitten still slides along without them.
void KittenPlayActivityLayer::animateKitten() {
    if (!kitten) return;
    const cocos2d::Size size = kitten->getContentSize();
    const float delay = legTime / 10.0f;
    cocos2d::Animate* right = Utilities::createAnimateFromFrameList(framePaths(asset_right_frame, 0, 10), size, delay, 1, true);
    cocos2d::Animate* left = Utilities::createAnimateFromFrameList(framePaths(asset_left_frame, 0, 10), size, delay, 1, true);
    cocos2d::FiniteTimeAction* toRight = cocos2d::MoveTo::create(legTime, rightBound);
    cocos2d::FiniteTimeAction* toLeft = cocos2d::MoveTo::create(legTime, leftBound);
    if (right) toRight = cocos2d::Spawn::create(toRight, right, nullptr);
    if (left) toLeft = cocos2d::Spawn::create(toLeft, left, nullptr);
    auto* walk = cocos2d::RepeatForever::create(cocos2d::Sequence::create(toRight, toLeft, nullptr));
    walk->setTag(kWalkTag);
    kitten->runAction(walk);
}

// Brings on the next ball, or ends the level when the lives are used up. It is called once while
// the scene is built and again at the end of each caught ball or goal, after the old ball has been
// removed.
void KittenPlayActivityLayer::createBall() {
    if (lives <= 0) {
        // The level is over: footballs rain, the letter k is said, and the next level comes.
        auto say = [this](const char* id) { return cocos2d::CallFunc::create([this, id] { playAudioEffect(id); }); };
        // The waits add up to 4.1 seconds before replayActivity. ballReady stays false from the
        // last kick, so taps do nothing meanwhile, and the return below skips the kitten's resume,
        // so it stands still.
        runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([this] { showCompleteEffect(); }), cocos2d::DelayTime::create(0.7f),
                                            say("alphabet_k"), cocos2d::DelayTime::create(0.7f), say("alphabet_phonic_k"),
                                            cocos2d::DelayTime::create(0.7f), say("animal_kitten"), cocos2d::DelayTime::create(2.0f),
                                            cocos2d::CallFunc::create([this] { replayActivity(); }), nullptr));
        return;
    }
    ball = cocos2d::Sprite::create(asset_football);
    if (!ball) {
        cocos2d::log("KittenPlayActivityLayer: no football picture \"%s\"", asset_football);
        ballReady = false;
        return;
    }
    ballReady = true;
    DomUtils::setSelector(ball, "football");
    // A zero ballStart means that no ball has been placed yet. The first one is laid out by the
    // scene, raised by 10 and its position remembered; later ones are put straight at that spot.
    if (ballStart == cocos2d::Vec2::ZERO) {
        scene->addChildToBottom(ball);
        ball->setPositionY(ball->getPositionY() + 10);
        ballStart = ball->getPosition();
        ball->setLocalZOrder(kBallZOrder);
    } else {
        ball->setPosition(ballStart);
        scene->addChild(ball, kBallZOrder);
    }
    // Undoes the pause made in detectCollision, so the walk goes on from where the kitten was
    // stopped.
    if (kitten) kitten->resume();
}

// Turns a tap into the point where the ball will stop: the tap's x, held inside the goal's mouth,
// at the height of the kitten's home. The tap's own height is ignored.
cocos2d::Vec2 KittenPlayActivityLayer::aimAt(const cocos2d::Vec2& tap) const {
    // Half the ball's width as it will be on arrival, so that its edge, not just its centre, stays
    // between the posts. A ball 80 wide gives 30, and a mouth from 100 to 400 then allows 130 to
    // 370; a tap at 50 is moved to 130.
    const float half = ball ? 0.5f * kArrivalScale * ball->getContentSize().width : 0.0f;
    const float left = goalLeft + half, right = goalRight - half;
    // std::clamp requires its lower bound not to exceed the upper one, so a mouth narrower than
    // the ball gets its middle instead. From 100 to 140 with a half of 30, the bounds would be 130
    // and 110, and the ball goes to 120. This also covers a mouth shrunk to the single point at
    // the kitten's home.
    const float x = left <= right ? std::clamp(tap.x, left, right) : 0.5f * (goalLeft + goalRight);
    return cocos2d::Vec2(x, kittenHome.y);
}

// Move, shrink and one full turn run together for 0.8 seconds, and only then is the collision
// tested. What the kitten does during the flight therefore matters only through where it stands at
// the end.
void KittenPlayActivityLayer::shootBall(const cocos2d::Vec2& target) {
    if (!ballReady || !ball) return;
    ballReady = false;
    Services::AudioManager::getInstance()->playAudioFromId("effect_ball_kick");
    ball->runAction(cocos2d::Sequence::create(cocos2d::Spawn::create(cocos2d::MoveTo::create(0.8f, target),
                                                                     cocos2d::ScaleTo::create(0.8f, kArrivalScale),
                                                                     cocos2d::RotateBy::create(0.8f, 360.0f), nullptr),
                                              cocos2d::CallFunc::create([this] { detectCollision(); }), nullptr));
}

// Decides the kick once the ball has stopped, then shows the happy or the sad kitten for about a
// second before createBall carries on.
void KittenPlayActivityLayer::detectCollision() {
    if (!kitten || !ball) return;
    // Pausing freezes both the position and the current frame, so the pixel test and the placing
    // of the happy or sad kitten use the same stance. Hiding does not affect the bounding box or
    // the texture that the test reads.
    kitten->pause();
    kitten->setVisible(false);
    // The callbacks below capture this pointer rather than reading the ball member, so they remove
    // the sprite that was actually kicked even if the member has changed by then.
    cocos2d::Sprite* kicked = ball;
    // The kitten catches the ball where the child sees them meet: a painted pixel of the ball on a
    // painted pixel of the kitten as it stands now. A goal leaves the ball where it stopped, with
    // the sad kitten drawn in the walking one's place, and that kitten spreads wider than the
    // walking one: a ball it would be drawn over was reached, and is caught too. Only a ball clear
    // of both went in.
    const cocos2d::Rect kittenBox = kitten->getBoundingBox();
    const cocos2d::Rect ballBox = ball->getBoundingBox();
    const AlphaMask& ballMask = pictures->of(ball);
    bool caught = picturesMeet(pictures->of(kitten), kittenBox, ballMask, ballBox);
    // Each sad frame is laid over the walking kitten's box, and one meeting is enough to count as
    // a catch. The loop stops at the first, so a ball already caught by the walking kitten costs
    // no further tests.
    for (const std::string& sadPath : framePaths(asset_sad_frame, 0, 9)) {
        if (caught) break;
        caught = picturesMeet(pictures->of(sadPath), kittenBox, ballMask, ballBox);
    }
    const cocos2d::Size size = kitten->getContentSize();
    if (caught) {
        cocos2d::log("goal miss");
        lives = std::max(0, lives - 1);
        updateLifeContainer();
        cocos2d::Sprite* happy = cocos2d::Sprite::create(Utilities::format(asset_happy_frame, 0));
        if (happy) {
            happy->setPosition(kitten->getPosition());
            DomUtils::setSelector(happy, "happyKitten");
            scene->addChild(happy, kKittenZOrder);
            if (cocos2d::Animate* frames = Utilities::createAnimateFromFrameList(framePaths(asset_happy_frame, 0, 11), size, 0.1f, 1, true))
                happy->runAction(frames);
        }
        Services::AudioManager::getInstance()->playAudioFromId("effect_cat_happy");
        // The return flight is started as a separate action on the same ball and takes 0.5
        // seconds, so the 1.2 second wait lets it finish before the ball is removed.
        kicked->runAction(cocos2d::Sequence::create(
            cocos2d::CallFunc::create([this] { kickBackFootBall(); }),
            cocos2d::CallFunc::create([this] { playAudioEffect("effect_ball_kick"); }), cocos2d::DelayTime::create(1.2f),
            cocos2d::CallFunc::create([this, happy, kicked] {
                kitten->setVisible(true);
                if (happy) happy->removeFromParentAndCleanup(true);
                kicked->removeFromParentAndCleanup(true);
                // Clears the member before createBall, so that it does not go on pointing at a
                // sprite that has left the scene.
                if (ball == kicked) ball = nullptr;
                createBall();
            }),
            nullptr));
        return;
    }
    ++score;
    updateScore();
    cocos2d::Sprite* sad = cocos2d::Sprite::create(Utilities::format(asset_sad_frame, 0));
    if (sad) {
        sad->setPosition(kitten->getPosition());
        DomUtils::setSelector(sad, "sadKitten");
        scene->addChild(sad, kKittenZOrder);
        if (cocos2d::Animate* frames = Utilities::createAnimateFromFrameList(framePaths(asset_sad_frame, 0, 9), size, 0.1f, 1, true))
            sad->runAction(frames);
    }
    Services::AudioManager::getInstance()->playAudioFromId("effect_cat_sad");
    // Below the sad kitten's 100, so the ball that went in is drawn behind it.
    kicked->setLocalZOrder(99);
    kicked->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.2f), cocos2d::CallFunc::create([this, sad, kicked] {
                                                    if (sad) sad->removeFromParentAndCleanup(true);
                                                    kitten->setVisible(true);
                                                    kicked->removeFromParentAndCleanup(true);
                                                    if (ball == kicked) ball = nullptr;
                                                    createBall();
                                                }),
                                                nullptr));
    cocos2d::log("goal hit");
}

void KittenPlayActivityLayer::kickBackFootBall() {
    if (!ball) return;
    // Sends the ball to a point 300 below the kitten's home while it grows back from its arrival
    // scale to full size.
    ball->runAction(cocos2d::Spawn::create(cocos2d::MoveTo::create(0.5f, cocos2d::Vec2(kittenHome.x, kittenHome.y - 300)),
                                           cocos2d::ScaleTo::create(0.5f, 1.0f), nullptr));
}

void KittenPlayActivityLayer::createLifeContainer() {
    const cocos2d::Size heart = Utilities::getSpriteDimensions(asset_heart);
    // Room for the full set of hearts with one unit between neighbours: three hearts 40 wide need
    // 122. The width is based on maxLives, so it does not shrink as lives are lost.
    lifeContainer = Controls::div::create(cocos2d::Size(maxLives * heart.width + (maxLives - 1), heart.height));
    lifeContainer->setItemMargin(1, 0);
    DomUtils::setSelector(lifeContainer, "lifeContainer");
    fillLifeContainer();
    scene->reset();
    scene->addChildToBottomLeft(lifeContainer);
    lifeContainer->setPosition(lifeContainer->getPosition() + cocos2d::Vec2(kCornerMargin, kCornerMargin));
}

void KittenPlayActivityLayer::fillLifeContainer() {
    for (int i = 0; i < lives; ++i) {
        // One heart for each life left, numbered from life_1. The first picture that cannot be
        // made ends the loop, leaving the row short.
        cocos2d::Sprite* heart = cocos2d::Sprite::create(asset_heart);
        if (!heart) return;
        DomUtils::setSelector(heart, Utilities::format("life_{0}", i + 1));
        lifeContainer->addChildToLeft(heart);
    }
}

// Rebuilds the row from the current lives, so the caller lowers the count first. The container
// itself stays where createLifeContainer put it.
void KittenPlayActivityLayer::updateLifeContainer() {
    if (!lifeContainer) return;
    lifeContainer->reset();
    lifeContainer->removeAllChildrenWithCleanup(true);
    fillLifeContainer();
}

void KittenPlayActivityLayer::updateScore() {
    if (!scoreBox) return;
    // The old label goes before the new one is added; otherwise the numbers would pile up on each
    // other.
    scoreBox->removeAllChildrenWithCleanup(true);
    if (cocos2d::Label* label = Controls::QvLabel::createQuizTextLabel(Utilities::itos(score), kScoreFontSize)) {
        DomUtils::setSelector(label, "kittenScore");
        scoreBox->addChildInCenter(label);
    }
}

void KittenPlayActivityLayer::showCompleteEffect() {
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    Arcade::addEndSnow(this, asset_snow, cocos2d::Vec2(0.5f * visible.width, visible.height), 40.0f, 200);
}

void KittenPlayActivityLayer::replayActivity() {
    // Levels run 0, 1, 2, 3 and back to 0. The step comes before the replay because the
    // constructor picks the walking speed from level. Wrapping to 0 means that all four are done,
    // and the layer then navigates back unless the retry flag is set.
    level = (level + 1) % 4;
    if (level != 0) {
        chrome->replay();
        return;
    }
    if (!Common::AdsManager::getInstance()->getRetryFlag()) Services::Navigator::navigateBack();
}

void KittenPlayActivityLayer::navigateCallback() { chrome->navigateBack(); }

void KittenPlayActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp
