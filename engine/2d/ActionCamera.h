#pragma once

#include "2d/ActionInterval.h"
#include "math/Vec3.h"

namespace cocos2d {

// Turns its target as seen by a camera at `eye` looking at `center`: the view rotation is applied as
// the node's additional transform, about the node's anchor point. Only the direction from the centre
// to the eye matters; the node stays where it is and the director's projection (perspective by
// default) gives the turned node its depth.
class ActionCamera : public ActionInterval {
public:
    static ActionCamera* create(float duration);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionCamera* clone() const override;
    ActionCamera* reverse() const override;

    void setEye(const Vec3& eye);
    void setEye(float x, float y, float z) { setEye(Vec3(x, y, z)); }
    const Vec3& getEye() const { return _eye; }
    void setCenter(const Vec3& center);
    const Vec3& getCenter() const { return _center; }
    void setUp(const Vec3& up);
    const Vec3& getUp() const { return _up; }

protected:
    ActionCamera() = default;

    void updateTransform();

    Vec3 _center{0.0f, 0.0f, 0.0f};
    Vec3 _eye{0.0f, 0.0f, 1.0f};
    Vec3 _up{0.0f, 1.0f, 0.0f};
};

// Moves the camera over a sphere around the node: angle Z (from the z axis, degrees) goes from angleZ
// to angleZ + deltaAngleZ and angle X (around the z axis, from the x axis) from angleX to
// angleX + deltaAngleX, linearly over the duration. With angle X 0 the node turns about the vertical
// axis through its anchor: face-on at 0° and 360°, edge-on at 90° and 270°, mirrored at 180°. The
// final angle stays after the action. The radius only sets the distance of the eye, which does not
// change the picture.
class OrbitCamera : public ActionCamera {
public:
    static OrbitCamera* create(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    bool initWithDuration(float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                          float deltaAngleX);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;

    // Radius, zenith and azimuth (radians) of the current eye.
    void sphericalRadius(float* newRadius, float* zenith, float* azimuth);

protected:
    OrbitCamera() = default;

    float _radius = 0.0f;
    float _deltaRadius = 0.0f;
    float _angleZ = 0.0f;
    float _deltaAngleZ = 0.0f;
    float _angleX = 0.0f;
    float _deltaAngleX = 0.0f;
    float _radZ = 0.0f;
    float _radDeltaZ = 0.0f;
    float _radX = 0.0f;
    float _radDeltaX = 0.0f;
};

}  // namespace cocos2d
