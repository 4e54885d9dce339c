#pragma once
// The solving steps every game test shares: one headless program per test (HeadlessHarness), a
// quiz opened from its link, taps on nodes found by selector or name, a node dragged into its hole,
// a traced path, waits for a node or a condition, and the score the quiz left in the user store.
// Frames run on the fixed 1/60 s step; skipWaiting() moves time on in large steps where the game
// only waits (animations, delays), so long waits cost few frames.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessHarness.h"
#include "framework/ScoreRecord.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace QvApp::Quiz {
class AttributeBasedQuizLayer;
class QuizBaseLayer;
class QuizController;
}  // namespace QvApp::Quiz

namespace curiola::games {

class ReachWatch;

// "appprotocol://scene/?id=PlayGroundPage&q1={id=<quizName>}", the link a quiz tile opens.
std::string quizLink(const std::string& quizName);
// "appprotocol://page?id=<nodeKey>", the link that opens a page or an activity by node key.
std::string nodeLink(const std::string& nodeKey);

class GameSession {
public:
    // Starts the whole program offscreen on the link ("" = home) and lets it settle a few frames; the
    // window is width x height pixels (a 4:3 size plays the narrow-screen branches).
    explicit GameSession(const std::string& link, int width = 1366, int height = 768);
    // Whether the sessions made from now on carry the looks, facing and reach watches (on unless a test
    // turns them off: the watches keep what they have looked at, so a test that measures the
    // app's own memory over a long play runs without them).
    static void setWatched(bool watched);
    ~GameSession();

    QvApp::HeadlessHarness& harness() { return *_harness; }
    bool started() const;

    // ---- time
    void step(int frames = 1) { _harness->step(frames); }
    void wait(float seconds) { _harness->stepSeconds(seconds); }
    // Moves `seconds` of game time on in 0.1 s frames: only where the game just waits.
    void skipWaiting(float seconds);
    // Steps frames until `done` answers true (checked before each frame); false after `seconds`.
    bool waitUntil(const std::function<bool()>& done, float seconds = 5.0f);
    // As waitUntil, in 0.1 s frames: only where the game just waits (a page loading, a scoreboard).
    bool skipWaitingUntil(const std::function<bool()>& done, float seconds = 5.0f);
    // The node with that selector or name once it is in the running scene; null after `seconds`.
    cocos2d::Node* waitForNode(const std::string& selectorOrName, float seconds = 5.0f);

    // ---- finding
    cocos2d::Node* find(const std::string& selectorOrName) const { return _harness->find(selectorOrName); }
    // Every node of the running scene with that selector or name, in tree order.
    std::vector<cocos2d::Node*> findAll(const std::string& selectorOrName) const;
    static cocos2d::Vec2 centreOf(cocos2d::Node* node) { return QvApp::HeadlessHarness::centreOf(node); }
    // Points of a node's own space (a trace path, say) in scene points.
    static std::vector<cocos2d::Vec2> toScene(cocos2d::Node* node, const std::vector<cocos2d::Vec2>& local);

    // ---- a child's hand
    // Every touch below is one a child's finger can make, or it is not made: the test fails naming
    // the node and the reason, and the step answers false. A finger can touch a node at a point
    // when the point lies in the window and on the node, the node shows (it and its parents visible,
    // not wholly transparent, not scaled to nothing), and no other node that takes touches (an
    // enabled touch listener, an enabled menu item or button; faded or not) is drawn above it there.
    // A drag starts on a piece that is the topmost drawn thing at that point; a trace moves at most
    // a finger's width from one frame to the next. With no node named, the touch is meant for the
    // page itself: no control that takes touches in a part of the window may be at the point.
    static constexpr float kFingerWidth = 44.0f;
    enum class Touch { Tap, Drag };
    // Why a finger could not touch `meant` at `point` ("" when it can).
    std::string unreachable(cocos2d::Node* meant, const cocos2d::Vec2& point, Touch kind = Touch::Tap) const;
    // How a failure names a node: its selector, else its name, else its class and place.
    static std::string describe(cocos2d::Node* node);

    // Taps the centre of the node (waiting for it up to 2 s); false when it never appears.
    bool tapNode(const std::string& selectorOrName);
    bool tapNode(cocos2d::Node* node);
    // Taps the point, meant for that node (or the page).
    bool tapAt(const cocos2d::Vec2& point, cocos2d::Node* meant = nullptr);
    // Drags the piece's centre onto the hole's centre in `moves` finger moves; false when either is missing.
    bool dragInto(const std::string& piece, const std::string& hole, int moves = 8);
    // Drags from the point (on `piece`, or on the page) to another in `moves` finger moves.
    bool dragFromTo(const cocos2d::Vec2& from, const cocos2d::Vec2& to, int moves = 8, cocos2d::Node* piece = nullptr);
    // Drags the piece from its centre to the point.
    bool dragNode(cocos2d::Node* piece, const cocos2d::Vec2& to, int moves = 8);
    // One stroke through the points (scene points), starting on `on` (or the page), with
    // `movesPerSegment` finger moves between two points, one move a frame.
    bool tracePath(const std::vector<cocos2d::Vec2>& points, int movesPerSegment = 4, cocos2d::Node* on = nullptr);
    // A finger held down: put on the point (meant for `meant` or the page), moved one frame at a
    // time, lifted.
    bool press(const cocos2d::Vec2& point, cocos2d::Node* meant = nullptr);
    bool moveTo(const cocos2d::Vec2& point);
    void lift();
    void pressBack() { _harness->pressBack(); }
    // Taps the quiz's home button ("homeButton").
    bool pressHome() { return tapNode("homeButton"); }

    // ---- the quiz
    QvApp::Quiz::QuizController* controller() const;
    // The quiz layer being played, or null (no quiz scene, or between quizzes).
    QvApp::Quiz::QuizBaseLayer* currentQuiz() const;
    // The name of the quiz being played, "" when none.
    std::string currentQuizName() const;
    // The quiz's entry of the stored score record, once the quiz has stored one.
    std::optional<QvApp::Quiz::QuizScoreEntry> storedScore(const std::string& quizName) const;
    // Steps until the quiz has been recorded `times` times in the score record; false after `seconds`.
    // Nothing is touched meanwhile (the last answer's feedback, the scoreboard): time jumps.
    bool waitForStoredScore(const std::string& quizName, int times = 1, float seconds = 10.0f);

    // ---- what the child sees and hears
    // Whether `upper` is drawn after `lower`, so over it where the two meet.
    bool drawnAbove(cocos2d::Node* upper, cocos2d::Node* lower) const;
    // Saves the frame as build/screenshots/<family>/<name>.png; false when it could not be written.
    bool screenshot(const std::string& family, const std::string& name);
    // Whether a sound with that id or path was asked for since the session started or clearSounds().
    bool soundAskedFor(const std::string& idOrPath) const;
    void clearSounds() { _harness->clearSounds(); }

private:
    bool refuse(const std::string& step, cocos2d::Node* node, const std::string& reason) const;
    // "" when every point lies in the window and no move jumps more than a finger's width.
    std::string unfingerable(const std::vector<cocos2d::Vec2>& moves, bool traced) const;

    // A finger lifted: the reach watch looks at the pieces once the move has settled.
    void moveMade();

    std::unique_ptr<QvApp::HeadlessHarness> _harness;
    std::unique_ptr<ReachWatch> _reach;
    std::optional<cocos2d::Vec2> _finger;  // where the held finger is
};

// ---- the attribute-based quizzes: answers tapped where a finger finds them free
// (moved here from the tap-and-catch family's steps; every family that taps pending answers uses them)

// The quiz being played as an attribute-based quiz, or null.
QvApp::Quiz::AttributeBasedQuizLayer* attributeQuiz(GameSession& s);

// The node's box on the screen.
cocos2d::Rect screenBox(cocos2d::Node* node);

// The box on the screen round the node's four corners as drawn (turned, flipped or scaled by it and
// its parents).
cocos2d::Rect cornersBox(cocos2d::Node* node);

// The game being played, as a watch's failure names it: the quiz name of a quiz link, else the link.
std::string playedGameName();

// A point of the node on the screen that no other clickable sprite of the quiz covers; false when
// the node is off the screen or wholly covered.
bool clearPointOn(GameSession& s, cocos2d::Node* node, cocos2d::Vec2* point);

// Every text the child sees that runs out of the window, off the picture it is written on (a
// bubble, a card, a board: the nearest picture it lies in) or under a navigation button, one line
// each; "" when every text fits where it stands.
std::string textsOutOfPlace(GameSession& s);

// ---- the hint hands: what a quiz shows a child who waits
// Waits up to `seconds` for the hand named `handName`, then reads what it shows: its fingertip (the
// hand's anchor point) on one of `things`, the hand drawn over that thing, shown, and whole in the
// window; each that fails is a test failure naming `what`. Returns the thing it rests on (null when
// no hand came or it rests on none of them); `hand` and `fingertip`, when given, take the hand and
// where its fingertip is.
cocos2d::Node* thingTheHandShows(GameSession& s, const std::string& handName, const std::vector<cocos2d::Node*>& things,
                                 const std::string& what, float seconds = 5.0f, cocos2d::Node** hand = nullptr,
                                 cocos2d::Vec2* fingertip = nullptr);
// Where the hand's fingertip is on the screen now.
cocos2d::Vec2 fingertipOf(cocos2d::Node* hand);

// Whether the node is one of the quiz's pending answers.
bool isPending(GameSession& s, cocos2d::Node* node);

// Taps the pending answers among the nodes with the selector (every pending answer for ""), one at a time, `pause` seconds apart,
// until none is pending; false after `seconds`.
bool tapPendingAnswers(GameSession& s, const std::string& selector, float pause = 0.3f, float seconds = 30.0f);

}  // namespace curiola::games
