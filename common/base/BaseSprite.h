#pragma once

#include <vector>

#include "2d/Sprite.h"

namespace cocos2d {
class EventListenerTouchAllAtOnce;
class Touch;
class Event;
}  // namespace cocos2d

namespace QvApp {
namespace Common {

// Something on screen that takes touches of its own.
class IInteractiveNode {
public:
    virtual ~IInteractiveNode() = default;
};

// A sprite with its own touch handlers. On entering the scene it registers them once
// (registerTouchHandlers): an all-at-once listener with scene-graph priority that claims a touch
// beginning inside the sprite's box while the sprite is visible, and passes on moves, ends and
// cancels of claimed touches only. A subclass that installs its own listener instead calls
// setManualTouchHandling(true) before it enters.
class BaseSprite : public cocos2d::Sprite, public IInteractiveNode {
public:
    static BaseSprite* create();
    static BaseSprite* create(const std::string& filename);

    void onEnter() override;

    virtual void registerTouchHandlers();
    // Default handlers: the touch-state flag is set on a claimed begin and cleared on end/cancel.
    virtual void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event);
    virtual void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event);
    virtual void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event);
    virtual void onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event);

    void setManualTouchHandling(bool manual) { _manualTouchHandling = manual; }
    // True when the point (world space) lies in the sprite's box.
    bool containsWorldPoint(const cocos2d::Vec2& p) const;

    bool isTouchActive = false;  // set while the sprite holds a touch as its own
    int savedZOrder = 0;         // z order kept while the sprite is raised

protected:
    cocos2d::EventListenerTouchAllAtOnce* _baseTouchListener = nullptr;
    std::vector<int> _claimed;  // ids of the touches this sprite claimed
    bool _manualTouchHandling = false;
};

}  // namespace Common
}  // namespace QvApp
