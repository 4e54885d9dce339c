#pragma once

#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "base/Macros.h"

namespace cocos2d {
class EventListenerTouchAllAtOnce;
class Touch;
class Event;
}  // namespace cocos2d

namespace QvApp {
namespace Common {

// Base of page layers (quiz layers, home page, scoreboard, sticker board, story page).
class BaseLayer : public cocos2d::LayerColor {
public:
    CREATE_FUNC(BaseLayer);

    // Loads the page from its URI; the base does nothing and succeeds.
    virtual bool load(std::string uri);
    // Releases what the page holds when it is left; the base does nothing.
    virtual void dispose();
    // Lays the page out again for the current visible size (the window changed size); true when it
    // did. The base keeps its layout, which the view scales, and answers false.
    virtual bool relayout();

    // An all-at-once touch listener (scene-graph priority) calling the four ...Custom handlers.
    virtual void addTouchEventListener();
    virtual void pauseTouchEventListener();
    virtual void resumeTouchEventListener();
    virtual void removeTouchEventListener();

    virtual void onTouchesBeganCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event);
    virtual void onTouchesMovedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event);
    virtual void onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event);
    virtual void onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event);

protected:
    cocos2d::EventListenerTouchAllAtOnce* _touchListener = nullptr;
};

}  // namespace Common
}  // namespace QvApp
