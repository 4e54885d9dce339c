/*
 * Scrolls a container node inside a fixed view by changing the container's position, which is the
 * content offset. Touch handlers drag it and record the last move; update then plays that move out
 * as a glide, and relocateContainer starts a timed animation back when the content lies past an
 * end. The flags _dragging, _deaccelerating and _animating decide which of these moves the
 * container, and a new touch clears the last two. Calls qualified with Layer:: act on the view
 * node itself, while the overrides mostly redirect to the container.
 */
#include "extensions/GUI/CCScrollView/CCScrollView.h"

#include <algorithm>
#include <cmath>

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"

namespace cocos2d {
namespace extension {

namespace {
// Each frame of gliding keeps this share of the previous frame's move.
constexpr float kDeaccelRate = 0.95f;
// Gliding stops once a frame's move is below this many points.
constexpr float kDeaccelDist = 1.0f;
// Seconds an animated setContentOffset takes, and so also the return from past an end.
constexpr float kBounceDuration = 0.15f;
// Bounceable content may glide this share of the view past an end before it stops.
constexpr float kInsetRatio = 0.2f;
// A touch becomes a drag after moving this far (7/160 inch at 160 points per inch).
constexpr float kMoveSlop = 7.0f;
}  // namespace

ScrollView* ScrollView::create(Size size, Node* container) {
    auto* view = new (std::nothrow) ScrollView();
    if (view && view->initWithViewSize(size, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView* ScrollView::create() {
    auto* view = new (std::nothrow) ScrollView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(Size size, Node* container) {
    if (!Layer::init()) return false;
    _container = container;
    if (!_container) {
        _container = Layer::create();
        _container->setIgnoreAnchorPointForPosition(false);
        _container->setAnchorPoint(Vec2(0.0f, 0.0f));
    }
    setViewSize(size);
    setTouchEnabled(true);
    _delegate = nullptr;
    _bounceable = true;
    _clippingToBounds = true;
    _direction = Direction::BOTH;
    _container->setPosition(0.0f, 0.0f);
    Layer::addChild(_container, 0, _container->getName());
    return true;
}

// Gliding and animated moves advance only in update, so without this they would start and never
// progress.
void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void ScrollView::setTouchEnabled(bool enabled) {
    // The old listener goes first, so enabling twice does not leave two of them handling the same
    // touch.
    if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    if (enabled) {
        _touchListener = EventListenerTouchOneByOne::create();
        _touchListener->setSwallowTouches(true);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else {
        // Forget the touch in progress: a leftover _touch would make onTouchBegan refuse later
        // ones, and a leftover _dragging would hold back animations.
        _dragging = false;
        _touchMoved = false;
        _touch = nullptr;
    }
}

void ScrollView::setViewSize(Size size) {
    _viewSize = size;
    // The qualified call is needed, since this class's own setContentSize would resize the
    // container instead of the view.
    Layer::setContentSize(size);
}

// A null container is ignored. The old container is emptied before it is detached, so its children
// do not carry over. The zero anchor makes the new container's position the place of its
// lower-left corner.
void ScrollView::setContainer(Node* container) {
    if (!container) return;
    removeAllChildrenWithCleanup(true);
    if (_container) Layer::removeChild(_container, true);
    _container = container;
    _container->setIgnoreAnchorPointForPosition(false);
    _container->setAnchorPoint(Vec2(0.0f, 0.0f));
    Layer::addChild(_container, 0, _container->getName());
    setViewSize(_viewSize);
}

void ScrollView::setContentSize(const Size& size) {
    if (!_container) {
        Layer::setContentSize(size);
        return;
    }
    _container->setContentSize(size);
    updateInset();
}

const Size& ScrollView::getContentSize() const { return _container ? _container->getContentSize() : _contentSize; }

// Computes how far bounceable content may glide. With a view 200 wide, content 500 wide and a zero
// anchor, the ends are 0 and -300, and the 40 point margin gives 40 and -340. The results are
// cached, so they reflect the sizes and scale at the time of this call.
void ScrollView::updateInset() {
    if (!_container) return;
    _maxInset = maxContainerOffset() + Vec2(_viewSize.width * kInsetRatio, _viewSize.height * kInsetRatio);
    _minInset = minContainerOffset() - Vec2(_viewSize.width * kInsetRatio, _viewSize.height * kInsetRatio);
}

// Position at which the content's left and bottom edges meet the view's. It is zero for a zero
// anchor; with an anchor of 0.5 and a scaled width of 500, x is 250.
Vec2 ScrollView::maxContainerOffset() {
    const Vec2 ap = _container->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : _container->getAnchorPoint();
    const float w = _container->getContentSize().width * _container->getScaleX();
    const float h = _container->getContentSize().height * _container->getScaleY();
    return Vec2(ap.x * w, ap.y * h);
}

// Position at which the content's right and top edges meet the view's. A view 200 wide over
// content 500 wide gives -300 for a zero anchor, or -50 for 0.5. Content smaller than the view
// puts this above maxContainerOffset: a width of 100 gives 100 against 0.
Vec2 ScrollView::minContainerOffset() {
    const Vec2 ap = _container->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : _container->getAnchorPoint();
    const float w = _container->getContentSize().width * _container->getScaleX();
    const float h = _container->getContentSize().height * _container->getScaleY();
    return Vec2(_viewSize.width - w + ap.x * w, _viewSize.height - h + ap.y * h);
}

// The animated path returns before the clamp, so it heads for the offset as given. An immediate
// move tells the delegate within this call.
void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    if (!_bounceable) {
        const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
        offset.x = std::max(lo.x, std::min(hi.x, offset.x));
        offset.y = std::max(lo.y, std::min(hi.y, offset.y));
    }
    _container->setPosition(offset);
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float dt) {
    _animating = true;
    _animationFrom = _container->getPosition();
    _animationTo = offset;
    // The floor keeps performAnimatedScroll from dividing by zero when dt is 0; such a move ends
    // on the first update that lasts a millisecond or more.
    _animationDuration = std::max(dt, 1e-3f);
    _animationElapsed = 0.0f;
}

Vec2 ScrollView::getContentOffset() { return _container->getPosition(); }

// Clamps only the axes that scroll. Content already within its ends is left alone, so no animation
// starts and the delegate hears nothing.
void ScrollView::relocateContainer(bool animated) {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const Vec2 old = _container->getPosition();
    float x = old.x, y = old.y;
    if (_direction == Direction::BOTH || _direction == Direction::HORIZONTAL) x = std::min(std::max(x, lo.x), hi.x);
    if (_direction == Direction::BOTH || _direction == Direction::VERTICAL) y = std::min(std::max(y, lo.y), hi.y);
    if (x != old.x || y != old.y) setContentOffset(Vec2(x, y), animated);
}

// One frame of gliding: applies the stored move, then shrinks it. A last drag move of 10 points
// moves 10, then 9.5, and so on, and after 45 frames the stored move falls below 1, having covered
// about 180 points. The decay counts frames, not seconds, so the frame rate sets how long it
// lasts.
void ScrollView::deaccelerateScrolling() {
    if (_dragging) {
        _deaccelerating = false;
        return;
    }
    const Vec2 maxInset = _bounceable ? _maxInset : maxContainerOffset();
    const Vec2 minInset = _bounceable ? _minInset : minContainerOffset();
    const Vec2 pos = _container->getPosition() + _scrollDistance;
    _scrollDistance = _scrollDistance * kDeaccelRate;
    setContentOffset(pos);
    // Read the position back, because setContentOffset may have clamped it and the delegate may
    // have moved it.
    const Vec2 now = _container->getPosition();
    const bool vertical = _direction == Direction::BOTH || _direction == Direction::VERTICAL;
    const bool horizontal = _direction == Direction::BOTH || _direction == Direction::HORIZONTAL;
    // Reaching a limit on one scrolling axis ends the glide on both. The relocation that follows
    // brings back content that went past an end, as an animation that begins on the next update.
    if ((std::fabs(_scrollDistance.x) <= kDeaccelDist && std::fabs(_scrollDistance.y) <= kDeaccelDist) ||
        (vertical && (now.y >= maxInset.y || now.y <= minInset.y)) ||
        (horizontal && (now.x >= maxInset.x || now.x <= minInset.x))) {
        _deaccelerating = false;
        relocateContainer(true);
    }
}

// Moves linearly from start to target; capping t at 1 makes a late frame land exactly on the
// target. _animating is cleared before the delegate is called, so a new animated move started in
// that callback is not cancelled here.
void ScrollView::performAnimatedScroll(float dt) {
    _animationElapsed += dt;
    const float t = std::min(1.0f, _animationElapsed / _animationDuration);
    _container->setPosition(_animationFrom + (_animationTo - _animationFrom) * t);
    if (t >= 1.0f) _animating = false;
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void ScrollView::update(float dt) {
    // The delegate may drop the last reference to this view during a callback, so hold one until
    // the work below is done.
    retain();
    if (_animating && !_dragging) performAnimatedScroll(dt);
    if (_deaccelerating) deaccelerateScrolling();
    release();
}

// ---- touch --------------------------------------------------------------------------------------

bool ScrollView::hasVisibleParents() const {
    // A node's visible flag covers only itself, so a hidden ancestor has to be looked for up the
    // whole chain.
    for (Node* n = _parent; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Multiplies the scales of this node and its ancestors to size the box. Rotation affects only
// where the corner lands, as the box stays axis-aligned.
Rect ScrollView::getViewRect() {
    const Vec2 screenPos = convertToWorldSpace(Vec2::ZERO);
    float scaleX = getScaleX(), scaleY = getScaleY();
    for (Node* p = _parent; p; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    Rect r(screenPos.x, screenPos.y, _viewSize.width * scaleX, _viewSize.height * scaleY);
    // A negative scale mirrors the box. At x 300 with width -200 it really spans 100 to 300, so
    // the origin becomes 100 and the width 200.
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible() || !hasVisibleParents()) return false;
    // One finger scrolls; a second touch is not claimed.
    if (_touch || !getViewRect().containsPoint(touch->getLocation())) return false;
    _touch = touch;
    _touchPoint = convertTouchToNodeSpace(touch);
    _touchMoved = false;
    _dragging = true;
    // A finger landing on moving content stops it where it is, and the cleared distance keeps an
    // earlier glide from resuming.
    _deaccelerating = false;
    _animating = false;
    _scrollDistance = Vec2::ZERO;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!isVisible() || touch != _touch || !_dragging) return;
    // Measured in the view's space, not the container's: the container moves with the finger,
    // which would distort the distance.
    const Vec2 newPoint = convertTouchToNodeSpace(touch);
    Vec2 moveDistance = newPoint - _touchPoint;
    float dis = 0.0f;
    if (_direction == Direction::VERTICAL)
        dis = moveDistance.y;
    else if (_direction == Direction::HORIZONTAL)
        dis = moveDistance.x;
    else
        dis = moveDistance.length();
    // Until the slop is passed, _touchPoint stays at the start so that small moves add up. From y
    // 100, a move to 105 is ignored, 108 starts the drag without scrolling, and 112 then scrolls
    // by 4.
    if (!_touchMoved && std::fabs(dis) < kMoveSlop) return;
    // The slop itself is not scrolled: the content starts following from here.
    if (!_touchMoved) moveDistance = Vec2::ZERO;
    _touchPoint = newPoint;
    _touchMoved = true;
    if (_direction == Direction::VERTICAL) moveDistance.x = 0.0f;
    if (_direction == Direction::HORIZONTAL) moveDistance.y = 0.0f;
    if (_direction == Direction::NONE) moveDistance = Vec2::ZERO;
    // The latest move doubles as the starting speed of the glide after release.
    _scrollDistance = moveDistance;
    setContentOffset(_container->getPosition() + moveDistance);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch != _touch) return;
    // Must come before _touchMoved is reset below. Even a drag with no distance left runs one
    // glide step, which ends in relocateContainer.
    if (_touchMoved) _deaccelerating = true;
    _touch = nullptr;
    _dragging = false;
    _touchMoved = false;
}

// A cancelled touch does not glide; content past an end starts back at once.
void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (touch != _touch) return;
    _touch = nullptr;
    _dragging = false;
    _touchMoved = false;
    relocateContainer(true);
}

// ---- children and drawing -----------------------------------------------------------------------

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    // The container itself must hang on this node, or it would be added to itself.
    if (child != _container)
        _container->addChild(child, zOrder, tag);
    else
        Layer::addChild(child, zOrder, tag);
}

void ScrollView::addChild(Node* child, int zOrder, const std::string& name) {
    if (child != _container)
        _container->addChild(child, zOrder, name);
    else
        Layer::addChild(child, zOrder, name);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    if (_container) _container->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container, and nodes that are not its direct children, go to the base class.
    if (child != _container && child && child->getParent() == _container)
        _container->removeChild(child, cleanup);
    else
        Layer::removeChild(child, cleanup);
}

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    if (!_clippingToBounds) {
        Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Clip the whole visit, this node's children included, to the view's box.
    _beforeDrawCommand.initBegin(_globalZOrder, renderer, getViewRect());
    // The renderer receives pointers and runs the commands after visit has returned, so both are
    // members. Begin, content and end must be queued in this order for the clip to enclose the
    // content.
    renderer->addCommand(&_beforeDrawCommand);
    Layer::visit(renderer, parentTransform, parentFlags);
    _afterDrawCommand.initEnd(_globalZOrder, renderer);
    renderer->addCommand(&_afterDrawCommand);
}

}  // namespace extension
}  // namespace cocos2d
