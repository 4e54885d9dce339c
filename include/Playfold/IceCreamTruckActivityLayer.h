#pragma once
// The ice-cream truck: the truck drives in, a boy dreams of an ice cream, then the child builds
// one at the truck's station: a cone, cup or waffle cone, up to three portions (scoops, or soft
// serve from the dispenser, which ends the stack), a fruit and a topping on the top portion, a
// syrup over a scoop; done shows the reward card, with the child's ice cream standing on it, and
// the replay button (every third play goes back instead). A tap that may not act at that moment plays the negative sound and changes nothing;
// every control that would not act (a shelf option, a tray item or lid, a dispenser button, a syrup bottle) stands greyed.
// Created by the quiz factory for the node key "Playfold.IceCreamTruckActivityLayer".

#include <memory>
#include <string>

#include "2d/LayerColor.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Controls {
class div;
}
namespace Playfold {

class CreativeAds;

class IceCreamTruckActivityLayer : public cocos2d::LayerColor {
public:
    static IceCreamTruckActivityLayer* create();
    IceCreamTruckActivityLayer();
    ~IceCreamTruckActivityLayer() override;
    void onEnter() override;

    // The play of the cycle this layer is (1, 2, then 0 for the third, which goes back at the end).
    static unsigned int playOfCycle();
    static void resetPlayCycle();

    // What the ice cream holds so far (read by tests: the state the child sees).
    int getScoopCount() const { return scoopCount; }
    const std::string& getContentType() const { return contentType; }
    cocos2d::Node* getIceCreamBase() const { return iceCreamBase; }
    cocos2d::Node* getTopItem() const { return topItem; }

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    void loadView();
    void loadBackGround(const std::string& path);
    void createAndLoadTruck();
    void showKid();
    cocos2d::Node* createSampleIceCream();
    void createAndCallNextScene();
    void createTruckScene();
    void showCompleteEffect();
    void standIceCreamOnCard(cocos2d::Node* card);
    void showReplayButton();
    void replayActivity();
    void navigateCallback();
    void playAudioEffectFromRes(const std::string& path);
    void disabledOptionChosen();

    // The station.
    void createOptionsShelf();
    void populateShelfOptions(const std::string& option, Controls::div* tray);
    void populateTray(int option, Controls::div* tray);
    cocos2d::Node* createTrayLid(const cocos2d::Size& cell);
    void createFinalizeButton();
    void createSoftyDispenser();
    void createSyrupOptions();
    void createStationBase();
    void processIceCreamItem(const std::string& category, const std::string& item);
    void placeFirstPortion();
    void softyDispenserButtonClicked(const std::string& colour);
    void syrupBottleClicked(const std::string& flavour);
    bool syrupMayPour() const;
    bool itemMayAct(const std::string& category) const;
    void showWhatActs();
    void syrupAnimFinalizer(cocos2d::Node* portion);

    std::unique_ptr<CreativeAds> ads;
    cocos2d::Vec2 visibleOrigin;
    cocos2d::Size visibleSize;
    cocos2d::Node* rootNode = nullptr;
    cocos2d::Node* iceCreamBase = nullptr;
    int maxScoops = 3;
    int scoopCount = 0;
    bool conesEnabled = false;
    bool scoopsEnabled = false;
    bool fruitsEnabled = false;
    bool toppingsEnabled = false;
    bool syrupEnabled = false;
    bool softyEnabled = false;
    std::string contentType;
    cocos2d::Node* topItem = nullptr;
    bool isReplaying = false;
};

}  // namespace Playfold
}  // namespace QvApp
