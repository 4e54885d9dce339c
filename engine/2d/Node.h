#pragma once

#include <climits>
#include <cstdint>
#include <sys/types.h>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Scheduler.h"
#include "base/Types.h"
#include "math/Mat4.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace cocos2d {

class Action;
class ActionManager;
class Scheduler;
class EventDispatcher;
class Renderer;
class Scene;
class Touch;
class Director;

// The element of the scene graph. A node owns (retains) its children, draws them by local z and then
// order of arrival (negative z before the node itself), carries a transform relative to its parent,
// an opacity and a colour, and runs actions and timers only while it is part of the running scene.
// A node is retained for the length of each of its own timer and update calls, so a callback may
// remove (and so release) its own node; destroying a node unschedules its timers.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    enum {
        FLAGS_TRANSFORM_DIRTY = 1 << 0,
        FLAGS_CONTENT_SIZE_DIRTY = 1 << 1,
        FLAGS_RENDER_AS_3D = 1 << 3,
        FLAGS_DIRTY_MASK = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY,
    };

    static Node* create();

    // Two-phase creation: the constructor already leaves a usable node; init() may be skipped.
    virtual bool init();

    // ---- children -------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByTag(int tag) const {
        return static_cast<T>(getChildByTag(tag));
    }
    template <typename T>
    T getChildByName(const std::string& name) const {
        return static_cast<T>(getChildByName(name));
    }

    // Children in drawing order once sortAllChildren() has run (visit sorts them).
    const std::vector<Node*>& getChildren() const { return _children; }
    std::vector<Node*>& getChildren() { return _children; }
    ssize_t getChildrenCount() const { return static_cast<ssize_t>(_children.size()); }

    virtual void setParent(Node* parent);
    Node* getParent() const { return _parent; }

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    virtual void reorderChild(Node* child, int localZOrder);
    virtual void sortAllChildren();

    // The scene this node is part of, or null.
    Scene* getScene() const;

    // ---- ordering -------------------------------------------------------------------------------
    // Setting the local z also makes the node the latest arrival among siblings of equal z.
    virtual void setLocalZOrder(int localZOrder);
    virtual int getLocalZOrder() const { return _localZOrder; }
    virtual void setZOrder(int localZOrder) { setLocalZOrder(localZOrder); }
    virtual int getZOrder() const { return getLocalZOrder(); }
    // Per node (not inherited): nodes with a non-zero global z draw in that order across the scene.
    virtual void setGlobalZOrder(float globalZOrder);
    virtual float getGlobalZOrder() const { return _globalZOrder; }
    void setOrderOfArrival(uint64_t orderOfArrival) { _orderOfArrival = orderOfArrival; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }
    void updateOrderOfArrival();

    // ---- identification -------------------------------------------------------------------------
    virtual int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual void* getUserData() { return _userData; }
    virtual const void* getUserData() const { return _userData; }
    virtual void setUserData(void* userData) { _userData = userData; }
    // An object the node keeps a reference to and releases when it is replaced or the node is
    // destroyed (at once, even while an event dispatch still holds the node's listeners).
    virtual Ref* getUserObject() { return _userObject; }
    virtual const Ref* getUserObject() const { return _userObject; }
    virtual void setUserObject(Ref* userObject);

    // ---- geometry -------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y);
    virtual const Vec2& getPosition() const { return _position; }
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual float getPositionX() const { return _position.x; }
    virtual void setPositionY(float y);
    virtual float getPositionY() const { return _position.y; }
    virtual void setPositionZ(float z);
    virtual float getPositionZ() const { return _positionZ; }
    virtual void setPosition3D(const Vec3& position);
    virtual Vec3 getPosition3D() const { return Vec3(_position.x, _position.y, _positionZ); }

    virtual void setAnchorPoint(const Vec2& anchorPoint);
    virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }

    virtual void setContentSize(const Size& contentSize);
    virtual const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    // The uniform scale; when x and y differ it answers the x scale, as the engine always has.
    virtual float getScale() const;
    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const { return _scaleX; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const { return _scaleY; }
    virtual void setScaleZ(float scaleZ);
    virtual float getScaleZ() const { return _scaleZ; }

    // Degrees, clockwise.
    virtual void setRotation(float rotation);
    virtual float getRotation() const;
    virtual void setRotationSkewX(float rotationX);
    virtual float getRotationSkewX() const { return _rotationZ_X; }
    virtual void setRotationSkewY(float rotationY);
    virtual float getRotationSkewY() const { return _rotationZ_Y; }
    virtual void setSkewX(float skewX);
    virtual float getSkewX() const { return _skewX; }
    virtual void setSkewY(float skewY);
    virtual float getSkewY() const { return _skewY; }

    // When set, the position names the node's bottom-left corner instead of its anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    void ignoreAnchorPointForPosition(bool ignore) { setIgnoreAnchorPointForPosition(ignore); }

    // Axis-aligned box of (0, 0, content size) under the node-to-parent transform: in parent space.
    virtual Rect getBoundingBox() const;

    virtual const Mat4& getNodeToParentTransform() const;
    // Transform up to `ancestor` (exclusive); null means up to the root.
    virtual Mat4 getNodeToParentTransform(Node* ancestor) const;
    virtual Mat4 getParentToNodeTransform() const;
    virtual Mat4 getNodeToWorldTransform() const;
    virtual Mat4 getWorldToNodeTransform() const;
    // An extra transform applied in the node's own space (after the anchor offset); null clears it.
    void setAdditionalTransform(const Mat4* additionalTransform);
    void setAdditionalTransform(const Mat4& additionalTransform) { setAdditionalTransform(&additionalTransform); }
    // Overrides the computed node-to-parent transform until the next geometry change.
    virtual void setNodeToParentTransform(const Mat4& transform);

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The AR variants measure node points from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(Touch* touch) const;

    // ---- visibility, colour, opacity -------------------------------------------------------------
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }

    virtual uint8_t getOpacity() const { return _realOpacity; }
    virtual void setOpacity(uint8_t opacity);
    virtual uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setCascadeOpacityEnabled(bool enabled);

    virtual const Color3B& getColor() const { return _realColor; }
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool enabled);

    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    // ---- life cycle ------------------------------------------------------------------------------
    // onEnter runs on every entry into the running scene: children first, then the node's actions,
    // timers and listeners resume. onExit pauses them, then exits the children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the actions and timers of this node and all its descendants.
    virtual void cleanup();
    virtual bool isRunning() const { return _running; }

    // ---- drawing ---------------------------------------------------------------------------------
    // parentFlags must carry FLAGS_TRANSFORM_DIRTY whenever parentTransform differs from the one of
    // the previous visit; otherwise the cached model-view matrix is reused.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // Visits with the director's current model-view matrix as the parent transform.
    virtual void visit();
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    virtual void draw();

    // ---- actions ---------------------------------------------------------------------------------
    virtual void setActionManager(ActionManager* actionManager);
    virtual ActionManager* getActionManager() { return _actionManager; }
    virtual const ActionManager* getActionManager() const { return _actionManager; }

    virtual Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag);
    ssize_t getNumberOfRunningActions() const;

    // ---- timers ----------------------------------------------------------------------------------
    virtual void setScheduler(Scheduler* scheduler);
    virtual Scheduler* getScheduler() { return _scheduler; }
    virtual const Scheduler* getScheduler() const { return _scheduler; }

    // Per-frame update(dt) with priority 0 (or the given one; lower runs first).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float delta);

    // Keyed timers: every `interval` seconds (0 = every frame), `repeat` extra times after the first
    // call (CC_REPEAT_FOREVER = forever), first call after `delay`.
    void schedule(const ccSchedulerFunc& callback, const std::string& key);
    void schedule(const ccSchedulerFunc& callback, float interval, const std::string& key);
    void schedule(const ccSchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const ccSchedulerFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // Member-function timers; the function is keyed by its own address.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;

    void unscheduleAllCallbacks();
    void unscheduleAllSelectors() { unscheduleAllCallbacks(); }

    // Pauses or resumes this node's timers, actions and scene-graph listeners.
    virtual void pause();
    virtual void resume();

    // ---- events ----------------------------------------------------------------------------------
    virtual void setEventDispatcher(EventDispatcher* dispatcher);
    virtual EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

protected:
    Node();
    ~Node() override;

    // Recomputes the model-view matrix when this node or an ancestor moved; returns the flags to
    // hand to the children.
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
    void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag);
    void detachChild(Node* child, bool doCleanup);
    void markTransformDirty();
    void updateCascadeOpacity();
    void disableCascadeOpacity();
    void updateCascadeColor();
    void disableCascadeColor();
    // Called when the displayed colour or opacity changed; subclasses refresh their vertices.
    virtual void updateColor() {}
    ccSchedulerFunc wrapTimer(const ccSchedulerFunc& callback);

    // hierarchy
    std::vector<Node*> _children;
    Node* _parent = nullptr;
    bool _reorderChildDirty = false;

    // ordering
    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    float _globalZOrder = 0.0f;

    // identification
    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    // geometry
    Vec2 _position;
    float _positionZ = 0.0f;
    float _rotationZ_X = 0.0f;
    float _rotationZ_Y = 0.0f;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _scaleZ = 1.0f;
    float _skewX = 0.0f;
    float _skewY = 0.0f;
    Vec2 _anchorPointInPoints;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _contentSizeDirty = true;
    bool _ignoreAnchorPointForPosition = false;

    mutable Mat4 _transform;
    mutable bool _transformDirty = true;
    mutable Mat4 _inverse;
    mutable bool _inverseDirty = true;
    bool _transformUpdated = true;
    bool _useAdditionalTransform = false;
    Mat4 _additionalTransform;
    Mat4 _modelViewTransform;

    // state
    bool _visible = true;
    bool _running = false;
    bool _isTransitionFinished = false;

    // colour and opacity
    uint8_t _displayedOpacity = 255;
    uint8_t _realOpacity = 255;
    Color3B _displayedColor{255, 255, 255};
    Color3B _realColor{255, 255, 255};
    bool _cascadeColorEnabled = false;
    bool _cascadeOpacityEnabled = false;

    // engine services, retained
    Director* _director = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;

private:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
};

}  // namespace cocos2d
