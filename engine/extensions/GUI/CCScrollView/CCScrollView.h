#pragma once

#include <vector>

#include "2d/Layer.h"
#include "renderer/ScissorCommand.h"

namespace cocos2d {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace extension {

class ScrollView;

// Told when the content of a ScrollView moves.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
    virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
};

// A view of `viewSize` onto a container that the finger drags. The container's size is the
// scroll view's content size (setContentSize / getContentSize); the view's own box is its view
// size. A drag starts once the finger has moved 7 points; the touch is claimed (and swallowed)
// when it starts inside the view. Released, the content glides on, slowing each frame, and
// bounceable content that went past an end moves back to it. Children go into the container, and
// the view clips them to its box.
class ScrollView : public Layer {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL, BOTH };

    static ScrollView* create(Size size, Node* container = nullptr);
    static ScrollView* create();

    bool init() override;
    virtual bool initWithViewSize(Size size, Node* container = nullptr);

    // Moves the container to `offset` (clamped to the ends unless bounceable); animated moves take
    // 0.15 s.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset();
    void setContentOffsetInDuration(Vec2 offset, float dt);
    Vec2 minContainerOffset();
    Vec2 maxContainerOffset();

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    bool isBounceable() const { return _bounceable; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }

    Size getViewSize() const { return _viewSize; }
    void setViewSize(Size size);
    Node* getContainer() { return _container; }
    void setContainer(Node* container);

    Direction getDirection() const { return _direction; }
    virtual void setDirection(Direction direction) { _direction = direction; }
    ScrollViewDelegate* getDelegate() { return _delegate; }
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    bool isClippingToBounds() const { return _clippingToBounds; }
    void setClippingToBounds(bool clippingToBounds) { _clippingToBounds = clippingToBounds; }
    // The view's box in world points.
    Rect getViewRect();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    void updateInset();

    using Layer::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    using Layer::removeChild;
    void removeChild(Node* child, bool cleanup) override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void update(float dt) override;
    void onEnter() override;

protected:
    ScrollView() = default;
    ~ScrollView() override;

    // Moves the content back inside its ends.
    void relocateContainer(bool animated);
    void deaccelerateScrolling();
    void performAnimatedScroll(float dt);
    bool hasVisibleParents() const;

    ScrollViewDelegate* _delegate = nullptr;
    Direction _direction = Direction::BOTH;
    bool _dragging = false;
    Vec2 _contentOffset;
    Node* _container = nullptr;
    bool _touchMoved = false;
    Vec2 _touchPoint;
    Touch* _touch = nullptr;
    Vec2 _scrollDistance;
    bool _bounceable = true;
    bool _clippingToBounds = true;
    Size _viewSize;
    Vec2 _maxInset;
    Vec2 _minInset;
    EventListenerTouchOneByOne* _touchListener = nullptr;

    bool _deaccelerating = false;
    bool _animating = false;
    Vec2 _animationFrom, _animationTo;
    float _animationDuration = 0.0f, _animationElapsed = 0.0f;

    ScissorCommand _beforeDrawCommand;
    ScissorCommand _afterDrawCommand;
};

}  // namespace extension
}  // namespace cocos2d
