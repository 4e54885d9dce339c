#pragma once
// The queen's make-up: a queen stands beside a board with six tabs (hair, crown, earrings,
// necklace, eyes, lips) and a panel of the chosen tab's options; a tapped option is put on her at
// once in place of the part she wore (eyes bring their matching eyebrows). No goal and no score:
// the child leaves by the back button. Created by the quiz factory for the node key
// "Playfold.QueenMakeupActivityLayer"; every part is an object of the catalogue ("rws202_q_...").

#include <memory>
#include <string>

#include "2d/LayerColor.h"
#include "math/Vec2.h"

namespace cocos2d {
class Sprite;
}

namespace QvApp {
namespace Controls {
class div;
}
namespace Schema {
class RealWorldObjectSchema;
}
namespace Playfold {

class CreativeAds;

class QueenMakeupActivityLayer : public cocos2d::LayerColor {
public:
    static QueenMakeupActivityLayer* create();
    QueenMakeupActivityLayer();
    ~QueenMakeupActivityLayer() override;
    void onEnter() override;

    // The part the queen wears in each place (null when its object is missing).
    cocos2d::Sprite* getQueen() const { return queenSprite; }
    cocos2d::Sprite* getWorn(const std::string& kind) const;

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    void loadView();
    void loadBackGround();
    void createElements();
    void populateTabContentsAtIndex(int tab, Controls::div* panel);
    void populateOptions(int tab, Controls::div* panel);
    void processOptionDivAtIndex(int n, const std::string& idTemplate);
    cocos2d::Sprite* createObjectFromRWObj(const Schema::RealWorldObjectSchema* object);
    void replace(cocos2d::Sprite*& worn, const Schema::RealWorldObjectSchema* object);
    float adjustedX(float x) const;
    void navigateCallback();

    std::unique_ptr<CreativeAds> ads;
    cocos2d::Vec2 visibleOrigin;
    cocos2d::Size visibleSize;
    int initialTab = 1;
    cocos2d::Sprite* queenSprite = nullptr;
    cocos2d::Sprite* crownSprite = nullptr;
    cocos2d::Sprite* earringSprite = nullptr;
    cocos2d::Sprite* eyebrowsSprite = nullptr;
    cocos2d::Sprite* eyesSprite = nullptr;
    cocos2d::Sprite* hairSprite = nullptr;
    cocos2d::Sprite* lipsSprite = nullptr;
    cocos2d::Sprite* necklaceSprite = nullptr;
};

}  // namespace Playfold
}  // namespace QvApp
