/*
 * Provides a transparent box that stacks its children along its edges and can also act as a
 * button. Each edge method measures the child, lets place() centre it, then moves that edge's
 * running offset on by the child's size and the margin. Children already placed are not moved
 * again, so size, padding and margins must be set before children are added. For clicks, onClick
 * installs one touch listener; a touch sets the pressed state, a scroll in a surrounding list
 * clears it, and a release runs the callback only if it is still set.
 */
#include "controls/div.h"

#include <cmath>

#include "2d/Sprite.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "dom/DomUtils.h"
#include "ui/UIScrollView.h"

namespace QvApp {
namespace Controls {

namespace {

using ListDirection = cocos2d::ui::ScrollView::Direction;

// How far a finger moves along a list before its touch is a scroll rather than a tap: the slop the
// engine's lists give their own items (a twentieth of an inch at 160 points per inch).
constexpr float kScrollSlop = 8.0f;

// The direction of the nearest scrolling list that holds the node and takes touches, NONE outside one.
ListDirection scrollingListAround(const cocos2d::Node* node) {
    // Starts at the parent, so the node itself is not considered. A list that is disabled or has
    // no direction is passed over and the search goes on outward, since it would not scroll with
    // the touch.
    for (const cocos2d::Node* n = node->getParent(); n; n = n->getParent())
        if (const auto* list = dynamic_cast<const cocos2d::ui::ScrollView*>(n))
            if (list->isTouchEnabled() && list->getDirection() != ListDirection::NONE) return list->getDirection();
    return ListDirection::NONE;
}

}  // namespace

div* div::create() { return create(cocos2d::Size::ZERO); }

// The div is autoreleased, so the caller must add it to a parent or retain it to keep it. Null
// comes back if the layer can't be initialised.
div* div::create(const cocos2d::Size& size) {
    auto* d = new div();
    if (d->initWithSize(size)) {
        d->autorelease();
        return d;
    }
    delete d;
    return nullptr;
}

div* div::createDummyDiv(const cocos2d::Size& size) { return create(size); }

bool div::initWithSize(const cocos2d::Size& size) {
    // Transparent unless the caller gives it a colour or opacity.
    if (!initWithColor(cocos2d::Color4B(255, 255, 255, 0), size.width, size.height)) return false;
    return true;
}

// Applies to children added from now on: x is the gap in rows, y the gap in columns.
void div::setItemMargin(float x, float y) {
    _marginX = x;
    _marginY = y;
}

void div::setPadding(float top, float right, float bottom, float left) {
    _padTop = top;
    _padRight = right;
    _padBottom = bottom;
    _padLeft = left;
}

// Only the running offsets go back to zero. The children stay in place, and padding and margins
// are kept, so the next child added starts at the edge again.
void div::reset() {
    _left = _right = _top = _bottom = 0;
    _topLeft = _leftTop = _leftBottom = _bottomLeft = _rightBottom = _bottomRight = 0;
}

// Centres the child's bounding box, not its anchor point, on the given spot. The child is first
// moved to the origin, so the middle of its box there is the shift caused by anchor, scale and
// rotation. A 100 by 40 child anchored at its lower left has its middle at (50, 20); for centre
// (200, 100) it is set at (150, 80). A child already in this div is only moved.
void div::place(cocos2d::Node* child, const cocos2d::Vec2& centre) {
    if (child->getParent() != this) addChild(child);
    child->setPosition(cocos2d::Vec2::ZERO);
    cocos2d::Rect box = child->getBoundingBox();
    child->setPosition(centre - cocos2d::Vec2(box.getMidX(), box.getMidY()));
}

namespace {
// The bounding box counts the scale: a node 100 wide at scale 0.5 takes up 50.
cocos2d::Size boxSize(cocos2d::Node* n) { return n->getBoundingBox().size; }
}  // namespace

// Fills a row from left to right, centred vertically between the top and bottom padding. With left
// padding 10 and margin 5, two children 40 wide are centred at x 30 and 75.
void div::addChildToLeft(cocos2d::Node* child) {
    if (!child) return;
    cocos2d::Size s = boxSize(child), me = getContentSize();
    place(child, cocos2d::Vec2(_padLeft + _left + s.width / 2, (me.height + _padBottom - _padTop) / 2));
    _left += s.width + _marginX;
}

// Fills from the right edge inwards, so the first child added is the rightmost.
void div::addChildToRight(cocos2d::Node* child) {
    if (!child) return;
    cocos2d::Size s = boxSize(child), me = getContentSize();
    place(child, cocos2d::Vec2(me.width - _padRight - _right - s.width / 2, (me.height + _padBottom - _padTop) / 2));
    _right += s.width + _marginX;
}

// Stacks downwards. As y points up, the offsets are subtracted: in a div 200 high with top padding
// 10, a child 30 high is centred at 175, and with margin 5 the next such child at 140.
void div::addChildToTop(cocos2d::Node* child) {
    if (!child) return;
    cocos2d::Size s = boxSize(child), me = getContentSize();
    place(child, cocos2d::Vec2((me.width + _padLeft - _padRight) / 2, me.height - _padTop - _top - s.height / 2));
    _top += s.height + _marginY;
}

// Stacks upwards, so the first child added is the lowest.
void div::addChildToBottom(cocos2d::Node* child) {
    if (!child) return;
    cocos2d::Size s = boxSize(child), me = getContentSize();
    place(child, cocos2d::Vec2((me.width + _padLeft - _padRight) / 2, _padBottom + _bottom + s.height / 2));
    _bottom += s.height + _marginY;
}

// A row along the top edge. Its offset is separate from that of addChildToLeftTop, so a row and a
// column begun in this corner both start right at the corner.
void div::addChildToTopLeft(cocos2d::Node* child) {
    if (!child) return;
    cocos2d::Size s = boxSize(child), me = getContentSize();
    place(child, cocos2d::Vec2(_padLeft + _topLeft + s.width / 2, me.height - _padTop - s.height / 2));
    _topLeft += s.width + _marginX;
}

void div::addChildToBottomLeft(cocos2d::Node* child) {
    if (!child) return;
    cocos2d::Size s = boxSize(child);
    place(child, cocos2d::Vec2(_padLeft + _bottomLeft + s.width / 2, _padBottom + s.height / 2));
    _bottomLeft += s.width + _marginX;
}

// Runs from right to left along the bottom edge.
void div::addChildToBottonRight(cocos2d::Node* child) {
    if (!child) return;
    cocos2d::Size s = boxSize(child), me = getContentSize();
    place(child, cocos2d::Vec2(me.width - _padRight - _bottomRight - s.width / 2, _padBottom + s.height / 2));
    _bottomRight += s.width + _marginX;
}

// A column down the left edge, starting at the top corner.
void div::addChildToLeftTop(cocos2d::Node* child) {
    if (!child) return;
    cocos2d::Size s = boxSize(child), me = getContentSize();
    place(child, cocos2d::Vec2(_padLeft + s.width / 2, me.height - _padTop - _leftTop - s.height / 2));
    _leftTop += s.height + _marginY;
}

void div::addChildToLeftBottom(cocos2d::Node* child) {
    if (!child) return;
    cocos2d::Size s = boxSize(child);
    place(child, cocos2d::Vec2(_padLeft + s.width / 2, _padBottom + _leftBottom + s.height / 2));
    _leftBottom += s.height + _marginY;
}

void div::addChildToRightBottom(cocos2d::Node* child) {
    if (!child) return;
    cocos2d::Size s = boxSize(child), me = getContentSize();
    place(child, cocos2d::Vec2(me.width - _padRight - s.width / 2, _padBottom + _rightBottom + s.height / 2));
    _rightBottom += s.height + _marginY;
}

// Keeps no running offset: a second child added here lands on the same centre as the first.
void div::addChildInCenter(cocos2d::Node* child) {
    if (!child) return;
    cocos2d::Size me = getContentSize();
    place(child, cocos2d::Vec2((me.width + _padLeft - _padRight) / 2, (me.height + _padBottom - _padTop) / 2));
}

// The first call that loads a picture creates the sprite, behind children of the default order;
// later calls only swap its texture. Both names are kept because pressed() switches between them
// for touch effect 5.
void div::setImageSrc(const std::string& normal, const std::string& pressed) {
    _normalImage = normal;
    _pressedImage = pressed;
    if (!_image) {
        _image = cocos2d::Sprite::create(normal);
        if (!_image) return;
        addChild(_image, -1);
        // Only a div still lacking a width or height takes the picture's size. This has to happen
        // before the picture is centred below.
        if (getContentSize().width <= 0 || getContentSize().height <= 0) setContentSize(_image->getContentSize());
    } else {
        _image->setTexture(normal);
    }
    _image->setPosition(cocos2d::Vec2(getContentSize().width / 2, getContentSize().height / 2));
}

// A later call only replaces the callback. The listener is created once, as a second one would
// handle the same touches again. With an empty callback the listener stays, but handleTouchBegan
// turns touches down.
void div::onClick(std::function<void()> callback) {
    _onClick = std::move(callback);
    if (_clickListener) return;
    _clickListener = cocos2d::EventListenerTouchOneByOne::create();
    _clickListener->setSwallowTouches(true);
    _clickListener->onTouchBegan = [this](cocos2d::Touch* t, cocos2d::Event*) {
        // handleTouchBegan must run first, because it refreshes the list direction the next
        // statement uses. The dispatcher looks at the swallow flag after this callback returns, so
        // the choice applies to this very touch.
        const bool claimed = handleTouchBegan(t->getLocation());
        // In a list the same touch goes on to the list, which scrolls with it.
        _clickListener->setSwallowTouches(!claimed || _listDirection == static_cast<int>(ListDirection::NONE));
        return claimed;
    };
    _clickListener->onTouchMoved = [this](cocos2d::Touch* t, cocos2d::Event*) { handleTouchMoved(t->getLocation()); };
    _clickListener->onTouchEnded = [this](cocos2d::Touch* t, cocos2d::Event*) { handleTouchEnded(t->getLocation()); };
    _clickListener->onTouchCancelled = [this](cocos2d::Touch*, cocos2d::Event*) { pressed(false); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_clickListener, this);
}

// A touch refused here stays available to other listeners. The ancestors are checked one by one
// because a node inside a hidden parent still reports itself as visible.
bool div::handleTouchBegan(const cocos2d::Vec2& p) {
    if (_clickPaused || !_onClick) return false;
    for (const cocos2d::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!Common::DomUtils::getWorldBoundingBox(this).containsPoint(p)) return false;
    _listDirection = static_cast<int>(scrollingListAround(this));
    _touchStart = p;
    pressed(true);
    return true;
}

// Only matters inside a list; elsewhere the finger may wander, and the release point decides.
// Movement counts along the list's own direction, or in full if it scrolls both ways. In a
// vertical list a move of (30, 5) is still a tap, while (2, 9) passes the slop of 8 and ends the
// press for good, even if the finger comes back.
void div::handleTouchMoved(const cocos2d::Vec2& p) {
    if (!_pressed || _listDirection == static_cast<int>(ListDirection::NONE)) return;
    const cocos2d::Vec2 moved = p - _touchStart;
    float along = moved.length();
    if (_listDirection == static_cast<int>(ListDirection::HORIZONTAL)) along = std::fabs(moved.x);
    if (_listDirection == static_cast<int>(ListDirection::VERTICAL)) along = std::fabs(moved.y);
    if (along > kScrollSlop) pressed(false);  // a scroll now: the release opens nothing
}

void div::handleTouchEnded(const cocos2d::Vec2& p) {
    // The state is read before pressed(false) clears it. Clearing first also puts the div back to
    // its resting scale before its box is tested against the release point.
    bool wasPressed = _pressed;
    pressed(false);
    if (!wasPressed || _clickPaused) return;
    if (!Common::DomUtils::getWorldBoundingBox(this).containsPoint(p)) return;
    retain();  // the callback may remove this div
    std::function<void()> callback = _onClick;  // ... or replace itself
    if (callback) callback();
    release();
}

// A repeated call with the same state must do nothing: a second press would otherwise store the
// already changed scale as the resting one.
void div::pressed(bool down) {
    if (down == _pressed) return;
    _pressed = down;
    switch (_touchEffect) {
        case 1:
        case 3:
            // The resting scale is taken at each press, so a scale set between touches is kept. At
            // rest scale 2, effect 1 shows 1.9 and effect 3 shows 2.1 until release.
            if (down) _restScale = getScale();
            setScale(down ? _restScale * (_touchEffect == 1 ? 0.95f : 1.05f) : _restScale);
            break;
        case 2:
            // The children dim; the box's own (often transparent) background stays as it is.
            for (cocos2d::Node* c : getChildren()) c->setOpacity(down ? 160 : 255);
            break;
        case 4:
            // Without cascading, the tint would stop at the div's own background and not reach its
            // children. White is the neutral tint that brings their own colours back.
            setCascadeColorEnabled(true);
            setColor(down ? cocos2d::Color3B(200, 200, 200) : cocos2d::Color3B(255, 255, 255));
            break;
        case 5:
            if (_image && !_pressedImage.empty()) _image->setTexture(down ? _pressedImage : _normalImage);
            break;
        default:
            break;
    }
}

}  // namespace Controls
}  // namespace QvApp
