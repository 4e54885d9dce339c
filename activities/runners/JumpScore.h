#pragma once
// A jump's points, counted once the runner has come down and run on unhurt for a moment: a jump
// that an obstacle hits, in the air or as the runner comes down onto it or just in front of it,
// scores nothing. The jumping runners (grasshopper, fox, hurdle jump) share it.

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
    // A jump starts: the one before, landed, is settled at once.
    void takeOff();
    // The runner is down again: the jump settles after the grace unless it is hurt first.
    void landed();
    // The runner was hit: the jump in the air, or landed and not yet settled, scores nothing.
    void hit();

private:
    void settle();

    cocos2d::Node* _layer;
    int _points;
    std::function<void(int)> _score;
    bool _inAir = false;
    bool _pending = false;  // a jump taken off and not yet settled
    bool _hurt = false;
};

}  // namespace Playfold
}  // namespace QvApp
