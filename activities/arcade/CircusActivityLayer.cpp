#include "Playfold/CircusActivityLayer.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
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
#include "framework/ActivityParts.h"
#include "framework/TapSign.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {

const char* const asset_background = "activities/lion_activity/backgroud.png";
const char* const asset_rope = "activities/lion_activity/rope.png";
const char* const asset_format_lion = "activities/lion_activity/lion/lion_{0}.png";
const char* const asset_format_ring_left = "activities/lion_activity/ring/ring_left/left_ring_{0}.png";
const char* const asset_format_ring_right = "activities/lion_activity/ring/ring_right/ring_right_{0}.png";
const char* const asset_score_bg = "activities/lion_activity/scoreboard.png";
const char* const asset_lives = "activities/lion_activity/lion_icon.png";
const char* const asset_life_board = "activities/lion_activity/life_board.png";
const char* const asset_mouse = "activities/lion_activity/mouse.png";
const char* const asset_lion_jump = "activities/lion_activity/lion_jump.png";
const char* const asset_level_up = "activities/lion_activity/level_up.png";
const char* const asset_replay = "activities/road_crossing_activity/button_replay.png";
const char* const sound_jump = "activities/lion_circus_activity/jump.mp3";
const char* const sound_crash = "activities/lion_circus_activity/crash.mp3";
const char* const collisionCheckKey = "collision_check";
const char* const completeKey = "scheduleCompleteCallBack";
const char* const miceKey = "createMouseCallBack";
const char* const jumpScoreKey = "jumpScoreCallBack";

constexpr int kBoxArmedTag = 1111;  // a collision box that can hurt
constexpr int kBoxSpentTag = 5555;  // ... that has hurt in its current pass
constexpr int kRunTag = 4096;
constexpr int kJumpTag = 1234;
constexpr int kScrollTag = 2048;
constexpr float kScrollSpeed = 100.0f;
constexpr float kMouseSpeed = 150.0f;
// How long the lion runs on unhurt after a jump before the jump's points come: about the time a
// ring's burning edge takes to pass under it. A lion that comes down onto a ring or a mouse, or just
// in front of one, is hit within it: the child sees that jump fail.
constexpr float kLandingGrace = 0.5f;
// Seconds from the first picture until the first ring reaches the lion: time for a child to see it
// coming and tap.
constexpr float kFirstRingTime = 3.5f;

// The game's state over its two rounds: each round is a fresh layer.
unsigned currentScore = 0;
int replayCount = 0;
int stageIndex = 0;  // 0 fire rings, 1 tightrope and mice
int playCounter = 0;
const Arcade::RoundStateReset resetRound([] {
    currentScore = 0;
    replayCount = 0;
    stageIndex = 0;
    playCounter = 0;
});

ChromeValues circusValues() {
    ChromeValues v;
    v.className = "CircusActivityLayer";
    v.music = "activities/lion_circus_activity/circus_background.mp3";
    v.musicVolume = 0.4f;
    v.bannerId = "QVAdId_LionCircus_Top";
    v.group = InterstitialGroup::PlayCount;
    v.highScoreKey = "CircusActivityLayerHighScore";
    v.heartSlots = 0;
    v.lives = 5;
    v.digitCount = 3;
    return v;
}

// A plain node as a part's collision box: `size` with its lower-left corner at `at` in the part.
void addCollisionBox(cocos2d::Node* part, const cocos2d::Size& size, const cocos2d::Vec2& at) {
    cocos2d::Node* box = cocos2d::Node::create();
    box->setContentSize(size);
    box->setPosition(at);
    DomUtils::setSelector(box, "collisionNode");
    box->setTag(kBoxArmedTag);
    part->addChild(box);
}

}  // namespace

CircusActivityLayer* CircusActivityLayer::create() { return createActivityLayer<CircusActivityLayer>(); }

CircusActivityLayer::CircusActivityLayer() : chrome(std::make_unique<ActivityChrome>(this, circusValues(), &playCounter)) {
    chrome->countLives();
}

CircusActivityLayer::~CircusActivityLayer() {
    chrome->score = currentScore;
    bool gameComplete = false;
    if (roundWon) {
        stageIndex = (stageIndex + 1) % 2;
        gameComplete = stageIndex == 0;
    } else if (playAgain) {
        // The rope round again, from the score the rings earned.
        replayCount = 1;
        currentScore = scoreAtStart;
    } else {
        replayCount = 0;
        stageIndex = 0;
    }
    // A finished game makes the interstitial due even below the play count.
    if (gameComplete && chrome->fullScreenAdsEnabled && !chrome->replayed && !chrome->interstitialDue()) chrome->showInterstitialAd();
    cocos2d::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
    chrome->leave();
    movingNodes.clear();
}

void CircusActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    if (replayCount == 0) currentScore = 0;
    scoreAtStart = currentScore;
    loadView();
    chrome->enter();
    // The last round of a game has its interstitial ready for the way out.
    if (stageIndex == 1 && chrome->fullScreenAdsEnabled && !chrome->interstitialAd) chrome->createInterstitialAd();
}

// Only a finished touch makes the lion jump.
void CircusActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    tapSignTapped(this);
    lionJump();
}

void CircusActivityLayer::loadView() {
    chrome->takeVisibleArea();
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    loadBackGround(asset_background);
    loadLives();
    addChromeElements();
    lionPosition = cocos2d::Vec2(o.x + 0.1f * v.width, o.y + 0.15f * v.height);
    if (stageIndex == 0) {
        createFireRings();
        lionPosition.y = o.y + 0.25f * v.height;
    } else {
        // The lion runs on the rope: its feet on the rope's top.
        lionPosition.y = ropeTop() + 0.5f * Utilities::getSpriteDimensions(Utilities::format(asset_format_lion, 0)).height;
        createRope();
    }
    createAndAnimateLion(lionPosition);
    schedule([this](float dt) { updateTick(dt); }, 0.1f, collisionCheckKey);
    chrome->scheduleBoardSwitch();
    // Nothing says what a tap does: a hand taps over the lion's head from the start, and again when
    // the child waits while a ring or a mouse comes, until the child taps.
    addTapSign(this, {lion, {}, false, [this] { return tapSignAbove(lion); }, [this] { return !chrome->gameOver; }, nullptr,
                      [this] { return somethingComes(); }});
    // Nothing comes at the lion before the child's first tap: the rings (with the floor they stand
    // on) wait, and so do the mice and the stage's clock.
    auto start = [this] {
        if (stageIndex == 0) {
            moveParts("backgroundPart", kScrollSpeed, backgroundGrid);
            moveParts("rightPart", kScrollSpeed, partsGrid);
            moveParts("leftPart", kScrollSpeed, partsGrid);
        } else {
            scheduleMice();
        }
        scheduleOnce([this](float) { callComplete(true); }, stageIndex == 0 ? 30.0f : 50.0f, completeKey);
    };
    if (!holdUntilFirstTap(this, start)) {
        start();
    } else if (stageIndex == 0) {
        for (const char* selector : {"backgroundPart", "rightPart", "leftPart"})
            for (cocos2d::Node* part : DomUtils::querySelectorAll(this, selector)) part->stopActionByTag(kScrollTag);
    }
}

// Whether a ring's burning edge or a mouse that can still hurt has come into the window ahead of the
// lion.
bool CircusActivityLayer::somethingComes() {
    for (cocos2d::Node* box : DomUtils::querySelectorAll(this, "collisionNode"))
        if (box->getTag() == kBoxArmedTag && comesAtRunner(lion, box, false)) return true;
    return false;
}

void CircusActivityLayer::loadBackGround(const std::string& path) {
    const cocos2d::Size size = Utilities::getSpriteDimensions(path);
    if (size.width <= 0) {
        cocos2d::log("CircusActivityLayer: no background \"%s\"", path.c_str());
        return;
    }
    const cocos2d::Vec2 o = chrome->origin;
    backgroundGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(o.x - size.width, o.y, 3 * size.width, size.height),
                                                                Controls::LayoutGrid::Kind6, 1, 3);
    if (!backgroundGrid) return;
    for (const cocos2d::Vec2& place : backgroundGrid->locations) {
        cocos2d::Sprite* part = cocos2d::Sprite::create(path);
        if (!part) return;
        part->setPosition(place);
        DomUtils::setSelector(part, "backgroundPart");
        addChild(part, 1);
    }
    moveParts("backgroundPart", kScrollSpeed, backgroundGrid);
}

void CircusActivityLayer::moveParts(const std::string& selector, float speed, Controls::GridSchema* grid, float wrapBeyond) {
    if (!grid || grid->locations.empty()) return;
    const cocos2d::Vec2 first = grid->locations.front();
    const cocos2d::Vec2 last = grid->locations.back() + cocos2d::Vec2(wrapBeyond, 0);
    for (cocos2d::Node* part : DomUtils::querySelectorAll(this, selector)) {
        const cocos2d::Vec2 p = part->getPosition();
        auto* wrap = cocos2d::Repeat::create(
            cocos2d::Sequence::create(cocos2d::MoveTo::create(0.0f, last), cocos2d::CallFunc::create([this, part] { resetCollisionNode(part); }),
                                      cocos2d::MoveTo::create(travelTime(last, first, speed), first), nullptr),
            2147483646u);
        auto* scroll = cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(p, first, speed), first), wrap, nullptr);
        scroll->setTag(kScrollTag);
        part->stopActionByTag(kScrollTag);
        part->runAction(scroll);
        if (std::find(movingNodes.begin(), movingNodes.end(), part) == movingNodes.end()) movingNodes.push_back(part);
    }
}

void CircusActivityLayer::createFireRings() {
    const cocos2d::Size ring = Utilities::getSpriteDimensions(Utilities::format(asset_format_ring_left, 0));
    if (ring.width <= 0) {
        cocos2d::log("CircusActivityLayer: no ring pictures, the ring has no rings");
        return;
    }
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    partsGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(o.x - 0.5f * v.width, o.y + 0.19f * v.height, 2 * v.width, ring.height),
                                                           Controls::LayoutGrid::Kind6, 1, 3);
    if (!partsGrid || partsGrid->locations.empty()) return;
    // The rings start further right than their places, the one ahead of the lion far enough that it
    // takes kFirstRingTime to come round: the first ring gives the child time. A place behind the
    // lion would wrap round at once: its ring starts as far beyond the last place.
    const float lionX = lionPosition.x;
    float shift = 0;
    for (const cocos2d::Vec2& place : partsGrid->locations) {
        if (place.x > lionX) {
            shift = std::max(0.0f, lionX + kFirstRingTime * kScrollSpeed - place.x);
            break;
        }
    }
    const cocos2d::Vec2 last = partsGrid->locations.back();
    for (const cocos2d::Vec2& place : partsGrid->locations) {
        cocos2d::Sprite* back = cocos2d::Sprite::create(Utilities::format(asset_format_ring_left, 0));
        cocos2d::Sprite* front = cocos2d::Sprite::create(Utilities::format(asset_format_ring_right, 0));
        if (!back || !front) return;
        const cocos2d::Vec2 start = (place.x > lionX ? place : last) + cocos2d::Vec2(shift, 0);
        back->setPosition(start);
        DomUtils::setSelector(back, "leftPart");
        addChild(back, 10);
        front->setPosition(start);
        DomUtils::setSelector(front, "rightPart");
        addChild(front, 30);
        // The ring's burning lower edge: the bottom of its rim, under the middle of the ring where
        // its two halves meet. The lion clears it when its feet pass over that edge.
        const cocos2d::Size size = back->getContentSize();
        addCollisionBox(back, cocos2d::Size(0.16f * size.width, 0.12f * size.height), cocos2d::Vec2(0.42f * size.width, 0));
        if (cocos2d::Animate* fire = frameAnimation(asset_format_ring_left, Arcade::frameRange(0, 21), 0.1f, false))
            back->runAction(cocos2d::RepeatForever::create(fire));
        if (cocos2d::Animate* fire = frameAnimation(asset_format_ring_right, Arcade::frameRange(0, 21), 0.1f, false))
            front->runAction(cocos2d::RepeatForever::create(fire));
    }
    moveParts("rightPart", kScrollSpeed, partsGrid);
    moveParts("leftPart", kScrollSpeed, partsGrid);
}

void CircusActivityLayer::resetCollisionNode(cocos2d::Node* part) {
    if (cocos2d::Node* box = DomUtils::querySelector(part, "collisionNode")) box->setTag(kBoxArmedTag);
}

float CircusActivityLayer::ropeTop() const {
    return chrome->origin.y + 0.3f * chrome->visible.height + Utilities::getSpriteDimensions(asset_rope).height;
}

// The rope is a belt of pieces laid end to end from one piece left of the window: a piece that
// leaves on the left comes back one piece after the last, so the rope always runs from edge to edge
// of the window, under the lion and under every mouse coming along it.
void CircusActivityLayer::createRope() {
    const cocos2d::Size rope = Utilities::getSpriteDimensions(asset_rope);
    if (rope.width <= 0) {
        cocos2d::log("CircusActivityLayer: no rope picture \"%s\"", asset_rope);
        return;
    }
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    // Enough pieces that the window is covered while the whole belt moves on by one piece.
    const int pieces = std::max(6, static_cast<int>(std::ceil(v.width / rope.width)) + 1);
    partsGrid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(o.x - rope.width, o.y + 0.3f * v.height, pieces * rope.width, rope.height), Controls::LayoutGrid::Kind6, 1, pieces);
    if (!partsGrid) return;
    for (const cocos2d::Vec2& place : partsGrid->locations) {
        cocos2d::Sprite* part = cocos2d::Sprite::create(asset_rope);
        if (!part) return;
        part->setPosition(place);
        DomUtils::setSelector(part, "ropePart");
        addChild(part, 10);
    }
    moveParts("ropePart", kScrollSpeed, partsGrid, rope.width);
}

void CircusActivityLayer::scheduleMice() {
    schedule([this](float) { createMouse(); }, 3.0f, miceKey);
}

void CircusActivityLayer::createMouse() {
    cocos2d::Sprite* mouse = cocos2d::Sprite::create(asset_mouse);
    if (!mouse) {
        cocos2d::log("CircusActivityLayer: no mouse picture \"%s\"", asset_mouse);
        return;
    }
    const cocos2d::Size size = mouse->getContentSize();
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    const float y = ropeTop() + 0.5f * size.height;  // on the rope: the picture ends at the mouse's paws
    mouse->setPosition(cocos2d::Vec2(o.x + v.width + size.width + Utilities::getRandomNumberWithinRange(0, 80), y));
    DomUtils::setSelector(mouse, "circusMouse");
    addChild(mouse, 15);
    // The mouse as it is drawn: the middle of its picture, from its feet to its ears.
    addCollisionBox(mouse, cocos2d::Size(0.7f * size.width, size.height), cocos2d::Vec2(0.15f * size.width, 0));
    const cocos2d::Vec2 target(o.x - size.width - Utilities::getRandomNumberWithinRange(0, 80), y);
    mouse->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(mouse->getPosition(), target, kMouseSpeed), target),
                                               cocos2d::CallFunc::create([this, mouse] { disposeMouse(mouse); }), nullptr));
    movingNodes.push_back(mouse);
}

void CircusActivityLayer::disposeMouse(cocos2d::Node* mouse) {
    movingNodes.erase(std::remove(movingNodes.begin(), movingNodes.end(), mouse), movingNodes.end());
    mouse->stopAllActions();
    mouse->removeFromParentAndCleanup(true);
}

void CircusActivityLayer::createAndAnimateLion(const cocos2d::Vec2& position) {
    lion = cocos2d::Sprite::create(Utilities::format(asset_format_lion, 0));
    if (!lion) {
        cocos2d::log("CircusActivityLayer: no lion picture, nothing to play");
        return;
    }
    lion->setPosition(position);
    DomUtils::setSelector(lion, "lion");
    lion->setName("running");
    addChild(lion, 20);
    runningAnimation();
}

void CircusActivityLayer::runningAnimation() {
    if (!lion) return;
    if (cocos2d::Animate* run = frameAnimation(asset_format_lion, Arcade::frameRange(0, 6), 0.1f, false)) {
        auto* forever = cocos2d::RepeatForever::create(run);
        forever->setTag(kRunTag);
        lion->runAction(forever);
    }
    if (std::find(movingNodes.begin(), movingNodes.end(), lion) == movingNodes.end()) movingNodes.push_back(lion);
}

void CircusActivityLayer::lionJump() {
    if (!lion || chrome->gameOver || lion->getName() == "jumping" || runsAction(lion, kJumpTag)) return;
    const auto running = std::find(movingNodes.begin(), movingNodes.end(), lion);
    if (running != movingNodes.end()) {
        lion->stopActionByTag(kRunTag);
        movingNodes.erase(running);
    }
    if (cocos2d::Texture2D* jump = cocos2d::Director::getInstance()->getTextureCache()->addImage(asset_lion_jump)) lion->setTexture(jump);
    // A jump scores its 3 points once the lion has landed and run on unhurt for a moment: a jump
    // that a ring or a mouse hits, in the air or as the lion comes down, scores nothing.
    settleJump();
    jumpHurt = false;
    auto* leap = cocos2d::Sequence::create(cocos2d::JumpTo::create(1.2f, lionPosition, 50, 1), cocos2d::CallFunc::create([this] { landed(); }),
                                           nullptr);
    leap->setTag(kJumpTag);
    lion->runAction(leap);
    lion->setName("jumping");
    Services::AudioManager::getInstance()->playAudioFromFile(sound_jump);
}

void CircusActivityLayer::landed() {
    jumpFinish();
    jumpLanded = true;
    // After the end of the round (its time ran out during the jump) the lion stands still with
    // everything else, and nothing can hurt it any more.
    if (chrome->gameOver) {
        settleJump();
        return;
    }
    runningAnimation();
    scheduleOnce([this](float) { settleJump(); }, kLandingGrace, jumpScoreKey);
}

void CircusActivityLayer::settleJump() {
    if (!jumpLanded) return;
    jumpLanded = false;
    unschedule(jumpScoreKey);
    if (jumpHurt) return;
    currentScore += 3;
    updateScoreBoard();
}

void CircusActivityLayer::jumpFinish() {
    if (lion) lion->setName("running");
}

void CircusActivityLayer::updateTick(float) { detectCollision(); }

void CircusActivityLayer::detectCollision() {
    if (!lion || chrome->gameOver) return;
    // The lion and the box as they are drawn. Boxes taken with both anchors at the lower-left corner
    // would put the lion's box half its size ahead of the lion and above it: a ring would hit the
    // lion while it was still in front of its face.
    const cocos2d::Rect lionBox = DomUtils::getWorldBoundingBox(lion);
    for (cocos2d::Node* box : DomUtils::querySelectorAll(this, "collisionNode")) {
        if (box->getTag() == kBoxSpentTag) return;
        const float overlap = DomUtils::rectSrcOverlapPercentage(lionBox, DomUtils::getWorldBoundingBox(box));
        if (overlap > 4) {
            cocos2d::log("OverlapPercentage %f", overlap);
            characterHit(lion);
            box->setTag(kBoxSpentTag);
            return;
        }
    }
}

void CircusActivityLayer::characterHit(cocos2d::Node* hitLion) {
    if (chrome->gameOver || chrome->lives == 0) return;
    Services::AudioManager::getInstance()->playAudioFromFile(sound_crash);
    if (hitLion->getName() == "jumping" || jumpLanded) jumpHurt = true;
    blinkTwice(hitLion);
    chrome->lives -= 1;
    Arcade::showLives(this, chrome->lives);
    if (chrome->lives == 0) {
        hitLion->stopAllActions();
        showReplayButton();
    }
}

void CircusActivityLayer::callComplete(bool won) {
    if (chrome->gameOver) return;
    settleJump();  // a jump that landed unhurt just before the end keeps its points
    chrome->score = currentScore;
    chrome->over();
    for (cocos2d::Node* node : movingNodes) node->stopAllActions();
    if (lion) {
        if (cocos2d::Texture2D* still = cocos2d::Director::getInstance()->getTextureCache()->addImage(Utilities::format(asset_format_lion, 0)))
            lion->setTexture(still);
    }
    if (!won) return;
    roundWon = true;
    const bool lastRound = stageIndex == 1;
    runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([this] { showSuccessfullEffect(); }), cocos2d::DelayTime::create(3.0f),
                                        cocos2d::CallFunc::create([this, lastRound] {
                                            if (lastRound)
                                                showReplayButton();
                                            else
                                                replayActivity();
                                        }),
                                        nullptr));
}

void CircusActivityLayer::showReplayButton() {
    callComplete(false);
    // One button, however the round came to its end.
    if (DomUtils::querySelector(this, "replayButton")) return;
    const cocos2d::Size button = Utilities::getSpriteDimensions(asset_replay);
    const cocos2d::Vec2 at = chrome->origin + cocos2d::Vec2(0.5f * chrome->visible.width, 0.5f * chrome->visible.height + 0.5f * button.height);
    addReplayButton(this, asset_replay, at, [this] { replayActivity(); });
}

void CircusActivityLayer::showSuccessfullEffect() {
    const cocos2d::Vec2 centre = chrome->origin + cocos2d::Vec2(0.5f * chrome->visible.width, 0.5f * chrome->visible.height);
    if (cocos2d::Sprite* panel = Arcade::fadeInPanel(this, asset_level_up, "levelUp", centre, 550))
        Arcade::addEndSnow(panel, asset_lives, panel->convertToNodeSpace(cocos2d::Vec2(0.3f * chrome->visible.width, chrome->visible.height)), 40,
                           1);
    Arcade::speakAfterPauses(this, {"alphabet_l", "alphabet_phonic_l", "animal_lion"}, 0.7f, false);
}

// The replay button plays again: after a lost first round and after a won game, a fresh game; after
// a lost second round, the second round again, from the score the first round earned (a child who
// has cleared the rings need not clear them again); after a won first round (no button) the second
// round. The page reloads either way; the old layer's destructor sets the rounds' state the new
// layer reads.
void CircusActivityLayer::replayActivity() {
    playAgain = !roundWon && stageIndex == 1;
    replayCount = (replayCount + 1) % 2;
    chrome->replayed = true;
    Services::Navigator::reloadCurrentPage();
}

void CircusActivityLayer::navigateCallback() { chrome->navigateBack(); }

void CircusActivityLayer::loadLives() {
    const cocos2d::Size b = Utilities::getSpriteDimensions(asset_life_board);
    Arcade::LifeBoardStyle style;
    style.boardImage = asset_life_board;
    style.icon = asset_lives;
    style.colour = "fbff00";
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    Arcade::addLifeBoard(this, style,
                         cocos2d::Vec2(o.x + v.width - 0.72f * b.width, o.y + v.height - 0.5f * b.height - Utilities::getNavButtonsYOffset()),
                         chrome->lives);
}

void CircusActivityLayer::addChromeElements() {
    chrome->addNavigation([this] { navigateCallback(); });
    DigitBoardStyle style;
    style.selector = "scoreboard";
    style.image = asset_score_bg;
    style.labelColour = "ffffff";
    style.digitColour = cocos2d::Color3B::WHITE;
    style.labelAt = cocos2d::Vec2(0.5f, 0.3f);
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    // Under the lives board (flush with the top, below the navigation's offset), a twentieth of its
    // own height apart: the two boards never overlap whatever their pictures' heights.
    const float livesBottom = o.y + v.height - Utilities::getNavButtonsYOffset() - Utilities::getSpriteDimensions(asset_life_board).height;
    chrome->addDigitBoard(style, [o, v, livesBottom](cocos2d::Sprite* board) {
        const cocos2d::Size b = board->getContentSize();
        return cocos2d::Vec2(o.x + v.width - 0.5f * b.width, livesBottom - 0.55f * b.height);
    });
    chrome->score = currentScore;
}

void CircusActivityLayer::updateScoreBoard() {
    chrome->score = currentScore;
    chrome->refreshBoard();
}

void CircusActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp
