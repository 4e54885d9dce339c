#pragma once

#include <deque>
#include <functional>

#include "ui/UILayout.h"

namespace cocos2d {
namespace ui {

// A clipped window onto a larger inner container. Children added to the scroll view go into the
// inner container (anchor (0, 0)), which the user drags along the scroll direction.
//
// Bounds: the container may sit between (view size - inner size) and 0 on each axis. Without bounce
// a drag stops at those bounds; with bounce it can be pulled past them (at half speed) and springs
// back over a second when released. A released drag keeps moving with its speed and slows down
// (inertia). Time for inertia and bounce is the scheduler's dt, so a fixed-step Director replays
// the same motion.
//
// Events (addEventListener): SCROLLING_BEGAN when a drag first moves the content, SCROLLING for each
// dragged step, CONTAINER_MOVED for every change of the container position, AUTOSCROLL_ENDED when an
// inertia or bounce motion ends, and SCROLLING_ENDED once all motion of the gesture has stopped.
//
// Inner container size: setInnerContainerSize sets it (never smaller than the view) and puts the
// container back at its top-left position. A ListView recomputes it from its items when it lays
// them out (see ListView).
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    static ScrollView* create();
    bool init() override;

    virtual void setDirection(Direction dir) { _direction = dir; }
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _innerContainer; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& pos);
    const Vec2& getInnerContainerPosition() const;

    // Jumps without animation. Percent 0 is the left (top) end, 100 the right (bottom) end; values
    // outside 0..100 are not clamped, so the content can start past an end (and, with bounce on,
    // springs back).
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }
    // Kept for the API; no scroll bar is drawn.
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }

    void addEventListener(const ccScrollViewCallback& callback) { _eventCallback = callback; }

    bool isScrolling() const { return _scrolling; }
    bool isAutoScrolling() const { return _autoScrolling; }

    // Children live in the inner container.
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Layout::removeChild;
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    void update(float dt) override;
    void onEnter() override;

protected:
    ScrollView() = default;
    ~ScrollView() override = default;

    void onSizeChanged() override;

    void handlePressLogic(Touch* touch);
    void handleMoveLogic(Touch* touch);
    void handleReleaseLogic(Touch* touch);
    void gatherTouchMove(const Vec2& delta);
    Vec2 calculateTouchMoveVelocity() const;

    virtual void scrollChildren(const Vec2& deltaMove);
    void moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack);
    void jumpToDestination(const Vec2& destination);
    Vec2 flattenVectorByDirection(const Vec2& vector) const;
    // How far the container (moved by `addition`) is past its bounds, as the move that brings it back.
    Vec2 getHowMuchOutOfBoundary(const Vec2& addition = Vec2::ZERO) const;
    bool isOutOfBoundary() const;
    bool startBounceBackIfNeeded();
    void startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated);
    void processAutoScrolling(float dt);
    bool isNecessaryAutoScrollBrake();
    void endScrollingIfIdle();
    void dispatchEvent(EventType type);

    Layout* _innerContainer = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaScrollEnabled = true;
    bool _scrollBarEnabled = true;
    ccScrollViewCallback _eventCallback;

    bool _bePressed = false;
    bool _isInterceptTouch = false;
    bool _scrolling = false;

    // Clock advanced by update(dt); touch moves are timed with it.
    float _clock = 0.0f;
    float _lastMoveTime = 0.0f;
    std::deque<std::pair<Vec2, float>> _touchMoves;  // (displacement, time since the previous move)

    bool _autoScrolling = false;
    bool _autoScrollAttenuate = true;
    Vec2 _autoScrollStartPosition;
    Vec2 _autoScrollTargetDelta;
    float _autoScrollTotalTime = 0.0f;
    float _autoScrollAccumulatedTime = 0.0f;
    bool _autoScrollCurrentlyOutOfBoundary = false;
    bool _autoScrollBraking = false;
    Vec2 _autoScrollBrakingStartPosition;
};

}  // namespace ui
}  // namespace cocos2d
