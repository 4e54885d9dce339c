/*
 * Rotates a node by the view of a camera looking at it. On each update the orbit variant turns its
 * angles into an eye position, and the shared transform step turns eye, centre and up vector into
 * a matrix on the target. The target must be bound by startWithTarget before any of this shows.
 */
#include "2d/ActionCamera.h"

#include <cmath>

#include "2d/Node.h"
#include "base/Macros.h"

namespace cocos2d {

namespace {
// Its length is zero for parallel vectors, which is how updateTransform detects an unusable up
// vector.
Vec3 crossProduct(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
}  // namespace

// ---- ActionCamera ---------------------------------------------------------------------------------

ActionCamera* ActionCamera::create(float duration) {
    auto* action = new (std::nothrow) ActionCamera();
    if (action && action->initWithDuration(duration)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

void ActionCamera::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

// Progress plays no part here: the view changes only through the setters, and each tick applies it
// again.
void ActionCamera::update(float /*t*/) { updateTransform(); }

ActionCamera* ActionCamera::clone() const {
    auto* a = ActionCamera::create(_duration);
    if (a) {
        a->_center = _center;
        a->_eye = _eye;
        a->_up = _up;
    }
    return a;
}

// There is no movement to undo, so the reverse is a plain copy.
ActionCamera* ActionCamera::reverse() const { return clone(); }

void ActionCamera::setEye(const Vec3& eye) {
    _eye = eye;
    updateTransform();
}

void ActionCamera::setCenter(const Vec3& center) {
    _center = center;
    updateTransform();
}

void ActionCamera::setUp(const Vec3& up) {
    _up = up;
    updateTransform();
}

void ActionCamera::updateTransform() {
    // The setters may be called before the action starts; their values are kept and applied by the
    // first update.
    if (!_target) return;
    // Only the rotation of the view matters: look from the unit direction of the eye at the origin.
    Vec3 dir = _eye - _center;
    const float len = dir.length();
    // Written as a negated comparison so that NaN is rejected too, leaving the node's last
    // transform in place.
    if (!(len > 0.0f)) return;
    dir = dir * (1.0f / len);
    Vec3 up = _up;
    // An up vector parallel to the view direction defines no rotation. With the eye straight above
    // the centre, up (0, 1, 0) is replaced by (0, 0, -1).
    if (crossProduct(up, dir).length() < 1e-6f) up = Vec3(0.0f, 0.0f, dir.y >= 0.0f ? -1.0f : 1.0f);
    Mat4 view = Mat4::lookAt(dir, Vec3(0.0f, 0.0f, 0.0f), up);
    // Elements 12 to 14 hold the translation. Clearing them leaves pure rotation, so an eye
    // straight in front gives the identity.
    view.m[12] = view.m[13] = view.m[14] = 0.0f;

    const Vec2& anchor = _target->getAnchorPointInPoints();
    // Reads from right to left: the anchor moves to the origin, the view turns, and the anchor
    // moves back, so that point stays still.
    const Mat4 mv = Mat4::translation(anchor.x, anchor.y, 0.0f) * view * Mat4::translation(-anchor.x, -anchor.y, 0.0f);
    _target->setAdditionalTransform(&mv);
}

// ---- OrbitCamera ----------------------------------------------------------------------------------

OrbitCamera* OrbitCamera::create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
    auto* action = new (std::nothrow) OrbitCamera();
    if (action && action->initWithDuration(t, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool OrbitCamera::initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                   float angleX, float deltaAngleX) {
    if (!ActionInterval::initWithDuration(t)) return false;
    _radius = radius;
    _deltaRadius = deltaRadius;
    _angleZ = angleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = angleX;
    _deltaAngleX = deltaAngleX;
    // Only the deltas are converted here, because a start angle may still be NaN until the action
    // starts.
    _radDeltaZ = CC_DEGREES_TO_RADIANS(deltaAngleZ);
    _radDeltaX = CC_DEGREES_TO_RADIANS(deltaAngleX);
    return true;
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionCamera::startWithTarget(target);
    float r, zenith, azimuth;
    sphericalRadius(&r, &zenith, &azimuth);
    // NaN means "start from the current eye". The default eye gives radius 1 and both angles 0.
    // The resolved value is stored, so restarts and later clones use it.
    if (std::isnan(_radius)) _radius = r;
    if (std::isnan(_angleZ)) _angleZ = CC_RADIANS_TO_DEGREES(zenith);
    if (std::isnan(_angleX)) _angleX = CC_RADIANS_TO_DEGREES(azimuth);
    _radZ = CC_DEGREES_TO_RADIANS(_angleZ);
    _radX = CC_DEGREES_TO_RADIANS(_angleX);
}

void OrbitCamera::update(float t) {
    // A radius of 0 would leave no direction to look from.
    float r = _radius + _deltaRadius * t;
    // Any nonzero radius gives the same direction, so 1 can stand in when a shrinking radius
    // reaches 0.
    if (!(std::fabs(r) > 0.0f)) r = 1.0f;
    const float za = _radZ + _radDeltaZ * t;
    const float xa = _radX + _radDeltaX * t;
    // With angle Z 90 and angle X 0 the eye lies on the x axis, which shows the node edge-on.
    _eye = Vec3(std::sin(za) * std::cos(xa) * r + _center.x, std::sin(za) * std::sin(xa) * r + _center.y,
                std::cos(za) * r + _center.z);
    updateTransform();
}

void OrbitCamera::sphericalRadius(float* newRadius, float* zenith, float* azimuth) {
    const Vec3 d = _eye - _center;
    const float r = d.length();
    *zenith = r > 0.0f ? std::acos(d.z / r) : 0.0f;
    *azimuth = std::atan2(d.y, d.x);
    *newRadius = r;
}

OrbitCamera* OrbitCamera::clone() const {
    return OrbitCamera::create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

// Starts at the end values with negated deltas: 0 to 90 degrees becomes 90 to 0.
OrbitCamera* OrbitCamera::reverse() const {
    return OrbitCamera::create(_duration, _radius + _deltaRadius, -_deltaRadius, _angleZ + _deltaAngleZ,
                               -_deltaAngleZ, _angleX + _deltaAngleX, -_deltaAngleX);
}

}  // namespace cocos2d
