#pragma once
// The ship-building activity: a ship with its movable parts missing (dark silhouettes at their
// places); the child drags the loose parts onto them; the finished ship sounds its horn and sails
// off, and the next of eight ships is built. Created by the quiz factory for the node key
// "Playfold.ShipPartsAssemblingActivityLayer".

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

class ShipPartsAssemblingActivityLayer : public cocos2d::LayerColor {
public:
    static ShipPartsAssemblingActivityLayer* create();
    ~ShipPartsAssemblingActivityLayer() override;
    void onEnter() override;

    // The set file of ship n (1 to 8).
    static std::string setPath(int n);
    // The position in the rotation of ships (0 to 7) the next entry builds after.
    static int currentSetCounter();

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    ShipPartsAssemblingActivityLayer();
    void loadView();
    void addChromeElements();
    void loadBackGround();
    void loadVehicleParts();
    void pegMatched();
    void showMorePegs();
    void showCompleteEffect();
    void replayActivity();
    void navigateCallback();
    void playAudioEffect(std::string audioId);
    void playAudioFromFile(std::string path);
    cocos2d::Texture2D* getShadowTexture(std::string path);

    cocos2d::Vec2 visibleOrigin;
    cocos2d::Size visibleSize;
    int setCount = 8;
    int setOffset = 0;
    std::unique_ptr<AssemblySetSchema> vehicleSet;
    std::unique_ptr<WaitingParts> waiting;
    std::unique_ptr<ActivityAds> ads;
};

}  // namespace Playfold
}  // namespace QvApp
