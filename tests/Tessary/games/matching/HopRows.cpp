// The hop quiz played through the whole program: the hopper dragged stone by stone along its path
// (only the next stone takes it) to the flagged stone, from which it jumps onto its goal; on every
// number log it lands on, that log's number flies out. Each set is a row of its own: the frog
// counting along number logs, the bee hopping on the asked colour.

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "../ScreenPixels.h"
#include "2d/Node.h"
#include "2d/ParticleSystem.h"
#include "MatchingRows.h"
#include "PlayThrough.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizBaseLayer.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/Texture2D.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::AttributeBasedQuizLayer;

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;

// Where the hopper stands on a stone: on its top edge, above the middle.
cocos2d::Vec2 standingPointOn(cocos2d::Node* stone) {
    const cocos2d::Rect box = screenBox(stone);
    return cocos2d::Vec2(box.getMidX(), box.getMaxY() - 4);
}

std::vector<cocos2d::Node*> pathStones(GameSession& s) {
    std::vector<cocos2d::Node*> stones;
    for (int i = 0;; ++i) {
        cocos2d::Node* stone = s.find("hopPathStone" + std::to_string(i));
        if (!stone) break;
        stones.push_back(stone);
    }
    return stones;
}

std::vector<cocos2d::Node*> everyStone(GameSession& s) {
    std::vector<cocos2d::Node*> stones = pathStones(s);
    for (cocos2d::Node* stone : s.findAll("hopStone")) stones.push_back(stone);
    return stones;
}

// Where the hopper's feet are: low in its picture, at the middle.
cocos2d::Vec2 feetOf(cocos2d::Node* hopper) {
    const cocos2d::Rect box = screenBox(hopper);
    return cocos2d::Vec2(box.getMidX(), box.getMinY() + 0.2f * box.size.height);
}

// Before the first hop the hopper waits beside the first stone of its path, over no stone, at the
// height it will stand on that stone; the frog on the bank of its pond, the bee in the air.
void expectItWaitsBesideItsFirstStone(GameSession& s, cocos2d::Node* hopper, const std::vector<cocos2d::Node*>& path,
                                      const std::vector<cocos2d::Node*>& stones) {
    const cocos2d::Rect box = screenBox(hopper);
    for (cocos2d::Node* stone : stones)
        EXPECT_FALSE(box.intersectsRect(screenBox(stone)))
            << "the waiting hopper (" << box.getMinX() << ".." << box.getMaxX() << ", " << box.getMinY() << ".."
            << box.getMaxY() << ") sits over " << GameSession::describe(stone);
    const cocos2d::Rect first = screenBox(path.front());
    EXPECT_LT(box.getMaxX(), first.getMinX()) << "the hopper waits left of its first stone";
    EXPECT_TRUE(box.getMidY() >= first.getMinY() && box.getMidY() <= first.getMaxY())
        << "the hopper waits at " << box.getMidY() << ", its first stone lies from " << first.getMinY() << " to "
        << first.getMaxY();
    if (s.currentQuiz()->getCurrentSetId() == "frog_numbers") {
        cocos2d::Node* bank = s.find("rws220_bank");
        ASSERT_NE(bank, nullptr) << "the pond has a bank";
        EXPECT_TRUE(screenBox(bank).containsPoint(feetOf(hopper))) << "the frog waits in the water, not on its bank";
        EXPECT_LE(screenBox(bank).getMinX(), 0.0f) << "the bank reaches the window's left edge";
        for (cocos2d::Node* stone : stones)
            EXPECT_FALSE(screenBox(bank).intersectsRect(screenBox(stone))) << "the bank covers " << GameSession::describe(stone);
    }
}

// The hint bubble shows what the flagged stone carries large enough to read: a picture filling at
// least half the bubble's height, not a whole log shrunk to a sliver.
void expectAReadableHint(GameSession& s) {
    cocos2d::Node* bubble = s.currentQuiz()->getHintBubble();
    ASSERT_NE(bubble, nullptr);
    ASSERT_FALSE(bubble->getChildren().empty()) << "a picture in the hint bubble";
    const cocos2d::Rect picture = screenBox(bubble->getChildren().front());
    EXPECT_GE(picture.size.height, 0.5f * screenBox(bubble).size.height)
        << "the hint's picture is " << picture.size.height << " points high in a bubble of "
        << screenBox(bubble).size.height;
}

// Every stone lies on the water or the meadow of the scene, none in the sky: just above each stone
// (left of the picture it carries) the scene shows something other than the sky at the window's top.
void expectTheStonesLieOnTheGround(GameSession& s, const std::string& setName) {
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, kFamily, "HopQuiz_" + setName + "_stones"));
    const float ppp = ScreenPixels::pixelsPerPoint();
    std::vector<cocos2d::Node*> stones = pathStones(s);
    for (cocos2d::Node* stone : s.findAll("hopStone")) stones.push_back(stone);
    ASSERT_GE(stones.size(), 6u);
    for (cocos2d::Node* stone : stones) {
        const cocos2d::Rect box = screenBox(stone);
        const cocos2d::Vec2 above =
            ScreenPixels::pixelOf(cocos2d::Vec2(box.getMinX() + 0.2f * box.size.width, box.getMaxY() + 4));
        const cocos2d::Color4B sky = frame.at(static_cast<int>(above.x), static_cast<int>(2 * ppp));
        const cocos2d::Color4B there = frame.at(static_cast<int>(above.x), static_cast<int>(above.y));
        const int apart = std::abs(sky.r - there.r) + std::abs(sky.g - there.g) + std::abs(sky.b - there.b);
        EXPECT_GT(apart, 60) << "the stone at (" << box.getMidX() << ", " << box.getMidY() << ") floats in the sky";
    }
}

// The digits that fly out of the bursts while it is looked at: each burst's digit once, as it shows
// in a frame (read from the picture it throws, "..._3.png" -> '3').
class BurstDigits {
public:
    explicit BurstDigits(GameSession& s) : _s(s) {
        _id = s.harness().addFrameWatcher([this](QvApp::HeadlessHarness&) { look(); });
    }
    ~BurstDigits() { _s.harness().removeFrameWatcher(_id); }
    BurstDigits(const BurstDigits&) = delete;
    BurstDigits& operator=(const BurstDigits&) = delete;

    // The digits of the bursts that came out since the last call.
    std::string takeNew() {
        std::string out;
        out.swap(_new);
        return out;
    }

private:
    // A burst is new in the frame it first shows in (a finished burst's place may be taken by a
    // later one, so only the last frame's bursts count as seen).
    void look() {
        std::set<cocos2d::Node*> now;
        if (cocos2d::Node* quiz = _s.currentQuiz())
            for (cocos2d::Node* n : quiz->getChildren()) {
                auto* burst = dynamic_cast<cocos2d::ParticleSystem*>(n);
                if (!burst || !burst->getTexture()) continue;
                now.insert(burst);
                if (_shown.count(burst)) continue;
                const std::string& picture = burst->getTexture()->getPath();
                const size_t dot = picture.rfind('.');
                _new += dot == std::string::npos || dot == 0 ? '?' : picture[dot - 1];
            }
        _shown.swap(now);
    }

    GameSession& _s;
    int _id = 0;
    std::set<cocos2d::Node*> _shown;
    std::string _new;
};

// The number a log shows, as its card writes it ("3").
std::string numberOn(cocos2d::Node* stone) {
    auto* record = AttributeBasedQuizLayer::getSchema(stone);
    auto* object =
        record ? QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(record->objectId) : nullptr;
    return object ? object->value : std::string();
}

// The digits that flew out on a hop onto `stone`: in a number set the number the log shows, every
// burst of them (on the last hop onto the flagged log too); in any other set none.
void expectTheLandedNumber(BurstDigits& digits, cocos2d::Node* stone, bool digitsBurst, size_t hop) {
    const std::string flew = digits.takeNew();
    if (!digitsBurst) {
        EXPECT_EQ(flew, "") << "hop " << hop << ": digits burst only in a number set";
        return;
    }
    const std::string number = numberOn(stone);
    ASSERT_EQ(number.size(), 1u) << "hop " << hop << ": a log of one digit";
    EXPECT_FALSE(flew.empty()) << "hop " << hop << ": no digits flew out on landing on " << number;
    EXPECT_EQ(flew.find_first_not_of(number), std::string::npos)
        << "hop " << hop << ": landing on " << number << ", the bursts threw " << flew;
}

Step hopToTheGoal(const std::string& setName, bool digitsBurst) {
    return [setName, digitsBurst](GameSession& s) {
        cocos2d::Node* hopper = s.waitForNode("hopper");
        ASSERT_NE(hopper, nullptr);
        s.screenshot(kFamily, "HopQuiz_" + setName);
        expectAReadableHint(s);
        s.skipWaiting(6.0f);  // the question bar has gone up
        expectTheStonesLieOnTheGround(s, setName);
        const auto stones = pathStones(s);
        ASSERT_GE(stones.size(), 3u) << "a path from the left column to the middle of the right one";
        std::vector<cocos2d::Rect> chrome;
        for (const char* name : {"homeButton", "nextButton", "hintButton", "disabledhomeButton", "disablednextButton"})
            for (cocos2d::Node* n : s.findAll(name)) chrome.push_back(screenBox(n));
        if (cocos2d::Node* bubble = s.currentQuiz()->getHintBubble()) chrome.push_back(screenBox(bubble));
        ASSERT_GE(chrome.size(), 3u) << "home, next and hint";
        for (cocos2d::Node* stone : stones)
            for (const cocos2d::Rect& r : chrome)
                EXPECT_FALSE(screenBox(stone).intersectsRect(r))
                    << "a path stone lies under a button or the hint bubble";
        expectItWaitsBesideItsFirstStone(s, hopper, stones, everyStone(s));
        BurstDigits digits(s);
        for (size_t i = 0; i < stones.size(); ++i) {
            // Every other hop the hopper is put down on the middle of the stone, as a child puts it;
            // the others where it will stand.
            const cocos2d::Vec2 drop = i % 2 == 0 ? GameSession::centreOf(stones[i]) : standingPointOn(stones[i]);
            ASSERT_TRUE(s.dragNode(hopper, drop)) << "hop " << i;
            s.skipWaiting(0.8f);
            auto* record = AttributeBasedQuizLayer::getSchema(hopper);
            ASSERT_EQ(record->sequenceIndex, static_cast<int>(i + 1)) << "the hopper stands on stone " << i;
            EXPECT_TRUE(screenBox(hopper).intersectsRect(screenBox(stones[i])))
                << "the hopper stands on stone " << i << ", not in the air above it";
            EXPECT_TRUE(screenBox(stones[i]).containsPoint(feetOf(hopper)))
                << "the hopper's feet are on stone " << i;
            if (digitsBurst) {
                auto* stone = AttributeBasedQuizLayer::getSchema(stones[i]);
                auto* object =
                    stone ? QvApp::RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(stone->objectId)
                          : nullptr;
                ASSERT_NE(object, nullptr);
                EXPECT_EQ(object->audioId.rfind("number_spell_", 0), 0u) << "a number log says its number";
                EXPECT_TRUE(s.soundAskedFor(object->audioId)) << "hop " << i;
            }
            if (i == 0) {
                bool burst = false;
                for (cocos2d::Node* n : s.currentQuiz()->getChildren())
                    if (dynamic_cast<cocos2d::ParticleSystem*>(n)) burst = true;
                EXPECT_EQ(burst, digitsBurst) << "digits burst only in a number set";
            }
            s.skipWaiting(0.8f);  // the digits fly off before the next hop
            expectTheLandedNumber(digits, stones[i], digitsBurst, i);
        }
        EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0);
    };
}

// The stone whose middle lies nearest the hopper's middle: the one it stands on.
cocos2d::Node* stoneUnder(GameSession& s, cocos2d::Node* hopper) {
    const cocos2d::Vec2 at = GameSession::centreOf(hopper);
    cocos2d::Node* nearest = nullptr;
    for (cocos2d::Node* stone : everyStone(s))
        if (!nearest || GameSession::centreOf(stone).distance(at) < GameSession::centreOf(nearest).distance(at))
            nearest = stone;
    return nearest;
}

// The stone lying right above `stone` in its column, if any.
cocos2d::Node* stoneAbove(GameSession& s, cocos2d::Node* stone) {
    const cocos2d::Rect box = screenBox(stone);
    cocos2d::Node* above = nullptr;
    for (cocos2d::Node* other : everyStone(s)) {
        const cocos2d::Rect o = screenBox(other);
        if (other == stone || o.getMinY() < box.getMaxY() || o.getMaxX() < box.getMidX() || o.getMinX() > box.getMidX())
            continue;
        if (!above || o.getMinY() < screenBox(above).getMinY()) above = other;
    }
    return above;
}

// A child who does not drag taps the logs one after the other: each tap lands the hopper on the log
// tapped, on which it stands, and in a number set that log's number flies out. From the flagged log
// it flies to its goal and the round ends.
Step tapTheLogsToTheGoal(const std::string& setName, bool digitsBurst) {
    return [setName, digitsBurst](GameSession& s) {
        cocos2d::Node* hopper = s.waitForNode("hopper");
        ASSERT_NE(hopper, nullptr);
        s.skipWaiting(6.0f);  // the question bar has gone up
        const auto stones = pathStones(s);
        ASSERT_GE(stones.size(), 3u) << "a path from the left column to the middle of the right one";
        // What each log carries shows in its own colours: not faded into the wood.
        std::function<int(cocos2d::Node*)> faded = [&](cocos2d::Node* node) {
            int n = node->getOpacity() > 0 && node->getOpacity() < 255;
            for (cocos2d::Node* child : node->getChildren()) n += faded(child);
            return n;
        };
        for (cocos2d::Node* stone : stones)
            EXPECT_EQ(faded(stone), 0) << GameSession::describe(stone) << " carries a faded picture";
        expectItWaitsBesideItsFirstStone(s, hopper, stones, everyStone(s));
        BurstDigits digits(s);
        for (size_t i = 0; i < stones.size(); ++i) {
            ASSERT_TRUE(s.tapNode(stones[i])) << "hop " << i;
            s.skipWaiting(0.4f);
            EXPECT_TRUE(stoneUnder(s, hopper) == stones[i])
                << "hop " << i << ": the hopper lands on another log than the one tapped";
            EXPECT_TRUE(screenBox(stones[i]).containsPoint(GameSession::centreOf(hopper)))
                << "hop " << i << ": the hopper stands on the log tapped, not beside it";
            EXPECT_TRUE(screenBox(stones[i]).containsPoint(feetOf(hopper))) << "hop " << i << ": the hopper's feet are on the log";
            s.skipWaiting(0.6f);
            expectTheLandedNumber(digits, stones[i], digitsBurst, i);
        }
        // From the flagged log it jumps onto its goal (the frog onto its lily pad), not beside it.
        s.skipWaiting(0.6f);
        const std::string setId = s.currentQuiz() ? s.currentQuiz()->getCurrentSetId() : std::string();
        const std::string goalName = setId == "frog_numbers"  ? "rws220_lily_pad"
                                     : setId == "bee_colours" ? "rws131_hive"
                                                              : "";
        cocos2d::Node* goal = goalName.empty() ? nullptr : s.find(goalName);
        if (goal) {
            const cocos2d::Rect on = screenBox(goal);
            const cocos2d::Rect middle(on.getMinX() + 0.2f * on.size.width, on.getMinY(), 0.6f * on.size.width,
                                       on.size.height);
            EXPECT_TRUE(middle.containsPoint(GameSession::centreOf(hopper)))
                << "the hopper ends beside its goal: at " << GameSession::centreOf(hopper).x << ", the goal from "
                << screenBox(goal).getMinX() << " to " << screenBox(goal).getMaxX();
        }
        s.screenshot(kFamily, "HopQuiz_" + setName + "_tapped");
    };
}

// A tap on the log right above the next one (not the log the hopper stands on) leaves the hopper
// where it is, and the tap is a wrong one. The right logs are tapped up to the first hop that has
// such a log above it.
void tapTheLogAboveTheNextOne(GameSession& s) {
    cocos2d::Node* hopper = s.waitForNode("hopper");
    ASSERT_NE(hopper, nullptr);
    s.skipWaiting(6.0f);
    const auto stones = pathStones(s);
    for (size_t i = 0; i < stones.size(); ++i) {
        cocos2d::Node* above = stoneAbove(s, stones[i]);
        if (above && (i == 0 || above != stones[i - 1])) {
            const cocos2d::Vec2 at = hopper->getPosition();
            ASSERT_TRUE(s.tapNode(above));
            s.skipWaiting(0.8f);
            EXPECT_LT(hopper->getPosition().distance(at), 1.0f)
                << "the hopper hopped on a tap on the log above the next one";
            EXPECT_GE(s.currentQuiz()->getWrongAttempts(), 1);
            return;
        }
        ASSERT_TRUE(s.tapNode(stones[i])) << "hop " << i;
        s.skipWaiting(1.0f);
    }
    FAIL() << "this deal's path has no log above a next one";
}

// A stone past the next one does not take the hopper: it hops back and a wrong attempt is counted.
void hopPastTheNextStone(GameSession& s) {
    cocos2d::Node* hopper = s.waitForNode("hopper");
    ASSERT_NE(hopper, nullptr);
    const auto stones = pathStones(s);
    ASSERT_GE(stones.size(), 3u);
    const cocos2d::Vec2 start = hopper->getPosition();
    ASSERT_TRUE(s.dragNode(hopper, standingPointOn(stones[2])));
    s.wait(1.0f);
    EXPECT_EQ(AttributeBasedQuizLayer::getSchema(hopper)->sequenceIndex, 0);
    EXPECT_LT(hopper->getPosition().distance(start), 2.0f) << "back where it started";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

QuizPlay hopRow(const std::string& set, bool digitsBurst) {
    QuizPlay row("HopQuiz", kFamily, hopToTheGoal(set, digitsBurst), kLeastStars);
    row.name = "HopQuiz_" + set;
    row.linkQuery = "&set_id=" + set;
    return row;
}

// A round played by taps on the logs, dealt from `seed`: the colour asked and the row the hopper
// starts beside come from the deal.
QuizPlay tappedRow(const std::string& set, uint32_t seed) {
    QuizPlay row("HopQuiz", kFamily, tapTheLogsToTheGoal(set, set == "frog_numbers"), kLeastStars);
    row.name = "HopQuiz_" + set + "_tapped_" + std::to_string(seed);
    row.linkQuery = "&set_id=" + set;
    row.seed = seed;
    return row;
}

QuizWrongAnswer tappedAboveTheNext() {
    QuizWrongAnswer row("HopQuiz", kFamily, tapTheLogAboveTheNextOne, "negative_ding_3");
    row.name = "HopQuiz_tap_above_the_next_log";
    row.linkQuery = "&set_id=bee_colours";
    return row;
}

}  // namespace

std::vector<QuizPlay> matching::hopRows() {
    std::vector<QuizPlay> rows = {hopRow("frog_numbers", true), hopRow("bee_colours", false)};
    // Bee rounds of every colour, beside the top row and the bottom one: orange from the top (1), red
    // from the bottom (2), yellow from the top (4), green from the bottom (6), purple from the bottom
    // (27) and the top (29), blue from the top (30).
    for (uint32_t seed : {1u, 2u, 4u, 6u, 27u, 29u, 30u}) rows.push_back(tappedRow("bee_colours", seed));
    // Frog rounds counting from the top row (1) and the middle one (9); the dragged round starts at
    // the bottom.
    for (uint32_t seed : {1u, 9u}) rows.push_back(tappedRow("frog_numbers", seed));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(MatchingHop, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("HopQuiz", kFamily, hopPastTheNextStone, "negative_ding_3"),
                                           tappedAboveTheNext()),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
