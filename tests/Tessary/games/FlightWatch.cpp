#include "FlightWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "GameSteps.h"
#include "HeadlessHarness.h"
#include "ReachWatch.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizController.h"
#include "schema/AttributeSpriteSchema.h"
#include "math/Mat4.h"
#include "renderer/Texture2D.h"
#include "framework/QuizBaseScene.h"

namespace curiola::games {

namespace {

using cocos2d::Node;
using cocos2d::Rect;
using cocos2d::Vec2;

constexpr float kSampleSeconds = 1.0f / 15.0f;
constexpr float kFollowed = 6.0f;          // after the lift, a touched thing is followed this long
constexpr float kLeastFlight = 12.0f;      // points from where it was touched: it flies
constexpr float kStillMove = 1.5f;         // points in a sample: it stands
constexpr float kComesToRest = 1.0f;       // standing this long, it has stopped
constexpr float kWaitsInMidAir = 1.5f;     // stopped over nothing, in sight, this much longer: a fault
constexpr float kJumpShare = 1.0f / 3.0f;  // of the window's width in one sample: put elsewhere, not flown
constexpr uint8_t kShows = 26;             // opacity under which a sprite is not followed from a touch
// A thing that fades or shrinks on its way has ended where it is no longer plain to see: under this
// share of its opacity at the touch, or of its area at the touch (half across).
constexpr float kFaded = 0.4f;
constexpr float kShrunk = 0.25f;
constexpr float kAskedOut = 1.5f;          // every asked answer out of the window this long: a fault
constexpr float kAskedLook = 0.25f;        // the pending answers are looked at this often

Rect windowBox() {
    auto* director = cocos2d::Director::getInstance();
    return Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

float areaInside(const Rect& box, const Rect& window) {
    const float w = std::min(box.getMaxX(), window.getMaxX()) - std::max(box.getMinX(), window.getMinX());
    const float h = std::min(box.getMaxY(), window.getMaxY()) - std::max(box.getMinY(), window.getMinY());
    return w > 0 && h > 0 ? w * h : 0.0f;
}

Vec2 middle(const Rect& box) { return Vec2(box.getMidX(), box.getMidY()); }

// The picture's path in the pack ("" for a texture made in memory or no file of the pack).
std::string picturePath(Node* node) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    cocos2d::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture) return "";
    const std::string& file = texture->getPath();
    for (const char* cls : {"/ipadhd/", "/ipad/", "/iphone/"}) {
        const auto at = file.rfind(cls);
        if (at != std::string::npos) return file.substr(at + std::char_traits<char>::length(cls));
    }
    return file;
}

// One picture whatever frame of its animation it shows: the path without its extension and its
// trailing number ("cow_frame_6.png" and "cow_frame_1.png" are one picture).
std::string pictureStem(const std::string& path) {
    std::string stem = path.substr(0, path.rfind('.'));
    while (!stem.empty() && (std::isdigit(static_cast<unsigned char>(stem.back())) || stem.back() == '_')) stem.pop_back();
    return stem;
}

// One picture in two states: the same stem, or one stem and the same with a word after it (a face
// that blinks: "octopus.png" and "octopus_blink.png").
bool samePicture(const std::string& a, const std::string& b) {
    const std::string x = pictureStem(a), y = pictureStem(b);
    if (x == y) return true;
    const std::string& shorter = x.size() < y.size() ? x : y;
    const std::string& longer = x.size() < y.size() ? y : x;
    return !shorter.empty() && longer.compare(0, shorter.size(), shorter) == 0 && longer[shorter.size()] == '_';
}

// A picture made to move: its frames are numbered, and another numbered picture may follow it (a
// figure's idle frames, then its falling frames).
bool framed(const std::string& path) {
    const std::string name = path.substr(0, path.rfind('.'));
    return !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()));
}

std::string at(const Vec2& p) {
    std::ostringstream out;
    out << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
    return out.str();
}

// Whether a thing with the box `thing` rests on a picture with the box `under`: that picture's top
// edge runs through the thing's lower half or just under its bottom, below its middle (a boat on
// the water, a box on a belt, a cone on its stand), not over it from above.
bool restsOn(const Rect& thing, const Rect& under) {
    const float touching = std::max(4.0f, 0.1f * thing.size.height);
    return under.getMinX() <= thing.getMidX() && thing.getMidX() <= under.getMaxX() &&
           under.getMinY() < thing.getMinY() && under.getMaxY() >= thing.getMinY() - touching &&
           under.getMaxY() <= thing.getMidY();
}

// Whether `ancestor`, a parent of `node` at some depth, is drawn after it: the branch that holds the
// node lies below the ancestor's own picture (a negative local order), as a thing put into a box
// behind the box's front.
bool drawnOver(Node* ancestor, Node* node) {
    Node* branch = node;
    while (branch && branch->getParent() != ancestor) branch = branch->getParent();
    return branch && branch->getLocalZOrder() < 0;
}

bool showsChain(Node* node) {
    for (Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// One sprite the finger went down on, followed from the lift.
struct Track {
    Node* node = nullptr;
    Node* parent = nullptr;
    std::vector<Node*> holders;  // its parents at the touch (compared, never read)
    std::string picture;  // at the touch
    Vec2 start;           // its middle on the screen at the touch: its home
    Vec2 inParent;        // its position in its parent at the touch
    Vec2 from;            // where it was at the lift (a carried piece's flight starts where it was let go)
    bool fromSet = false;
    float area = 0.0f;    // its area on the screen at the touch
    float opacity = 0.0f; // as drawn, at the touch
    float lifted = -1.0f; // the clock at the lift; < 0 while the finger is down
    Vec2 last;
    Rect lastBox;
    bool flying = false;
    float stillSince = -1.0f;
    bool swapReported = false;
    // What it rests on at the lift and moves with (a belt, a tray that slides): the carrier's own
    // travel since is not the thing's flight.
    Node* carrier = nullptr;
    Vec2 carrierAt;
    Vec2 carried;
    Vec2 carrierStep;  // the carrier's last move in a sample: off its end, a thing carried on keeps it
    // Its arrival among its parent's children when the flight began: a sprite freed and another
    // made in the same memory and put in the same place (a tray filled anew) arrives anew.
    uint64_t arrival = 0;
};

struct Watch {
    float clock = 0.0f;
    float sinceSample = 0.0f;
    float sinceAsked = 0.0f;
    float askedOutSince = -1.0f;
    cocos2d::Scene* lastScene = nullptr;
    std::vector<Track> tracks;
    std::set<std::string> reported;

    void fail(const std::string& key, const std::string& message) {
        if (!reported.insert(playedGameName() + " " + key).second) return;
        ADD_FAILURE() << playedGameName() << ": " << message;
    }
    void fingerDown(const Vec2& point);
    void fingerUp();
    void sample(cocos2d::Scene* scene);
    void lookAtTheAsked(cocos2d::Scene* scene);
    // Whether a thing whose flight ended with `box` is in a place: over another picture, back where
    // it was touched, or out of the window.
    // A thing no longer in the scene (`there` false) is judged by its parents at the touch.
    bool placed(cocos2d::Scene* scene, const Track& t, const Rect& box, bool there = true) const;
    // The picture the thing with `box` rests on, or null.
    Node* carrierOf(cocos2d::Scene* scene, const Track& t, const Rect& box) const;
};

void Watch::fingerDown(const Vec2& point) {
    auto* director = cocos2d::Director::getInstance();
    cocos2d::Scene* scene = director->getRunningScene();
    if (!scene) return;
    const float quarter = 0.25f * director->getVisibleSize().width * director->getVisibleSize().height;
    std::function<void(Node*)> visit = [&](Node* node) {
        if (!node->isVisible()) return;
        if (dynamic_cast<cocos2d::Sprite*>(node) && node->getDisplayedOpacity() >= kShows) {
            const Rect box = cornersBox(node);
            const float area = box.size.width * box.size.height;
            const std::string picture = picturePath(node);
            if (box.containsPoint(point) && area > 0 && area < quarter && !picture.empty()) {
                // Touched again before its last flight was judged: a new flight starts from here.
                tracks.erase(std::remove_if(tracks.begin(), tracks.end(), [node](const Track& t) { return t.node == node; }),
                             tracks.end());
                {
                    Track t;
                    t.node = node;
                    t.parent = node->getParent();
                    for (Node* n = t.parent; n; n = n->getParent()) t.holders.push_back(n);
                    t.inParent = node->getPosition();
                    t.picture = picture;
                    t.start = middle(box);
                    t.area = area;
                    t.opacity = node->getDisplayedOpacity();
                    t.last = t.start;
                    t.lastBox = box;
                    tracks.push_back(t);
                }
            }
        }
        for (Node* child : node->getChildren()) visit(child);
    };
    visit(scene);
}

void Watch::fingerUp() {
    for (Track& t : tracks)
        if (t.lifted < 0) t.lifted = clock;
}

bool Watch::placed(cocos2d::Scene* scene, const Track& t, const Rect& box, bool there) const {
    const Rect window = windowBox();
    const float area = box.size.width * box.size.height;
    if (area <= 0 || areaInside(box, window) < 0.5f * area) return true;
    const Vec2 centre = middle(box);
    if (centre.distance(t.start) <= 0.5f * std::max(box.size.width, box.size.height)) return true;
    // Set down as big as the ground itself (half the window high or wide: a chosen tree standing
    // on the snow to be decorated): it is a part of the scene now, standing on it, not a thing in the air.
    if (box.size.width >= 0.5f * window.size.width || box.size.height >= 0.5f * window.size.height) return true;
    // A part of the picture that carries it that never moved on it (a gear on its machine's bar,
    // carried with the machine) is in its place on that picture.
    const bool part = there && t.node->getParent() == t.parent && t.node->getPosition().distance(t.inParent) < kStillMove;
    // Over another picture: a small one (the background, the sea, a strip of waves is no place), or
    // one the quiz keeps as a hole for pieces, however big (a bin as high as the window); or resting
    // on one of any size (a boat on the water); or inside one it was put into after the touch (a box
    // stowed in a truck, a decoration hung on the tree), or one drawn over it (a box it sank into,
    // behind the box's front). Otherwise a carrier is no place: a thing hanging from another that
    // waits in mid-air waits with it.
    bool over = false;
    std::function<void(Node*)> visit = [&](Node* node) {
        if (over || !node->isVisible() || node == t.node) return;
        const auto* record = dynamic_cast<cocos2d::Sprite*>(node) ? QvApp::Quiz::AttributeBasedQuizLayer::getSchema(node) : nullptr;
        // A hole drawn by what it holds (a see-through bin drawn as its coloured outline) shows too.
        const bool hole = record && record->isHole && (node->getDisplayedOpacity() >= kShows || !node->getChildren().empty());
        if (dynamic_cast<cocos2d::Sprite*>(node) && (hole || node->getDisplayedOpacity() >= kShows)) {
            const Rect other = cornersBox(node);
            const bool ground = !hole && (other.size.width >= 0.5f * window.size.width || other.size.height >= 0.5f * window.size.height);
            const bool heldAtTouch = std::find(t.holders.begin(), t.holders.end(), node) != t.holders.end();
            bool mine = !there && heldAtTouch;
            for (Node* n = there ? t.node->getParent() : nullptr; n && !mine; n = n->getParent()) mine = n == node;
            const bool carrier = mine && there && (!heldAtTouch || drawnOver(node, t.node) || (part && node == t.parent));
            if (other.size.width > 0 && (!mine || carrier))
                over = (!ground && (other.containsPoint(centre) || (carrier && part && other.intersectsRect(box)))) ||
                       (!mine && restsOn(box, other));
        }
        for (Node* child : node->getChildren()) visit(child);
    };
    visit(scene);
    return over;
}

Node* Watch::carrierOf(cocos2d::Scene* scene, const Track& t, const Rect& box) const {
    Node* carrier = nullptr;
    float top = 0.0f;
    std::function<void(Node*)> visit = [&](Node* node) {
        if (!node->isVisible() || node == t.node) return;
        if (dynamic_cast<cocos2d::Sprite*>(node) && node->getDisplayedOpacity() >= kShows &&
            std::find(t.holders.begin(), t.holders.end(), node) == t.holders.end()) {
            const Rect other = cornersBox(node);
            if (restsOn(box, other) && (!carrier || other.getMaxY() > top)) carrier = node, top = other.getMaxY();
        }
        for (Node* child : node->getChildren()) visit(child);
    };
    visit(scene);
    return carrier;
}

void Watch::sample(cocos2d::Scene* scene) {
    if (scene != lastScene) {
        tracks.clear();
        lastScene = scene;
        askedOutSince = -1.0f;
    }
    lookAtTheAsked(scene);
    if (tracks.empty()) return;
    // Which followed sprites are still in the scene (a freed one's address is never read).
    std::unordered_map<Node*, bool> found;
    for (const Track& t : tracks) {
        found.emplace(t.node, false);
        if (t.carrier) found.emplace(t.carrier, false);
    }
    std::function<void(Node*)> visit = [&](Node* node) {
        const auto f = found.find(node);
        if (f != found.end()) f->second = true;
        for (Node* child : node->getChildren()) visit(child);
    };
    visit(scene);
    const Rect window = windowBox();
    std::vector<Track> kept;
    for (Track& t : tracks) {
        const bool there = found[t.node];
        if (t.lifted < 0) {
            if (there) kept.push_back(t);
            continue;
        }
        // Gone: taken away, hidden, faded or shrunk to nothing. Where it was last seen is where it ended.
        Rect box;
        bool shows = false;
        if (there) {
            // Another picture under another parent, or arrived anew under the same one since the
            // flight began: another thing now, not this one changed.
            const bool another = !samePicture(picturePath(t.node), t.picture);
            if (another && (t.node->getParent() != t.parent || (t.fromSet && t.node->getOrderOfArrival() != t.arrival))) continue;
            box = cornersBox(t.node);
            // Shrunk small but still drawn and on its way (made the size it has inside the box it
            // goes into), it is followed on: it has vanished only where it stops or is gone.
            const float area = box.size.width * box.size.height;
            const bool onItsWay = area > 0 && middle(box).distance(t.last) >= kStillMove;
            shows = showsChain(t.node) && t.node->getDisplayedOpacity() >= kFaded * t.opacity &&
                    (area >= kShrunk * t.area || (t.fromSet && onItsWay));
        }
        if (!shows) {
            // Popped or burst within its own size of where the finger let it go, or come to rest and
            // then gone where it rests (a caught fish reeled up to the boat): it ended there, in sight
            // of the child. One that vanishes while still on its way has not reached its place.
            const Vec2 let = t.fromSet ? t.from : t.start;
            const bool endedThere = t.stillSince >= 0 ||
                                    middle(t.lastBox).distance(let) <= std::max(t.lastBox.size.width, t.lastBox.size.height);
            if (t.flying && !endedThere && !placed(scene, t, t.lastBox, there))
                fail(t.picture + " vanishes", "the touched picture " + t.picture + " flew from " + at(t.start) +
                                                  " and vanished in mid-air at " + at(middle(t.lastBox)) +
                                                  ", over no picture it could go into");
            continue;
        }
        const Vec2 centre = middle(box);
        if (!t.fromSet) {
            t.from = t.last = centre, t.fromSet = true;
            t.arrival = t.node->getOrderOfArrival();
            t.carrier = carrierOf(scene, t, box);
            if (t.carrier) t.carrierAt = middle(cornersBox(t.carrier));
        }
        if (centre.distance(t.last) > kJumpShare * window.size.width) continue;
        if (clock - t.lifted > kFollowed) continue;
        if (!t.flying && (t.carrier || t.carrierStep != Vec2::ZERO)) {
            // Carried on: its carrier's move is not its own. Off the carrier (or the carrier gone or
            // put elsewhere), the next picture under it carries it, if one does; off the end of
            // what carried it (a belt's end, the window's edge), moving on as it was carried, it is
            // still carried.
            bool carriedNow = false;
            if (t.carrier && found[t.carrier]) {
                const Rect carrierBox = cornersBox(t.carrier);
                const Vec2 moved = middle(carrierBox) - t.carrierAt;
                if (moved.length() < kJumpShare * window.size.width) t.carried += moved, t.carrierStep = moved, carriedNow = true;
                if (!restsOn(box, carrierBox)) t.carrier = carrierOf(scene, t, box);
            } else if (t.carrier) {
                t.carrier = carrierOf(scene, t, box);
            }
            if (!carriedNow && t.carrierStep != Vec2::ZERO) {
                if ((centre - t.last).distance(t.carrierStep) < kStillMove)
                    t.carried += centre - t.last;
                else
                    t.carrierStep = Vec2::ZERO;
            }
            if (t.carrier) t.carrierAt = middle(cornersBox(t.carrier));
        }
        if (!t.flying && centre.distance(t.from + t.carried) > kLeastFlight) t.flying = true;
        if (t.flying) {
            const std::string now = picturePath(t.node);
            if (!t.swapReported && !now.empty() && !samePicture(now, t.picture) &&
                !(framed(now) && framed(t.picture))) {
                t.swapReported = true;
                fail(t.picture + " swapped", "the touched picture " + t.picture + " shows " + now +
                                                 " instead while it flies, at " + at(centre));
            }
            if (centre.distance(t.last) < kStillMove) {
                if (t.stillSince < 0) t.stillSince = clock;
            } else {
                t.stillSince = -1.0f;
            }
            if (t.stillSince >= 0 && clock - t.stillSince >= kComesToRest) {
                if (placed(scene, t, box)) continue;
                if (clock - t.stillSince >= kComesToRest + kWaitsInMidAir) {
                    fail(t.picture + " waits", "the touched picture " + t.picture + " flew from " + at(t.start) +
                                                   " and waits in mid-air at " + at(centre) + ", over no picture, " +
                                                   std::to_string(std::lround(clock - t.stillSince)) +
                                                   " s after it stopped");
                    continue;
                }
            }
        }
        t.last = centre;
        t.lastBox = box;
        kept.push_back(t);
    }
    tracks.swap(kept);
}

// While an attribute quiz waits for answers, one of those it shows at least lies half or more in the
// window.
void Watch::lookAtTheAsked(cocos2d::Scene* scene) {
    sinceAsked += kSampleSeconds;
    if (sinceAsked + 1e-4f < kAskedLook) return;
    sinceAsked = 0.0f;
    auto* quizScene = dynamic_cast<QvApp::Scenes::QuizBaseScene*>(scene);
    QvApp::Quiz::QuizController* controller = quizScene ? quizScene->getController() : nullptr;
    auto* quiz = controller ? dynamic_cast<QvApp::Quiz::AttributeBasedQuizLayer*>(controller->getCurrentLayer()) : nullptr;
    if (!quiz || quiz->completionStarted || quiz->pendingSolutions.empty() || !quiz->getParent()) {
        askedOutSince = -1.0f;
        return;
    }
    const Rect window = windowBox();
    Node* nearest = nullptr;
    float best = -1.0f;
    for (Node* node : quiz->pendingSolutions) {
        // One kept hidden (itself, by a parent, or wholly transparent) is not asked for yet: it waits
        // for a later step of the round (a drawing to colour once its dots are joined).
        if (!node || !node->getParent() || !showsOnScreen(node)) continue;
        const Rect box = cornersBox(node);
        const float area = box.size.width * box.size.height;
        if (area <= 0) continue;
        const float share = areaInside(box, window) / area;
        if (share > best) best = share, nearest = node;
    }
    if (!nearest || best >= 0.5f) {
        askedOutSince = -1.0f;
        return;
    }
    if (askedOutSince < 0) askedOutSince = clock;
    if (clock - askedOutSince > kAskedOut)
        fail("asked out", "none of the " + std::to_string(quiz->pendingSolutions.size()) +
                              " answers the question asks for lies in the window for " +
                              std::to_string(std::lround(clock - askedOutSince)) + " s (the most in sight, " +
                              picturePath(nearest) + ", has " + std::to_string(std::lround(100 * std::max(best, 0.0f))) +
                              "% of it inside)");
}

}  // namespace

void watchFlights(QvApp::HeadlessHarness& harness) {
    if (!harness.started()) return;
    auto watch = std::make_shared<Watch>();
    auto* listener = cocos2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [watch](cocos2d::Touch* touch, cocos2d::Event*) {
        watch->fingerDown(touch->getLocation());
        return true;
    };
    auto lifted = [watch](cocos2d::Touch*, cocos2d::Event*) { watch->fingerUp(); };
    listener->onTouchEnded = lifted;
    listener->onTouchCancelled = lifted;
    cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1000);
    harness.addFrameWatcher([watch](QvApp::HeadlessHarness& h) {
        const float dt = cocos2d::Director::getInstance()->getDeltaTime();
        watch->clock += dt;
        watch->sinceSample += dt;
        if (watch->sinceSample + 1e-4f < kSampleSeconds) return;
        watch->sinceSample = 0.0f;
        if (cocos2d::Scene* scene = h.runningScene()) watch->sample(scene);
    });
}

}  // namespace curiola::games
