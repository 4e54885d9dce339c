/*
 * Runs a tap-driven crossing game on a cocos2d-x layer: strips of ground scroll down under an
 * animal that keeps its place, while vehicles drive across some of them. Entering the layer fills
 * the screen with strips, then adds animal, hearts and score. A touch adds a strip on top, scrolls
 * the stack and scores; a scheduled check measures the animal against the vehicles and takes
 * lives. Losing the last life or scrolling away the marked end strip leads to finishActivity,
 * whose finished flag stops touches and checks. Nodes are mostly looked up by selector, but
 * lastPath and wayEnd are raw pointers.
 */
#include "Playfold/RoadCrossingActivityLayer.h"

#include <algorithm>
#include <optional>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "arcade/ArcadeParts.h"
#include "base/Director.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;

namespace {
const char* const asset_character_format = "activities/road_crossing_activity/{0}.png";
const char* const asset_character_frame_format = "activities/road_crossing_activity/{0}_animation/{1}_animation_{2}.png";
const char* const asset_vehicle_format = "activities/road_crossing_activity/vehicle_{0}.png";
const char* const asset_scoreboard = "activities/road_crossing_activity/scoreboard.png";
const char* const asset_lives = "activities/helicopter_activity/chrome/heart.png";
const char* const asset_path_format = "activities/road_crossing_activity/block{0}.png";
const char* const asset_train = "activities/road_crossing_activity/train.png";
const char* const asset_backdrop = "activities/road_crossing_activity/rainbow_background.png";
const char* const asset_replay = "activities/road_crossing_activity/button_replay.png";
const char* const schedulerCheckKey = "roadCrossingKey";

constexpr unsigned kHeartSlots = 7;
constexpr unsigned kLives = 5;
constexpr float kBumpSeconds = 1.0f;  // the animal blinks this long after a hit (four fades of 0.2 s)
// Compared with the result of nodeOverlapPercentage; an overlap of exactly 10 does not yet count
// as a hit.
constexpr float kHitOverlap = 10.0f;

// Kept outside the layer, whose constructor hands its address to the chrome, so the count carries
// on from one layer to the next until the reset callback zeroes it.
int playCount = 0;
const Arcade::RoundStateReset resetRoundState([] { playCount = 0; });

ChromeValues roadCrossingValues() {
    ChromeValues v;
    v.className = "RoadCrossingActivityLayer";
    v.bannerId = "QVAdId_RoadCrossing_Top";
    v.group = InterstitialGroup::PlayCount;
    v.startCode = 3550;
    v.replayCode = 3551;
    v.heartSlots = kHeartSlots;
    v.lives = kLives;
    return v;
}

// Where the next strip's centre goes: on top of the last one, or at the bottom for the first. The
// stack's top (`pathTop`) follows the strips until it has passed the screen's height; from then on
// every strip is placed from that fixed height, as the stack scrolls down by each new strip. No
// place for a strip of no height (it could never fill the screen).
struct StripStack {
    // Holds the centre of the last strip placed while the screen is filling, not its upper edge;
    // that is why place adds half of both heights.
    float pathTop = 0;
    bool hasLast = false;
    float lastHeight = 0;
    std::optional<float> place(float bottom, float screenHeight, float height) {
        // Written as a negated comparison so that a NaN height is refused too.
        if (!(height > 0)) {
            cocos2d::log("RoadCrossingActivityLayer: a strip of no height, the road stops here");
            return std::nullopt;
        }
        // With bottom 0, screen height 320 and strips 100 high, the centres come out at 50, 150,
        // 250 and 350. The next strip goes to 450 while pathTop stays at 350, and scrolling by 100
        // then brings it down to 350, ready for another one at 450.
        const float y = hasLast ? pathTop + 0.5f * lastHeight + 0.5f * height : bottom + pathTop + 0.5f * height;
        // The test uses the old pathTop, so the strip that first passes the screen height still
        // moves it; after that it is frozen.
        if (screenHeight >= pathTop) pathTop = y;
        hasLast = true;
        lastHeight = height;
        return y;
    }
};
}  // namespace

RoadCrossingActivityLayer* RoadCrossingActivityLayer::create() { return createActivityLayer<RoadCrossingActivityLayer>(); }

RoadCrossingActivityLayer::RoadCrossingActivityLayer()
    : chrome(std::make_unique<ActivityChrome>(this, roadCrossingValues(), &playCount)) {
    chrome->countLives();
}

RoadCrossingActivityLayer::~RoadCrossingActivityLayer() {
    // This drops the pending asynchronous image callbacks of the whole shared texture cache, not
    // just those of this layer.
    cocos2d::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
    chrome->leave();
}

// Applies the placing rule to plain heights, without creating nodes or touching the layer's state.
// It ends when the screen is filled, when the heights run out or at the first height that is not
// positive, and returns the centres found so far.
std::vector<float> RoadCrossingActivityLayer::fillHeights(float bottom, float height, const std::vector<float>& stripHeights) {
    std::vector<float> centres;
    StripStack stack;
    for (float h : stripHeights) {
        if (!(height >= stack.pathTop)) break;
        const std::optional<float> y = stack.place(bottom, height, h);
        if (!y) break;
        centres.push_back(*y);
    }
    return centres;
}

void RoadCrossingActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    loadView();
    chrome->enter();
}

void RoadCrossingActivityLayer::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    // One touch event is one step, however many fingers it reports.
    if (!finished) moveCharacter();
}

void RoadCrossingActivityLayer::loadView() {
    // Must come first: the loaders below work out their positions from chrome->origin and
    // chrome->visible.
    chrome->takeVisibleArea();
    loadBackGround();
    showCharacter();
    scheduleMouseCheck();
    loadLives();
    addChromeElements();
}

void RoadCrossingActivityLayer::loadBackGround() {
    while (chrome->visible.height >= pathTop) {
        // A failed addPath leaves pathTop where it was, so without this break the loop would never
        // end.
        if (!addPath()) break;
    }
}

// The way is twenty strips long, but the world goes on beyond it: strips keep coming at the top for as
// long as the game runs, so the animal never looks out over an empty sky. The way's last strip is
// marked; once it has scrolled away the animal has arrived.
bool RoadCrossingActivityLayer::addPath() {
    cocos2d::Node* strip = nullptr;
    if (!startLaid) {
        // The animal starts on the bottom strip: a plain one, so no vehicle reaches it before the
        // child's first tap.
        switch (Utilities::getRandomNumberWithinRange(0, 3)) {
            case 0: strip = createPath1(); break;
            case 1: strip = createPath2(); break;
            default: strip = createPath4(); break;
        }
        --roadCountdown;
    } else if (--roadCountdown == 0) {
        // Counting down from 4 makes every fourth strip a certain road, with three random picks in
        // between that may also turn out to be roads.
        roadCountdown = 4;
        strip = createPath3();
    } else {
        switch (1 + Utilities::getRandomNumberWithinRange(0, 5)) {
            case 1: strip = createPath1(); break;
            case 2: strip = createPath2(); break;
            case 3: strip = createPath3(); break;
            case 4: strip = createPath4(); break;
            default: strip = createPath5(); break;
        }
    }
    if (!strip) {
        cocos2d::log("RoadCrossingActivityLayer: no strip picture, the road stops here");
        return false;
    }
    // The stack is a temporary copy of the members, so its pathTop has to be written back after a
    // successful placing.
    StripStack stack{pathTop, lastPath != nullptr, lastPath ? lastPath->getContentSize().height : 0.0f};
    const std::optional<float> y = stack.place(chrome->origin.y, chrome->visible.height, strip->getContentSize().height);
    if (!y) return false;
    pathTop = stack.pathTop;
    strip->setPosition(cocos2d::Vec2(chrome->origin.x + 0.5f * chrome->visible.width, *y));
    lastPath = strip;
    // moveCharacter calls addPath before lowering pathsLeft, so the value is still 1 here on the
    // step that brings it to 0. Changing that order would mark a different strip.
    if (startLaid && pathsLeft == 1) wayEnd = strip;  // added by the step that uses up the way
    startLaid = true;
    DomUtils::setSelector(strip, "path");
    addChild(strip, 2);
    return true;
}

// Sprite::create gives null when the picture cannot be loaded; addPath checks for that on behalf
// of all the createPath methods.
cocos2d::Node* RoadCrossingActivityLayer::createPath1() { return cocos2d::Sprite::create(Utilities::format(asset_path_format, 1)); }

cocos2d::Node* RoadCrossingActivityLayer::createPath2() { return cocos2d::Sprite::create(Utilities::format(asset_path_format, 2)); }

cocos2d::Node* RoadCrossingActivityLayer::createPath3() {
    cocos2d::Sprite* road = cocos2d::Sprite::create(Utilities::format(asset_path_format, 3));
    if (!road) return nullptr;
    const bool rightwards = Utilities::getRandomNumberWithinRange(0, 2) == 0;
    // Used as an index into arrays of three, so it relies on the upper bound of the random range
    // being excluded.
    const size_t index = static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, 3));
    // Tenths of a second: a draw of 45 makes one pass last 4.5 seconds.
    const float duration = Utilities::getRandomNumberWithinRange(30, 60) / 10.0f;
    static const char* const rightBound[] = {"1", "5", "6"};
    static const char* const leftBound[] = {"2", "3", "4"};
    addVehicle(road, Utilities::format(asset_vehicle_format, rightwards ? rightBound[index] : leftBound[index]), rightwards, duration);
    return road;
}

cocos2d::Node* RoadCrossingActivityLayer::createPath4() { return cocos2d::Sprite::create(Utilities::format(asset_path_format, 4)); }

cocos2d::Node* RoadCrossingActivityLayer::createPath5() {
    cocos2d::Sprite* rail = cocos2d::Sprite::create(Utilities::format(asset_path_format, 5));
    if (!rail) return nullptr;
    addVehicle(rail, asset_train, true, Utilities::getRandomNumberWithinRange(30, 60) / 10.0f);
    return rail;
}

void RoadCrossingActivityLayer::addVehicle(cocos2d::Node* strip, const std::string& image, bool rightwards, float duration) {
    cocos2d::Sprite* vehicle = cocos2d::Sprite::create(image);
    if (!vehicle) {
        cocos2d::log("RoadCrossingActivityLayer: no vehicle picture \"%s\"", image.c_str());
        return;
    }
    const float wv = vehicle->getContentSize().width;
    const float ws = strip->getContentSize().width;
    const float hs = strip->getContentSize().height;
    // The vehicle starts out of sight and crosses the strip plus twice its own width. With origin
    // 0, strip and screen 1000 wide and a vehicle of 100, a rightward pass runs from -100 to 1100
    // and a leftward one from 1100 to -100.
    const cocos2d::Vec2 start(rightwards ? chrome->origin.x - wv : chrome->origin.x + chrome->visible.width + wv, 0.5f * hs);
    const cocos2d::Vec2 move((rightwards ? 1.0f : -1.0f) * (2 * wv + ws), 0);
    vehicle->setPosition(start);
    DomUtils::setSelector(vehicle, "vehicle");
    // The node name holds the hit state: "new" can still cost a life, "hit" is ignored until the
    // pass ends.
    vehicle->setName("new");
    // This order only sorts among the strip's own children. The strip itself sits at 2 in the
    // layer, so the animal at 10000 is still drawn over the vehicles.
    strip->addChild(vehicle, 50000);
    vehicle->runAction(cocos2d::Repeat::create(
        cocos2d::Sequence::create(cocos2d::MoveBy::create(duration, move), cocos2d::MoveTo::create(0.0f, start),
                                  cocos2d::CallFunc::create([this, vehicle] { resetVehicle(vehicle); }), nullptr),
        1000));
}

void RoadCrossingActivityLayer::resetVehicle(cocos2d::Node* vehicle) { vehicle->setName("new"); }

void RoadCrossingActivityLayer::showCharacter() {
    static const char* const animals[] = {"rabbit", "reindeer"};
    const std::string name = animals[Utilities::getRandomNumberWithinRange(0, 2)];
    cocos2d::Sprite* animal = cocos2d::Sprite::create(Utilities::format(asset_character_format, name));
    if (!animal) {
        cocos2d::log("RoadCrossingActivityLayer: no picture of the %s", name.c_str());
        return;
    }
    // The name is more than a label: finishActivity builds the id of the closing animal sound from
    // it.
    animal->setName(name);
    animal->setScale(0.7f);
    // The bounding box includes the scale, so the scale has to be set first. A picture 200 high
    // measures 140 here, which puts the centre 84 above the bottom.
    const float hb = animal->getBoundingBox().size.height;
    animal->setPosition(cocos2d::Vec2(chrome->origin.x + 0.5f * chrome->visible.width, chrome->origin.y + 0.6f * hb));
    DomUtils::setSelector(animal, "character");
    addChild(animal, 10000);
    if (name == "reindeer") {
        // Scaled down only after placing, so the reindeer keeps the centre worked out at 0.7. It
        // also gets no hop animation.
        animal->setScale(0.525f);
        return;
    }
    std::vector<int> frames;
    for (int k = 0; k <= 6; ++k) frames.push_back(k);
    for (int k = 6; k >= 0; --k) frames.push_back(k);
    // Passing "{0}" as the third value leaves a placeholder in the path for the frame number. The
    // frames run 0 to 6 and back to 0, 14 in all, so the loop closes without a jump.
    if (cocos2d::Animate* hop = frameAnimation(Utilities::format(asset_character_frame_format, name, name, "{0}"), frames, 0.15f, false))
        animal->runAction(cocos2d::RepeatForever::create(hop));
}

void RoadCrossingActivityLayer::loadLives() {
    const float y = chrome->origin.y + 0.9f * chrome->visible.height - Utilities::getNavButtonsYOffset();
    addHearts(this, asset_lives, "lives_{0}", chrome->heartSlots, chrome->lives,
              heartRowRect(chrome->origin, chrome->visible, asset_lives, chrome->heartSlots, y));
}

void RoadCrossingActivityLayer::addChromeElements() {
    if (cocos2d::Sprite* backdrop = cocos2d::Sprite::create(asset_backdrop)) {
        backdrop->setPosition(cocos2d::Vec2(0.5f * chrome->visible.width, 0.5f * chrome->visible.height));
        addChild(backdrop, 1);
    }
    // Added before the scoreboard, so a missing board picture still leaves the navigation in
    // place.
    chrome->addNavigation([this] { navigateCallback(); });
    cocos2d::Sprite* board = cocos2d::Sprite::create(asset_scoreboard);
    if (!board) {
        cocos2d::log("RoadCrossingActivityLayer: no board picture \"%s\"", asset_scoreboard);
        return;
    }
    const cocos2d::Size b = board->getContentSize();
    board->setPosition(cocos2d::Vec2(chrome->origin.x + chrome->visible.width - 0.8f * b.width,
                                     chrome->origin.y + chrome->visible.height - Utilities::getNavButtonsYOffset() - 1.8f * b.height));
    DomUtils::setSelector(board, "roadCrossingScoreboard");
    addChild(board, 5000);
    Arcade::addPointsTile(board, Utilities::itos(static_cast<int>(points)), "ffffff", 0, 17, "ffffff", 0.2f);
}

void RoadCrossingActivityLayer::scheduleMouseCheck() {
    if (isScheduled(schedulerCheckKey)) return;
    cocos2d::log("Scheduler: %s", schedulerCheckKey);
    schedule([this](float dt) { updateTick(dt); }, 0.4f, schedulerCheckKey);
}

void RoadCrossingActivityLayer::unscheduleMouseCheck() {
    if (isScheduled(schedulerCheckKey)) unschedule(schedulerCheckKey);
}

// Runs about every 0.4 seconds. After a hit, the checks at 0.4 and 0.8 seconds fall within
// kBumpSeconds and cost nothing; the one at 1.2 can take a life again.
void RoadCrossingActivityLayer::updateTick(float dt) {
    cocos2d::Node* animal = DomUtils::querySelector(this, "character");
    if (!animal || finished) return;
    sinceHit += dt;
    for (cocos2d::Node* vehicle : DomUtils::querySelectorAll(this, "vehicle")) {
        if (vehicle->getName() == "hit") continue;
        if (nodeOverlapPercentage(animal, vehicle) <= kHitOverlap) continue;
        // Marked even when the blink spares the life, so this vehicle cannot take one later in the
        // same pass.
        vehicle->setName("hit");
        // One bump is one life: while the animal blinks from a hit, a second vehicle touching it
        // (a carriage of the same train, a car in the next lane) takes none.
        if (sinceHit < kBumpSeconds) continue;
        sinceHit = 0.0f;
        characterHit(animal);
        if (finished) return;
    }
}

void RoadCrossingActivityLayer::moveCharacter() {
    // The new strip must exist before the scroll: it moves along with the others, and its height
    // sets how far they all go.
    addPath();
    --pathsLeft;
    for (cocos2d::Node* path : DomUtils::querySelectorAll(this, "path")) scrollPath(path);
    points += 10;
    Arcade::showPoints(this, points);
}

void RoadCrossingActivityLayer::scrollPath(cocos2d::Node* path) {
    if (!lastPath) return;
    const float d = lastPath->getContentSize().height;
    // Quick taps overlap these moves. cocos2d-x adds up MoveBy actions running together, so each
    // strip still ends the full number of steps lower.
    auto* move = cocos2d::MoveBy::create(0.5f, cocos2d::Vec2(0, -d));
    // A strip whose centre would drop below the bottom edge is removed, after a delay that lets
    // the rest of it slide out of view first.
    if (path->getPositionY() - d < chrome->origin.y) {
        path->runAction(cocos2d::Sequence::create(move, cocos2d::DelayTime::create(1.0f),
                                                  cocos2d::CallFunc::create([this, path] { removePath(path); }), nullptr));
    } else {
        path->runAction(move);
    }
}

void RoadCrossingActivityLayer::removePath(cocos2d::Node* path) {
    if (path == wayEnd) {
        if (cocos2d::Node* animal = DomUtils::querySelector(this, "character")) finishActivity(animal);
    }
    // Both pointers are cleared before the strip goes, since addPath and scrollPath read the
    // height through lastPath.
    if (path == wayEnd) wayEnd = nullptr;
    if (path == lastPath) lastPath = nullptr;
    // Further taps may have queued more removal sequences on this strip; they hold its bare
    // pointer and must not fire once it is gone.
    path->stopAllActions();
    path->removeFromParentAndCleanup(true);
}

void RoadCrossingActivityLayer::characterHit(cocos2d::Node* animal) {
    Services::AudioManager::getInstance()->playAudioFromId("negative_ding_2");
    // Several hits in one check take the lives down to none, never below.
    if (chrome->lives == 0) return;
    // Looked up before loseLife, while the count still names the heart this hit will cost.
    cocos2d::Node* heart = DomUtils::querySelector(this, Utilities::format("lives_{0}", static_cast<int>(chrome->lives)));
    const bool none = chrome->loseLife("lives_{0}", 1.0f);
    if (heart) {
        animal->runAction(cocos2d::Sequence::create(cocos2d::FadeOut::create(0.2f), cocos2d::FadeIn::create(0.2f),
                                                    cocos2d::FadeOut::create(0.2f), cocos2d::FadeIn::create(0.2f), nullptr));
    }
    if (none) finishActivity(animal);
}

void RoadCrossingActivityLayer::finishActivity(cocos2d::Node* animal) {
    // The last life and the last strip can both end the crossing: it ends once.
    if (finished) return;
    finished = true;
    chrome->gameOver = true;
    // A hit may have left the animal half faded; stopping its actions also ends the hop, and full
    // opacity makes it visible again.
    animal->stopAllActions();
    animal->setOpacity(255);
    auto say = [this](const std::string& id) { return cocos2d::CallFunc::create([this, id] { playAudioEffect(id); }); };
    // Runs on the layer, not on the animal. The three sounds start about 0.7, 1.4 and 2.1 seconds
    // after the finish.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.7f), say("alphabet_r"), cocos2d::DelayTime::create(0.7f),
                                        say("alphabet_phonic_r"), cocos2d::DelayTime::create(0.7f),
                                        say(Utilities::format("animal_{0}", animal->getName())), cocos2d::DelayTime::create(0.7f),
                                        nullptr));
    unscheduleMouseCheck();
    showCompleteEffect();
    const cocos2d::Size button = Utilities::getSpriteDimensions(asset_replay);
    addReplayButton(this, asset_replay,
                    cocos2d::Vec2(chrome->origin.x + 0.5f * chrome->visible.width,
                                  chrome->origin.y + 0.5f * chrome->visible.height + 0.5f * button.height),
                    [this] { replayActivity(); });
}

void RoadCrossingActivityLayer::showCompleteEffect() {
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    Arcade::addEndSnow(this, asset_lives, cocos2d::Vec2(0.5f * visible.width, visible.height), 20.0f, kChromeTopZOrder);
}

void RoadCrossingActivityLayer::replayActivity() { chrome->replay(); }

void RoadCrossingActivityLayer::navigateCallback() { chrome->navigateBack(); }

void RoadCrossingActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

}  // namespace Playfold
}  // namespace QvApp
