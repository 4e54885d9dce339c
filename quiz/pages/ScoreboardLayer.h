#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/base/BaseLayer.h"

namespace cocos2d {
class EventListenerKeyboard;
class Label;
class LayerColor;
class Node;
class Sprite;
class Touch;
class Event;
}  // namespace cocos2d

namespace QvApp {
namespace Quiz {

struct PraiseEntry;

// The end-of-quiz screen: a themed panel in the middle of the window with a compliment banner or a
// mascot, three stars of which the earned ones light up, the praise, optionally the score, and in
// the button themes a home and a next button. It reveals itself over 3.3 s (touches are ignored
// until then); afterwards a tap anywhere (or on the next button) continues through the callback,
// and the home button raises GameLayerEvent_RaiseGameQuitEvent.
//
// Use: create(), setCallback(target, &Target::handler), set bgUri, add it to a parent,
// setPraise(praise), showResult(stars, score).
class ScoreboardLayer : public Common::BaseLayer {
public:
    static constexpr int NodeTag = 9013;
    static constexpr float PanelWidth = 208.0f;
    static constexpr float PanelHeight = 200.0f;
    // The share of a banner picture's width its face takes (the ribbon's tails are the rest).
    static constexpr float BannerFaceShare = 0.72f;
    // Seconds from showResult to each reveal step.
    static constexpr float FadeAt = 0.5f;
    static constexpr float LightStarsAt = 1.5f;
    static constexpr float BalloonsAt = 2.3f;
    static constexpr float InteractiveAt = 3.3f;
    // The panel's local z on the layer: the face (banner, stars, praise, score, mascot and buttons)
    // stands above the balloons and sparkles that celebrate behind it.
    static constexpr int FaceZ = 1;

    // Called as (target->*callback)(scoreboard). A target passes its handler as
    // static_cast<ScoreboardLayer::Callback>(&Target::onNext).
    using Callback = void (cocos2d::Node::*)(cocos2d::Node*);

    static ScoreboardLayer* create();
    ScoreboardLayer();
    ~ScoreboardLayer() override;

    void setCallback(cocos2d::Node* target, Callback callback);
    // Not owned; null shows no praise label.
    void setPraise(const PraiseEntry* praise) { _praise = praise; }
    // Back key, build and reveal. Called once.
    void showResult(int stars, int score);
    // Continue: the callback when set, else navigate back (unless an ad retry is pending).
    void onNext();

    // ---- touches ----
    void addTouchEventListener() override;
    void pauseTouchEventListener() override;
    void resumeTouchEventListener() override;
    void removeTouchEventListener() override;
    void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    // Whether any of the touches lies in the node's bounding box (false for a null node).
    bool isNodeTouched(cocos2d::Node* node, const std::vector<cocos2d::Touch*>& touches) const;
    // Whether the point (world points) lies on the scoreboard's face: the panel, or the banner, star
    // row, praise, score, main node or home button that reach past it. A tap there is the child's
    // "go on" (or "home"), never a balloon's.
    bool isOnFace(const cocos2d::Vec2& worldPoint) const;

    // ---- build ----
    void buildScoreboard(int stars, int score);
    void addBrandingButton();
    bool isButtonTheme() const;

    // ---- celebrations (reveal steps) ----
    void lightStars();
    void onStarLit(cocos2d::Sprite* star);
    void showBalloons();
    // The columns (world x from, to) that the score and the stars take, each star with the circle it
    // may turn in: no balloon rises through them.
    std::vector<std::pair<float, float>> readableColumns() const;
    void launchBalloon(cocos2d::Node* balloon);
    void onBalloonTapped(const std::string& selector);
    void addHangingLights(cocos2d::Node* panel);
    void startMascotAnimation();

    std::string bgUri;
    std::string theme;
    float pressedScale = -1.0f;

    // ---- for tests ----
    cocos2d::Node* getPanel() const { return _panel; }
    cocos2d::Sprite* getHomeButton() const { return _homeButton; }
    cocos2d::Sprite* getMainNode() const { return _mainNode; }
    cocos2d::Sprite* getMascot() const { return _mascot; }
    cocos2d::Sprite* getBanner() const { return _banner; }
    cocos2d::Node* getStarRow() const { return _starRow; }
    const std::vector<cocos2d::Sprite*>& getLitStars() const { return _litStars; }
    const std::vector<cocos2d::Sprite*>& getLitStarSprites() const { return _litStarSprites; }
    cocos2d::Label* getPraiseLabel() const { return _praiseLabel; }
    cocos2d::Label* getScoreLabel() const { return _scoreLabel; }
    bool isInteractive() const { return _interactive; }

private:
    const PraiseEntry* _praise = nullptr;
    cocos2d::EventListenerKeyboard* _backKeyListener = nullptr;
    cocos2d::Node* _callbackTarget = nullptr;
    Callback _callback = nullptr;
    cocos2d::Sprite* _homeButton = nullptr;
    cocos2d::Sprite* _mainNode = nullptr;
    cocos2d::Sprite* _mascot = nullptr;
    std::vector<cocos2d::Sprite*> _litStars;  // the unlit stars of the earned stars, in order

    cocos2d::Node* _panel = nullptr;
    cocos2d::Sprite* _banner = nullptr;
    cocos2d::Node* _starRow = nullptr;
    std::vector<cocos2d::Sprite*> _litStarSprites;  // the lit stars made by lightStars
    cocos2d::Label* _praiseLabel = nullptr;
    cocos2d::Label* _scoreLabel = nullptr;
    bool _shown = false;
    bool _interactive = false;
    bool _done = false;  // the callback has run: later taps do nothing
};

}  // namespace Quiz
}  // namespace QvApp
