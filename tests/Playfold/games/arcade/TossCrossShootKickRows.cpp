// The rows of the ring toss, the road crossing, the basketball and the kitten play, each played as a
// child plays it: a ring tapped as the object slides over it, taps anywhere when no vehicle is near,
// when a basket will be over the ball, when the kitten will be away from home (and, for the wrong
// answers, when it will not). Each row reaches its activity's end: the ring toss's ninth throw
// without a catch and its best score stored on leaving (and its end however fast the rings are
// tapped; and rings landed round, partly off and clear of a toy; and for every kind of toy, rings
// landed from right round it to clear of it, what is seen round it being what scores), the crossing's arrival (road filling
// the window to the end) or its fifth hit, the basketball's four levels, each ending on its points and
// a replay button that starts the next (after the fourth a fresh game), and the kitten's four levels,
// after which the activity is left. One more basketball row throws into the middle, the
// left and the right of a net, and leaves by back; one sends balls down on every part of a hoop,
// ends of the rim too (in or off, never drawn inside a net without a point); another turns the
// window 4:3 while it plays and leaves by back. Two more kitten rows: the ball flies where the tap
// points, and is caught only when it is seen over the kitten.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "ArcadePlay.h"
#include "2d/Label.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "platform/GLView.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldTypeSchema.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Common::DomUtils;

const char* const kGroup = "arcade";
const char* const kRingToss = "Playfold.RingTossActivityLayer";
const char* const kRoadCrossing = "Playfold.RoadCrossingActivityLayer";
const char* const kBasketball = "Playfold.BasketballActivityLayer";
const char* const kKitten = "Playfold.KittenPlayActivityLayer";

// The rules a child learns by watching: a ring flies at 250 points a second, a basketball too; the
// kitten's ball takes 0.8 s to reach the goal, where the kitten paces 100 points either side.
constexpr float kRingSpeed = 250.0f;
constexpr float kBallSpeed = 250.0f;
constexpr float kKickTime = 0.8f;
constexpr float kKittenReach = 100.0f;

// A node's place and how fast it moves along x, seen over two looks a frame or more apart.
struct Watch {
    std::map<cocos2d::Node*, float> lastX;
    float since = 0;
    std::map<cocos2d::Node*, float> speed;
    void look(const std::vector<cocos2d::Node*>& nodes, float elapsed) {
        since += elapsed;
        std::map<cocos2d::Node*, float> now;
        for (cocos2d::Node* n : nodes) {
            const float x = GameSession::centreOf(n).x;
            now[n] = x;
            auto was = lastX.find(n);
            if (was != lastX.end() && since > 0) speed[n] = (x - was->second) / since;
        }
        lastX = now;
        since = 0;
    }
};

cocos2d::Vec2 designPoint(cocos2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// ---- the ring toss

// The rings on the station (in the window, not flying, not lost), by selector.
std::vector<cocos2d::Node*> ringsReady(GameSession& s) {
    std::vector<cocos2d::Node*> ready;
    for (int i = 1; i <= 3; ++i) {
        for (cocos2d::Node* n : s.findAll(QvApp::Common::Utilities::format("ring_{0}", i))) {
            if (n->getName() != "ring_back") continue;
            if (n->getNumberOfRunningActions() == 0 && n->getOpacity() == 255 && s.unreachable(n, GameSession::centreOf(n)).empty())
                ready.push_back(n);
        }
    }
    return ready;
}

// Whether any piece of a ring moves or fades: a throw not yet settled.
bool aRingIsAway(GameSession& s) {
    for (int i = 1; i <= 3; ++i)
        for (cocos2d::Node* n : s.findAll(QvApp::Common::Utilities::format("ring_{0}", i)))
            if (n->getNumberOfRunningActions() > 0 || (n->getOpacity() > 0 && n->getOpacity() < 255)) return true;
    return false;
}

// How much of the toy, as drawn, lies inside a landed ring that is still seen (fading, not gone), in
// percent: the most over the rings.
float toySeenInALandedRing(GameSession& s) {
    cocos2d::Node* object = s.find("object");
    if (!object || object->getOpacity() == 0) return 0;
    const cocos2d::Rect toy = QvApp::Common::DomUtils::getWorldBoundingBox(object);
    float most = 0;
    for (int i = 1; i <= 3; ++i) {
        for (cocos2d::Node* n : s.findAll(QvApp::Common::Utilities::format("ring_{0}", i))) {
            if (n->getName() != "ring_back" || n->getOpacity() == 0 || n->getOpacity() == 255) continue;
            const cocos2d::Rect ring = QvApp::Common::DomUtils::getWorldBoundingBox(n);
            const float w = std::min(toy.getMaxX(), ring.getMaxX()) - std::max(toy.getMinX(), ring.getMinX());
            const float h = std::min(toy.getMaxY(), ring.getMaxY()) - std::max(toy.getMinY(), ring.getMinY());
            if (w > 0 && h > 0) most = std::max(most, 100.0f * w * h / (toy.size.width * toy.size.height));
        }
    }
    return most;
}

// Where a ring thrown from the station lands along x: the left ring a little right, the right one a
// little left.
float landingX(cocos2d::Node* ring) {
    const float shift = 0.6f * ring->getContentSize().width;
    return designPoint(ring).x + (ring->getTag() == 0 ? shift : ring->getTag() == 2 ? -shift : 0.0f);
}

// Where the object's centre is to be, right of the ring's centre, when the ring lands: between
// `from` and `to` points along x.
struct LandingGap {
    float from = 3;
    float to = 10;
};

// Throws a ring so that it lands on the sliding object (`wanted` names which objects count), the
// object's centre `gap` right of the ring's, or, with `miss`, far from it. True once thrown.
bool throwRing(GameSession& s, const std::function<bool(const std::string&)>& wanted, bool miss, float seconds,
               LandingGap landing = LandingGap()) {
    Watch watch;
    for (float t = 0; t < seconds;) {
        cocos2d::Node* object = s.find("object");
        std::vector<cocos2d::Node*> ready = ringsReady(s);
        bool close = false;  // the object nears a landing place: watch it frame by frame
        if (object && object->getNumberOfRunningActions() > 0 && object->getOpacity() == 255 && !ready.empty()) {
            watch.look({object}, 0);
            const float v = watch.speed.count(object) ? watch.speed[object] : 0;
            const cocos2d::Vec2 at = designPoint(object);
            for (cocos2d::Node* ring : ready) {
                const cocos2d::Vec2 from = designPoint(ring);
                const float flight = from.distance(cocos2d::Vec2(landingX(ring), at.y)) / kRingSpeed;
                // The object's centre a few points right of the ring's: the ring's box covers it.
                const float gap = at.x + v * flight - landingX(ring);
                const bool good = v > 0 && wanted(object->getName());
                if (miss ? std::fabs(gap) > 120 : (good && gap > landing.from && gap < landing.to))
                    return s.tapAt(GameSession::centreOf(ring), ring);
                if (!miss && good && gap <= landing.from && gap > landing.from - 18) close = true;
            }
        }
        const float frame = close ? 1.0f / 60 : 0.1f;
        if (close)
            s.step();
        else
            s.skipWaiting(frame);
        watch.since += frame;
        t += frame;
    }
    return false;
}

bool goodObject(const std::string& name) { return name != "fire" && name != "mine"; }

// The ring toss shows what a tap does: from the start a hand, whole in the window, taps a ring (its
// fingertip, the bottom of its box, on the ring as it presses, a press of 12 points above it between
// presses); a tap on a ring throws it and puts the hand away; left without a tap, the hand comes again,
// to a ring that still waits once one has left the game.
void aHandShowsWhatToTap(GameSession& s) {
    auto showing = [&]() -> cocos2d::Node* {
        cocos2d::Node* hand = s.find("tapSign");
        return hand && hand->isVisible() && hand->getDisplayedOpacity() > 0 ? hand : nullptr;
    };
    auto onARing = [&](cocos2d::Node* hand) {
        const cocos2d::Rect box = screenBox(hand);
        const cocos2d::Vec2 tip(box.getMidX(), box.getMinY() + 4);
        for (int i = 1; i <= 3; ++i)
            if (cocos2d::Node* ring = s.find("ring_" + std::to_string(i))) {
                cocos2d::Rect reach = screenBox(ring);
                reach.size.height += 12.0f;
                if (reach.containsPoint(tip)) return true;
            }
        return false;
    };
    ASSERT_TRUE(s.waitUntil([&] { return showing() != nullptr; }, 1.0f)) << "nothing shows the child to tap a ring";
    const cocos2d::Rect box = screenBox(showing());
    const cocos2d::Rect window(cocos2d::Director::getInstance()->getVisibleOrigin(), cocos2d::Director::getInstance()->getVisibleSize());
    EXPECT_TRUE(window.containsPoint(box.origin) && window.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY())))
        << "the hand runs out of the window";
    EXPECT_TRUE(onARing(showing())) << "the hand taps beside the rings";
    ASSERT_TRUE(throwRing(s, goodObject, true, 20.0f)) << "no ring thrown";
    EXPECT_EQ(showing(), nullptr) << "the hand stays after the child's tap";
    ASSERT_TRUE(s.skipWaitingUntil([&] { return showing() != nullptr; }, 8.0f)) << "the hand never comes back for a child who waits";
    EXPECT_TRUE(onARing(showing())) << "the hand comes back beside the rings";

    // After a catch, while the caught toy stops and fades, a tap throws nothing: the hand does not
    // come then, and when it comes, a tap on the ring it points at throws it.
    s.skipWaiting(2.0f);
    ASSERT_TRUE(throwRing(s, goodObject, false, 90.0f)) << "no good toy came under a ring";
    for (int shown = 0; shown < 2; ++shown) {
        ASSERT_TRUE(s.skipWaitingUntil([&] { return showing() != nullptr; }, 12.0f)) << "the hand never comes back after a catch";
        const cocos2d::Rect hand = screenBox(showing());
        cocos2d::Node* pointed = nullptr;
        for (cocos2d::Node* ring : ringsReady(s))
            if (screenBox(ring).getMinX() <= hand.getMidX() && hand.getMidX() <= screenBox(ring).getMaxX()) pointed = ring;
        ASSERT_NE(pointed, nullptr) << "the hand points at no ring that waits";
        ASSERT_TRUE(s.tapAt(GameSession::centreOf(pointed), pointed));
        s.step(2);
        EXPECT_TRUE(aRingIsAway(s)) << "a tap on the ring the hand points at throws nothing";
        s.skipWaitingUntil([&] { return !aRingIsAway(s); }, 6.0f);
    }

    // The middle ring thrown again and again, each time far from the toy, until it has left the
    // game (the free throws spent, a throw that catches nothing loses its ring): then the hand taps
    // a ring that still waits on the station, never the middle ring's empty place.
    auto middleRing = [&]() -> cocos2d::Node* {
        std::vector<cocos2d::Node*> ready = ringsReady(s);
        if (ready.size() != 3) return nullptr;
        std::sort(ready.begin(), ready.end(), [](cocos2d::Node* a, cocos2d::Node* b) { return designPoint(a).x < designPoint(b).x; });
        return ready[1];
    };
    const float middleX = middleRing() ? designPoint(middleRing()).x : 0;
    bool gone = false;
    for (int throws = 0; throws < 12 && !gone && !s.find("replayButton"); ++throws) {
        cocos2d::Node* middle = nullptr;
        ASSERT_TRUE(s.skipWaitingUntil(
            [&] {
                middle = middleRing();
                cocos2d::Node* toy = s.find("object");
                return middle && (!toy || std::fabs(designPoint(toy).x - middleX) > 120);
            },
            20.0f))
            << "the middle ring never waits with the toy far from it";
        ASSERT_TRUE(s.tapAt(GameSession::centreOf(middle), middle));
        s.skipWaitingUntil([&] { return s.find("replayButton") || !aRingIsAway(s); }, 6.0f);
        const std::vector<cocos2d::Node*> ready = ringsReady(s);
        gone = std::none_of(ready.begin(), ready.end(), [&](cocos2d::Node* r) { return std::fabs(designPoint(r).x - middleX) < 5; });
    }
    ASSERT_TRUE(gone) << "the middle ring never left the game";
    ASSERT_TRUE(s.skipWaitingUntil([&] { return showing() != nullptr; }, 8.0f)) << "the hand never comes back once a ring has gone";
    EXPECT_TRUE(onARing(showing())) << "the hand taps where a ring has gone";
    EXPECT_TRUE(s.screenshot(kGroup, "RingTossActivityLayer_tapSignRingGone"));
}

// Ring toss: a good catch scores ((p - 87) x 10) and gives the throw back; a ring on "fire" or
// "mine" bursts it and scores nothing; then throws that catch nothing lose their rings until the
// ninth (counting the refunds) ends the game, once. Replay stores the best and starts afresh.
void tossToTheEnd(GameSession& s) {
    ASSERT_NE(s.waitForNode("ring_1"), nullptr);
    EXPECT_EQ(boardShows(s, "RingTossScoreboard"), "") << "the best score's text first";
    s.skipWaiting(2.1f);
    EXPECT_EQ(boardShows(s, "RingTossScoreboard"), "000000");

    // A good catch.
    ASSERT_TRUE(throwRing(s, goodObject, false, 60.0f)) << "no good object came under a ring";
    s.skipWaiting(0.8f);
    const int afterCatch = std::stoi(boardShows(s, "RingTossScoreboard"));
    EXPECT_EQ(afterCatch % 10, 0);
    EXPECT_LE(afterCatch, 130) << "a catch is worth (p - 87) x 10 at most";
    EXPECT_TRUE(s.soundAskedFor("effect_correct"));
    EXPECT_TRUE(s.screenshot(kGroup, "RingTossActivityLayer_caught"));
    s.skipWaiting(1.5f);
    EXPECT_EQ(ringsReady(s).size(), 3u) << "the caught ring comes back to the station";

    // A burst: "fire" or "mine" scores nothing and is not refunded.
    s.clearSounds();
    ASSERT_TRUE(throwRing(s, [](const std::string& n) { return !goodObject(n); }, false, 90.0f)) << "no fire or mine came";
    s.skipWaiting(0.8f);
    EXPECT_TRUE(s.soundAskedFor("effect_wrong"));
    EXPECT_EQ(std::stoi(boardShows(s, "RingTossScoreboard")), afterCatch) << "a burst scores nothing";
    s.skipWaiting(1.5f);

    // Throws that catch nothing: the free ones come back, the next two lose their rings, and the
    // one after ends the game.
    int throws = 0;
    while (!s.find("replayButton") && throws < 12) {
        ASSERT_TRUE(throwRing(s, goodObject, true, 20.0f)) << "throw " << throws + 1;
        ++throws;
        s.skipWaiting(1.6f);
    }
    EXPECT_EQ(throws, 8) << "the burst spent a free throw: five more come back, two rings are lost, the eighth ends";
    EXPECT_EQ(s.findAll("replayButton").size(), 1u) << "the game ends once";
    EXPECT_EQ(storedHighScore("RingTossActivityHighScore"), 0) << "the best is stored when the layer goes";
    EXPECT_TRUE(s.screenshot(kGroup, "RingTossActivityLayer_over"));

    ASSERT_TRUE(s.tapNode("replayButton"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return !s.find("replayButton") && s.find("ring_1"); }, 3.0f)) << "replay builds a fresh game";
    EXPECT_EQ(storedHighScore("RingTossActivityHighScore"), afterCatch) << "the best is stored on leaving the layer";
    auto* label = dynamic_cast<cocos2d::Label*>(s.find("scoreLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hi-Score: " + std::to_string(afterCatch));
}

constexpr int kSeen = 64;  // a piece fainter than a quarter no longer reads as there

bool showsAtLeast(cocos2d::Node* node, int opacity) {
    for (cocos2d::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node->getOpacity() >= opacity;
}

// A ring's opening as drawn: along the line through the ring's middle, where its far and near sides
// meet, the gap between its left and right sides (their pictures as drawn).
struct RingOpening {
    bool seen = false;  // both pieces show and the line meets both sides
    cocos2d::Rect ring;
    float middle = 0, left = 0, right = 0;
};

RingOpening ringOpening(const std::vector<cocos2d::Node*>& pieces) {
    RingOpening o;
    if (pieces.size() != 2) return o;
    for (cocos2d::Node* piece : pieces) {
        const DrawnPicture drawn(piece);
        if (!showsAtLeast(piece, kSeen) || !drawn.readable()) return o;
        o.ring = o.ring.size.width > 0 ? o.ring.unionWithRect(drawn.box()) : drawn.box();
    }
    o.middle = o.ring.getMidY();
    std::vector<std::pair<float, float>> sides;
    for (cocos2d::Node* piece : pieces)
        for (const auto& run : DrawnPicture(piece).runsAt(o.middle)) sides.push_back(run);
    std::sort(sides.begin(), sides.end());
    if (sides.size() < 2) return o;
    // The left side is the run from the ring's left edge with the runs it meets (the two pieces'
    // and those a soft edge splits, a point apart at most); the right side likewise.
    constexpr float kJoin = 1.0f;
    o.left = sides.front().second;
    for (const auto& run : sides)
        if (run.first <= o.left + kJoin) o.left = std::max(o.left, run.second);
    o.right = sides.back().first;
    for (auto run = sides.rbegin(); run != sides.rend(); ++run)
        if (run->second >= o.right - kJoin) o.right = std::min(o.right, run->first);
    o.seen = o.left < o.right;
    return o;
}

// Whether a thrown ring, still in the air (not yet landed and fading), hangs round the toy: level
// with it (the ring's middle within a fifth of its height of the toy's) and the toy's middle in its
// opening. To a child such a ring has come down round the toy.
bool aFlyingRingHangsRoundTheToy(GameSession& s) {
    cocos2d::Node* toy = s.find("object");
    if (!toy || !showsAtLeast(toy, kSeen)) return false;
    const DrawnPicture drawnToy(toy);
    if (!drawnToy.readable()) return false;
    const cocos2d::Rect t = drawnToy.box();
    for (int i = 1; i <= 3; ++i) {
        const std::vector<cocos2d::Node*> pieces = s.findAll(QvApp::Common::Utilities::format("ring_{0}", i));
        const bool flying = std::all_of(pieces.begin(), pieces.end(),
                                        [](cocos2d::Node* n) { return n->getNumberOfRunningActions() > 0 && n->getOpacity() == 255; });
        if (pieces.empty() || !flying) continue;
        const RingOpening o = ringOpening(pieces);
        if (o.seen && std::fabs(o.middle - t.getMidY()) <= 0.2f * o.ring.size.height && t.getMidX() > o.left && t.getMidX() < o.right)
            return true;
    }
    return false;
}

// A ring's piece drawn behind the toy where the two cross, as drawn ("" when none is): a ring that
// crosses the toy with a piece behind it reads as round it, or round half of it, wherever the toy's
// picture lets it show through.
std::string aRingPieceBehindTheToy(GameSession& s) {
    cocos2d::Node* toy = s.find("object");
    if (!toy || !showsAtLeast(toy, kSeen)) return "";
    const DrawnPicture drawnToy(toy);
    if (!drawnToy.readable()) return "";
    const cocos2d::Rect t = drawnToy.box();
    for (int i = 1; i <= 3; ++i)
        for (cocos2d::Node* piece : s.findAll(QvApp::Common::Utilities::format("ring_{0}", i))) {
            const DrawnPicture drawn(piece);
            if (!showsAtLeast(piece, kSeen) || !drawn.readable() || !drawn.box().intersectsRect(t)) continue;
            if (!s.drawnAbove(piece, toy)) return piece->getName() + " of ring " + std::to_string(i);
        }
    return "";
}

// The box round ring `i`'s pieces as drawn, those that show; with `whole`, empty unless both show.
cocos2d::Rect ringDrawnBox(GameSession& s, int i, bool whole) {
    cocos2d::Rect ring;
    for (cocos2d::Node* piece : s.findAll(QvApp::Common::Utilities::format("ring_{0}", i))) {
        const DrawnPicture drawn(piece);
        if (!showsAtLeast(piece, kSeen) || !drawn.readable()) {
            if (whole) return cocos2d::Rect();
            continue;
        }
        ring = ring.size.width > 0 ? ring.unionWithRect(drawn.box()) : drawn.box();
    }
    return ring;
}

// The middle height of a ring (its pieces as drawn, while they show) that crosses the toy as drawn;
// with `level`, only of one whose middle is at the toy's height. NaN when none does.
float ringCrossingTheToy(GameSession& s, bool level) {
    const float none = std::numeric_limits<float>::quiet_NaN();
    cocos2d::Node* toy = s.find("object");
    if (!toy || !showsAtLeast(toy, kSeen)) return none;
    const DrawnPicture drawnToy(toy);
    if (!drawnToy.readable()) return none;
    const cocos2d::Rect t = drawnToy.box();
    for (int i = 1; i <= 3; ++i) {
        const cocos2d::Rect ring = ringDrawnBox(s, i, false);
        if (ring.size.width <= 0 || !ring.intersectsRect(t)) continue;
        if (!level || (ring.getMidY() >= t.getMinY() && ring.getMidY() <= t.getMaxY())) return ring.getMidY();
    }
    return none;
}

// The middle of each ring's drawn pieces along x, for the rings that show (NaN for one that does not).
std::vector<float> ringMiddles(GameSession& s) {
    std::vector<float> middles;
    for (int i = 1; i <= 3; ++i) {
        const cocos2d::Rect ring = ringDrawnBox(s, i, true);
        middles.push_back(ring.size.width > 0 ? ring.getMidX() : std::numeric_limits<float>::quiet_NaN());
    }
    return middles;
}

// Rings landing on a good toy, as a child sees each land (the toy's centre that far right of the
// ring's, in points; the landed ring is 54 points wide, its opening about 37, the toy 36): a ring
// round the toy, wherever in the ring's opening the toy's middle stands, even well to one side,
// catches it and the board counts up; a ring over a third of the toy off it, or clear of it,
// scores nothing, and is drawn over the toy where it crosses it, never behind it. Each ring comes down round the toy only as it lands: in the air it never hangs
// level with the toy, round it, for longer than a glance. Leaving keeps the best.
void ringsLandingRoundTheToy(GameSession& s) {
    struct Landing {
        const char* what;
        float gap;
        bool caught;
    };
    const Landing landings[] = {
        {"right round the toy", 0, true},
        {"round the toy, the ring a little to its right", -7, true},
        {"round the toy, the ring a little to its left", 7, true},
        {"round the toy, its middle well to the ring's right", 13, true},
        {"round the toy, its middle well to the ring's left", -16, true},
        {"the toy's right third out of the ring", 20, false},
        {"the toy's left third out of the ring", -20, false},
        {"the toy's right half out of the ring", 26, false},
        {"the toy's left half out of the ring", -26, false},
        {"clear of the toy", -60, false},
    };
    ASSERT_NE(s.waitForNode("ring_1"), nullptr);
    s.skipWaiting(2.1f);
    int firstCatch = -1;  // what the first catch scored
    int score = std::stoi(boardShows(s, "RingTossScoreboard"));
    for (const Landing& l : landings) {
        SCOPED_TRACE(l.what);
        s.clearSounds();
        ASSERT_TRUE(throwRing(s, goodObject, false, 90.0f, LandingGap{l.gap - 0.8f, l.gap + 0.8f})) << "no good toy came under a ring";
        // The flight and the landed ring's fade, frame by frame, as the child sees them. The ring
        // comes down round the toy as it lands, where the landing is judged: in the air it never
        // hangs level with the toy, round it, for longer than a glance (3 frames, a twentieth of a second).
        // A ring that scores nothing is never drawn with a piece behind the toy where it crosses it.
        float seenRound = 0;
        int hanging = 0;
        // Nor does it come down across the toy's side: it falls beside the toy, clear of it.
        std::string behind;
        int crossed = -1, cleared = -1;
        float wasAt = std::numeric_limits<float>::quiet_NaN();
        // A ring that catches comes down round the toy: it never jumps sideways onto it.
        std::vector<float> middles = ringMiddles(s);
        float jump = 0;
        for (int frame = 0; frame < 90; ++frame) {
            s.step();
            seenRound = std::max(seenRound, toySeenInALandedRing(s));
            if (aFlyingRingHangsRoundTheToy(s)) ++hanging;
            if (!l.caught && behind.empty()) {
                behind = aRingPieceBehindTheToy(s);
                if (!behind.empty()) behind += " in frame " + std::to_string(frame);
            }
            // (On its way up the ring passes in front of the toy: only its way down counts.)
            const float at = ringCrossingTheToy(s, true);
            if (!l.caught && crossed < 0 && at < wasAt) crossed = frame;
            wasAt = at;
            if (crossed >= 0 && cleared < 0 && std::isnan(ringCrossingTheToy(s, false))) cleared = frame;
            const std::vector<float> now = ringMiddles(s);
            for (size_t i = 0; l.caught && i < now.size(); ++i)
                if (!std::isnan(now[i]) && !std::isnan(middles[i])) jump = std::max(jump, std::fabs(now[i] - middles[i]));
            middles = now;
        }
        EXPECT_LE(jump, 4.0f) << "a ring jumps " << jump << " points sideways from one frame to the next";
        EXPECT_EQ(crossed, -1) << "a ring that scored nothing came down across the toy's side (clear of it " << cleared - crossed
                               << " frames later)";
        EXPECT_LE(hanging, 3) << "the ring hung round the toy in the air for " << hanging << " frames before it landed";
        EXPECT_EQ(behind, "") << "a ring that scored nothing is drawn behind the toy where it crosses it";
        const int now = std::stoi(boardShows(s, "RingTossScoreboard"));
        if (l.caught) {
            EXPECT_GT(now, score) << "a ring seen round the toy scores";
            // Every catch comes down round the toy alike, and scores alike.
            if (firstCatch < 0) firstCatch = now - score;
            EXPECT_EQ(now - score, firstCatch) << "two rings seen round the toy alike score differently";
            EXPECT_TRUE(s.soundAskedFor("effect_correct"));
        } else {
            EXPECT_EQ(now, score) << "a ring off the toy scores nothing";
            EXPECT_FALSE(s.soundAskedFor("effect_correct"));
            EXPECT_LE(seenRound, 87.0f) << "a ring that scored nothing is never seen round the toy while it fades";
        }
        if (l.caught && l.gap == 0) {
            EXPECT_TRUE(s.screenshot(kGroup, "RingTossActivityLayer_roundTheToy"));
        }
        score = now;
        s.skipWaiting(1.5f);
    }
    EXPECT_GT(score, 0);
    ASSERT_TRUE(s.tapNode("activityNavigationBack"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("ring_1") == nullptr; }, 3.0f)) << "back leaves";
    EXPECT_EQ(storedHighScore("RingTossActivityHighScore"), score) << "the best is stored on leaving";
}

// ---- what the child sees round a toy

// The toys the ring toss deals, good and bad; each has its row below.
const char* const kToyKinds[] = {"teddy", "ball", "duck", "car", "gift", "fire", "mine"};
// Whether ring `i`, come to rest, is seen round the toy: both its pieces show, and along the line
// through the ring's middle, where its far and near sides meet, the toy is drawn and all of the toy
// drawn there lies inside the ring's opening, between the ring's left and right sides (their
// pictures as drawn). A ring still in the air is not round anything, whatever it passes in front of.
bool ringSeenRound(GameSession& s, int i) {
    cocos2d::Node* toy = s.find("object");
    const std::vector<cocos2d::Node*> pieces = s.findAll(QvApp::Common::Utilities::format("ring_{0}", i));
    if (!toy || !showsAtLeast(toy, kSeen) || pieces.size() != 2) return false;
    const RingOpening opening = ringOpening(pieces);
    if (!opening.seen) return false;
    const std::vector<std::pair<float, float>> drawn = DrawnPicture(toy).runsAt(opening.middle);
    return !drawn.empty() && drawn.front().first >= opening.left && drawn.back().second <= opening.right;
}

// Throws the ring that lands with a `kind` toy's centre `gap` points right of the ring's centre
// (to within a frame's slide), once such a toy slides by: the wait goes in undrawn 0.1 s frames,
// the last stretch in frames of `frame` seconds. The ring thrown (its place, 1 to 3), or 0 when no
// such toy came within `seconds`.
int throwAtToy(GameSession& s, const std::string& kind, float gap, float frame, float seconds) {
    auto* director = cocos2d::Director::getInstance();
    cocos2d::Node* lastToy = nullptr;
    float lastX = 0, lastStep = 0;
    int thrown = 0;
    director->setDrawingSkipped(true);
    for (float t = 0; t < seconds && thrown == 0;) {
        cocos2d::Node* toy = s.find("object");
        bool near = false;
        float x = 0;
        if (toy && toy->getName() == kind && toy->getNumberOfRunningActions() > 0 && toy->getOpacity() == 255) {
            x = designPoint(toy).x;
            const float v = toy == lastToy && lastStep > 0 ? (x - lastX) / lastStep : 0.0f;
            for (cocos2d::Node* ring : v > 0 ? ringsReady(s) : std::vector<cocos2d::Node*>()) {
                // The ring lands after its flight, and the tap and the landing each take a frame.
                const float flight = designPoint(ring).distance(cocos2d::Vec2(landingX(ring), designPoint(toy).y)) / kRingSpeed + 2 * frame;
                const float landing = x + v * flight - landingX(ring);
                if (landing > gap + v * frame) continue;  // too late for this ring
                if (landing >= gap - 0.5f * v * frame) {
                    director->setDrawingSkipped(false);
                    if (s.tapAt(GameSession::centreOf(ring), ring)) thrown = ring->getTag() + 1;
                    director->setDrawingSkipped(true);
                    break;
                }
                near = near || landing >= gap - 0.3f * v;
            }
        }
        if (thrown) break;
        lastToy = toy;
        lastX = x;
        lastStep = near ? frame : 0.1f;
        director->setFixedDeltaTime(lastStep);
        s.step();
        t += lastStep;
    }
    director->setFixedDeltaTime(1.0f / 60);
    director->setDrawingSkipped(false);
    return thrown;
}

// What the child sees round a toy is what scores: a ring seen round a good toy scores (and one round
// "fire" or a mine sets it off), and a ring that scores nothing (or sets nothing off) is never seen
// round it, judged frame by frame from the ring's and the toy's pictures as drawn. For one kind of
// toy, rings are thrown by taps on the station to land from right round it, through rings whose side
// lies over its edge, to clear of it; each is watched until it has faded. The landings come at 60, 40
// and 20 frames a second in turn, as on a quick and on busy devices, and a ring right round a good
// toy scores alike each time, however quick the frames and however many rings went before it.
Step ringsRoundTheToy(const std::string& kind) {
    return [kind](GameSession& s) {
        ASSERT_NE(s.waitForNode("ring_1"), nullptr);
        auto* set = QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet("ringTossActivityObjects");
        ASSERT_NE(set, nullptr);
        for (const auto* object : set->objects)
            EXPECT_TRUE(std::any_of(std::begin(kToyKinds), std::end(kToyKinds), [&](const char* k) { return object->name == k; }))
                << "the ring toss deals \"" << object->name << "\", which has no row of its own";
        s.skipWaiting(2.1f);
        const bool bad = !goodObject(kind);
        // Where the toy's centre is, right of the ring's, as the ring lands (the landed ring is 54
        // points wide, its opening about 37, the toy's picture 36): round it, off its centre to
        // either side, the ring's side over its edge (the catch ends there), clear of it. A good toy
        // caught gives the throw back; every throw at a bad one is spent, and the ninth ends the
        // game, so a bad toy takes the first nine.
        const std::vector<float> all = {0, 0, 0, 9, -9, 12.5f, 13.0f, -13, 22, 4, -4, 11, -11};
        const std::vector<float> landings(all.begin(), all.begin() + (bad ? 9 : all.size()));
        std::set<int> roundPoints;  // what each ring right round a good toy earned
        const float frames[] = {1.0f / 60, 1.0f / 40, 1.0f / 20};
        for (size_t i = 0; i < std::size(landings); ++i) {
            const float gap = landings[i], frame = frames[i % std::size(frames)];
            SCOPED_TRACE(kind + " landing " + std::to_string(gap) + " points off at " + std::to_string(std::lround(1 / frame)) + " frames a second");
            s.clearSounds();
            const int before = std::stoi(boardShows(s, "RingTossScoreboard"));
            const int ring = throwAtToy(s, kind, gap, frame, 240.0f);
            ASSERT_NE(ring, 0) << "no " << kind << " came under a ring";
            bool seen = false;
            auto* director = cocos2d::Director::getInstance();
            director->setDrawingSkipped(true);
            director->setFixedDeltaTime(frame);
            cocos2d::Node* piece = s.find(QvApp::Common::Utilities::format("ring_{0}", ring));
            cocos2d::Vec2 was = designPoint(piece);
            for (float t = 0; t < 1.6f; t += frame) {
                s.step();
                const bool resting = designPoint(piece).distance(was) < 0.01f;
                was = designPoint(piece);
                seen = seen || (resting && ringSeenRound(s, ring));
            }
            director->setFixedDeltaTime(1.0f / 60);
            director->setDrawingSkipped(false);
            const int after = std::stoi(boardShows(s, "RingTossScoreboard"));
            const bool scored = bad ? s.soundAskedFor("effect_wrong") : after > before;
            if (bad) {
                EXPECT_EQ(after, before) << "a ring on " << kind << " scores";
            }
            EXPECT_EQ(seen, scored) << (seen ? "a ring seen round the toy scored nothing" : "a ring that scored was never seen round the toy");
            if (gap == 0) {
                EXPECT_TRUE(seen) << "a ring thrown right round the toy is not seen round it";
                if (!bad) roundPoints.insert(after - before);
            }
            s.skipWaitingUntil([&] { return ringsReady(s).size() >= 2; }, 3.0f);
        }
        EXPECT_LE(roundPoints.size(), 1u) << "rings right round the " << kind << " earned different points";
    };
}

// The rings a child sees waiting on the station (not flying, not fading up at the screen, not
// lost), each where a finger can tap it.
std::vector<cocos2d::Node*> ringsOnTheStation(GameSession& s) {
    std::vector<cocos2d::Node*> on;
    cocos2d::Node* station = s.find("ringStation");
    if (!station) return on;
    const cocos2d::Rect box = screenBox(station);
    for (int i = 1; i <= 3; ++i) {
        for (cocos2d::Node* n : s.findAll(QvApp::Common::Utilities::format("ring_{0}", i))) {
            const cocos2d::Vec2 at = GameSession::centreOf(n);
            if (n->getName() == "ring_back" && box.containsPoint(at) && s.unreachable(n, at).empty()) on.push_back(n);
        }
    }
    return on;
}

// An excited child taps the three rings one after another without waiting for a throw to land,
// about three taps a second, and goes on tapping whichever ring still waits on the station.
// However the throws overlap, the rings run out only as the game ends: the replay button comes,
// once.
void tapTheRingsFast(GameSession& s) {
    ASSERT_NE(s.waitForNode("ring_1"), nullptr);
    int taps = 0;
    for (float t = 0; t < 60 && !s.find("replayButton"); t += 0.3f) {
        std::vector<cocos2d::Node*> on = ringsOnTheStation(s);
        if (on.empty()) {
            // Every ring is away: one comes back once it has faded, or the game is over.
            ASSERT_TRUE(s.waitUntil([&] { return s.find("replayButton") || !ringsOnTheStation(s).empty(); }, 4.0f))
                << "after " << taps << " fast taps no ring is left to throw and the game goes on";
            continue;
        }
        cocos2d::Node* ring = on[static_cast<size_t>(taps) % on.size()];
        ASSERT_TRUE(s.tapAt(GameSession::centreOf(ring), ring));
        ++taps;
        s.wait(0.3f);
    }
    ASSERT_NE(s.find("replayButton"), nullptr) << "the game never ended after " << taps << " fast taps";
    s.skipWaiting(3.0f);
    EXPECT_EQ(s.findAll("replayButton").size(), 1u) << "the game ends once";
    EXPECT_TRUE(s.screenshot(kGroup, "RingTossActivityLayer_fastTaps"));
}

// The window's rectangle in scene points.
cocos2d::Rect windowRect() {
    auto* director = cocos2d::Director::getInstance();
    return cocos2d::Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

// The rings lying on the station (their middle within its box, wholly shown), each named with
// where it lies when any part of it hangs out of the window; "" when all lie inside it.
std::string ringsOutOfTheWindow(GameSession& s) {
    cocos2d::Node* station = s.find("ringStation");
    if (!station) return "";
    const cocos2d::Rect box = screenBox(station), window = windowRect();
    std::string out;
    for (int i = 1; i <= 3; ++i) {
        for (cocos2d::Node* n : s.findAll(QvApp::Common::Utilities::format("ring_{0}", i))) {
            const cocos2d::Rect ring = screenBox(n);
            if (!box.containsPoint(cocos2d::Vec2(ring.getMidX(), ring.getMidY())) || n->getOpacity() == 0) continue;
            if (ring.getMinX() < window.getMinX() - 0.5f || ring.getMinY() < window.getMinY() - 0.5f ||
                ring.getMaxX() > window.getMaxX() + 0.5f || ring.getMaxY() > window.getMaxY() + 0.5f)
                out += n->getName() + " of ring " + std::to_string(i) + " at y " + std::to_string(ring.getMinY()) + ".." +
                       std::to_string(ring.getMaxY()) + " (window from " + std::to_string(window.getMinY()) + "); ";
        }
    }
    return out;
}

// Where the toy, as drawn, reaches out of the board's frame as drawn; "" when it lies within.
std::string toyOutOfTheBoard(GameSession& s) {
    cocos2d::Node* toy = s.find("object");
    cocos2d::Node* frame = s.find("screenFrame");
    if (!toy || !frame || toy->getOpacity() == 0) return "";
    const DrawnPicture drawnToy(toy), drawnFrame(frame);
    if (!drawnToy.readable() || !drawnFrame.readable()) return "";
    const cocos2d::Rect t = drawnToy.box(), f = drawnFrame.box();
    if (t.getMinX() >= f.getMinX() - 0.5f && t.getMaxX() <= f.getMaxX() + 0.5f) return "";
    return "the " + toy->getName() + " spans x " + std::to_string(t.getMinX()) + ".." + std::to_string(t.getMaxX()) +
           ", the frame " + std::to_string(f.getMinX()) + ".." + std::to_string(f.getMaxX());
}

// A child throws ring after ring at the toys as they come: some land round a good toy, some miss,
// some land on the fire or a mine, and every third flight the device stalls. After every throw, once it has settled, a ring waits on the
// station, wholly inside the window, for the next tap, or the game has ended with its replay
// button; it ends with the ninth throw that caught nothing good, once. The toys slide within the
// board's frame.
void ringsNeverRunOutBeforeTheEnd(GameSession& s) {
    enum class Aim { Good, Miss, Bad };
    const Aim plan[] = {Aim::Miss, Aim::Good, Aim::Bad, Aim::Miss, Aim::Miss, Aim::Good, Aim::Miss, Aim::Bad,
                        Aim::Miss, Aim::Good, Aim::Miss, Aim::Bad, Aim::Good, Aim::Miss, Aim::Miss, Aim::Miss};
    ASSERT_NE(s.waitForNode("ring_1"), nullptr);
    EXPECT_EQ(toyOutOfTheBoard(s), "") << "the toy comes in over the sky";
    s.skipWaiting(2.1f);
    int throws = 0, lost = 0;  // lost: throws that caught nothing good
    for (size_t i = 0; !s.find("replayButton"); i = (i + 1) % std::size(plan)) {
        ASSERT_LT(throws, 40) << "the game never ended";
        const Aim aim = plan[i];
        const int before = std::stoi(boardShows(s, "RingTossScoreboard"));
        s.clearSounds();
        bool thrown = false;
        if (aim == Aim::Good) thrown = throwRing(s, goodObject, false, 30.0f);
        if (aim == Aim::Bad) thrown = throwRing(s, [](const std::string& n) { return !goodObject(n); }, false, 30.0f);
        if (!thrown) thrown = throwRing(s, goodObject, true, 30.0f);
        ASSERT_TRUE(thrown) << "throw " << throws + 1 << ": no ring waits on the station and the game goes on";
        ++throws;
        if (throws % 3 == 0) {
            // The device stalls while the ring flies (a slow load, the app put aside and back): the
            // next frame comes a second and a half later, with the ring landed and faded.
            auto* director = cocos2d::Director::getInstance();
            director->setFixedDeltaTime(1.5f);
            s.step();
            director->setFixedDeltaTime(1.0f / 60);
        }
        s.skipWaitingUntil([&] { return s.find("replayButton") || !aRingIsAway(s); }, 6.0f);
        const bool caughtGood = std::stoi(boardShows(s, "RingTossScoreboard")) > before;
        if (!caughtGood) ++lost;
        SCOPED_TRACE("after throw " + std::to_string(throws) + " (" + std::to_string(lost) + " caught nothing good)");
        EXPECT_EQ(ringsOutOfTheWindow(s), "") << "a ring on the station hangs out of the window";
        EXPECT_EQ(toyOutOfTheBoard(s), "") << "the toy is drawn off the board";
        if (s.find("replayButton")) break;
        std::string where;  // where the rings lie, for the failure's message
        for (int r = 1; r <= 3; ++r)
            if (cocos2d::Node* n = s.find(QvApp::Common::Utilities::format("ring_{0}", r)))
                where += " ring " + std::to_string(r) + " at (" + std::to_string(std::lround(GameSession::centreOf(n).x)) + ", " +
                         std::to_string(std::lround(GameSession::centreOf(n).y)) + ")";
        ASSERT_FALSE(ringsOnTheStation(s).empty()) << "no ring waits on the station and the game goes on:" << where;
        ASSERT_LT(lost, 9) << "the ninth throw that caught nothing good did not end the game";
    }
    EXPECT_EQ(lost, 9) << "the game ended before the ninth throw that caught nothing good";
    s.skipWaiting(3.0f);
    EXPECT_EQ(s.findAll("replayButton").size(), 1u) << "the game ends once";
}

void leftByBack(GameSession& s, const std::string& piece) {
    ASSERT_TRUE(s.tapNode("activityNavigationBack"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find(piece) == nullptr; }, 3.0f)) << "back leaves";
}

// ---- the road crossing

// Whether a vehicle may run into the animal within `ahead` seconds: on a strip near the animal's
// feet, heading for it or over it.
bool vehicleNear(GameSession& s, Watch& watch, float ahead) {
    cocos2d::Node* animal = s.find("character");
    if (!animal) return false;
    const cocos2d::Vec2 a = GameSession::centreOf(animal);
    std::vector<cocos2d::Node*> vehicles = s.findAll("vehicle");
    watch.look(vehicles, 0);
    for (cocos2d::Node* v : vehicles) {
        const cocos2d::Vec2 at = GameSession::centreOf(v);
        if (std::fabs(at.y - a.y) > 70) continue;
        const float speed = watch.speed.count(v) ? watch.speed[v] : 0;
        const float later = at.x + speed * ahead;
        const float lo = std::min(at.x, later);
        const float hi = std::max(at.x, later);
        if (hi > a.x - 110 && lo < a.x + 110) return true;
    }
    return false;
}

// Steps forward whenever no vehicle is near, until the crossing ends or `steps` taps were made;
// `afterStep` looks at the world once each step's scroll has settled.
int crossSafely(GameSession& s, int steps, const std::function<void(int)>& afterStep = {}) {
    Watch watch;
    int taps = 0;
    for (float t = 0; t < 120 && taps < steps && !s.find("replayButton"); t += 0.1f) {
        if (!vehicleNear(s, watch, 1.0f)) {
            if (!tapAnywhere(s)) return taps;
            ++taps;
            s.skipWaiting(0.6f);
            if (afterStep) afterStep(taps);
            watch = Watch();
            continue;
        }
        s.skipWaiting(0.1f);
        watch.since += 0.1f;
    }
    return taps;
}

// How far up from the window's foot the strips of the world cover it without a gap, in points (the
// window's height when they cover all of it: no sky shows through).
float worldCoversUpTo(GameSession& s) {
    const cocos2d::Rect window = windowRect();
    std::vector<std::pair<float, float>> strips;
    for (cocos2d::Node* strip : s.findAll("path"))
        if (strip->isVisible() && strip->getOpacity() > 0) strips.push_back({screenBox(strip).getMinY(), screenBox(strip).getMaxY()});
    std::sort(strips.begin(), strips.end());
    float covered = window.getMinY();
    for (const auto& [bottom, top] : strips)
        if (bottom <= covered + 0.5f) covered = std::max(covered, top);
    return std::min(covered, window.getMaxY()) - window.getMinY();
}

// The road crossing to its arrival: every step scores 10; the way is twenty new strips, and once its
// last one has scrolled away the animal has arrived. All the while, to the end, the world's strips
// fill the window from its foot to its top: the road never runs out into an empty sky. Replay
// starts a fresh crossing.
void crossToTheEnd(GameSession& s) {
    ASSERT_NE(s.waitForNode("character"), nullptr);
    EXPECT_EQ(heartsShowing(s, 7, "lives_{0}"), 5);
    EXPECT_EQ(pointsShown(s), 0);
    const float window = windowRect().size.height;
    const int taps = crossSafely(s, 60, [&](int step) {
        EXPECT_GE(worldCoversUpTo(s), window) << "at " << 10 * step << " points the world shows sky above " << worldCoversUpTo(s)
                                              << " of the window's " << window << " points";
        if (step == 26) {
            EXPECT_TRUE(s.screenshot(kGroup, "RoadCrossingActivityLayer_260"));
        }
    });
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("replayButton") != nullptr; }, 3.0f)) << "the crossing ends";
    EXPECT_GE(taps, 20) << "twenty new strips, then the rest scroll away";
    EXPECT_EQ(pointsShown(s), 10 * taps) << "every step scores 10";
    EXPECT_GT(heartsShowing(s, 7, "lives_{0}"), 0) << "arrived, not run over";
    s.skipWaiting(3.0f);
    EXPECT_TRUE(s.soundAskedFor("alphabet_r"));
    const std::string animal = s.find("character")->getName();
    EXPECT_TRUE(s.soundAskedFor("animal_" + animal));
    EXPECT_GE(worldCoversUpTo(s), window) << "the animal arrives in an empty sky";
    EXPECT_TRUE(s.screenshot(kGroup, "RoadCrossingActivityLayer_arrived"));
    tapAnywhere(s);
    s.skipWaiting(0.6f);
    EXPECT_EQ(pointsShown(s), 10 * taps) << "a tap after the end is no step";
    ASSERT_TRUE(s.tapNode("replayButton"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return !s.find("replayButton") && s.find("character"); }, 3.0f));
    EXPECT_EQ(pointsShown(s), 0);
}

// Standing on a road until the vehicles have hit five times: the hearts go from 5 down to none, one
// heart a bump, and the game ends once.
void standInTheTraffic(GameSession& s) {
    ASSERT_NE(s.waitForNode("character"), nullptr);
    cocos2d::Node* animal = s.find("character");
    // Step until a road or rail lies under the animal.
    for (int i = 0; i < 20; ++i) {
        bool onRoad = false;
        for (cocos2d::Node* v : s.findAll("vehicle"))
            if (std::fabs(GameSession::centreOf(v).y - GameSession::centreOf(animal).y) < 20) onRoad = true;
        if (onRoad) break;
        ASSERT_TRUE(tapAnywhere(s));
        s.skipWaiting(0.6f);
    }
    for (int lost = 1; lost <= 5; ++lost) {
        ASSERT_TRUE(s.skipWaitingUntil([&] { return heartsShowing(s, 7, "lives_{0}") <= 5 - lost; }, 30.0f)) << "hit " << lost;
        // One bump is one heart: while the animal blinks from it, nothing takes another.
        s.skipWaiting(0.9f);
        EXPECT_EQ(heartsShowing(s, 7, "lives_{0}"), 5 - lost) << "hit " << lost << " took more than one heart";
        s.skipWaiting(0.2f);
        EXPECT_EQ(s.find(QvApp::Common::Utilities::format("lives_{0}", 6 - lost))->getOpacity(), 0) << "heart " << 6 - lost << " fades";
    }
    EXPECT_TRUE(s.soundAskedFor("negative_ding_2"));
    EXPECT_EQ(s.findAll("replayButton").size(), 1u) << "the fifth hit ends the game once";
    s.skipWaiting(6.0f);
    EXPECT_EQ(s.findAll("replayButton").size(), 1u) << "the vehicles keep going, nothing ends twice";
    EXPECT_TRUE(s.screenshot(kGroup, "RoadCrossingActivityLayer_hit"));
}

// ---- the basketball

// Where in the net a thrown ball falls: its centre this far right of the basket's (negative: left).
constexpr float kRightOfTheNet = 14.0f;
constexpr float kMiddleOfTheNet = -5.0f;  // a hair left of the centre: the throw lands within 4 of its aim
constexpr float kLeftOfTheNet = -14.0f;

// Throws when a basket will pass over the ball on its way down (`score`), the ball falling `aim`
// right of the basket's centre, or when none will.
bool shoot(GameSession& s, bool score, float seconds, float aim = kRightOfTheNet) {
    Watch watch;
    float frame = 0;
    for (float t = 0; t < seconds; t += frame) {
        cocos2d::Node* ball = s.find("ball");
        std::vector<cocos2d::Node*> baskets = s.findAll("basket");
        if (!ball || baskets.empty()) return false;
        watch.look(baskets, frame);
        const cocos2d::Vec2 b = designPoint(ball);
        const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
        const float top = cocos2d::Director::getInstance()->getVisibleOrigin().y + 0.9f * visible.height;
        bool over = false;
        bool near = false;
        bool soon = false;
        for (cocos2d::Node* basket : baskets) {
            const cocos2d::Vec2 k = designPoint(basket);
            const float v = watch.speed.count(basket) ? watch.speed[basket] : 0;
            if (v <= 0) {  // not seen moving yet, or just back at the left: look again
                near = true;
                continue;
            }
            // Where the basket is when the ball passes its row on the way down.
            const float when = (top - b.y) / kBallSpeed + (top - k.y - 12) / kBallSpeed;
            const float gap = k.x + v * when - b.x;  // the basket's centre left of the ball's: negative
            if (std::fabs(gap + aim) < 4) over = true;
            if (std::fabs(gap) < 50) near = true;  // a miss keeps clear of both ends of the rim
            if (gap > -aim - 11 && gap < -aim + 4) soon = true;
        }
        if (score ? over : !near) return tapAnywhere(s);
        // Time jumps in 0.1 s frames until a throw is close.
        frame = score && soon ? 1.0f / 60 : 0.1f;
        if (frame < 0.1f)
            s.step();
        else
            s.skipWaiting(frame);
    }
    return false;
}

int basketballPoints(GameSession& s) { return pointsShown(s); }

// The level is over: its points stay on the board with a replay button, long after the shower, until
// the child taps the button.
void levelEndsOnItsPoints(GameSession& s, int points) {
    ASSERT_NE(s.waitForNode("replayButton", 6.0f), nullptr) << "the level ends with no replay button";
    s.skipWaiting(10.0f);
    EXPECT_EQ(basketballPoints(s), points) << "the level's points are not kept until the child taps replay";
    ASSERT_TRUE(s.tapNode("replayButton")) << "the replay button is gone before the child taps it";
}

// Four levels: in each a throw that scores, then misses until the spare balls are gone; the level
// ends with the ball shower, its points kept and a replay button, which starts the next level; after
// the fourth it starts a fresh game.
void fourLevelsOfBasketball(GameSession& s) {
    const int baskets[] = {5, 5, 4, 3};
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("ball") && s.find("ballSet_6"); }, 5.0f));
        EXPECT_EQ(static_cast<int>(s.findAll("basket").size()), baskets[level]);
        EXPECT_EQ(basketballPoints(s), 0) << "points start at 0 every level";
        ASSERT_TRUE(shoot(s, true, 15.0f)) << "no basket came over the ball";
        ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("ball")->getNumberOfRunningActions() == 0; }, 3.0f));
        EXPECT_GE(basketballPoints(s), 1) << "a ball wholly inside a basket scores";
        EXPECT_EQ(s.find("ballSet_6")->getOpacity(), 255) << "a scoring throw costs no ball";
        if (level == 0) {
            EXPECT_TRUE(s.screenshot(kGroup, "BasketballActivityLayer_scored"));
            // The points stand inside their board, clear of its top edge.
            cocos2d::Node* board = s.find("basketballScoreboard");
            cocos2d::Node* tile = s.find("pointsLabel");
            ASSERT_TRUE(board && tile);
            const cocos2d::Rect label = screenBox(DomUtils::querySelector(tile, "pLabel"));
            const cocos2d::Rect frame = screenBox(board);
            EXPECT_TRUE(frame.containsPoint(cocos2d::Vec2(label.getMinX(), label.getMinY())) &&
                        frame.containsPoint(cocos2d::Vec2(label.getMaxX(), label.getMaxY())))
                << "the points stick out of their board";
        }
        const int points = basketballPoints(s);
        for (int miss = 1; miss <= 7; ++miss) {
            ASSERT_TRUE(shoot(s, false, 15.0f)) << "miss " << miss;
            s.skipWaiting(2.0f);
            if (miss < 7) {
                EXPECT_EQ(s.find(QvApp::Common::Utilities::format("ballSet_{0}", 7 - miss))->getOpacity(), 0);
            }
        }
        EXPECT_EQ(basketballPoints(s), points) << "a miss scores nothing";
        tapAnywhere(s);
        s.skipWaiting(0.5f);
        EXPECT_EQ(basketballPoints(s), points) << "no throw after the last miss";
        levelEndsOnItsPoints(s, points);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(s.skipWaitingUntil([&] { return basketballPoints(s) == 0 && s.find("replayButton") == nullptr; }, 3.0f))
            << "the replay button starts the next level";
    }
    EXPECT_TRUE(s.soundAskedFor("alphabet_phonic_b"));
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("ball") && s.find("ballSet_6"); }, 5.0f));
    EXPECT_EQ(static_cast<int>(s.findAll("basket").size()), baskets[0]) << "after the fourth level a fresh game";
}

// A ball seen falling into any part of a net scores: the middle, the left and the right of it,
// each in a throw of its own; then the back button leaves.
void intoEveryPartOfTheNet(GameSession& s) {
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("ball") && s.find("ballSet_6"); }, 5.0f));
    const std::pair<const char*, float> parts[] = {
        {"middle", kMiddleOfTheNet}, {"left", kLeftOfTheNet}, {"right", kRightOfTheNet}};
    int points = 0;
    for (const auto& [part, aim] : parts) {
        SCOPED_TRACE(std::string("the ") + part + " of the net");
        ASSERT_TRUE(shoot(s, true, 15.0f, aim)) << "no basket came over the ball";
        ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("ball")->getNumberOfRunningActions() == 0; }, 3.0f));
        EXPECT_EQ(basketballPoints(s), points + 1) << "the ball fell into the net: one point";
        EXPECT_EQ(s.find("ballSet_6")->getOpacity(), 255) << "a scoring throw costs no ball";
        points = basketballPoints(s);
    }
}

// Whether the ball is drawn over the inside of a net: any of its pixels between a net's outermost
// strings, below the rim.
bool ballInsideANet(GameSession& s, cocos2d::Node* ball) {
    const DrawnPicture drawn(ball);
    const cocos2d::Rect b = drawn.box();
    for (cocos2d::Node* basket : s.findAll("basket")) {
        const DrawnPicture net(basket);
        const cocos2d::Rect k = net.box();
        const float belowTheRim = k.getMaxY() - 0.22f * k.size.height;
        for (float y = std::max(b.getMinY(), k.getMinY()) + 0.5f; y < std::min(b.getMaxY(), belowTheRim); y += 1.0f) {
            const auto strings = net.runsAt(y);
            const auto across = drawn.runsAt(y);
            if (strings.empty() || across.empty()) continue;
            if (across.back().second > strings.front().first && across.front().first < strings.back().second) return true;
        }
    }
    return false;
}

// Balls sent down on every part of a hoop, from its left end through the middle to its right end,
// one throw each: a ball that fits between the rim's ends goes into the net and scores; one that
// meets the rim bounces off or falls clear, and is never drawn inside a net on its way down.
void downOnEveryPartOfTheHoop(GameSession& s) {
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("ball") && s.find("ballSet_6"); }, 5.0f));
    const std::pair<const char*, float> parts[] = {
        {"left end of the rim", -30.0f}, {"left of the net", -22.0f}, {"left part of the net", kLeftOfTheNet},
        {"middle", kMiddleOfTheNet},    {"right part of the net", kRightOfTheNet}, {"right of the net", 22.0f},
        {"right end of the rim", 30.0f}};
    for (const auto& [part, aim] : parts) {
        SCOPED_TRACE(std::string("down on the ") + part + " of a hoop");
        const int points = basketballPoints(s);
        ASSERT_TRUE(shoot(s, true, 15.0f, aim)) << "no basket came over the ball";
        cocos2d::Node* ball = s.find("ball");
        ASSERT_NE(ball, nullptr);
        float lastY = designPoint(ball).y;
        bool seenInside = false;
        // The throw frame by frame until the ball is back; every third frame of its fall looked at.
        for (int frame = 0; frame < 300 && ball->getNumberOfRunningActions() > 0; ++frame) {
            s.step();
            const float y = designPoint(ball).y;
            if (y < lastY && frame % 3 == 0 && !seenInside && ballInsideANet(s, ball)) {
                seenInside = true;
                EXPECT_TRUE(s.screenshot(kGroup, std::string("BasketballActivityLayer_ballInANet_") + (aim < 0 ? "left" : "right")));
            }
            lastY = y;
        }
        ASSERT_EQ(ball->getNumberOfRunningActions(), 0u) << "the ball never came back";
        EXPECT_LE(basketballPoints(s), points + 1) << "one ball through one net scored more than one point";
        if (basketballPoints(s) == points) {
            EXPECT_FALSE(seenInside) << "a ball drawn inside the net scored nothing";
        }
    }
}

// ---- the kitten

// The kitten's place `ahead` seconds from now, pacing between its bounds at `speed`.
float kittenLater(float x, float speed, float home, float ahead) {
    float pos = x - (home - kKittenReach);
    float v = speed;
    const float span = 2 * kKittenReach;
    for (float t = 0; t < ahead; t += 0.01f) {
        pos += v * 0.01f;
        if (pos > span) {
            pos = 2 * span - pos;
            v = -v;
        } else if (pos < 0) {
            pos = -pos;
            v = -v;
        }
    }
    return pos + home - kKittenReach;
}

int heartsInContainer(GameSession& s) {
    cocos2d::Node* container = s.find("lifeContainer");
    return container ? static_cast<int>(container->getChildrenCount()) : -1;
}

// The goals the score board shows; -1 when it shows none.
int kittenPoints(GameSession& s) {
    auto* label = dynamic_cast<cocos2d::Label*>(s.find("kittenScore"));
    return label && !label->getString().empty() ? std::atoi(label->getString().c_str()) : -1;
}

// How close the ball's centre comes to the kitten's when their pictures just touch: half the
// kitten's drawn width and half the ball's as it arrives (three quarters of its size at the spot).
float touchingReach(GameSession& s) {
    cocos2d::Node* kitten = s.find("kitten");
    cocos2d::Node* ball = s.find("football");
    if (!kitten || !ball) return 0;
    return 0.5f * (DrawnPicture(kitten).box().size.width + 0.75f * DrawnPicture(ball).box().size.width);
}

// Waits until the kitten will stand, when the ball arrives, where `when` accepts (its place then,
// from home), and taps the goal on the kitten's line at `aim` (given that place, from home): a kick
// there. True once kicked.
bool kickAt(GameSession& s, float home, float seconds, const std::function<bool(float)>& when, const std::function<float(float)>& aim) {
    Watch watch;
    for (float t = 0; t < seconds; t += 0.1f) {
        cocos2d::Node* kitten = s.find("kitten");
        if (kitten && kitten->isVisible() && s.find("football") && !s.find("happyKitten") && !s.find("sadKitten")) {
            watch.look({kitten}, 0);
            if (watch.speed.count(kitten)) {
                const float dx = kittenLater(designPoint(kitten).x, watch.speed[kitten], home, kKickTime) - home;
                if (when(dx)) return s.tapAt(cocos2d::Vec2(home + aim(dx), designPoint(kitten).y));
            }
        }
        s.skipWaiting(0.1f);
        watch.since += 0.1f;
    }
    return false;
}

// Kicks at the middle of the goal when the kitten will be well away from it as the ball arrives
// (`goal`), or standing in the way.
bool kick(GameSession& s, bool goal, float home, float seconds) {
    const float reach = touchingReach(s);
    return kickAt(
        s, home, seconds, [&](float dx) { return goal ? std::fabs(dx) > 1.3f * reach : std::fabs(dx) < 0.3f * reach; },
        [](float) { return 0.0f; });
}

// Steps frame by frame until the kicked ball has arrived (the kitten's reaction shows); false after
// 1.5 s. `look` sees every frame of the flight before it, and the one it arrives in.
bool untilTheBallArrives(GameSession& s, const std::function<void()>& look = {}) {
    for (int frame = 0; frame < 90; ++frame) {
        if (look) look();
        if (s.find("happyKitten") || s.find("sadKitten")) return true;
        s.step(1);
    }
    return false;
}

// The ball ready again after a reaction.
bool ballReadyAgain(GameSession& s) {
    return s.skipWaitingUntil([&] { return !s.find("happyKitten") && !s.find("sadKitten") && s.find("football"); }, 3.0f);
}

// The ball goes where the tap points: taps on the goal near each post, on the grass past each post
// and low on the pitch left of the ball send it to the point of the kitten's line nearest the tap,
// drawn wholly between the posts (a tap past a post puts it right inside that post).
void kicksFollowTheTap(GameSession& s) {
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("kitten") && s.find("football") && s.find("goalPost"); }, 5.0f));
    s.skipWaiting(1.0f);
    const cocos2d::Vec2 spot = designPoint(s.find("football"));
    const float line = designPoint(s.find("kitten")).y;
    // The posts as drawn along the kitten's line: the outermost painted stretches of the goal there.
    const std::vector<std::pair<float, float>> runs = DrawnPicture(s.find("goalPost")).runsAt(line);
    ASSERT_GE(runs.size(), 2u) << "no two posts drawn on the kitten's line";
    const float inLeft = runs.front().second, inRight = runs.back().first, mouth = inRight - inLeft;
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    const cocos2d::Vec2 taps[] = {
        {inLeft + 0.1f * mouth, line},
        {inRight - 0.1f * mouth, line},
        {std::max(4.0f, inLeft - 0.15f * mouth), line},
        {std::min(win.width - 4.0f, inRight + 0.15f * mouth), line},
        {spot.x - 0.3f * mouth, spot.y},
    };
    for (const cocos2d::Vec2& tap : taps) {
        SCOPED_TRACE("a tap at (" + std::to_string(tap.x) + ", " + std::to_string(tap.y) + ")");
        ASSERT_TRUE(ballReadyAgain(s));
        s.step(2);
        ASSERT_TRUE(s.tapAt(tap));
        ASSERT_TRUE(untilTheBallArrives(s)) << "the kick never arrived";
        const cocos2d::Rect ball = DrawnPicture(s.find("football")).box();
        const float half = 0.5f * ball.size.width;
        const float wanted = std::clamp(tap.x, inLeft + half, inRight - half);
        EXPECT_NEAR(ball.getMidX(), wanted, 0.1f * ball.size.width) << "the ball went elsewhere than the tap points";
        EXPECT_NEAR(ball.getMidY(), line, 0.1f * ball.size.height) << "the ball left the kitten's line";
        EXPECT_GE(ball.getMinX(), inLeft - 0.5f) << "the ball is drawn over the left post or past it";
        EXPECT_LE(ball.getMaxX(), inRight + 0.5f) << "the ball is drawn over the right post or past it";
        if (&tap == &taps[0]) {
            EXPECT_TRUE(s.screenshot(kGroup, "KittenPlayActivityLayer_aimedLeft"));
        }
    }
}

// What is judged is what is seen: kicks aimed at the kitten's middle, over either edge of its
// picture and just clear of either side. In the frame before the ball arrives and in the one it
// arrives in, a ball whose picture meets the kitten's is caught (a life gone, the happy kitten); one
// clear of it in both is a goal (a point, the sad kitten). Kicks too close to tell are not judged.
void savesAreWhatIsSeen(GameSession& s) {
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("kitten") && s.find("football") && heartsInContainer(s) == 5; }, 5.0f));
    s.skipWaiting(1.0f);
    const float home = designPoint(s.find("football")).x;
    int caught = 0, goals = 0;
    for (float offset : {0.0f, -0.75f, 1.25f, 0.75f, -1.25f}) {
        SCOPED_TRACE("aimed " + std::to_string(offset) + " of a touching reach from the kitten");
        ASSERT_TRUE(ballReadyAgain(s));
        const float reach = touchingReach(s);
        const int hearts = heartsInContainer(s);
        const int points = kittenPoints(s);
        // The kitten anywhere but near the ends of its walk (where the aim would run past a post).
        ASSERT_TRUE(kickAt(
            s, home, 10.0f, [&](float dx) { return std::fabs(dx) < 0.5f * kKittenReach; }, [&](float dx) { return dx + offset * reach; }));
        // Each frame: whether the ball's picture is drawn over the kitten's, and whether it is wholly clear of it.
        std::pair<bool, bool> previous, latest;
        ASSERT_TRUE(untilTheBallArrives(s, [&] {
            previous = latest;
            latest = {drawnPicturesOverlap(s.find("kitten"), s.find("football"), 128),
                      !drawnPicturesOverlap(s.find("kitten"), s.find("football"), 16)};
        }));
        const bool meets = previous.first && latest.first, clear = previous.second && latest.second;
        if (meets) {
            ++caught;
            EXPECT_TRUE(s.find("happyKitten")) << "a ball drawn over the kitten went in";
            EXPECT_EQ(heartsInContainer(s), hearts - 1);
        } else if (clear) {
            ++goals;
            EXPECT_TRUE(s.find("sadKitten")) << "a ball drawn clear of the kitten was caught";
            EXPECT_EQ(heartsInContainer(s), hearts);
            EXPECT_EQ(kittenPoints(s), points + 1);
        }
        if (offset == -0.75f) {
            EXPECT_TRUE(s.screenshot(kGroup, "KittenPlayActivityLayer_ballOverTheKitten"));
        }
    }
    EXPECT_GE(caught, 2) << "too few balls were seen over the kitten";
    EXPECT_GE(goals, 2) << "too few balls were seen clear of it";
}

// The picture a kick ends in says what it was. Kicks aimed at the kitten and at several distances
// beside it, on either side (a reach is where the walking kitten's picture and the ball's just
// touch): a save shows the ball drawn over the kitten as it stops (over the walking kitten just
// before, or the happy one as it shows) and then the ball flies back off it; a goal leaves the ball
// in the net drawn clear of the sad kitten all through its sadness. A kick too close to tell (a
// faint edge touching) is not judged.
void kicksEndAsJudged(GameSession& s) {
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("kitten") && s.find("football") && heartsInContainer(s) == 5; }, 5.0f));
    s.skipWaiting(1.0f);
    const float home = designPoint(s.find("football")).x;
    int saves = 0, goals = 0;
    for (float offset : {1.8f, 1.0f, -1.8f, -1.0f, 1.1f, -1.1f, 1.2f, -1.2f, 0.0f}) {
        SCOPED_TRACE("aimed " + std::to_string(offset) + " of a touching reach from the kitten");
        ASSERT_TRUE(ballReadyAgain(s));
        if (heartsInContainer(s) <= 1) break;  // the last heart would end the level
        const float reach = touchingReach(s);
        ASSERT_TRUE(kickAt(
            s, home, 10.0f, [&](float dx) { return std::fabs(dx) < 0.5f * kKittenReach; }, [&](float dx) { return dx + offset * reach; }));
        bool overWalking = false;
        ASSERT_TRUE(untilTheBallArrives(s, [&] {
            if (s.find("kitten") && s.find("kitten")->isVisible()) overWalking = drawnPicturesOverlap(s.find("kitten"), s.find("football"), 128);
        }));
        cocos2d::Node* ball = s.find("football");
        if (cocos2d::Node* happy = s.find("happyKitten")) {
            ++saves;
            EXPECT_TRUE(overWalking || drawnPicturesOverlap(happy, ball, 128)) << "a save where the ball stopped clear of the kitten";
            s.skipWaiting(0.6f);
            if (s.find("happyKitten") && s.find("football")) {
                EXPECT_FALSE(drawnPicturesOverlap(s.find("happyKitten"), s.find("football"), 16)) << "a saved ball stays on the kitten";
            }
        } else if (s.find("sadKitten")) {
            ++goals;
            for (int frame = 0; frame < 60 && s.find("sadKitten") && s.find("football"); frame += 3) {
                if (drawnPicturesOverlap(s.find("sadKitten"), s.find("football"), 128)) {
                    ADD_FAILURE() << "a goal whose ball is drawn over the sad kitten, " << frame << " frames after it arrived";
                    break;
                }
                s.step(3);
            }
        } else {
            ADD_FAILURE() << "the kick arrived with neither a save nor a goal";
        }
    }
    EXPECT_GE(saves, 1) << "no kick was saved";
    EXPECT_GE(goals, 1) << "no kick went in";
}

// The hearts stand wholly in the window with room between them and its edges (4 points at least):
// none touches the window's left or bottom edge.
void heartsClearOfTheEdges(GameSession& s) {
    cocos2d::Node* container = s.find("lifeContainer");
    ASSERT_NE(container, nullptr);
    auto* director = cocos2d::Director::getInstance();
    const cocos2d::Rect window(director->getVisibleOrigin(), director->getVisibleSize());
    for (cocos2d::Node* heart : container->getChildren()) {
        const cocos2d::Rect box = screenBox(heart);
        const float room = std::min({box.getMinX() - window.getMinX(), box.getMinY() - window.getMinY(), window.getMaxX() - box.getMaxX(),
                                     window.getMaxY() - box.getMaxY()});
        EXPECT_GE(room, 4.0f) << GameSession::describe(heart) << " at (" << box.getMinX() << ", " << box.getMinY()
                              << ") is that close to the window's edge";
    }
}

// Four levels: a goal (the kitten away), then the kitten's five catches end the level and the next
// starts by itself, faster; after the fourth the activity is left. The hearts stand clear of the
// window's edges in every level.
void fourLevelsOfKitten(GameSession& s) {
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("kitten") && s.find("football") && heartsInContainer(s) == 5; }, 5.0f));
        heartsClearOfTheEdges(s);
        // The ball waits right below the middle of the goal, where the kitten's home is.
        const float home = designPoint(s.find("football")).x;
        ASSERT_TRUE(kick(s, true, home, 10.0f)) << "the kitten never walked away";
        ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("sadKitten") != nullptr; }, 1.5f)) << "a goal makes the kitten sad";
        EXPECT_TRUE(s.soundAskedFor("effect_cat_sad"));
        if (level == 0) {
            EXPECT_TRUE(s.screenshot(kGroup, "KittenPlayActivityLayer_goal"));
        }
        tapAnywhere(s);  // a tap during the reaction kicks nothing
        ASSERT_TRUE(s.skipWaitingUntil([&] { return !s.find("sadKitten") && s.find("football"); }, 2.0f));
        EXPECT_EQ(heartsInContainer(s), 5) << "a goal costs no life";
        for (int caught = 1; caught <= 5; ++caught) {
            ASSERT_TRUE(kick(s, false, home, 10.0f)) << "catch " << caught;
            ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("happyKitten") != nullptr; }, 1.5f)) << "the kitten catches it";
            EXPECT_EQ(heartsInContainer(s), 5 - caught);
            ASSERT_TRUE(s.skipWaitingUntil([&] { return !s.find("happyKitten"); }, 2.0f));
        }
        EXPECT_EQ(s.find("football"), nullptr) << "no ball after the fifth catch";
        if (level == 3) {
            EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("lifeContainer") == nullptr; }, 7.0f)) << "the fourth level leaves";
        } else {
            EXPECT_TRUE(s.skipWaitingUntil([&] { return heartsInContainer(s) == 5; }, 7.0f)) << "the next level starts by itself";
        }
    }
    EXPECT_TRUE(s.soundAskedFor("animal_kitten"));
}

// Whether the node's box lies wholly inside the window's pixels (the view's scale and viewport
// take scene points to them).
bool wholeInWindow(cocos2d::Node* node, int width, int height) {
    auto* director = cocos2d::Director::getInstance();
    const cocos2d::GLView* view = director->getOpenGLView();
    if (!view) return false;
    const cocos2d::Rect box = QvApp::Common::DomUtils::getWorldBoundingBox(node);
    for (const cocos2d::Vec2& corner : {box.origin, cocos2d::Vec2(box.getMaxX(), box.getMaxY())}) {
        const cocos2d::Vec2 ui = director->convertToUI(corner);
        const cocos2d::Vec2 pixel(ui.x * view->getScaleX() + view->getViewPortRect().origin.x,
                                  ui.y * view->getScaleY() + view->getViewPortRect().origin.y);
        if (pixel.x < -0.5f || pixel.y < -0.5f || pixel.x > width + 0.5f || pixel.y > height + 0.5f) return false;
    }
    return true;
}

// The ball waits apart from the spare balls: its box meets none of theirs.
void ballClearOfTheSpareBalls(GameSession& s) {
    cocos2d::Node* ball = s.find("ball");
    ASSERT_NE(ball, nullptr);
    const cocos2d::Rect box = screenBox(ball);
    for (int n = 1; n <= 6; ++n) {
        cocos2d::Node* spare = s.find(QvApp::Common::Utilities::format("ballSet_{0}", n));
        ASSERT_NE(spare, nullptr) << "ballSet_" << n;
        EXPECT_FALSE(box.intersectsRect(screenBox(spare))) << "the ball sits over spare ball " << n;
    }
}

// The window turns 4:3 (1024 x 768) while the basketball plays: the back button, the board and the
// ball stand wholly inside the window, and the back button still leaves. The levels after it are
// laid out for the narrower window: in each the ball waits clear of the spare balls, wherever it
// is drawn to start.
void basketballOnA4by3Window(GameSession& s) {
    ASSERT_NE(s.waitForNode("basketballScoreboard"), nullptr);
    s.harness().resize(1024, 768);
    s.step(2);
    for (const char* shown : {"activityNavigationBack", "basketballScoreboard", "ball"}) {
        cocos2d::Node* node = s.find(shown);
        ASSERT_NE(node, nullptr) << shown;
        EXPECT_TRUE(wholeInWindow(node, 1024, 768)) << shown << " runs out of the 4:3 window";
    }
    EXPECT_TRUE(s.screenshot(kGroup, "BasketballActivityLayer_4x3"));
    ballClearOfTheSpareBalls(s);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level) + " on the 4:3 window");
        for (int miss = 1; miss <= 7; ++miss) {
            ASSERT_TRUE(shoot(s, false, 15.0f)) << "miss " << miss;
            s.skipWaiting(2.0f);
        }
        levelEndsOnItsPoints(s, basketballPoints(s));
        if (::testing::Test::HasFatalFailure()) return;
        // The spare balls of the level just lost are all hidden: a shown sixth one is the next level's.
        ASSERT_TRUE(s.skipWaitingUntil([&] {
            cocos2d::Node* spare = s.find("ballSet_6");
            return s.find("ball") && spare && spare->getOpacity() == 255;
        }, 8.0f)) << "the replay button starts the next level";
        s.step(2);
        const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
        ASSERT_NEAR(visible.width / visible.height, 4.0f / 3.0f, 0.01f) << "the level is not laid out for the 4:3 window";
        ballClearOfTheSpareBalls(s);
        if (level == 1) {
            EXPECT_TRUE(s.screenshot(kGroup, "BasketballActivityLayer_4x3_nextLevel"));
        }
    }
}

// The player left the activity: its page is no longer the current one.
Step leftTheActivity(const std::string& key) {
    return [key](GameSession&) { EXPECT_NE(QvApp::Services::Navigator::getCurrentUri(), nodeLink(key)); };
}

QuizPlay row(const std::string& key, Step solve, Step endState, uint32_t seed, const std::string& name = "") {
    QuizPlay r = arcadeRow(key, std::move(solve), std::move(endState), seed);
    if (!name.empty()) r.name = name;
    return r;
}

}  // namespace

std::vector<QuizPlay> tossCrossShootKickRows() {
    return {
        row(kRingToss, tossToTheEnd, [](GameSession& s) { leftByBack(s, "ring_1"); }, 11),
        row(kRingToss, ringsLandingRoundTheToy, leftTheActivity(kRingToss), 11, "RingTossActivityLayer_landings"),
        row(kRingToss, aHandShowsWhatToTap, [](GameSession& s) { leftByBack(s, "ring_1"); }, 11, "RingTossActivityLayer_tapSign"),
        row(kRingToss, ringsNeverRunOutBeforeTheEnd, [](GameSession& s) { leftByBack(s, "ring_1"); }, 11, "RingTossActivityLayer_ringsToTheEnd"),
        row(kRingToss, tapTheRingsFast, [](GameSession& s) { leftByBack(s, "ring_1"); }, 11, "RingTossActivityLayer_fastTaps"),
        row(kRingToss, ringsRoundTheToy("teddy"), [](GameSession& s) { leftByBack(s, "ring_1"); }, 11, "RingTossActivityLayer_roundThe_teddy"),
        row(kRingToss, ringsRoundTheToy("ball"), [](GameSession& s) { leftByBack(s, "ring_1"); }, 11, "RingTossActivityLayer_roundThe_ball"),
        row(kRingToss, ringsRoundTheToy("duck"), [](GameSession& s) { leftByBack(s, "ring_1"); }, 11, "RingTossActivityLayer_roundThe_duck"),
        row(kRingToss, ringsRoundTheToy("car"), [](GameSession& s) { leftByBack(s, "ring_1"); }, 11, "RingTossActivityLayer_roundThe_car"),
        row(kRingToss, ringsRoundTheToy("gift"), [](GameSession& s) { leftByBack(s, "ring_1"); }, 11, "RingTossActivityLayer_roundThe_gift"),
        row(kRingToss, ringsRoundTheToy("fire"), [](GameSession& s) { leftByBack(s, "ring_1"); }, 11, "RingTossActivityLayer_roundThe_fire"),
        row(kRingToss, ringsRoundTheToy("mine"), [](GameSession& s) { leftByBack(s, "ring_1"); }, 11, "RingTossActivityLayer_roundThe_mine"),
        row(kRoadCrossing, crossToTheEnd, [](GameSession& s) { leftByBack(s, "character"); }, 11),
        row(kRoadCrossing, standInTheTraffic, [](GameSession& s) { leftByBack(s, "character"); }, 11, "RoadCrossingActivityLayer_hits"),
        row(kBasketball, fourLevelsOfBasketball, [](GameSession& s) { leftByBack(s, "ball"); }, 11),
        row(kBasketball, intoEveryPartOfTheNet, [](GameSession& s) { leftByBack(s, "ball"); }, 11, "BasketballActivityLayer_net"),
        row(kBasketball, downOnEveryPartOfTheHoop, [](GameSession& s) { leftByBack(s, "ball"); }, 11, "BasketballActivityLayer_rims"),
        row(kBasketball, basketballOnA4by3Window, [](GameSession& s) { leftByBack(s, "ball"); }, 11, "BasketballActivityLayer_4x3Window"),
        row(kKitten, fourLevelsOfKitten, leftTheActivity(kKitten), 11),
        row(kKitten, kicksFollowTheTap, [](GameSession& s) { leftByBack(s, "kitten"); }, 11, "KittenPlayActivityLayer_aim"),
        row(kKitten, savesAreWhatIsSeen, [](GameSession& s) { leftByBack(s, "kitten"); }, 11, "KittenPlayActivityLayer_seenSaves"),
        row(kKitten, kicksEndAsJudged, [](GameSession& s) { leftByBack(s, "kitten"); }, 11, "KittenPlayActivityLayer_kicksEndAsJudged"),
    };
}

}  // namespace curiola::games
