/*
 * Finds body parts laid wrongly on pictures while a game runs, and fails the test without stopping
 * it. A touch listener and a frame watcher share one Watch: the listener notes fingers, the
 * watcher counts time and hands the running scene to a sample. A sample first lists the sprites in
 * drawing order, then compares the parts among them with what lies beneath, using the picture
 * records loaded once. What it finds is only a candidate until the next sample finds it again
 * under the same key, so those keys must stay the same from sample to sample.
 */
#include "BodyWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "math/Mat4.h"
#include "renderer/Texture2D.h"

namespace curiola::games {

namespace {

using cocos2d::Node;
using cocos2d::Rect;
using cocos2d::Vec2;

constexpr float kSampleSeconds = 0.25f;
constexpr int kShownOpacity = 16;  // fainter than this a picture is a place, not a thing shown

struct Body {
    std::set<std::string> own;  // the parts the picture draws itself
    std::string laid;           // the part it is, laid on another picture
    std::string one;            // of a part that is one of a pair: the side it is drawn at
    std::string facing;         // where its front is ("left", "viewer", ...), when it has one
};

// A picture seen from the side (its front at a side of it) shows one eye, or two in profile: a pair
// of eyes looking out of the picture cannot sit on it.
bool sideOn(const Body& b) {
    // Any other value, "viewer" or an empty string included, counts as not side-on.
    return b.facing == "left" || b.facing == "right" || b.facing == "up-left" || b.facing == "up-right";
}

const std::unordered_map<std::string, Body>& bodies() {
    // Built on the first call and constant afterwards, so the Body pointers held in Drawn stay
    // valid.
    static const std::unordered_map<std::string, Body> loaded = [] {
        std::unordered_map<std::string, Body> out;
        for (const auto& [path, r] : pictureRecords()) {
            Body b{r.own, r.laid, r.one, r.facing};
            // A record with no own parts, no laid part and no side-on front can break no rule. It
            // is left out, and its sprite then gets a null body, just like a board.
            if (!b.own.empty() || !b.laid.empty() || sideOn(b)) out.emplace(path, std::move(b));
        }
        return out;
    }();
    return loaded;
}

// The part a picture draws of its own that a laid part doubles ("arm" laid on a body with "arms", one
// "eye" on a face with its "eyes").
std::string ownedAs(const std::string& laid) { return laid == "arm" ? "arms" : laid == "eye" ? "eyes" : laid; }

// A sprite drawn this sample, in drawing order.
struct Drawn {
    cocos2d::Sprite* sprite;
    const Body* body;  // null: a picture that shows no body (a board, a card, a panel)
    std::string path;
    // Left empty by the walk and filled in only when the sample holds a part to judge.
    Rect box;
};

struct Watch {
    float sinceSample = 0.0f;
    bool fingerDown = false;
    bool touchedSinceSample = false;
    // Emptied by a sample that had a touch, so a fault then needs two fresh quiet samples.
    std::set<std::string> seenLast;  // faults seen at the last sample
    std::set<std::string> reported;

    void sample(cocos2d::Scene* scene);
};

void Watch::sample(cocos2d::Scene* scene) {
    const auto& known = bodies();
    std::vector<Drawn> drawn;
    bool anyPart = false;
    std::function<void(Node*)> visit = [&](Node* node) {
        if (!node->isVisible()) return;
        // Sorting a copy leaves the scene's own child list alone. The sort is stable because
        // children of equal z order are drawn in the order they hold in that list.
        std::vector<Node*> children(node->getChildren().begin(), node->getChildren().end());
        std::stable_sort(children.begin(), children.end(),
                         [](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
        size_t i = 0;
        // Children below zero are drawn before their parent, the others after it. The position in
        // `drawn` therefore tells which picture lies on top.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i]);
        auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
        // A sprite too faint to count is not listed, but its children are still visited.
        if (sprite && sprite->getTexture() && sprite->getDisplayedOpacity() >= kShownOpacity) {
            const std::string path = packPath(sprite->getTexture()->getPath());
            if (!path.empty()) {
                const auto found = known.find(path);
                const Body* body = found == known.end() ? nullptr : &found->second;
                anyPart = anyPart || (body && !body->laid.empty());
                drawn.push_back({sprite, body, path, Rect()});
            }
        }
        for (; i < children.size(); ++i) visit(children[i]);
    };
    visit(scene);
    std::set<std::string> faults;
    std::map<std::string, std::string> messages;
    if (anyPart) {
        auto* director = cocos2d::Director::getInstance();
        const cocos2d::Size window = director->getVisibleSize();
        // `drawn` must not grow from here on: `on` and the keys of `pairs` point into it.
        for (Drawn& d : drawn) d.box = cornersBox(d.sprite);
        // The pairs laid on each thing: (thing, part) -> how many show each side.
        struct Pairs {
            const Drawn* on;
            std::string part;
            std::map<std::string, int> sides;
        };
        // Keyed by the sprite drawn, not its path, so two copies of one picture are judged apart.
        std::map<std::pair<const Drawn*, std::string>, Pairs> pairs;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& part = drawn[i];
            if (!part.body || part.body->laid.empty()) continue;
            const Vec2 middle(part.box.getMidX(), part.box.getMidY());
            const Drawn* on = nullptr;
            for (size_t j = 0; j < i; ++j) {
                const Drawn& under = drawn[j];
                if (!under.box.containsPoint(middle)) continue;
                // Tested against each picture under the middle, not just the topmost, and before
                // window-filling pictures and other parts are ruled out below.
                if (under.body && under.body->own.count(ownedAs(part.body->laid))) {
                    const std::string key = "own " + part.path + " " + under.path;
                    faults.insert(key);
                    messages[key] = "the picture " + part.path + " (" + part.body->laid + ") is laid on " + under.path +
                                    ", which draws its own " + ownedAs(part.body->laid);
                }
                const bool fills = under.box.size.width >= 0.9f * window.width && under.box.size.height >= 0.9f * window.height;
                // Later pictures overwrite earlier ones, so the topmost one that qualifies
                // remains.
                if (!fills && !(under.body && !under.body->laid.empty())) on = &under;
            }
            // Has to come before the `one` test below, which skips parts that are not one of a
            // pair.
            if (part.body->laid == "eyes" && on && on->body && sideOn(*on->body)) {
                const std::string key = "profile " + part.path + " " + on->path;
                faults.insert(key);
                messages[key] = "the pair of eyes " + part.path + ", looking out of the picture, is laid on " + on->path +
                                ", which is drawn side-on (facing " + on->body->facing + "): it takes one eye, in profile";
            }
            if (part.body->one.empty() || !on) continue;
            const cocos2d::Mat4 m = part.sprite->getNodeToWorldTransform();
            // A turned-over transform and a flip cancel out: a flipped sprite under a scale of -1
            // shows its picture unmirrored.
            const bool mirrored = (m.transformVector(cocos2d::Vec3(1, 0, 0)).x < 0) != part.sprite->isFlippedX();
            const std::string other = part.body->one == "left" ? "right" : "left";
            Pairs& p = pairs[{on, part.body->laid}];
            p.on = on;
            p.part = part.body->laid;
            ++p.sides[mirrored ? other : part.body->one];
        }
        for (const auto& [key, p] : pairs) {
            const int left = p.sides.count("left") ? p.sides.at("left") : 0;
            const int right = p.sides.count("right") ? p.sides.at("right") : 0;
            const bool body = p.on->body && !p.on->body->own.empty();
            // One right ear gives 0 and 1: a fault on a figure with parts of its own, but passed
            // over on a board. Two right ears give 0 and 2, a fault on both.
            if (left == right || (!body && left + right < 2)) continue;
            const std::string id = "pair " + p.part + " " + p.on->path;
            faults.insert(id);
            std::ostringstream message;
            message << left + right << " " << p.part << (left + right > 1 ? "s" : "") << " laid on " << p.on->path
                    << " show " << left << " drawn at the left and " << right
                    << " at the right: a pair is one of each side, one on each side";
            messages[id] = message.str();
        }
    }
    // The second flag catches a tap that began and ended between two samples, when no finger is
    // down any more.
    const bool still = !fingerDown && !touchedSinceSample;
    std::set<std::string> kept;
    for (const std::string& key : faults) {
        if (!still) continue;
        kept.insert(key);
        if (!seenLast.count(key)) continue;
        const std::string game = playedGameName();
        // The game's name is part of the key, so the same fault in another game of this run is
        // reported again.
        if (reported.insert(game + " " + key).second) ADD_FAILURE() << game << ": " << messages[key];
    }
    seenLast.swap(kept);
}

}  // namespace

void watchBodies(QvApp::HeadlessHarness& harness) {
    if (!harness.started()) return;
    // Held by the callbacks themselves, so it outlives this function for as long as one of them
    // exists.
    auto watch = std::make_shared<Watch>();
    auto* listener = cocos2d::EventListenerTouchOneByOne::create();
    // The game must still receive the touches that are watched here.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [watch](cocos2d::Touch*, cocos2d::Event*) {
        watch->fingerDown = true;
        watch->touchedSinceSample = true;
        // Returning true claims the touch; without it the ended and cancelled callbacks would not
        // come and `fingerDown` would stay set.
        return true;
    };
    auto lifted = [watch](cocos2d::Touch*, cocos2d::Event*) { watch->fingerDown = false; };
    listener->onTouchEnded = lifted;
    listener->onTouchCancelled = lifted;
    // Lower priorities are called first, and negative ones before listeners tied to nodes, so a
    // game node that swallows a touch cannot hide it from the watch.
    cocos2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1001);
    harness.addFrameWatcher([watch](QvApp::HeadlessHarness& h) {
        watch->sinceSample += cocos2d::Director::getInstance()->getDeltaTime();
        // The small allowance absorbs rounding: fifteen frames of 1/60 s may add up to just under
        // 0.25 and would otherwise wait for a sixteenth.
        if (watch->sinceSample + 1e-4f < kSampleSeconds) return;
        watch->sinceSample = 0.0f;
        if (cocos2d::Scene* scene = h.runningScene()) watch->sample(scene);
        // Cleared only after the sample, which reads it.
        watch->touchedSinceSample = false;
    });
}

}  // namespace curiola::games
