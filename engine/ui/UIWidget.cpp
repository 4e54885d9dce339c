/*
 * Implements the touch handling, sizing and drawing that ui widgets share. An enabled touch
 * listener forwards to the four onTouch handlers, which update _highlight, tell the ancestor
 * widgets and then run the widget's own callbacks; _highlight carries over between phases and
 * decides whether a release counts as a tap. Sizing chooses between the picture's size and the
 * stored _customSize. Protected children sit in a list of their own, so entering, leaving,
 * cleanup, colour and visiting each have to handle that list besides the ordinary children.
 */
#include "ui/UIWidget.h"

#include <algorithm>

#include "base/Director.h"
#include "base/Macros.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "ui/UILayout.h"

namespace cocos2d {
namespace ui {

const Margin Margin::ZERO{};

LayoutParameter* LayoutParameter::create() {
    auto* p = new (std::nothrow) LayoutParameter();
    if (p) p->autorelease();
    return p;
}

LinearLayoutParameter* LinearLayoutParameter::create() {
    auto* p = new (std::nothrow) LinearLayoutParameter();
    if (p) p->autorelease();
    return p;
}

Widget* Widget::create() {
    auto* widget = new (std::nothrow) Widget();
    if (widget && widget->init()) {
        widget->autorelease();
        return widget;
    }
    // A widget whose init failed is not in the autorelease pool yet, so it is deleted directly;
    // deleting null after a failed allocation does nothing.
    delete widget;
    return nullptr;
}

Widget::Widget() = default;

Widget::~Widget() {
    removeAllProtectedChildren();
    CC_SAFE_RELEASE(_layoutParameter);
}

bool Widget::init() {
    if (!Node::init()) return false;
    // Must precede ignoreContentAdaptWithSize(true), which asks for getVirtualRendererSize();
    // Text, for one, reads its label there. The call is virtual, so the subclass's picture is
    // built here.
    initRenderer();
    setBright(true);
    ignoreContentAdaptWithSize(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// ---- touch --------------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (_touchEnabled) {
        _touchListener = EventListenerTouchOneByOne::create();
        // A listener exists only while touch is enabled, so the stored swallow setting is applied
        // to each new one.
        _touchListener->setSwallowTouches(_swallowTouches);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else {
        _eventDispatcher->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return _swallowTouches; }

void Widget::setHighlighted(bool highlight) {
    if (highlight == _highlight) return;
    _highlight = highlight;
    // A widget that is not bright still records the highlight, and so still gets taps, but its
    // pressed look does not change.
    if (_bright) {
        if (_highlight)
            onPressStateChangedToPressed();
        else
            onPressStateChangedToNormal();
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in node space takes the widget's position, rotation and scale into account, and lets
    // the rect start at (0, 0) whatever the anchor point is.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* n = _parent; n; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(_parent); }

// Returning false declines the touch, so its later phases do not reach this widget. One hidden or
// disabled ancestor is enough for that, and it ends the walk up the tree.
bool Widget::onTouchBegan(Touch* touch, Event*) {
    _hitted = false;
    bool usable = _visible && _enabled;
    for (Node* n = _parent; usable && n; n = n->getParent()) {
        if (!n->isVisible()) usable = false;
        auto* w = dynamic_cast<Widget*>(n);
        if (w && !w->isEnabled()) usable = false;
    }
    if (usable) {
        _touchBeganPosition = touch->getLocation();
        _hitted = hitTest(_touchBeganPosition) && isClippingParentContainsPoint(_touchBeganPosition);
    }
    if (!_hitted) return false;
    // Callbacks may remove this widget from its parent; the extra reference keeps it alive until
    // the handler is done. The other touch handlers do the same.
    retain();
    setHighlighted(true);
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    retain();
    _touchMovePosition = touch->getLocation();
    // The highlight is worked out afresh on every move, before the ancestors are told. An ancestor
    // that clears it to take over a drag must therefore clear it again on each later move that is
    // still inside the box.
    setHighlighted(hitTest(_touchMovePosition));
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    retain();
    _touchEndPosition = touch->getLocation();
    // Ancestors see the end while the highlight still tells whether this was a tap on the widget.
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after the ancestors had their turn, so one that cleared the highlight turns this
    // release into a cancel, and saved because the next line resets it. The end position itself is
    // not hit-tested; the last move or ancestor decides.
    const bool highlight = _highlight;
    setHighlighted(false);
    if (highlight)
        releaseUpEvent();
    else
        cancelUpEvent();
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    retain();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    cancelUpEvent();
    release();
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // Together with propagateTouchEvent this climbs one widget parent at a time, with sender
    // staying the widget that was touched. An override that does not call on ends the climb.
    // _propagateTouchEvents is consulted on the touched widget, not on the ancestors passed here.
    propagateTouchEvent(event, sender, touch);
}

void Widget::pushDownEvent() {
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::ENDED);
    if (_clickEventListener) _clickEventListener(this);
}

void Widget::cancelUpEvent() {
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::CANCELED);
}

// ---- size and layout ----------------------------------------------------------------------------

void Widget::setContentSize(const Size& contentSize) {
    // The requested size is remembered even when the picture decides. With a picture of 80x20,
    // setContentSize(200x50) leaves the content at 80x20, and a later
    // ignoreContentAdaptWithSize(false) brings in 200x50.
    _customSize = contentSize;
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : contentSize);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    if (_ignoreSize == ignore) return;
    _ignoreSize = ignore;
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
    onSizeChanged();
}

// The four boundaries are in the parent's coordinates and leave out scale and rotation: x 100,
// anchor 0.5 and width 40 give left 80 and right 120.
float Widget::getLeftBoundary() const { return getPosition().x - getAnchorPoint().x * _contentSize.width; }
float Widget::getBottomBoundary() const { return getPosition().y - getAnchorPoint().y * _contentSize.height; }
float Widget::getRightBoundary() const { return getLeftBoundary() + _contentSize.width; }
float Widget::getTopBoundary() const { return getBottomBoundary() + _contentSize.height; }

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    if (parameter == _layoutParameter) return;
    // The widget holds one reference to its parameter; null is accepted and just drops the old
    // one.
    CC_SAFE_RETAIN(parameter);
    CC_SAFE_RELEASE(_layoutParameter);
    _layoutParameter = parameter;
    requestParentLayout();
}

LayoutParameter* Widget::getLayoutParameter() const { return _layoutParameter; }

void Widget::requestParentLayout() {
    if (auto* layout = dynamic_cast<Layout*>(_parent)) layout->requestDoLayout();
}

// ---- protected children -------------------------------------------------------------------------

void Widget::addProtectedChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is left untouched. An accepted child is retained here, and
    // the removal methods give that reference back.
    if (!child || child->getParent()) return;
    child->retain();
    child->setLocalZOrder(localZOrder);
    if (tag != -1) child->setTag(tag);
    child->updateOrderOfArrival();
    child->setParent(this);
    _protectedChildren.push_back(child);
    _reorderProtectedChildDirty = true;
    child->updateDisplayedColor(_displayedColor);
    child->updateDisplayedOpacity(_displayedOpacity);
    // The widget's own onEnter has already passed, so a child added now has to be brought into the
    // running state here.
    if (_running) {
        child->onEnter();
        if (_isTransitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Widget::removeProtectedChild(Node* child) {
    auto it = std::find(_protectedChildren.begin(), _protectedChildren.end(), child);
    if (it == _protectedChildren.end()) return;
    // The child leaves the list before its exit callbacks run, so they no longer find it there;
    // its release comes last because it may delete the child.
    _protectedChildren.erase(it);
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    child->cleanup();
    child->setParent(nullptr);
    child->release();
}

void Widget::removeAllProtectedChildren() {
    std::vector<Node*> children;
    // Swapping empties the member list first, so callbacks that add or remove protected children
    // cannot disturb this loop.
    children.swap(_protectedChildren);
    for (Node* child : children) {
        if (_running && child->isRunning()) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        child->cleanup();
        child->setParent(nullptr);
        child->release();
    }
}

void Widget::reorderChild(Node* child, int localZOrder) {
    if (std::find(_protectedChildren.begin(), _protectedChildren.end(), child) != _protectedChildren.end()) {
        // For a protected child this only requests a sort; localZOrder is not stored here. The
        // renewed arrival order places it after others of equal z.
        _reorderProtectedChildDirty = true;
        child->updateOrderOfArrival();
        return;
    }
    Node::reorderChild(child, localZOrder);
}

void Widget::sortProtectedChildren() {
    if (!_reorderProtectedChildDirty) return;
    // std::sort does not keep equal elements in order, so arrival breaks ties: at z -1, arrival 3
    // is drawn before arrival 5.
    std::sort(_protectedChildren.begin(), _protectedChildren.end(), [](const Node* a, const Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder() ||
               (a->getLocalZOrder() == b->getLocalZOrder() && a->getOrderOfArrival() < b->getOrderOfArrival());
    });
    _reorderProtectedChildDirty = false;
}

void Widget::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    // Comes before loadMatrix because it brings _modelViewTransform up to date.
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
    visitChildren(renderer, flags);
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void Widget::visitChildren(Renderer* renderer, uint32_t flags) {
    sortAllChildren();
    sortProtectedChildren();
    // i and j run on across the loops, so each entry is visited once, which relies on both lists
    // being sorted. Z is not compared between the lists: children at -1 and 0 with protected ones
    // at -2 and 0 give child -1, protected -2, draw, protected 0, child 0.
    size_t i = 0, j = 0;
    for (; i < _children.size() && _children[i]->getLocalZOrder() < 0; ++i)
        visitChild(_children[i], renderer, flags);
    for (; j < _protectedChildren.size() && _protectedChildren[j]->getLocalZOrder() < 0; ++j)
        _protectedChildren[j]->visit(renderer, _modelViewTransform, flags);
    draw(renderer, _modelViewTransform, flags);
    for (; j < _protectedChildren.size(); ++j) _protectedChildren[j]->visit(renderer, _modelViewTransform, flags);
    for (; i < _children.size(); ++i) visitChild(_children[i], renderer, flags);
}

void Widget::onEnter() {
    Node::onEnter();
    // Indexing stays valid if a child's onEnter adds protected children, and the isRunning check
    // skips those that addProtectedChild has already entered.
    for (size_t k = 0; k < _protectedChildren.size(); ++k) {
        Node* child = _protectedChildren[k];
        if (!child->isRunning()) child->onEnter();
    }
}

void Widget::onExit() {
    // Mirrors onEnter: the protected children leave before the widget itself does.
    for (size_t k = 0; k < _protectedChildren.size(); ++k) {
        Node* child = _protectedChildren[k];
        if (child->isRunning()) child->onExit();
    }
    Node::onExit();
}

void Widget::cleanup() {
    Node::cleanup();
    for (Node* child : _protectedChildren) child->cleanup();
}

void Widget::updateColor() {
    // The widget's own pictures always show its displayed colour and opacity.
    for (Node* child : _protectedChildren) {
        child->updateDisplayedColor(_displayedColor);
        child->updateDisplayedOpacity(_displayedOpacity);
    }
}

}  // namespace ui
}  // namespace cocos2d
