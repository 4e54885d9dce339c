#pragma once
// The vehicle-building activity: a vehicle with its movable parts missing (white silhouettes at
// their places); the child drags the loose parts onto them; the finished vehicle drives off and
// the next of eighteen vehicles is built. Created by the quiz factory for the node key
// "Playfold.CarPartsAssemblingActivityLayer".

#include <memory>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "math/Vec2.h"

namespace cocos2d {
class Texture2D;
}

namespace QvApp {
namespace Playfold {

struct AssemblySetSchema;
struct WaitingParts;
class ActivityAds;
class DraggableSprite;

class CarPartsAssemblingActivityLayer : public cocos2d::LayerColor {
public:
    static CarPartsAssemblingActivityLayer* create();
    ~CarPartsAssemblingActivityLayer() override;
    void onEnter() override;

    // The set file of vehicle n (1 to 18).
    static std::string setPath(int n);
    // The position in the rotation of vehicles (0 to 17) the next entry builds after.
    static int currentSetCounter();

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    CarPartsAssemblingActivityLayer();
    void loadView();
    void loadBackGround();
    void loadVehicleParts();
    void pegMatched();
    void showMorePegs();
    void showCompleteEffect();
    void replayActivity();
    void navigateCallback();
    void playAudioEffect(std::string audioId);
    cocos2d::Texture2D* getShadowTexture(std::string path);

    cocos2d::Vec2 visibleOrigin;
    cocos2d::Size visibleSize;
    int setCount = 18;
    int setOffset = 9;
    std::unique_ptr<AssemblySetSchema> vehicleSet;
    std::unique_ptr<WaitingParts> waiting;
    std::vector<DraggableSprite*> draggableParts;  // children of the vehicle node
    std::unique_ptr<ActivityAds> ads;
};

}  // namespace Playfold
}  // namespace QvApp
