// The octopus rows: the arm whose colour is the hat's tapped on one of its painted pixels (+10 and new
// colours, three times) and a bubble popped; a finger laid beside each arm and at its tip (off its
// pixels, nearer to it than to any other arm) counts for that arm, while one on the body or in open
// water a little farther off counts for none; and a game lost by seven taps on arms of other
// colours: a life each, the seventh ends the game once (squids rain, the octopus fades, a replay
// button), and a right arm tapped after that scores nothing. Round after round until every colour
// of the palette has been on the hat, the window's pixels show the hat in the very colour of one arm
// and plainly unlike the others, and that arm scores; a hasty tap while the new colours tint in
// (the hat then matching no arm) costs nothing.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "ArcadePlay.h"
#include "Playfold/OctopusActivityLayer.h"
#include "ScreenPixels.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

const char* const kOctopus = "Playfold.OctopusActivityLayer";

std::vector<cocos2d::Node*> armsShowing(GameSession& s) {
    std::vector<cocos2d::Node*> arms;
    for (int i = 1; i <= 4; ++i)
        if (cocos2d::Node* arm = s.find("arm_" + std::to_string(i))) arms.push_back(arm);
    return arms;
}

// An arm whose shown colour is (or is not) the hat's.
cocos2d::Node* armOfHatColour(GameSession& s, bool same) {
    cocos2d::Node* hat = s.find("hat");
    if (!hat) return nullptr;
    for (cocos2d::Node* arm : armsShowing(s))
        if ((arm->getDisplayedColor() == hat->getDisplayedColor()) == same) return arm;
    return nullptr;
}

// A point of the screen where the arm's picture is painted (full alpha) and neither another arm's
// box nor the body's lies: where a child sees that arm alone. The middle one of those points.
bool paintedPointOf(GameSession& s, cocos2d::Node* arm, cocos2d::Vec2* point) {
    const std::string picture = "activities/octopus_activity/" + QvApp::Common::DomUtils::getSelector(arm) + ".png";
    cocos2d::Image image;
    if (!image.initWithImageFile(picture) || !image.hasAlpha()) return false;
    const float scale = image.getWidth() / arm->getContentSize().width;
    std::vector<cocos2d::Rect> others;
    for (cocos2d::Node* other : armsShowing(s))
        if (other != arm) others.push_back(screenBox(other));
    if (cocos2d::Node* body = s.find("octopusBody")) others.push_back(screenBox(body));
    std::vector<cocos2d::Vec2> painted;
    const unsigned char* rgba = image.getData();
    for (int row = 0; row < image.getHeight(); row += 2)
        for (int column = 0; column < image.getWidth(); column += 2) {
            if (rgba[4 * (static_cast<size_t>(row) * image.getWidth() + column) + 3] < 255) continue;
            const cocos2d::Vec2 local((column + 0.5f) / scale, (image.getHeight() - row - 0.5f) / scale);
            const cocos2d::Vec2 at = arm->convertToWorldSpace(local);
            bool alone = true;
            for (const cocos2d::Rect& box : others) alone = alone && !box.containsPoint(at);
            if (alone && s.unreachable(nullptr, at).empty()) painted.push_back(at);
        }
    if (painted.empty()) return false;
    *point = painted[painted.size() / 2];
    return true;
}

bool tapArm(GameSession& s, cocos2d::Node* arm) {
    cocos2d::Vec2 at;
    if (!arm || !paintedPointOf(s, arm, &at)) {
        ADD_FAILURE() << "no painted point of " << (arm ? GameSession::describe(arm) : std::string("a missing arm")) << " stands alone";
        return false;
    }
    return s.tapAt(at);
}

// Where an arm paints on the screen: the middle of each pixel of its picture that shows at all
// (alpha above 0) and of each that shows fully (alpha 255).
struct ArmPaint {
    cocos2d::Node* arm = nullptr;
    std::vector<cocos2d::Vec2> any, full;
    cocos2d::Rect box;  // round `any`
};

ArmPaint paintOf(cocos2d::Node* arm) {
    ArmPaint paint;
    paint.arm = arm;
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(arm);
    cocos2d::Image image;
    if (!sprite || !sprite->getTexture() || !image.initWithImageFile(sprite->getTexture()->getPath()) || !image.hasAlpha()) return paint;
    const float scale = image.getWidth() / arm->getContentSize().width;
    const unsigned char* rgba = image.getData();
    for (int row = 0; row < image.getHeight(); ++row)
        for (int column = 0; column < image.getWidth(); ++column) {
            const unsigned char alpha = rgba[4 * (static_cast<size_t>(row) * image.getWidth() + column) + 3];
            if (alpha == 0) continue;
            const cocos2d::Vec2 at = arm->convertToWorldSpace(cocos2d::Vec2((column + 0.5f) / scale, (image.getHeight() - row - 0.5f) / scale));
            paint.any.push_back(at);
            if (alpha == 255) paint.full.push_back(at);
            paint.box = paint.any.size() == 1 ? cocos2d::Rect(at, cocos2d::Size()) : paint.box.unionWithRect(cocos2d::Rect(at, cocos2d::Size()));
        }
    return paint;
}

float distanceTo(const std::vector<cocos2d::Vec2>& points, const cocos2d::Vec2& p) {
    float nearest = std::numeric_limits<float>::max();
    for (const cocos2d::Vec2& q : points) nearest = std::min(nearest, q.distance(p));
    return nearest;
}

// Whether the square of half-side `margin` round the point touches what the picture of `node`
// paints (`whole` false), or lies wholly on it (`whole` true); looked at along three lines.
bool onPicture(cocos2d::Node* node, const cocos2d::Vec2& p, float margin, bool whole = false) {
    if (!node) return false;
    const DrawnPicture drawn(node);
    for (float dy : {-margin, 0.0f, margin}) {
        bool hit = false;
        for (const auto& run : drawn.runsAt(p.y + dy))
            hit = hit || (whole ? p.x - margin >= run.first && p.x + margin <= run.second
                                : p.x + margin >= run.first && p.x - margin <= run.second);
        if (hit != whole) return hit;
    }
    return whole;
}

// Where a finger's middle lands `gap` points off an arm: clearly off its paint (at least 0.6 gap
// from any of its pixels), within gap + 3 of its full paint, at least 6 points nearer to it than to
// any other arm's paint, clear of the body and the hat, and free for a finger (no button over it).
// Looked for beside the arm's middle (`atTip` false) or below its tip; false when none is found.
bool pointBesideArm(GameSession& s, const std::vector<ArmPaint>& paints, size_t index, float gap, bool atTip, cocos2d::Vec2* point) {
    const ArmPaint& paint = paints[index];
    if (paint.full.empty()) return false;
    auto [low, high] = std::minmax_element(paint.full.begin(), paint.full.end(),
                                           [](const cocos2d::Vec2& a, const cocos2d::Vec2& b) { return a.y < b.y; });
    const float middle = 0.5f * (low->y + high->y);
    std::vector<cocos2d::Vec2> candidates;
    if (atTip) {
        for (float turn : {0.0f, -0.4f, 0.4f, -0.8f, 0.8f, -1.2f, 1.2f, -1.5f, 1.5f})
            candidates.push_back(*low + cocos2d::Vec2(gap * std::sin(turn), -gap * std::cos(turn)));
    } else {
        std::vector<cocos2d::Vec2> sources = paint.full;
        std::sort(sources.begin(), sources.end(),
                  [middle](const cocos2d::Vec2& a, const cocos2d::Vec2& b) { return std::fabs(a.y - middle) < std::fabs(b.y - middle); });
        for (const cocos2d::Vec2& q : sources) {
            candidates.push_back(q + cocos2d::Vec2(gap, 0));
            candidates.push_back(q - cocos2d::Vec2(gap, 0));
        }
    }
    for (const cocos2d::Vec2& p : candidates) {
        const float mine = distanceTo(paint.full, p);
        if (distanceTo(paint.any, p) < 0.6f * gap || mine > gap + 3) continue;
        bool nearest = true;
        for (size_t other = 0; other < paints.size(); ++other)
            nearest = nearest && (other == index || distanceTo(paints[other].any, p) >= mine + 6);
        if (!nearest || onPicture(s.find("octopusBody"), p, 3) || onPicture(s.find("hat"), p, 3)) continue;
        if (!s.unreachable(nullptr, p).empty()) continue;
        *point = p;
        return true;
    }
    return false;
}

// A bubble in full view, away from the arms and the buttons.
cocos2d::Node* bubbleInView(GameSession& s) {
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    for (cocos2d::Node* bubble : s.findAll("bubble")) {
        if (bubble->getName() == "burst") continue;
        const cocos2d::Vec2 at = GameSession::centreOf(bubble);
        if (at.y < 0.2f * win.height || at.y > 0.8f * win.height) continue;
        bool clear = s.unreachable(nullptr, at).empty();
        for (cocos2d::Node* arm : armsShowing(s)) clear = clear && !screenBox(arm).containsPoint(at);
        if (clear) return bubble;
    }
    return nullptr;
}

void matchThreeColours(GameSession& s) {
    ASSERT_NE(s.waitForNode("octopusParent"), nullptr);
    EXPECT_EQ(livesShown(s), 7);
    EXPECT_EQ(pointsShown(s), 0);
    // The bubbles rise once, while the octopus does: one is popped on its way up.
    cocos2d::Node* bubble = nullptr;
    ASSERT_TRUE(s.skipWaitingUntil([&] { return (bubble = bubbleInView(s)) != nullptr; }, 5.0f)) << "the bubbles rise into view";
    ASSERT_TRUE(s.tapAt(GameSession::centreOf(bubble)));
    EXPECT_EQ(bubble->getName(), "burst");
    EXPECT_TRUE(s.soundAskedFor("activities/octopus_activity/bubble_pop.mp3"));
    EXPECT_EQ(pointsShown(s), 0) << "a bubble scores nothing";
    EXPECT_EQ(livesShown(s), 7);
    s.skipWaiting(1.7f);
    EXPECT_EQ(bubble->getOpacity(), 0) << "a popped bubble is gone";
    s.skipWaiting(5.2f);  // the octopus has risen (5 s); the colours are in
    EXPECT_TRUE(s.screenshot("arcade", "OctopusActivityLayer_playing"));
    for (int round = 1; round <= 3; ++round) {
        cocos2d::Node* right = armOfHatColour(s, true);
        ASSERT_NE(right, nullptr) << "the hat's colour is on an arm";
        int matching = 0;
        for (cocos2d::Node* arm : armsShowing(s)) matching += arm->getDisplayedColor() == s.find("hat")->getDisplayedColor();
        EXPECT_EQ(matching, 1) << "four different colours";
        const cocos2d::Color3B asked = s.find("hat")->getDisplayedColor();
        ASSERT_TRUE(tapArm(s, right));
        EXPECT_EQ(pointsShown(s), 10 * round);
        EXPECT_EQ(livesShown(s), 7);
        s.skipWaiting(1.6f);  // the new colours tint in
        bool recoloured = s.find("hat")->getDisplayedColor() != asked;
        for (cocos2d::Node* arm : armsShowing(s)) recoloured = recoloured || arm->getDisplayedColor() != right->getDisplayedColor();
        EXPECT_TRUE(recoloured) << "a right tap draws new colours";
    }
}

// A finger laid 12 points beside each arm's middle, then 12 points below each arm's tip: the arm of
// the hat's colour scores 10 (and draws new colours), another arm costs a life. A finger on the body
// just beside an arm, and one in open water 30 points or more from every arm, count for no arm.
void fingerBesideTheArms(GameSession& s) {
    ASSERT_NE(s.waitForNode("octopusParent"), nullptr);
    s.skipWaiting(5.2f);  // the octopus has risen; the colours are in
    std::vector<ArmPaint> paints;
    for (cocos2d::Node* arm : armsShowing(s)) paints.push_back(paintOf(arm));
    ASSERT_EQ(paints.size(), 4u);
    for (bool atTip : {false, true})
        for (size_t i = 0; i < paints.size(); ++i) {
            const std::string where = (atTip ? "below the tip of " : "beside ") + GameSession::describe(paints[i].arm);
            cocos2d::Vec2 at;
            ASSERT_TRUE(pointBesideArm(s, paints, i, 12.0f, atTip, &at)) << "no open point " << where;
            const bool right = paints[i].arm->getDisplayedColor() == s.find("hat")->getDisplayedColor();
            const int points = pointsShown(s), lives = livesShown(s);
            ASSERT_TRUE(s.tapAt(at));
            EXPECT_EQ(pointsShown(s), points + (right ? 10 : 0)) << "a finger " << where << " (the " << (right ? "right" : "wrong") << " arm)";
            EXPECT_EQ(livesShown(s), lives - (right ? 0 : 1)) << "a finger " << where << " (the " << (right ? "right" : "wrong") << " arm)";
            s.skipWaiting(1.6f);  // new colours tint in after a right arm
        }
    ASSERT_GT(livesShown(s), 0);
    // The body stands in front of the arms' roots: a finger on it, beside an arm, is on the body.
    cocos2d::Node* body = s.find("octopusBody");
    ASSERT_NE(body, nullptr);
    const cocos2d::Rect box = screenBox(body);
    cocos2d::Rect around = box;  // the octopus and the water round it
    for (const ArmPaint& paint : paints) around = around.unionWithRect(screenBox(paint.arm));
    // How far p lies from the nearest pixel an arm shows (or shows fully); arms whose box lies 40 or
    // more away are not looked at.
    auto nearestArm = [&paints](const cocos2d::Vec2& p, bool fully) {
        float nearest = std::numeric_limits<float>::max();
        for (const ArmPaint& paint : paints) {
            const cocos2d::Rect& b = paint.box;
            if (p.distance(cocos2d::Vec2(std::clamp(p.x, b.getMinX(), b.getMaxX()), std::clamp(p.y, b.getMinY(), b.getMaxY()))) < 40)
                nearest = std::min(nearest, distanceTo(fully ? paint.full : paint.any, p));
        }
        return nearest;
    };
    cocos2d::Node* hat = s.find("hat");
    std::optional<cocos2d::Vec2> onBody, inWater;
    for (float y = around.getMinY() - 40; y < around.getMaxY() + 40 && !(onBody && inWater); y += 2)
        for (float x = around.getMinX() - 40; x < around.getMaxX() + 40 && !(onBody && inWater); x += 2) {
            const cocos2d::Vec2 p(x, y);
            if (onPicture(hat, p, 3)) continue;
            if (!onBody && onPicture(body, p, 2, true) && nearestArm(p, true) < 12 && nearestArm(p, false) >= 4) onBody = p;
            if (!inWater && !box.containsPoint(p) && s.unreachable(nullptr, p).empty()) {
                const float any = nearestArm(p, false);
                if (any >= 30 && any < 36) inWater = p;
            }
        }
    ASSERT_TRUE(onBody.has_value()) << "no point of the body lies near an arm";
    ASSERT_TRUE(inWater.has_value()) << "no open water near the octopus";
    for (const cocos2d::Vec2& at : {*onBody, *inWater}) {
        const int points = pointsShown(s), lives = livesShown(s);
        ASSERT_TRUE(s.tapAt(at));
        EXPECT_EQ(pointsShown(s), points) << "a tap at " << at.x << ", " << at.y << " counts for no arm";
        EXPECT_EQ(livesShown(s), lives) << "a tap at " << at.x << ", " << at.y << " counts for no arm";
    }
}

// The sprites that draw a frame of the fish pictures.
void collectFish(cocos2d::Node* node, std::vector<cocos2d::Node*>* fish) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    if (sprite && sprite->getTexture() && sprite->getTexture()->getPath().find("/fish_frames_") != std::string::npos) fish->push_back(sprite);
    for (cocos2d::Node* child : node->getChildren()) collectFish(child, fish);
}

// The three fish swim across the window again and again, as long as the game is open: each is seen
// in the window in each of three minute-long stretches, long after its first crossing.
void fishSwimOn(GameSession& s) {
    ASSERT_NE(s.waitForNode("octopusParent"), nullptr);
    std::vector<cocos2d::Node*> fish;
    collectFish(cocos2d::Director::getInstance()->getRunningScene(), &fish);
    ASSERT_EQ(fish.size(), 3u);
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    for (int minute = 1; minute <= 3; ++minute) {
        std::vector<bool> seen(fish.size(), false);
        for (int second = 0; second < 60; ++second) {
            s.skipWaiting(1.0f);
            for (size_t i = 0; i < fish.size(); ++i)
                seen[i] = seen[i] || screenBox(fish[i]).intersectsRect(cocos2d::Rect(0, 0, win.width, win.height));
        }
        for (size_t i = 0; i < fish.size(); ++i) EXPECT_TRUE(seen[i]) << "fish " << i + 1 << " is not seen in minute " << minute;
    }
}

// The colour a child sees on a sprite: the commonest window pixel under the middles of the pixels its
// picture paints fully, leaving out those under any of `covers` (what is drawn in front of it).
cocos2d::Color4B seenColour(const ScreenPixels& screen, cocos2d::Node* node, const std::vector<cocos2d::Node*>& covers) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (const cocos2d::Vec2& p : paintOf(node).full) {
        bool covered = false;
        for (cocos2d::Node* cover : covers) covered = covered || (cover && screenBox(cover).containsPoint(p));
        if (covered) continue;
        const cocos2d::Vec2 pixel = ScreenPixels::pixelOf(p);
        const cocos2d::Color4B c = screen.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        ++counts[{c.r, c.g, c.b}];
    }
    if (counts.empty()) return cocos2d::Color4B(0, 0, 0, 0);
    auto commonest = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto [r, g, b] = commonest->first;
    return cocos2d::Color4B(static_cast<GLubyte>(r), static_cast<GLubyte>(g), static_cast<GLubyte>(b), 255);
}

// How far the colour seen on each arm lies from the hat's, as the window shows them now.
std::vector<int> armsFromTheHat(GameSession& s, const std::string& shot, cocos2d::Color4B* hatColour) {
    ScreenPixels screen;
    if (!screen.capture(s, "arcade", shot)) return {};
    cocos2d::Node* hat = s.find("hat");
    cocos2d::Node* body = s.find("octopusBody");
    *hatColour = seenColour(screen, hat, {});
    std::vector<int> distances;
    const std::vector<cocos2d::Node*> arms = armsShowing(s);
    for (cocos2d::Node* arm : arms) {
        // The body and the hat stand in front of an arm's root, and the arms' boxes overlap.
        std::vector<cocos2d::Node*> covers = {body, hat};
        for (cocos2d::Node* other : arms)
            if (other != arm) covers.push_back(other);
        distances.push_back(ScreenPixels::distance(*hatColour, seenColour(screen, arm, covers)));
    }
    return distances;
}

// Round after round, until every colour of the palette has been on the hat: the hat shows the very
// colour of one arm as the window draws them, every other arm plainly unlike it, and a tap on that
// arm scores. Half a second after it, the new colours still tinting in, a hasty child taps the arm
// that looks most like the hat then: that costs no life and scores nothing.
void hatColourOnItsArm(GameSession& s) {
    ASSERT_NE(s.waitForNode("octopusParent"), nullptr);
    s.skipWaiting(5.2f);  // the octopus has risen; the colours are in
    const std::vector<std::string>& palette = QvApp::Playfold::OctopusActivityLayer::palette();
    std::set<std::string> hats;
    for (int round = 1; round <= 250 && hats.size() < palette.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        cocos2d::Color4B hat;
        std::vector<int> apart = armsFromTheHat(s, "OctopusActivityLayer_hatColour", &hat);
        ASSERT_EQ(apart.size(), 4u);
        const size_t nearest = static_cast<size_t>(std::min_element(apart.begin(), apart.end()) - apart.begin());
        EXPECT_LE(apart[nearest], 6) << "the hat shows no arm's colour";
        for (size_t i = 0; i < apart.size(); ++i) {
            if (i == nearest) continue;
            EXPECT_GE(apart[i], apart[nearest] + 60) << "arm " << i + 1 << " looks much like the hat";
        }
        for (const std::string& hex : palette) {
            const cocos2d::Color3B c = QvApp::Common::Utilities::parseHexColor(hex);
            if (ScreenPixels::distance(hat, cocos2d::Color4B(c.r, c.g, c.b, 255)) <= 6) hats.insert(hex);
        }
        int points = pointsShown(s), lives = livesShown(s);
        ASSERT_TRUE(tapArm(s, armsShowing(s)[nearest]));
        EXPECT_EQ(pointsShown(s), points + 10) << "the arm in the hat's colour";
        EXPECT_EQ(livesShown(s), lives);
        s.skipWaiting(0.5f);
        apart = armsFromTheHat(s, "OctopusActivityLayer_hatColourChanging", &hat);
        ASSERT_EQ(apart.size(), 4u);
        points = pointsShown(s);
        ASSERT_TRUE(tapArm(s, armsShowing(s)[static_cast<size_t>(std::min_element(apart.begin(), apart.end()) - apart.begin())]));
        EXPECT_EQ(livesShown(s), lives) << "a tap while the colours change costs a life";
        EXPECT_EQ(pointsShown(s), points) << "a tap while the colours change scores";
        s.skipWaiting(1.1f);  // the new colours are in
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(hats.size(), palette.size()) << "not every colour of the palette came on the hat";
}

void sevenWrongArms(GameSession& s) {
    ASSERT_NE(s.waitForNode("octopusParent"), nullptr);
    s.skipWaiting(5.2f);
    for (int wrong = 1; wrong <= 7; ++wrong) {
        s.clearSounds();
        ASSERT_TRUE(tapArm(s, armOfHatColour(s, false)));
        EXPECT_EQ(livesShown(s), 7 - wrong) << "a wrong arm costs a life";
        if (wrong < 7) {
            EXPECT_TRUE(s.soundAskedFor("effect_loose"));
        }
        s.skipWaiting(0.3f);
    }
    // The game is over: a right arm scores nothing now.
    ASSERT_TRUE(tapArm(s, armOfHatColour(s, true)));
    EXPECT_EQ(pointsShown(s), 0);
    EXPECT_EQ(livesShown(s), 0);
    EXPECT_TRUE(endSnowFalls(s, "activities/octopus_activity/squid_life.png")) << "squids rain";
    ASSERT_NE(s.waitForNode("replayButton", 4.0f), nullptr);
    EXPECT_TRUE(s.soundAskedFor("alphabet_object_ball"));
    s.skipWaiting(2.1f);
    EXPECT_EQ(s.find("octopusParent")->getDisplayedOpacity(), 0) << "the octopus fades away";
    EXPECT_EQ(s.findAll("replayButton").size(), 1u) << "the end comes once";
    EXPECT_TRUE(s.screenshot("arcade", "OctopusActivityLayer_lost"));
    ASSERT_TRUE(s.tapNode("replayButton"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("replayButton") == nullptr && s.find("octopusParent"); }, 3.0f));
    EXPECT_EQ(livesShown(s), 7);
    EXPECT_EQ(pointsShown(s), 0);
}

}  // namespace

std::vector<QuizPlay> octopusRows() {
    QuizPlay lost = arcadeRow("OctopusActivityLayer_lost", kOctopus, sevenWrongArms, backLeaves(kOctopus, "octopusParent"), 7);
    QuizPlay beside = arcadeRow("OctopusActivityLayer_finger_beside_the_arms", kOctopus, fingerBesideTheArms, backLeaves(kOctopus, "octopusParent"), 7);
    QuizPlay fish = arcadeRow("OctopusActivityLayer_fish_swim_on", kOctopus, fishSwimOn, backLeaves(kOctopus, "octopusParent"), 7);
    QuizPlay hat = arcadeRow("OctopusActivityLayer_hat_colour_on_its_arm", kOctopus, hatColourOnItsArm, backLeaves(kOctopus, "octopusParent"), 7);
    return {arcadeRow(kOctopus, matchThreeColours, backLeaves(kOctopus, "octopusParent"), 7), lost, beside, fish, hat};
}

}  // namespace curiola::games
