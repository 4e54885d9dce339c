// The tracing quizzes' solving steps and the two generic tests their rows run through.

#include "TracingPlay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "WrittenCharacters.h"
#include "controls/TraceableSprite.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizBaseLayer.h"
#include "pixels/SpriteScratchUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"

namespace curiola::games {

using QvApp::Controls::TraceableSprite;
using QvApp::Quiz::AttributeQuizBaseSprite;

namespace {

// Walks the tree depth first, a parent before its children, so the front of the list is the first
// match in tree order. A hidden node ends the walk for its whole subtree, even where a child's own
// visible flag is set.
template <class T>
void collect(cocos2d::Node* node, std::vector<T*>& found, const std::function<bool(T*)>& wanted) {
    if (!node || !node->isVisible()) return;
    if (auto* t = dynamic_cast<T*>(node); t && wanted(t)) found.push_back(t);
    for (cocos2d::Node* child : node->getChildren()) collect(child, found, wanted);
}

// T has to be named by the caller, since it cannot be deduced from a lambda passed as the
// std::function.
template <class T>
std::vector<T*> findByType(GameSession& session, const std::function<bool(T*)>& wanted) {
    std::vector<T*> found;
    collect(session.harness().runningScene(), found, wanted);
    return found;
}

}  // namespace

std::vector<TraceableSprite*> tracingSprites(GameSession& session) {
    // The characters on show: a sprite a child can see, with a picture of some size.
    return findByType<TraceableSprite>(session, [](TraceableSprite* s) {
        for (cocos2d::Node* n = s; n; n = n->getParent())
            if (!n->isVisible()) return false;
        // The bounding box takes in the sprite's own scale, so a sprite scaled to zero is left out
        // along with one that has no size.
        const cocos2d::Rect box = s->getBoundingBox();
        return box.size.width > 0 && box.size.height > 0;
    });
}

// The result travels through `found`, which each poll overwrites; after a timeout it still holds
// the null of the last poll.
TraceableSprite* waitForTracingSprite(GameSession& session, float seconds) {
    TraceableSprite* found = nullptr;
    session.waitUntil(
        [&] {
            const auto all = tracingSprites(session);
            found = all.empty() ? nullptr : all.front();
            return found != nullptr;
        },
        seconds);
    return found;
}

namespace {

// The longest finger move, in scene points (about 20 pixels on a 1366-wide window).
constexpr float kFingerStep = 8.0f;

}  // namespace

void fingerStroke(GameSession& session, const std::vector<cocos2d::Vec2>& scenePoints) {
    if (scenePoints.empty()) return;
    std::vector<cocos2d::Vec2> points{scenePoints.front()};
    for (size_t i = 1; i < scenePoints.size(); ++i) {
        const cocos2d::Vec2 from = scenePoints[i - 1], to = scenePoints[i];
        // A gap of 20 points gives ceil(20 / 8) = 3 moves of about 6.7 points. The minimum of 1
        // keeps a repeated point in the stroke, where a distance of 0 would give no move. Counting
        // m from 1 avoids adding the start again, as the segment before already ended there.
        const int moves = std::max(1, static_cast<int>(std::ceil(from.distance(to) / kFingerStep)));
        for (int m = 1; m <= moves; ++m) points.push_back(from.lerp(to, static_cast<float>(m) / moves));
    }
    session.tracePath(points, 1);
}

// The assertions return from this function alone, so a caller goes on after a failure unless it
// checks for one. Each written stroke is traced by a call of its own, which keeps the jump to the
// next stroke's start out of the trace.
void traceAlongPath(GameSession& session, TraceableSprite* sprite) {
    ASSERT_NE(sprite, nullptr);
    const auto strokes = curiola::test::writtenStrokesInWorld(sprite, kFingerStep);
    ASSERT_FALSE(strokes.empty()) << "no written strokes for " << sprite->getTexture()->getPath();
    for (const auto& stroke : strokes) {
        session.tracePath(stroke, 1);
        session.step();
    }
}

// Looks once, without waiting, and gives null when no visible sprite has the flag set.
AttributeQuizBaseSprite* outlineToTrace(GameSession& session) {
    const auto found =
        findByType<AttributeQuizBaseSprite>(session, [](AttributeQuizBaseSprite* s) { return s->traceable; });
    return found.empty() ? nullptr : found.front();
}

// Turns the trace map into points of the sprite, orders them into one tour, and draws that tour as
// short finger strokes.
void traceOutline(GameSession& session, AttributeQuizBaseSprite* sprite) {
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->pathUtils, nullptr) << "the outline has no trace map";
    cocos2d::Image* image = sprite->getSourceImage();
    ASSERT_NE(image, nullptr);
    const auto& map = sprite->pathUtils->getTraceMap();
    const int columns = sprite->pathUtils->getTraceMapColumns(), rows = sprite->pathUtils->getTraceMapRows();
    // Image pixels per sprite point, taken from the width and used for both axes, so the picture
    // must be scaled evenly.
    const float s = static_cast<float>(image->getWidth()) / sprite->getContentSize().width;
    const float h = static_cast<float>(image->getHeight());
    // The path pixel of every cell that has one, in the sprite's own points.
    std::vector<cocos2d::Vec2> cells;
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < columns; ++cx) {
            // Cells lie row by row with two entries each, x then y: with 10 columns, cell (2, 1)
            // starts at entry 24. A negative entry marks a cell without a path pixel.
            const size_t entry = static_cast<size_t>(cy * columns + cx) * 2;
            if (map[entry] < 0 || map[entry + 1] < 0) continue;
            // Image rows count down from the top and node points up from the bottom, hence the
            // flip. With s = 2 and a height of 300, pixel (100, 50) becomes point (50, 125).
            cells.emplace_back(static_cast<float>(map[entry]) / s, (h - static_cast<float>(map[entry + 1])) / s);
        }
    ASSERT_FALSE(cells.empty());
    // Nearest cell next: each step stays beside what is traced, so the sprite keeps counting.
    std::vector<cocos2d::Vec2> tour = {cells.front()};
    std::vector<bool> used(cells.size(), false);
    used[0] = true;
    for (size_t k = 1; k < cells.size(); ++k) {
        // The starting 0 is already used, but it is always replaced: k stops at the last cell, so
        // an unused one remains in every round.
        size_t best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (size_t i = 0; i < cells.size(); ++i)
            if (!used[i] && tour.back().distance(cells[i]) < bestDistance) {
                bestDistance = tour.back().distance(cells[i]);
                best = i;
            }
        used[best] = true;
        tour.push_back(cells[best]);
    }
    // Short strokes (the sprite repaints a stroke's every point at each move), each overlapping the last.
    constexpr size_t kStroke = 12;
    // Advancing by 11 with strokes of 12 shares one cell: the first covers 0 to 11, the second 11
    // to 22. The percentage is read only between strokes, so a stroke once begun is drawn to its
    // end.
    for (size_t from = 0; from < tour.size() && sprite->getTracePercentage() <= 95; from += kStroke - 1) {
        const size_t to = std::min(tour.size(), from + kStroke);
        const std::vector<cocos2d::Vec2> stroke(tour.begin() + static_cast<long>(from),
                                                tour.begin() + static_cast<long>(to));
        fingerStroke(session, GameSession::toScene(sprite, stroke));
        session.step();
    }
}

// The points are in the node's own space and follow its scale and position into the scene. A node
// 200 wide gets (2, 2), (100, 3), (198, 2).
void scribbleOff(GameSession& session, cocos2d::Node* node) {
    ASSERT_NE(node, nullptr);
    const cocos2d::Size size = node->getContentSize();
    fingerStroke(session, GameSession::toScene(node, {cocos2d::Vec2(2, 2), cocos2d::Vec2(size.width / 2, 3),
                                                      cocos2d::Vec2(size.width - 2, 2)}));
}

namespace {

::testing::AssertionResult openTracingQuiz(GameSession& session, const std::string& quizName, float settle) {
    if (!session.started()) return ::testing::AssertionFailure() << "the program did not start";
    if (!session.waitUntil([&] { return session.currentQuizName() == quizName; }, 5.0f))
        return ::testing::AssertionFailure() << quizName << " did not open from its link";
    session.wait(settle);
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_P(TracingScribbleTest, RefusedCountsNothingAndHomeLeavesWithoutAScore) {
    const TracingScribble& row = GetParam();
    GameSession session(quizLink(row.quizName));
    ASSERT_TRUE(openTracingQuiz(session, row.quizName, row.settle));
    cocos2d::Node* target = row.target(session);
    ASSERT_NE(target, nullptr);

    scribbleOff(session, target);
    session.wait(1.0f);
    auto* quiz = session.currentQuiz();
    ASSERT_NE(quiz, nullptr) << "a refused scribble does not end the quiz";
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    EXPECT_EQ(quiz->getCorrectAttempts(), 0);

    ASSERT_TRUE(session.pressHome());
    EXPECT_TRUE(session.waitUntil([&] { return session.controller() == nullptr; }, 3.0f)) << "home leaves the quiz";
    // Read after the quiz is gone, so a score stored on the way out would be caught too.
    EXPECT_FALSE(session.storedScore(row.quizName).has_value()) << "a quiz left unfinished stores no score";
}

// Without this, googletest reports a failure in a test program that links this test but gives it
// no rows.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TracingScribbleTest);

}  // namespace curiola::games
