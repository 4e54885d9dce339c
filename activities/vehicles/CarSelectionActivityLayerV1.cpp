/*
 * Shows a carousel of cars, one on the platform at a time, and opens the race with the car the
 * child taps. loadBackground builds the screen from back to front: picture, cars, arrows and menu.
 * The arrows change currentCar and slide two cars at once, one off the platform and one onto it.
 * Cars before currentCar belong beyond the right edge and cars after it beyond the left, and both
 * arrow handlers depend on that order.
 */
#include "Playfold/CarRace.h"

#include <climits>
#include <cmath>

#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/ActivityLifeCycle.h"
#include "framework/RoadObjects.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

using Common::DomUtils;
using Common::Utilities;
using Controls::div;

namespace {
const char* const kBackground = "activities/car_racing_activity_v1/selection_screen.png";
const char* const kBackArrow = "activities/car_racing_activity_v1/back_arrow.png";
const char* const kNextArrow = "activities/car_racing_activity_v1/next_arrow.png";
// Marks the slide so that moveCar can stop it alone and leave other actions on the car running.
constexpr int kCarouselMove = 7101;  // the action that carries a car along the carousel

// The car goes to `to` in a second from where it is now; a move it was still making is dropped, so a
// press during a move sends each car where the last press wants it.
void moveCar(cocos2d::Node* car, const cocos2d::Vec2& to) {
    car->stopActionByTag(kCarouselMove);
    // The cars are drawn facing right: one that goes left turns round first and drives head first.
    const float width = std::abs(car->getScaleX());
    // Taking the absolute value first keeps the car's size whichever way it faces now: from 1 or
    // -1 alike, a move left sets -1 and a move right sets 1.
    car->setScaleX(to.x < car->getPositionX() ? -width : width);
    cocos2d::Action* move = cocos2d::MoveTo::create(1.0f, to);
    move->setTag(kCarouselMove);
    car->runAction(move);
}
}  // namespace

// The order is the order of the carousel and must match the made array in createCars entry for
// entry, or a picture would open the race with another car. The names must be ones that
// CarRacingActivityLayerV1::carTypes knows, or the race falls back to its first.
const std::vector<std::string>& CarSelectionActivityLayerV1::carouselTypes() {
    static const std::vector<std::string> types = {"bluecar", "redcar", "texi", "mustangblack", "mustanggreen"};
    return types;
}

CarSelectionActivityLayerV1* CarSelectionActivityLayerV1::create() { return createActivityLayer<CarSelectionActivityLayerV1>(); }

CarSelectionActivityLayerV1::CarSelectionActivityLayerV1() {
    setName("CarSelectionActivityLayerV1");
    setAdId("QVAdId_CarSelectionActivity_Top");
    setInterstitialAdId("QVAdId_CarSelectionActivity_Interstitial");
}

CarSelectionActivityLayerV1::~CarSelectionActivityLayerV1() = default;

void CarSelectionActivityLayerV1::onEnter() {
    initWithColor(cocos2d::Color4B(0, 0, 0, 255));
    cocos2d::LayerColor::onEnter();
    loadBackground();
}

// Builds the address that carries the choice to the race: for "redcar" its parameters read
// {carType=redcar}.
std::string CarSelectionActivityLayerV1::getGameUri(const std::string& carType) {
    return Utilities::format("appprotocol://page?id=ActivityPage&name=CarRacingActivityLayerV1&params={carType={0}}", carType);
}

void CarSelectionActivityLayerV1::loadBackground() {
    const cocos2d::Size win = Utilities::getWinSize();
    if (cocos2d::Sprite* background = cocos2d::Sprite::create(kBackground)) {
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background);
    }
    // Nodes with the same z order are drawn as they were added, so the cars come after the
    // background and the arrows after the cars.
    createCars();
    loadCars();
    loadNavigationMenu();
    addChild(Utilities::createActivityNavigationMenu([] { activityNavigateBack(); }), INT_MAX);
}

void CarSelectionActivityLayerV1::createCars() {
    namespace P = RoadPictures;
    const std::vector<std::string>& types = carouselTypes();
    Car* made[] = {BlueCar::create(P::blueCarBody, P::carWheel), BlueCar::create(P::redCarBody, P::carWheel),
                   Texi::create(P::texiBody, P::texiWheel), Mustang::create(P::mustangBlackBody, P::mustangBlackWheel),
                   Mustang::create(P::mustangGreenBody, P::mustangGreenWheel)};
    for (size_t i = 0; i < types.size(); ++i) {
        Car* car = made[i];
        // A car that could not be made is left out, so cars may be shorter than the list of types.
        // currentCar therefore counts places in cars, and each car takes its own address along
        // instead of being looked up by number.
        if (!car) continue;
        car->setScale(1.0f);
        DomUtils::setSelector(car, "car_" + types[i]);
        const std::string uri = getGameUri(types[i]);
        // The address is captured by copy, since the local string is gone by the time of the tap.
        car->onClick([this, uri] { carSelectionHandler(uri); });
        cars.push_back(car);
    }
}

// Sets up the order the arrows rely on: the first car on the platform, the rest waiting together
// beyond the left edge. With no cars at all, both arrow handlers return at their first test.
void CarSelectionActivityLayerV1::loadCars() {
    currentCar = 0;
    for (size_t i = 0; i < cars.size(); ++i) {
        cars[i]->setPosition(i == 0 ? getPlatformLocation() : getLeftLocation());
        addChild(cars[i]);
    }
}

void CarSelectionActivityLayerV1::loadNavigationMenu() {
    const cocos2d::Size win = Utilities::getWinSize();
    const cocos2d::Vec2 origin = Utilities::getVisibleOrigin();
    const cocos2d::Size visible = Utilities::getVisibleSize();
    // 150 points narrower than the visible width and centred, which leaves 75 free on each side of
    // the arrows.
    div* row = centred(div::create(cocos2d::Size(visible.width - 150, 80)));
    row->setPosition(win.width / 2, origin.y + 40);
    addChild(row);
    const struct {
        const char* image;
        const char* selector;
        bool left;
    } arrows[] = {{kBackArrow, "carouselBack", true}, {kNextArrow, "carouselNext", false}};
    for (const auto& arrow : arrows) {
        cocos2d::Sprite* picture = cocos2d::Sprite::create(arrow.image);
        // An arrow whose picture is missing is left out and the other still works.
        if (!picture) continue;
        div* box = div::create(picture->getContentSize());
        box->addChildInCenter(picture);
        box->setScale(0.8f);
        DomUtils::setSelector(box, arrow.selector);
        if (arrow.left) {
            row->addChildToLeft(box);
            box->onClick([this] { backButtonClickHandler(); });
        } else {
            row->addChildToRight(box);
            box->onClick([this] { nextButtonClickHandler(); });
        }
    }
}

// The platform and both waiting places share this height, 90 points below the middle, so the cars
// slide level.
cocos2d::Vec2 CarSelectionActivityLayerV1::getPlatformLocation() const {
    const cocos2d::Size win = Utilities::getWinSize();
    return cocos2d::Vec2(win.width / 2, win.height / 2 - 90);
}

// 200 points beyond the edge hides a waiting car as long as less than 200 points of it lie to
// either side of its position.
cocos2d::Vec2 CarSelectionActivityLayerV1::getLeftLocation() const {
    return cocos2d::Vec2(Utilities::getVisibleOrigin().x - 200, Utilities::getWinSize().height / 2 - 90);
}

cocos2d::Vec2 CarSelectionActivityLayerV1::getRightLocation() const {
    return cocos2d::Vec2(Utilities::getVisibleOrigin().x + Utilities::getVisibleSize().width + 200, Utilities::getWinSize().height / 2 - 90);
}

// Does nothing at the last car, as the carousel does not wrap round. From car 0, car 0 leaves to
// the right and car 1 comes in from the left, so both drive rightwards. currentCar must change
// between the two moves, since the first needs the old car and the second the new one.
void CarSelectionActivityLayerV1::nextButtonClickHandler() {
    if (currentCar + 1 >= static_cast<int>(cars.size())) return;
    moveCar(cars[currentCar], getRightLocation());
    ++currentCar;
    moveCar(cars[currentCar], getPlatformLocation());
}

// The reverse of the next arrow: the current car goes back to the left and the one before it
// returns from the right, both turned to face left by moveCar.
void CarSelectionActivityLayerV1::backButtonClickHandler() {
    if (currentCar == 0) return;
    moveCar(cars[currentCar], getLeftLocation());
    --currentCar;
    moveCar(cars[currentCar], getPlatformLocation());
}

void CarSelectionActivityLayerV1::carSelectionHandler(const std::string& uri) { Services::Navigator::navigateToUri(uri); }

}  // namespace Playfold
}  // namespace QvApp
