#include "FacingWatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "GameSteps.h"
#include "PictureRecords.h"
#include "HeadlessHarness.h"
#include "TestEnv.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "math/Mat4.h"
#include "renderer/Texture2D.h"
#include "ui/UIScrollView.h"

namespace curiola::games {

namespace {

using cocos2d::Node;
using cocos2d::Rect;
using cocos2d::Vec2;

constexpr float kSampleSeconds = 1.0f / 15.0f;
constexpr float kHeldAfterLift = 1.5f;     // a dropped piece flies home or on to its place meanwhile
constexpr float kHeldMoved = 2.0f;         // how far a held piece moves before it counts as carried
constexpr float kJumpShare = 1.0f / 3.0f;  // of the window's width: a jump, not a move
constexpr float kMostlyBack = 0.5f;        // cos 60 degrees
constexpr float kGrowing = 0.08f;          // a sprite whose size grows more in a sample appears

// The recorded pictures: path -> its facing (read once per process).
const std::unordered_map<std::string, PictureRecord>& pictures() { return pictureRecords(); }

// A recorded facing as a direction in the picture (x right, y up); zero when it has no side.
Vec2 direction(const std::string& facing) {
    const float d = 0.70710678f;
    if (facing == "left") return Vec2(-1, 0);
    if (facing == "right") return Vec2(1, 0);
    if (facing == "up") return Vec2(0, 1);
    if (facing == "down") return Vec2(0, -1);
    if (facing == "up-left") return Vec2(-d, d);
    if (facing == "up-right") return Vec2(d, d);
    return Vec2::ZERO;
}

std::string at(const Vec2& p) {
    std::ostringstream out;
    out << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
    return out.str();
}

std::string way(const Vec2& v) {
    const float ax = std::abs(v.x), ay = std::abs(v.y);
    std::string horizontal = v.x < 0 ? "left" : "right", vertical = v.y < 0 ? "down" : "up";
    if (ay < 0.4f * ax) return horizontal;
    if (ax < 0.4f * ay) return vertical;
    return vertical + "-" + horizontal;
}

// What the watcher knows of one sprite between samples.
struct Track {
    std::string picture;
    Vec2 anchor;             // the farthest point forwards since it last turned
    Vec2 facing;             // on the screen, unit length
    Vec2 last;               // its centre at the last sample
    Vec2 shift;              // how far the ground under it has scrolled since its track began
    cocos2d::Size size;      // its size on the screen at the last sample
    Node* parent = nullptr;  // what it hangs on: a new sprite at a freed one's address hangs elsewhere
    bool reported = false;
    bool seen = false;
};

struct Watch {
    float sinceSample = 0.0f;
    float clock = 0.0f;
    std::unordered_map<Node*, Track> tracks;
    // The finger: down or not, where, and the sprites it has been on in this touch.
    bool fingerDown = false;
    bool touchedSinceSample = false;  // a finger went down since the last sample
    Vec2 finger;
    float liftedAt = -100.0f;
    // Pieces the finger was put down on, until kHeldAfterLift after the lift, with where each was
    // on the screen then: a piece counts as held once it has moved from there (dragged, or flying
    // back after the lift); one that stays (the picture a child traces on) holds nothing that moves
    // on it (the bee that follows the finger along the letter).
    std::map<Node*, Vec2> held;
    std::set<Node*> scrolled;  // scrolling lists the finger moves
    std::set<std::string> reported;
    cocos2d::EventListenerTouchOneByOne* listener = nullptr;
    // The ground: the big pictures with no front (a road, a star field) and where each was at the
    // last sample; those that scrolled in this sample, where they are and how far they went.
    std::unordered_map<Node*, Vec2> grounds;
    std::vector<std::pair<Rect, Vec2>> scrolling;
    // The scene of the last sample: a new scene's sprites may take the addresses of the old one's.
    // (A new scene may take the old one's address too: the scene is marked as seen.)
    cocos2d::Scene* lastScene = nullptr;
    // Sprites last seen showing a picture with a front: a picture coloured in (a flood fill) is
    // drawn from a texture made in memory, with no file, and still shows the same thing. Kept
    // while the sprite's size stays the picture's.
    struct Shown {
        const PictureRecord* picture;
        std::string path;
        cocos2d::Size size;
        bool seen;
    };
    std::unordered_map<Node*, Shown> shown;

    void sample(cocos2d::Scene* scene);
    void follow(cocos2d::Sprite* sprite, Node* scenery, const PictureRecord& picture, const std::string& path,
                const Rect& window);
    bool isHeld(Node* node) const;
};

bool Watch::isHeld(Node* node) const {
    if (held.empty() && scrolled.empty()) return false;
    for (Node* n = node; n; n = n->getParent()) {
        if (scrolled.count(n)) return true;
        const auto h = held.find(n);
        if (h != held.end() && n->convertToWorldSpace(Vec2::ZERO).distance(h->second) > kHeldMoved) return true;
    }
    return false;
}

void Watch::follow(cocos2d::Sprite* sprite, Node* scenery, const PictureRecord& picture, const std::string& path,
                   const Rect& window) {
    Vec2 local = direction(picture.facing);
    if (sprite->isFlippedX()) local.x = -local.x;
    if (sprite->isFlippedY()) local.y = -local.y;
    const cocos2d::Mat4 m = sprite->getNodeToWorldTransform();
    const cocos2d::Vec3 w = m.transformVector(cocos2d::Vec3(local.x, local.y, 0));
    Vec2 facing(w.x, w.y);
    if (facing.length() < 1e-4f) return;
    facing.normalize();
    const Rect box = cornersBox(sprite);
    // Where it is on the ground: a car overtaken on a scrolling road still drives forwards. A thing
    // drawn on a picture with no front is where it is on that picture.
    // The ground under it is the one that scrolled farthest of those it is drawn over.
    auto found = tracks.find(sprite);
    Vec2 origin = Vec2::ZERO;
    if (scenery) {
        const Rect on = cornersBox(scenery);
        origin = Vec2(on.getMidX(), on.getMidY());
    } else {
        Vec2 flow = Vec2::ZERO;
        for (const auto& [ground, moved] : scrolling)
            if (ground.intersectsRect(box) && moved.length() > flow.length()) flow = moved;
        origin = (found == tracks.end() ? Vec2::ZERO : found->second.shift) + flow;
    }
    Vec2 centre = Vec2(box.getMidX(), box.getMidY()) - origin;
    // Off the screen, held by the finger, or new: followed from here on.
    const bool onScreen = box.intersectsRect(window) && box.size.width > 0 && box.size.height > 0;
    // A sprite growing out of a point moves its centre while it grows: it appears, it does not
    // travel. (One shrinking as it goes, a bubble swallowed, still travels.)
    auto grows = [&](const cocos2d::Size& was) {
        return box.size.width - was.width > kGrowing * box.size.width ||
               box.size.height - was.height > kGrowing * box.size.height;
    };
    // A sprite that shows the frames of an animation keeps its track from frame to frame.
    // A thing that follows the finger hops to where a new touch comes down (the bee of a tracing
    // picture to the start of the next stroke): a hop of more than its own length as a finger goes
    // down is no move.
    const bool hopped = touchedSinceSample && found != tracks.end() &&
                        centre.distance(found->second.last) > std::max(box.size.width, box.size.height);
    if (found == tracks.end() || hopped || found->second.parent != sprite->getParent() || !onScreen || isHeld(sprite) ||
        found->second.facing.dot(facing) < 0.9f ||
        centre.distance(found->second.last) > kJumpShare * window.size.width || grows(found->second.size)) {
        Track& t = tracks[sprite];
        const bool reported = found != tracks.end() && found->second.reported;
        if (!scenery) centre += origin, origin = Vec2::ZERO;
        t = Track{path,     centre, facing, centre, scenery ? Vec2::ZERO : origin, box.size, sprite->getParent(),
                  reported, true};
        return;
    }
    Track& t = found->second;
    t.seen = true;
    t.last = centre;
    if (!scenery) t.shift = origin;
    t.size = box.size;
    t.picture = path;
    const Vec2 moved = centre - t.anchor;
    const float along = moved.dot(facing);
    if (along > 0.0f) {
        t.anchor = centre;
        return;
    }
    // Its own length along the move: its width for a move across, its height for a move up or down.
    const float distance = moved.length();
    if (distance < 1.0f) return;
    const float extent = (std::abs(box.size.width * moved.x) + std::abs(box.size.height * moved.y)) / distance;
    if (distance <= extent || -along < kMostlyBack * distance || t.reported) return;
    t.reported = true;
    const std::string game = playedGameName();
    if (!reported.insert(game + " " + path).second) return;
    ADD_FAILURE() << game << ": the picture " << path << " faces " << way(facing) << " on the screen but moves "
                  << way(moved) << ", backwards, " << std::lround(moved.length()) << " points from "
                  << at(t.anchor + origin) << " to " << at(centre + origin) << " (its own length that way is "
                  << std::lround(extent) << ")";
}

void Watch::sample(cocos2d::Scene* scene) {
    // A scene the watcher has seen carries its mark: a new scene built at the address of the last
    // one (a game opened again) has none.
    if (scene != lastScene || scene->getUserData() != this) {
        tracks.clear();
        grounds.clear();
        shown.clear();
        lastScene = scene;
        scene->setUserData(this);
    }
    for (auto& [node, track] : tracks) track.seen = false;
    auto* director = cocos2d::Director::getInstance();
    const Rect window(director->getVisibleOrigin(), director->getVisibleSize());
    const auto& known = pictures();
    struct Faced {
        cocos2d::Sprite* sprite;
        Node* scenery;
        const PictureRecord* picture;
        std::string path;
    };
    std::vector<Faced> faced;
    std::unordered_map<Node*, Vec2> grounded;
    scrolling.clear();
    // scenery: the nearest picture with no front the node is drawn on.
    std::function<void(Node*, Node*)> visit = [&](Node* node, Node* scenery) {
        if (!node->isVisible()) return;
        if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(node)) {
            cocos2d::Texture2D* texture = sprite->getTexture();
            if (texture && sprite->getDisplayedOpacity() > 0 && texture->getPath().empty()) {
                // Drawn from memory: the picture it showed, coloured in.
                const auto was = shown.find(sprite);
                if (was != shown.end() && was->second.size.equals(sprite->getContentSize())) {
                    was->second.seen = true;
                    faced.push_back({sprite, scenery, was->second.picture, was->second.path});
                }
            } else if (texture && sprite->getDisplayedOpacity() > 0) {
                const std::string path = packPath(texture->getPath());
                const auto picture = known.find(path);
                if (picture != known.end() && !picture->second.spins &&
                    direction(picture->second.facing) != Vec2::ZERO) {
                    faced.push_back({sprite, scenery, &picture->second, path});
                    shown[sprite] = Shown{&picture->second, path, sprite->getContentSize(), true};
                } else if (picture != known.end()) {
                    scenery = sprite;
                    // Ground: at least half the window across or high. It scrolls as far as the
                    // farthest of its pieces that moved without jumping back (a strip that wraps).
                    const Rect box = cornersBox(sprite);
                    if (box.size.width >= 0.5f * window.size.width || box.size.height >= 0.5f * window.size.height) {
                        const Vec2 centre(box.getMidX(), box.getMidY());
                        grounded[sprite] = centre;
                        const auto was = grounds.find(sprite);
                        if (was != grounds.end()) {
                            const Vec2 moved = centre - was->second;
                            if (moved.length() > 0.0f && moved.length() < kJumpShare * window.size.width)
                                scrolling.emplace_back(box, moved);
                        }
                    }
                }
            }
        }
        for (Node* child : node->getChildren()) visit(child, scenery);
    };
    for (auto& [node, was] : shown) was.seen = false;
    visit(scene, nullptr);
    for (auto it = shown.begin(); it != shown.end();) it = it->second.seen ? std::next(it) : shown.erase(it);
    grounds.swap(grounded);
    for (const Faced& f : faced) follow(f.sprite, f.scenery, *f.picture, f.path, window);
    for (auto it = tracks.begin(); it != tracks.end();) it = it->second.seen ? std::next(it) : tracks.erase(it);
}

// The pieces the finger is put down on (sprites smaller than a quarter of the window: not the
// ground they lie on), and the scrolling lists it moves.
void fingerOn(Watch& watch, const Vec2& point) {
    auto* director = cocos2d::Director::getInstance();
    cocos2d::Scene* scene = director->getRunningScene();
    if (!scene) return;
    const float quarter = 0.25f * director->getVisibleSize().width * director->getVisibleSize().height;
    std::function<void(Node*)> visit = [&](Node* node) {
        if (!node->isVisible()) return;
        const Rect box = cornersBox(node);
        if (dynamic_cast<cocos2d::Sprite*>(node) && box.containsPoint(point) &&
            box.size.width * box.size.height < quarter) {
            watch.held.emplace(node, node->convertToWorldSpace(Vec2::ZERO));
            for (Node* n = node->getParent(); n; n = n->getParent())
                if (dynamic_cast<cocos2d::ui::ScrollView*>(n)) watch.scrolled.insert(n);
        }
        for (Node* child : node->getChildren()) visit(child);
    };
    visit(scene);
}

}  // namespace

std::string recordedFacing(const std::string& picture) {
    const auto found = pictures().find(picture);
    return found == pictures().end() ? std::string() : found->second.facing;
}

void watchFacing(QvApp::HeadlessHarness& harness) {
    if (!harness.started()) return;
    auto watch = std::make_shared<Watch>();
    auto* listener = cocos2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [watch](cocos2d::Touch* touch, cocos2d::Event*) {
        watch->fingerDown = true;
        watch->touchedSinceSample = true;
        watch->held.clear();
        watch->scrolled.clear();
        watch->finger = touch->getLocation();
        fingerOn(*watch, watch->finger);
        return true;
    };
    listener->onTouchMoved = [watch](cocos2d::Touch* touch, cocos2d::Event*) { watch->finger = touch->getLocation(); };
    auto lifted = [watch](cocos2d::Touch*, cocos2d::Event*) {
        watch->fingerDown = false;
        watch->liftedAt = watch->clock;
        // A piece the finger only tapped (it stayed where the finger found it) was not carried:
        // where the game then sends it (a caught animal hopping into the basket) is judged.
        for (auto it = watch->held.begin(); it != watch->held.end();)
            it = it->first->convertToWorldSpace(Vec2::ZERO).distance(it->second) > kHeldMoved ? std::next(it) : watch->held.erase(it);
    };
    listener->onTouchEnded = lifted;
    listener->onTouchCancelled = lifted;
    cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1000);
    watch->listener = listener;
    harness.addFrameWatcher([watch](QvApp::HeadlessHarness& h) {
        const float dt = cocos2d::Director::getInstance()->getDeltaTime();
        watch->clock += dt;
        watch->sinceSample += dt;
        if (watch->sinceSample + 1e-4f < kSampleSeconds) return;
        watch->sinceSample = 0.0f;
        if (!watch->fingerDown && watch->clock - watch->liftedAt > kHeldAfterLift) {
            watch->held.clear();
            watch->scrolled.clear();
        }
        if (cocos2d::Scene* scene = h.runningScene()) watch->sample(scene);
        watch->touchedSinceSample = false;
    });
}

}  // namespace curiola::games
