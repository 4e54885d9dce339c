#pragma once
// The octopus colours activity: an octopus rises from the sea floor, its hat showing a colour and
// each of its four arms tinted; a tap on the arm of the hat's colour scores 10 and draws new
// colours, a tap on another arm costs one of seven lives, and the seventh ends the game; while new
// colours tint in, the hat matches no arm yet and a tap on an arm counts neither way. Fish swim
// by, a jellyfish pulses and thirty bubbles rise once (a tap pops one). No high score. Created by the
// quiz factory for the node key "Playfold.OctopusActivityLayer".

#include <memory>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "base/Types.h"

namespace cocos2d {
class Event;
class Node;
class Sprite;
class Touch;
}  // namespace cocos2d

namespace QvApp {
namespace Playfold {

class ActivityChrome;
struct AlphaMask;
struct ArmMasks;

class OctopusActivityLayer : public cocos2d::LayerColor {
public:
    static OctopusActivityLayer* create();
    ~OctopusActivityLayer() override;
    void onEnter() override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The game's colours, six hex digits each: colours a child names at a glance, every two of them
    // at least `kColoursApart` apart (Arcade::colourDifference).
    static const std::vector<std::string>& palette();
    // Colours of one round drawn from the palette: `count` of them (at most the palette's size), any
    // two of them at least `kDistinctColours` apart (Arcade::colourDifference), so that a child can
    // tell which arm wears the hat's colour. In a random order; the first is the hat's.
    static std::vector<cocos2d::Color3B> drawRoundColours(unsigned count);
    static constexpr float kDistinctColours = 30.0f;
    // How far apart two colours a child tells apart at a glance lie, in every colour game.
    static constexpr float kColoursApart = 20.0f;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    OctopusActivityLayer();
    void loadView();
    void loadLives();
    void addChromeElements();
    cocos2d::Node* createOctopus();
    std::vector<cocos2d::Color3B> getRandColor(unsigned count);
    void reloadNextColor();
    void createBubbles();
    void floatForeverMotion(cocos2d::Sprite* sprite, bool leftward);
    void frameAnimation(cocos2d::Node* node, const std::string& format, int count, float delay);
    bool isTouchInsideNode(cocos2d::Touch* touch, cocos2d::Event* event, cocos2d::Node* node);
    cocos2d::Node* armNearest(cocos2d::Touch* touch);
    const AlphaMask& maskOf(cocos2d::Node* node);
    bool coloursChanging();
    void armTouched(cocos2d::Node* arm);
    void showCompleteEffect();
    void hideOctopus();
    void callComplete();
    void replayActivity();
    void navigateCallback();
    void playAudioEffect(std::string audioId);

    std::unique_ptr<ActivityChrome> chrome;
    unsigned lives = 7;
    unsigned points = 0;
    std::vector<cocos2d::Node*> arms;
    std::vector<cocos2d::Node*> bubbles;
    std::vector<std::string> applauseIds;
    cocos2d::Color3B askedColour;
    std::unique_ptr<ArmMasks> armMasks;  // the alpha of each arm, the body and the hat, decoded once
};

}  // namespace Playfold
}  // namespace QvApp
