// The octopus rows: the arm whose colour is the hat's tapped on one of its painted pixels (+10 and new
// colours, three times) and a bubble popped; and a game lost by seven taps on arms of other colours:
// a life each, the seventh ends the game once (squids rain, the octopus fades, a replay button), and
// a right arm tapped after that scores nothing.

#include <cmath>

#include "2d/Node.h"
#include "ArcadePlay.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "platform/Image.h"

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
    QuizPlay lost = arcadeRow(kOctopus, sevenWrongArms, backLeaves(kOctopus, "octopusParent"), 7);
    lost.name = "OctopusActivityLayer_lost";
    return {arcadeRow(kOctopus, matchThreeColours, backLeaves(kOctopus, "octopusParent"), 7), lost};
}

}  // namespace curiola::games
