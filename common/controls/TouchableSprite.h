#pragma once

#include <functional>

#include "2d/Sprite.h"
#include "ui/UIWidget.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
}

namespace QvApp {
namespace Controls {

// 0 none, 1 shrink while pressed, 2 dim while pressed, 3 grow while pressed.
enum class SpriteTouchEffect : int { None = 0, Shrink = 1, Dim = 2, Grow = 3 };

// A sprite that reports taps: the callback runs once per tap, with ENDED, when a touch that began
// on the sprite ends on it. The texture is set afterwards with setTexture. `swallow`: a claimed
// touch is not seen by listeners behind the sprite.
class TouchableSprite : public cocos2d::Sprite {
public:
    using Callback = std::function<void(cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType)>;

    static TouchableSprite* create(Callback callback, bool swallow, SpriteTouchEffect effect);
    static TouchableSprite* create(bool swallow, SpriteTouchEffect effect);

    void addClickEventListener(Callback callback) { _callback = std::move(callback); }
    void removeClickEventListener() { _callback = nullptr; }
    // Where on the sprite a touch may begin (world points): a touch the area refuses is left to the
    // nodes behind, as if it had missed the sprite. By default the whole sprite takes touches.
    void setTouchArea(std::function<bool(const cocos2d::Vec2&)> takes) { _touchArea = std::move(takes); }

    // The tap as the touch listener sees it (world space).
    bool handleTouchBegan(const cocos2d::Vec2& worldPoint);
    void handleTouchEnded(const cocos2d::Vec2& worldPoint);

private:
    bool initTouchable(bool swallow, SpriteTouchEffect effect);
    void pressed(bool down);

    Callback _callback;
    std::function<bool(const cocos2d::Vec2&)> _touchArea;
    SpriteTouchEffect _effect = SpriteTouchEffect::None;
    bool _pressed = false;
    float _restScale = 1.0f;
    uint8_t _restOpacity = 255;
    cocos2d::EventListenerTouchOneByOne* _listener = nullptr;
};

// Shows one of two images and flips on every tap.
class ToggleButton : public cocos2d::Sprite {
public:
    using Callback = std::function<void(cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType)>;
    static ToggleButton* create(const std::string& imageA, const std::string& imageB, Callback callback, bool initial);
    bool isOn() const { return _on; }
    void setOn(bool on);
    void toggle();

protected:
    bool initToggle(const std::string& a, const std::string& b, bool initial);
    std::string _imageA, _imageB;
    bool _on = false;
    Callback _callback;
    std::function<void(bool)> _boolCallback;
    cocos2d::EventListenerTouchOneByOne* _listener = nullptr;
};

// The same with a callback that gets the new state. No callback at creation.
class ToggleButtonV2 : public ToggleButton {
public:
    static ToggleButtonV2* create(const std::string& onImage, const std::string& offImage,
                                  std::function<void(bool)> callback, bool initial);
};

}  // namespace Controls
}  // namespace QvApp
