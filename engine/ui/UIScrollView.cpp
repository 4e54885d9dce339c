/*
 * Scrolls content by moving one inner container inside a clipped view. Children added to the view
 * go to that container, and its position changes go through setInnerContainerPosition(), which
 * reports them. Touches arrive either directly or through interceptTouchEvent() from a widget
 * inside; both routes share the press, move and release logic. A release may start a bounce back
 * or inertia, which update() then advances frame by frame. The flags _bePressed, _scrolling and
 * _autoScrolling together decide when the scroll counts as ended.
 */
#include "ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/Macros.h"
#include "base/Touch.h"

namespace cocos2d {
namespace ui {

namespace {

// A dragged item gives the touch to the scroll view once the finger has moved this far
// (a twentieth of an inch at 160 points per inch).
constexpr float kChildFocusCancelOffset = 8.0f;
constexpr float kBounceBackDuration = 1.0f;
// Inertia covers this share of the release speed per second of motion.
constexpr float kInertiaMovementFactor = 0.7f;
// While an automatic motion runs past the bounds it advances this much slower.
constexpr float kOutOfBoundaryBrakingFactor = 0.05f;
constexpr size_t kTouchMovesKept = 5;
// Moves older than this at release give no inertia (the finger had stopped).
constexpr float kInertiaMaxGatherTime = 0.5f;

// The tolerance keeps rounding left over from position arithmetic from counting as a real offset
// or speed.
bool isZero(const Vec2& v) { return std::fabs(v.x) < 1e-4f && std::fabs(v.y) < 1e-4f; }

// The container a scroll view moves. While the view clips, an item wholly outside it is not
// visited (it could not be seen), so a long list costs a frame what its visible part costs. Half a
// view to spare on each side keeps pictures and shadows that reach past an item's box. An item
// coming back is given its transform anew: the container may have moved while it was left out.
class InnerContainer : public Layout {
public:
    CREATE_FUNC(InnerContainer);

    using Layout::removeChild;
    void removeChild(Node* child, bool cleanup) override {
        // Forgotten before removal because the set holds bare addresses: a new node allocated at
        // the same address would otherwise be taken for one that was left out.
        _leftOut.erase(child);
        Layout::removeChild(child, cleanup);
    }

    void removeAllChildrenWithCleanup(bool cleanup) override {
        _leftOut.clear();
        Layout::removeAllChildrenWithCleanup(cleanup);
    }

protected:
    void visitChildren(Renderer* renderer, uint32_t flags) override {
        // The visible rectangle is worked out once per pass, before the children are visited, and
        // visitChild() tests them against it. A parent that is not a Layout turns culling off.
        const auto* view = dynamic_cast<const Layout*>(getParent());
        _culling = view && view->isClippingEnabled();
        if (_culling)
            _visible = viewInContainer(view->getContentSize());
        else
            _leftOut.clear();
        Layout::visitChildren(renderer, flags);
    }

    void visitChild(Node* item, Renderer* renderer, uint32_t flags) override {
        // Both rectangles are in the container's coordinates, as an item's bounding box is
        // expressed in its parent's space.
        if (_culling && !item->getBoundingBox().intersectsRect(_visible)) {
            _leftOut.insert(item);
            return;
        }
        if (_leftOut.erase(item) > 0) flags |= FLAGS_TRANSFORM_DIRTY;
        item->visit(renderer, _modelViewTransform, flags);
    }

private:
    // The view's rectangle, with the spare margin, in this container's coordinates.
    Rect viewInContainer(const Size& viewSize) const {
        // All four corners are transformed and then boxed, so a scaled or rotated container works
        // too. For a 200 x 100 view the corners span x -100..300 and y -50..150; with the
        // container unscaled at (0, -300) that becomes x -100..300 and y 250..450.
        const Mat4 toContainer = getNodeToParentTransform().getInversed();
        const float mx = viewSize.width / 2, my = viewSize.height / 2;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        int k = 0;
        for (float x : {-mx, viewSize.width + mx}) {
            for (float y : {-my, viewSize.height + my}) {
                Vec3 p(x, y, 0.0f);
                toContainer.transformPoint(&p);
                // The first corner seeds the bounds; starting from the zeros above would stretch
                // the box to the container's origin.
                minX = k == 0 ? p.x : std::min(minX, p.x);
                minY = k == 0 ? p.y : std::min(minY, p.y);
                maxX = k == 0 ? p.x : std::max(maxX, p.x);
                maxY = k == 0 ? p.y : std::max(maxY, p.y);
                ++k;
            }
        }
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }

    bool _culling = false;
    Rect _visible;  // the view with its spare margin, in this container's coordinates, this frame
    std::unordered_set<const Node*> _leftOut;  // compared, never followed
};

}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new (std::nothrow) ScrollView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _innerContainer = InnerContainer::create();
    // Called on Layout explicitly, because ScrollView::addChild() would add the container to
    // itself.
    Layout::addChild(_innerContainer, 1, 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // update() drives both the automatic motion and _clock, from which touch speeds are measured.
    scheduleUpdate();
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The container does not exist until init() has passed Layout::init(), so an earlier resize
    // stops here.
    if (!_innerContainer) return;
    const Size inner = _innerContainer->getContentSize();
    const Size size(std::max(inner.width, _contentSize.width), std::max(inner.height, _contentSize.height));
    _innerContainer->setContentSize(size);
    // Shows the top left of the content: a view 100 high over content 300 high puts the container
    // at y = -200.
    setInnerContainerPosition(Vec2(0.0f, _contentSize.height - size.height));
}

// ---- inner container ----------------------------------------------------------------------------

void ScrollView::setInnerContainerSize(const Size& size) {
    // The container is never smaller than the view, which keeps the lower position bounds in
    // getHowMuchOutOfBoundary() at or below 0.
    const Size inner(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    _innerContainer->setContentSize(inner);
    Vec2 pos = _innerContainer->getPosition();
    const Vec2 ap = _innerContainer->getAnchorPoint();
    // An edge that is not already on the view's left or top is moved there, so resizing scrolled
    // content returns it to the start. With anchor (0, 0) and a view 100 high, content 300 high
    // gets y = 100 - 300 = -200.
    if (_innerContainer->getLeftBoundary() != 0.0f) pos.x = ap.x * inner.width;
    if (_innerContainer->getTopBoundary() != _contentSize.height)
        pos.y = _contentSize.height - (1.0f - ap.y) * inner.height;
    setInnerContainerPosition(pos);
}

const Size& ScrollView::getInnerContainerSize() const { return _innerContainer->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& pos) {
    // Setting the same position again sends no event.
    if (pos == _innerContainer->getPosition()) return;
    _innerContainer->setPosition(pos);
    dispatchEvent(EventType::CONTAINER_MOVED);
}

const Vec2& ScrollView::getInnerContainerPosition() const { return _innerContainer->getPosition(); }

void ScrollView::jumpToPercentHorizontal(float percent) {
    // A pending layout may still change the container's size, and the percentage has to be taken
    // of the final one.
    doLayout();
    const float w = _innerContainer->getContentSize().width - _contentSize.width;
    // 0 percent is the left end, 100 the right. A view 200 wide over content 500 wide has 300 to
    // travel, so 50 percent gives x = -150.
    jumpToDestination(Vec2(-(percent * w / 100.0f), _innerContainer->getPosition().y));
}

void ScrollView::jumpToPercentVertical(float percent) {
    doLayout();
    const float minY = _contentSize.height - _innerContainer->getContentSize().height;
    // 0 percent is the top, 100 the bottom. With a view 100 high and content 300 high, minY is
    // -200, so 25 percent gives -200 + 50 = -150.
    jumpToDestination(Vec2(_innerContainer->getPosition().x, minY + percent * -minY / 100.0f));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    doLayout();
    const float minY = _contentSize.height - _innerContainer->getContentSize().height;
    const float w = _innerContainer->getContentSize().width - _contentSize.width;
    jumpToDestination(Vec2(-(percent.x * w / 100.0f), minY + percent.y * -minY / 100.0f));
}

void ScrollView::jumpToDestination(const Vec2& destination) {
    // Stops a running motion, which would otherwise overwrite the new position at the next update.
    // No AUTOSCROLL_ENDED is sent for it.
    _autoScrolling = false;
    // The percentage is not clamped: a destination past the bounds is taken as it is, and with
    // bounce enabled the content then bounces back.
    moveInnerContainer(destination - getInnerContainerPosition(), true);
}

// ---- children -----------------------------------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _innerContainer->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container is a child of the view itself, so it cannot be removed through itself like the
    // others.
    if (child == _innerContainer)
        Layout::removeChild(child, cleanup);
    else
        _innerContainer->removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _innerContainer->removeAllChildrenWithCleanup(cleanup); }

Node* ScrollView::getChildByTag(int tag) const { return _innerContainer->getChildByTag(tag); }

Node* ScrollView::getChildByName(const std::string& name) const { return _innerContainer->getChildByName(name); }

// ---- movement -----------------------------------------------------------------------------------

Vec2 ScrollView::flattenVectorByDirection(const Vec2& vector) const {
    Vec2 result = vector;
    // BOTH matches none of these tests, so its vector passes unchanged.
    if (_direction == Direction::VERTICAL) result.x = 0.0f;
    if (_direction == Direction::HORIZONTAL) result.y = 0.0f;
    if (_direction == Direction::NONE) result = Vec2::ZERO;
    return result;
}

Vec2 ScrollView::getHowMuchOutOfBoundary(const Vec2& addition) const {
    // Returns the correction to add to get back inside, not the overshoot. With a view 100 high
    // and content 300 high, y may run from -200 to 0: at 30 the result is -30, at -230 it is +30.
    // The addition lets callers test a move before making it.
    const Vec2 pos = _innerContainer->getPosition() + addition;
    const Size inner = _innerContainer->getContentSize();
    const float minX = _contentSize.width - inner.width, minY = _contentSize.height - inner.height;
    Vec2 out;
    if (pos.x > 0.0f)
        out.x = -pos.x;
    else if (pos.x < minX)
        out.x = minX - pos.x;
    if (pos.y > 0.0f)
        out.y = -pos.y;
    else if (pos.y < minY)
        out.y = minY - pos.y;
    return flattenVectorByDirection(out);
}

bool ScrollView::isOutOfBoundary() const { return !isZero(getHowMuchOutOfBoundary()); }

void ScrollView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) {
    setInnerContainerPosition(getInnerContainerPosition() + flattenVectorByDirection(deltaMove));
    // Skipped for moves that are still under way, such as a drag, where a bounce would fight the
    // finger.
    if (_bounceEnabled && canStartBounceBack) startBounceBackIfNeeded();
}

void ScrollView::scrollChildren(const Vec2& deltaMove) {
    Vec2 realMove = flattenVectorByDirection(deltaMove);
    if (_direction == Direction::NONE) return;
    if (_bounceEnabled) {
        // Pulling past the bounds moves the content at half speed.
        const Vec2 out = getHowMuchOutOfBoundary();
        // Each axis is judged by where it stands before the move, so the step that first crosses a
        // bound still goes at full speed.
        if (out.x != 0.0f) realMove.x *= 0.5f;
        if (out.y != 0.0f) realMove.y *= 0.5f;
    } else {
        // Without bounce the move is cut to end on the bound: at x = -10 a move of 25 would reach
        // 15, so the correction of -15 leaves 10.
        realMove += getHowMuchOutOfBoundary(realMove);
    }
    // Raised before the container moves, so SCROLLING_BEGAN comes ahead of the first
    // CONTAINER_MOVED of the drag.
    if (!_scrolling) {
        _scrolling = true;
        dispatchEvent(EventType::SCROLLING_BEGAN);
    }
    moveInnerContainer(realMove, false);
    dispatchEvent(EventType::SCROLLING);
}

bool ScrollView::startBounceBackIfNeeded() {
    if (!_bounceEnabled) return false;
    const Vec2 back = getHowMuchOutOfBoundary();
    if (isZero(back)) return false;
    startAutoScroll(back, kBounceBackDuration, true);
    return true;
}

void ScrollView::startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated) {
    const Vec2 delta = flattenVectorByDirection(deltaMove);
    _autoScrolling = true;
    _autoScrollTargetDelta = delta;
    _autoScrollAttenuate = attenuated;
    _autoScrollStartPosition = getInnerContainerPosition();
    // The floor keeps processAutoScrolling() from dividing by zero.
    _autoScrollTotalTime = std::max(timeInSec, 1e-3f);
    _autoScrollAccumulatedTime = 0.0f;
    _autoScrollBraking = false;
    _autoScrollBrakingStartPosition = Vec2::ZERO;
    // Already past a bound and heading further out: brake from the start.
    const Vec2 current = getHowMuchOutOfBoundary();
    _autoScrollCurrentlyOutOfBoundary = !isZero(current);
    if (_autoScrollCurrentlyOutOfBoundary) {
        const Vec2 after = getHowMuchOutOfBoundary(delta);
        // Both vectors point back inside, so a positive product means the motion would end past
        // the same bound it is past now. A motion ending inside gives 0 and runs unbraked, as a
        // bounce back has to.
        if (current.x * after.x > 0.0f || current.y * after.y > 0.0f) {
            _autoScrollBraking = true;
            _autoScrollBrakingStartPosition = getInnerContainerPosition();
        }
    }
}

bool ScrollView::isNecessaryAutoScrollBrake() {
    // Once braking has begun it lasts for the rest of this motion.
    if (_autoScrollBraking) return true;
    if (isOutOfBoundary()) {
        // A motion that began outside and heads inwards is not braked; the flag clears once it is
        // inside, and only leaving again triggers the brake.
        if (!_autoScrollCurrentlyOutOfBoundary) {
            _autoScrollCurrentlyOutOfBoundary = true;
            _autoScrollBraking = true;
            _autoScrollBrakingStartPosition = getInnerContainerPosition();
            return true;
        }
    } else {
        _autoScrollCurrentlyOutOfBoundary = false;
    }
    return false;
}

void ScrollView::processAutoScrolling(float dt) {
    const float brakingFactor = isNecessaryAutoScrollBrake() ? kOutOfBoundaryBrakingFactor : 1.0f;
    // Braking makes time run 20 times faster, so a frame of 0.016 s counts as 0.32 s and the
    // motion soon ends, while the distance past the braking point shrinks to a twentieth below.
    _autoScrollAccumulatedTime += dt * (1.0f / brakingFactor);
    float percentage = std::min(1.0f, _autoScrollAccumulatedTime / _autoScrollTotalTime);
    if (_autoScrollAttenuate) {
        // Quintic ease-out.
        const float p = percentage - 1.0f;
        // Most of the distance is covered early: at half time p is -0.5, its fifth power -0.03125,
        // and the share done already 0.96875.
        percentage = p * p * p * p * p + 1.0f;
    }
    Vec2 newPosition = _autoScrollStartPosition + _autoScrollTargetDelta * percentage;
    bool reachedEnd = std::fabs(percentage - 1.0f) <= 1e-4f;
    if (_bounceEnabled) {
        // Without braking the factor is 1 and the start position zero, so this leaves newPosition
        // unchanged.
        newPosition = _autoScrollBrakingStartPosition + (newPosition - _autoScrollBrakingStartPosition) * brakingFactor;
    } else {
        // Without bounce, the first step that would cross a bound stops on it and ends the motion.
        const Vec2 out = getHowMuchOutOfBoundary(newPosition - getInnerContainerPosition());
        if (!isZero(out)) {
            newPosition += out;
            reachedEnd = true;
        }
    }
    if (reachedEnd) {
        // Cleared before the final move because that move may start a bounce back, which sets it
        // again; endScrollingIfIdle() then sees a motion running and holds back SCROLLING_ENDED.
        _autoScrolling = false;
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
    }
    retain();
    moveInnerContainer(newPosition - getInnerContainerPosition(), reachedEnd);
    if (reachedEnd) endScrollingIfIdle();
    release();
}

void ScrollView::endScrollingIfIdle() {
    if (_scrolling && !_autoScrolling && !_bePressed) {
        // Cleared before the callback, so the event is sent once per scroll.
        _scrolling = false;
        dispatchEvent(EventType::SCROLLING_ENDED);
    }
}

void ScrollView::update(float dt) {
    _clock += dt;
    if (_autoScrolling) processAutoScrolling(dt);
}

// ---- touch --------------------------------------------------------------------------------------

void ScrollView::handlePressLogic(Touch*) {
    _bePressed = true;
    // Touching moving content stops it. _scrolling is left set, so a drag that follows continues
    // the same scroll without a second SCROLLING_BEGAN.
    _autoScrolling = false;
    _touchMoves.clear();
    // The first sample's time is counted from the press.
    _lastMoveTime = _clock;
}

void ScrollView::gatherTouchMove(const Vec2& delta) {
    // Only the latest moves are kept, so the speed reflects the end of the gesture rather than its
    // average.
    if (_touchMoves.size() >= kTouchMovesKept) _touchMoves.pop_front();
    _touchMoves.emplace_back(delta, _clock - _lastMoveTime);
    _lastMoveTime = _clock;
}

Vec2 ScrollView::calculateTouchMoveVelocity() const {
    float totalTime = 0.0f;
    Vec2 totalMovement;
    for (const auto& move : _touchMoves) {
        totalMovement += move.first;
        totalTime += move.second;
    }
    // _clock advances only in update(), so samples gathered within one frame can total 0 and would
    // divide by zero.
    if (totalTime <= 0.0f || totalTime >= kInertiaMaxGatherTime) return Vec2::ZERO;
    // Five moves of 10 points at 0.016 s each give 50 / 0.08 = 625 points per second.
    return totalMovement * (1.0f / totalTime);
}

void ScrollView::handleMoveLogic(Touch* touch) {
    // Converting both points puts the move in the view's own scale: in a view scaled by 2, a
    // finger movement of 10 moves the content by 5.
    const Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    scrollChildren(delta);
    gatherTouchMove(delta);
}

void ScrollView::handleReleaseLogic(Touch* touch) {
    retain();
    // The release itself counts as the last move: a finger that rested before lifting gives no inertia.
    gatherTouchMove(convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation()));
    // Has to be cleared before endScrollingIfIdle(), which does nothing while the view is pressed.
    _bePressed = false;
    // Content past a bound goes back first, and inertia is then skipped, since the two would share
    // the same motion state.
    const bool bounceBackStarted = startBounceBackIfNeeded();
    if (!bounceBackStarted && _inertiaScrollEnabled && _scrolling) {
        const Vec2 velocity = flattenVectorByDirection(calculateTouchMoveVelocity());
        if (!isZero(velocity)) {
            // The motion lasts longer for faster flicks.
            const float time = std::sqrt(std::sqrt(velocity.length() / 5.0f));
            // At 625 points per second the content is sent 437.5 points over about 3.3 s.
            startAutoScroll(velocity * kInertiaMovementFactor, time, true);
        }
    }
    // If a bounce or inertia has just started, this does nothing and processAutoScrolling() ends
    // the scroll later.
    endScrollingIfIdle();
    release();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    const bool pass = Layout::onTouchBegan(touch, event);
    // While _isInterceptTouch is set, interceptTouchEvent() is already handling a touch that began
    // on a widget inside, and running the logic here too would apply it twice.
    if (!_isInterceptTouch && _hitted) handlePressLogic(touch);
    return pass;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    if (!_isInterceptTouch) handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    retain();
    Layout::onTouchEnded(touch, event);
    if (!_isInterceptTouch) handleReleaseLogic(touch);
    // Reset only after the check above, so that the next touch can be handled directly again.
    _isInterceptTouch = false;
    release();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    retain();
    Layout::onTouchCancelled(touch, event);
    if (!_isInterceptTouch) handleReleaseLogic(touch);
    _isInterceptTouch = false;
    release();
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (!_touchEnabled) {
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    if (_direction == Direction::NONE) return;
    const Vec2 point = touch->getLocation();
    switch (event) {
        case TouchEventType::BEGAN:
            _isInterceptTouch = true;
            _touchBeganPosition = point;
            handlePressLogic(touch);
            break;
        case TouchEventType::MOVED: {
            _touchMovePosition = point;
            // The distance is measured along the scroll direction only: in a vertical view a
            // finger that moved 30 sideways and 6 down has an offset of 6, under the limit of 8,
            // so the item keeps its highlight.
            const Vec2 from = sender->getTouchBeganPosition();
            float offset = 0.0f;
            switch (_direction) {
                case Direction::HORIZONTAL:
                    offset = std::fabs(from.x - point.x);
                    break;
                case Direction::VERTICAL:
                    offset = std::fabs(from.y - point.y);
                    break;
                default:
                    offset = (from - point).length();
                    break;
            }
            // Past a small slop the gesture is a scroll: the item loses its highlight (its release
            // becomes a cancel) and the content follows the finger.
            if (offset > kChildFocusCancelOffset) {
                sender->setHighlighted(false);
                handleMoveLogic(touch);
            }
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            _touchEndPosition = point;
            handleReleaseLogic(touch);
            // A sender that swallows touches keeps the view's own onTouchEnded() from being
            // called, so the flag is reset here. Otherwise it stays set until that handler has
            // skipped its release logic.
            if (sender->isSwallowTouches()) _isInterceptTouch = false;
            break;
    }
}

void ScrollView::dispatchEvent(EventType type) {
    if (!_eventCallback) return;
    // The callback may drop the last reference to the view, which has to live until the call
    // returns.
    retain();
    _eventCallback(this, type);
    release();
}

}  // namespace ui
}  // namespace cocos2d
