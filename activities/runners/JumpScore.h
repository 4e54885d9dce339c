#pragma once
// A jump's points, counted once the runner has come down and run on unhurt for a moment: a jump
// that an obstacle hits, in the air or as the runner comes down onto it or just in front of it,
// scores nothing; nor does one that takes off from an obstacle that has just hit the runner. The
// jumping runners (grasshopper, fox, hurdle jump) share it.

#include <functional>

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Playfold {

class JumpScore {
public:
    // `layer` runs the short wait after a landing; `score` adds the points of a jump that settles
    // unhurt.
    JumpScore(cocos2d::Node* layer, int points, std::function<void(int)> score);
    // A jump starts: the one before, landed, is settled at once. While the runner still shows a
    // hit, the new jump is that hit's and scores nothing.
    void takeOff();
    // The runner is down again: the jump settles after the grace unless it is hurt first.
    void landed();
    // The runner was hit: the jump in the air, or landed and not yet settled, scores nothing, and so
    // does a jump that starts while the hit shows.
    void hit();

private:
    void settle();

    cocos2d::Node* _layer;
    int _points;
    std::function<void(int)> _score;
    bool _inAir = false;
    bool _pending = false;  // a jump taken off and not yet settled
    bool _hurt = false;
    bool _hitShowing = false;  // the runner was hit a moment ago and still blinks
};

}  // namespace Playfold
}  // namespace QvApp
