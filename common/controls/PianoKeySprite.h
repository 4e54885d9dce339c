#pragma once

#include <functional>
#include <string>

#include "2d/Sprite.h"

namespace QvApp {
namespace Controls {

// One key: shows `pressedImage` while held and `restImage` otherwise; onPress runs when a touch
// begins on it, onRelease when that touch ends. The key shrinks to the touch-down scale while held.
// A finger that slides on from the key it went down on plays the keys of the same row it enters:
// the key it leaves is released, the key it enters is pressed.
class PianoKeySprite : public cocos2d::Sprite {
public:
    static PianoKeySprite* create(const cocos2d::Size& size, const std::string& pressedImage,
                                  const std::string& restImage, std::function<void()> onPress,
                                  std::function<void()> onRelease);
    void setTouchDownScaleF(float scale) { _downScale = scale; }
    // The touch as its listener sees it (world space).
    bool press(const cocos2d::Vec2& worldPoint);
    void lift();
    bool isPressed() const { return _pressed; }
    // The touch that went down on this key moved to `worldPoint`: hands the press on to the key of
    // the row under it (none when the finger is off every key).
    void slideTo(const cocos2d::Vec2& worldPoint);
    // The touch that went down on this key ended: releases whichever key it holds.
    void endSlide();

private:
    std::string _pressedImage, _restImage;
    std::function<void()> _onPress, _onRelease;
    float _downScale = 1.0f;
    float _restScale = 1.0f;
    bool _pressed = false;
    // The key the touch that went down on this key holds now (this key, a sibling, or none).
    PianoKeySprite* _held = nullptr;

    bool hits(const cocos2d::Vec2& worldPoint) const;
    PianoKeySprite* keyUnder(const cocos2d::Vec2& worldPoint);
    bool isSibling(const PianoKeySprite* key) const;
};

}  // namespace Controls
}  // namespace QvApp
