/*
 * Runs a tap-to-jump game in which the fox stays in place while trees, bonuses and background
 * slide past from the right. loadView builds the scene and starts two timers: a self-renewing turn
 * that sends either a tree or a bonus, and a fixed tick that compares the fox with obstacles and
 * bonuses. Score, lives and game over live in the shared chrome object, which the tick updates and
 * the jump code consults. The build order matters, because the bonuses' height comes from
 * runnerHome, which is set when the fox is created.
 */
#include "Playfold/RunnerFoxActivityLayer.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "framework/ActivityParts.h"
#include "runners/JumpScore.h"
#include "runners/RunnerParts.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {
// Utilities::format fills {0} with a number, so frame 1 of the fox is rws201_fox_running_1.png.
const char* const asset_character = "common/scenes/scene201/rws201_fox_running_{0}.png";
const char* const asset_heart = "common/scenes/scene201/rws201_life_enable.png";
const char* const asset_scoreboard = "common/scenes/scene200/rws200_scoreboard.png";
const char* const asset_background = "common/scenes/scene201/rws201_background_1_1.png";
const char* const asset_far_format = "common/scenes/scene201/rws201_background_1_{0}.png";
const char* const asset_front_format = "common/scenes/scene201/rws201_background_2_{0}.png";
const char* const asset_beehive_tree = "common/scenes/scene201/rws201_beehive_tree.png";
const char* const asset_beehive_format = "common/scenes/scene201/rws201_beehive_{0}.png";
const char* const asset_mango_tree = "common/scenes/scene201/rws201_mango_tree_without_mangoes.png";
// What lies at the foot of the second tree and costs a heart when the fox runs into it: drawn as a
// stone, a thing a child knows to jump over (a fruit there would look like something to catch).
const char* const asset_mango = "common/scenes/scene201/rws201_mango_1.png";
const char* const asset_vine = "common/scenes/scene201/rws201_grape_vine_without_grapes.png";
const char* const asset_bonusType_1 = "common/scenes/scene201/rws201_grape_2.png";
const char* const asset_bonusType_2 = "common/scenes/scene201/rws201_alphabet_f.png";
const char* const collisionCheckKey = "hurdle_check";

constexpr int kRunningTag = 4096;
constexpr int kScrollTag = 2048;
// The jump's peak above runnerHome; the bonus flight height below is derived from it, 0.75 * 110 =
// 82.5, so changing one moves the other.
constexpr float kJumpHeight = 110.0f;
// How high above the fox's home the bonuses fly: three quarters up its jump, so that a jump made
// as the bonus comes takes the fox through it while a fox on the ground passes under it. Near the
// top of the window, as the bonuses were first placed, no jump could ever reach them.
constexpr float kBonusFlightRise = 0.75f * kJumpHeight;
// The grapes' place in the vine's picture.
const cocos2d::Vec2 kGrapesInVine(300, 70);

// Where the vine waits and flies: its grapes at the bonuses' flight height.
cocos2d::Vec2 vineLane(const cocos2d::Vec2& park, float flightY, cocos2d::Node* vine) {
    // A child's position counts from its parent's bottom left corner, while the vine's own
    // position is its anchor point. With a centred anchor and a height of 400, the vine goes to
    // flightY - 70 + 200; its bottom edge is then at flightY - 70 and the grapes, 70 up, are
    // exactly at flightY. This holds for an unscaled vine.
    return cocos2d::Vec2(park.x, flightY - kGrapesInVine.y + vine->getAnchorPoint().y * vine->getContentSize().height);
}

ChromeValues foxValues() {
    ChromeValues v;
    v.className = "RunnerFoxActivityLayer";
    v.music = "common/music/casual/tunmere_buddy.mp3";
    v.musicVolume = 0.3f;
    v.bannerId = "QVAdId_RunnerFox_Top";
    v.group = InterstitialGroup::Time;
    v.highScoreKey = "RunnerFoxActivityHighScore";
    v.startCode = 3534;
    v.replayCode = 3535;
    v.overCode = 3536;
    // More slots than starting lives: the two spare hearts are what let the vine appear before the
    // first hit, since showBonusElement offers it only while lives are below heartSlots.
    v.heartSlots = 7;
    v.lives = 5;
    return v;
}
}  // namespace

RunnerFoxActivityLayer* RunnerFoxActivityLayer::create() { return createActivityLayer<RunnerFoxActivityLayer>(); }

RunnerFoxActivityLayer::RunnerFoxActivityLayer()
    : chrome(std::make_unique<ActivityChrome>(this, foxValues())),
      speed(std::make_unique<OscillatingSpeed>(OscillatingSpeed{250.0f, 250.0f, 550.0f, 2.0f})),
      jumpScore(std::make_unique<JumpScore>(this, 3, [this](int points) { chrome->addScore(points); })) {
    chrome->countLives();
}

RunnerFoxActivityLayer::~RunnerFoxActivityLayer() {
    chrome->leave();
    hurdleList.clear();
    movingParts.clear();
}

void RunnerFoxActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    loadView();
    chrome->enter();
}

// The tap sign hears of a tap first, even of one that jumpRunner then drops because the fox is
// already in the air.
void RunnerFoxActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    tapSignTapped(this);
    jumpRunner();
}

// The visible area has to be taken first, as the steps after it place things by chrome's origin
// and size. The runner must exist before its animation starts and before createBonusElements reads
// runnerHome, and the hurdle list is filled before the tap sign is given it.
void RunnerFoxActivityLayer::loadView() {
    chrome->takeVisibleArea();
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    loadBackGround();
    createAndAddRunnerNode();
    runningAnimation();
    chrome->addNavigation([this] { navigateCallback(); });
    chrome->addTopRightDigitBoard("RunnerFoxScoreboard", asset_scoreboard);
    hurdleList.clear();
    addHurdles();
    createBonusElements();
    addHearts(this, asset_heart, "heartSet_{0}", chrome->heartSlots, chrome->lives,
              chrome->clearOfTheBoard(heartRowRect(origin, visible, asset_heart, chrome->heartSlots,
                                                   origin.y + 0.8f * visible.height - 0.5f * Utilities::getNavButtonsYOffset())));
    scheduleCollisionCheck();
    scheduleHurdleMove(3.0f);
    chrome->scheduleBoardSwitch();
    // Nothing says what a tap does: a hand taps over the runner's head until the child taps.
    addTapSign(this, {runner, hurdleList, false, [this] { return tapSignAbove(runner); },
                      [this] { return !chrome->gameOver; }});
}

// Asks for five places in a row, starting one tile width left of the screen. Pictures 1 to 4 take
// places 1 to 4, and place 0 is left empty as the far end of the scroll that moveBgParts sets up.
// With fewer than five places no background is built, which keeps the indexing below in range.
void RunnerFoxActivityLayer::loadBackGround() {
    const cocos2d::Size tile = Utilities::getSpriteDimensions(asset_background);
    const cocos2d::Vec2 origin = chrome->origin;
    backgroundGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(origin.x - tile.width, origin.y, 5 * tile.width, tile.height),
                                                                Controls::LayoutGrid::Kind6, 1, 5);
    if (!backgroundGrid || backgroundGrid->locations.size() < 5) return;
    for (int i = 1; i <= 4; ++i) {
        const cocos2d::Vec2 at = backgroundGrid->locations[static_cast<size_t>(i)];
        // Both layers share a position but not a depth: the far one at 1 lies behind the trees
        // (300), fox and vine (500) and letter (600), and the bushes at 800 pass in front of them
        // all.
        for (auto [format, selector, z] : {std::tuple{asset_far_format, "Bg", 1}, std::tuple{asset_front_format, "frontBush", 800}}) {
            cocos2d::Sprite* part = cocos2d::Sprite::create(Utilities::format(format, i));
            if (!part) continue;
            part->setPosition(at);
            DomUtils::setSelector(part, selector);
            addChild(part, z);
        }
    }
    moveBgParts("frontBush", speed->value);
    // The far layer goes slower than the bushes to give depth: 150 when they move at 250. Both
    // speeds are read once here, so a later speed->change() does not reach them through these
    // arguments.
    moveBgParts("Bg", 0.6f * speed->value);
}

void RunnerFoxActivityLayer::moveBgParts(const std::string& selector, float partSpeed) {
    if (backgroundGrid)
        scrollSelector(this, selector, backgroundGrid->locations.front(), backgroundGrid->locations.back(), partSpeed, kScrollTag, movingParts);
}

// If the picture fails to load, runner stays null and the scene is still built, which is why the
// methods that act on the fox test it first.
void RunnerFoxActivityLayer::createAndAddRunnerNode() {
    runner = cocos2d::Sprite::create(Utilities::format(asset_character, 1));
    if (!runner) {
        cocos2d::log("RunnerFoxActivityLayer: no fox picture, nothing to play");
        return;
    }
    // The height used here is the unscaled one, though the fox is then drawn at 0.7 about its
    // centre. For a picture 200 high the centre is 100 above the 2% line and the drawn lower edge
    // 30 above it.
    runnerHome = cocos2d::Vec2(chrome->origin.x + 0.25f * chrome->visible.width,
                               chrome->origin.y + 0.02f * chrome->visible.height + 0.5f * runner->getContentSize().height);
    runner->setPosition(runnerHome);
    runner->setScale(0.7f);
    DomUtils::setSelector(runner, "runner");
    addChild(runner, 500);
    // Being in this list is what makes callComplete stop the fox along with the scrolling parts.
    movingParts.push_back(runner);
}

void RunnerFoxActivityLayer::runningAnimation() {
    if (!runner) return;
    // The frames run up and back, so the loop restarts on the frame it ended with instead of
    // jumping from 3 to 1.
    cocos2d::Animate* run = frameAnimation(asset_character, {1, 2, 3, 2, 1}, 0.1f, false);
    if (!run) return;
    auto* forever = cocos2d::RepeatForever::create(run);
    forever->setTag(kRunningTag);
    runner->runAction(forever);
}

void RunnerFoxActivityLayer::animateBeehive(cocos2d::Node* node) {
    if (cocos2d::Animate* shake = frameAnimation(asset_beehive_format, {1, 2, 3, 4, 3, 2, 1}, 0.1f, false)) node->runAction(shake);
}

void RunnerFoxActivityLayer::addHurdles() {
    // Both trees wait at the same random place beyond the right edge: with the origin at 0 and a
    // width of 800, between 950 and 1080.
    const float x = chrome->origin.x + chrome->visible.width + Utilities::getRandomNumberWithinRange(150, 280);
    struct Tree {
        const char* tree;
        std::string obstacle;
        cocos2d::Vec2 at;
        const char* name;
    };
    const Tree trees[] = {{asset_beehive_tree, Utilities::format(asset_beehive_format, 1), cocos2d::Vec2(206, 190), "beehive"},
                          {asset_mango_tree, asset_mango, cocos2d::Vec2(166, 190), ""}};
    int i = 0;
    for (const Tree& t : trees) {
        // Counted before the pictures are checked, so a tree that fails to load leaves a gap and
        // the other keeps its number; moveHurdle finds trees by these numbers.
        ++i;
        cocos2d::Sprite* tree = cocos2d::Sprite::create(t.tree);
        cocos2d::Sprite* obstacle = cocos2d::Sprite::create(t.obstacle);
        if (!tree || !obstacle) {
            cocos2d::log("RunnerFoxActivityLayer: no picture of tree %d", i);
            continue;
        }
        tree->setPosition(cocos2d::Vec2(x, 212));
        DomUtils::setSelector(tree, "hurdle_" + Utilities::itos(i));
        // This position is inside the tree, so the obstacle travels with it. The list gets the
        // obstacle and not the tree, so running past trunk or leaves costs nothing.
        obstacle->setPosition(t.at);
        obstacle->setTag(kArmedTag);
        obstacle->setName(t.name);
        DomUtils::setSelector(obstacle, "hurdle");
        tree->addChild(obstacle);
        addChild(tree, 300);
        hurdleList.push_back(obstacle);
    }
}

void RunnerFoxActivityLayer::scheduleHurdleMove(float delay) {
    // A one-shot timer: the turns go on only because moveHurdle ends by calling this again.
    scheduleOnce([this](float) { moveHurdle(); }, delay, "hurdleKey" + Utilities::itos(static_cast<int>(nextHurdle)));
}

void RunnerFoxActivityLayer::moveHurdle() {
    // Returning here sets no timer, so the turns resume only through the callback handed over.
    if (holdUntilFirstTap(this, [this] { moveHurdle(); })) return;  // the child has not tapped yet
    // The turn goes to the next tree back at its start; with both on their way it sends nothing.
    cocos2d::Node* tree = DomUtils::querySelector(this, "hurdle_" + Utilities::itos(static_cast<int>(nextHurdle + 1)));
    // Skips trees still under way, looking at most once at each. With two trees and nextHurdle at
    // 0, a busy hurdle_1 moves the turn to hurdle_2; if that is busy too, the check below sends
    // nothing.
    for (unsigned tried = 1; onItsWay(tree) && tried < hurdleCount; ++tried) {
        nextHurdle = (nextHurdle + 1) % hurdleCount;
        tree = DomUtils::querySelector(this, "hurdle_" + Utilities::itos(static_cast<int>(nextHurdle + 1)));
    }
    if (tree && !onItsWay(tree)) {
        const cocos2d::Vec2 start = tree->getPosition();
        const cocos2d::Vec2 target(chrome->origin.x - Utilities::getRandomNumberWithinRange(100, 200), start.y);
        // A bonus never comes twice running: the turn after one sends the tree, so that something to
        // jump over comes every few seconds.
        bonusLastTurn = !bonusLastTurn && Utilities::getRandomNumberWithinRange(0, 10) < 5;
        // On a bonus turn the chosen tree stays where it is and only lends its left end point to
        // the bonus.
        if (bonusLastTurn) {
            showBonusElement(target.x, target.y);
        } else {
            runPass(
                tree, target, speed->value,
                [tree] {
                    if (cocos2d::Node* obstacle = DomUtils::querySelector(tree, "hurdle")) obstacle->setTag(kArmedTag);
                },
                kPassTag);
        }
        // Changed after the send, so the new value counts from the next turn; a turn that sends
        // nothing leaves the speed alone.
        speed->change();
    }
    nextHurdle = (nextHurdle + 1) % hurdleCount;
    // The next turn comes 1.5 to 2.5 seconds later, whether or not this one sent something.
    scheduleHurdleMove(Utilities::getRandomNumberWithinRange(150, 250) / 100.0f);
}

void RunnerFoxActivityLayer::createBonusElements() {
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    bonusPark = cocos2d::Vec2(origin.x + visible.width + Utilities::getRandomNumberWithinRange(160, 200), runnerHome.y + kBonusFlightRise);
    vine = cocos2d::Sprite::create(asset_vine);
    if (vine) {
        vine->setPosition(vineLane(bonusPark, bonusPark.y, vine));
        if (cocos2d::Sprite* grapes = cocos2d::Sprite::create(asset_bonusType_1)) {
            grapes->setPosition(kGrapesInVine);
            DomUtils::setSelector(grapes, "grapes");
            vine->addChild(grapes);
        }
        DomUtils::setSelector(vine, "bonusType1");
        addChild(vine, 500);
    }
    letter = cocos2d::Sprite::create(asset_bonusType_2);
    if (letter) {
        letter->setPosition(cocos2d::Vec2(bonusPark.x - 100, bonusPark.y));
        DomUtils::setSelector(letter, "bonusType2");
        addChild(letter, 600);
    }
}

// The vine, which gives a life, is a candidate only while a heart is missing; at full hearts the
// letter is always chosen. The second argument is ignored, because the flight stays level at the
// height of the parking place. A zero-length move then puts the bonus back there for its next use.
void RunnerFoxActivityLayer::showBonusElement(float x, float) {
    const int c = Utilities::getRandomNumberWithinRange(0, 10);
    cocos2d::Sprite* bonus = (c < 6 && chrome->lives < chrome->heartSlots) ? vine : letter;
    if (!bonus) return;
    const cocos2d::Vec2 park = bonus == vine ? vineLane(bonusPark, bonusPark.y, vine) : bonusPark;
    const cocos2d::Vec2 target(x, park.y);
    bonus->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(park, target, speed->value), target),
                                               cocos2d::MoveTo::create(0.0f, park), nullptr));
}

void RunnerFoxActivityLayer::jumpRunner() {
    // The name serves as the jump state, so a second tap in mid-air does nothing until the landing
    // callback renames the fox.
    if (!runner || chrome->gameOver || runner->getName() == "foxJumping") return;
    runner->stopAllActions();
    // An effect cut off partway by the line above could otherwise leave the fox faded.
    runner->setOpacity(255);
    runner->setName("foxJumping");
    // The jump ends at runnerHome, so no drift builds up. Its arc is a parabola, height * 4t(1 -
    // t), which is at or above the bonuses' 82.5 for t from 0.25 to 0.75, or about 0.35 of the 0.7
    // seconds.
    runner->runAction(cocos2d::Sequence::create(cocos2d::JumpTo::create(0.7f, runnerHome, kJumpHeight, 1), cocos2d::CallFunc::create([this] {
                                                    runner->setName("foxRunning");
                                                    runningAnimation();
                                                    jumpScore->landed();
                                                }),
                                                nullptr));
    jumpScore->takeOff();
}

void RunnerFoxActivityLayer::scheduleCollisionCheck() {
    if (isScheduled(collisionCheckKey)) return;
    cocos2d::log("Scheduler: %s", collisionCheckKey);
    // Checks twenty times a second; the guard above keeps a repeated call from scheduling it
    // again.
    schedule([this](float dt) { updateTick(dt); }, 0.05f, collisionCheckKey);
}

void RunnerFoxActivityLayer::updateTick(float) {
    // Hurdles go first, so when a hit ends the game the bonus check that follows stops at its
    // gameOver test.
    detectHurdleCollision();
    detectBonusCollection();
}

void RunnerFoxActivityLayer::detectHurdleCollision() {
    walkObstacles(hurdleList, runner, [this](cocos2d::Node* obstacle) {
        runnerHit();
        if (obstacle->getName() == "beehive") animateBeehive(obstacle);
    });
}

void RunnerFoxActivityLayer::detectBonusCollection() {
    if (!runner || chrome->gameOver) return;
    cocos2d::Node* grapes = vine ? DomUtils::querySelector(vine, "grapes") : nullptr;
    // Measured against the grapes, not the whole vine, so brushing the leaves collects nothing.
    // The overlap must exceed 5 percent, and the else below allows one pickup per tick.
    if (grapes && nodeOverlapPercentage(runner, grapes) > 5) {
        cocos2d::log("bonusType1 collected");
        playAudioEffect("fruit_grapes");
        // The flight is stopped before the vine is parked, or the running move would pull it back
        // on screen. Parking it off screen also keeps the next tick from collecting the same
        // grapes again.
        vine->stopAllActions();
        vine->setPosition(vineLane(bonusPark, bonusPark.y, vine));
        chrome->addScore(5);
        chrome->gainLife();
    } else if (letter && nodeOverlapPercentage(runner, letter) > 5) {
        speakInTurn(this, {"alphabet_f", "alphabet_phonic_f", "alphabet_object_fox"});
        cocos2d::log("bonusType2 collected");
        letter->stopAllActions();
        letter->setPosition(bonusPark);
        chrome->addScore(5);
    }
}

void RunnerFoxActivityLayer::runnerHit() {
    jumpScore->hit();
    playAudioEffect("effect_drop");
    particalExplosion(this, runner);
    blinkTwice(runner);
    // loseLife answers whether that was the last heart, and only then does the game end.
    if (chrome->loseLife()) callComplete();
}

// The gameOver test lets the ending run once, so there is a single replay button.
void RunnerFoxActivityLayer::callComplete() {
    if (chrome->gameOver) return;
    chrome->over();
    for (cocos2d::Node* part : movingParts) part->stopAllActions();
    addReplayButton(this, kChromeReplayButton, chromeReplayPlace(chrome->origin, chrome->visible, kChromeReplayButton),
                    [this] { replayActivity(); });
    // Must follow the loop above, which stops the fox too and would cancel this move. A fox
    // stopped in mid-jump never reaches its landing callback, so this is what brings it down.
    if (runner) runner->runAction(cocos2d::MoveTo::create(0.3f, runnerHome));
}

void RunnerFoxActivityLayer::replayActivity() { chrome->replay(); }

void RunnerFoxActivityLayer::navigateCallback() { chrome->navigateBack(); }

void RunnerFoxActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp
