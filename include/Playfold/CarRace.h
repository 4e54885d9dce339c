#pragma once
// The car race and the car selection, the activity page's two car activities.
//
// The race: the child's car stands at the left while the road scrolls; traffic cars, potholes, coin
// rows and fuel cans come from the right in alternating lanes and a tap moves the car to the other
// lane. Hits cost fuel, fuel cans refill it, coins are counted. After 120 s the finish line comes
// (the winner's cup); an empty tank ends the race sooner (the runner-up's cup). Then fireworks
// and the replay button.
//
// The selection: five cars on a carousel in a garage; the arrows bring the neighbours onto the
// platform and a tapped car starts the race with it.

#include <string>
#include <vector>

#include "Playfold/ActivityPage.h"
#include "math/Vec2.h"

namespace cocos2d {
class EventListenerTouchAllAtOnce;
class Event;
class Touch;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
class div;
class InfiniteParallaxNodeV2;
}  // namespace Controls
namespace Playfold {

class Car;

class CarRacingActivityLayerV1 : public ActivityBaseLayer {
public:
    // An unknown or missing car type races the blue car (one log line).
    static CarRacingActivityLayerV1* create(std::string carType);
    ~CarRacingActivityLayerV1() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The car types the race knows, the first being the one an unknown type gets.
    static const std::vector<std::string>& carTypes();

    // What a road object on the layer is ("vehicle", "mudhole", "waterhole", "fuelcan", "coin"); ""
    // for any other node. What the child sees of it: a car, a pothole, a fuel can, a coin.
    static std::string objectTypeOf(cocos2d::Node* node);

    const std::string& getCarType() const { return carType; }
    int getFuel() const { return fuel; }
    int getCoinCount() const { return coinCount; }
    int getCarLane() const { return carLane; }
    bool isEnded() const { return isRaceEnded; }
    int fuelEmptyEndings() const { return fuelEmptyCount; }

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    explicit CarRacingActivityLayerV1(std::string carType);
    void loadParallex();
    void loadCar();
    Car* getRacingCar();
    void createFuelMeter();
    void fillFuelMeterBar(int value);
    void createCoinMeter();
    void updateCoinCount(int value);
    void startRace();
    void shiftLane();
    void createRoadObject();
    void createRoadObstacle();
    void createCar(int kind);
    void createPothole(const std::string& kind);
    void createFuelCan();
    void createCurrencyCoinGroup();
    // Where the wheels of a lane (0 the lower, 1 the upper) touch the road, on the layer.
    float laneGround(int lane) const;
    // The racing car's y when it stands on the lane.
    float carPlaceY(int lane) const;
    // The place of a new road object, `object` (its data set), in the next lane.
    cocos2d::Vec2 nextSpawnPlace(cocos2d::Node* object);
    void detectCollision(float dt);
    void detectPassingBy(float dt);
    void updateTimeSpent(float dt);
    void addFinishline();
    void endRace(bool won);
    void stopAllAnimations();
    void startFireWork(float dt);
    void stopFireWork();
    void replayActivity();
    void navigateCallback();

    Car* racingCar = nullptr;
    Controls::div* fuelBar = nullptr;
    Controls::div* coinCountBox = nullptr;
    Controls::div* finishLine = nullptr;
    int fuel = 100;
    int coinCount = 0;
    int lastObstacle = 1;
    int raceDuration = 120;
    int secondsElapsed = 0;
    std::string carType;
    cocos2d::Vec2 carStartPosition;
    cocos2d::LayerColor* resultOverlay = nullptr;
    float spawnDelay = 3.0f;
    std::vector<Controls::InfiniteParallaxNodeV2*> parallax;
    int laneCount = 2;
    int carLane = 0;
    int fuelCanCooldown = 2;
    int spawnLane = 1;
    bool isRaceEnded = false;
    bool raceEnding = false;  // the finish or the empty tank has been found; the end is coming
    int fuelEmptyCount = 0;
    float laneGap = 75.0f;
    float roadBottom = 0.0f;  // the road picture's bottom and height on the layer
    float roadHeight = 0.0f;
    std::vector<cocos2d::Node*> scheduledNodes;
    cocos2d::EventListenerTouchAllAtOnce* touchListener = nullptr;
};

class CarSelectionActivityLayerV1 : public ActivityBaseLayer {
public:
    static CarSelectionActivityLayerV1* create();
    ~CarSelectionActivityLayerV1() override;
    void onEnter() override;

    // The page link of the race with that car.
    static std::string getGameUri(const std::string& carType);
    // The carousel's car types, in order.
    static const std::vector<std::string>& carouselTypes();
    int getCurrentCar() const { return currentCar; }

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    CarSelectionActivityLayerV1();
    void loadBackground();
    void createCars();
    void loadCars();
    void loadNavigationMenu();
    cocos2d::Vec2 getPlatformLocation() const;
    cocos2d::Vec2 getLeftLocation() const;
    cocos2d::Vec2 getRightLocation() const;
    void backButtonClickHandler();
    void nextButtonClickHandler();
    void carSelectionHandler(const std::string& uri);

    std::vector<Car*> cars;
    int currentCar = 0;
};

}  // namespace Playfold
}  // namespace QvApp
