#pragma once
// A piece stays where the child can see and reach it, watched after every move a child makes in a
// GameSession (GameSession installs the watch; a move is a tap, a drag, a trace or a held finger
// lifted). Once the move has settled (looked at 0.8 s of game time after the finger lifted, when no
// other move came meanwhile), each piece still to be moved that has come to rest:
// - lies whole inside the window;
// - lies clear of the home, next, hint and back buttons;
// - is not hidden under another piece (one still to be moved or one placed before) drawn above it
//   over more than half of its box.
// And no band of the window's edge is left undrawn: the outermost rows or columns of the frame all
// flat black (the clear colour, or a black layer standing in for a picture that does not reach).
// A play that breaks a rule fails its test naming the game, the piece and where it lies, once per
// piece and trouble.
//
// The pieces still to be moved: an attribute quiz's pending answers that show and the pieces it
// offers to be dragged; what the finders added by activity groups name (`addPieceFinder`). A piece
// counts as placed once it was seen still to be moved and no longer is.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "math/Size.h"

namespace cocos2d {
class Node;
class Scene;
}  // namespace cocos2d

namespace curiola::games {

class GameSession;

// Whether something of the node shows: it and its parents visible and not scaled to nothing, and it
// or one of its children a sprite or a label drawn with some opacity.
bool showsOnScreen(cocos2d::Node* node);

// The pieces of the running scene still to be moved, by every finder.
std::vector<cocos2d::Node*> piecesStillToMove(GameSession& s);
// A finder of an activity group's pieces still to be moved in the running scene.
using PieceFinder = std::function<void(cocos2d::Scene*, std::vector<cocos2d::Node*>&)>;
void addPieceFinder(PieceFinder finder);

// The edges of the frame last drawn where a band at least `depth` pixels deep is flat black, one
// line each ("" lines none).
std::vector<std::string> undrawnBands(int depth = 6);

class ReachWatch {
public:
    explicit ReachWatch(GameSession& session);
    ~ReachWatch();
    ReachWatch(const ReachWatch&) = delete;
    ReachWatch& operator=(const ReachWatch&) = delete;

    // A finger lifted: the pieces are looked at once the move has settled.
    void moveMade();

private:
    void onFrame();
    void look();

    GameSession& _session;
    int _watcher = 0;
    bool _pending = false;
    bool _sampled = false;
    float _elapsed = 0.0f;
    std::vector<std::pair<cocos2d::Node*, std::string>> _sample;  // piece and its box, 0.4 s after the lift
    std::set<cocos2d::Node*> _seen;                              // every piece seen still to be moved
    cocos2d::Scene* _scene = nullptr;                            // the scene the pieces were seen in
    cocos2d::Size _frame;  // the window at the start: a page kept whole after the window changes shape shows bands
    std::set<std::string> _reported;
};

}  // namespace curiola::games
