/*
 * Runs a two-lane road race in which the child's car keeps its place across the window while the
 * scenery, other cars, potholes, coins and fuel cans come towards it. onEnter builds the strips,
 * the car and both meters, and startRace then opens the road to taps and sets off the timed
 * callbacks. From there a self-renewing callback puts objects on the road, two scans per frame
 * compare them with the car, and a clock ticking once a second decides when the race is over.
 * Fuel, coin count, lane and the selector on each road object are the state these callbacks share.
 * endRace must stop everything before it starts the result overlay and its fireworks.
 */
#include "Playfold/CarRace.h"

#include <algorithm>
#include <climits>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/LayerColor.h"
#include "2d/ParticleExamples.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "common/ads/AdsManager.h"
#include "controls/InfiniteParallaxNodeV2.h"
#include "controls/QvLabel.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/ActivityChrome.h"
#include "framework/ActivityLifeCycle.h"
#include "framework/RoadObjects.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;
using Controls::div;

namespace {

const std::string kFolder = "activities/car_racing_activity_v1/";
const char* const kReplayButton = "activities/ships_activity/button_replay.png";
// Marks an object still in play. The two per-frame scans look objects up by this selector, and
// detectCollision swaps it for kObjectDone at the first hit. endRace has to search for both, since
// an object that was hit may still be animating.
const char* const kObject = "gameobject";
const char* const kObjectDone = "gameobject_done";
const float kRoadSpeed = 5.0f;  // the road strip's speed, points a frame at 60 frames a second
// Where the wheels of the lower lane run, as a share of the road picture's height from its bottom:
// well over the kerb along its bottom (its lowest 6 %) and under the centre line (from 51 % up), so
// that the upper lane, laneGap higher, runs between the centre line and the far kerb too.
const float kLowerLaneGround = 0.19f;

void logCode(int code) { Common::Instrumentation::getInstance()->logEventWithName(100, Common::InstEvent::GetStringFromInstType(code)); }

// Gives null for a node of another class as well as for a null node, so callers test the result
// before using it.
GameObjects* asObject(cocos2d::Node* node) { return dynamic_cast<GameObjects*>(node); }

// The draw of createRoadObstacle that makes a road car of `type`, or -1.
int obstacleDrawOf(const std::string& type) {
    // These numbers have to agree with the cases in createCar. 3, 4 and 8 are missing because
    // createRoadObstacle turns them into potholes and a fuel can. A type that is not listed gives
    // -1, which equals no draw and so bars nothing.
    static const std::pair<const char*, int> draws[] = {{"policecar", 0}, {"texi", 1}, {"bluecar", 2}, {"mustangblack", 5}, {"mustanggreen", 6}, {"redcar", 7}};
    for (const auto& [name, draw] : draws)
        if (type == name) return draw;
    return -1;
}

}  // namespace

// The first entry is the fallback that create races when it gets an unknown name. A name added
// here also needs a branch in getRacingCar, or loadCar finds no car and the race does not start,
// and a row in obstacleDrawOf if the road can show that model.
const std::vector<std::string>& CarRacingActivityLayerV1::carTypes() {
    static const std::vector<std::string> types = {"bluecar", "redcar", "policecar", "texi", "mustangblack", "mustanggreen"};
    return types;
}

// An object without data gives an empty string, the same as a node that is no road object.
// nextSpawnPlace therefore cannot recognise a pothole until setData has been called on it.
std::string CarRacingActivityLayerV1::objectTypeOf(cocos2d::Node* node) {
    GameObjects* object = asObject(node);
    return object && object->getData() ? object->getData()->getObjectType() : std::string();
}

// The name is checked here, before the layer exists, so getRacingCar receives one it has a branch
// for.
CarRacingActivityLayerV1* CarRacingActivityLayerV1::create(std::string carType) {
    const auto& known = carTypes();
    if (std::find(known.begin(), known.end(), carType) == known.end()) {
        cocos2d::log("CarRacingActivityLayerV1: unknown car type \"%s\"; racing \"%s\"", carType.c_str(), known.front().c_str());
        carType = known.front();
    }
    return createActivityLayer<CarRacingActivityLayerV1>(std::move(carType));
}

CarRacingActivityLayerV1::CarRacingActivityLayerV1(std::string type) : carType(std::move(type)) {
    setName("CarRacingActivityLayerV1");
    setAdId("QVAdId_CarRacingActivity_Top");
    setInterstitialAdId("QVAdId_CarRacingActivity_Interstitial");
}

// The tap listener goes with the layer (the dispatcher drops a node's listeners with the node).
CarRacingActivityLayerV1::~CarRacingActivityLayerV1() = default;

// loadParallex has to come before loadCar: it measures roadBottom and roadHeight, from which
// carPlaceY works out where the car stands.
void CarRacingActivityLayerV1::onEnter() {
    initWithColor(cocos2d::Color4B(0, 0, 0, 255));
    cocos2d::LayerColor::onEnter();
    loadParallex();
    loadCar();
    createFuelMeter();
    createCoinMeter();
}

// Where the finger was does not matter: a tap anywhere changes lanes. The listener is registered
// in startRace, so taps during the car's opening drop do nothing.
void CarRacingActivityLayerV1::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {
    shiftLane();
}

// Builds the three strips at rest; startRace sets them scrolling. The further back a strip lies,
// the slower it runs (5, then 2.2, then 1.27), which gives the view its depth.
void CarRacingActivityLayerV1::loadParallex() {
    const std::string layer1 = kFolder + "layer1/p{0}.png";
    // The road picture runs edge to edge (no rim at its ends), so its tiles join into one road.
    const struct {
        std::vector<std::string> images;
        float speed;
        // The z order also tells the strips apart: 3 is the road. Potholes and the finish line go
        // above it at 4, road cars, coins and cans at 5, the child's car at 6 and the result
        // overlay at 10.
        int z;
    } strips[] = {
        {std::vector<std::string>(4, kFolder + "layer3/p1.png"), kRoadSpeed, 3},
        {{Utilities::format(layer1, "1"), Utilities::format(layer1, "2"), Utilities::format(layer1, "3"), Utilities::format(layer1, "4")}, 2.2f, 2},
        {std::vector<std::string>(4, kFolder + "layer2/p1.png"), 1.27f, 1},
    };
    // The scenery pictures are only the part that shows above the road (the road's picture covers
    // the window's lower half): those strips stand on the road's top edge.
    float roadTop = 0.0f;
    // The road must stay first in the list, because the scenery strips after it are raised by the
    // roadTop it measures. If its node cannot be made, roadTop stays 0 and the scenery stands at
    // the bottom.
    for (const auto& strip : strips) {
        auto* node = Controls::InfiniteParallaxNodeV2::create(strip.images, strip.speed);
        if (!node) continue;
        if (strip.z == 3) {
            DomUtils::setSelector(node, "road");
            // The tallest tile counts as the height of the road, and laneGround takes its share of
            // that same height.
            for (cocos2d::Node* tile : node->getChildren()) roadTop = std::max(roadTop, tile->getContentSize().height);
            roadBottom = node->getPositionY();
            roadHeight = roadTop;
        } else {
            node->setPositionY(roadTop);
        }
        parallax.push_back(node);
        // Kept in two lists: parallax is what startRace sets scrolling, scheduledNodes is what
        // stopAllAnimations brings to a halt.
        scheduledNodes.push_back(node);
        addChild(node, strip.z);
    }
    // INT_MAX keeps the menu above the result overlay too, so the way back stays in view after the
    // race.
    addChild(Utilities::createActivityNavigationMenu([this] { navigateCallback(); }), INT_MAX);
}

// Without a car the method returns before it schedules startRace, so the scenery stays still and
// no objects appear.
void CarRacingActivityLayerV1::loadCar() {
    racingCar = getRacingCar();
    if (!racingCar) {
        cocos2d::log("CarRacingActivityLayerV1: the car \"%s\" could not be made", carType.c_str());
        return;
    }
    const cocos2d::Vec2 origin = Utilities::getVisibleOrigin();
    const cocos2d::Size size = racingCar->getContentSize();
    // Half the car's width in from the visible left edge, so a car placed by its centre shows its
    // whole body.
    const float x = origin.x + size.width / 2;
    // The car drops onto the lower lane from 140 points above it, and stands there on its wheels,
    // whatever its model: a taller body or wheels set lower keep to the lane.
    const float y = carPlaceY(0);
    racingCar->setPosition(x, y + 140);
    DomUtils::setSelector(racingCar, "racingCar");
    addChild(racingCar, 6);
    racingCar->runAction(cocos2d::MoveTo::create(0.8f, cocos2d::Vec2(x, y)));
    // The drop takes 0.8 seconds, which leaves 0.4 for the car to stand before the race begins.
    // startRace records the car's position as carStartPosition, so it must not run while the car
    // is still falling.
    scheduleOnce([this](float) { startRace(); }, 1.2f, "startRaceCallBack");
}

// The blue and red cars share one class and one wheel picture and differ in the body picture
// alone. The null at the end is what loadCar logs and stops on.
Car* CarRacingActivityLayerV1::getRacingCar() {
    namespace P = RoadPictures;
    if (carType == "bluecar") return BlueCar::create(P::blueCarBody, P::carWheel);
    if (carType == "redcar") return BlueCar::create(P::redCarBody, P::carWheel);
    if (carType == "policecar") return PoliceCar::create(P::policeCarBody, P::policeCarWheel);
    if (carType == "texi") return Texi::create(P::texiBody, P::texiWheel);
    if (carType == "mustangblack") return Mustang::create(P::mustangBlackBody, P::mustangBlackWheel);
    if (carType == "mustanggreen") return Mustang::create(P::mustangGreenBody, P::mustangGreenWheel);
    return nullptr;
}

// The fuel row sits 60 points below the top of the window and createCoinMeter puts its own at 90,
// so the two stand 30 points apart.
void CarRacingActivityLayerV1::createFuelMeter() {
    const cocos2d::Size visible = Utilities::getVisibleSize();
    const cocos2d::Size win = Utilities::getWinSize();
    cocos2d::Sprite* meter = cocos2d::Sprite::create(kFolder + "meter.png");
    if (!meter) return;
    div* row = centred(div::create(cocos2d::Size(visible.width, meter->getContentSize().height)));
    row->setPosition(win.width / 2, win.height - 60);
    addChild(row, 6);
    div* box = div::create(meter->getContentSize());
    box->addChildInCenter(meter);
    row->addChildToRight(box);
    box->setPositionX(box->getPositionX() - 10);
    fuelBar = div::create(cocos2d::Size(70, 10));
    DomUtils::setSelector(fuelBar, "fuelBar");
    box->addChildToLeft(fuelBar);
    // Draws the starting fuel at once; after this the bar is redrawn when a hit changes the fuel.
    fillFuelMeterBar(fuel);
}

// Rebuilds the bar from nothing on each call, one segment for every ten points begun: 35 gives 34
// / 10 + 1 = 4 segments, 40 also gives 4, and 41 gives 5. Above 40 they are green, at exactly 40
// yellow, and below that red. Red and yellow together cover the same range in which
// createRoadObject starts to send fuel cans.
void CarRacingActivityLayerV1::fillFuelMeterBar(int value) {
    if (!fuelBar) return;
    fuelBar->removeAllChildrenWithCleanup(true);
    fuelBar->reset();
    fuelBar->setItemMargin(1, 0);
    const cocos2d::Color3B colour = value > 40 ? cocos2d::Color3B(0, 255, 0) : value == 40 ? cocos2d::Color3B(255, 255, 0) : cocos2d::Color3B(255, 0, 0);
    // An empty tank has to leave here. Integer division rounds towards zero, so a value of 0 would
    // give -1 / 10 + 1 = 1 and still draw a segment.
    if (value <= 0) return;
    for (int i = 0; i < (value - 1) / 10 + 1; ++i) {
        cocos2d::Sprite* segment = cocos2d::Sprite::create(kFolder + "fuel_bar.png");
        if (!segment) return;
        segment->setColor(colour);
        DomUtils::setSelector(segment, "fuelSegment");
        fuelBar->addChildToLeft(segment);
    }
}

void CarRacingActivityLayerV1::createCoinMeter() {
    const cocos2d::Size visible = Utilities::getVisibleSize();
    const cocos2d::Size win = Utilities::getWinSize();
    cocos2d::Sprite* meter = cocos2d::Sprite::create(kFolder + "coin_score.png");
    if (!meter) return;
    div* row = centred(div::create(cocos2d::Size(visible.width, meter->getContentSize().height)));
    row->setPosition(win.width / 2, win.height - 90);
    addChild(row, 6);
    div* box = div::create(meter->getContentSize());
    box->addChildInCenter(meter);
    row->addChildToRight(box);
    box->setPositionX(box->getPositionX() - 10);
    // Besides holding the number, this box is handed to a coin that was hit as its pair node in
    // detectCollision.
    coinCountBox = div::create(meter->getContentSize() * 0.6f);
    box->addChildToLeft(coinCountBox);
    updateCoinCount(coinCount);
}

// The label is made anew and centred for each count, so a number that grows a digit, as from 9 to
// 10, stays in the middle of its box.
void CarRacingActivityLayerV1::updateCoinCount(int value) {
    if (!coinCountBox) return;
    coinCountBox->removeAllChildrenWithCleanup(true);
    coinCountBox->reset();
    cocos2d::Node* label = Controls::QvLabel::createBoldTextLabel(Utilities::itos(value), 12);
    if (!label) return;
    label->setColor(cocos2d::Color3B(255, 0, 0));
    DomUtils::setSelector(label, "coinCount");
    coinCountBox->addChildInCenter(label);
}

// Called once the car has landed. The two detection callbacks have no interval and so run every
// frame, while the clock runs once a second. The names given to the callbacks are their keys:
// updateTimeSpent stops the flow of objects by the key used here and in createRoadObject, so the
// spellings must match.
void CarRacingActivityLayerV1::startRace() {
    logCode(4006);
    touchListener = activityListenToTouches(this, "CarRacingActivityLayerV1");
    if (racingCar) {
        carStartPosition = racingCar->getPosition();
        racingCar->rotateWheels();
    }
    for (auto* strip : parallax) strip->startScrolling();
    scheduleOnce([this](float) { createRoadObject(); }, spawnDelay, "createRoadObjectCallBack");
    schedule([this](float dt) { detectCollision(dt); }, "collisionDetectionCallBack");
    schedule([this](float dt) { detectPassingBy(dt); }, "passingByDetectionCallBack");
    schedule([this](float dt) { updateTimeSpent(dt); }, 1.0f, "updateTimeSpentCallBack");
    Services::AudioManager::getInstance()->playBackgroundMusicFromId("background_car_racing", 1.0f);
}

// The car goes to where the other lane's wheels run, not a lane's width from where it is: a tap or
// a crash that comes while it is still on its way between the lanes must not carry it past a lane
// (and off the road, out of the window).
void CarRacingActivityLayerV1::shiftLane() {
    // The listener stays registered after the race, so isRaceEnded is what keeps a late tap from
    // moving the car behind the result.
    if (!racingCar || isRaceEnded) return;
    // carLane changes at once, before the car has got there, so it names the lane the car is
    // heading for. With two lanes it goes 0, 1, 0. endRace relies on this to set down a car caught
    // halfway.
    carLane = (carLane + 1) % laneCount;
    racingCar->shift(cocos2d::Vec2(racingCar->getPositionX(), carPlaceY(carLane)));
}

// wheelDepth is added so that the wheels, not the middle of the picture, come to the lane's
// ground. It reads racingCar without a test, so callers must first make sure there is a car.
float CarRacingActivityLayerV1::carPlaceY(int lane) const { return laneGround(lane) + racingCar->wheelDepth(); }

// Books its own next run before anything else, because the branches below return early and would
// otherwise end the flow of objects.
void CarRacingActivityLayerV1::createRoadObject() {
    scheduleOnce([this](float) { createRoadObject(); }, spawnDelay, "createRoadObjectCallBack");
    // This draw takes effect one step later: the run just booked used the old delay. If that was 4
    // and 3 is drawn now, the next object comes after 4 seconds and the one after it after 3.
    spawnDelay = static_cast<float>(Utilities::getRandomNumberWithinRange(3, 5));
    const int r = Utilities::getRandomNumberWithinRange(0, 10);
    // Low fuel takes precedence over the draw. The cooldown of 2 goes down with obstacles but not
    // with coin rows, so two obstacles must come before this branch sends another can.
    if (fuel <= 40 && fuelCanCooldown == 0) {
        createFuelCan();
        fuelCanCooldown = 2;
        return;
    }
    // Integer division: draws 0 and 1 both give 0 and bring coins, and higher draws go on to an
    // obstacle.
    if (r / 2 == 0) {
        createCurrencyCoinGroup();
        return;
    }
    createRoadObstacle();
    if (fuelCanCooldown > 0) --fuelCanCooldown;
}

// Never the same obstacle twice running, and never a road car of the child's own model: a twin of
// its car on the road, crashing into it, leaves a child not knowing which car is its own.
void CarRacingActivityLayerV1::createRoadObstacle() {
    // At most two numbers are barred, the last obstacle and the child's own model, so the draw
    // soon finds another. With the red car (7) and a mud hole (3) last, 3 and 7 are drawn again
    // and any other number stands.
    const int own = obstacleDrawOf(carType);
    int a = lastObstacle;
    while (a == lastObstacle || a == own) a = Utilities::getRandomNumberWithinRange(0, 9);
    lastObstacle = a;
    switch (a) {
        case 3: createPothole("mudhole"); break;
        case 4: createPothole("waterhole"); break;
        // This can comes whatever the fuel level and does not set the cooldown, unlike the one
        // createRoadObject sends when fuel is low.
        case 8: createFuelCan(); break;
        default: createCar(a); break;
    }
}

// The single place where a lane becomes a height, shared by the child's car and the road objects
// so that they meet on the same ground. With roadBottom 0, roadHeight 200 and laneGap 50, lane 0
// lies at 38 and lane 1 at 88.
float CarRacingActivityLayerV1::laneGround(int lane) const { return roadBottom + kLowerLaneGround * roadHeight + lane * laneGap; }

// Lanes alternate, the lower one first. A road car stands on its wheels on the lane; a pothole lies
// under the lane's wheels; a coin or a fuel can stands on the lane.
cocos2d::Vec2 CarRacingActivityLayerV1::nextSpawnPlace(cocos2d::Node* object) {
    // One visible width to the right of the child's car. As that car stands half its width in from
    // the left edge, the new object is centred half a car's width beyond the right edge.
    const float x = static_cast<float>(static_cast<int>(carStartPosition.x + Utilities::getVisibleSize().width));
    // Each call moves spawnLane on, so it must be made once for each object or row. With two
    // lanes, an old value of 0 gives lane 1 and 1 gives lane 0, and spawnLane is left at the lane
    // just given.
    const int old = spawnLane;
    spawnLane = (old + 1) % laneCount;
    const float ground = laneGround(old == 0 ? 1 : 0);
    // Holds for coins and cans: half the height of the box above the ground puts its lower edge on
    // the lane. Cars and potholes replace it below.
    float y = ground + 0.5f * object->getBoundingBox().size.height;
    if (auto* car = dynamic_cast<Car*>(object))
        y = ground + car->wheelDepth();
    else if (objectTypeOf(object) == "mudhole" || objectTypeOf(object) == "waterhole")
        y = ground;
    return cocos2d::Vec2(x, static_cast<float>(static_cast<int>(y)));
}

// Draws 0, 1, 2, 5, 6, 7: the police car, the taxi, the blue car, the black and green mustangs, the red car.
void CarRacingActivityLayerV1::createCar(int kind) {
    namespace P = RoadPictures;
    Car* car = nullptr;
    cocos2d::Color3B colour;
    switch (kind) {
        case 0: car = PoliceCar::create(P::policeCarBody, P::policeCarWheel), colour = cocos2d::Color3B::GRAY; break;
        case 1: car = Texi::create(P::texiBody, P::texiWheel), colour = cocos2d::Color3B::YELLOW; break;
        case 2: car = BlueCar::create(P::blueCarBody, P::carWheel), colour = cocos2d::Color3B::BLUE; break;
        case 5: car = Mustang::create(P::mustangBlackBody, P::mustangBlackWheel), colour = cocos2d::Color3B::BLACK; break;
        case 6: car = Mustang::create(P::mustangGreenBody, P::mustangGreenWheel), colour = cocos2d::Color3B::GREEN; break;
        case 7: car = BlueCar::create(P::redCarBody, P::carWheel), colour = cocos2d::Color3B::RED; break;
        default: return;
    }
    if (!car) return;
    // Has to be read before nextSpawnPlace is called, since that call moves spawnLane on.
    const int lane = spawnLane == 0 ? 1 : 0;  // the lane nextSpawnPlace is about to give
    car->setBodyColor(colour);
    // A crash costs 10 points of fuel. The type "vehicle" is what detectCollision looks for to
    // make the child's car swerve, and detectPassingBy to choose which objects react.
    car->setData(GameObjectsDataSchema(-10, "fuel", "vehicle"));
    car->setPosition(nextSpawnPlace(car));
    // In a crash, detectCollision passes this lane to reactToCollision in place of the child's
    // own.
    car->setLaneIndex(lane);
    DomUtils::setSelector(car, kObject);
    addChild(car, 5);
    car->start();
}

// A kind other than "waterhole" gets the mud picture. setData must come before setPosition,
// because nextSpawnPlace reads the kind back from the data to lay the hole flat on the lane.
void CarRacingActivityLayerV1::createPothole(const std::string& kind) {
    GameObjects* hole = GameObjects::create(kind == "waterhole" ? RoadPictures::waterPothole : RoadPictures::mudPothole);
    if (!hole) return;
    hole->setData(GameObjectsDataSchema(-10, "fuel", kind));
    hole->setPosition(nextSpawnPlace(hole));
    DomUtils::setSelector(hole, kObject);
    addChild(hole, 4);
    hole->start();
}

void CarRacingActivityLayerV1::createFuelCan() {
    fuelCan* can = fuelCan::create(RoadPictures::fuelTank);
    if (!can) return;
    // Gives back as much fuel as one crash or pothole takes; detectCollision holds the sum at 100.
    can->setData(GameObjectsDataSchema(10, "fuel", "fuelcan"));
    can->setPosition(nextSpawnPlace(can));
    DomUtils::setSelector(can, kObject);
    addChild(can, 5);
    can->start();
}

void CarRacingActivityLayerV1::createCurrencyCoinGroup() {
    const int n = Utilities::getRandomNumberWithinRange(3, 6);
    cocos2d::Vec2 at;
    for (int i = 0; i < n; ++i) {
        CurrencyCoin* coin = CurrencyCoin::create(RoadPictures::coin);
        if (!coin) return;
        // The score of 10 is not used in the count: detectCollision adds one for each coin.
        coin->setData(GameObjectsDataSchema(10, "currency", "coin"));
        if (i == 0) at = nextSpawnPlace(coin);  // the whole row in the lane of its first coin
        coin->setPosition(at);
        DomUtils::setSelector(coin, kObject);
        addChild(coin, 5);
        coin->start();
        // The next coin starts a coin's width and 5 points further on, cut to a whole point: with
        // coins 20 wide, a row from 500 goes on at 525 and 550.
        at.x = static_cast<float>(static_cast<int>(at.x + coin->getContentSize().width + 5));
    }
}

// Boxes meet when their extents, taken about their real centres, overlap.
void CarRacingActivityLayerV1::detectCollision(float) {
    if (!racingCar) return;
    const cocos2d::Rect car = racingCar->getBoundingBox();
    for (cocos2d::Node* node : DomUtils::querySelectorAll(this, kObject)) {
        // Objects that have gone well past the left edge are dropped here, or the search would
        // grow longer as the race goes on.
        if (node->getPositionX() < -300) {
            node->removeFromParentAndCleanup(true);
            continue;
        }
        GameObjects* object = asObject(node);
        if (!object || !object->getData()) continue;
        const cocos2d::Rect box = node->getBoundingBox();
        if (!car.intersectsRect(box)) continue;
        // The boxes overlap for many frames in a row. Changing the selector at the first of them
        // makes the hit count once; otherwise a single pothole would take 10 fuel per frame. It
        // also hides the object from detectPassingBy.
        DomUtils::setSelector(node, kObjectDone);
        const GameObjectsDataSchema record = *object->getData();
        crDataSchema hit;
        hit.setLaneIndex(carLane);
        hit.setObjectType(record.getObjectType());
        if (record.getRewardType() == "fuel") {
            // The clamp keeps the fuel within what the bar can show: 95 and a can give 100, and 5
            // less a crash gives 0.
            fuel = std::clamp(fuel + record.getScore(), 0, 100);
            fillFuelMeterBar(fuel);
        } else if (record.getRewardType() == "currency") {
            ++coinCount;
            updateCoinCount(coinCount);
        }
        // A can or a coin is given the meter it counts towards; other objects are sent no pair
        // node.
        if (record.getObjectType() == "fuelcan") hit.setPairNode(fuelBar);
        if (record.getObjectType() == "coin") hit.setPairNode(coinCountBox);
        if (record.getObjectType() == "vehicle") {
            hit.setLaneIndex(object->getLaneIndex());
            // The crash pushes the child's car into the other lane, out of the way of the car it
            // struck. The two turns of 5 degrees cancel out, so it is level again after 0.6
            // seconds.
            shiftLane();
            racingCar->runAction(cocos2d::Sequence::create(cocos2d::RotateBy::create(0.3f, -5.0f), cocos2d::RotateBy::create(0.3f, 5.0f), nullptr));
        }
        object->reactToCollision(&hit);
        return;
    }
}

// Looks for an object whose left edge is between 280 and 310 points ahead of the car's left edge,
// in either lane. The first one found there ends the search, whatever its type, and a vehicle that
// stays in this 30-point band for several frames is told in each of them.
void CarRacingActivityLayerV1::detectPassingBy(float) {
    if (!racingCar) return;
    const float carX = racingCar->getBoundingBox().origin.x;
    for (cocos2d::Node* node : DomUtils::querySelectorAll(this, kObject)) {
        const float gap = node->getBoundingBox().origin.x - carX;
        if (gap <= 280 || gap >= 310) continue;
        GameObjects* object = asObject(node);
        if (object && object->getData() && object->getData()->getObjectType() == "vehicle") object->reactToPassingBy();
        return;
    }
}

// The clock of the race, which also picks its ending. raceEnding lets one ending through, so
// neither test can start a second one during the 2.2 seconds before endRace.
void CarRacingActivityLayerV1::updateTimeSpent(float) {
    ++secondsElapsed;
    if (raceEnding) return;
    // Tested before the fuel, so a tank that runs dry in the final second still counts as a win.
    if (secondsElapsed == raceDuration) {
        raceEnding = true;
        // No new object may appear during the run-out. The collision scan goes on until endRace,
        // so what is already on the road can still be hit, but it no longer changes the result.
        unschedule("createRoadObjectCallBack");
        addFinishline();
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.2f), cocos2d::CallFunc::create([this] { endRace(true); }), nullptr));
        logCode(4008);
        return;
    }
    // Fuel is looked at once a second and not at the hit itself, so a can picked up before the
    // next tick still saves the race.
    if (fuel <= 0) {
        raceEnding = true;
        ++fuelEmptyCount;
        unschedule("createRoadObjectCallBack");
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.2f), cocos2d::CallFunc::create([this] { endRace(false); }), nullptr));
        logCode(4010);
    }
}

// Starts the line a visible width ahead of the car, where new objects also appear, with its lower
// left corner on the window's bottom edge.
void CarRacingActivityLayerV1::addFinishline() {
    cocos2d::Sprite* line = cocos2d::Sprite::create(kFolder + "finish_line.png");
    if (!line) return;
    finishLine = div::create(line->getContentSize());
    finishLine->addChildInCenter(line);
    finishLine->setPosition(static_cast<float>(static_cast<int>(carStartPosition.x + Utilities::getVisibleSize().width)),
                            static_cast<float>(static_cast<int>(Utilities::getVisibleOrigin().y)));
    DomUtils::setSelector(finishLine, "finishLine");
    addChild(finishLine, 4);
    finishLine->setAnchorPoint(cocos2d::Vec2::ZERO);
    // The line lies on the road: it moves with the road strip, by time as the strip does.
    const float lineSpeed = Controls::InfiniteParallaxNodeV2::pointsPerSecond(kRoadSpeed);
    // Scheduled after finishLine is set, because the callback uses it without a test. It runs
    // until endRace clears the layer's callbacks.
    schedule([this, lineSpeed](float dt) { finishLine->setPositionX(finishLine->getPositionX() - lineSpeed * dt); },
             "CarRacingActivityLayerV1::moveFinishLine");
}

// The order matters: stopAllAnimations clears every action and callback of this layer, so the
// fireworks and their end can be scheduled only after it. Road objects are stopped one by one
// through their selectors, as stopAllAnimations does not reach them.
void CarRacingActivityLayerV1::endRace(bool won) {
    isRaceEnded = true;
    for (cocos2d::Node* node : DomUtils::querySelectorAll(this, kObject))
        if (GameObjects* object = asObject(node)) object->stopAllAnimations();
    for (cocos2d::Node* node : DomUtils::querySelectorAll(this, kObjectDone))
        if (GameObjects* object = asObject(node)) object->stopAllAnimations();
    stopAllAnimations();
    // A lane change or a crash cut short by the end: the car comes to rest upright on its lane.
    if (racingCar) {
        racingCar->setPosition(racingCar->getPositionX(), carPlaceY(carLane));
        racingCar->setRotation(0.0f);
    }

    resultOverlay = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 0, 150));
    addChild(resultOverlay, 10);
    if (cocos2d::Sprite* cup = cocos2d::Sprite::create(kFolder + (won ? "winner_cup.png" : "runner_up_cup.png"))) {
        cup->setPosition(resultOverlay->getContentSize().width / 2, resultOverlay->getContentSize().height / 2);
        DomUtils::setSelector(cup, won ? "winnerCup" : "runnerUpCup");
        resultOverlay->addChild(cup);
    }
    // A burst every 0.8 seconds until stopFireWork comes at 6 seconds makes about seven, and then
    // the replay button appears.
    schedule([this](float dt) { startFireWork(dt); }, 0.8f, "CarRacingActivityLayerV1::startFireWork");
    scheduleOnce([this](float) { stopFireWork(); }, 6.0f, "CarRacingActivityLayerV1::stopFireWork");
    resultOverlay->setScale(0);
    resultOverlay->runAction(cocos2d::ScaleTo::create(0.5f, 1.0f));
    Services::AudioManager::getInstance()->stopAllBackgroundAudio();
}

// Stops the layer's own spawning, scans and clock, then the strips and the child's car. The strips
// also need stopScrolling, which the general node calls do not replace.
void CarRacingActivityLayerV1::stopAllAnimations() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (cocos2d::Node* node : scheduledNodes) {
        node->stopAllActions();
        node->unscheduleAllCallbacks();
        if (auto* strip = dynamic_cast<Controls::InfiniteParallaxNodeV2*>(node)) strip->stopScrolling();
    }
    if (racingCar) racingCar->stopAllAnimations();
}

void CarRacingActivityLayerV1::startFireWork(float) {
    std::vector<cocos2d::Color4F> colours = {cocos2d::Color4F::YELLOW, cocos2d::Color4F::GREEN,   cocos2d::Color4F::BLUE, cocos2d::Color4F::RED,
                                             cocos2d::Color4F::MAGENTA, cocos2d::Color4F::ORANGE, cocos2d::Color4F::GRAY};
    // Shuffles the list so that its first two entries can serve as start and end colour. Taken
    // from one shuffled list, the two differ in every burst.
    for (int i = static_cast<int>(colours.size()) - 1; i > 0; --i) std::swap(colours[i], colours[Utilities::getRandomNumberWithinRange(0, i + 1)]);
    const cocos2d::Vec2 origin = Utilities::getVisibleOrigin();
    const cocos2d::Size visible = Utilities::getVisibleSize();
    const int x = Utilities::getRandomNumberWithinRange(static_cast<int>(origin.x + 100), static_cast<int>(visible.width - 100));
    const int y = Utilities::getRandomNumberWithinRange(static_cast<int>(origin.y + 100), static_cast<int>(visible.height - 100));
    auto* firework = cocos2d::ParticleFireworks::create();
    if (!firework || !resultOverlay) return;
    // A tenth of a second at 7000 particles a second makes one burst of up to 700 instead of a
    // steady fountain, and the angle variance of 360 throws them in all directions.
    firework->setDuration(0.1f);
    firework->setScale(0.3f);
    firework->setEmissionRate(7000);
    firework->setAngle(90);
    firework->setAngleVar(360);
    firework->setStartColor(colours[0]);
    firework->setEndColor(colours[1]);
    firework->setLife(2.66f);
    firework->setLifeVar(3.1f);
    firework->setSpeed(82);
    firework->setSpeedVar(271);
    if (cocos2d::Texture2D* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage(kFolder + "particle_texture1.png"))
        firework->setTexture(texture);
    firework->setPosition(static_cast<float>(x), static_cast<float>(y));
    resultOverlay->addChild(firework);
    Services::AudioManager::getInstance()->playAudioFromId("effect_fireworks");
}

// Runs once, 6 seconds after the result appears, and puts the replay button where the child can
// reach it. If the cup picture could not be loaded, the button goes to the middle of the overlay.
void CarRacingActivityLayerV1::stopFireWork() {
    unschedule("CarRacingActivityLayerV1::startFireWork");
    cocos2d::Vec2 at(resultOverlay->getContentSize().width / 2, resultOverlay->getContentSize().height / 2);
    // Under the cup, so the child still sees what the race won.
    cocos2d::Node* cup = DomUtils::querySelector(resultOverlay, "winnerCup");
    if (!cup) cup = DomUtils::querySelector(resultOverlay, "runnerUpCup");
    // Half of both heights and 6 points below the cup's centre leaves a gap of 6 between them.
    // With a cup 120 high centred at 160 and a button 40 high, this gives 160 - 80 - 6 = 74: the
    // button's top is at 94 and the cup's foot at 100.
    if (cup) at.y = cup->getPositionY() - 0.5f * (cup->getContentSize().height + Utilities::getSpriteDimensions(kReplayButton).height) - 6.0f;
    cocos2d::Node* button = addReplayButton(this, kReplayButton, at, [this] { replayActivity(); });
    if (!button) return;
    button->setOpacity(0);
    button->runAction(cocos2d::FadeIn::create(1.0f));
}

// While the ads manager's retry flag is set, the tap is dropped before anything is logged.
// navigateCallback keeps the same rule.
void CarRacingActivityLayerV1::replayActivity() {
    if (Common::AdsManager::getInstance()->getRetryFlag()) return;
    logCode(4007);
    Services::Navigator::reloadCurrentPage();
}

void CarRacingActivityLayerV1::navigateCallback() {
    if (Common::AdsManager::getInstance()->getRetryFlag()) return;
    logCode(4009);
    Services::Navigator::navigateBack();
}

}  // namespace Playfold
}  // namespace QvApp
