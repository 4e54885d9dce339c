// The tricky maze and the memory game, played by a finger: every maze a spanning tree, the figure
// facing the way it is led, the exit cell the only place a release completes, a cancelled touch
// ending the drag as a lift does; the memory game played with perfect recall, a mismatch turning
// back with one wrong attempt, a third card refused while two are open.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "HuntPlay.h"
#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "PuzzleSteps.h"
#include "ScreenPixels.h"
#include "games/puzzles/MemoryGame.h"
#include "games/puzzles/TrickyMaze.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::MemoryCard;
using QvApp::Quiz::MemoryGame;
using QvApp::Quiz::TrickyMaze;

TEST(TrickyMazeShape, EveryMazeIsASpanningTreeOfTheGrid) {
    TrickyMaze* maze = TrickyMaze::create();
    ASSERT_NE(maze, nullptr);
    maze->retain();
    for (uint32_t seed : {1u, 2u, 7u, 42u, 1234u, 99991u, 2026u, 31337u}) {
        QvApp::Common::Utilities::setRandomSeed(seed);
        maze->buildPassages(TrickyMaze::Rows, TrickyMaze::Columns);
        const int columns = TrickyMaze::Columns, cells = TrickyMaze::Rows * columns;
        int open = 0;
        for (int i = 0; i < cells; ++i) {
            if (i + columns < cells) open += maze->hasPassage(i, i + columns);
            if ((i + 1) % columns != 0) open += maze->hasPassage(i, i + 1);
        }
        EXPECT_EQ(open, 39) << "seed " << seed << ": 39 of the 67 inner walls open";
        // Walk the passages from the start: every cell is reached.
        std::set<int> reached = {(TrickyMaze::Rows - 1) * columns};
        std::vector<int> frontier(reached.begin(), reached.end());
        while (!frontier.empty()) {
            const int at = frontier.back();
            frontier.pop_back();
            for (int n : {at + 1, at - 1, at + columns, at - columns})
                if (n >= 0 && n < cells && maze->hasPassage(at, n) && reached.insert(n).second) frontier.push_back(n);
        }
        EXPECT_EQ(reached.size(), 40u) << "seed " << seed;
        EXPECT_FALSE(maze->hasPassage(columns - 1, columns)) << "no passage wraps round a row end";
    }
    maze->release();
}

struct MazeRelease {
    const char* name;
    int cellsShortOfTheExit;  // 0: released in the exit cell
    bool cancelled;           // the touch is cancelled instead of lifted
    bool completes;
};

void PrintTo(const MazeRelease& row, std::ostream* os) { *os << row.name; }

class TrickyMazeRelease : public ::testing::TestWithParam<MazeRelease> {};

TEST_P(TrickyMazeRelease, OnlyTheExitCellCompletes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const MazeRelease& row = GetParam();
    GameSession s(seededQuizLink("TrickyMaze"));
    ASSERT_TRUE(openedAndSettled(s, "TrickyMaze"));
    auto* maze = dynamic_cast<TrickyMaze*>(s.currentQuiz());
    ASSERT_NE(maze, nullptr);
    std::vector<int> walk = depthFirstWalk(*maze);
    ASSERT_GT(walk.size(), static_cast<size_t>(row.cellsShortOfTheExit));
    walk.resize(walk.size() - static_cast<size_t>(row.cellsShortOfTheExit));
    ASSERT_TRUE(walkTheFigure(s, *maze, walk));
    const cocos2d::Vec2 at = GameSession::centreOf(maze->getFigure());
    EXPECT_LT(at.distance(mazeCellCentre(*maze, walk.back())), 2.0f);
    if (row.cancelled) {
        s.harness().touchCancel(at);
        s.step();
    } else {
        s.lift();
    }
    EXPECT_FALSE(maze->isDraggingFigure()) << "the drag ends either way";
    if (row.completes) {
        EXPECT_TRUE(s.waitForStoredScore("TrickyMaze"));
        EXPECT_GE(s.storedScore("TrickyMaze")->stars, 1);
    } else {
        s.wait(2.0f);
        EXPECT_FALSE(s.storedScore("TrickyMaze").has_value());
        EXPECT_EQ(s.currentQuizName(), "TrickyMaze");
    }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, TrickyMazeRelease,
                         ::testing::Values(MazeRelease{"LiftedInTheExitCell", 0, false, true},
                                           MazeRelease{"CancelledInTheExitCell", 0, true, true},
                                           MazeRelease{"LiftedOneCellBefore", 1, false, false},
                                           MazeRelease{"CancelledOneCellBefore", 1, true, false}),
                         [](const ::testing::TestParamInfo<MazeRelease>& info) { return info.param.name; });

TEST(TrickyMazeTouches, WallsStopTheFigureAndAFarFingerMovesNothing) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink("TrickyMaze"));
    ASSERT_TRUE(openedAndSettled(s, "TrickyMaze"));
    auto* maze = dynamic_cast<TrickyMaze*>(s.currentQuiz());
    ASSERT_NE(maze, nullptr);
    const int start = (TrickyMaze::Rows - 1) * TrickyMaze::Columns;
    const cocos2d::Vec2 home = GameSession::centreOf(maze->getFigure());
    // A drag begun beside the figure moves nothing.
    ASSERT_TRUE(s.dragFromTo(home + cocos2d::Vec2(0, -1.5f * maze->getCellSize()), home + cocos2d::Vec2(0, -2.5f * maze->getCellSize()), 6));
    EXPECT_LT(GameSession::centreOf(maze->getFigure()).distance(home), 0.5f);
    // Up out of the top-left cell: the maze's top wall holds the figure on the cell's centre.
    const float cell = static_cast<float>(maze->getCellSize());
    ASSERT_TRUE(s.press(home, maze->getFigure()));
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(s.moveTo(home + cocos2d::Vec2(0, 0.6f * cell * i)));
    EXPECT_LT(GameSession::centreOf(maze->getFigure()).distance(home), 0.5f) << "a wall stops the figure";
    // The finger, now more than a cell above the figure, runs right: the figure stays, even
    // along an open corridor.
    const cocos2d::Vec2 far = home + cocos2d::Vec2(0, 1.8f * cell);
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(s.moveTo(far + cocos2d::Vec2(0.5f * cell * i, 0)));
    EXPECT_LT(GameSession::centreOf(maze->getFigure()).distance(home), 0.5f) << "a finger out of reach moves nothing";
    s.lift();
    // Back within reach, along the row: the figure follows when the corridor is open.
    ASSERT_TRUE(s.press(home, maze->getFigure()));
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(s.moveTo(home + cocos2d::Vec2(0.25f * cell * i, 0)));
    s.lift();
    const float moved = GameSession::centreOf(maze->getFigure()).distance(home);
    if (maze->hasPassage(start, start + 1))
        EXPECT_NEAR(moved, cell, 0.5f) << "one cell to the right";
    else
        EXPECT_LT(moved, 0.5f) << "the wall on the right holds it";
    EXPECT_FALSE(s.storedScore("TrickyMaze").has_value());
}

// ---- the way the figure faces

// The figure as the window shows it over its box, row by row from the top.
struct FigurePicture {
    int width = 0, height = 0;
    std::vector<cocos2d::Color4B> pixels;
    cocos2d::Color4B at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

FigurePicture figurePicture(GameSession& s, cocos2d::Node* figure, const std::string& shot) {
    FigurePicture out;
    ScreenPixels screen;
    if (!screen.capture(s, "puzzles", shot)) return out;
    const cocos2d::Rect box = screenBox(figure);
    const cocos2d::Vec2 a = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMinX(), box.getMaxY()));
    const cocos2d::Vec2 z = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMaxX(), box.getMinY()));
    out.width = static_cast<int>(z.x - a.x);
    out.height = static_cast<int>(z.y - a.y);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels.push_back(screen.at(static_cast<int>(a.x) + x, static_cast<int>(a.y) + y));
    return out;
}

// How unlike two pictures are, the second read as it is or mirrored left to right.
double unlike(const FigurePicture& a, const FigurePicture& b, bool mirrored) {
    const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sum += ScreenPixels::distance(a.at(x, y), b.at(mirrored ? w - 1 - x : x, y));
    return w > 0 && h > 0 ? sum / (w * h) : 0;
}

// The bee, drawn facing left, is led right along a corridor and back: it goes head first both ways.
TEST(TrickyMazeTouches, TheFigureFacesTheWayTheFingerLeadsIt) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink("TrickyMaze"));
    ASSERT_TRUE(openedAndSettled(s, "TrickyMaze"));
    auto* maze = dynamic_cast<TrickyMaze*>(s.currentQuiz());
    ASSERT_NE(maze, nullptr);
    ASSERT_EQ(maze->getCurrentSetId(), "maze_bee") << "the seed opens the figure with a head and a tail";
    const FigurePicture atRest = figurePicture(s, maze->getFigure(), "TrickyMaze_figure_at_rest");
    ASSERT_GT(atRest.width, 8);
    ASSERT_GT(unlike(atRest, atRest, true), 10.0) << "the figure looks the same both ways";

    // Along the way out up to its first step to the right, then lifted.
    const std::vector<int> way = depthFirstWalk(*maze);
    size_t right = 1;
    while (right < way.size() && way[right] != way[right - 1] + 1) ++right;
    ASSERT_LT(right, way.size()) << "the way out never goes right";
    ASSERT_TRUE(walkTheFigure(s, *maze, std::vector<int>(way.begin(), way.begin() + static_cast<long>(right) + 1)));
    s.lift();
    s.wait(0.1f);
    const FigurePicture ledRight = figurePicture(s, maze->getFigure(), "TrickyMaze_figure_led_right");
    EXPECT_LT(unlike(ledRight, atRest, true), unlike(ledRight, atRest, false)) << "led right, it faces right";

    // Back one cell to the left.
    ASSERT_TRUE(walkTheFigure(s, *maze, {way[right], way[right - 1]}));
    s.lift();
    s.wait(0.1f);
    const FigurePicture ledLeft = figurePicture(s, maze->getFigure(), "TrickyMaze_figure_led_left");
    EXPECT_LT(unlike(ledLeft, atRest, false), unlike(ledLeft, atRest, true)) << "led left, it faces left";
    EXPECT_FALSE(s.storedScore("TrickyMaze").has_value());
}

// ---- memory

// The memory game opened from the rows' seed and settled; null when it did not open.
MemoryGame* openedMemoryGame(GameSession& s) {
    return openedAndSettled(s, "MemoryGame") ? dynamic_cast<MemoryGame*>(s.currentQuiz()) : nullptr;
}

TEST(MemoryGamePlay, PerfectRecallFindsEveryPairWithOneWrongAttemptPerMismatch) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink("MemoryGame"));
    MemoryGame* game = openedMemoryGame(s);
    ASSERT_NE(game, nullptr);
    const std::vector<const MemoryCard*> cards = game->getCards();
    ASSERT_EQ(cards.size(), static_cast<size_t>(2 * game->getCardColumns()));
    std::vector<std::string> seen(cards.size());  // the faces the child has seen
    int mismatches = 0;
    auto faceOf = [&](size_t i) {
        EXPECT_TRUE(cards[i]->isFaceUp) << "a tapped card turns";
        return cards[i]->faceImage;
    };
    auto known = [&](size_t i) {
        for (size_t j = 0; j < cards.size(); ++j)
            if (j != i && !seen[j].empty() && seen[j] == seen[i] && !cards[j]->isMatched) return static_cast<int>(j);
        return -1;
    };
    for (int guard = 0; guard < 20 && !game->getCards().empty(); ++guard) {
        // A known pair first.
        int a = -1, b = -1;
        for (size_t i = 0; i < cards.size() && a < 0; ++i)
            if (!seen[i].empty() && !cards[i]->isMatched && known(i) >= 0) {
                a = static_cast<int>(i);
                b = known(i);
            }
        if (a < 0) {
            for (size_t i = 0; i < cards.size() && a < 0; ++i)
                if (seen[i].empty()) a = static_cast<int>(i);
            ASSERT_GE(a, 0);
            ASSERT_TRUE(s.tapNode(cards[static_cast<size_t>(a)]->backSprite));
            s.skipWaiting(0.6f);
            seen[static_cast<size_t>(a)] = faceOf(static_cast<size_t>(a));
            b = known(static_cast<size_t>(a));
            if (b < 0)
                for (size_t i = 0; i < cards.size() && b < 0; ++i)
                    if (seen[i].empty()) b = static_cast<int>(i);
            ASSERT_GE(b, 0);
            ASSERT_TRUE(s.tapNode(cards[static_cast<size_t>(b)]->backSprite));
            s.skipWaiting(0.6f);
            seen[static_cast<size_t>(b)] = faceOf(static_cast<size_t>(b));
        } else {
            ASSERT_TRUE(s.tapNode(cards[static_cast<size_t>(a)]->backSprite));
            ASSERT_TRUE(s.tapNode(cards[static_cast<size_t>(b)]->backSprite));
            s.skipWaiting(0.6f);
        }
        const bool match = seen[static_cast<size_t>(a)] == seen[static_cast<size_t>(b)];
        const int wrongBefore = game->getWrongAttempts();
        s.skipWaiting(1.0f);
        if (game->getCards().empty()) break;
        if (match) {
            EXPECT_TRUE(cards[static_cast<size_t>(a)]->isMatched && cards[static_cast<size_t>(b)]->isMatched);
            EXPECT_EQ(game->getWrongAttempts(), wrongBefore);
        } else {
            ++mismatches;
            EXPECT_EQ(game->getWrongAttempts(), wrongBefore + 1) << "one wrong attempt per mismatch";
            EXPECT_FALSE(cards[static_cast<size_t>(a)]->isFaceUp || cards[static_cast<size_t>(b)]->isFaceUp) << "both turn back";
        }
    }
    ASSERT_TRUE(s.waitForStoredScore("MemoryGame"));
    EXPECT_EQ(s.storedScore("MemoryGame")->wrongAttempts, mismatches);
}

TEST(MemoryGamePlay, AThirdCardWaitsWhileTwoAreOpen) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink("MemoryGame"));
    MemoryGame* game = openedMemoryGame(s);
    ASSERT_NE(game, nullptr);
    const std::vector<const MemoryCard*> cards = game->getCards();
    // Two cards of different pictures, then a third.
    size_t second = 1;
    while (second < cards.size() && cards[second]->matchKey == cards[0]->matchKey) ++second;
    ASSERT_LT(second, cards.size());
    size_t third = 1;
    while (third == second) ++third;
    ASSERT_TRUE(s.tapNode(cards[0]->backSprite));
    ASSERT_TRUE(s.tapNode(cards[second]->backSprite));
    s.skipWaiting(0.4f);
    s.clearSounds();
    // The third card's back still shows where it lay: a tap there changes nothing.
    ASSERT_TRUE(s.tapAt(GameSession::centreOf(cards[third]->backSprite)));
    EXPECT_FALSE(cards[third]->isFaceUp);
    EXPECT_FALSE(s.soundAskedFor("effect_card_flip")) << "no sound for a refused card";
    EXPECT_EQ(game->getOpenCardCount(), 2u);
    // A second later the mismatch turns back.
    s.skipWaiting(1.5f);
    EXPECT_EQ(game->getWrongAttempts(), 1);
    EXPECT_EQ(game->getOpenCardCount(), 0u);
    EXPECT_FALSE(cards[0]->isFaceUp);
}

}  // namespace

}  // namespace curiola::games
