/*
 * Runs a two-lane road game in which a tap moves the elephant to the other lane while cars and
 * bonuses come down towards it. loadView builds the scene and starts two timers. One is a chain of
 * single turns: moveHurdle sends the next car or a bonus, changes the speed and schedules its
 * successor. The other looks every 0.1 s for hits and collected bonuses. Both change score and
 * lives through `chrome`, and a car's tag carries the result of its pass from the collision walk
 * to carPassed.
 */
#include "Playfold/RushLanesActivityLayer.h"

#include <algorithm>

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
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "runners/RunnerParts.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {
const char* const asset_background = "common/backgrounds/background_fullbleed/background_lime_green.png";
const char* const asset_character_format = "common/chrome/quiz/walking_elephant_{0}.png";
const char* const asset_bonusType_1 = "common/chrome/quiz/sugarcane.png";
const char* const asset_bonusType_2 = "common/alphabets/alphabet_set1/alphabet_set1_e.png";
const char* const asset_heart = "common/scenes/scene200/rws200_life_enable.png";
const char* const asset_scoreboard = "common/scenes/scene200/rws200_scoreboard.png";
const char* const asset_road = "common/backgrounds/background_fullbleed/background_road_top_view2.png";
const char* const asset_tree = "common/chrome/quiz/tree_top_view.png";
const char* const asset_divider = "common/chrome/quiz/road_devider.png";
const char* const car_set = "car_set1_x_large";
// Names the repeating check in the scheduler, so that scheduleCollisionCheck can tell whether it
// already runs.
const char* const collisionCheckKey = "hurdle_check";

constexpr int kRunningTag = 4096;
// shiftLane looks for this tag to see whether a lane change is still under way.
constexpr int kLaneChangeTag = 1234;
constexpr int kTreeTag = 2048;
constexpr int kDividerTag = 1024;
// The cars start at a walking pace and climb from there. At the lowest speed of their climb (200
// points a second) a car comes from the top of the window to the elephant in little more than a
// second, too quick for a young child to see it and tap; at 120 it takes over two.
constexpr float kStartSpeed = 120.0f;
constexpr float kLowSpeed = 200.0f;
constexpr float kHighSpeed = 500.0f;

ChromeValues rushLanesValues() {
    ChromeValues v;
    v.className = "RushLanesActivityLayer";
    v.music = "common/music/casual/tunmere_jazzyfrenchy.mp3";
    v.musicVolume = 0.3f;
    v.bannerId = "QVAdId_RushLanes_Top";
    v.group = InterstitialGroup::Time;
    v.highScoreKey = "RushLanesActivityHighScore";
    v.startCode = 3528;
    v.replayCode = 3529;
    v.overCode = 3530;
    v.heartSlots = 7;
    // Lives start equal to the heart slots. showBonusElement offers the sugarcane only below that
    // number, so a life must be lost before one can be won back.
    v.lives = 7;
    return v;
}
}  // namespace

RushLanesActivityLayer* RushLanesActivityLayer::create() { return createActivityLayer<RushLanesActivityLayer>(); }

// With a step of 2 the speed needs 40 changes to climb from 120 to the lower bound of 200, and 150
// more to reach 500.
RushLanesActivityLayer::RushLanesActivityLayer()
    : chrome(std::make_unique<ActivityChrome>(this, rushLanesValues())),
      speed(std::make_unique<OscillatingSpeed>(OscillatingSpeed{kStartSpeed, kLowSpeed, kHighSpeed, 2.0f})) {
    chrome->countLives();
}

// The lists hold plain pointers to children of this layer, so clearing them drops the pointers and
// frees no node.
RushLanesActivityLayer::~RushLanesActivityLayer() {
    chrome->leave();
    carList.clear();
    movingList.clear();
}

void RushLanesActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    loadView();
    chrome->enter();
}

// The touches themselves are not looked at: a tap anywhere counts, and several fingers lifted in
// one event make one lane change.
void RushLanesActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    tapSignTapped(this);
    shiftLane();
}

// The order matters. The visible area comes first because everything after it is placed by it, and
// the lanes must be set before the elephant, the cars and the bonuses take their x from them. The
// cars must exist before the tap sign is given their list.
void RushLanesActivityLayer::loadView() {
    chrome->takeVisibleArea();
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    loadBackGround();
    createMovingGround();
    // In a visible area 1000 wide that starts at 0, the lanes are at 400 and 600.
    lanes = {origin.x + 0.4f * visible.width, origin.x + 0.6f * visible.width};
    createAndAddRunnerNode();
    runningAnimation();
    chrome->addNavigation([this] { navigateCallback(); });
    chrome->addTopRightDigitBoard("RushLanesScoreboard", asset_scoreboard);
    addHurdles();
    createBonusElements();
    addHearts(this, asset_heart, "heartSet_{0}", chrome->lives, chrome->lives,
              chrome->clearOfTheBoard(heartRowRect(origin, visible, asset_heart, chrome->lives,
                                                   origin.y + 0.8f * visible.height - 0.5f * Utilities::getNavButtonsYOffset(), 0.8f)),
              0.8f);
    scheduleCollisionCheck();
    scheduleHurdleMove(1.0f);
    chrome->scheduleBoardSwitch();
    // Nothing says what a tap does: a hand taps in the other lane, beside the elephant, where a tap
    // takes it; only while no car comes down that lane.
    addTapSign(this, {runner, carList, true,
                      [this] { return cocos2d::Vec2(lanes[(currentLane + 1) % laneCount], runner->getPositionY()); },
                      [this] { return !chrome->gameOver; }, [this] { return otherLaneClear(); }});
}

// Whether the elephant, moving over now, would meet no car in the other lane: none on its way down
// that lane that has not yet gone by the elephant, in sight or still above the window.
bool RushLanesActivityLayer::otherLaneClear() const {
    // Without an elephant nothing can be hit, so the lane counts as clear.
    if (!runner) return true;
    // The elephant and the cars are children of this layer, so their bounding boxes are in the
    // same space and can be compared directly.
    const cocos2d::Rect elephant = runner->getBoundingBox();
    const float x = lanes[(currentLane + 1) % laneCount];
    for (cocos2d::Node* car : carList) {
        const cocos2d::Rect box = car->getBoundingBox();
        // The elephant's width is laid round the middle of the other lane: for a lane at 600 and
        // an elephant 100 wide, a car reaching between 550 and 650 is in the way.
        const bool inThatLane = box.getMinX() < x + 0.5f * elephant.size.width && box.getMaxX() > x - 0.5f * elephant.size.width;
        const bool onItsWay = car->getNumberOfRunningActions() > 0;  // a car waiting at its start runs nothing
        // A car still counts beside the elephant; it is past once its top edge is no higher than
        // the elephant's bottom edge.
        if (inThatLane && onItsWay && box.getMaxY() > elephant.getMinY()) return false;
    }
    return true;
}

// The layers are stacked by z-order: background 1, road 2, trees 10, dividers 100, cars and
// bonuses 400, elephant 500. A new element needs a number that fits between these.
void RushLanesActivityLayer::loadBackGround() {
    const cocos2d::Vec2 origin = chrome->origin;
    const cocos2d::Size visible = chrome->visible;
    const float v = speed->value;
    if (cocos2d::Sprite* background = cocos2d::Sprite::create(asset_background)) {
        const cocos2d::Size win = Utilities::getWinSize();
        background->setPosition(cocos2d::Vec2(0.5f * win.width, 0.5f * win.height));
        addChild(background, 1);
    }
    if (cocos2d::Sprite* road = cocos2d::Sprite::create(asset_road)) {
        road->setPosition(cocos2d::Vec2(origin.x + 0.5f * visible.width, origin.y + 0.5f * visible.height));
        addChild(road, 2);
    }
    const cocos2d::Size tree = Utilities::getSpriteDimensions(asset_tree);
    treeGrid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(origin.x + 0.25f * visible.width - 0.5f * tree.width, origin.y - tree.height, tree.width, visible.height + 2 * tree.height),
        Controls::LayoutGrid::Kind6, 6, 1);
    // Five places hold trees at the start and the last one is where they restart, so fewer than
    // six places leave the roadside empty.
    if (!treeGrid || treeGrid->locations.size() < 6) return;
    for (size_t i = 0; i < 5; ++i) {
        const cocos2d::Vec2 left = treeGrid->locations[i];
        for (const cocos2d::Vec2& at : {left, cocos2d::Vec2(origin.x + 0.69f * visible.width + 0.5f * tree.width, left.y)}) {
            cocos2d::Sprite* side = cocos2d::Sprite::create(asset_tree);
            if (!side) continue;
            side->setPosition(at);
            side->setScale(Utilities::getRandomNumberWithinRange(4, 10) / 10.0f);
            DomUtils::setSelector(side, "sideTree");
            addChild(side, 10);
        }
    }
    // Trees on the two sides have different x values, so each gets its own pair of ends;
    // scrollSelector would send them all to one x.
    for (cocos2d::Node* side : DomUtils::querySelectorAll(this, "sideTree")) {
        const float x = side->getPositionX();
        // The speed is read once, here: trees move at 0.7 * 120 = 84 points a second and do not
        // quicken when the cars do.
        scrollForever(side, cocos2d::Vec2(x, treeGrid->locations.front().y), cocos2d::Vec2(x, treeGrid->locations.back().y), 0.7f * v,
                      kTreeTag);
        movingList.push_back(side);
    }
}

// The two pieces start at places 1 and 2 of three. Place 0 is the end of the scroll and the last
// place its restart, so a piece that reaches the end comes in again behind the other.
void RushLanesActivityLayer::createMovingGround() {
    const cocos2d::Size divider = Utilities::getSpriteDimensions(asset_divider);
    const cocos2d::Vec2 origin = chrome->origin;
    dividerGrid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(origin.x + 0.5f * (chrome->visible.width - divider.width), origin.y - divider.height, divider.width, 3 * divider.height),
        Controls::LayoutGrid::Kind6, 3, 1);
    if (!dividerGrid || dividerGrid->locations.size() < 3) return;
    for (size_t i = 1; i < 3; ++i) {
        if (cocos2d::Sprite* piece = cocos2d::Sprite::create(asset_divider)) {
            piece->setPosition(dividerGrid->locations[i]);
            DomUtils::setSelector(piece, "groundPart");
            addChild(piece, 100);
        }
    }
    // Rounds the two ends of the scroll to whole points, 383.5 to 384 for instance; the pieces'
    // first places are left as the grid gives them.
    auto whole = [](const cocos2d::Vec2& p) { return cocos2d::Vec2(std::round(p.x), std::round(p.y)); };
    scrollSelector(this, "groundPart", whole(dividerGrid->locations.front()), whole(dividerGrid->locations.back()), speed->value,
                   kDividerTag, movingList);
}

void RushLanesActivityLayer::createAndAddRunnerNode() {
    runner = cocos2d::Sprite::create(Utilities::format(asset_character_format, 1));
    if (!runner) {
        cocos2d::log("RushLanesActivityLayer: no elephant picture, nothing to play");
        return;
    }
    runner->setScale(0.5f);
    DomUtils::setSelector(runner, "runner");
    // The bounding box includes the scale set above, so the scale must come first. A picture 200
    // high is 100 high here, and its middle goes 50 above the lower border, which puts its feet on
    // that border.
    runner->setPosition(cocos2d::Vec2(lanes[currentLane], chrome->origin.y + 0.5f * runner->getBoundingBox().size.height));
    addChild(runner, 500);
}

void RushLanesActivityLayer::runningAnimation() {
    if (!runner) return;
    if (cocos2d::Animate* walk = frameAnimation(asset_character_format, {1, 2, 1}, 0.1f, false)) {
        auto* forever = cocos2d::RepeatForever::create(walk);
        forever->setTag(kRunningTag);
        runner->runAction(forever);
    }
    // Listed even when there is no walking animation, so that callComplete also stops a lane
    // change at the end of the game.
    movingList.push_back(runner);
}

void RushLanesActivityLayer::addHurdles() {
    Schema::RealWorldTypeSchema* set = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(car_set);
    std::vector<Schema::RealWorldObjectSchema*> cars;
    if (set) cars.assign(set->objects.begin(), set->objects.end());
    if (cars.empty()) {
        // Nothing comes down the lanes; the turns still score.
        cocos2d::log("RushLanesActivityLayer: the picture set \"%s\" has no cars, the lanes stay empty", car_set);
        carCount = 0;
        return;
    }
    seededShuffle(cars);
    int i = 0;
    // A record without a picture is skipped and uses up no number, so the selectors run from
    // hurdle_1 to hurdle_<carCount> without gaps. moveHurdle relies on this: with five records,
    // one of them without a picture, the cars are hurdle_1 to hurdle_4.
    for (Schema::RealWorldObjectSchema* record : cars) {
        cocos2d::Sprite* car = record ? cocos2d::Sprite::create(record->imagePath) : nullptr;
        if (!car) {
            cocos2d::log("RushLanesActivityLayer: no picture for a car of \"%s\"", car_set);
            continue;
        }
        // The lane is drawn once for a car. Its passes go straight down and return it to its
        // start, so it keeps that lane for the whole game.
        const float x = lanes[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(laneCount)))];
        car->setPosition(cocos2d::Vec2(x, chrome->origin.y + chrome->visible.height + Utilities::getRandomNumberWithinRange(50, 180)));
        DomUtils::setSelector(car, "hurdle_" + Utilities::itos(++i));
        car->setTag(kArmedTag);
        addChild(car, 400);
        carList.push_back(car);
    }
    carCount = static_cast<unsigned>(carList.size());
}

void RushLanesActivityLayer::createBonusElements() {
    // One place is drawn for both bonuses, so they come down the same lane throughout a game.
    bonusStart = cocos2d::Vec2(lanes[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(laneCount)))],
                               chrome->origin.y + chrome->visible.height + Utilities::getRandomNumberWithinRange(50, 180));
    sugarcane = cocos2d::Sprite::create(asset_bonusType_1);
    if (sugarcane) {
        if (cocos2d::Sprite* second = cocos2d::Sprite::create(asset_bonusType_1)) {
            second->setPosition(cocos2d::Vec2(0.5f * sugarcane->getContentSize().width, sugarcane->getContentSize().height));
            sugarcane->addChild(second);
        }
        DomUtils::setSelector(sugarcane, "bonusType1");
        sugarcane->setPosition(bonusStart);
        addChild(sugarcane, 400);
    }
    letter = cocos2d::Sprite::create(asset_bonusType_2);
    if (letter) {
        letter->setColor(Utilities::parseHexColor("66bb6a"));
        letter->setScale(0.9f);
        DomUtils::setSelector(letter, "bonusType2");
        letter->setPosition(bonusStart);
        addChild(letter, 400);
    }
}

// Runs once. The chain of turns goes on because moveHurdle calls this again at its end.
void RushLanesActivityLayer::scheduleHurdleMove(float delay) {
    scheduleOnce([this](float) { moveHurdle(); }, delay, "hurdleKey" + Utilities::itos(static_cast<int>(nextCar)));
}

void RushLanesActivityLayer::moveHurdle() {
    // Returning here also skips the scheduling at the end, so the chain of turns goes on through
    // the function handed over.
    if (holdUntilFirstTap(this, [this] { moveHurdle(); })) return;  // the child has not tapped yet
    // A turn scores 2 for staying on the road: a car's turn once the car has gone by the elephant
    // without hitting it, a turn with no car on the road at once.
    bool carComes = false;
    // nextCar counts from 0 and the selectors from 1, hence the + 1.
    if (cocos2d::Node* car = DomUtils::querySelector(this, "hurdle_" + Utilities::itos(static_cast<int>(nextCar + 1)))) {
        const cocos2d::Vec2 start = car->getPosition();
        // The pass ends with the car's middle 10 to 100 points below the visible area, straight
        // down from its start.
        const cocos2d::Vec2 target(start.x, chrome->origin.y - Utilities::getRandomNumberWithinRange(10, 100));
        // In about one turn of ten a bonus comes and this car stays at its start; its next chance
        // is when the index comes round again.
        if (Utilities::getRandomNumberWithinRange(0, 10) == 5) {
            showBonusElement(start.x, target.y);
        } else {
            // The pass takes the speed as it is now and keeps it to its end; the change below
            // counts from the next turn.
            runPass(car, target, speed->value, [this, car] { carPassed(car); });
            carComes = true;
        }
        speed->change();
    }
    if (!carComes) chrome->addScore(2);
    // No modulo by an empty set: without cars the index stays at 0.
    if (carCount > 0) nextCar = (nextCar + 1) % carCount;
    // While the cars come slower than the lowest speed of the climb, the turns come as much later:
    // the cars stand as far apart on the road as at that speed, and a car in the other lane
    // leaves as much time to change lanes between two.
    const float slower = std::max(1.0f, speed->low / speed->value);
    // At 120 the factor is 200 / 120, about 1.67, so a draw of 150 gives 2.5 s instead of 1.5 s.
    // The gap is then 120 * 2.5 = 300 points, the same as 200 * 1.5. From 200 upwards the factor
    // is 1 and the wait is 1.2 to 2 s.
    scheduleHurdleMove(slower * Utilities::getRandomNumberWithinRange(120, 200) / 100.0f);
}

void RushLanesActivityLayer::carPassed(cocos2d::Node* car) {
    // Read before the tag is set back, since the tag is the one record of a hit in this pass. Runs
    // after the car has jumped back above the window, so it is not armed again while still on the
    // elephant.
    const bool hit = car->getTag() == kSpentTag;
    car->setTag(kArmedTag);
    if (!hit && !chrome->gameOver) chrome->addScore(2);
}

void RushLanesActivityLayer::showBonusElement(float, float y) {
    const int r = Utilities::getRandomNumberWithinRange(0, 10);
    // With all hearts in place the letter comes whatever the draw; otherwise a draw below 6 picks
    // the sugarcane.
    cocos2d::Sprite* bonus = (r < 6 && chrome->lives < chrome->heartSlots) ? sugarcane : letter;
    if (!bonus) return;
    const cocos2d::Vec2 target(bonus->getPositionX(), y);
    // The way back leads to the fixed start rather than to where the bonus stands now, so that a
    // pass begun elsewhere cannot shift its resting place.
    const cocos2d::Vec2 start = bonusStart;
    bonus->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(bonus->getPosition(), target, speed->value), target),
                                               cocos2d::MoveTo::create(0.0f, start), nullptr));
}

void RushLanesActivityLayer::shiftLane() {
    // A tap during a lane change is dropped. The elephant therefore reaches the lane in
    // currentLane before it can be sent on.
    if (!runner || chrome->gameOver || runsAction(runner, kLaneChangeTag)) return;
    // Changes when the move begins, so during the 0.4 s otherLaneClear already looks at the lane
    // being left.
    currentLane = (currentLane + 1) % laneCount;
    auto* move = cocos2d::MoveTo::create(0.4f, cocos2d::Vec2(lanes[currentLane], runner->getPositionY()));
    move->setTag(kLaneChangeTag);
    runner->runAction(move);
}

void RushLanesActivityLayer::scheduleCollisionCheck() {
    if (isScheduled(collisionCheckKey)) return;
    cocos2d::log("Scheduler: %s", collisionCheckKey);
    // Between two checks a car moves 12 points at speed 120 and 50 at speed 500. A longer interval
    // would let fast cars come further onto the elephant before a hit is seen.
    schedule([this](float dt) { updateTick(dt); }, 0.1f, collisionCheckKey);
}

void RushLanesActivityLayer::updateTick(float) {
    // Cars are judged first: if the hit ends the game, the gameOver test in detectBonusCollection
    // keeps a bonus from counting in the same tick.
    detectHurdleCollision();
    detectBonusCollection();
}

void RushLanesActivityLayer::detectHurdleCollision() {
    // The threshold selects the walk by boxes, so a car hurts from an overlap of 10 percent and
    // the pictures' transparent margins count too.
    walkObstacles(carList, runner, 10, [this](cocos2d::Node*) { runnerHit(); });
}

void RushLanesActivityLayer::detectBonusCollection() {
    if (!runner || chrome->gameOver) return;
    // A bonus needs more than 5 percent, less than a car needs to hurt. Through the else below,
    // one tick collects one bonus at most.
    if (sugarcane && nodeOverlapPercentage(runner, sugarcane) > 5) {
        cocos2d::log("bonusType1 collected");
        Services::AudioManager::getInstance()->playAudioFromId("sound_of_elephant");
        // The pass is stopped before the bonus is put back, or its move would carry it on.
        // Stopping also drops the jump back to the start, so the place is set by hand; this ends
        // the overlap, and the next tick does not collect it again.
        sugarcane->stopAllActions();
        sugarcane->setPosition(bonusStart);
        chrome->addScore(5);
        chrome->gainLife();
    } else if (letter && nodeOverlapPercentage(runner, letter) > 5) {
        // The sounds run as an action of the layer, so stopping the letter's actions does not cut
        // them off.
        speakInTurn(this, {"alphabet_e", "alphabet_phonic_e", "alphabet_object_elephant"});
        cocos2d::log("bonusType2 collected");
        letter->stopAllActions();
        letter->setPosition(bonusStart);
        chrome->addScore(5);
    }
}

void RushLanesActivityLayer::runnerHit() {
    Services::AudioManager::getInstance()->playAudioFromId("effect_car_horn");
    particalExplosion(this, runner);
    blinkTwice(runner);
    // The game ends when loseLife returns true; until then the tag set by the walk keeps this car
    // from taking another life in the same pass.
    if (chrome->loseLife("heartSet_{0}", 0.3f)) callComplete();
}

void RushLanesActivityLayer::callComplete() {
    // A second call would end the game again and put another replay button on the layer.
    if (chrome->gameOver) return;
    chrome->over();
    // Stops the trees, the dividers and the elephant. The cars are not in this list, which is why
    // carPassed tests gameOver before it scores.
    for (cocos2d::Node* node : movingList) node->stopAllActions();
    addReplayButton(this, kChromeReplayButton, chromeReplayPlace(chrome->origin, chrome->visible, kChromeReplayButton),
                    [this] { replayActivity(); });
}

void RushLanesActivityLayer::replayActivity() { chrome->replay(); }

void RushLanesActivityLayer::navigateCallback() { chrome->navigateBack(); }

void RushLanesActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp
