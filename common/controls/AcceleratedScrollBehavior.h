#pragma once

#include <functional>
#include <string>
#include <vector>

#include "2d/Node.h"

namespace cocos2d {
class Touch;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {

enum class AcceleratedScrollDirection : int { Horizontal = 0, Vertical = 1 };

// Turns drags into scroll distances: while the finger moves the callback gets each step's
// distance; after release it keeps getting a decaying distance (inertia) every frame until the
// speed falls under 5 points per second.
class AcceleratedScrollBehavior {
public:
    AcceleratedScrollBehavior(cocos2d::Node* target, std::function<void(float)> onScroll,
                              AcceleratedScrollDirection direction = AcceleratedScrollDirection::Horizontal);
    ~AcceleratedScrollBehavior();

    void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches);
    void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches);
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches);
    // One frame of inertia (called by the target's scheduler; public for tests).
    void step(float dt);
    bool isCoasting() const { return _velocity != 0.0f; }

private:
    float along(const cocos2d::Vec2& v) const;
    cocos2d::Node* _target;
    std::function<void(float)> _onScroll;
    AcceleratedScrollDirection _direction;
    float _velocity = 0.0f;
    float _lastDelta = 0.0f;
    std::string _key;
};

}  // namespace Controls
}  // namespace QvApp
