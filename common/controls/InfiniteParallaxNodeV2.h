#pragma once

#include <string>
#include <vector>

#include "2d/Node.h"

namespace QvApp {
namespace Controls {

// Pictures laid side by side and scrolled right to left forever, each picture moving to the end of
// the row when it leaves on the left. `speed` is points a frame at 60 frames a second; the row
// moves by time (speed x 60 points a second), so a slow frame moves it further. `edgeTrim` (a share of
// each picture's width, 0 to below 0.5) is left out at both its ends: a tile drawn with a border
// of its own joins the next without the two borders showing as a band between them.
class InfiniteParallaxNodeV2 : public cocos2d::Node {
public:
    // A strip's speed is points a frame at this frame rate; it moves by time, so a slow frame moves it
    // further. What lies on a strip moves by the same step.
    static constexpr float kFramesPerSecond = 60.0f;
    static float pointsPerSecond(float speed) { return speed * kFramesPerSecond; }

    static InfiniteParallaxNodeV2* create(const std::vector<std::string>& images, float speed, float edgeTrim = 0.0f);
    void startScrolling();
    void stopScrolling();
    void update(float dt) override;

private:
    float _speed = 0.0f;  // points a frame at 60 frames a second
    float _offset = 0.0f;    // how far the row has moved, modulo its width
    float _rowWidth = 0.0f;  // the pictures' widths together
    std::vector<cocos2d::Node*> _tiles;
    std::vector<float> _starts;  // each picture's x before scrolling
};

}  // namespace Controls
}  // namespace QvApp
