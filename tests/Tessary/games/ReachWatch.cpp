/*
 * After each move in a played game this waits for the picture to settle, then raises test failures
 * for pieces a child could not reach. A move reported through moveMade starts a clock that onFrame
 * advances; onFrame first notes the boxes of the pieces still to move and later calls look on a
 * drawn frame. The judging compares the two moments, so a piece still travelling is passed over.
 * Both moments take their pieces from piecesStillToMove, which joins the quiz's own lists with
 * whatever the registered finders add. The window's edges are judged separately, from the pixels
 * in the framebuffer.
 */
#include "ReachWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameSteps.h"
#include "2d/Label.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Utils.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "schema/AttributeSpriteSchema.h"
#include "platform/GLView.h"

namespace curiola::games {

namespace {

constexpr float kSampleAfter = 0.4f;  // seconds after the lift: the boxes are noted
constexpr float kLookAfter = 0.8f;    // and looked at again; a piece whose box did not change is at rest

// The list is built on first call, so a finder can be registered from another file's static
// initialiser whatever order the files are initialised in.
std::vector<PieceFinder>& finders() {
    static std::vector<PieceFinder> all;
    return all;
}

// The text also serves as the test for rest: edges are rounded to whole units, so a shift from
// 10.2 to 10.4 reads as no movement.
std::string describeBox(const cocos2d::Rect& r) {
    return "(" + std::to_string(std::lround(r.getMinX())) + ".." + std::to_string(std::lround(r.getMaxX())) + ", " +
           std::to_string(std::lround(r.getMinY())) + ".." + std::to_string(std::lround(r.getMaxY())) + ")";
}

// Both sides are tested before multiplying: boxes apart in both directions, say w = -3 and h = -4,
// would otherwise give an area of 12.
float overlapArea(const cocos2d::Rect& a, const cocos2d::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0.0f;
}

void collect(cocos2d::Node* node, std::set<cocos2d::Node*>& out) {
    out.insert(node);
    for (cocos2d::Node* child : node->getChildren()) collect(child, out);
}

}  // namespace

// Walks up first, since a hidden or zero-scaled ancestor hides everything below it, then down for
// one sprite or label that is not fully transparent. The node must not be null. Position is not
// considered: a node outside the window can still count as showing.
bool showsOnScreen(cocos2d::Node* node) {
    for (cocos2d::Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getScaleX() == 0.0f || n->getScaleY() == 0.0f) return false;
    std::vector<cocos2d::Node*> open = {node};
    while (!open.empty()) {
        cocos2d::Node* n = open.back();
        open.pop_back();
        if (!n->isVisible()) continue;
        if (n->getDisplayedOpacity() > 0 && (dynamic_cast<cocos2d::Sprite*>(n) || dynamic_cast<cocos2d::Label*>(n)))
            return true;
        for (cocos2d::Node* child : n->getChildren()) open.push_back(child);
    }
    return false;
}

void addPieceFinder(PieceFinder finder) { finders().push_back(std::move(finder)); }

// Gives each piece once, even when it is both a pending solution and a draggable sprite. The
// completion check covers only the quiz's own lists; the finders run whenever there is a scene.
std::vector<cocos2d::Node*> piecesStillToMove(GameSession& s) {
    std::vector<cocos2d::Node*> out;
    auto add = [&](cocos2d::Node* node) {
        if (node && node->getParent() && std::find(out.begin(), out.end(), node) == out.end() && showsOnScreen(node))
            out.push_back(node);
    };
    // Once the round is over (its last answer taken), what it still shows waits for nothing.
    if (QvApp::Quiz::AttributeBasedQuizLayer* quiz = attributeQuiz(s); quiz && !quiz->completionStarted) {
        for (cocos2d::Node* node : quiz->pendingSolutions) {
            const auto* record = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(node);
            if (record && record->isHole) continue;  // a hole stays where it is; its pieces are offered below
            add(node);
        }
        for (cocos2d::Node* node : quiz->sprites)
            if (auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(node); sprite && sprite->draggable && !sprite->done)
                add(node);
    }
    if (cocos2d::Scene* scene = s.harness().runningScene()) {
        std::vector<cocos2d::Node*> found;
        for (const PieceFinder& finder : finders()) finder(scene, found);
        for (cocos2d::Node* node : found) add(node);
    }
    return out;
}

// Reports an edge only when every judged pixel of its strip is blank. The result is also empty
// without a view or when the window is too small to hold two strips side by side, and a failed
// read returns just the bands found so far.
std::vector<std::string> undrawnBands(int depth) {
    std::vector<std::string> out;
    cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    if (!view) return out;
    const int w = static_cast<int>(view->getFrameSize().width), h = static_cast<int>(view->getFrameSize().height);
    if (w <= depth * 2 || h <= depth * 2) return out;
    const cocos2d::Color4F clear = cocos2d::Director::getInstance()->getClearColor();
    // The clear colour is held as 0 to 1, hence the 255. A clear channel of 0.5 becomes 127.5, so
    // values 126 to 129 match it.
    auto blank = [&](const unsigned char* p) {
        const bool black = p[0] <= 8 && p[1] <= 8 && p[2] <= 8;
        const bool cleared = std::abs(p[0] - clear.r * 255) <= 2 && std::abs(p[1] - clear.g * 255) <= 2 &&
                             std::abs(p[2] - clear.b * 255) <= 2;
        return black || cleared;
    };
    const struct {
        const char* edge;
        int x, y, width, height;  // the strip, bottom-left origin, in frame pixels
    } strips[] = {{"top", 0, h - depth, w, depth}, {"bottom", 0, 0, w, depth}, {"left", 0, 0, depth, h}, {"right", w - depth, 0, depth, h}};
    // The buttons standing at the edges are no part of the page: a band black beside them is as
    // undrawn as a whole one. Their boxes in frame pixels are left out of the bands.
    std::vector<cocos2d::Rect> buttons;
    const cocos2d::Rect& port = view->getViewPortRect();
    if (cocos2d::Scene* scene = cocos2d::Director::getInstance()->getRunningScene())
        for (const char* name : {"homeButton", "nextButton", "hintButton", "disabledhomeButton", "disablednextButton", "activityNavigationBack"})
            for (cocos2d::Node* node : QvApp::Common::DomUtils::querySelectorAll(scene, name))
                if (showsOnScreen(node)) {
                    const cocos2d::Rect b = screenBox(node);
                    // Scene units become frame pixels by scaling and then adding the viewport's
                    // origin: with origin 100 and scale 2, x = 30 lands on pixel 160.
                    buttons.emplace_back(port.origin.x + b.origin.x * view->getScaleX(), port.origin.y + b.origin.y * view->getScaleY(),
                                         b.size.width * view->getScaleX(), b.size.height * view->getScaleY());
                }
    std::vector<unsigned char> rgba;
    for (const auto& strip : strips) {
        if (!cocos2d::utils::readFramebuffer(strip.x, strip.y, strip.width, strip.height, &rgba)) return out;
        bool allBlank = true;
        size_t judged = 0;
        for (size_t i = 0; allBlank && i + 3 < rgba.size(); i += 4) {
            // Four bytes make a pixel, and rows run from the strip's bottom: in a strip 10 wide,
            // pixel 23 is column 3 of row 2. The added half takes the pixel's centre.
            const int n = static_cast<int>(i / 4);
            const cocos2d::Vec2 at(static_cast<float>(strip.x + n % strip.width) + 0.5f, static_cast<float>(strip.y + n / strip.width) + 0.5f);
            if (std::any_of(buttons.begin(), buttons.end(), [&](const cocos2d::Rect& b) { return b.containsPoint(at); })) continue;
            ++judged;
            allBlank = blank(&rgba[i]);
        }
        // A strip wholly covered by buttons leaves allBlank true with nothing judged, so the count
        // keeps it from being reported.
        if (allBlank && judged > 0)
            out.push_back("a band of the window's " + std::string(strip.edge) + " edge " + std::to_string(depth) +
                          " pixels deep shows no picture (flat black)");
    }
    return out;
}

// The callback holds this object's address, so the destructor has to unregister it. The frame size
// is noted here for look to tell whether the window has changed shape since.
ReachWatch::ReachWatch(GameSession& session) : _session(session) {
    _watcher = session.harness().addFrameWatcher([this](QvApp::HeadlessHarness&) { onFrame(); });
    if (auto* view = cocos2d::Director::getInstance()->getOpenGLView()) _frame = view->getFrameSize();
}

ReachWatch::~ReachWatch() { _session.harness().removeFrameWatcher(_watcher); }

// A further move before the look restarts the wait and discards the sample, so quick moves are
// judged once, after the last.
void ReachWatch::moveMade() {
    _pending = true;
    _sampled = false;
    _elapsed = 0.0f;
}

void ReachWatch::onFrame() {
    if (!_pending) return;
    _elapsed += cocos2d::Director::getInstance()->getDeltaTime();
    cocos2d::Scene* scene = _session.harness().runningScene();
    // The remembered pieces belong to the scene they were seen in, so they are dropped when
    // another one runs.
    if (scene != _scene) {
        _seen.clear();
        _scene = scene;
    }
    if (!_sampled && _elapsed >= kSampleAfter) {
        _sample.clear();
        for (cocos2d::Node* piece : piecesStillToMove(_session)) _sample.emplace_back(piece, describeBox(screenBox(piece)));
        _sampled = true;
    }
    // The look reads pixels, so it waits for a frame that is really drawn; skipped frames still
    // advance the clock. With frames of 0.25 s the sample falls at 0.5 s and the look at 1.0 s.
    if (_elapsed >= kLookAfter && !cocos2d::Director::getInstance()->isDrawingSkipped()) {
        _pending = false;
        look();
    }
}

void ReachWatch::look() {
    GameSession& s = _session;
    cocos2d::Scene* scene = s.harness().runningScene();
    if (!scene) return;
    const std::string game = playedGameName();
    auto fail = [&](const std::string& key, const std::string& message) {
        // Each key is reported once, however many moves repeat the fault. Piece keys leave out the
        // position, so the same trouble at a new spot stays quiet. The failure is non-fatal and
        // the play goes on.
        if (!_reported.insert(key).second) return;
        ADD_FAILURE() << game << ": " << message << " after a move";
    };
    // A window that changed its shape while the game plays shows the page whole as it was laid out,
    // with bands beside it, until the game lays itself out again: its edges are not judged.
    auto* view = cocos2d::Director::getInstance()->getOpenGLView();
    if (!view || view->getFrameSize().equals(_frame))
        for (const std::string& band : undrawnBands()) fail(band, band);

    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size v = cocos2d::Director::getInstance()->getVisibleSize();
    // Half a unit of slack on each side absorbs rounding: with the origin at 0, a piece starting
    // at -0.3 is still inside.
    const cocos2d::Rect window(o.x - 0.5f, o.y - 0.5f, v.width + 1.0f, v.height + 1.0f);
    std::vector<std::pair<std::string, cocos2d::Rect>> buttons;
    for (const char* name : {"homeButton", "nextButton", "hintButton", "disabledhomeButton", "disablednextButton", "activityNavigationBack"})
        for (cocos2d::Node* node : s.findAll(name))
            if (showsOnScreen(node)) buttons.emplace_back(name, screenBox(node));

    const std::vector<cocos2d::Node*> pieces = piecesStillToMove(s);
    // Pieces remembered from earlier moves may have been destroyed since. Their addresses are
    // looked up among the scene's present nodes before anything dereferences them.
    std::set<cocos2d::Node*> alive;
    collect(scene, alive);
    // Pieces from earlier moves that no longer wait, but still show, can cover a waiting one, so
    // they join the possible covers.
    std::vector<cocos2d::Node*> others = pieces;
    for (cocos2d::Node* seen : _seen)
        if (alive.count(seen) && std::find(others.begin(), others.end(), seen) == others.end() && showsOnScreen(seen))
            others.push_back(seen);
    _seen.insert(pieces.begin(), pieces.end());

    for (cocos2d::Node* piece : pieces) {
        const cocos2d::Rect box = screenBox(piece);
        // A piece that appeared after the sample has no noted box, so it is not judged for this
        // move.
        const bool atRest = std::any_of(_sample.begin(), _sample.end(), [&](const auto& noted) {
            return noted.first == piece && noted.second == describeBox(box);
        });
        if (!atRest || !box.intersectsRect(window)) continue;  // on its way, or waiting off the screen
        const std::string name = GameSession::describe(piece);
        const std::string where = " at " + describeBox(box);
        if (!window.containsPoint(box.origin) || !window.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY())))
            fail(name + "window", "the piece " + name + where + " runs off the window " + describeBox(window));
        for (const auto& [button, b] : buttons) {
            const float w = std::min(box.getMaxX(), b.getMaxX()) - std::max(box.getMinX(), b.getMinX());
            const float h = std::min(box.getMaxY(), b.getMaxY()) - std::max(box.getMinY(), b.getMinY());
            // An overlap of up to 2 units in either direction is tolerated, so a piece merely
            // touching a button passes.
            if (w > 2.0f && h > 2.0f) fail(name + button, "the piece " + name + where + " lies under the " + button + " at " + describeBox(b));
        }
        const float area = box.size.width * box.size.height;
        // A piece standing on the place it goes to (a frog on its leaf) does not hide that place.
        const auto* record = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(piece);
        for (cocos2d::Node* other : others) {
            if (other == piece || area <= 0) continue;
            if (record && std::find(record->peers.begin(), record->peers.end(), other) != record->peers.end()) continue;
            // Each cover is weighed alone: a piece of 100 by 80 is reported when a single node
            // drawn above it overlaps more than 4000 of its 8000 square units.
            if (overlapArea(box, screenBox(other)) <= 0.5f * area || !s.drawnAbove(other, piece)) continue;
            fail(name + "under" + GameSession::describe(other), "the piece " + name + where + " lies hidden under " +
                                                                    GameSession::describe(other) + " at " +
                                                                    describeBox(screenBox(other)));
        }
    }
}

}  // namespace curiola::games
