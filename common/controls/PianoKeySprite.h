#pragma once

#include <functional>
#include <string>

#include "2d/Sprite.h"

namespace QvApp {
namespace Controls {

// One key: shows `pressedImage` while held and `restImage` otherwise; onPress runs when a touch
// begins on it, onRelease when that touch ends. The key shrinks to the touch-down scale while held.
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

private:
    std::string _pressedImage, _restImage;
    std::function<void()> _onPress, _onRelease;
    float _downScale = 1.0f;
    float _restScale = 1.0f;
    bool _pressed = false;
};

}  // namespace Controls
}  // namespace QvApp
