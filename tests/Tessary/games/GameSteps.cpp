/*
 * Drives a running quiz through the headless harness as a child's finger would, and turns down a
 * touch that a real finger could not make. A gesture first goes through unreachable(), and drags
 * and traces also through unfingerable(). A reason found there becomes a test failure in refuse()
 * and the touch is not sent; otherwise the harness plays it and moveMade() tells the reach watch.
 * Waits step the same harness, either frame by frame or in long undrawn steps that change director
 * settings and must put them back. The free functions at the end build on a session to judge
 * hands, texts and pending answers on the page.
 */
#include "GameSteps.h"
#include "LooksWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <typeinfo>
#include <unordered_map>

#include "2d/DrawNode.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/Node.h"
#include "2d/ParticleSystem.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "BodyWatch.h"
#include "FacingWatch.h"
#include "FlightWatch.h"
#include "ReachWatch.h"
#include "TestEnv.h"
#include "math/Mat4.h"
#include "services/Navigator.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "ui/UIWidget.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizBaseScene.h"
#include "framework/QuizController.h"
#include "framework/QuizManager.h"

namespace curiola::games {

namespace {
// Waits turn seconds into frames with this, and the director is set back to it after a skipped
// wait.
constexpr float kFrame = 1.0f / 60.0f;
// Six ordinary frames in one step: a wait of 2 s takes 20 steps in place of 120.
constexpr float kWaitingFrame = 0.1f;

using cocos2d::Node;
using cocos2d::Rect;
using cocos2d::Vec2;

Rect windowRect() {
    auto* director = cocos2d::Director::getInstance();
    const Vec2 o = director->getVisibleOrigin();
    const cocos2d::Size s = director->getVisibleSize();
    return Rect(o.x, o.y, s.width, s.height);
}

// The edges count as inside, so a point exactly on the window's border can be touched.
bool inWindow(const Vec2& p) {
    const Rect w = windowRect();
    return p.x >= w.getMinX() && p.x <= w.getMaxX() && p.y >= w.getMinY() && p.y <= w.getMaxY();
}

Rect boxOf(const Node* node) { return QvApp::Common::DomUtils::getWorldBoundingBox(node); }

// A node counts as within itself. A null ancestor gives false, since the walk ends before null is
// compared; with no running scene, no node is therefore within it.
bool isWithin(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// The node and its parents are visible.
bool visibleChain(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Kinds of node that put pixels on the screen of their own (containers draw nothing).
bool drawsItself(Node* node) {
    return dynamic_cast<cocos2d::Sprite*>(node) || dynamic_cast<cocos2d::LayerColor*>(node) ||
           dynamic_cast<cocos2d::Label*>(node) || dynamic_cast<cocos2d::DrawNode*>(node) ||
           dynamic_cast<cocos2d::ParticleSystem*>(node);
}

// Something of the node or of its visible children is drawn with some opacity.
bool shows(Node* node) {
    // A hidden node hides its whole branch, so its children are not asked.
    if (!node->isVisible()) return false;
    // The displayed opacity also carries what a fading parent passes down, which the node's own
    // opacity would miss.
    if (node->getDisplayedOpacity() > 0 && drawsItself(node)) return true;
    for (Node* child : node->getChildren())
        if (shows(child)) return true;
    return false;
}

// A listener that is disabled, paused or not registered gets no touches, so it does not count; one
// live touch listener of either kind is enough.
bool listensForTouches(Node* node) {
    for (cocos2d::EventListener* l : node->getEventDispatcher()->getListenersForTarget(node)) {
        const auto type = l->getType();
        if ((type == cocos2d::EventListener::Type::TOUCH_ONE_BY_ONE ||
             type == cocos2d::EventListener::Type::TOUCH_ALL_AT_ONCE) &&
            l->isRegistered() && l->isEnabled() && !l->isPaused())
            return true;
    }
    return false;
}

// Whether a touch at a point of the node's box would be taken by the node: an enabled menu item of
// an enabled menu, an enabled button, a tappable box, any other node with a live touch listener.
bool takesTouches(Node* node) {
    if (!node->isRunning() || !visibleChain(node)) return false;
    if (dynamic_cast<cocos2d::Menu*>(node)) return false;  // its items take the touches
    if (auto* item = dynamic_cast<cocos2d::MenuItem*>(node)) {
        auto* menu = dynamic_cast<cocos2d::Menu*>(item->getParent());
        // A menu item has no touch listener of its own: the menu listens and passes the touch on.
        // Both must be enabled, and the live listener is looked for on the menu.
        return item->isEnabled() && menu && menu->isEnabled() && listensForTouches(menu);
    }
    if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(node))
        return widget->isEnabled() && widget->isTouchEnabled() && listensForTouches(widget);
    // A box whose clicks are paused takes nothing even if its listener is still live; any other
    // box falls through to the general listener check.
    if (auto* box = dynamic_cast<QvApp::Controls::div*>(node))
        if (box->isClickProcessingPaused()) return false;
    return listensForTouches(node);
}

// Every node of the scene, numbered in the order it is drawn: by global z, then as the tree is
// visited (children below 0, the node, the other children), as the event dispatcher orders them.
std::unordered_map<Node*, int> drawOrder(Node* root) {
    // The map keeps the global z groups in rising order, and each group keeps the order of the
    // visit, so numbering them one after another gives the drawing order.
    std::map<float, std::vector<Node*>> byGlobalZ;
    std::function<void(Node*)> visit = [&](Node* node) {
        // A changed z order only marks the children for sorting until the next visit. Without
        // sorting here the first loop below could stop too early and the numbers would be stale.
        node->sortAllChildren();
        const auto& children = node->getChildren();
        size_t i = 0;
        // With children at z -1, 0 and 2, all at one global z, the child at -1 gets 1, the node 2,
        // and the others 3 and 4.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i]);
        byGlobalZ[node->getGlobalZOrder()].push_back(node);
        for (; i < children.size(); ++i) visit(children[i]);
    };
    std::unordered_map<Node*, int> order;
    if (!root) return order;
    visit(root);
    // Numbering starts at 1, which leaves 0 free to stand for "below everything" in unreachable().
    int index = 0;
    for (auto& group : byGlobalZ)
        for (Node* node : group.second) order[node] = ++index;
    return order;
}

// One point of slack on each side, so a box that falls short of the window's edge by a rounding
// error still counts as covering it.
bool coversWindow(const Rect& box) {
    const Rect w = windowRect();
    return box.getMinX() <= w.getMinX() + 1 && box.getMinY() <= w.getMinY() + 1 && box.getMaxX() >= w.getMaxX() - 1 &&
           box.getMaxY() >= w.getMaxY() - 1;
}

// Rounded to whole points for messages: 12.6 and 3.2 read as "(13, 3)".
std::string at(const Vec2& p) {
    std::ostringstream out;
    out << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
    return out.str();
}

}  // namespace

// playedGameName() cuts the quiz name out of this form again, so the "{id=" and the closing brace
// must stay in step with it.
std::string quizLink(const std::string& quizName) {
    return "appprotocol://scene/?id=PlayGroundPage&q1={id=" + quizName + "}";
}

std::string nodeLink(const std::string& nodeKey) { return "appprotocol://page?id=" + nodeKey; }

namespace {
// Held inside a function so that it is set up on first use, whatever the order in which the
// program's statics are made.
bool& sessionsWatched() {
    static bool watched = true;
    return watched;
}
}  // namespace

// Read once, in the constructor: it decides for sessions opened later, while a session already
// open keeps the watches it has or lacks.
void GameSession::setWatched(bool watched) { sessionsWatched() = watched; }

GameSession::GameSession(const std::string& link, int width, int height) {
    QvApp::HeadlessHarness::Options options;
    options.uri = link;
    options.width = width;
    options.height = height;
    // The harness comes first because the watches attach to it, and they are put on before the two
    // steps below so that they see those frames too.
    _harness = std::make_unique<QvApp::HeadlessHarness>(options);
    if (sessionsWatched()) {
        watchLooks(*_harness);
        watchFacing(*_harness);
        watchBodies(*_harness);
        _reach = std::make_unique<ReachWatch>(*this);
        watchFlights(*_harness);
    }
    // A harness that did not start is not stepped; the session still exists, and started() tells
    // the caller.
    if (_harness->started()) _harness->step(2);
}

// The reach watch was given this session, so it goes while the harness behind the session still
// stands. The frame time belongs to the director and is put back for whoever uses it next.
GameSession::~GameSession() {
    cocos2d::Director::getInstance()->setFixedDeltaTime(kFrame);
    _reach.reset();
    _harness.reset();
}

bool GameSession::started() const { return _harness->started(); }

// Called once a whole gesture is over (tap, drag, trace or lift), not on press() or moveTo(). Does
// nothing in a session opened without watches.
void GameSession::moveMade() {
    if (_reach) _reach->moveMade();
}

// A wait is skipped over without drawing: the frames between are not looked at, and drawing them is
// most of what a row costs. The last frame of the wait is drawn.
void GameSession::skipWaiting(float seconds) {
    auto* director = cocos2d::Director::getInstance();
    director->setFixedDeltaTime(kWaitingFrame);
    // Rounded, and at least one: 1 s gives 10 frames, nine undrawn and one drawn, while 0.02 s
    // still gives one drawn frame.
    const int frames = std::max(1, static_cast<int>(seconds / kWaitingFrame + 0.5f));
    director->setDrawingSkipped(true);
    _harness->step(frames - 1);
    director->setDrawingSkipped(false);
    _harness->step();
    // Left at the waiting length, the steps that follow would run the quiz six times too fast.
    director->setFixedDeltaTime(kFrame);
}

// The condition is asked before each step and once more after the last. One that already holds
// costs no frame, and a wait of 0 s still asks once.
bool GameSession::waitUntil(const std::function<bool()>& done, float seconds) {
    // The added half rounds to the nearest frame, so a quotient such as 119.99 gives 120 and not
    // 119.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        _harness->step();
    }
    return done();
}

// Like waitUntil(), but the condition is asked every 0.1 s of quiz time. It can be noticed that
// much late, and a state shorter than a step can be missed.
bool GameSession::skipWaitingUntil(const std::function<bool()>& done, float seconds) {
    auto* director = cocos2d::Director::getInstance();
    director->setFixedDeltaTime(kWaitingFrame);
    const int frames = static_cast<int>(seconds / kWaitingFrame + 0.5f);
    bool reached = done();
    director->setDrawingSkipped(true);
    // The loop ends through its condition and not by a return, so the two director settings below
    // are put back whether or not the wait succeeded.
    for (int i = 0; i < frames && !reached; ++i) {
        _harness->step();
        reached = done();
    }
    // The next frame (or a screenshot) draws the page as the wait left it, in full.
    director->setDrawingSkipped(false);
    director->setFixedDeltaTime(kFrame);
    return reached;
}

cocos2d::Node* GameSession::waitForNode(const std::string& selectorOrName, float seconds) {
    cocos2d::Node* found = nullptr;
    // The lambda writes each look into `found`, so after a timeout it holds the null of the last
    // look.
    waitUntil([&] { return (found = find(selectorOrName)) != nullptr; }, seconds);
    return found;
}

std::vector<cocos2d::Node*> GameSession::findAll(const std::string& selectorOrName) const {
    cocos2d::Scene* scene = _harness->runningScene();
    return scene ? QvApp::Common::DomUtils::querySelectorAll(scene, selectorOrName) : std::vector<cocos2d::Node*>{};
}

// A null node gives no points, and tracePath() answers false to an empty path without adding a
// failure of its own.
std::vector<cocos2d::Vec2> GameSession::toScene(cocos2d::Node* node, const std::vector<cocos2d::Vec2>& local) {
    std::vector<cocos2d::Vec2> points;
    if (!node) return points;
    for (const cocos2d::Vec2& p : local) points.push_back(node->convertToWorldSpace(p));
    return points;
}

// Tries the selector, then the node's name, then its class and place. typeid on the dereferenced
// pointer gives the real class of the node, not Node.
std::string GameSession::describe(Node* node) {
    if (!node) return "nothing";
    std::string name = QvApp::Common::DomUtils::getSelector(node);
    if (name.empty()) name = node->getName();
    if (name.empty()) {
        const Rect box = boxOf(node);
        name = std::string("a ") + typeid(*node).name() + " at " + at(Vec2(box.getMidX(), box.getMidY()));
    }
    return "\"" + name + "\"";
}

// Gives the reason a finger cannot touch `meant` at `point`, worded to follow the step's name in
// refuse(), or "" when it can. The node itself is judged first, then what lies over it. With no
// node meant, the topmost taker of touches at the point is found and judged in its place.
std::string GameSession::unreachable(Node* meant, const Vec2& point, Touch kind) const {
    if (!inWindow(point)) {
        const Rect w = windowRect();
        return "the point " + at(point) + " is outside the window " + at(w.origin) + "+" + at(Vec2(w.size.width, w.size.height));
    }
    Node* scene = _harness->runningScene();
    if (meant) {
        if (!meant->isRunning() || !isWithin(meant, scene)) return "it is not in the running scene";
        // Walks up from the node and reports the first obstacle met, because a hidden or flattened
        // parent takes the node off the screen as surely as its own state does.
        for (Node* n = meant; n; n = n->getParent()) {
            if (!n->isVisible()) return n == meant ? "it is hidden" : "its parent " + describe(n) + " is hidden";
            if (n->getScaleX() == 0.0f || n->getScaleY() == 0.0f)
                return n == meant ? "it is scaled to nothing" : "its parent " + describe(n) + " is scaled to nothing";
        }
        if (!shows(meant)) return "it is wholly transparent";
        const Rect box = boxOf(meant);
        // Catches scales that are small but not zero: 100 points at a scale of 0.005 leave half a
        // point.
        if (box.size.width < 1.0f || box.size.height < 1.0f) return "it is scaled to nothing";
        if (!box.containsPoint(point)) return "the point " + at(point) + " is not on it";
    }
    const auto order = drawOrder(scene);
    if (!meant) {
        // A finger put down on the page touches what takes touches on top there.
        Node* top = nullptr;
        // The map has no order of its own, so the highest number has to be sought. Nodes as wide
        // as the window are passed over, or a page's own layer could be taken for the thing
        // touched.
        for (const auto& [node, index] : order)
            if ((!top || index > order.at(top)) && takesTouches(node) && !coversWindow(boxOf(node)) &&
                boxOf(node).containsPoint(point))
                top = node;
        // This goes one level deep at most, since the second call has a node and skips this part.
        if (top) return unreachable(top, point, kind);
    }
    // With nothing meant, 0 puts every node of the page above the touch.
    const int meantOrder = meant ? order.at(meant) : 0;
    // From the top down: the first node above the one meant that would take the finger.
    std::vector<std::pair<int, Node*>> above;
    for (const auto& [node, index] : order)
        if (index > meantOrder && node != meant) above.emplace_back(index, node);
    // Topmost first, so the node named in the failure is the one the finger would meet.
    std::sort(above.begin(), above.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [index, node] : above) {
        // A parent or child of the node is part of the same thing: an icon on a card does not
        // cover the card.
        if (meant && (isWithin(meant, node) || isWithin(node, meant))) continue;
        const Rect box = boxOf(node);
        if (!box.containsPoint(point)) continue;
        if (takesTouches(node)) {
            // Passed over only when no node was named. A layer as wide as the window that lies
            // over a named node does block it.
            if (!meant && coversWindow(box)) continue;  // the page's own touch surface
            std::string faded = shows(node) ? "" : " (faded, but it still takes touches)";
            return "it is covered at " + at(point) + " by " + describe(node) + ", which takes touches" + faded;
        }
        // Another piece of the same set (a sibling) drawn over this one is what a finger would pick up.
        if (meant && kind == Touch::Drag && node->getParent() == meant->getParent() && visibleChain(node) &&
            node->getDisplayedOpacity() > 0 && drawsItself(node))
            return "it is not the topmost piece at " + at(point) + ": " + describe(node) + " is drawn above it";
    }
    return "";
}

// False when either node is missing from the running scene. The order is worked out anew for each
// call, so it follows z changes made since the last one.
bool GameSession::drawnAbove(Node* upper, Node* lower) const {
    const auto order = drawOrder(_harness->runningScene());
    const auto u = order.find(upper);
    const auto l = order.find(lower);
    return u != order.end() && l != order.end() && u->second > l->second;
}

// True means the step must not be sent. The failure is not fatal and does not leave the caller, so
// the caller has to return by itself. A message reads: tap on "fixtureRight": it is hidden.
bool GameSession::refuse(const std::string& step, Node* node, const std::string& reason) const {
    if (reason.empty()) return false;
    ADD_FAILURE() << step << " " << (node ? describe(node) : std::string("on the page")) << ": " << reason;
    return true;
}

// Checks the points the finger will pass, in order. The first has no point before it, so it is
// judged only against the window; the jump limit holds only for traced paths, where neighbouring
// points are one frame apart.
std::string GameSession::unfingerable(const std::vector<Vec2>& moves, bool traced) const {
    for (size_t i = 0; i < moves.size(); ++i) {
        if (!inWindow(moves[i])) return "the finger leaves the window at " + at(moves[i]);
        if (traced && i > 0 && moves[i].distance(moves[i - 1]) > kFingerWidth)
            return "it jumps " + std::to_string(std::lround(moves[i].distance(moves[i - 1]))) + " points from " +
                   at(moves[i - 1]) + " to " + at(moves[i]) + " in one frame (a finger's width is " +
                   std::to_string(std::lround(kFingerWidth)) + ")";
    }
    return "";
}

// A node that does not turn up gives false without a failure, so the caller must check the result.
// The overload for a null node does add one.
bool GameSession::tapNode(const std::string& selectorOrName) {
    Node* node = waitForNode(selectorOrName, 2.0f);
    if (!node) return false;
    return tapNode(node);
}

bool GameSession::tapNode(Node* node) {
    if (!node) {
        ADD_FAILURE() << "tapNode: no node to tap";
        return false;
    }
    return tapAt(centreOf(node), node);
}

bool GameSession::tapAt(const Vec2& point, Node* meant) {
    if (refuse("tap on", meant, unreachable(meant, point))) return false;
    _harness->tap(point);
    // Told after the tap has been played, so a refused tap never counts as a move.
    moveMade();
    return true;
}

bool GameSession::dragInto(const std::string& piece, const std::string& hole, int moves) {
    // Only the piece is waited for. The hole is looked up after that wait and must be there by
    // then.
    Node* from = waitForNode(piece, 2.0f);
    Node* to = find(hole);
    if (!from || !to) return false;
    return dragFromTo(centreOf(from), centreOf(to), moves, from);
}

bool GameSession::dragNode(Node* piece, const Vec2& to, int moves) {
    if (!piece) {
        ADD_FAILURE() << "dragNode: no piece to drag";
        return false;
    }
    return dragFromTo(centreOf(piece), to, moves, piece);
}

bool GameSession::dragFromTo(const Vec2& from, const Vec2& to, int moves, Node* piece) {
    // Asked as a drag, which also refuses a piece with a sibling drawn over it at the point where
    // it is picked up.
    if (refuse("drag of", piece, unreachable(piece, from, Touch::Drag))) return false;
    // These two points are the whole way and not one frame's move, so the jump limit is off. The
    // window is a rectangle, so a straight line between two points in it stays in it.
    if (refuse("drag of", piece, unfingerable({from, to}, false))) return false;
    _harness->drag(from, to, moves);
    moveMade();
    return true;
}

bool GameSession::tracePath(const std::vector<Vec2>& points, int movesPerSegment, Node* on) {
    if (points.empty()) return false;
    // At least one move for each segment, or the corner points would be dropped from the path.
    const int moves = std::max(1, movesPerSegment);
    std::vector<Vec2> finger{points.front()};
    // Starts at 1 because the segment's first point is already in the list, and ends on the next
    // point exactly. Three points with 4 moves each give 1 + 2 * 4 = 9 finger positions.
    for (size_t i = 1; i < points.size(); ++i)
        for (int m = 1; m <= moves; ++m) finger.push_back(points[i - 1].lerp(points[i], static_cast<float>(m) / moves));
    if (refuse("trace on", on, unreachable(on, points.front()))) return false;
    // The whole path is judged before the finger goes down, so a refused trace leaves no touch
    // half done.
    if (refuse("trace on", on, unfingerable(finger, true))) return false;
    _harness->touchDown(finger.front());
    for (size_t i = 1; i < finger.size(); ++i) _harness->touchMove(finger[i]);
    _harness->touchUp(finger.back());
    moveMade();
    return true;
}

// Starts a gesture the caller steers by hand with moveTo() and must end with lift(). `_finger`
// holds the finger's place while it is down, and a second press is refused until it is lifted.
bool GameSession::press(const Vec2& point, Node* meant) {
    if (_finger) {
        ADD_FAILURE() << "press: the finger is already down at " << at(*_finger);
        return false;
    }
    if (refuse("press on", meant, unreachable(meant, point))) return false;
    _harness->touchDown(point);
    _finger = point;
    return true;
}

bool GameSession::moveTo(const Vec2& point) {
    if (!_finger) {
        ADD_FAILURE() << "moveTo: no finger is down";
        return false;
    }
    // One call is one frame's move, so the jump limit applies from the last place. A refused move
    // leaves the finger down where it was, and lift() is still needed.
    if (refuse("move", nullptr, unfingerable({*_finger, point}, true))) return false;
    _harness->touchMove(point);
    _finger = point;
    return true;
}

// Does nothing when no finger is down, so it can follow a press that was refused. The gesture
// counts as a move only here.
void GameSession::lift() {
    if (!_finger) return;
    _harness->touchUp(*_finger);
    _finger.reset();
    moveMade();
}

// A cast of null gives null, so a missing scene and a scene of another kind both end in nullptr,
// and currentQuiz() and currentQuizName() pass that on as null and "".
QvApp::Quiz::QuizController* GameSession::controller() const {
    auto* scene = dynamic_cast<QvApp::Scenes::QuizBaseScene*>(_harness->runningScene());
    return scene ? scene->getController() : nullptr;
}

QvApp::Quiz::QuizBaseLayer* GameSession::currentQuiz() const {
    QvApp::Quiz::QuizController* c = controller();
    return c ? c->getCurrentLayer() : nullptr;
}

std::string GameSession::currentQuizName() const {
    QvApp::Quiz::QuizBaseLayer* quiz = currentQuiz();
    return quiz ? quiz->getOwnLaunchInfo().quizName : std::string();
}

// Nothing stored, a record that cannot be parsed and a quiz not in the record all give nullopt.
// The entry is returned by value because the record lives only in this call.
std::optional<QvApp::Quiz::QuizScoreEntry> GameSession::storedScore(const std::string& quizName) const {
    const std::string text = _harness->userKey(QvApp::Quiz::QuizManager::ScoreRecordKey);
    QvApp::Quiz::AppScoreRecord record;
    if (text.empty() || !QvApp::Quiz::AppScoreRecord::parse(text, record)) return std::nullopt;
    const auto entry = record.quizList.find(quizName);
    if (entry == record.quizList.end()) return std::nullopt;
    return entry->second;
}

bool GameSession::waitForStoredScore(const std::string& quizName, int times, float seconds) {
    return skipWaitingUntil(
        [&] {
            const auto score = storedScore(quizName);
            // `times` is compared with the stored total and not with plays since the call: for a
            // quiz already stored once, waiting for the next play means asking for 2.
            return score && score->nQuizPlayed >= times;
        },
        seconds);
}

bool GameSession::screenshot(const std::string& family, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(curiola::test::binaryDir()) / "screenshots" / family;
    std::error_code ec;
    // With an error code a folder that cannot be made does not throw; the result of saving the
    // picture then tells. A folder that already exists is no error.
    std::filesystem::create_directories(folder, ec);
    return _harness->saveScreenshot((folder / (name + ".png")).string());
}

// Compares the whole text, so the sound must be given exactly as it was asked for. Sounds from
// earlier steps count until clearSounds().
bool GameSession::soundAskedFor(const std::string& idOrPath) const {
    const auto& sounds = _harness->soundsAskedFor();
    return std::find(sounds.begin(), sounds.end(), idOrPath) != sounds.end();
}

using QvApp::Quiz::AttributeBasedQuizLayer;
using QvApp::Quiz::AttributeQuizBaseSprite;

// Null when no quiz is open or the quiz is of another kind; the helpers below all test for it.
AttributeBasedQuizLayer* attributeQuiz(GameSession& s) { return dynamic_cast<AttributeBasedQuizLayer*>(s.currentQuiz()); }

// Made from two opposite corners. The smaller value and the absolute difference keep the box right
// for a mirrored node, whose corners change sides; a turned node needs cornersBox().
cocos2d::Rect screenBox(cocos2d::Node* node) {
    const cocos2d::Size size = node->getContentSize();
    const cocos2d::Vec2 a = node->convertToWorldSpace(cocos2d::Vec2::ZERO);
    const cocos2d::Vec2 b = node->convertToWorldSpace(cocos2d::Vec2(size.width, size.height));
    return cocos2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Takes all four corners, so it holds for a turned node: 100 by 100 turned by 45 degrees gives
// about 141 by 141, where two opposite corners alone would give a box of no width.
cocos2d::Rect cornersBox(cocos2d::Node* node) {
    const cocos2d::Size s = node->getContentSize();
    const cocos2d::Mat4 m = node->getNodeToWorldTransform();
    const cocos2d::Vec2 corners[4] = {m.transformPoint(cocos2d::Vec2(0, 0)), m.transformPoint(cocos2d::Vec2(s.width, 0)),
                                      m.transformPoint(cocos2d::Vec2(0, s.height)),
                                      m.transformPoint(cocos2d::Vec2(s.width, s.height))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const cocos2d::Vec2& c : corners)
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    return cocos2d::Rect(x0, y0, x1 - x0, y1 - y0);
}

std::string playedGameName() {
    const std::string uri = QvApp::Services::Navigator::getCurrentUri();
    const auto id = uri.find("{id=");
    // Skips the 4 characters of "{id=" and stops before the first "}" or "&":
    // "{id=ScratchTheItems}" gives the 15 letters between. With neither mark found the length is
    // huge, and substr stops at the end of the text.
    if (id != std::string::npos) return uri.substr(id + 4, uri.find_first_of("}&", id) - id - 4);
    return uri.empty() ? "the home page" : uri;
}

// The node's position is where its anchor point lies, in its parent's space, so the hand's anchor
// is taken as the fingertip. A null hand or one without a parent gives (0, 0).
cocos2d::Vec2 fingertipOf(cocos2d::Node* hand) {
    return hand && hand->getParent() ? hand->getParent()->convertToWorldSpace(hand->getPosition()) : cocos2d::Vec2::ZERO;
}

// Waits for the hand, then returns the thing under its fingertip. A hand that never comes gives
// null, and `fingertip` is then left untouched. The later checks add failures but do not stop, so
// a thing can be returned from a test that has already failed.
cocos2d::Node* thingTheHandShows(GameSession& s, const std::string& handName, const std::vector<cocos2d::Node*>& things,
                                 const std::string& what, float seconds, cocos2d::Node** handOut, cocos2d::Vec2* fingertip) {
    cocos2d::Node* hand = nullptr;
    if (handOut) *handOut = nullptr;
    if (!s.skipWaitingUntil([&] { return (hand = s.find(handName)) != nullptr; }, seconds)) {
        ADD_FAILURE() << what << " wait with nothing to show the child what to do";
        return nullptr;
    }
    if (handOut) *handOut = hand;
    const cocos2d::Vec2 tip = fingertipOf(hand);
    if (fingertip) *fingertip = tip;
    cocos2d::Node* pointedAt = nullptr;
    // The first match wins, so where things overlap their order in the list decides.
    for (cocos2d::Node* thing : things)
        if (!pointedAt && thing && screenBox(thing).containsPoint(tip)) pointedAt = thing;
    EXPECT_NE(pointedAt, nullptr) << "the hand points at none of " << what;
    // Passes when nothing is pointed at, since the check before has already reported that.
    EXPECT_TRUE(!pointedAt || s.drawnAbove(hand, pointedAt)) << "the hand shows behind what it points at: " << what;
    EXPECT_TRUE(hand->isVisible() && hand->getOpacity() > 0) << "the hand does not show: " << what;
    const cocos2d::Rect window(cocos2d::Director::getInstance()->getVisibleOrigin(), cocos2d::Director::getInstance()->getVisibleSize());
    const cocos2d::Rect box = screenBox(hand);
    EXPECT_TRUE(window.containsPoint(box.origin) && window.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY())))
        << "the hand runs out of the window: " << what;
    return pointedAt;
}

// Tries 25 points on the node, the middle first, for one where a tap reaches it and nothing else
// clickable lies there. `point` is written only when the answer is true.
bool clearPointOn(GameSession& s, cocos2d::Node* node, cocos2d::Vec2* point) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz || !node) return false;
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    // Keeps 4 points from the left, right and bottom edges and 40 from the top: in a window 480
    // high, y runs from 4 to 440.
    const cocos2d::Rect screen(origin.x + 4, origin.y + 4, visible.width - 8, visible.height - 44);
    const cocos2d::Rect box = screenBox(node);
    // Moves outward from the middle. On a box 100 by 100 at the origin the first points are (50,
    // 50), (30, 50) and (70, 50); the next row tried is at 30.
    for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
        for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            const cocos2d::Vec2 p(box.origin.x + fx * box.size.width, box.origin.y + fy * box.size.height);
            if (!screen.containsPoint(p)) continue;
            bool covered = false;
            for (cocos2d::Node* other : quiz->sprites) {
                auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(other);
                // Sprites that are hidden, not clickable or already taken off the page cannot
                // catch the tap, so they do not rule out a point.
                if (!sprite || other == node || !sprite->clickable || !sprite->isVisible() || !sprite->getParent()) continue;
                // No drawing order is asked here: a clickable sprite's box rules the point out
                // even when it lies beneath. This also spares the slower walk of the whole scene
                // in unreachable().
                if (screenBox(other).containsPoint(p)) {
                    covered = true;
                    break;
                }
            }
            if (!covered && s.unreachable(node, p).empty()) {
                *point = p;
                return true;
            }
        }
    }
    return false;
}

// Returns one line for each fault found, or "" when the texts are well placed or no scene runs.
// One text can give several lines, as each check is made by itself.
std::string textsOutOfPlace(GameSession& s) {
    std::ostringstream out;
    cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene();
    if (!scene) return "";
    // Two points may stick out on any side before it counts as a fault, which leaves room for
    // rounding.
    const float slack = 2.0f;
    auto inside = [slack](const Rect& inner, const Rect& outer) {
        return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
               inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
    };
    auto where = [](const Rect& r) {
        std::ostringstream b;
        b << "(" << std::lround(r.getMinX()) << ".." << std::lround(r.getMaxX()) << ", " << std::lround(r.getMinY())
          << ".." << std::lround(r.getMaxY()) << ")";
        return b.str();
    };
    // Looked up under both selectors, such as "homeButton" and "disabledhomeButton", because a
    // disabled button covers a text just as well.
    std::vector<Node*> buttons;
    for (const std::string name : {"homeButton", "nextButton", "hintButton"})
        for (const std::string& selector : {name, "disabled" + name})
            for (Node* button : s.findAll(selector))
                if (visibleChain(button) && shows(button)) buttons.push_back(button);
    // Tappable boxes painted in a colour of their own: one drawn above a text hides it.
    std::vector<Node*> boxes;
    std::function<void(Node*)> findBoxes = [&](Node* node) {
        if (!node->isVisible()) return;
        for (Node* child : node->getChildren()) findBoxes(child);
        if (dynamic_cast<QvApp::Controls::div*>(node) && node->getDisplayedOpacity() > 0 && takesTouches(node))
            boxes.push_back(node);
    };
    findBoxes(scene);
    // The walk is spared when there is no box to compare. Nothing then reads the empty map, as the
    // loop over the boxes does not run.
    const auto order = boxes.empty() ? std::unordered_map<Node*, int>() : drawOrder(scene);
    std::function<void(Node*)> visit = [&](Node* node) {
        if (!node->isVisible()) return;
        for (Node* child : node->getChildren()) visit(child);
        auto* label = dynamic_cast<cocos2d::Label*>(node);
        if (!label || label->getString().empty() || label->getDisplayedOpacity() == 0) return;
        const Rect text = boxOf(label);
        if (text.size.width <= 0 || text.size.height <= 0) return;
        const std::string name = "\"" + label->getString() + "\" " + where(text);
        if (!inside(text, windowRect())) out << name << " runs out of the window\n";
        // A line's box holds its font's leading above and below the letters: the letters are what
        // must lie on the picture.
        const Rect letters(text.getMinX(), text.getMinY() + 0.1f * text.size.height, text.size.width,
                           0.8f * text.size.height);
        // The picture it is written on: the nearest picture under it that holds it (a word may
        // stand below its card's inner box, on the card); none holding it is a fault.
        cocos2d::Sprite* nearest = nullptr;
        bool held = false;
        // Climbs until a picture holds the letters. A small inner picture that does not is passed
        // over for a larger one further up.
        for (Node* n = label->getParent(); n && !held; n = n->getParent()) {
            auto* picture = dynamic_cast<cocos2d::Sprite*>(n);
            // Only a picture that shows: not a holder that draws nothing of its own (no texels in
            // its rectangle) and not one made wholly transparent.
            if (!picture || dynamic_cast<cocos2d::Label*>(n) || !picture->getTexture() ||
                picture->getContentSize().width <= 0 || picture->getDisplayedOpacity() == 0 ||
                picture->getTextureRect().size.width <= 0 || picture->getTextureRect().size.height <= 0)
                continue;
            // Kept for the message only: it names the closest picture when none holds the text. A
            // text with no picture above it leaves this null and is not reported.
            if (!nearest) nearest = picture;
            held = inside(letters, boxOf(picture));
        }
        if (nearest && !held)
            out << name << " runs off its picture " << GameSession::describe(nearest) << " " << where(boxOf(nearest)) << "\n";
        // An overlap is enough here, whichever is drawn on top, unless the text belongs to the
        // button itself.
        for (Node* button : buttons)
            if (!isWithin(label, button) && boxOf(button).intersectsRect(text))
                out << name << " lies under the " << GameSession::describe(button) << " " << where(boxOf(button)) << "\n";
        // A box hides a text only when it is drawn later and neither holds the other; the letters
        // are compared, so touching the empty leading is no fault.
        for (Node* box : boxes)
            if (!isWithin(label, box) && !isWithin(box, label) && order.at(box) > order.at(label) &&
                boxOf(box).intersectsRect(letters))
                out << name << " is hidden by " << GameSession::describe(box) << " " << where(boxOf(box)) << "\n";
    };
    visit(scene);
    return out.str();
}

// Only compares pointers and never follows `node`, so it can be asked about a node before anything
// else is done with it.
bool isPending(GameSession& s, cocos2d::Node* node) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    return quiz && std::find(quiz->pendingSolutions.begin(), quiz->pendingSolutions.end(), node) != quiz->pendingSolutions.end();
}

// Taps pending answers one at a time until none is left. A round with a tap counts as one frame
// although it also waits out `pause`, so `seconds` bounds the rounds and not the time spent. An
// empty selector means whatever the quiz holds as pending.
bool tapPendingAnswers(GameSession& s, const std::string& selector, float pause, float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        // Fetched anew in each round, because a tap may have ended the quiz or brought another. No
        // attribute quiz counts as nothing left to answer.
        AttributeBasedQuizLayer* quiz = attributeQuiz(s);
        if (!quiz || quiz->pendingSolutions.empty()) return true;
        bool tapped = false;
        // A copy, so a tap that changes the quiz's own list does not upset the loop over it.
        const std::vector<cocos2d::Node*> nodes = selector.empty() ? quiz->pendingSolutions : s.findAll(selector);
        for (cocos2d::Node* node : nodes) {
            cocos2d::Vec2 p;
            if (!isPending(s, node) || !clearPointOn(s, node, &p)) continue;
            s.tapAt(p, node);
            tapped = true;
            // One tap a round: the answers may have changed, so the list is built again before the
            // next.
            break;
        }
        if (tapped)
            s.wait(pause);
        else
            s.step();
    }
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    // The last step may have settled the last answer after the loop's final look, so it is asked
    // once more.
    return !quiz || quiz->pendingSolutions.empty();
}

}  // namespace curiola::games
