#pragma once
// The nail hammer: a conveyor belt carries things whose names begin with n (nail, needle, net, no,
// nuts) from right to left under a hammer; a tap anywhere strikes. A struck object scores 3, the
// gold nut 10 and a life back; a box of spiders or worms under the hammer costs a life and lets its
// creatures out. Three lives; the best score is kept. Created by the quiz factory for the node key
// "Playfold.NailActivityLayer".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace cocos2d {
class Sprite;
class Touch;
class Event;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
struct GridSchema;
}
namespace Playfold {

class ActivityChrome;

// The record every belt item carries under "CustomUserData": its two pictures by name.
struct NailItemRecord {
    std::string id;
    std::string name;
    std::map<std::string, std::string> values;  // "frame1" (whole), "frame2" (struck)
};

class NailActivityLayer : public cocos2d::LayerColor {
public:
    static NailActivityLayer* create();
    ~NailActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    NailActivityLayer();
    void loadView();
    void loadBackGround();
    void addWheelsToBelt(cocos2d::Node* belt);
    void addObjects();
    cocos2d::Sprite* createObject(const std::pair<std::string, std::string>& kind, int i);
    cocos2d::Sprite* createItem(const std::string& frame1, const std::string& frame2, const std::string& selector);
    void createBonusElements();
    void createHurdleElements();
    void addLives();
    void addStrikeSign();
    void addStrikeMark();
    void addTapHand();
    bool somethingToStrikeComes();
    void scheduleObjectMove(float delay);
    void moveObject();
    bool showBonusElement(float x, float y);
    void showHurdleElement(float x, float y);
    void resetObject(cocos2d::Node* item);
    void hitHammer();
    void detectObjectHit();
    void afterTheBeltMoves(std::function<void()> then);
    void landHammer();
    void watchHead();
    void liftHammer();
    void showStruck(cocos2d::Node* item);
    void hammerMissed();
    void callComplete();
    void replayActivity();
    void navigateCallback();

    std::unique_ptr<ActivityChrome> chrome;
    std::vector<std::unique_ptr<NailItemRecord>> records;
    unsigned kindCount = 0;
    unsigned nextObject = 0;
    float beltSpeed = 180.0f;
    float baseLine = 0;
    cocos2d::Sprite* hammer = nullptr;
    cocos2d::Sprite* goldNut = nullptr;
    cocos2d::Vec2 goldNutStart;
    cocos2d::Sprite* spidersBox = nullptr;
    cocos2d::Sprite* wormsBox = nullptr;
    Controls::GridSchema* beltGrid = nullptr;
    std::vector<cocos2d::Node*> itemList;
    std::vector<cocos2d::Node*> beltList;
    std::vector<cocos2d::Node*> landedOn;  // what the head came down on, as it lands
    std::vector<cocos2d::Node*> struck;    // what it struck, shown struck once it is up
    cocos2d::Vec2 hammerRest;
    float headDownFor = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // gone with the layer: what it posted to the next frame checks it
};

}  // namespace Playfold
}  // namespace QvApp
