#pragma once
// What comes along the car race's road and the cars of the car selection: potholes, fuel cans,
// coins and cars with turning wheels, smoke and a crash animation, each a div drawing its pictures.
// The race attaches a GameObjectsDataSchema to each object and hands a crDataSchema to the one it hits.

#include <memory>
#include <string>
#include <vector>

#include "controls/div.h"

namespace QvApp {
namespace Playfold {

// The pictures of the road (the race's and the selection's).
namespace RoadPictures {
inline constexpr const char* carWheel = "activities/car_racing_activity_v1/wheel.png";
inline constexpr const char* blueCarBody = "activities/car_racing_activity_v1/blue_car.png";
inline constexpr const char* redCarBody = "activities/car_racing_activity_v1/car.png";
inline constexpr const char* policeCarBody = "activities/car_racing_activity_v1/police_car.png";
inline constexpr const char* policeCarWheel = "activities/car_racing_activity_v1/police_wheel.png";
inline constexpr const char* texiBody = "activities/car_racing_activity_v1/taxi.png";
inline constexpr const char* texiWheel = "activities/car_racing_activity_v1/taxi_wheel.png";
inline constexpr const char* mustangBlackBody = "activities/car_racing_activity_v1/black_mustang.png";
inline constexpr const char* mustangBlackWheel = "activities/car_racing_activity_v1/mustang_wheel.png";
inline constexpr const char* mustangGreenBody = "activities/car_racing_activity_v1/green_mustang.png";
inline constexpr const char* mustangGreenWheel = "activities/car_racing_activity_v1/green_mustang_wheel.png";
inline constexpr const char* mudPothole = "activities/car_racing_activity_v1/mud_pothole.png";
inline constexpr const char* waterPothole = "activities/car_racing_activity_v1/water_pothole.png";
inline constexpr const char* fuelTank = "activities/car_racing_activity_v1/fuel_tank.png";
inline constexpr const char* coin = "activities/car_racing_activity_v1/coin_frames/coin_0.png";
inline constexpr const char* carCrashFrames = "activities/car_racing_activity_v1/car_crash_animation/crash_{0}.png";
inline constexpr const char* smokeFrames = "activities/car_racing_activity_v1/smoke/smk_{0}.png";
inline constexpr const char* waterFrames = "activities/car_racing_activity_v1/watersplash/watersplsh_{0}.png";
inline constexpr const char* mudFrames = "activities/car_racing_activity_v1/mudsplash/mudsplsh_{0}.png";
}  // namespace RoadPictures

class GameObjectsDataSchema {
public:
    GameObjectsDataSchema() = default;
    GameObjectsDataSchema(int score, std::string rewardType, std::string objectType)
        : score(score), rewardType(std::move(rewardType)), objectType(std::move(objectType)) {}
    int getScore() const { return score; }
    std::string getRewardType() const { return rewardType; }
    std::string getObjectType() const { return objectType; }

private:
    int score = 0;
    std::string rewardType;
    std::string objectType;
};

class crDataSchema {
public:
    void setLaneIndex(int lane) { laneIndex = lane; }
    int getLaneIndex() const { return laneIndex; }
    void setObjectType(std::string type) { objectType = std::move(type); }
    std::string getObjectType() const { return objectType; }
    void setPairNode(cocos2d::Node* node) { pairNode = node; }
    cocos2d::Node* getPairNode() const { return pairNode; }

private:
    int laneIndex = 0;
    std::string objectType;
    cocos2d::Node* pairNode = nullptr;
};

class GameObjects : public Controls::div {
public:
    static GameObjects* create(const std::string& image);
    ~GameObjects() override;

    virtual void initialize();
    virtual void reactToCollision(crDataSchema* record);
    virtual void reactToPassingBy();
    void start();
    void move(float dt);
    void stopAllAnimations();

    int getLaneIndex() const { return laneIndex; }
    void setLaneIndex(int lane) { laneIndex = lane; }
    GameObjectsDataSchema* getData() const { return data.get(); }
    void setData(const GameObjectsDataSchema& record) { data = std::make_unique<GameObjectsDataSchema>(record); }

protected:
    GameObjects() = default;
    explicit GameObjects(std::string image);
    // Makes `object` (constructed) a node and initialises it; null when the node cannot be made.
    template <class T>
    static T* finish(T* object) {
        if (!object->initWithSize(cocos2d::Size::ZERO)) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        object->setIgnoreAnchorPointForPosition(false);  // placed by its centre
        object->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
        object->initialize();
        return object;
    }
    // A one-shot frame animation sprite on `parent` at `at`, removed on its own `lifetime` later.
    static cocos2d::Node* addFrameEffect(cocos2d::Node* parent, const std::string& frames, int count, const cocos2d::Vec2& at, int z,
                                         float lifetime);

    int laneIndex = 0;
    int laneCount = 0;
    std::vector<cocos2d::Node*> animatedParts;
    std::string imageSrc;
    std::unique_ptr<GameObjectsDataSchema> data;
};

// A collected item flies to its meter box (`pairNode`) and shrinks there.
class fuelCan : public GameObjects {
public:
    static fuelCan* create(const std::string& image);
    void reactToCollision(crDataSchema* record) override;

protected:
    explicit fuelCan(std::string image) : GameObjects(std::move(image)) {}
};

class CurrencyCoin : public GameObjects {
public:
    static CurrencyCoin* create(const std::string& image);
    void reactToCollision(crDataSchema* record) override;

protected:
    explicit CurrencyCoin(std::string image) : GameObjects(std::move(image)) {}
};

class Car : public GameObjects {
public:
    void initialize() override {}
    void reactToCollision(crDataSchema* record) override;
    void rotateWheels();
    void start();
    void move(float dt);
    void shift(const cocos2d::Vec2& target);
    void addSmokeAnimationUnderWheel(cocos2d::Node* wheel);
    // How far below the car's position the bottom of its wheels lies, in its parent's space (with
    // the car's scale): the car stands on a line when its position is that far above it. Without
    // wheels, the bottom of its body.
    float wheelDepth() const;
    cocos2d::Color3B getBodyColor() const { return bodyColor; }
    void setBodyColor(const cocos2d::Color3B& colour) { bodyColor = colour; }

protected:
    Car() = default;
    Car(std::string body, std::string wheel) : bodyImageSrc(std::move(body)), wheelImageSrc(std::move(wheel)) {}
    // The body and its two wheels (right first), the wheels moved in by the offsets and dropped.
    void buildCar(float leftOffset, float rightOffset, float drop);

    static constexpr int kShiftTag = 0x5817;  // the move of a lane change

    cocos2d::Color3B bodyColor = cocos2d::Color3B(0, 0, 0);
    std::string bodyImageSrc;
    std::string wheelImageSrc;
    std::vector<cocos2d::Node*> wheels;
};

#define PLAYFOLD_ROAD_CAR(Name)                                                    \
    class Name : public Car {                                                      \
    public:                                                                        \
        static Name* create(const std::string& body, const std::string& wheel) {  \
            return finish(new Name(body, wheel));                                  \
        }                                                                          \
        void initialize() override;                                                \
                                                                                   \
    private:                                                                       \
        Name(std::string body, std::string wheel) : Car(std::move(body), std::move(wheel)) {} \
    };
PLAYFOLD_ROAD_CAR(PoliceCar)
PLAYFOLD_ROAD_CAR(Texi)
PLAYFOLD_ROAD_CAR(BlueCar)
PLAYFOLD_ROAD_CAR(Mustang)
#undef PLAYFOLD_ROAD_CAR

}  // namespace Playfold
}  // namespace QvApp
