#include "Playfold/ArcheryActivityLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "arcade/ArcadeParts.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "renderer/TextureCache.h"
#include "framework/ActivityParts.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {

const char* const asset_arrow_format = "common/arrow_set1/archery_arrow_{0}.png";
const char* const asset_object_format = "common/chrome/quiz/archery_{0}_on_tree_{1}.png";
const char* const asset_object_hit_format = "common/chrome/quiz/archery_apple_on_ground_{0}.png";
const char* const asset_object_hit_bullsEye1 = "common/chrome/quiz/archery_{0}_split_1.png";
const char* const asset_object_hit_bullsEye2 = "common/chrome/quiz/archery_{0}_split_2.png";
const char* const asset_background_format = "common/backgrounds/background_fullbleed/background_archery_{0}.png";
const char* const asset_tree_format = "common/chrome/tree/tree_{0}_{1}.png";
const char* const asset_score_bg = "common/chrome/quiz/scoreboard_archery.png";
const char* const asset_success = "common/backgrounds/background_fullbleed/archery_success_background.png";
const char* const asset_failure = "common/backgrounds/background_fullbleed/archery_failed_background.png";
const char* const collisionCheckKey = "collision_check";

constexpr int kArrowMoveTag = 1024;
constexpr int kTargetTag = 4000;  // + the picture variant
constexpr int kFallenTag = 5555;
constexpr int kStageCount = 9;
constexpr int kEndlessStage = 8;
constexpr float kShotSpeed = 350.0f;
constexpr float kCheckStep = 8.0f;  // points; well under the smallest fruit's width
constexpr float kBoardScale = 0.55f;

// The game's state over its rounds: each round is a fresh layer.
unsigned currentScore = 0;
int replayCount = 0;
int stageIndex = 0;
int playCounter = 0;
const Arcade::RoundStateReset resetRound([] {
    currentScore = 0;
    replayCount = 0;
    stageIndex = 0;
    playCounter = 0;
});

// One stage: its fruit, the index of its arrow scale (-1 keeps the construction value), its speed
// factor, background, tree number ("" none) and instrumentation code (0 none).
struct Stage {
    const char* fruit;
    int scaleIndex;
    float speedFactor;
    const char* background;
    const char* tree;
    int instrumentation;
};
const Stage kStages[kStageCount] = {
    {"apple", 0, 1.0f, "2", "", 0},           {"apple", 0, 1.1f, "2", "", 0},     {"apricot", 1, 1.0f, "2", "", 3521},
    {"avocado", 0, 1.2f, "2", "1", 0},        {"apricot", 1, 1.0f, "4", "1", 3522}, {"avocado", -1, 1.0f, "5", "1", 0},
    {"apricot", 4, 1.0f, "4", "2", 3527},     {"apple", 4, 1.0f, "5", "2", 0},    {"apple", 3, 1.0f, "3", "", 3517},
};

ChromeValues archeryValues() {
    ChromeValues v;
    v.className = "ArcheryActivityLayer";
    v.music = "Hollowquill/homepage_music.mp3";
    v.musicVolume = 0.4f;
    v.bannerId = "QVAdId_Archery_Top";
    v.group = InterstitialGroup::PlayCount;
    v.highScoreKey = "ArcheryActivityLayerHighScore";
    v.startCode = 3512;
    v.digitCount = 3;
    return v;
}

void logInstrumentation(int code) {
    if (code != 0) Common::Instrumentation::getInstance()->logEventWithName(100, Common::InstEvent::GetStringFromInstType(code));
}

}  // namespace

unsigned ArcheryActivityLayer::bullsEyePoints(float scale) {
    struct Points {
        float scale;
        unsigned points;
    };
    static const Points table[] = {{1.25f, 2}, {1.1f, 3}, {1.0f, 4}, {0.9f, 5}, {0.85f, 6}, {0.75f, 7}};
    for (const Points& p : table)
        if (std::fabs(p.scale - scale) < 0.001f) return p.points;
    return 0;
}

ArcheryActivityLayer* ArcheryActivityLayer::create() { return createActivityLayer<ArcheryActivityLayer>(); }

ArcheryActivityLayer::ArcheryActivityLayer() : chrome(std::make_unique<ActivityChrome>(this, archeryValues(), &playCounter)) {}

ArcheryActivityLayer::~ArcheryActivityLayer() {
    chrome->score = currentScore;
    // The next layer plays the next stage; leaving set 8, so the next game starts at stage 0.
    stageIndex = (stageIndex + 1) % kStageCount;
    cocos2d::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
    chrome->leave();
}

void ArcheryActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    if (replayCount == 0) currentScore = 0;
    loadView();
    chrome->enter();
}

// Only a finished touch shoots; a finger put down or moved changes nothing.
void ArcheryActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) { shootArrow(); }

void ArcheryActivityLayer::loadView() {
    chrome->takeVisibleArea();
    arrowSpeed = 100.0f;
    minTargets = 3;
    maxTargets = 7;
    fruitName = "apple";
    arrowImage = Utilities::format(asset_arrow_format, 1 + Utilities::getRandomNumberWithinRange(0, 14));
    const Stage& stage = kStages[std::abs(stageIndex) % kStageCount];
    fruitName = stage.fruit;
    if (stage.scaleIndex >= 0) arrowScale = arrowScales[static_cast<size_t>(stage.scaleIndex)];
    arrowSpeed *= stage.speedFactor;
    loadBackGround(Utilities::format(asset_background_format, stage.background));
    if (*stage.tree) addTreeToScene(Utilities::format(asset_tree_format, fruitName, stage.tree));
    logInstrumentation(stage.instrumentation);
    addTargetObjects();
    loadArrows();
    addChromeElements();
    schedule([this](float dt) { updateTick(dt); }, 0.05f, collisionCheckKey);
    chrome->scheduleBoardSwitch();
}

void ArcheryActivityLayer::loadBackGround(const std::string& path) {
    cocos2d::Sprite* background = cocos2d::Sprite::create(path);
    if (!background) {
        cocos2d::log("ArcheryActivityLayer: no background \"%s\"", path.c_str());
        return;
    }
    background->setPosition(cocos2d::Vec2(0.5f * chrome->visible.width, 0.5f * chrome->visible.height));
    addChild(background, 0);
}

void ArcheryActivityLayer::addTreeToScene(const std::string& path) {
    cocos2d::Sprite* tree = cocos2d::Sprite::create(path);
    if (!tree) {
        cocos2d::log("ArcheryActivityLayer: no tree \"%s\"", path.c_str());
        return;
    }
    tree->setPosition(chrome->origin + cocos2d::Vec2(0.75f * chrome->visible.width, 0.5f * chrome->visible.height));
    addChild(tree, 1);
}

void ArcheryActivityLayer::addTargetObjects() {
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    targetGrid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(o.x + 0.5f * v.width, o.y + 0.125f * v.height, 0.5f * v.width, 0.75f * v.height), Controls::LayoutGrid::Kind6, 3, 3);
    loadMoreTargets();
}

void ArcheryActivityLayer::loadMoreTargets() {
    if (!targetGrid || targetGrid->locations.empty()) {
        cocos2d::log("ArcheryActivityLayer: no places for the fruit");
        return;
    }
    const unsigned places = static_cast<unsigned>(targetGrid->locations.size());
    maxTargets = std::min(maxTargets, places);
    targetsLeft = static_cast<unsigned>(Utilities::getRandomNumberWithinRange(static_cast<int>(minTargets), static_cast<int>(maxTargets) + 1));
    unsigned placed = 0;
    for (int place : Utilities::getNRandomNumbersV1(static_cast<int>(targetsLeft), 0, static_cast<int>(places))) {
        const int variant = fruitName == "avocado" ? 1 : Utilities::getRandomNumberWithinRange(1, 3);
        cocos2d::Sprite* fruit = cocos2d::Sprite::create(Utilities::format(asset_object_format, fruitName, variant));
        if (!fruit) {
            cocos2d::log("ArcheryActivityLayer: no picture of the %s", fruitName.c_str());
            continue;
        }
        fruit->setPosition(targetGrid->locations[static_cast<size_t>(place)]);
        DomUtils::setSelector(fruit, "target");
        fruit->setTag(kTargetTag + variant);
        fruit->setScale(arrowScale);
        addChild(fruit, 500);
        ++placed;
    }
    // Only fruit that shows can be shot down: a round never waits for a missing picture.
    targetsLeft = placed;
}

cocos2d::Node* ArcheryActivityLayer::drawArrow() {
    cocos2d::Sprite* drawn = cocos2d::Sprite::create(arrowImage);
    if (!drawn) return nullptr;
    drawn->setScale(arrowScale);
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    drawn->setPosition(cocos2d::Vec2((o.x + 0.15f * v.width) * arrowScale,
                                     o.y + Utilities::getRandomNumberWithinRange(30, static_cast<int>(0.8f * v.height))));
    return drawn;
}

void ArcheryActivityLayer::loadArrows() {
    arrow = drawArrow();
    if (!arrow) {
        cocos2d::log("ArcheryActivityLayer: no arrow picture \"%s\", nothing to shoot", arrowImage.c_str());
        return;
    }
    DomUtils::setSelector(arrow, "arrow");
    addChild(arrow, 50);
    moveArrow(arrow);
    arrowsLeft -= 1;
    const cocos2d::Vec2 o = chrome->origin;
    for (unsigned i = 1; i <= arrowsLeft; ++i) {
        cocos2d::Sprite* spare = cocos2d::Sprite::create(arrowImage);
        if (!spare) break;
        spare->setRotation(-90);
        // Along the bottom edge, the upper half of each arrow showing.
        spare->setPosition(cocos2d::Vec2(o.x + 0.4f * chrome->visible.width + 16.0f * (i - 1), o.y));
        DomUtils::setSelector(spare, "arrowSet_" + Utilities::itos(static_cast<int>(i)));
        addChild(spare, 504);
    }
}

void ArcheryActivityLayer::moveArrow(cocos2d::Node* node) {
    if (!node) return;
    const float x = node->getPositionX();
    const cocos2d::Vec2 top(x, chrome->origin.y + 0.9f * chrome->visible.height);
    const cocos2d::Vec2 bottom(x, chrome->origin.y + 0.05f * chrome->visible.height);
    const float leg = travelTime(top, bottom, arrowSpeed);
    auto* bob = cocos2d::Repeat::create(
        cocos2d::Sequence::create(cocos2d::MoveTo::create(leg, bottom), cocos2d::MoveTo::create(leg, top), nullptr), 2147483647u);
    auto* action = cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(node->getPosition(), top, arrowSpeed), top), bob, nullptr);
    action->setTag(kArrowMoveTag);
    node->runAction(action);
}

void ArcheryActivityLayer::shootArrow() {
    if (!arrow || roundOver) return;
    arrow->stopAllActions();
    if (!arrowFlying) lastCheckedX = arrow->getPositionX();
    arrowFlying = true;
    const cocos2d::Vec2 target(chrome->origin.x + 1.5f * chrome->visible.width, arrow->getPositionY());
    arrow->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(arrow->getPosition(), target, kShotSpeed), target),
                                               cocos2d::CallFunc::create([this] {
                                                   // The last stretch of the flight since the last check may still cross a fruit.
                                                   detectCollision();
                                                   if (arrowFlying) reloadArrow(false);
                                               }),
                                               nullptr));
    playAudioEffect("effect_whoosh");
}

void ArcheryActivityLayer::updateTick(float) { detectCollision(); }

void ArcheryActivityLayer::detectCollision() {
    if (!arrow || roundOver) return;
    if (!arrowFlying) {
        hitFruitAtArrow();
        return;
    }
    // On a slow frame the arrow flies further between two checks than a fruit is wide: the check
    // follows its path since the last one in steps shorter than any fruit, so an arrow seen passing
    // through a fruit never skips it. A hit leaves the arrow where it met the fruit.
    const float now = arrow->getPositionX();
    const float from = lastCheckedX;
    lastCheckedX = now;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(now - from) / kCheckStep)));
    for (int k = 1; k <= steps; ++k) {
        if (k < steps) arrow->setPositionX(from + (now - from) * static_cast<float>(k) / static_cast<float>(steps));
        if (hitFruitAtArrow()) return;
        if (k < steps) arrow->setPositionX(now);
        if (roundOver) return;
    }
}

bool ArcheryActivityLayer::hitFruitAtArrow() {
    bool hit = false;
    for (cocos2d::Node* fruit : DomUtils::querySelectorAll(this, "target")) {
        if (roundOver) return hit;
        if (fruit->getTag() == kFallenTag) continue;
        // The arrow and the fruit as they are drawn: boxes taken with both anchors at the lower left
        // corner would lift the fruit's box above the arrow's by the difference of their half
        // heights, so an arrow seen crossing a fruit's lower half would fly through it.
        if (DomUtils::rectSrcOverlapPercentage(DomUtils::getWorldBoundingBox(arrow), DomUtils::getWorldBoundingBox(fruit)) < 40) continue;
        hit = true;
        targetsLeft -= 1;
        if (stageIndex == kEndlessStage && targetsLeft == 0) loadMoreTargets();
        arrow->stopAllActions();
        arrowFlying = false;
        const float d = std::fabs(arrow->getPositionY() - fruit->getPositionY());
        const bool bullsEye = d <= 0.15f * fruit->getContentSize().height;
        currentScore += bullsEye ? bullsEyePoints(arrowScale) : 1;
        targetFallingAnimation(fruit, bullsEye);
        // The board shows the hit; a bonus for spare arrows that ends the round shows from the next round on.
        updateScoreBoard();
        reloadArrow(true);
    }
    return hit;
}

void ArcheryActivityLayer::targetFallingAnimation(cocos2d::Node* target, bool bullsEye) {
    auto* fruit = static_cast<cocos2d::Sprite*>(target);
    auto* cache = cocos2d::Director::getInstance()->getTextureCache();
    const cocos2d::Vec2 down(fruit->getPositionX(), chrome->origin.y - 0.1f * chrome->visible.height);
    if (bullsEye) {
        if (cocos2d::Texture2D* half = cache->addImage(Utilities::format(asset_object_hit_bullsEye1, fruitName))) fruit->setTexture(half);
        if (cocos2d::Sprite* other = cocos2d::Sprite::create(Utilities::format(asset_object_hit_bullsEye2, fruitName))) {
            const cocos2d::Size size = fruit->getContentSize();
            other->setPosition(cocos2d::Vec2(1.2f * size.width, 0.5f * size.height));
            fruit->addChild(other);
        }
    } else if (fruitName != "apple") {
        fruit->setRotation(45);
    } else if (cocos2d::Texture2D* ground = cache->addImage(Utilities::format(asset_object_hit_format, fruit->getTag() - kTargetTag))) {
        fruit->setTexture(ground);
    }
    fruit->runAction(cocos2d::MoveTo::create(1.0f, down));
    fruit->setTag(kFallenTag);
    playAudioEffect("effect_star_pop_out_1");
}

void ArcheryActivityLayer::repositionArrow() {
    arrow->stopAllActions();
    arrowFlying = false;
    arrow->setPosition(cocos2d::Vec2(chrome->origin.x + 0.15f * chrome->visible.width, arrow->getPositionY()));
    moveArrow(arrow);
}

void ArcheryActivityLayer::spendArrow() {
    if (cocos2d::Node* spare = DomUtils::querySelector(this, "arrowSet_" + Utilities::itos(static_cast<int>(arrowsLeft))))
        spare->setOpacity(0);
    arrowsLeft -= 1;
}

void ArcheryActivityLayer::reloadArrow(bool afterHit) {
    if (roundOver || !arrow) return;
    bool won = false;
    bool lost = false;
    if (stageIndex == kEndlessStage) {
        if (arrowsLeft > 0) {
            repositionArrow();
            if (!afterHit) spendArrow();
        } else {
            (currentScore > 0 ? won : lost) = true;
        }
    } else if (targetsLeft == 0) {
        currentScore += 2 * arrowsLeft;
        won = true;
    } else if (arrowsLeft > 0) {
        repositionArrow();
        spendArrow();
    } else {
        lost = true;
    }
    if (!won && !lost) return;
    // The round is over: later taps and the arrow still in flight change nothing.
    roundOver = true;
    arrow->stopAllActions();
    // An arrow that has just knocked a fruit down goes back on the string, as after every hit: it
    // is not left hanging in the air where the fruit was.
    if (afterHit) {
        arrowFlying = false;
        arrow->setPositionX(chrome->origin.x + 0.15f * chrome->visible.width);
    }
    unschedule(collisionCheckKey);
    // The round's board stays with its points for the child to see; once it has been shown, the
    // replay button waits for the child: nothing goes on, or leaves, behind the child's back.
    if (won) {
        runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([this] { showSuccessfullEffect(); }), cocos2d::DelayTime::create(5.0f),
                                            cocos2d::CallFunc::create([this] { showReplayButton([this] { replayActivity(); }); }),
                                            nullptr));
    } else {
        runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([this] { showFailureEffect(); }), cocos2d::DelayTime::create(4.0f),
                                            cocos2d::CallFunc::create([this] { showReplayButton([this] { playNewGame(); }); }),
                                            nullptr));
    }
}

void ArcheryActivityLayer::showReplayButton(std::function<void()> onTap) {
    addReplayButton(this, kChromeReplayButton, chromeReplayPlace(chrome->origin, chrome->visible, kChromeReplayButton), std::move(onTap));
}

void ArcheryActivityLayer::showSuccessfullEffect() {
    const cocos2d::Vec2 centre = chrome->origin + cocos2d::Vec2(0.5f * chrome->visible.width, 0.5f * chrome->visible.height);
    if (cocos2d::Sprite* panel = Arcade::fadeInPanel(this, asset_success, "archerySuccess", centre, 550)) {
        const std::string snow = fruitName == "apple" ? Utilities::format(asset_object_hit_format, 1)
                                                      : Utilities::format(asset_object_format, fruitName, 1);
        // The snow stands at the top centre of the screen, in the panel's own space.
        Arcade::addEndSnow(panel, snow, panel->convertToNodeSpace(cocos2d::Vec2(0.5f * chrome->visible.width, chrome->visible.height)), 40, 1);
    }
    std::vector<std::string> words = {"alphabet_a", "alphabet_phonic_a", "fruit_" + fruitName};
    if (fruitName == "avocado") words.erase(words.begin() + 1);
    Arcade::speakAfterPauses(this, words, 0.7f, true);
}

void ArcheryActivityLayer::showFailureEffect() {
    Arcade::fadeInPanel(this, asset_failure, "archeryFailed",
                        chrome->origin + cocos2d::Vec2(0.5f * chrome->visible.width, 0.5f * chrome->visible.height), 550);
}

// The replay button after a won round: the next round, with the score so far; after the ninth round
// the game is over, and the button starts a fresh one.
void ArcheryActivityLayer::replayActivity() {
    replayCount = (replayCount + 1) % kStageCount;
    if (replayCount == 0) {
        playNewGame();
        return;
    }
    chrome->replayed = true;
    Services::Navigator::reloadCurrentPage();
}

// A fresh game from the first stage with a score of 0, as after leaving: the layer going sets stage 8
// forward to 0, and the new layer starts the score again at replay count 0.
void ArcheryActivityLayer::playNewGame() {
    stageIndex = kEndlessStage;
    replayCount = 0;
    chrome->replayed = true;
    Services::Navigator::reloadCurrentPage();
}

void ArcheryActivityLayer::navigateCallback() {
    stageIndex = kEndlessStage;
    replayCount = 0;
    activityNavigateBack();
}

void ArcheryActivityLayer::addChromeElements() {
    chrome->addNavigation([this] { navigateCallback(); });
    DigitBoardStyle style;
    style.selector = "scoreboard";
    style.image = asset_score_bg;
    style.labelColour = "3D00D7";
    // The digit pictures are light figures on dark tiles: drawn as they are, a tint of black would
    // leave three black tiles.
    style.digitColour = cocos2d::Color3B::WHITE;
    style.labelAt = cocos2d::Vec2(0.5f, 0.7f);
    const cocos2d::Vec2 o = chrome->origin;
    const cocos2d::Size v = chrome->visible;
    chrome->addDigitBoard(style, [o, v](cocos2d::Sprite* board) {
        // At its full size the board covers the fruit of the grid's lower right place.
        board->setScale(kBoardScale);
        const cocos2d::Size b = board->getContentSize() * kBoardScale;
        return cocos2d::Vec2(o.x + v.width - 0.5f * b.width, o.y + 0.5f * b.height);
    });
    chrome->score = currentScore;
}

void ArcheryActivityLayer::updateScoreBoard() {
    chrome->score = currentScore;
    chrome->refreshBoard();
}

void ArcheryActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp
