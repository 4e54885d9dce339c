/*
 * Runs a timed flight in which a tap switches the helicopter between lanes to dodge obstacles and
 * catch gallons, while a city slides by underneath. onEnter builds the scene and starts the
 * timers: one ends the flight as a win after playTime, one sends an obstacle or a gallon each
 * turn, and one checks for collisions. Losing the last life ends the flight early. Both ways out
 * meet in callComplete, which stops the city and shows the result, after a landing on the helipad
 * if the flight was won. Lanes, speed and chrome's gameOver flag are shared by nearly all of these
 * steps.
 */
#include "Playfold/HelicopterGameActivityLayer.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "framework/ActivityParts.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "runners/RunnerParts.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {
const char* const asset_background = "activities/helicopter_activity/backgrounds/background_sky.png";
const char* const asset_character = "activities/helicopter_activity/helicopter_frames/helicopter_frame_{0}.png";
// The first slot is the kind of obstacle, 1 to 3, and the second the animation frame.
const char* const asset_hurdle_format = "activities/helicopter_activity/obstacles/obstacle_{0}_frame_{1}.png";
const char* const asset_building_blocks_format = "activities/helicopter_activity/building_blocks/building_block_{0}.png";
const char* const asset_helipad = "activities/helicopter_activity/building_blocks/buiding_block_helipad.png";
const char* const asset_bonusType_1 = "activities/helicopter_activity/chrome/gallon.png";
const char* const asset_heart = "activities/helicopter_activity/chrome/heart.png";
const char* const asset_collision = "activities/helicopter_activity/collision_frames/collision_frame_{0}.png";
const char* const asset_won = "activities/helicopter_activity/chrome/game_won.png";
const char* const asset_lost = "activities/helicopter_activity/chrome/game_lost.png";
const char* const asset_replay = "activities/helicopter_activity/chrome/button_replay.png";
const char* const collisionCheckKey = "hurdle_check";
const char* const playTimeKey = "playTimeOver";

// Separate action tags let the rotor, a lane change and the scenery be found or stopped one at a
// time, although several can run on the same node.
constexpr int kRotorTag = 4096;
constexpr int kLaneChangeTag = 1234;
constexpr int kSceneryTag = 2048;
constexpr int kSpinTag = 409;
// How far each building reaches into the one before it, so that the row shows no gaps.
constexpr float kBlockOverlap = 89;
constexpr float kPadTop = 0.75f;  // the helipad's pad, where a landing helicopter stands, as a share of its picture's height

ChromeValues helicopterValues() {
    ChromeValues v;
    v.className = "HelicopterGameActivityLayer";
    v.musicVolume = 1.0f;
    v.bannerId = "QVAdId_HelicopterGame_Top";
    v.group = InterstitialGroup::Time;
    v.startCode = 3547;
    v.replayCode = 3548;
    v.overCode = 3549;
    v.heartSlots = 5;
    v.lives = 3;
    return v;
}
}  // namespace

HelicopterGameActivityLayer* HelicopterGameActivityLayer::create() { return createActivityLayer<HelicopterGameActivityLayer>(); }

HelicopterGameActivityLayer::HelicopterGameActivityLayer()
    : chrome(std::make_unique<ActivityChrome>(this, helicopterValues())),
      speed(std::make_unique<OscillatingSpeed>(OscillatingSpeed{300.0f, 300.0f, 600.0f, 2.0f})) {
    chrome->countLives();
}

HelicopterGameActivityLayer::~HelicopterGameActivityLayer() {
    chrome->leave();
    hurdleList.clear();
    sceneryList.clear();
}

void HelicopterGameActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    loadView();
    // The hovering sound takes the place of background music. An empty path means no such sound
    // was found, and the flight goes on without it.
    const std::string hovering = Common::ResourceLoader::getInstance()->getAudio("helicopter_hovering");
    if (!hovering.empty()) Services::AudioManager::getInstance()->playBackgroundMusicFromFile(hovering, 1.0f);
    chrome->enter();
}

void HelicopterGameActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    tapSignTapped(this);
    shiftLane();
}

void HelicopterGameActivityLayer::loadView() {
    chrome->takeVisibleArea();
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    loadBackGround();
    // The lanes must be set before the helicopter, obstacles and gallon are made, as all of them
    // take their height from here. With a visible height of 1000 and origin 0 the lanes lie at 400
    // and 700.
    lanes = {origin.y + 0.4f * visible.height, origin.y + 0.7f * visible.height};
    createAndAddHelicopterNode();
    flyingAnimation();
    chrome->addNavigation([this] { navigateCallback(); });
    addHurdles();
    createBonusElements();
    addHearts(this, asset_heart, "heartSet_{0}", chrome->heartSlots, chrome->lives,
              heartRowRect(origin, visible, asset_heart, chrome->heartSlots,
                           origin.y + 0.9f * visible.height - Utilities::getNavButtonsYOffset()));
    scheduleCollisionCheck();
    scheduleHurdleMove(3.0f);
    // Nothing says what a tap does: a hand taps over the helicopter until the child taps.
    addTapSign(this, {helicopter, hurdleList, false, [this] { return tapSignAbove(helicopter); },
                      [this] { return !chrome->gameOver; }});
}

void HelicopterGameActivityLayer::loadBackGround() {
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    if (cocos2d::Sprite* sky = cocos2d::Sprite::create(asset_background)) {
        DomUtils::setSelector(sky, "Bg");
        sky->setPosition(cocos2d::Vec2(origin.x + 0.5f * visible.width, origin.y + 0.5f * visible.height));
        addChild(sky, 1);
        // The sky drifts left for the whole flight, never so far that the window's right side shows
        // past its edge.
        const float width = sky->getContentSize().width;
        // The second limit is where the sky's right edge meets the window's. With origin 0, a
        // window 1000 wide and a sky 3000 wide, the choice is between -750 and -500; -500 wins,
        // and the right edge ends at -500 + 1500 = 1000.
        const float x = std::max(origin.x - 0.25f * width, origin.x + visible.width - 0.5f * width);
        auto* drift = cocos2d::MoveTo::create(playTime, cocos2d::Vec2(x, sky->getPositionY()));
        drift->setTag(kSceneryTag);
        sky->runAction(drift);
        // Listed with the buildings so that callComplete can halt the whole scene in one loop.
        sceneryList.push_back(sky);
    }
    createBuildingBlocks();
    // Surviving until this timer fires is what wins the game. callComplete cancels it when the
    // flight is lost earlier.
    scheduleOnce([this](float) { callComplete(true); }, playTime, playTimeKey);
}

// Lays the whole city out in one go, as a long row reaching far past the right edge, and sets
// every block moving left. blockCounter ends as the number of the last block placed, which
// callComplete uses to find the helipad.
void HelicopterGameActivityLayer::createBuildingBlocks() {
    const cocos2d::Vec2 origin = chrome->origin;
    cocos2d::Sprite* first = cocos2d::Sprite::create(Utilities::format(asset_building_blocks_format, 2));
    if (!first) {
        cocos2d::log("HelicopterGameActivityLayer: no building pictures, the city is empty");
        return;
    }
    const cocos2d::Size firstSize = first->getBoundingBox().size;
    DomUtils::setSelector(first, "block_1");
    // Half the height is added because sprites are placed by their centre: each building then
    // stands on the bottom of the window.
    first->setPosition(cocos2d::Vec2(origin.x - 0.04f * firstSize.width, origin.y + 0.5f * firstSize.height));
    addChild(first, 100);
    blockCounter = 1;
    // The common stopping point, where a block as wide as the first has its right edge exactly on
    // the window's left edge.
    const float stopX = origin.x - 0.5f * firstSize.width;
    moveBuildingBlocks(first, stopX);
    // The length the row should reach, whatever the random widths turn out to be. With a first
    // block 400 wide it is 311 * 51 = 15861.
    const float rowEnd = (firstSize.width - kBlockOverlap) * 51;
    for (int i = 0; i <= 51; ++i) {
        // The previous block still stands at its starting place, although its move was already
        // started, because actions only advance with later frames. That makes it a sound base for
        // the next position.
        cocos2d::Node* previous = DomUtils::querySelector(this, "block_" + Utilities::itos(static_cast<int>(blockCounter)));
        if (!previous) break;
        // Buildings 1 to 6; the last block is the helipad.
        const std::string image = i == 51 ? std::string(asset_helipad)
                                          : Utilities::format(asset_building_blocks_format, Utilities::getRandomNumberWithinRange(1, 7));
        cocos2d::Sprite* block = cocos2d::Sprite::create(image);
        // The counter goes up only after a block has been created, so stopping here leaves it
        // naming a block that exists.
        if (!block) break;
        ++blockCounter;
        DomUtils::setSelector(block, "block_" + Utilities::itos(static_cast<int>(blockCounter)));
        const cocos2d::Size size = block->getBoundingBox().size;
        // Adds half of each width to the previous centre and takes off the overlap. A centre at
        // 100 with widths 400 and 300 gives 100 + 200 + 150 - 89 = 361.
        const float x = previous->getPositionX() + 0.5f * previous->getBoundingBox().size.width + 0.5f * size.width - kBlockOverlap;
        block->setPosition(cocos2d::Vec2(x, origin.y + 0.5f * size.height));
        addChild(block, 100);
        moveBuildingBlocks(block, stopX);
        // Once the row is long enough, the index jumps to 50 and the loop's increment makes it 51,
        // so the very next block is the helipad. Narrow buildings may use up all the turns before
        // that; the helipad comes last either way.
        if (x >= rowEnd && i < 50) i = 50;
    }
}

void HelicopterGameActivityLayer::moveBuildingBlocks(cocos2d::Node* node, float x) {
    const cocos2d::Vec2 target(x, node->getPositionY());
    // The duration is worked out from each block's own distance with the same speed, so that the
    // blocks keep their spacing. A speed that differed within the row would pull it apart.
    auto* move = cocos2d::MoveTo::create(travelTime(node->getPosition(), target, 0.7f * speed->value), target);
    move->setTag(kSceneryTag);
    node->runAction(move);
    sceneryList.push_back(node);
}

void HelicopterGameActivityLayer::createAndAddHelicopterNode() {
    helicopter = cocos2d::Sprite::create(Utilities::format(asset_character, 1));
    if (!helicopter) {
        cocos2d::log("HelicopterGameActivityLayer: no helicopter picture, nothing to play");
        return;
    }
    helicopter->setPosition(cocos2d::Vec2(chrome->origin.x + 0.25f * chrome->visible.width, lanes[currentLane]));
    DomUtils::setSelector(helicopter, "helicopter");
    addChild(helicopter, 500);
}

// Starts the rotor, at takeoff, again after a crash and for the landing. Each caller first makes
// sure no earlier rotor action is left, since two would fight over the picture.
void HelicopterGameActivityLayer::flyingAnimation() {
    if (!helicopter) return;
    if (cocos2d::Animate* rotor = frameAnimation(asset_character, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0.05f, false)) {
        auto* forever = cocos2d::RepeatForever::create(rotor);
        forever->setTag(kRotorTag);
        helicopter->runAction(forever);
    }
}

void HelicopterGameActivityLayer::addHurdles() {
    const cocos2d::Vec2 origin = chrome->origin;
    for (int k = 1; k <= 3; ++k) {
        const float x = origin.x + chrome->visible.width + Utilities::getRandomNumberWithinRange(50, 180);
        const std::string image = Utilities::format(asset_hurdle_format, k, 1);
        // Each picture is used twice: for k = 2 it makes hurdle_2 and hurdle_5. The two share a
        // starting x but draw their lanes separately.
        for (int n : {k, 3 + k}) {
            cocos2d::Sprite* obstacle = cocos2d::Sprite::create(image);
            if (!obstacle) {
                cocos2d::log("HelicopterGameActivityLayer: no obstacle picture \"%s\"", image.c_str());
                // The second copy would use the same picture, so only the next kind is worth
                // trying. hurdleList may thus end up shorter than hurdleCount, which moveHurdle
                // allows for.
                break;
            }
            // The upper bound is not included in the draw, so the result is a valid index into
            // lanes.
            const float y = lanes[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(laneCount)))];
            obstacle->setPosition(cocos2d::Vec2(x, y));
            DomUtils::setSelector(obstacle, "hurdle_" + Utilities::itos(n));
            obstacle->setTag(kArmedTag);
            addChild(obstacle, 400);
            hurdleList.push_back(obstacle);
        }
    }
    // Mixes the order in which obstacles come. From here on a place in the list says nothing about
    // the kind of obstacle; only the selector does.
    seededShuffle(hurdleList);
}

void HelicopterGameActivityLayer::createBonusElements() {
    gallon = cocos2d::Sprite::create(asset_bonusType_1);
    if (!gallon) return;
    // The lane is drawn once and kept in gallonStart, so the gallon flies in the same lane for the
    // whole game.
    gallonStart = cocos2d::Vec2(chrome->origin.x + chrome->visible.width + Utilities::getRandomNumberWithinRange(50, 180),
                                lanes[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(laneCount)))]);
    gallon->setPosition(gallonStart);
    DomUtils::setSelector(gallon, "bonusType1");
    addChild(gallon, 400);
}

void HelicopterGameActivityLayer::scheduleHurdleMove(float delay) {
    scheduleOnce([this](float) { moveHurdle(); }, delay, "hurdleKey" + Utilities::itos(static_cast<int>(nextHurdle)));
}

void HelicopterGameActivityLayer::moveHurdle() {
    if (holdUntilFirstTap(this, [this] { moveHurdle(); })) return;  // the child has not tapped yet
    // The bounds check covers a list shortened by missing pictures: that turn sends nothing, yet
    // the next one is still booked.
    cocos2d::Node* obstacle = nextHurdle < hurdleList.size() ? hurdleList[nextHurdle] : nullptr;
    if (obstacle) {
        const std::string selector = DomUtils::getSelector(obstacle);
        const cocos2d::Vec2 start = obstacle->getPosition();
        const cocos2d::Vec2 target(chrome->origin.x - Utilities::getRandomNumberWithinRange(80, 120), start.y);
        // A bonus never comes twice running: the turn after one sends the obstacle, so that something
        // to fly round comes every few seconds.
        bonusLastTurn = !bonusLastTurn && Utilities::getRandomNumberWithinRange(0, 10) < 3;
        if (bonusLastTurn) {
            showBonusElement(target);
        } else {
            const float d = travelTime(start, target, speed->value);
            // The callback undoes what a hit did: detectHurdleCollision hides the obstacle and
            // marks it spent, and without this it would stay invisible and harmless on later
            // passes.
            runPass(obstacle, target, speed->value, [obstacle] {
                obstacle->setOpacity(255);
                obstacle->setTag(kArmedTag);
            });
            // Obstacles made from the first picture pass without this sound. For the rest it plays
            // at 40% of the crossing, so a pass of 5 seconds sounds after 2.
            if (selector != "hurdle_1" && selector != "hurdle_4")
                runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.4f * d),
                                                    cocos2d::CallFunc::create([this] { playAudioEffect("drone_passing"); }), nullptr));
            if (selector == "hurdle_3" || selector == "hurdle_6") {
                // Filling the second slot with "{0}" leaves a pattern for obstacle 3 that still
                // has a place for the frame number, which frameAnimation then fills.
                if (cocos2d::Animate* spin = frameAnimation(Utilities::format(asset_hurdle_format, 3, "{0}"), {1, 2, 3}, 0.3f, false)) {
                    auto* repeat = cocos2d::Repeat::create(spin, 100);
                    repeat->setTag(kSpinTag);
                    obstacle->runAction(repeat);
                }
            }
        }
        speed->change();
    }
    // Moves on after a gallon turn too, so the obstacle that was passed over waits until the list
    // comes round again.
    nextHurdle = (nextHurdle + 1) % hurdleCount;
    scheduleHurdleMove(Utilities::getRandomNumberWithinRange(250, 350) / 100.0f);
}

void HelicopterGameActivityLayer::showBonusElement(const cocos2d::Vec2& at) {
    if (!gallon) return;
    // Only the x of the obstacle's target is used. The gallon keeps to its own lane and, once
    // across, jumps back to its start in no time.
    const cocos2d::Vec2 target(at.x, gallonStart.y);
    gallon->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(gallon->getPosition(), target, speed->value), target),
                                                cocos2d::MoveTo::create(0.0f, gallonStart), nullptr));
}

void HelicopterGameActivityLayer::shiftLane() {
    // A tap during a lane change is dropped, not queued, so the helicopter always finishes a 0.4
    // second move before it can turn back.
    if (!helicopter || chrome->gameOver || runsAction(helicopter, kLaneChangeTag)) return;
    // Each tap takes the next lane and wraps round after the last. currentLane names the lane
    // being flown to as soon as the move begins.
    currentLane = (currentLane + 1) % laneCount;
    auto* move = cocos2d::MoveTo::create(0.4f, cocos2d::Vec2(helicopter->getPositionX(), lanes[currentLane]));
    move->setTag(kLaneChangeTag);
    helicopter->runAction(move);
}

void HelicopterGameActivityLayer::scheduleCollisionCheck() {
    // A second booking under the same key is avoided, so the tests run once per 0.05 seconds.
    if (isScheduled(collisionCheckKey)) return;
    cocos2d::log("Scheduler: %s", collisionCheckKey);
    schedule([this](float dt) { updateTick(dt); }, 0.05f, collisionCheckKey);
}

void HelicopterGameActivityLayer::updateTick(float) {
    detectHurdleCollision();
    detectBonusCollection();
}

void HelicopterGameActivityLayer::detectHurdleCollision() {
    if (!helicopter || chrome->gameOver) return;
    for (cocos2d::Node* obstacle : hurdleList) {
        if (obstacle->getTag() == kSpentTag) return;
        if (!picturesTouch(helicopter, obstacle)) continue;
        cocos2d::log("helicopter hit");
        // The obstacle stays visible for a quarter of a second, as long as helicopterHit waits
        // before its crash frames, and then disappears behind them.
        obstacle->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.25f),
                                                      cocos2d::CallFunc::create([obstacle] { obstacle->setOpacity(0); }), nullptr));
        // Marked before the hit is handled, so that one touch lasting several ticks costs a single
        // life.
        obstacle->setTag(kSpentTag);
        helicopterHit();
        // The hit may have taken the last life and run callComplete, after which no further
        // obstacle may count.
        if (chrome->gameOver) return;
    }
}

void HelicopterGameActivityLayer::helicopterHit() {
    // Only the rotor stops, because its frames would overwrite the crash pictures. A lane change
    // under way carries on.
    helicopter->stopActionByTag(kRotorTag);
    Services::AudioManager::getInstance()->playAudioFromId("effect_bomb");
    // Repeating frame 6 holds the last crash picture. Nine frames at 0.15 take 1.35 seconds, and
    // with the two pauses the rotor turns again after 1.85.
    if (cocos2d::Animate* crash = frameAnimation(asset_collision, {1, 2, 3, 4, 5, 6, 6, 6, 6}, 0.15f, true))
        helicopter->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.25f), crash, cocos2d::DelayTime::create(0.25f),
                                                        cocos2d::CallFunc::create([this] { flyingAnimation(); }), nullptr));
    // The crash action is already running at this point; on the last life callComplete hides the
    // helicopter, so it is not seen.
    if (chrome->loseLife()) callComplete(false);
}

void HelicopterGameActivityLayer::detectBonusCollection() {
    // More than half must overlap, so a gallon in passing is taken only when the helicopter is
    // really on it.
    if (!helicopter || !gallon || chrome->gameOver || nodeOverlapPercentage(helicopter, gallon) <= 50) return;
    speakInTurn(this, {"alphabet_h", "alphabet_phonic_h", "alphabet_object_helicopter"});
    gallon->stopAllActions();
    // Going back to the start at once takes the gallon out of reach, so the next tick does not
    // collect it a second time.
    gallon->setPosition(gallonStart);
    // The burst of gallons appears only if gainLife reports success; the words are spoken either
    // way.
    if (chrome->gainLife()) particalExplosion(this, helicopter, asset_bonusType_1);
}

void HelicopterGameActivityLayer::callComplete(bool won) {
    // The timer and a last hit can both lead here. Whichever comes first decides the result, and
    // the later call does nothing.
    if (chrome->gameOver) return;
    unschedule(playTimeKey);
    chrome->over();
    Services::AudioManager::getInstance()->stopAllBackgroundAudio();
    // The city has to stand still before the landing point is read from the helipad below.
    for (cocos2d::Node* node : sceneryList) node->stopAllActions();
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    // The result panel with its replay button, standing clear above `clearAbove` (the landed helicopter).
    auto showResult = [this, won, origin, visible](float clearAbove) {
        if (won) playAudioEffect("effect_clap_1");
        const cocos2d::Vec2 centre(origin.x + 0.5f * visible.width, origin.y + 0.5f * visible.height);
        cocos2d::Vec2 buttonAt = centre;
        if (cocos2d::Sprite* panel = cocos2d::Sprite::create(won ? asset_won : asset_lost)) {
            const cocos2d::Size button = Utilities::getSpriteDimensions(asset_replay);
            const float h = panel->getContentSize().height;
            // The panel's lowest centre leaves room for the button and a gap of 4 under it. With
            // clearAbove 300, a button 100 high and a panel 400 high it is 300 + 4 + 100 + 200 =
            // 604. In a window 1000 high from origin 0 the panel goes to 604, the button's centre
            // to 354, and its bottom edge to 304.
            const float lowest = clearAbove + 4.0f + button.height + 0.5f * h;
            const float highest = origin.y + visible.height - 0.5f * h;
            // The upper limit is applied last, so if there is too little room, keeping the panel
            // inside the window wins over staying clear of the helicopter.
            const cocos2d::Vec2 at(centre.x, std::min(std::max(centre.y, lowest), highest));
            panel->setPosition(at);
            DomUtils::setSelector(panel, won ? "gameWon" : "gameLost");
            // The winning panel lies over everything placed here, while the losing one, at 90, is
            // above the sky but behind the buildings at 100.
            addChild(panel, won ? 5000 : 90);
            buttonAt = cocos2d::Vec2(at.x, at.y - 0.5f * h - 0.5f * button.height);
        }
        // If the panel's picture is missing, the button stands in the middle of the window, so a
        // replay can still be started.
        addReplayButton(this, asset_replay, buttonAt, [this] { replayActivity(); });
    };
    if (!won) {
        if (helicopter) helicopter->setOpacity(0);
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.0f), cocos2d::CallFunc::create([this] { playAudioEffect("effect_loose"); }),
                                            nullptr));
        // With no helicopter to keep clear of, the bottom of the window is the limit. The panel
        // shows at once; only the sound waits two seconds.
        showResult(origin.y);
        return;
    }
    // The flight ends on the helipad, the city's last block: the helicopter sets down on its pad, and
    // only then does the panel say it has landed.
    cocos2d::Node* helipad = DomUtils::querySelector(this, "block_" + Utilities::itos(static_cast<int>(blockCounter)));
    // Without a helicopter or a block to land on, the landing is skipped and the result still
    // appears.
    if (!helicopter || !helipad) {
        if (helicopter) helicopter->stopAllActions();
        showResult(origin.y);
        return;
    }
    // A hit just before the end may still be showing its crash frames: they stop with the flight,
    // and the helicopter that sets down on the pad is the helicopter itself, its rotor turning until
    // it stands there.
    helicopter->stopAllActions();
    helicopter->setTexture(Utilities::format(asset_character, 1));
    flyingAnimation();
    const cocos2d::Rect pad = helipad->getBoundingBox();
    const cocos2d::Size flier = helicopter->getBoundingBox().size;
    // Aims for the middle of the pad but keeps the whole helicopter in the window. In a window
    // 1000 wide from origin 0, with a helicopter 200 wide, a pad centred at 950 gives 900. The
    // helicopter must be no wider than the window, as std::clamp needs its limits in order.
    const float x = std::clamp(pad.getMidX(), origin.x + 0.5f * flier.width, origin.x + visible.width - 0.5f * flier.width);
    // A pad picture 200 high with its bottom at 0 has its landing surface at 150. A helicopter 100
    // high then has its centre at 200 and its top, the value of landed, at 250.
    const float y = pad.getMinY() + kPadTop * pad.size.height + 0.5f * flier.height;
    const float landed = y + 0.5f * flier.height;
    // showResult is copied into the callback because this function has returned long before the
    // one-second descent ends.
    helicopter->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(1.0f, cocos2d::Vec2(x, y)),
                                                    cocos2d::CallFunc::create([this, showResult, landed] {
                                                        // Stopping the rotor leaves whichever frame was
                                                        // showing, so the first picture is set again for a
                                                        // helicopter at rest.
                                                        helicopter->stopActionByTag(kRotorTag);
                                                        helicopter->setTexture(Utilities::format(asset_character, 1));
                                                        showResult(landed);
                                                    }),
                                                    nullptr));
}

void HelicopterGameActivityLayer::replayActivity() { chrome->replay(); }

void HelicopterGameActivityLayer::navigateCallback() { chrome->navigateBack(); }

void HelicopterGameActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp
