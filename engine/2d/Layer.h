#pragma once

#include <vector>

#include "2d/Node.h"

namespace cocos2d {

class Event;
class Touch;

// A full-window container. Its position names its bottom-left corner. The touch hooks are plain
// virtual functions: subclasses override them and wire them to listeners of their own, e.g.
//   listener->onTouchesBegan = CC_CALLBACK_2(MyLayer::onTouchesBegan, this);
class Layer : public Node {
public:
    static Layer* create();

    // Sets the content size to the window size.
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

protected:
    Layer();
    ~Layer() override;
};

}  // namespace cocos2d
