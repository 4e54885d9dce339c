/*
 * Implements the scene graph's base node: a tree whose parents hold a reference to each child and
 * whose children point back without one. Setters only mark cached matrices dirty;
 * getNodeToParentTransform rebuilds them on demand, and visit combines them from the root down
 * while drawing in z order. Colour and opacity are pushed down the tree when they change. onEnter
 * and onExit walk the subtree and resume or pause each node's timers, actions and listeners, which
 * live in a shared scheduler, action manager and event dispatcher keyed by the node.
 */
#include "2d/Node.h"

#include <algorithm>
#include <cmath>

#include "2d/ActionManager.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "base/Touch.h"
#include "renderer/Renderer.h"

namespace cocos2d {

namespace {

// Shared by all nodes: each addChild and each z change takes the next number, so among siblings of
// equal z the most recent arrival draws last.
uint64_t s_globalOrderOfArrival = 0;

// The factor is pi / 180, so 90 becomes about 1.5708.
float degreesToRadians(float degrees) { return degrees * 0.01745329251994329577f; }

}  // namespace

// The node holds a reference to each of the three services, so they outlive it and the destructor
// can still unregister from them.
Node::Node() {
    _director = Director::getInstance();
    _scheduler = _director->getScheduler();
    CC_SAFE_RETAIN(_scheduler);
    _actionManager = _director->getActionManager();
    CC_SAFE_RETAIN(_actionManager);
    _eventDispatcher = _director->getEventDispatcher();
    CC_SAFE_RETAIN(_eventDispatcher);
}

Node::~Node() {
    // A child may live on if someone else holds a reference, so its parent pointer is cleared
    // before this node is gone.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();

    // Timers do not keep their node alive, so they go with it.
    if (_scheduler) {
        _scheduler->unscheduleAllForTarget(this);
        _scheduler->release();
    }
    if (_actionManager) {
        _actionManager->removeAllActionsFromTarget(this);
        _actionManager->release();
    }
    if (_eventDispatcher) {
        _eventDispatcher->removeEventListenersForTarget(this);
        _eventDispatcher->release();
    }
    CC_SAFE_RELEASE_NULL(_userObject);
}

void Node::setUserObject(Ref* userObject) {
    // The new object is retained before the old one is released, so setting the same object again
    // cannot destroy it in between.
    CC_SAFE_RETAIN(userObject);
    Ref* old = _userObject;
    _userObject = userObject;
    CC_SAFE_RELEASE(old);
}

Node* Node::create() {
    Node* node = new (std::nothrow) Node();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

// ---- children -----------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0, child ? child->_name : ""); }

// The child keeps the name it already has. The null check is needed here because the name is read
// before the helper can reject a null child.
void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->_name : "");
}

void Node::addChild(Node* child, int localZOrder, int tag) { addChildHelper(child, localZOrder, tag, "", true); }

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // INVALID_TAG is only a filler: with setTag false the helper sets the name and leaves the
    // child's tag alone. The overload above does the reverse.
    addChildHelper(child, localZOrder, INVALID_TAG, name, false);
}

void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag) {
    if (!child) {
        log("Node::addChild: child must not be null");
        return;
    }
    // A node has one parent at most. To move it, remove it from the old parent first, without
    // cleanup if its actions and timers are to go on.
    if (child->_parent) {
        log("Node::addChild: child already added to another node; it can't be added again");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node can't be its own child");
        return;
    }

    _reorderChildDirty = true;
    _children.push_back(child);
    // This is the parent's reference; detachChild, removeAllChildrenWithCleanup or the destructor
    // gives it back.
    child->retain();
    child->_localZOrder = localZOrder;
    if (setTag)
        child->setTag(tag);
    else
        child->setName(name);
    child->setParent(this);
    // The newest number puts the child after its siblings of equal z, once sortAllChildren has
    // run.
    child->updateOrderOfArrival();

    if (_eventDispatcher) _eventDispatcher->setDirtyForNode(this);

    // Under a running parent the child enters at once; otherwise it waits for this node's own
    // onEnter. onEnter may already have taken the child out again, so its parent is checked before
    // the second callback.
    if (_running) {
        child->onEnter();
        if (_isTransitionFinished && child->_parent == this) child->onEnterTransitionDidFinish();
    }
    // Runs the cascade again from this node, so that the new child picks up the displayed colour
    // and opacity.
    if (_cascadeColorEnabled) updateCascadeColor();
    if (_cascadeOpacityEnabled) updateCascadeOpacity();
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child && child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Nodes without a name all hold an empty string, so an empty search would match an unrelated
    // child.
    if (name.empty()) return nullptr;
    for (Node* child : _children)
        if (child && child->_name == name) return child;
    return nullptr;
}

void Node::setParent(Node* parent) {
    // Only the back pointer changes, with no reference taken. The transform is marked so that the
    // next visit works out the model-view matrix under the new parent.
    _parent = parent;
    markTransformDirty();
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || _children.empty()) return;
    // A node that is not a child here is ignored, so no reference is released that this node does
    // not hold.
    if (std::find(_children.begin(), _children.end(), child) == _children.end()) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool doCleanup) {
    // The child may be destroyed by the final release; keep it alive through its exit callbacks, which
    // may themselves remove it (or other nodes).
    child->retain();
    // The exit callbacks run while the child still has its parent, so they can reach the rest of
    // the tree.
    if (_running && child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, the actions and timers stay registered but paused by onExit, and go on when
    // the node enters a tree again.
    if (doCleanup) child->cleanup();

    // The search is repeated because the callbacks may have changed the list. If they already
    // removed the child, the parent's reference is gone and must not be released twice.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end() && child->_parent == this) {
        child->setParent(nullptr);
        _children.erase(it);
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child)
        log("cocos2d: removeChildByTag(tag = %d): child not found!", tag);
    else
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (!child)
        log("cocos2d: removeChildByName(name = %s): child not found!", name.c_str());
    else
        removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Detach the whole list first: callbacks of the leaving children may touch this node's children.
    std::vector<Node*> children;
    // A leaving child that calls removeFromParent finds itself no longer listed, so its reference
    // is released once, below. Children added by a callback go into the emptied list and stay.
    children.swap(_children);
    for (Node* child : children) {
        if (_running && child->_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
        child->release();
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child) return;
    _reorderChildDirty = true;
    // A new arrival number moves the child behind its equals in the list even if z stays the same:
    // with a and b both at 0, reorderChild(a, 0) makes a draw after b.
    child->updateOrderOfArrival();
    child->_localZOrder = localZOrder;
}

void Node::sortAllChildren() {
    // Sorting is put off until visit or a hit test needs the order, so many changes cost one sort.
    // Removing a child keeps the rest in order and does not set the flag.
    if (!_reorderChildDirty) return;
    // Arrival numbers are unique, so (z, arrival) is a total order; plain int comparisons keep
    // INT_MAX and INT_MIN safe.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        return a->_localZOrder < b->_localZOrder ||
               (a->_localZOrder == b->_localZOrder && a->_orderOfArrival < b->_orderOfArrival);
    });
    _reorderChildDirty = false;
    if (_eventDispatcher) _eventDispatcher->setDirtyForNode(this);
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->_parent) node = node->_parent;
    // The walk ends at the root. If that is not a Scene, as in a detached subtree, the cast gives
    // null.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// ---- ordering -----------------------------------------------------------------------------------

void Node::setLocalZOrder(int localZOrder) {
    if (_localZOrder == localZOrder) return;
    _localZOrder = localZOrder;
    // Goes through the parent so that its list is marked for sorting and this node gets a new
    // arrival number.
    if (_parent) _parent->reorderChild(this, localZOrder);
    if (_eventDispatcher) _eventDispatcher->setDirtyForNode(this);
}

void Node::setGlobalZOrder(float globalZOrder) {
    // This value does not take part in the order of siblings, so the parent's list needs no new
    // sort.
    if (_globalZOrder == globalZOrder) return;
    _globalZOrder = globalZOrder;
    if (_eventDispatcher) _eventDispatcher->setDirtyForNode(this);
}

void Node::updateOrderOfArrival() { _orderOfArrival = ++s_globalOrderOfArrival; }

// ---- geometry -----------------------------------------------------------------------------------

void Node::markTransformDirty() { _transformUpdated = _transformDirty = _inverseDirty = true; }

void Node::setPosition(const Vec2& position) { setPosition(position.x, position.y); }

void Node::setPosition(float x, float y) {
    // An unchanged value leaves the cached matrices valid, so nothing is marked; the setters below
    // do the same.
    if (_position.x == x && _position.y == y) return;
    _position.x = x;
    _position.y = y;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const {
    // Either pointer may be null when the caller wants only one coordinate.
    if (x) *x = _position.x;
    if (y) *y = _position.y;
}

void Node::setPositionX(float x) { setPosition(x, _position.y); }

void Node::setPositionY(float y) { setPosition(_position.x, y); }

void Node::setPositionZ(float z) {
    if (_positionZ == z) return;
    _positionZ = z;
    markTransformDirty();
}

void Node::setPosition3D(const Vec3& position) {
    setPositionZ(position.z);
    setPosition(position.x, position.y);
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
    if (anchorPoint == _anchorPoint) return;
    _anchorPoint = anchorPoint;
    // _anchorPointInPoints must equal size times anchor at all times, so setContentSize computes
    // it as well. A 100 x 50 node with anchor (0.5, 0.5) has (50, 25).
    _anchorPointInPoints.set(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& contentSize) {
    if (contentSize == _contentSize) return;
    _contentSize = contentSize;
    _anchorPointInPoints.set(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
    markTransformDirty();
    // Stays set until the next visit, which turns it into FLAGS_CONTENT_SIZE_DIRTY for this node
    // and its subtree.
    _contentSizeDirty = true;
}

void Node::setScale(float scale) {
    if (_scaleX == scale && _scaleY == scale && _scaleZ == scale) return;
    // Sets z too, unlike the two-argument overload, which leaves _scaleZ as it is.
    _scaleX = _scaleY = _scaleZ = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    if (_scaleX == scaleX && _scaleY == scaleY) return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

// Returns the x scale alone, which stands for the whole only while the scales are equal.
float Node::getScale() const { return _scaleX; }

void Node::setScaleX(float scaleX) {
    if (_scaleX == scaleX) return;
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    if (_scaleY == scaleY) return;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleZ(float scaleZ) {
    if (_scaleZ == scaleZ) return;
    _scaleZ = scaleZ;
    markTransformDirty();
}

void Node::setRotation(float rotation) {
    // A plain rotation is the case where both angles are equal; the two skew setters change one of
    // them and so shear the node. getRotation reports the x angle.
    if (_rotationZ_X == rotation && _rotationZ_Y == rotation) return;
    _rotationZ_X = _rotationZ_Y = rotation;
    markTransformDirty();
}

float Node::getRotation() const { return _rotationZ_X; }

void Node::setRotationSkewX(float rotationX) {
    if (_rotationZ_X == rotationX) return;
    _rotationZ_X = rotationX;
    markTransformDirty();
}

void Node::setRotationSkewY(float rotationY) {
    if (_rotationZ_Y == rotationY) return;
    _rotationZ_Y = rotationY;
    markTransformDirty();
}

void Node::setSkewX(float skewX) {
    if (_skewX == skewX) return;
    _skewX = skewX;
    markTransformDirty();
}

void Node::setSkewY(float skewY) {
    if (_skewY == skewY) return;
    _skewY = skewY;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == _ignoreAnchorPointForPosition) return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and encloses all four corners, since rotation can make any
    // of them the outermost. A 40 x 20 node with anchor (0, 0) at (100, 100), turned by 90
    // degrees, gives (100, 60, 20, 40).
    const Mat4& t = getNodeToParentTransform();
    const Vec2 corners[4] = {t.transformPoint(Vec2(0.0f, 0.0f)), t.transformPoint(Vec2(_contentSize.width, 0.0f)),
                             t.transformPoint(Vec2(0.0f, _contentSize.height)),
                             t.transformPoint(Vec2(_contentSize.width, _contentSize.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

const Mat4& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;

    // Node-to-parent = translate(position) * rotate * scale * skew * translate(-anchor).
    // Rotation is clockwise in degrees; different x and y rotations give rotational skew.
    float cx = 1.0f, sx = 0.0f, cy = 1.0f, sy = 0.0f;
    if (_rotationZ_X != 0.0f) {
        // A positive angle turns counter-clockwise in the matrix, so the sign is flipped to make
        // positive rotation clockwise.
        const float rx = -degreesToRadians(_rotationZ_X);
        cx = std::cos(rx);
        sx = std::sin(rx);
    }
    if (_rotationZ_Y != 0.0f) {
        const float ry = -degreesToRadians(_rotationZ_Y);
        cy = std::cos(ry);
        sy = std::sin(ry);
    }

    // Linear part as columns (a, b) and (c, d); (0 - sx) keeps an unrotated matrix free of -0.
    float a = cy * _scaleX, b = sy * _scaleX;
    float c = (0.0f - sx) * _scaleY, d = cx * _scaleY;
    if (_skewX != 0.0f || _skewY != 0.0f) {
        const float tx = std::tan(degreesToRadians(_skewX));
        const float ty = std::tan(degreesToRadians(_skewY));
        // Multiplies the linear part from the right by a matrix with tx and ty off the diagonal.
        // The results go into new variables because each line needs the old a, b, c and d.
        const float na = a + c * ty, nb = b + d * ty;
        const float nc = a * tx + c, nd = b * tx + d;
        a = na;
        b = nb;
        c = nc;
        d = nd;
    }

    float x = _position.x, y = _position.y;
    // Adding the anchor offset first makes position mean the node's bottom-left corner when it is
    // neither scaled nor turned. The anchor still serves as the pivot.
    if (_ignoreAnchorPointForPosition) {
        x += _anchorPointInPoints.x;
        y += _anchorPointInPoints.y;
    }
    // Puts the anchor on the position. With position (100, 50), anchor offset (20, 10) and scale 1
    // the origin lands at (80, 40); with scale 2 at (60, 30).
    x -= a * _anchorPointInPoints.x + c * _anchorPointInPoints.y;
    y -= b * _anchorPointInPoints.x + d * _anchorPointInPoints.y;

    Mat4 t;  // identity
    // The matrix is stored by columns: 0 and 1 are the x axis, 4 and 5 the y axis, and 12 to 14
    // the translation.
    t.m[0] = a;
    t.m[1] = b;
    t.m[4] = c;
    t.m[5] = d;
    t.m[10] = _scaleZ;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = _positionZ;
    // Standing on the right, the additional transform acts on points in the node's own space,
    // before position, rotation and scale.
    if (_useAdditionalTransform) t = t * _additionalTransform;

    _transform = t;
    _transformDirty = false;
    return _transform;
}

void Node::setNodeToParentTransform(const Mat4& transform) {
    // The position, scale and rotation fields are not updated to match. The matrix given here
    // lasts until a setter marks the transform dirty; it is then rebuilt from those fields.
    _transform = transform;
    _transformDirty = false;
    _transformUpdated = true;
    _inverseDirty = true;
}

Mat4 Node::getNodeToParentTransform(Node* ancestor) const {
    Mat4 t = getNodeToParentTransform();
    // Each parent's matrix goes on the left, so a point passes through the nearest parent first.
    // The ancestor's own matrix is left out. A null ancestor, or one not on the path, takes the
    // walk up to the root.
    for (Node* p = _parent; p && p != ancestor; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Mat4 Node::getParentToNodeTransform() const {
    if (_inverseDirty) {
        // Cached separately, so the matrix is inverted only when someone asks after a change.
        _inverse = getNodeToParentTransform().getInversed();
        _inverseDirty = false;
    }
    return _inverse;
}

Mat4 Node::getNodeToWorldTransform() const { return getNodeToParentTransform(nullptr); }

// Nothing is cached here: each call multiplies the whole parent chain and inverts the result, so
// keep it when converting many points.
Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

void Node::setAdditionalTransform(const Mat4* additionalTransform) {
    if (additionalTransform) {
        _additionalTransform = *additionalTransform;
        _useAdditionalTransform = true;
    } else {
        _additionalTransform.setIdentity();
        _useAdditionalTransform = false;
    }
    markTransformDirty();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measures from the anchor instead of the bottom-left corner: with an anchor offset of (50,
    // 25), a point on the anchor becomes (0, 0).
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const {
    // A null touch gives (0, 0), which looks the same as a real touch at the node's origin.
    if (touch) return convertToNodeSpace(touch->getLocation());
    return Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const {
    if (touch) return convertToNodeSpaceAR(touch->getLocation());
    return Vec2::ZERO;
}

// ---- visibility, colour, opacity ----------------------------------------------------------------

void Node::setVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    // A hidden node is skipped by visit and misses its parents' changes. Marking it dirty makes
    // the next visit compute the model-view matrix afresh.
    if (_visible) markTransformDirty();
}

void Node::setOpacity(uint8_t opacity) {
    // _realOpacity is the node's own value, and _displayedOpacity is that value scaled by the
    // parents. The call below applies the parent's share.
    _displayedOpacity = _realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is formed as an int before the division, so it does not overflow. Own 128 under
    // a parent at 128 gives 16384 / 255, which is 64.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    // updateColor is the hook through which a subclass such as LayerColor takes over the new
    // displayed values.
    updateColor();
    if (_cascadeOpacityEnabled)
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacityEnabled == enabled) return;
    _cascadeOpacityEnabled = enabled;
    if (enabled)
        updateCascadeOpacity();
    else
        disableCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    uint8_t parentOpacity = 255;
    // A parent counts only if it cascades; otherwise 255 leaves the node's own opacity as it is.
    if (_parent && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity() {
    _displayedOpacity = _realOpacity;
    updateColor();
    // Passing 255 takes this node's share out of the children, which then show their own opacity.
    for (Node* child : _children) child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color) {
    _displayedColor = _realColor = color;
    updateCascadeColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Works per channel as opacity does: 200 under a parent channel of 51 gives 10200 / 255 = 40,
    // and a parent at 255 changes nothing.
    _displayedColor.r = static_cast<uint8_t>(_realColor.r * parentColor.r / 255);
    _displayedColor.g = static_cast<uint8_t>(_realColor.g * parentColor.g / 255);
    _displayedColor.b = static_cast<uint8_t>(_realColor.b * parentColor.b / 255);
    updateColor();
    if (_cascadeColorEnabled)
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColorEnabled == enabled) return;
    _cascadeColorEnabled = enabled;
    if (enabled)
        updateCascadeColor();
    else
        disableCascadeColor();
}

void Node::updateCascadeColor() {
    Color3B parentColor(255, 255, 255);
    if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::disableCascadeColor() {
    _displayedColor = _realColor;
    updateColor();
    // White is the neutral factor, so the children go back to their own colours.
    for (Node* child : _children) child->updateDisplayedColor(Color3B(255, 255, 255));
}

// ---- life cycle ---------------------------------------------------------------------------------

// Children are walked by index with each one retained: an enter or exit callback may add or remove
// nodes, including itself.
void Node::onEnter() {
    _isTransitionFinished = false;
    // _running is still false here, so a child added to this node by a callback does not enter in
    // addChild; the loop reaches it because size() is read again each time.
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i];
        if (child->_running) continue;
        child->retain();
        child->onEnter();
        child->release();
    }
    // Comes after the children, so that they have entered before this node's own timers, actions
    // and listeners start.
    resume();
    _running = true;
}

void Node::onEnterTransitionDidFinish() {
    // From here on, addChild also sends this second callback to a child added later.
    _isTransitionFinished = true;
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i];
        child->retain();
        child->onEnterTransitionDidFinish();
        child->release();
    }
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i];
        child->retain();
        child->onExitTransitionDidStart();
        child->release();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the walk, so a child that a callback adds during the exit is not entered.
    // Children that are not running are skipped below.
    _running = false;
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i];
        if (!child->_running) continue;
        child->retain();
        child->onExit();
        child->release();
    }
}

void Node::cleanup() {
    // Unlike the pause in onExit, this throws actions and timers away for the whole subtree. Event
    // listeners are not touched here.
    stopAllActions();
    unscheduleAllCallbacks();
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i];
        child->retain();
        child->cleanup();
        child->release();
    }
}

// ---- drawing ------------------------------------------------------------------------------------

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags) {
    uint32_t flags = parentFlags;
    // Flags from the parent are kept and only added to, so one moved node makes its whole subtree
    // recompute.
    if (_transformUpdated) flags |= FLAGS_TRANSFORM_DIRTY;
    if (_contentSizeDirty) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    // With no dirty bit set, the matrix from the last visit still holds and the multiplication is
    // saved.
    if (flags & FLAGS_DIRTY_MASK) _modelViewTransform = parentTransform * getNodeToParentTransform();
    // Cleared once passed on, so each change is reported in a single visit.
    _transformUpdated = false;
    _contentSizeDirty = false;
    return flags;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Returns before the flags are read, so changes made while hidden stay pending.
    if (!_visible) return;

    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // The push must be matched by the pop at the end, or the following siblings would draw with
    // this node's matrix.
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    if (!_children.empty()) {
        sortAllChildren();
        size_t i = 0;
        // Children with negative z draw before (under) this node.
        for (; i < _children.size(); ++i) {
            Node* child = _children[i];
            // The list is sorted, so the first child with z 0 or more ends the part below. With z
            // values -1, 0 and 2 the order is child -1, this node, child 0, child 2.
            if (child->_localZOrder >= 0) break;
            child->visit(renderer, _modelViewTransform, flags);
        }
        draw(renderer, _modelViewTransform, flags);
        for (; i < _children.size(); ++i) _children[i]->visit(renderer, _modelViewTransform, flags);
    } else {
        draw(renderer, _modelViewTransform, flags);
    }

    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void Node::visit() {
    // Entry point for a node drawn on its own. The dirty flag forces a new model-view matrix from
    // the current top of the stack.
    visit(_director->getRenderer(), _director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW),
          FLAGS_TRANSFORM_DIRTY);
}

void Node::draw(Renderer* /*renderer*/, const Mat4& /*transform*/, uint32_t /*flags*/) {}

// Uses the model-view matrix of the last visit, so changes made since then do not show.
void Node::draw() { draw(_director->getRenderer(), _modelViewTransform, FLAGS_TRANSFORM_DIRTY); }

// ---- actions ------------------------------------------------------------------------------------

void Node::setActionManager(ActionManager* actionManager) {
    if (actionManager == _actionManager) return;
    // Running actions belong to the old manager and do not move over, so they are stopped while
    // _actionManager still points to it.
    stopAllActions();
    CC_SAFE_RETAIN(actionManager);
    CC_SAFE_RELEASE(_actionManager);
    _actionManager = actionManager;
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: action must not be null");
        return nullptr;
    }
    // On a node that is not running the action starts paused, and resume() in onEnter sets it
    // going.
    if (_actionManager) _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    if (_actionManager) _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (_actionManager && action) _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (_actionManager) _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (_actionManager) _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) {
    if (_actionManager) return _actionManager->getActionByTag(tag, this);
    return nullptr;
}

ssize_t Node::getNumberOfRunningActions() const {
    if (_actionManager) return _actionManager->getNumberOfRunningActionsInTarget(this);
    return 0;
}

// ---- timers -------------------------------------------------------------------------------------

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == _scheduler) return;
    // Timers are dropped with the old scheduler and are not carried over; the caller has to
    // schedule them again.
    unscheduleAllCallbacks();
    CC_SAFE_RETAIN(scheduler);
    CC_SAFE_RELEASE(_scheduler);
    _scheduler = scheduler;
}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The last argument starts the timer paused when the node is not running, as runAction does
    // for actions.
    if (_scheduler) _scheduler->scheduleUpdate(this, priority, !_running);
}

void Node::unscheduleUpdate() {
    if (_scheduler) _scheduler->unscheduleUpdate(this);
}

void Node::update(float /*delta*/) {}

// The lambda keeps a bare this and takes a reference only around the call. One held for the
// timer's whole life would keep the node from ever reaching its destructor, which removes the
// timers.
ccSchedulerFunc Node::wrapTimer(const ccSchedulerFunc& callback) {
    // The node stays alive while its own callback runs, even if the callback releases it.
    return [this, callback](float dt) {
        retain();
        callback(dt);
        release();
    };
}

void Node::schedule(const ccSchedulerFunc& callback, const std::string& key) {
    // Interval 0 means a call on every frame, repeated until the timer is unscheduled by the same
    // key.
    schedule(callback, 0.0f, CC_REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const ccSchedulerFunc& callback, float interval, const std::string& key) {
    schedule(callback, interval, CC_REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const ccSchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    // An empty callback has to be caught before wrapTimer, because the wrapper is itself a
    // callable and hides that there is nothing inside.
    if (!callback) {
        log("Node::schedule: callback must not be empty (key %s)", key.c_str());
        return;
    }
    if (_scheduler) _scheduler->schedule(wrapTimer(callback), this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const ccSchedulerFunc& callback, float delay, const std::string& key) {
    // A repeat count of 0 means no further runs after the first, which comes once the delay has
    // passed.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (_scheduler) _scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const { return _scheduler && _scheduler->isScheduled(key, this); }

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, CC_REPEAT_FOREVER, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, CC_REPEAT_FOREVER, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    // Selectors are passed on without wrapTimer and are identified by the selector itself instead
    // of a key.
    if (_scheduler && selector) _scheduler->schedule(selector, this, interval, repeat, delay, !_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) {
    if (_scheduler && selector) _scheduler->unschedule(selector, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return _scheduler && selector && _scheduler->isScheduled(selector, this);
}

void Node::unscheduleAllCallbacks() {
    if (_scheduler) _scheduler->unscheduleAllForTarget(this);
}

void Node::pause() {
    // Acts on this node alone. Children are paused by their own onExit, so calling pause()
    // directly leaves them running.
    if (_scheduler) _scheduler->pauseTarget(this);
    if (_actionManager) _actionManager->pauseTarget(this);
    if (_eventDispatcher) _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    if (_scheduler) _scheduler->resumeTarget(this);
    if (_actionManager) _actionManager->resumeTarget(this);
    // Undoes pause() for the same three services. A call on a node outside a running tree also
    // wakes its timers and actions, since _running is not checked.
    if (_eventDispatcher) _eventDispatcher->resumeEventListenersForTarget(this);
}

// ---- events -------------------------------------------------------------------------------------

void Node::setEventDispatcher(EventDispatcher* dispatcher) {
    if (dispatcher == _eventDispatcher) return;
    // Listeners stay with the dispatcher they were added to, so they are removed from the old one
    // and must be registered again with the new one.
    if (_eventDispatcher) _eventDispatcher->removeEventListenersForTarget(this);
    CC_SAFE_RETAIN(dispatcher);
    CC_SAFE_RELEASE(_eventDispatcher);
    _eventDispatcher = dispatcher;
}

}  // namespace cocos2d
