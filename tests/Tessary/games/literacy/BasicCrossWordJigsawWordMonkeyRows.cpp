// The quizzes of letters and slices dragged into place, played through the whole program: the
// crossword's first letters, the jigsaw word's picture made whole, the monkey's missing letter; the
// monkey's wrong letter, and how the jigsaw word's slices swap.

#include <algorithm>
#include <string>
#include <vector>

#include "LiteracyRows.h"
#include "OneHarnessPerProcess.h"
#include "WordPlay.h"
#include "2d/Node.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "games/literacy/JigsawWordQuiz.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using namespace words;
using QvApp::Quiz::AttributeBasedQuizLayer;

const char* const kFamily = "literacy";

void dragTheMissingLetter(GameSession& s) {
    dragEveryPieceHome(s, "word0", "word0", 0.5f);
    s.skipWaiting(5.0f);  // the monkey's run to the banana
}

// The distractor letter over the empty box: a wrong attempt, and back to its branch.
void dropTheOtherLetterOnTheBox(GameSession& s) {
    const auto others = piecesOf(s, "word0", "word0", false);
    const auto holes = holesOf(s, "word0");
    ASSERT_EQ(others.size(), 1u);
    ASSERT_EQ(holes.size(), 1u);
    const cocos2d::Vec2 home = others.front()->getPosition();
    s.dragNode(others.front(), GameSession::centreOf(holes.front()));
    s.wait(0.6f);
    EXPECT_NEAR(others.front()->getPosition().distance(home), 0.0f, 1.0f) << "back on its branch";
}

// The slot a slice belongs in: its index among the slot masks, left to right, is the slice's index
// in the picture; a slice knows it by its picture (the part of the word's picture it shows).
int slotOfSlice(GameSession& s, cocos2d::Node* tile) {
    auto* quiz = dynamic_cast<QvApp::Quiz::JigsawWordQuiz*>(s.currentQuiz());
    auto* record = AttributeBasedQuizLayer::getSchema(tile);
    if (!quiz || !record) return -1;
    // "x" of the slice's rectangle orders the slices.
    const auto x = QvApp::Common::Utilities::getArgMap(record->imageUri)["x"];
    std::vector<float> xs;
    for (cocos2d::Node* n : s.findAll("imgTiles"))
        xs.push_back(std::stof(QvApp::Common::Utilities::getArgMap(AttributeBasedQuizLayer::getSchema(n)->imageUri)["x"]));
    std::sort(xs.begin(), xs.end());
    return static_cast<int>(std::find(xs.begin(), xs.end(), std::stof(x)) - xs.begin());
}

std::vector<cocos2d::Node*> slotsLeftToRight(GameSession& s) {
    auto slots = s.findAll("maskTiles");
    std::sort(slots.begin(), slots.end(), [](cocos2d::Node* a, cocos2d::Node* b) { return a->getPositionX() < b->getPositionX(); });
    return slots;
}

cocos2d::Node* tileAt(GameSession& s, cocos2d::Node* slot) {
    for (cocos2d::Node* n : s.findAll("imgTiles"))
        if (n->getPosition().distance(slot->getPosition()) < 1.0f) return n;
    return nullptr;
}

// Drags each misplaced slice onto the slot it belongs in until the picture is whole.
void makeThePictureWhole(GameSession& s) {
    const auto slots = slotsLeftToRight(s);
    ASSERT_EQ(slots.size(), 3u);
    bool moved = false;
    for (int round = 0; round < 6; ++round) {
        cocos2d::Node* misplaced = nullptr;
        int target = -1;
        for (int i = 0; i < 3 && !misplaced; ++i) {
            cocos2d::Node* t = tileAt(s, slots[static_cast<size_t>(i)]);
            if (t && slotOfSlice(s, t) != i) {
                misplaced = t;
                target = slotOfSlice(s, t);
            }
        }
        if (!misplaced) break;
        cocos2d::Node* slot = slots[static_cast<size_t>(target)];
        s.dragNode(misplaced, GameSession::centreOf(slot));
        s.skipWaiting(0.8f);
        ASSERT_EQ(tileAt(s, slot), misplaced) << "the slice swaps into the slot it belongs in";
        moved = true;
    }
    if (!moved) {  // whole after the shuffle: judged after a drop
        s.tapNode(tileAt(s, slots[0]));
        s.skipWaiting(0.8f);
    }
}

void fillTheFirstLetters(GameSession& s) { dragEveryPieceHome(s, "letterTile", "crosswordCell", 0.8f); }

// The letters take touches 0.5 s after the quiz starts its clock, and the monkey's run to the banana
// (three jumps of 1.5 s) is counted before the quiz ends: the quickest play takes more than the 5 s
// a complexity-1 play may take for 3 stars, so a perfect play earns 2.
QuizPlay monkeyRow() {
    QuizPlay row = seeded(QuizPlay("MonkeyQuiz", kFamily, dragTheMissingLetter, 2));
    row.settle = 0.5f;
    return row;
}

}  // namespace

std::vector<QuizPlay> basicCrossWordJigsawWordMonkeyRows() {
    return {seeded(QuizPlay("BasicCrossWordQuiz", kFamily, fillTheFirstLetters)),
            seeded(QuizPlay("JigsawWordQuiz", kFamily, makeThePictureWhole)), monkeyRow()};
}

INSTANTIATE_TEST_SUITE_P(WordQuizzes, QuizWrongAnswerTest,
                         ::testing::Values(seeded(QuizWrongAnswer("MonkeyQuiz", kFamily, dropTheOtherLetterOnTheBox, "negative_ding_3"))),
                         rowName<QuizWrongAnswer>);

// Slices dropped again and again swap without a wrong attempt, and the quiz waits for the whole
// picture: a drop that leaves it broken never ends the quiz.
TEST(JigsawWordGame, LaterDropsSwapAndTheQuizWaitsForTheWholePicture) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    seed();
    GameSession s(quizLink("JigsawWordQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "JigsawWordQuiz"; }));
    s.wait(1.0f);
    auto* quiz = dynamic_cast<QvApp::Quiz::JigsawWordQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const auto slots = slotsLeftToRight(s);
    ASSERT_EQ(slots.size(), 3u);
    // Every tile dropped on the next slot, round and round: the tiles come back over the slots they
    // were dealt into, and every release is a swap.
    bool whole = false;
    for (int round = 0; round < 2 && !whole; ++round)
        for (int i = 0; i < 3 && !whole; ++i) {
            cocos2d::Node* tile = tileAt(s, slots[static_cast<size_t>(i)]);
            ASSERT_NE(tile, nullptr);
            cocos2d::Node* onto = slots[static_cast<size_t>((i + 1) % 3)];
            const bool wasWhole = quiz->isPictureWhole();
            s.dragNode(tile, GameSession::centreOf(onto));
            s.skipWaiting(0.8f);
            whole = wasWhole || quiz->isPictureWhole();
            if (whole) break;
            EXPECT_EQ(tileAt(s, onto), tile) << "round " << round << ", slot " << i << ": the drop swaps";
            EXPECT_EQ(quiz->getWrongAttempts(), 0) << "a drop is a swap";
            EXPECT_FALSE(s.storedScore("JigsawWordQuiz").has_value()) << "a broken picture does not end the quiz";
        }
    if (!whole) makeThePictureWhole(s);
    ASSERT_TRUE(s.waitForStoredScore("JigsawWordQuiz"));
    EXPECT_EQ(s.storedScore("JigsawWordQuiz")->wrongAttempts, 0);
}

// A slice dropped again over the slot it now rests in finds no other tile there: it goes back to
// that slot, and nothing else moves.
TEST(JigsawWordGame, ADropWhereNoOtherTileRestsSendsTheTileHome) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    seed();
    GameSession s(quizLink("JigsawWordQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "JigsawWordQuiz"; }));
    s.wait(1.0f);
    auto* quiz = dynamic_cast<QvApp::Quiz::JigsawWordQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const auto slots = slotsLeftToRight(s);
    ASSERT_EQ(slots.size(), 3u);
    cocos2d::Node* moved = tileAt(s, slots[0]);
    cocos2d::Node* other = tileAt(s, slots[1]);
    ASSERT_TRUE(moved && other);
    ASSERT_NE(moved->getTag(), slots[1]->getTag());
    s.dragNode(moved, GameSession::centreOf(slots[1]));
    s.skipWaiting(0.8f);
    ASSERT_EQ(tileAt(s, slots[1]), moved) << "the first drop swaps";
    ASSERT_EQ(tileAt(s, slots[0]), other);
    if (quiz->isPictureWhole()) GTEST_SKIP() << "the swap made the picture whole";

    // Over its own resting slot again, a little to the side.
    const cocos2d::Vec2 from = GameSession::centreOf(moved);
    s.dragFromTo(from, from + cocos2d::Vec2(6, 0), 8, moved);
    s.skipWaiting(0.8f);
    EXPECT_EQ(tileAt(s, slots[1]), moved) << "back in the slot it rests in";
    EXPECT_EQ(tileAt(s, slots[0]), other) << "nothing else moves";
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    EXPECT_FALSE(s.storedScore("JigsawWordQuiz").has_value());
}

}  // namespace curiola::games
