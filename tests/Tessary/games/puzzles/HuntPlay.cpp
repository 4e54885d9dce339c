/*
 * Plays each hunt puzzle to its end with taps and drags on the running program, checking the
 * screen on the way. Each solve function first casts the current quiz to its class, then checks
 * that the pieces are clear of the buttons, takes a screenshot and makes the moves. Tapped puzzles
 * share tapEveryAnswer, which works from the quiz's live list of pending solutions; dragged ones
 * use holeFor to match a piece to its place by hash. The maze is walked from a path worked out
 * beforehand, and the cards are paired by their match keys. A failed ASSERT leaves only the
 * function it stands in.
 */
#include "HuntPlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PuzzleSteps.h"
#include "../ScreenPixels.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "games/puzzles/FindFourDifferencesQuizLayer.h"
#include "games/puzzles/HiddenItemsQuizLayer.h"
#include "games/puzzles/MemoryGame.h"
#include "games/puzzles/MissingObjects.h"
#include "games/puzzles/OddItemsQuizLayer.h"
#include "games/puzzles/TrickyMaze.h"
#include "games/puzzles/WhatComesNextQuizLayer.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace curiola::games {

using QvApp::Quiz::AttributeBasedQuizLayer;

namespace {

// A node without a record and a record without the attribute both give "", so a caller has to
// treat "" as "no hash" and not as a value to compare.
std::string hashOf(cocos2d::Node* node) {
    const QvApp::Schema::AttributeSpriteSchema* record = AttributeBasedQuizLayer::getSchema(node);
    if (!record) return "";
    const auto it = record->attributes.find(QvApp::Quiz::HoleKeys::PegHoleHash);
    return it == record->attributes.end() ? "" : it->second;
}

// A drag in steps of about three quarters of a finger's width, then the time the glide takes.
bool dragAsAFingerDoes(GameSession& s, cocos2d::Node* piece, const cocos2d::Vec2& to) {
    const float distance = GameSession::centreOf(piece).distance(to);
    // The leading 1 guarantees a move even when the piece already lies on its target. A way of two
    // finger widths gives 2 / 0.75 = 2.67, cut to 2, so 3 moves.
    const int moves = 1 + static_cast<int>(distance / (0.75f * GameSession::kFingerWidth));
    const bool made = s.dragNode(piece, to, moves);
    s.skipWaiting(0.6f);
    return made;
}

// Every pending answer (among `selector`'s nodes, or all for "") tapped at a free point, one at a
// time; between taps time jumps over the sparkle, so the row stays cheap. True when none is left.
bool tapEveryAnswer(GameSession& s, const std::string& selector) {
    // The limit keeps a tap that never removes its answer from looping for ever. The quiz is
    // looked up afresh in each round because the last find can end it, and a quiz that is gone
    // counts as finished.
    for (int round = 0; round < 16; ++round) {
        AttributeBasedQuizLayer* quiz = attributeQuiz(s);
        if (!quiz || quiz->pendingSolutions.empty()) return true;
        // A copy, since a tap changes pendingSolutions while the loop below is still walking over
        // the nodes.
        const std::vector<cocos2d::Node*> nodes = selector.empty() ? quiz->pendingSolutions : s.findAll(selector);
        bool tapped = false;
        for (cocos2d::Node* node : nodes) {
            cocos2d::Vec2 p;
            // A covered answer is passed over, not failed: another may be free now, and this one
            // gets a new chance in the next round.
            if (!isPending(s, node) || !clearPointOn(s, node, &p)) continue;
            if (!s.tapAt(p, node)) return false;
            s.skipWaiting(0.3f);
            tapped = true;
            // One tap per round: after it the pending list is out of date and is read again.
            break;
        }
        // Answers are left but none has a free point, so further rounds would find the same.
        if (!tapped) return false;
    }
    // Reached when all rounds were used: the sixteenth tap may still have been the one that
    // finished the puzzle.
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    return !quiz || quiz->pendingSolutions.empty();
}

// The share of the pixels in the node's box on the screen for which `is` holds.
template <typename Test>
float shareOfBox(const ScreenPixels& frame, cocos2d::Node* node, Test is) {
    const cocos2d::Rect box = screenBox(node);
    // Pixel rows count downwards while the scene's y goes up, so the top left pixel comes from the
    // smallest x and the largest y. With the corners swapped the loops below would not run at all.
    const cocos2d::Vec2 a = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMinX(), box.getMaxY()));
    const cocos2d::Vec2 b = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMaxX(), box.getMinY()));
    int all = 0, held = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
            ++all;
            held += is(frame.at(x, y)) ? 1 : 0;
        }
    // A box that covers no pixel gives 0 instead of a division by zero.
    return all ? static_cast<float>(held) / all : 0.0f;
}

// A found object keeps showing itself inside its frame: the frame's colour (a magenta, or the
// purple the highlight dot makes of it) covers no more than its rim.
void expectTheFoundObjectShows(GameSession& s, cocos2d::Node* found) {
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "puzzles", "HiddenItems_found"));
    // Magenta needs strong red, weak green and some blue: (255, 0, 255) counts, while (200, 120,
    // 200) does not because its green is above 90. A rim stays under a quarter of the box; a
    // filled square would go far over it.
    const float magenta = shareOfBox(frame, found, [](const cocos2d::Color4B& c) { return c.r > 150 && c.g < 90 && c.b > 60; });
    EXPECT_LT(magenta, 0.25f) << "the found object turned into a coloured square (" << magenta * 100 << "% of it)";
}

}  // namespace

cocos2d::Node* holeFor(GameSession& s, cocos2d::Node* piece) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    const std::string hash = hashOf(piece);
    // Without the check for an empty hash, a piece that has none would match the first visible
    // hole that has none either.
    if (!quiz || hash.empty()) return nullptr;
    for (cocos2d::Node* hole : quiz->holes)
        if (hole->isVisible() && hashOf(hole) == hash) return hole;
    return nullptr;
}

void solveOddItems(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::OddItemsQuizLayer*>(s.currentQuiz()), nullptr) << "the name opens its class";
    const std::vector<cocos2d::Node*> misfits = s.findAll(QvApp::Quiz::OddItemsQuizLayer::MisfitSelector);
    // Four is also the least the quiz accepts: its data rule skips a set with fewer.
    ASSERT_EQ(misfits.size(), 4u);
    expectClearOfTheButtons(s, misfits, "a misfit");
    EXPECT_TRUE(s.screenshot("puzzles", "OddItems_scene"));
    ASSERT_TRUE(tapEveryAnswer(s, QvApp::Quiz::OddItemsQuizLayer::MisfitSelector));
}

void solveHiddenItems(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::HiddenItemsQuizLayer*>(s.currentQuiz()), nullptr) << "the name opens its class";
    const std::vector<cocos2d::Node*> panel = s.findAll(QvApp::Quiz::HiddenItemsQuizLayer::PanelSelector);
    ASSERT_GE(panel.size(), 1u);
    ASSERT_LE(panel.size(), 3u);
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->pendingSolutions.size(), panel.size()) << "one object to find per panel picture";
    expectClearOfTheButtons(s, quiz->pendingSolutions, "an object to find");
    EXPECT_TRUE(s.screenshot("puzzles", "HiddenItems_scene"));
    // One object is found apart from the rest, with a longer wait, so that its look can be
    // captured while the others are still pending and the quiz is still open.
    cocos2d::Node* first = quiz->pendingSolutions.front();
    cocos2d::Vec2 p;
    ASSERT_TRUE(clearPointOn(s, first, &p));
    ASSERT_TRUE(s.tapAt(p, first));
    s.skipWaiting(1.5f);  // the sparkle is over
    expectTheFoundObjectShows(s, first);
    // The first object is no longer pending by now, so this taps only the remaining ones. With a
    // single panel picture nothing may be left, which counts as success.
    ASSERT_TRUE(tapEveryAnswer(s, ""));
}

void solveMissingObjects(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::MissingObjects*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "the name opens its class";
    // The options are numbered from this value down to 1: a count of 2 here means that option_3 is
    // on offer, followed by option_2 and option_1.
    const int missing = quiz->getMissingCount() + 1;  // the first is offered already
    ASSERT_GE(missing, 2);
    ASSERT_LE(missing, 4);
    EXPECT_TRUE(s.screenshot("puzzles", "MissingObjects_scene"));
    for (int n = missing; n >= 1; --n) {
        // Waiting is needed because the options are offered one after another, the next one only
        // after the last has been put in place.
        cocos2d::Node* option = s.waitForNode(QvApp::Common::Utilities::format("option_{0}", n));
        ASSERT_NE(option, nullptr) << "option_" << n << " is offered";
        // Looked up anew for each option, as holeFor accepts only holes that are visible at that
        // moment.
        cocos2d::Node* silhouette = holeFor(s, option);
        ASSERT_NE(silhouette, nullptr);
        expectClearOfTheButtons(s, {option, silhouette}, "a missing object or its place");
        ASSERT_TRUE(dragAsAFingerDoes(s, option, GameSession::centreOf(silhouette)));
    }
}

void solveWhatComesNext(GameSession& s) {
    ASSERT_NE(dynamic_cast<QvApp::Quiz::WhatComesNextQuizLayer*>(s.currentQuiz()), nullptr) << "the name opens its class";
    cocos2d::Node* gap = s.find(QvApp::Quiz::WhatComesNextQuizLayer::GapSelector);
    ASSERT_NE(gap, nullptr);
    const std::vector<cocos2d::Node*> options = s.findAll(QvApp::Quiz::WhatComesNextQuizLayer::OptionSelector);
    ASSERT_EQ(options.size(), 3u);
    expectClearOfTheButtons(s, options, "an option");
    EXPECT_TRUE(s.screenshot("puzzles", "WhatComesNext_pattern"));
    cocos2d::Node* answer = nullptr;
    // The answer is told by its hash leading to the gap itself, so the test needs no knowledge of
    // the pattern's rule.
    for (cocos2d::Node* option : options)
        if (holeFor(s, option) == gap) answer = option;
    ASSERT_NE(answer, nullptr) << "one option finishes the pattern";
    cocos2d::Node* other = nullptr;
    // Any cell but the gap will do for comparison; the loop keeps the last one.
    for (cocos2d::Node* cell : s.findAll(QvApp::Quiz::WhatComesNextQuizLayer::CellSelector))
        if (cell != gap) other = cell;
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(dragAsAFingerDoes(s, answer, GameSession::centreOf(gap)));
    // The piece put in stands in a framed cell like every other picture of the row: the rim of its
    // cell looks as the rim of another cell does.
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "puzzles", "WhatComesNext_placed"));
    // One unit inside the left edge at half height: on the frame, yet away from the corners and
    // from the picture in the middle.
    auto rim = [](cocos2d::Node* cell) {
        const cocos2d::Rect box = screenBox(cell);
        return ScreenPixels::pixelOf(cocos2d::Vec2(box.getMinX() + 1, box.getMidY()));
    };
    const cocos2d::Vec2 placed = rim(gap), framed = rim(other);
    const cocos2d::Color4B a = frame.at(static_cast<int>(placed.x), static_cast<int>(placed.y));
    const cocos2d::Color4B b = frame.at(static_cast<int>(framed.x), static_cast<int>(framed.y));
    // The limit is on the sum over the three channels, so a difference of 10 in each still passes.
    // The channels are bytes, but they are widened to int before the subtraction, so a negative
    // difference is not wrapped round.
    EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 30)
        << "the filled cell's rim (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b) << ") is not the frame ("
        << int(b.r) << ", " << int(b.g) << ", " << int(b.b) << ")";
}

}  // namespace curiola::games

namespace curiola::games {

cocos2d::Vec2 mazeCellCentre(const QvApp::Quiz::TrickyMaze& maze, int cell) {
    const float size = static_cast<float>(maze.getCellSize());
    const int column = cell % maze.getColumns(), row = cell / maze.getColumns();
    return maze.getMazeOrigin() + cocos2d::Vec2((column + 0.5f) * size, (row + 0.5f) * size);
}

// The start is the first cell of the top row and the exit the last of the bottom row. In a 2 by 2
// maze with passages 2-3, 2-0 and 0-1 the start is 2 and the exit 1. The walk tries 3 first, finds
// a dead end, returns to 2 and goes down: 2, 3, 2, 0, 1.
std::vector<int> depthFirstWalk(const QvApp::Quiz::TrickyMaze& maze) {
    const int columns = maze.getColumns(), cells = maze.getRows() * columns;
    const int start = (maze.getRows() - 1) * columns, exit = columns - 1;
    std::vector<bool> seen(static_cast<size_t>(cells), false);
    std::vector<int> stack = {start}, walk = {start};
    seen[static_cast<size_t>(start)] = true;
    while (!stack.empty() && stack.back() != exit) {
        const int at = stack.back();
        int next = -1;
        // Right, down, left, up: a child's habit, not the way out.
        for (int n : {at + 1, at - columns, at - 1, at + columns}) {
            // At the end of a row at + 1 is the first cell of the next row, and at - 1 has the
            // same problem at the other end. Both are inside the range, so only hasPassage can
            // turn them down.
            if (n < 0 || n >= cells || seen[static_cast<size_t>(n)] || !maze.hasPassage(at, n)) continue;
            next = n;
            break;
        }
        if (next < 0) {
            // The cell returned to is recorded as well, so neighbours in the walk are always
            // neighbours in the maze and the finger never crosses a wall. If no way leads to the
            // exit, the stack runs empty and the walk ends back at the start.
            stack.pop_back();
            if (!stack.empty()) walk.push_back(stack.back());
            continue;
        }
        seen[static_cast<size_t>(next)] = true;
        stack.push_back(next);
        walk.push_back(next);
    }
    return walk;
}

bool walkTheFigure(GameSession& s, const QvApp::Quiz::TrickyMaze& maze, const std::vector<int>& walk) {
    if (walk.empty() || !maze.getFigure()) return false;
    // The finger goes down on the figure itself, wherever it stands; the moves then begin at the
    // first cell of the walk.
    if (!s.press(GameSession::centreOf(maze.getFigure()), maze.getFigure())) return false;
    for (size_t i = 1; i < walk.size(); ++i) {
        const cocos2d::Vec2 from = mazeCellCentre(maze, walk[i - 1]), to = mazeCellCentre(maze, walk[i]);
        // The fourth step lands exactly on the next centre, so rounding does not add up along the
        // way. One jump from centre to centre would give the figure no points in between to
        // follow.
        for (int step = 1; step <= 4; ++step)
            if (!s.moveTo(from + (to - from) * (static_cast<float>(step) / 4))) return false;
    }
    return true;
}

void solveTrickyMaze(GameSession& s) {
    auto* maze = dynamic_cast<QvApp::Quiz::TrickyMaze*>(s.currentQuiz());
    ASSERT_NE(maze, nullptr) << "the name opens its class";
    ASSERT_NE(maze->getFigure(), nullptr);
    expectClearOfTheButtons(s, {maze->getFigure(), maze->getLetter()}, "the figure or the letter");
    ScreenPixels screen;
    ASSERT_TRUE(screen.capture(s, "puzzles", "TrickyMaze_maze"));
    // The themed ground reaches the window's top edge as it is: no band of another shade along it.
    for (int k = 1; k <= 9; ++k) {
        // Nine columns at tenths of the width leave out both side edges. Each compares pixel row 1
        // with the row a twenty-fifth of the height down, which is row 28 on a screen 720 high.
        const int x = screen.width() * k / 10;
        const cocos2d::Color4B top = screen.at(x, 1);
        const cocos2d::Color4B below = screen.at(x, screen.height() / 25);
        EXPECT_LT(std::abs(top.r - below.r) + std::abs(top.g - below.g) + std::abs(top.b - below.b), 12)
            << "column " << x << ": the top edge differs from the ground below it";
    }
    // Worked out before the finger goes down, so that no time passes in the middle of the drag.
    const std::vector<int> walk = depthFirstWalk(*maze);
    // A maze without a way out fails here, before anything is moved.
    ASSERT_EQ(walk.back(), maze->getColumns() - 1) << "the walk reaches the exit";
    ASSERT_TRUE(walkTheFigure(s, *maze, walk));
    // Measured while the finger is still down: lifting it may start the ending, which could move
    // the figure.
    EXPECT_LT(GameSession::centreOf(maze->getFigure()).distance(mazeCellCentre(*maze, walk.back())), 2.0f)
        << "the figure followed the finger to the exit";
    s.lift();
    EXPECT_TRUE(s.screenshot("puzzles", "TrickyMaze_done"));
}

void solveMemoryGame(GameSession& s) {
    auto* game = dynamic_cast<QvApp::Quiz::MemoryGame*>(s.currentQuiz());
    ASSERT_NE(game, nullptr) << "the name opens its class";
    const std::vector<const QvApp::Quiz::MemoryCard*> cards = game->getCards();
    // Two or three pairs.
    ASSERT_TRUE(cards.size() == 4 || cards.size() == 6) << cards.size();
    std::vector<cocos2d::Node*> backs;
    for (const auto* card : cards) backs.push_back(card->backSprite);
    expectClearOfTheButtons(s, backs, "a card");
    EXPECT_TRUE(s.screenshot("puzzles", "MemoryGame_cards"));
    // A child who remembers every card: each pair turned together.
    std::vector<bool> turned(cards.size(), false);
    for (size_t i = 0; i < cards.size(); ++i) {
        if (turned[i]) continue;
        // Starting after i means a card is never paired with itself, and marking both keeps a pair
        // from being turned a second time when the outer loop reaches its other half.
        for (size_t j = i + 1; j < cards.size(); ++j) {
            if (turned[j] || cards[j]->matchKey != cards[i]->matchKey) continue;
            ASSERT_TRUE(s.tapNode(cards[i]->backSprite));
            ASSERT_TRUE(s.tapNode(cards[j]->backSprite));
            turned[i] = turned[j] = true;
            // The pair needs time to settle before the next card is tapped.
            s.skipWaiting(1.2f);
            break;
        }
    }
}

}  // namespace curiola::games

namespace curiola::games {

void solveSpotDifferences(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::FindFourDifferencesQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr) << "the name opens its class";
    ASSERT_GE(quiz->getHiddenCount(), 1);
    ASSERT_LE(quiz->getHiddenCount(), 4);
    // With 3 differences 6 nodes are pending. tapEveryAnswer therefore needs only one tap per
    // difference, as each takes two nodes off the list.
    EXPECT_EQ(quiz->pendingSolutions.size(), 2u * static_cast<size_t>(quiz->getHiddenCount()))
        << "each difference is pending in both copies";
    EXPECT_TRUE(s.screenshot("puzzles", "SpotDifferences_pictures"));
    // The visible left copies of the differences are tapped; the hidden twins come with them.
    ASSERT_TRUE(tapEveryAnswer(s, ""));
}

}  // namespace curiola::games
