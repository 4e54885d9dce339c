#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "ui/UILayoutParameter.h"

namespace cocos2d {

class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// Base of the ui widgets.
//
// Touch: a touch-enabled widget listens with a one-by-one listener at scene-graph priority
// (swallowing by default) and claims touches that start inside its box (content rect in node
// space), while it and its ancestors are visible and enabled and every clipping ancestor contains
// the point. Its callbacks get BEGAN, MOVED, then ENDED when the touch is released while the widget
// is still highlighted (the finger is on it), otherwise CANCELED; a click listener runs after ENDED.
// Each phase is also passed up to the ancestor widgets through interceptTouchEvent, so that a
// scroll view can take over a drag that started on one of its items (it then clears the item's
// highlight, and the item's release becomes CANCELED).
//
// Drawing: widgets keep their own pictures (image, background) as protected children, drawn with
// the widget but not listed among getChildren(). Colour and opacity cascade to children.
//
// Size: with ignoreContentAdaptWithSize(true) the content size follows the widget's own picture
// (ImageView, LoadingBar); otherwise setContentSize sets it (Layout, ScrollView).
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };

    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();

    bool init() override;

    // ---- touch -----------------------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchEventCallback = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickEventListener = callback; }

    // A disabled widget ignores touches.
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void setBright(bool bright) { _bright = bright; }
    bool isBright() const { return _bright; }
    bool isHighlighted() const { return _highlight; }
    void setHighlighted(bool highlight);

    // True when the world point lies inside the widget's content rect.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True when every clipping ancestor contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A touch phase seen by a descendant widget `sender`; the default passes it further up.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    // The nearest ancestor that is a Widget, or null.
    Widget* getWidgetParent() const;

    // ---- size and layout ------------------------------------------------------------------------
    void setContentSize(const Size& contentSize) override;
    void setSize(const Size& size) { setContentSize(size); }
    const Size& getCustomSize() const { return _customSize; }
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    // Size of the widget's own picture (its content size when it has none).
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    virtual Node* getVirtualRenderer() { return this; }

    float getLeftBoundary() const;
    float getBottomBoundary() const;
    float getRightBoundary() const;
    float getTopBoundary() const;

    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const;

    // ---- protected children ---------------------------------------------------------------------
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void reorderChild(Node* child, int localZOrder) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    Widget();
    ~Widget() override;

    virtual void initRenderer() {}
    virtual void onSizeChanged() {}
    // Called when a laid-out property of this widget changed; layouts lay their children out again.
    virtual void requestParentLayout();
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}

    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    void pushDownEvent();
    void moveEvent();
    void releaseUpEvent();
    void cancelUpEvent();

    void addProtectedChild(Node* child, int localZOrder, int tag = -1);
    void removeProtectedChild(Node* child);
    void removeAllProtectedChildren();
    // Visits children and protected children merged by z: negative-z children, negative-z protected
    // children, this node's draw, the other protected children, the other children.
    virtual void visitChildren(Renderer* renderer, uint32_t flags);
    // Visits one of the children (not a protected one); a container may leave some out.
    virtual void visitChild(Node* child, Renderer* renderer, uint32_t flags) {
        child->visit(renderer, _modelViewTransform, flags);
    }
    void sortProtectedChildren();
    void updateColor() override;

    bool _enabled = true;
    bool _bright = true;
    bool _touchEnabled = false;
    bool _highlight = false;
    bool _hitted = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _ignoreSize = false;
    Size _customSize;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    ccWidgetTouchCallback _touchEventCallback;
    ccWidgetClickCallback _clickEventListener;
    LayoutParameter* _layoutParameter = nullptr;

    std::vector<Node*> _protectedChildren;
    bool _reorderProtectedChildDirty = false;
};

}  // namespace ui
}  // namespace cocos2d
