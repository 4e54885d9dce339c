#pragma once

#include <functional>
#include <string>
#include <vector>

#include "2d/LayerColor.h"

namespace cocos2d {
class Label;
class EventListenerTouchOneByOne;
class EventListenerKeyboard;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {

// Member callback on a target, called with the flyout as sender.
using FlyoutCallback = void (cocos2d::Ref::*)(cocos2d::Ref*);

// A panel shown over the running scene that takes every touch while it is up.
class Flyout : public cocos2d::LayerColor {
public:
    // Adds the flyout over the running scene (which then owns it).
    virtual void show();
    // Removes it from the scene.
    virtual void hide();
    bool isShown() const { return _shown; }

protected:
    bool _shown = false;
};

// The parental gate. A grown-up question ("What is seven times eight?", the numbers written as
// words) answered on a number pad: the answer always has two digits, and the gate decides as soon
// as two digits are in. A right answer calls `accept`, a wrong one, the close key or the back key
// calls `reject`; either way the gate closes, so a child tapping at random gets one try in about
// ninety per opening. Keys carry the selectors "parentalGateKey_0" .. "_9", "_<" (erase), "_X" (close).
class ParentalFlyout : public Flyout {
public:
    ParentalFlyout(cocos2d::Ref* target, FlyoutCallback accept, FlyoutCallback reject);
    ParentalFlyout(std::function<void(cocos2d::Ref*)> accept, std::function<void(cocos2d::Ref*)> reject);
    ~ParentalFlyout() override;

    void show() override;

    // The question as shown and its answer (for the grown-up's eyes and for tests).
    const std::string& getQuestionText() const { return _question; }
    int getExpectedAnswer() const { return _a * _b; }
    const std::string& getEnteredDigits() const { return _entered; }

    // The pad's keys: digits, erase, close.
    void enterDigit(int digit);
    void eraseDigit();
    void cancel();
    // Routes a tap (world space) to the key under it; true when a key was hit.
    bool tapAt(const cocos2d::Vec2& worldPoint);

private:
    void build();
    void newQuestion();
    void finish(bool passed);

    cocos2d::Ref* _target = nullptr;
    FlyoutCallback _accept = nullptr;
    FlyoutCallback _reject = nullptr;
    std::function<void(cocos2d::Ref*)> _acceptFn;
    std::function<void(cocos2d::Ref*)> _rejectFn;
    int _a = 0;
    int _b = 0;
    std::string _question;
    std::string _entered;
    bool _finished = false;
    bool _built = false;
    cocos2d::Label* _answerLabel = nullptr;
    struct Key {
        cocos2d::Node* node;
        int value;  // 0-9 digits, -1 erase, -2 close
    };
    std::vector<Key> _keys;
    cocos2d::EventListenerTouchOneByOne* _touchListener = nullptr;
    cocos2d::EventListenerKeyboard* _keyListener = nullptr;
};

}  // namespace Controls
}  // namespace QvApp
