// Lives in sight: every life an activity counts is a picture the child sees. One row per activity
// that counts lives, played by touch and time alone: at the start, after a life lost by play and,
// where the game gives lives back, after one won back, the window is looked at: each life shown is
// drawn inside the window in its own colours (not off the edge, not transparent, not under a board
// or another picture), and the lives seen are as many as the game counts. The completeness case
// names every activity of the factory that has neither a row nor a reason to have none.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../runners/RunnerPlay.h"
#include "2d/Label.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "OneHarnessPerProcess.h"
#include "Playfold/ActivityLives.h"
#include "Playfold/ArcadeRoundState.h"
#include "ScreenPixels.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "framework/QuizFactoryTables.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using cocos2d::Node;
using cocos2d::Rect;
using cocos2d::Vec2;

const char* const kFolder = "lives";

// ---- what the window shows

// The decoded pictures, by path: a picture is read once per program.
const cocos2d::Image* pictureAt(const std::string& path) {
    static std::map<std::string, std::unique_ptr<cocos2d::Image>> pictures;
    auto found = pictures.find(path);
    if (found == pictures.end()) {
        auto image = std::make_unique<cocos2d::Image>();
        if (path.empty() || !image->initWithImageFile(path)) image.reset();
        found = pictures.emplace(path, std::move(image)).first;
    }
    return found->second.get();
}

cocos2d::Color4B texel(const cocos2d::Image& image, int column, int row) {
    const int bpp = image.getBytesPerPixel();
    const unsigned char* p = image.getData() + (static_cast<size_t>(row) * image.getWidth() + column) * bpp;
    return cocos2d::Color4B(p[0], p[1], p[2], bpp == 4 ? p[3] : 255);
}

bool visibleChain(Node* node) {
    for (Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getScaleX() == 0.0f || n->getScaleY() == 0.0f) return false;
    return true;
}

Rect windowRect() {
    auto* director = cocos2d::Director::getInstance();
    return Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

bool wholeIn(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
           inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
}

// Why the picture is not seen whole in the frame ("" when it is): it must show (visible, opaque),
// lie inside the window, and its opaque inner texels must reach the window's pixels in the
// picture's own colours (each against the mean of the texels a window pixel there takes in), most
// of them: a board, a bush or another picture drawn over it, or a picture missing, fails here.
std::string notSeen(const ScreenPixels& frame, Node* node) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    if (!sprite) return "it is no picture";
    if (!visibleChain(sprite)) return "it is hidden";
    if (sprite->getDisplayedOpacity() < 250)
        return "it is transparent (opacity " + std::to_string(sprite->getDisplayedOpacity()) + ")";
    const Rect box = screenBox(sprite);
    if (!wholeIn(box, windowRect())) {
        std::ostringstream out;
        out << "it lies outside the window at (" << std::lround(box.getMinX()) << ", " << std::lround(box.getMinY())
            << ")";
        return out.str();
    }
    const cocos2d::Image* image = sprite->getTexture() ? pictureAt(sprite->getTexture()->getPath()) : nullptr;
    if (!image) return "its picture cannot be read";
    const int w = image->getWidth();
    const int h = image->getHeight();
    const cocos2d::Size size = sprite->getContentSize();
    // Texels per window pixel: the neighbourhood a window pixel averages.
    const float pixels = box.size.width * ScreenPixels::pixelsPerPoint();
    const int reach = std::max(1, static_cast<int>(std::ceil(1.5f * w / std::max(1.0f, pixels))));
    const cocos2d::Color3B tint = sprite->getDisplayedColor();
    int samples = 0;
    int matches = 0;
    const int step = std::max(1, std::min(w, h) / 8);
    for (int row = reach; row < h - reach; row += step)
        for (int column = reach; column < w - reach; column += step) {
            const cocos2d::Color4B centre = texel(*image, column, row);
            if (centre.a < 255) continue;
            bool opaque = true;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -reach; dy <= reach && opaque; ++dy)
                for (int dx = -reach; dx <= reach && opaque; ++dx) {
                    const cocos2d::Color4B other = texel(*image, column + dx, row + dy);
                    opaque = other.a == 255;
                    r += other.r;
                    g += other.g;
                    b += other.b;
                    ++n;
                }
            if (!opaque) continue;
            const cocos2d::Color4B mean(static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                                        static_cast<uint8_t>(b / n), 255);
            const Vec2 local((column + 0.5f) / w * size.width, (h - row - 0.5f) / h * size.height);
            const Vec2 pixel = ScreenPixels::pixelOf(sprite->convertToWorldSpace(local));
            const cocos2d::Color4B shown = frame.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
            const cocos2d::Color4B expected(mean.r * tint.r / 255, mean.g * tint.g / 255, mean.b * tint.b / 255, 255);
            ++samples;
            if (ScreenPixels::distance(shown, expected) < 90) ++matches;
        }
    if (samples == 0) return "its picture has no opaque inside to be seen";
    if (2 * matches < samples) {
        std::ostringstream out;
        out << "it is covered or not drawn: " << matches << " of " << samples << " of its points show its colours";
        return out.str();
    }
    return "";
}

// How the game shows its lives.
struct LifeDisplay {
    // A row of pictures, one a life: selectors `format` with 1 .. `slots`.
    std::string format;
    int slots = 0;
    // Or a board with a count: the board's selector; the count is its label "lives", beside the
    // life's picture.
    std::string board;
};

// The lives the window shows (-1 when the count cannot be read), with why any life picture there
// is not seen.
int livesSeen(GameSession& s, const LifeDisplay& display, const std::string& frameName, std::string* faults) {
    ScreenPixels frame;
    if (!frame.capture(s, kFolder, frameName)) {
        *faults += "the frame could not be read\n";
        return -1;
    }
    if (display.board.empty()) {
        int seen = 0;
        for (int i = 1; i <= display.slots; ++i) {
            const std::string selector = QvApp::Common::Utilities::format(display.format, i);
            Node* life = s.find(selector);
            if (!life) continue;
            const std::string why = notSeen(frame, life);
            if (why.empty())
                ++seen;
            else if (life->isVisible() && life->getDisplayedOpacity() > 0)
                *faults += selector + ": " + why + "\n";  // meant to show, and does not
        }
        return seen;
    }
    Node* board = s.find(display.board);
    Node* icon = nullptr;
    if (board)
        for (Node* child : board->getChildren())
            if (!icon && dynamic_cast<cocos2d::Sprite*>(child) && !dynamic_cast<cocos2d::Label*>(child)) icon = child;
    auto* label =
        board ? dynamic_cast<cocos2d::Label*>(QvApp::Common::DomUtils::querySelector(board, "lives")) : nullptr;
    if (!icon || !label) {
        *faults += "no life count on show\n";
        return -1;
    }
    const std::string why = notSeen(frame, icon);
    if (!why.empty()) *faults += "the life's picture: " + why + "\n";
    if (!visibleChain(label) || label->getDisplayedOpacity() == 0 || !wholeIn(screenBox(label), windowRect())) {
        *faults += "the count is not in sight\n";
        return -1;
    }
    // Nothing that draws itself is drawn over the middle of the count.
    const Vec2 middle = GameSession::centreOf(label);
    std::function<void(Node*)> look = [&](Node* n) {
        for (Node* child : n->getChildren()) look(child);
        if (n == label || !visibleChain(n) || n->getDisplayedOpacity() == 0) return;
        if (!dynamic_cast<cocos2d::Sprite*>(n) || dynamic_cast<cocos2d::Label*>(n)) return;
        bool within = false;
        for (Node* up = label->getParent(); up; up = up->getParent()) within = within || up == n;
        if (!within && screenBox(n).containsPoint(middle) && s.drawnAbove(n, label))
            *faults += "the count is under " + GameSession::describe(n) + "\n";
    };
    look(cocos2d::Director::getInstance()->getRunningScene());
    try {
        return std::stoi(label->getString());
    } catch (const std::exception&) {
        *faults += "\"" + label->getString() + "\" is no count\n";
        return -1;
    }
}

// The lives the game counts: the activities say so (Playfold/ActivityLives.h); the space flight's
// health bar counts them as the pieces it holds.
int livesCounted() {
    Node* scene = cocos2d::Director::getInstance()->getRunningScene();
    const int lives = QvApp::Playfold::livesLeftUnder(scene);
    if (lives >= 0 || !scene) return lives;
    Node* bar = QvApp::Common::DomUtils::querySelector(scene, "gameplay_health_bar");
    if (!bar) return -1;
    int pieces = 0;
    for (int n = 1; n <= 10; ++n)
        if (QvApp::Common::DomUtils::querySelector(bar, "healthbar_piece_" + std::to_string(n))) ++pieces;
    return pieces;
}

// ---- the rows

using Play = std::function<void(GameSession&)>;

struct LivesRow {
    std::string key;
    std::string ready;  // a node that shows once the game is on the board
    LifeDisplay display;
    Play reach;    // what brings the lives on show (null: the game opens with them)
    Play loseOne;  // plays on until the game counts one life less
    Play winOne;   // plays on until it counts one more; null where no life comes back
    uint32_t seed = 7;
};

std::ostream& operator<<(std::ostream& os, const LivesRow& row) { return os << row.key; }

// Play until the count has moved by `by` (or `seconds` have gone), `play` being one turn of it.
void playUntilCounted(int by, float seconds, const std::function<void(float)>& play) {
    const int before = livesCounted();
    for (float t = 0; t < seconds; t += 0.5f) {
        if (livesCounted() == before + by) return;
        play(0.5f);
    }
}

Play waitForAHit(float seconds) {
    return [seconds](GameSession& s) { playUntilCounted(-1, seconds, [&](float dt) { s.skipWaiting(dt); }); };
}

// A game where nothing comes before the child's first tap: one tap as the hand asks, then no more
// until a hit.
Play tapOnceThenWaitForAHit(float seconds) {
    return [seconds](GameSession& s) {
        ASSERT_EQ(tapAsTheHandAsks(s), 1) << "no hand asks for the first tap";
        waitForAHit(seconds)(s);
    };
}

Play runnerLoses(const char* key) {
    return [key](GameSession& s) {
        const int before = livesCounted();
        RunnerPlayRule rule = runnerRule(key, true);
        if (rule.seekObstacles)
            playRunner(s, rule, 30.0f, [&] { return livesCounted() < before; });
        else
            waitWithoutTapping(
                s, rule, [&] { return livesCounted() < before; }, 30.0f);
    };
}

Play runnerWins(const char* key, float seconds) {
    return [key, seconds](GameSession& s) {
        const int before = livesCounted();
        playRunner(s, runnerRule(key), seconds, [&] { return livesCounted() > before; });
    };
}

// The nail: strikes when an item of `wanted` is under the hammer.
Play strikeUntil(std::vector<std::string> wanted, bool avoidBoxes, int by) {
    return [wanted, avoidBoxes, by](GameSession& s) {
        const int before = livesCounted();
        strikeWhenUnder(s, wanted, avoidBoxes, 60.0f, [&] { return livesCounted() == before + by; });
    };
}

// The road crossing: steps forward until a road lies under the animal, then stands there.
void standOnARoad(GameSession& s) {
    Node* animal = s.find("character");
    for (int i = 0; i < 20 && animal; ++i) {
        bool onRoad = false;
        for (Node* v : s.findAll("vehicle"))
            if (std::fabs(GameSession::centreOf(v).y - GameSession::centreOf(animal).y) < 20) onRoad = true;
        if (onRoad) break;
        tapAnywhere(s);
        s.skipWaiting(0.6f);
    }
    waitForAHit(30.0f)(s);
}

// The octopus: an arm of another colour than the hat's, tapped where only its paint shows.
void tapAWrongArm(GameSession& s) {
    s.skipWaiting(3.0f);  // the octopus rises for its first 5 s; then the colours are in
    Node* hat = s.find("hat");
    ASSERT_NE(hat, nullptr);
    std::vector<Node*> arms;
    for (int i = 1; i <= 4; ++i)
        if (Node* a = s.find("arm_" + std::to_string(i))) arms.push_back(a);
    for (Node* arm : arms) {
        if (arm->getDisplayedColor() == hat->getDisplayedColor()) continue;
        const cocos2d::Image* image =
            pictureAt("activities/octopus_activity/" + QvApp::Common::DomUtils::getSelector(arm) + ".png");
        if (!image) continue;
        std::vector<Rect> others;
        for (Node* other : arms)
            if (other != arm) others.push_back(screenBox(other));
        if (Node* body = s.find("octopusBody")) others.push_back(screenBox(body));
        const float scale = image->getWidth() / arm->getContentSize().width;
        std::vector<Vec2> painted;
        for (int row = 0; row < image->getHeight(); row += 2)
            for (int column = 0; column < image->getWidth(); column += 2) {
                if (texel(*image, column, row).a < 255) continue;
                const Vec2 at =
                    arm->convertToWorldSpace(Vec2((column + 0.5f) / scale, (image->getHeight() - row - 0.5f) / scale));
                bool alone = true;
                for (const Rect& box : others) alone = alone && !box.containsPoint(at);
                if (alone && s.unreachable(nullptr, at).empty()) painted.push_back(at);
            }
        if (painted.empty()) continue;
        ASSERT_TRUE(s.tapAt(painted[painted.size() / 2]));
        playUntilCounted(-1, 2.0f, [&](float dt) { s.skipWaiting(dt); });
        return;
    }
    FAIL() << "no arm of another colour than the hat's shows a painted point of its own";
}

// The kitten: a kick now and then until the kitten catches one.
void kickUntilCaught(GameSession& s) {
    playUntilCounted(-1, 60.0f, [&](float dt) {
        if (s.find("football") && s.find("kitten")) tapAnywhere(s);
        s.skipWaiting(4 * dt);
    });
}

// The ring toss: a ring thrown from the station where the sliding toy will not be as it lands (the
// flight takes about half a second, the toy slides 50 points a second), then watched down.
void tossAMiss(GameSession& s) {
    const int before = livesCounted();
    for (float t = 0; t < 30 && livesCounted() == before; t += 0.1f) {
        Node* toy = s.find("object");
        for (int i = 1; i <= 3 && toy && livesCounted() == before; ++i) {
            for (Node* ring : s.findAll("ring_" + std::to_string(i))) {
                if (ring->getName() != "ring_back" || ring->getNumberOfRunningActions() > 0 || ring->getOpacity() < 255) continue;
                const Vec2 at = GameSession::centreOf(ring);
                const float shift = 0.6f * ring->getContentSize().width;
                const float landing = at.x + (ring->getTag() == 0 ? shift : ring->getTag() == 2 ? -shift : 0.0f);
                if (std::fabs(GameSession::centreOf(toy).x + 25.0f - landing) > 80.0f && s.unreachable(ring, at).empty())
                    s.tapAt(at, ring);
            }
        }
        s.skipWaiting(0.1f);
    }
    s.skipWaiting(1.5f);  // the ring lands clear of the toy and fades
}

// The space activity's lives show in its flight: the character picked by the intro's timeout, the
// ship built from its four parts, Mars chosen.
void reachTheFlight(GameSession& s) {
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("part_spaceship_body") != nullptr; }, 14.0f)) << "the assembly";
    for (const char* part : {"body", "wing_left", "wing_right", "window"}) {
        Node* piece = s.find(std::string("part_spaceship_") + part);
        Node* outline = s.find(std::string("outline_spaceship_") + part + "_outline");
        ASSERT_TRUE(piece && outline) << part;
        ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(outline))) << part;
        s.step(2);
    }
    ASSERT_TRUE(s.skipWaitingUntil([&] { return s.find("solar_planet_mars") != nullptr; }, 6.0f)) << "the planets";
    s.skipWaiting(1.0f);
    ASSERT_TRUE(s.tapNode("solar_planet_mars"));
    ASSERT_NE(s.waitForNode("gameplay_health_bar"), nullptr) << "the flight";
    s.skipWaiting(4.5f);  // the ship glides down into its lane
}

LifeDisplay hearts(const char* format, int slots) { return LifeDisplay{format, slots, ""}; }
const LifeDisplay kLifeBoard{"", 0, "lifeBoard"};

std::vector<LivesRow> livesRows() {
    auto row = [](const char* key, const char* ready, LifeDisplay display, Play loseOne, Play winOne, uint32_t seed) {
        LivesRow r;
        r.key = key;
        r.ready = ready;
        r.display = std::move(display);
        r.loseOne = std::move(loseOne);
        r.winOne = std::move(winOne);
        r.seed = seed;
        return r;
    };
    std::vector<LivesRow> rows = {
        row(kGrassHopper, "runner", hearts("heartSet_{0}", 5), runnerLoses(kGrassHopper), runnerWins(kGrassHopper, 60),
            11),
        row(kRunnerFox, "runner", hearts("heartSet_{0}", 7), runnerLoses(kRunnerFox), runnerWins(kRunnerFox, 60), 11),
        row(kHurdleJump, "runner", hearts("heartSet_{0}", 7), runnerLoses(kHurdleJump), runnerWins(kHurdleJump, 60),
            11),
        // The sugar cane that gives a life back comes down in about one car's turn of twenty, and the
        // play's own moves cost a heart now and then: three minutes to win one back.
        row(kRushLanes, "runner", hearts("heartSet_{0}", 7), runnerLoses(kRushLanes), runnerWins(kRushLanes, 180), 11),
        row(kHelicopter, "helicopter", hearts("heartSet_{0}", 5), runnerLoses(kHelicopter), runnerWins(kHelicopter, 35),
            11),
        row(kNail, "ready", hearts("lifeSet_{0}", 5), strikeUntil({"bugs", "worms"}, false, -1),
            strikeUntil({"nut_gold"}, true, 1), 11),
        row("Playfold.RoadCrossingActivityLayer", "character", hearts("lives_{0}", 7), standOnARoad, nullptr, 7),
        row("Playfold.CircusActivityLayer", "lion", kLifeBoard, tapOnceThenWaitForAHit(15), nullptr, 7),
        row("Playfold.OctopusActivityLayer", "hat", kLifeBoard, tapAWrongArm, nullptr, 7),
        row("Playfold.KittenPlayActivityLayer", "kitten", hearts("life_{0}", 5), kickUntilCaught, nullptr, 7),
        row("Playfold.RingTossActivityLayer", "ring_1", hearts("ringLeft_{0}", 9), tossAMiss, nullptr, 7),
        row("Playfold.SpaceActivityScene", "gameplay_health_bar", hearts("healthbar_piece_{0}", 10), waitForAHit(25),
            nullptr, 8),
    };
    rows.back().reach = reachTheFlight;
    return rows;
}

std::string rowName(const ::testing::TestParamInfo<LivesRow>& info) {
    return info.param.key.substr(std::string("Playfold.").size());
}

class LivesInSight : public ::testing::TestWithParam<LivesRow> {};

// Looks at the window once the lives have settled (no heart still fading); fails naming every
// life not seen and a count that differs from the game's.
void expectLivesInSight(GameSession& s, const LivesRow& row, const std::string& moment) {
    s.skipWaiting(1.2f);  // a life fades out or in over a second
    std::string faults;
    const int counted = livesCounted();
    const int seen =
        livesSeen(s, row.display, rowName(::testing::TestParamInfo<LivesRow>(row, 0)) + "_" + moment, &faults);
    EXPECT_EQ(faults, "") << moment;
    EXPECT_EQ(seen, counted) << moment << ": the lives seen are not the lives the game counts";
}

TEST_P(LivesInSight, EveryLifeCountedIsSeen) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const LivesRow& row = GetParam();
    QvApp::Playfold::resetArcadeRoundState();  // the arcade's rounds start as in a fresh process
    QvApp::Common::Utilities::setRandomSeed(row.seed);
    GameSession s(nodeLink(row.key), 456, 256);
    ASSERT_TRUE(s.started());
    if (row.reach) row.reach(s);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_NE(s.waitForNode(row.ready), nullptr);
    s.skipWaiting(1.0f);
    const int start = livesCounted();
    ASSERT_GT(start, 0) << "the game counts no lives";
    expectLivesInSight(s, row, "start");

    row.loseOne(s);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(livesCounted(), start - 1) << "no life was lost by play";
    expectLivesInSight(s, row, "lost");

    if (!row.winOne) return;
    row.winOne(s);
    ASSERT_EQ(livesCounted(), start) << "no life was won back by play";
    expectLivesInSight(s, row, "won");
}

INSTANTIATE_TEST_SUITE_P(Activities, LivesInSight, ::testing::ValuesIn(livesRows()), rowName);

// Every activity of the factory either has a row above or counts no lives.
TEST(LivesInSightCompleteness, EveryActivityThatCountsLivesHasARow) {
    const std::map<std::string, std::string> noLives = {
        {"Playfold.AlphabetShadowActivityLayer", "a letter built from its pieces"},
        {"Playfold.CarPartsAssemblingActivityLayer", "a vehicle built from its parts"},
        {"Playfold.ShipPartsAssemblingActivityLayer", "a ship built from its parts"},
        {"Playfold.IceCreamTruckActivityLayer", "ice creams made and handed out"},
        {"Playfold.QueenMakeupActivityLayer", "a queen dressed up"},
        {"Playfold.ArcheryActivityLayer", "arrows: shots, not lives"},
        {"Playfold.BasketballActivityLayer", "balls: shots, not lives"},
        {"Playfold.WhackMouseActivityLayer", "hammers: shots, not lives"},
    };
    std::set<std::string> withRow;
    for (const LivesRow& row : livesRows()) withRow.insert(row.key);
    std::string missing;
    for (const auto& [nodeKey, creator] : QvApp::Common::QuizFactoryTables::nodeCreators())
        if (nodeKey.rfind("Playfold.", 0) == 0 && !withRow.count(nodeKey) && !noLives.count(nodeKey))
            missing += "\n  " + nodeKey;
    EXPECT_EQ(missing, "") << "activities neither in the lives rows nor counting no lives:";
}

}  // namespace

}  // namespace curiola::games
