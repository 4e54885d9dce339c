// The two-picture sprites, the ship, the falling objects and the three gauges of the flight.

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "assembly/SpaceFlight.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "common/controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "resources/AudioManager.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

// Builds the sprites and gauges that the flight manager places and drives. Each create fills in a
// new object, runs its init and returns it autoreleased, so the caller has to add it to a node or
// retain it to keep it. Once on stage, the ship's picture swap and the distance meter run by
// themselves, through a repeating action and a one-second tick, while the health bar changes when
// recordCrash is called. The star board is reached through the custom event named here, so the
// code that detects a collected star needs no pointer to the board.
const char* const kStarSelectionEvent = "StarSelectionEventListenerKey";

namespace {
constexpr int kBlinkTag = 2019;
constexpr int kLaneMoveTag = 2020;
constexpr int kLaneCount = 3;
constexpr float kLaneGap = 100.0f;

// The end of every create: the new object initialised and autoreleased, or deleted (null, with
// `failure` logged) when it could not be made.
template <class T>
T* initialised(T* object, const char* failure = nullptr) {
    // A null object skips init and reaches delete, which does nothing for null, so callers can
    // pass the result of new (std::nothrow) unchecked.
    if (object && object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    if (failure) cocos2d::log("%s", failure);
    return nullptr;
}
}  // namespace

// ---------------------------------------------------------------- ToggleSprite

ToggleSprite* ToggleSprite::create(const std::string& primary, const std::string& secondary, float interval, bool forever) {
    auto* sprite = new (std::nothrow) ToggleSprite();
    if (!sprite) return nullptr;
    // init reads the picture names and the timing, so they have to be in place before it runs.
    sprite->primaryImage = primary;
    sprite->secondaryImage = secondary;
    sprite->toggleInterval = interval;
    sprite->toggleForever = forever;
    return initialised(sprite);
}

bool ToggleSprite::init() {
    cocos2d::Sprite::init();
    setTexture(primaryImage);
    showingPrimary = true;
    // The wait comes before the swap, so the first picture stays for a full interval. With the
    // ship's 0.2 seconds the primary shows from 0 to 0.2, the secondary from 0.2 to 0.4, and so
    // on.
    auto* turn = cocos2d::Sequence::create(cocos2d::DelayTime::create(toggleInterval),
                                           cocos2d::CallFunc::create([this] { toggleSourceImage(); }), nullptr);
    if (toggleForever)
        runAction(cocos2d::RepeatForever::create(turn));
    else if (toggleCount > 0)
        runAction(cocos2d::Repeat::create(turn, toggleCount));
    return true;
}

void ToggleSprite::toggleSourceImage() {
    showingPrimary = !showingPrimary;
    setTexture(showingPrimary ? primaryImage : secondaryImage);
}

// ---------------------------------------------------------------- TapToggleSprite

TapToggleSprite* TapToggleSprite::create(const std::string& primary, const std::string& secondary) {
    auto* sprite = new (std::nothrow) TapToggleSprite();
    if (!sprite) return nullptr;
    sprite->primaryImage = primary;
    sprite->secondaryImage = secondary;
    return initialised(sprite);
}

bool TapToggleSprite::init() {
    if (!initWithSize(cocos2d::Size::ZERO)) return false;
    setIgnoreAnchorPointForPosition(false);  // placed by its centre
    showingPrimary = true;
    imageSprite = cocos2d::Sprite::create(primaryImage);
    // An empty sprite stands in for a picture that fails to load, because toggleSourceImage uses
    // imageSprite without a null check.
    if (!imageSprite) imageSprite = cocos2d::Sprite::create();
    // The box takes its size from the first picture and keeps it when the pictures are swapped.
    setContentSize(imageSprite->getBoundingBox().size);
    addChildInCenter(imageSprite);
    setDivTouchEffect(2);
    onClick([this] { toggleSourceImage(); });
    return true;
}

void TapToggleSprite::toggleSourceImage() {
    Services::AudioManager::getInstance()->playAudioFromFile("SpaceActivity/chrome/spaceship_handle_1.mp3");
    showingPrimary = !showingPrimary;
    imageSprite->setTexture(showingPrimary ? primaryImage : secondaryImage);
}

// ---------------------------------------------------------------- Spaceship

Spaceship::Spaceship() {
    const cocos2d::Size visible = Common::Utilities::getVisibleSize();
    // The lane centres stand 100 points apart around the middle: a visible width of 320 gives x
    // 60, 160 and 260. The manager works out the obstacle lanes with the same gap, so the two have
    // to change together or objects would fall beside the ship's lanes.
    for (int lane = 0; lane < kLaneCount; ++lane)
        movementPositions.emplace_back(visible.width / 2 + (lane - 1) * kLaneGap, visible.height / 2);
}

Spaceship* Spaceship::create() {
    auto* ship = new (std::nothrow) Spaceship();
    if (!ship) return nullptr;
    ship->primaryImage = "SpaceActivity/spaceship/spaceship_fly_gameplay.png";
    ship->secondaryImage = "SpaceActivity/spaceship/spaceship_fly_gameplay_2.png";
    ship->toggleInterval = 0.2f;
    ship->toggleForever = true;
    return initialised(ship);
}

void Spaceship::moveToLane(int lane) {
    // A move off either edge is dropped here, before the whoosh and before the index changes, so
    // the index stays within 0 to 2.
    if (lane < 0 || lane >= kLaneCount) return;
    Services::AudioManager::getInstance()->playAudioFromFile("common/chrome/effects/effect_whoosh.mp3");
    // The index changes at once, not when the 0.1 second slide ends, so a second quick tap counts
    // from the lane the ship is heading for.
    currentPositionIndex = lane;
    // A move still under way gives way to the new one, which starts where the ship is: two quick
    // taps end two lanes over, never beyond (moves would otherwise add up).
    stopActionByTag(kLaneMoveTag);
    // Only x comes from the lane table; the ship keeps its own height, which the manager sets near
    // the bottom.
    auto* move = cocos2d::MoveTo::create(0.1f, cocos2d::Vec2(movementPositions[lane].x, getPositionY()));
    move->setTag(kLaneMoveTag);
    runAction(move);
}

void Spaceship::moveToLeft() { moveToLane(currentPositionIndex - 1); }
void Spaceship::moveToRight() { moveToLane(currentPositionIndex + 1); }

void Spaceship::startBlinking() {
    auto* blink = cocos2d::RepeatForever::create(
        cocos2d::Sequence::create(cocos2d::FadeOut::create(0.1f), cocos2d::FadeIn::create(0.1f), nullptr));
    blink->setTag(kBlinkTag);
    runAction(blink);
}

void Spaceship::stopBlinking() {
    // Two crashes close together can leave two blink actions running, so all with the tag are
    // stopped. The opacity is then reset because a fade may have been cut halfway.
    stopAllActionsByTag(kBlinkTag);
    setOpacity(255);
}

// ---------------------------------------------------------------- ObstacleObject

ObstacleObject* ObstacleObject::create() {
    // The sprite comes out without a picture; the manager gives it one and picks its lane.
    return initialised(new (std::nothrow) ObstacleObject(), "ObstacleObject::create::end::2");
}

// ---------------------------------------------------------------- StarBoard

StarBoard* StarBoard::create() {
    auto* board = initialised(new (std::nothrow) StarBoard());
    if (!board) return nullptr;
    // Only this board's own listener: another board (or anything else) listening for stars keeps its own.
    board->starListener = cocos2d::EventListenerCustom::create(kStarSelectionEvent, [board](cocos2d::EventCustom*) {
        board->onStarCollected();
    });
    // Tied to the board's place in the scene graph, the listener hears events while the board is
    // on stage.
    cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(board->starListener, board);
    return board;
}

StarBoard::~StarBoard() {
    // The listener's callback holds a plain pointer to this board, so it has to go before the
    // board does.
    if (starListener) cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(starListener);
}

bool StarBoard::init() {
    if (!initWithSize(cocos2d::Size::ZERO)) return false;
    setIgnoreAnchorPointForPosition(false);  // placed by its centre
    auto* frame = cocos2d::Sprite::create("SpaceActivity/scoreboard/star_counter_frame.png");
    if (!frame) frame = cocos2d::Sprite::create();
    const cocos2d::Size f = frame->getContentSize();
    if (auto* icon = cocos2d::Sprite::create("SpaceActivity/obstacles/solar_star.png")) {
        // The content size ignores the 0.6 scale, so w is the full picture width. With w = 40 the
        // icon is centred at x 20 and the number at x 60.
        const float w = icon->getContentSize().width;
        icon->setScale(0.6f);
        icon->setPosition(cocos2d::Vec2(w / 2, f.height / 2));
        frame->addChild(icon);
        counterLabel = Controls::QvLabel::createTextLabel(Common::Utilities::itos(starCount), 15);
        if (counterLabel) {
            counterLabel->setPosition(cocos2d::Vec2(w / 2 + w, f.height / 2));
            frame->addChild(counterLabel);
        }
    }
    setContentSize(f);
    frame->setPosition(cocos2d::Vec2(f.width / 2, f.height / 2));
    addChild(frame);
    return true;
}

void StarBoard::onStarCollected() {
    ++starCount;
    // Without the icon picture there is no label, but the stars are still counted.
    if (counterLabel) counterLabel->setString(Common::Utilities::itos(starCount));
}

// ---------------------------------------------------------------- HealthBar

HealthBar* HealthBar::create() {
    return initialised(new (std::nothrow) HealthBar(), "HealthBar::create::end::2");
}

bool HealthBar::init() {
    if (!initWithSize(cocos2d::Size::ZERO)) return false;
    setIgnoreAnchorPointForPosition(false);  // placed by its centre
    auto* plus = cocos2d::Sprite::create("SpaceActivity/healthbar/health_bar_plus.png");
    auto* frame = cocos2d::Sprite::create("SpaceActivity/healthbar/health_bar_progress_frame.png");
    auto* sample = cocos2d::Sprite::create("SpaceActivity/healthbar/health_bar_progress_piece.png");
    // A false return makes create delete the bar and give back null; the manager then flies
    // without one, and crashes cost no lives.
    if (!plus || !frame || !sample) {
        cocos2d::log("HealthBar::init: the health bar pictures are missing");
        return false;
    }
    const cocos2d::Size rowSize(frame->getContentSize().width + plus->getContentSize().width, plus->getContentSize().height);
    auto* row = Controls::div::create(rowSize);
    row->addChildToLeft(plus);
    auto* pieces = Controls::div::create();
    const cocos2d::Size piece = sample->getContentSize();
    pieces->setContentSize(cocos2d::Size(totalPieces * piece.width, piece.height));
    for (int n = 1; n <= totalPieces; ++n) {
        auto* p = cocos2d::Sprite::createWithTexture(sample->getTexture());
        // The numbers in these names run from 1 to totalPieces, and recordCrash finds the piece to
        // remove by them.
        Common::DomUtils::setSelector(p, Common::Utilities::format("healthbar_piece_{0}", n));
        pieces->addChildToLeft(p);
    }
    row->addChildToLeft(pieces);
    // The frame is placed by its centre, so half the size of the pieces box is added to its corner
    // to lay the frame over the row.
    frame->setPosition(pieces->getPosition() + cocos2d::Vec2(pieces->getContentSize().width / 2, pieces->getContentSize().height / 2));
    row->addChild(frame);
    setContentSize(row->getContentSize());
    addChildInCenter(row);
    return true;
}

void HealthBar::recordCrash() {
    // With 10 pieces left, the first crash removes healthbar_piece_10 and leaves 9. At 0 the name
    // asked for is healthbar_piece_0, which no piece was given, and the null check keeps the count
    // from going below zero.
    cocos2d::Node* piece = Common::DomUtils::querySelector(this, Common::Utilities::format("healthbar_piece_{0}", remainingPieces));
    if (!piece) return;
    piece->removeFromParentAndCleanup(true);
    --remainingPieces;
}

// ---------------------------------------------------------------- DistanceMeter

DistanceMeter* DistanceMeter::create(int seconds) {
    auto* meter = initialised(new (std::nothrow) DistanceMeter(), "DistanceMeter::create::end::2");
    if (!meter) return nullptr;
    meter->totalSeconds = static_cast<float>(seconds);
    if (seconds <= 0) {
        // No time to fly: the way is done at once.
        cocos2d::log("DistanceMeter::create: a flight of %d seconds shows the end of the meter", seconds);
        meter->currentPosition = meter->finalPosition;
        meter->indicator->setPosition(meter->finalPosition);
        return meter;
    }
    // init has already set both ends of the way. The step is cut to whole points: a meter 300 high
    // runs from y 10 to 275, and 265 / 25 = 10.6 becomes 10, so 25 ticks bring the indicator to
    // 260.
    meter->stepOffset = static_cast<int>((meter->finalPosition.y - meter->initialPosition.y) / meter->totalSeconds);
    meter->schedule([meter](float dt) { meter->updateMeterIndicator(dt); }, 1.0f, "MeterIndicatorUpdateTickKey");
    return meter;
}

DistanceMeter::~DistanceMeter() { unschedule("MeterIndicatorUpdateTickKey"); }

bool DistanceMeter::init() {
    if (!initWithSize(cocos2d::Size::ZERO)) return false;
    setIgnoreAnchorPointForPosition(false);  // placed by its centre
    auto* meter = cocos2d::Sprite::create("SpaceActivity/timebar/distance_meter.png");
    if (!meter) meter = cocos2d::Sprite::create();
    const cocos2d::Size m = meter->getContentSize();
    setContentSize(m);
    addChildInCenter(meter);
    // These points are in the meter picture's own space, since the indicator is added as its
    // child.
    initialPosition = cocos2d::Vec2(m.width / 2 + 2, 10);
    currentPosition = initialPosition;
    finalPosition = cocos2d::Vec2(initialPosition.x, m.height - 25);
    indicator = cocos2d::Sprite::create("SpaceActivity/timebar/distance_meter_indicator.png");
    if (!indicator) indicator = cocos2d::Sprite::create();
    indicator->setPosition(initialPosition);
    meter->addChild(indicator);
    return true;
}

void DistanceMeter::updateMeterIndicator(float) {
    const float y = currentPosition.y + static_cast<float>(stepOffset);
    // A step that would pass the end is dropped, so the indicator stays at its last height instead
    // of leaving the scale.
    if (y > finalPosition.y) return;
    currentPosition.y = y;
    indicator->setPosition(currentPosition);
}

}  // namespace Playfold
}  // namespace QvApp
