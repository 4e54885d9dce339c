#pragma once
// The letter-building activity: a letter drawn in faint grey, coloured pieces in two slots below
// it; each piece dragged onto its place stays there, a piece dropped elsewhere jumps back. The
// finished letter fades while the picture of its object grows and speaks, then the next letter is
// built. Created by the quiz factory for the node key "Playfold.AlphabetShadowActivityLayer".

#include <memory>
#include <string>

#include "2d/LayerColor.h"
#include "math/Vec2.h"

namespace cocos2d {
class Action;
class Texture2D;
}  // namespace cocos2d

namespace QvApp {
namespace Playfold {

struct AssemblySetSchema;
struct AlphabetObjectSetSchema;
struct AlphabetObjectSchema;
struct WaitingParts;
class ActivityAds;

class AlphabetShadowActivityLayer : public cocos2d::LayerColor {
public:
    static AlphabetShadowActivityLayer* create();
    ~AlphabetShadowActivityLayer() override;
    void onEnter() override;

    // The letter file of a lower-case letter.
    static std::string setPath(const std::string& letter);
    // The position in the rotation of letters (0 to 25) the next entry builds after.
    static int currentSetCounter();
    // The six piece colours, one chosen per letter.
    static const char* const kPieceColours[6];

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    AlphabetShadowActivityLayer();
    void loadView();
    void loadBackGround();
    void addChromeElements();
    void loadLettterParts();
    void pegMatched();
    void showMorePegs();
    void showCompleteEffect();
    void replayActivity();
    void navigateCallback();
    void playAudioEffect(std::string audioId);
    void runActionOnNode(cocos2d::Node* node, cocos2d::Action* action);
    cocos2d::Texture2D* getShadowTexture(std::string path);

    cocos2d::Vec2 visibleOrigin;
    cocos2d::Size visibleSize;
    int setCount = 26;
    int setOffset = 0;
    std::string currentLetter;
    std::unique_ptr<AssemblySetSchema> letterSet;
    std::unique_ptr<AlphabetObjectSetSchema> objectSet;
    const AlphabetObjectSchema* animObjectRecord = nullptr;  // in objectSet
    std::unique_ptr<WaitingParts> waiting;
    std::unique_ptr<ActivityAds> ads;
};

}  // namespace Playfold
}  // namespace QvApp
