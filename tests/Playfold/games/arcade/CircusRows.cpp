// The circus rows. Nothing comes at the lion before the child's first tap of a round: each round
// starts with that tap, as the hand asks, a jump over nothing that scores its 3 like any other.
// Round 1 (rings) and round 2 (mice) won by jumps tapped anywhere as each ring or mouse comes near
// the lion, every jump scoring 3 as it lands and the score running on into round 2
// (on a rope from edge to edge of the window, the lion and the mice standing on it), whose replay
// button stores the best score and starts a fresh game; a game lost by letting the rings hit: each
// ring costs a life only once it has reached the lion, the fifth ends the game once, and its replay
// button starts a fresh game; a game lost in round 2 to the mice, whose replay button plays round 2
// again from the score round 1 earned; rings tapped for early and late, each cleared; jumps that come
// down onto their ring or just in front of it, scoring nothing; and a first ring that gives a child
// time, from that first tap, to see it coming.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ArcadePlay.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

const char* const kCircus = "Playfold.CircusActivityLayer";
const char* const kHighScoreKey = "CircusActivityLayerHighScore";

int boardNumber(GameSession& s) {
    const std::string shown = boardShows(s, "scoreboard");
    return shown.empty() ? -1 : std::stoi(shown);
}

// The lion stands where it runs (not in the air).
bool lionRunning(GameSession& s, float groundY) {
    cocos2d::Node* lion = s.find("lion");
    return lion && std::fabs(GameSession::centreOf(lion).y - groundY) < 1.0f;
}

// The drawn box of a node on the screen, in design points.
cocos2d::Rect drawnBox(cocos2d::Node* node) { return QvApp::Common::DomUtils::getWorldBoundingBox(node); }

// How far the nearest ring or mouse ahead of the lion is from its face: from the front of the lion's
// picture to the near side of the obstacle's picture; a large number when none is ahead.
float gapAhead(GameSession& s, const std::string& selector) {
    cocos2d::Node* lion = s.find("lion");
    if (!lion) return 1e9f;
    const float face = drawnBox(lion).getMaxX();
    float gap = 1e9f;
    for (cocos2d::Node* thing : s.findAll(selector)) {
        const cocos2d::Rect box = drawnBox(thing);
        if (box.getMaxX() > face) gap = std::min(gap, box.getMinX() - face);
    }
    return gap;
}

// The child's first tap of a round, as the hand asks (the rings or the mice wait for it): the lion
// jumps over nothing, lands, and runs on until the jump's points have come. Returns the jumps made
// (0 when no hand asked).
int tapAsTheHandAsksAndLand(GameSession& s) {
    cocos2d::Node* lion = s.find("lion");
    if (!lion) return 0;
    const float groundY = GameSession::centreOf(lion).y;
    const int taps = tapAsTheHandAsks(s);
    if (taps == 0) return 0;
    EXPECT_TRUE(s.skipWaitingUntil([&] { return !lionRunning(s, groundY); }, 0.3f)) << "the first tap: the lion jumps";
    EXPECT_TRUE(s.skipWaitingUntil([&] { return lionRunning(s, groundY); }, 1.5f)) << "the first tap: the lion lands";
    s.skipWaiting(0.7f);  // the landed jump's points come half a second on
    return taps;
}

// Plays a round in 0.1 s frames, undrawn (the collision check runs every 0.1 s, so nothing is
// missed): a tap anywhere, while the lion runs, as soon as the next ring or mouse comes within
// `near` points of its face (and not yet past `past`: a ring that came in during the last jump is
// taken as it comes). Returns the jumps.
int playRound(GameSession& s, const std::string& selector, float near, float past, float seconds,
              const std::function<void()>& look = nullptr) {
    const float groundY = GameSession::centreOf(s.find("lion")).y;
    auto over = [&] { return s.find("levelUp") != nullptr || s.find("replayButton") != nullptr; };
    int jumps = 0;
    for (int turn = 0; turn < 100 && !over(); ++turn) {
        if (!s.skipWaitingUntil(
                [&] {
                    if (look) look();
                    const float gap = gapAhead(s, selector);
                    return over() || (lionRunning(s, groundY) && gap <= near && gap > past);
                },
                seconds))
            break;
        if (over()) break;
        if (tapAnywhere(s)) ++jumps;
        s.skipWaitingUntil([&] { return over() || !lionRunning(s, groundY); }, 0.3f);
        s.skipWaitingUntil([&] { return over() || lionRunning(s, groundY); }, 1.5f);  // landed
    }
    s.skipWaitingUntil([&] { return lionRunning(s, groundY); }, 1.5f);  // a jump made as the round ended lands
    return jumps;
}

// The replay button, once the game has ended, starts a fresh game on the same page: round 1 with
// its rings, five lives and a score of 0.
void replayStartsAFreshGame(GameSession& s, const std::string& when) {
    ASSERT_TRUE(s.tapNode("replayButton")) << when;
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("replayButton") == nullptr && s.find("lion"); }, 3.0f))
        << "after " << when << " the replay button starts a fresh game";
    EXPECT_EQ(QvApp::Services::Navigator::getCurrentUri(), nodeLink(kCircus)) << "after " << when << " the replay button stays in the circus";
    EXPECT_EQ(livesShown(s), 5);
    EXPECT_NE(s.find("leftPart"), nullptr) << "round 1 again: the rings";
    s.skipWaiting(2.1f);
    EXPECT_EQ(boardNumber(s), 0);
}

// The tightrope as the child sees it, looked at again and again through round 2: the rope runs
// from the window's left edge to its right edge without a gap, the paws of every mouse on it rest on
// its top, and the running lion's feet come down onto its top and never through it (each within a
// point; the rope, the mice and the lion as their pictures draw them).
struct Tightrope {
    std::string wrong;  // the first thing found wrong
    float lionLowest = 1e9f, ropeTop = 0;
    int looks = 0;
    void look(GameSession& s) {
        ++looks;
        std::vector<cocos2d::Rect> pieces;
        for (cocos2d::Node* piece : s.findAll("ropePart")) pieces.push_back(DrawnPicture(piece).box());
        if (pieces.empty()) return note("no rope");
        std::sort(pieces.begin(), pieces.end(), [](const cocos2d::Rect& a, const cocos2d::Rect& b) { return a.getMinX() < b.getMinX(); });
        const cocos2d::Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
        const float right = origin.x + cocos2d::Director::getInstance()->getVisibleSize().width;
        float reach = pieces.front().getMinX();
        if (reach > origin.x + 0.5f) note("the rope starts at " + std::to_string(reach) + ", in from the window's left edge");
        for (const cocos2d::Rect& piece : pieces) {
            if (piece.getMinX() > reach + 0.5f) note("the rope has a gap at " + std::to_string(reach));
            reach = std::max(reach, piece.getMaxX());
        }
        if (reach < right - 0.5f) note("the rope ends at " + std::to_string(reach) + ", short of the window's right edge at " + std::to_string(right));
        ropeTop = pieces.front().getMaxY();
        for (cocos2d::Node* mouse : s.findAll("circusMouse")) {
            const float paws = DrawnPicture(mouse).box().getMinY();
            if (std::fabs(paws - ropeTop) > 1.0f) note("a mouse stands " + std::to_string(paws - ropeTop) + " points over the rope");
        }
        cocos2d::Node* lion = s.find("lion");
        if (lion && lion->getName() == "running" && lion->getNumberOfRunningActions() > 0)
            lionLowest = std::min(lionLowest, DrawnPicture(lion).box().getMinY());
    }
    void note(const std::string& what) {
        if (wrong.empty()) wrong = what;
    }
};

void playBothRounds(GameSession& s) {
    ASSERT_NE(s.waitForNode("lion"), nullptr);
    EXPECT_EQ(livesShown(s), 5);
    EXPECT_EQ(boardNumber(s), -1) << "the board shows the best score's text first";
    EXPECT_TRUE(s.screenshot("arcade", "CircusActivityLayer_rings"));
    const int firstJump = tapAsTheHandAsksAndLand(s);
    ASSERT_EQ(firstJump, 1) << "no hand asks for round 1's first tap";
    // A child taps as a ring comes near: when it is 30 points from the lion's face (a third of a
    // second away at 100 points a second), or closer.
    const int ringJumps = playRound(s, "leftPart", 30, -5, 32);
    ASSERT_NE(s.find("levelUp"), nullptr) << "thirty seconds with lives left win round 1";
    EXPECT_EQ(livesShown(s), 5) << "every ring jumped";
    EXPECT_GE(ringJumps, 5);
    EXPECT_EQ(boardNumber(s), 3 * (firstJump + ringJumps)) << "3 for every jump";
    EXPECT_TRUE(s.soundAskedFor("activities/lion_circus_activity/jump.mp3"));
    s.skipWaiting(2.2f);
    EXPECT_TRUE(endSnowFalls(s, "activities/lion_activity/lion_icon.png"));
    EXPECT_TRUE(s.soundAskedFor("animal_lion"));
    const int afterRound1 = boardNumber(s);
    tapAnywhere(s);
    EXPECT_EQ(boardNumber(s), afterRound1) << "a tap after the round scores nothing";
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("levelUp") == nullptr && s.find("lion"); }, 3.0f)) << "round 2 follows";
    EXPECT_EQ(s.find("replayButton"), nullptr);

    ASSERT_NE(s.waitForNode("lion"), nullptr);
    s.skipWaiting(2.1f);  // the board shows the score
    EXPECT_EQ(boardNumber(s), afterRound1) << "the score runs on into round 2";
    EXPECT_EQ(livesShown(s), 5);
    EXPECT_EQ(s.find("circusMouse"), nullptr) << "a mouse came before round 2's first tap";
    EXPECT_TRUE(s.screenshot("arcade", "CircusActivityLayer_rope"));
    const int secondFirstJump = tapAsTheHandAsksAndLand(s);
    ASSERT_EQ(secondFirstJump, 1) << "no hand asks for round 2's first tap";
    // A mouse runs at 150 points a second: the child taps when it is 45 points away, or closer.
    Tightrope rope;
    const int mouseJumps = playRound(s, "circusMouse", 45, 0, 50, [&] { rope.look(s); });
    EXPECT_GT(rope.looks, 100);
    EXPECT_EQ(rope.wrong, "") << "on the tightrope";
    EXPECT_NEAR(rope.lionLowest, rope.ropeTop, 1.0f) << "the running lion's feet come down to the rope's top, not onto it or through it";
    ASSERT_NE(s.find("levelUp"), nullptr) << "fifty seconds with lives left win round 2";
    EXPECT_EQ(livesShown(s), 5) << "every mouse jumped";
    EXPECT_GE(mouseJumps, 10);
    const int finalScore = boardNumber(s);
    EXPECT_EQ(finalScore, afterRound1 + 3 * (secondFirstJump + mouseJumps));
    ASSERT_NE(s.waitForNode("replayButton", 4.0f), nullptr) << "the won game shows its replay button";
    EXPECT_TRUE(s.screenshot("arcade", "CircusActivityLayer_won"));
    replayStartsAFreshGame(s, "a won game");
    EXPECT_EQ(storedHighScore(kHighScoreKey), finalScore) << "the best score is stored";
}

// Round 1 won, round 2 lost to the mice: a lion that jumps only at the round's first tap loses a
// life to each mouse, the fifth ends the game, and its replay button plays round 2 again: the rope,
// five lives, the score round 1 earned, and its mice once the child has tapped as the hand asks.
void loseRoundTwo(GameSession& s) {
    ASSERT_NE(s.waitForNode("lion"), nullptr);
    ASSERT_EQ(tapAsTheHandAsksAndLand(s), 1) << "no hand asks for round 1's first tap";
    playRound(s, "leftPart", 30, -5, 32);
    ASSERT_NE(s.find("levelUp"), nullptr) << "round 1 won";
    const int afterRound1 = boardNumber(s);
    EXPECT_GT(afterRound1, 0);
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("levelUp") == nullptr && s.find("lion"); }, 8.0f)) << "round 2";
    ASSERT_TRUE(s.skipWaitingUntil([&] { return handShows(s); }, 3.0f)) << "round 2 shows no hand for its first tap";
    ASSERT_EQ(tapAsTheHandAsksAndLand(s), 1);
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("circusMouse") != nullptr; }, 4.0f)) << "round 2's mice";
    EXPECT_TRUE(s.skipWaitingUntil([&] { return livesShown(s) == 0; }, 45.0f)) << "five mice reach the lion";
    ASSERT_NE(s.waitForNode("replayButton", 1.0f), nullptr) << "the fifth life ends the game";
    EXPECT_EQ(s.find("levelUp"), nullptr) << "a lost game has no success";
    ASSERT_TRUE(s.tapNode("replayButton"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("replayButton") == nullptr && s.find("lion"); }, 3.0f))
        << "the replay button plays again";
    EXPECT_EQ(livesShown(s), 5);
    EXPECT_EQ(s.find("leftPart"), nullptr) << "a round 2 lost is played again, not round 1 with its rings";
    s.skipWaiting(2.1f);  // the board shows the score
    EXPECT_EQ(boardNumber(s), afterRound1) << "round 2 again starts from the score round 1 earned";
    EXPECT_EQ(tapAsTheHandAsksAndLand(s), 1) << "round 2 again shows no hand for its first tap";
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("circusMouse") != nullptr; }, 4.0f)) << "round 2 again: the mice";
}

// A child's tap need not be just in time: the lion clears a ring tapped for anywhere from about half
// a second before the ring reaches its face to the moment the ring is around its head. One ring after
// another is tapped for at a gap of the table (points from the lion's face to the near side of the
// ring; below 0 the ring is already around the lion's head), each within one 0.1 s frame of it.
void ringsTappedEarlyAndLate(GameSession& s) {
    ASSERT_NE(s.waitForNode("lion"), nullptr);
    ASSERT_EQ(tapAsTheHandAsksAndLand(s), 1) << "no hand asks for the first tap";
    const float groundY = GameSession::centreOf(s.find("lion")).y;
    const float gaps[] = {55, 40, 20, 0, -10};
    for (float gap : gaps) {
        ASSERT_TRUE(s.skipWaitingUntil(
            [&] {
                const float now = gapAhead(s, "leftPart");
                return lionRunning(s, groundY) && now <= gap && now > gap - 10;
            },
            8.0f))
            << "no ring came to " << gap << " points";
        const int lives = livesShown(s);
        ASSERT_TRUE(tapAnywhere(s));
        s.skipWaiting(1.5f);
        EXPECT_EQ(livesShown(s), lives) << "the ring tapped for at " << gap << " points from the lion's face hit it";
    }
    EXPECT_EQ(livesShown(s), 5);
}

// Jumps tapped too early for their rings: the lion comes down onto a ring's burning lower edge
// (the edge under its middle as it lands), or just in front of it (the edge 10 points ahead of its
// face). The ring hits it either way: each such jump costs a life and scores nothing. The next
// ring, tapped for in time, is cleared, and its jump scores 3 once the lion has landed. (The first
// tap, as the hand asks, jumps over nothing: its 3 are on the board before the rings come.)
void jumpsOntoTheRingScoreNothing(GameSession& s) {
    ASSERT_NE(s.waitForNode("lion"), nullptr);
    ASSERT_EQ(tapAsTheHandAsksAndLand(s), 1) << "no hand asks for the first tap";
    ASSERT_EQ(boardNumber(s), 3) << "the first tap's jump, over nothing, lands unhurt";
    const float groundY = GameSession::centreOf(s.find("lion")).y;
    // How far the lower edge of the nearest ring ahead (where its two halves meet) is from the
    // front of the lion's picture.
    auto edgeAhead = [&] {
        const float face = drawnBox(s.find("lion")).getMaxX();
        float gap = 1e9f;
        for (cocos2d::Node* front : s.findAll("rightPart")) {
            const float edge = drawnBox(front).getMidX() - face;
            if (edge > 0) gap = std::min(gap, edge);
        }
        return gap;
    };
    // A tap, the lion in the air, down again and running on.
    auto jump = [&] {
        ASSERT_TRUE(tapAnywhere(s));
        EXPECT_TRUE(s.skipWaitingUntil([&] { return !lionRunning(s, groundY); }, 0.3f)) << "the lion jumps";
        EXPECT_TRUE(s.skipWaitingUntil([&] { return lionRunning(s, groundY); }, 1.5f)) << "the lion lands";
        s.skipWaiting(0.7f);
    };
    // The jump lasts 1.2 s and the ring comes 100 points a second: the edge comes 120 points nearer.
    const float halfLion = 0.5f * drawnBox(s.find("lion")).size.width;
    const struct {
        const char* where;
        float edgeAtLanding;
    } landings[] = {{"onto the ring", -halfLion}, {"just in front of the ring", 10}};
    int lives = 5;
    for (const auto& landing : landings) {
        ASSERT_TRUE(s.skipWaitingUntil([&] { return lionRunning(s, groundY) && edgeAhead() <= 120 + landing.edgeAtLanding; }, 8.0f))
            << "no ring came";
        jump();
        EXPECT_EQ(livesShown(s), --lives) << "the lion came down " << landing.where << " and was not hurt";
        EXPECT_EQ(boardNumber(s), 3) << "a jump that came down " << landing.where << " scored";
    }
    ASSERT_TRUE(s.skipWaitingUntil([&] { return lionRunning(s, groundY) && gapAhead(s, "leftPart") <= 20; }, 8.0f)) << "no ring came";
    jump();
    EXPECT_EQ(livesShown(s), lives) << "the jump in time clears its ring";
    EXPECT_EQ(boardNumber(s), 6) << "the jump that clears its ring scores 3";
}

// The rings hit a lion that jumps only at the first tap, as the hand asks: a life each, the fifth
// ends the game once.
void loseToTheRings(GameSession& s) {
    ASSERT_NE(s.waitForNode("lion"), nullptr);
    EXPECT_EQ(livesShown(s), 5);
    ASSERT_EQ(tapAsTheHandAsksAndLand(s), 1) << "no hand asks for the first tap";
    int lives = 5;
    for (int hits = 1; hits <= 5; ++hits) {
        ASSERT_TRUE(s.skipWaitingUntil([&] { return livesShown(s) < lives; }, 15.0f)) << "ring " << hits << " hits";
        // The ring costs a life once it has reached the lion: its lower edge, where its two halves
        // meet, lies under the lion, and the half drawn before the lion is no longer ahead of its face.
        bool reached = false;
        const cocos2d::Rect lion = drawnBox(s.find("lion"));
        for (cocos2d::Node* front : s.findAll("rightPart")) {
            const float lowerEdge = drawnBox(front).getMidX();
            reached = reached || (lowerEdge <= lion.getMaxX() && lowerEdge >= lion.getMinX());
        }
        EXPECT_TRUE(reached) << "ring " << hits << " hit the lion from ahead of its face";
        lives = livesShown(s);
        EXPECT_EQ(lives, 5 - hits) << "one life a hit";
        EXPECT_TRUE(s.soundAskedFor("activities/lion_circus_activity/crash.mp3"));
    }
    ASSERT_NE(s.waitForNode("replayButton", 1.0f), nullptr) << "the fifth life ends the game";
    EXPECT_EQ(s.findAll("replayButton").size(), 1u);
    EXPECT_EQ(s.find("levelUp"), nullptr) << "a lost game has no success";
    EXPECT_TRUE(s.screenshot("arcade", "CircusActivityLayer_lost"));
    s.skipWaiting(12.0f);  // the rings would have come round again
    EXPECT_EQ(livesShown(s), 0);
    EXPECT_EQ(s.findAll("replayButton").size(), 1u) << "the end comes once";
    replayStartsAFreshGame(s, "a game lost in round 1");
}

// The first ring gives a child time: the rings show, the child taps as the hand asks (the rings
// wait for that tap), and, left untouched from then on, the lion keeps its five lives for three
// seconds; the first ring reaches it soon after (the rings do come).
void firstRingGivesTime(GameSession& s) {
    ASSERT_NE(s.waitForNode("leftPart"), nullptr);
    EXPECT_EQ(livesShown(s), 5);
    ASSERT_EQ(tapAsTheHandAsks(s), 1) << "no hand asks for the first tap";
    s.wait(3.0f);
    EXPECT_EQ(livesShown(s), 5) << "a ring hit the lion within three seconds of the first tap";
    EXPECT_TRUE(s.skipWaitingUntil([&] { return livesShown(s) == 4; }, 5.0f)) << "the first ring never reached the lion";
}

}  // namespace

std::vector<QuizPlay> circusRows() {
    QuizPlay lost = arcadeRow("CircusActivityLayer_lost", kCircus, loseToTheRings, backLeaves(kCircus, "lion"), 7);
    QuizPlay lostRound2 = arcadeRow("CircusActivityLayer_lostRound2", kCircus, loseRoundTwo, backLeaves(kCircus, "lion"), 7);
    QuizPlay tapTimes = arcadeRow("CircusActivityLayer_tapTimes", kCircus, ringsTappedEarlyAndLate, backLeaves(kCircus, "lion"), 7);
    QuizPlay ontoTheRing = arcadeRow("CircusActivityLayer_ontoTheRing", kCircus, jumpsOntoTheRingScoreNothing, backLeaves(kCircus, "lion"), 7);
    std::vector<QuizPlay> rows = {arcadeRow(kCircus, playBothRounds, backLeaves(kCircus, "lion"), 7), lost, lostRound2, tapTimes, ontoTheRing};
    // On a wide window and on a 4:3 one, where the first ring stands nearer the lion.
    const struct {
        const char* name;
        int width, height;
    } windows[] = {{"CircusActivityLayer_firstRing", 456, 256}, {"CircusActivityLayer_firstRing4x3", 320, 240}};
    for (const auto& w : windows) {
        QuizPlay first = arcadeRow(kCircus, firstRingGivesTime, backLeaves(kCircus, "lion"), 7);
        first.name = w.name;
        first.windowWidth = w.width;
        first.windowHeight = w.height;
        first.settle = 0;  // looked at from the first frame
        rows.push_back(std::move(first));
    }
    return rows;
}

}  // namespace curiola::games
