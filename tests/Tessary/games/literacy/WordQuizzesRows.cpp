// The word, phonics, rhyme and colour-naming quizzes played through the whole program: their rows
// in the play-through and wrong-answer tables, and the sight-word boy's walk cut short by a new tap.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "OneHarnessPerProcess.h"
#include "LiteracyRows.h"
#include "PlayThrough.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "games/literacy/AlienColorMatchQuiz.h"
#include "games/literacy/JigsawWordQuiz.h"
#include "games/literacy/SightWordsQuiz.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::AttributeBasedQuizLayer;

const char* const kFamily = "literacy";

void seed() { QvApp::Common::Utilities::setRandomSeed(7); }

bool isSolution(cocos2d::Node* node) {
    auto* record = AttributeBasedQuizLayer::getSchema(node);
    return record && record->isSolution;
}

// The nodes of the selectors whose record says solution (or not), in tree order.
std::vector<cocos2d::Node*> answers(GameSession& s, const std::vector<std::string>& selectors, bool solution) {
    std::vector<cocos2d::Node*> out;
    for (const auto& selector : selectors)
        for (cocos2d::Node* n : s.findAll(selector))
            if (isSolution(n) == solution) out.push_back(n);
    return out;
}

// Taps each node, letting its answer animation play out.
void tapEach(GameSession& s, const std::vector<cocos2d::Node*>& nodes, float between) {
    for (cocos2d::Node* n : nodes) {
        s.tapNode(n);
        s.skipWaiting(between);
    }
}

std::vector<std::string> alienNames() { return {"alien_blue", "alien_green", "alien_pink", "alien_red", "alien_yellow"}; }
std::vector<std::string> cakes() { return {"cake_0", "cake_1", "cake_2"}; }

void paintEveryStar(GameSession& s) {
    const auto stars = s.findAll("paintObject");
    ASSERT_GE(stars.size(), 3u);
    ASSERT_LE(stars.size(), 5u) << "three to five objects";
    tapEach(s, stars, 0.5f);
}

void sendTheAskedAliensAboard(GameSession& s) {
    const auto right = answers(s, alienNames(), true);
    ASSERT_GE(right.size(), 1u);
    // They hop away as they are tapped: positions are taken before the first tap.
    std::vector<std::pair<cocos2d::Node*, cocos2d::Vec2>> at;
    for (auto* n : right) at.emplace_back(n, GameSession::centreOf(n));
    for (const auto& [alien, p] : at) {
        s.tapAt(p, alien);
        s.skipWaiting(0.3f);
    }
    s.skipWaiting(4.0f);  // the spaceship leaves
}

void tapAWrongAlien(GameSession& s) {
    const auto wrong = answers(s, alienNames(), false);
    if (wrong.empty()) GTEST_SKIP() << "every alien shown is of the asked colour";
    s.tapNode(wrong.front());
}

void feedTheBoyTheAskedCupcake(GameSession& s) {
    const auto right = answers(s, cakes(), true);
    ASSERT_EQ(right.size(), 1u) << "exactly one cupcake carries the bubble's word";
    s.tapNode(right.front());
}

void tapTheWordOfThePicture(GameSession& s) {
    const auto right = answers(s, {"wordButton"}, true);
    ASSERT_EQ(right.size(), 1u);
    tapEach(s, right, 0.5f);
}

void tapAWrongWord(GameSession& s) {
    const auto wrong = answers(s, {"wordButton"}, false);
    ASSERT_FALSE(wrong.empty());
    s.tapNode(wrong.front());
}

void findBothRhymes(GameSession& s) {
    const auto right = answers(s, {"rhymeOption"}, true);
    ASSERT_EQ(right.size(), 2u) << "two buttons rhyme with the card";
    tapEach(s, right, 1.0f);
}

// The card itself: a wrong attempt that says the card's word, with no wrong sound.
void tapTheRhymeCard(GameSession& s) {
    cocos2d::Node* card = s.find("rhymeCard");
    ASSERT_NE(card, nullptr);
    s.tapNode(card);
    auto* record = AttributeBasedQuizLayer::getSchema(card);
    ASSERT_NE(record, nullptr);
    s.step();
    EXPECT_TRUE(s.soundAskedFor("rhyming_" + QvApp::Common::Utilities::getCanonicalName("rhyming", record->uri)))
        << "the card says its word";
    EXPECT_FALSE(s.soundAskedFor("negative_ding_3"));
}

// Each item grows its flower; taps wait while a flower grows.
void growEveryFlower(GameSession& s) {
    for (const char* item : {"item_0", "item_1", "item_2"}) {
        ASSERT_TRUE(s.tapNode(item));
        s.skipWaiting(2.6f);
    }
}

std::string pegOf(cocos2d::Node* n) {
    auto* record = AttributeBasedQuizLayer::getSchema(n);
    if (!record) return "";
    auto it = record->attributes.find("pegholehash");
    return it == record->attributes.end() ? "" : it->second;
}

// The holes and the draggable pieces among the nodes of a selector.
std::vector<cocos2d::Node*> holesOf(GameSession& s, const std::string& selector) {
    std::vector<cocos2d::Node*> out;
    for (cocos2d::Node* n : s.findAll(selector)) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        if (record && record->isHole) out.push_back(n);
    }
    return out;
}

std::vector<cocos2d::Node*> piecesOf(GameSession& s, const std::string& selector, const std::string& holeSelector,
                                     bool withHole) {
    const auto holes = holesOf(s, holeSelector);
    std::vector<cocos2d::Node*> out;
    for (cocos2d::Node* n : s.findAll(selector)) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        if (!record || !record->isDraggable || record->isHole) continue;
        bool has = false;
        for (cocos2d::Node* h : holes) has = has || pegOf(h) == pegOf(n);
        if (has == withHole) out.push_back(n);
    }
    return out;
}

// Drags every piece that has a hole into the hole of its "pegholehash".
void dragEveryPieceHome(GameSession& s, const std::string& pieces, const std::string& holes, float between) {
    const auto toPlace = piecesOf(s, pieces, holes, true);
    ASSERT_FALSE(toPlace.empty());
    for (cocos2d::Node* piece : toPlace) {
        cocos2d::Node* hole = nullptr;
        for (cocos2d::Node* h : holesOf(s, holes))
            if (pegOf(h) == pegOf(piece)) hole = h;
        ASSERT_NE(hole, nullptr);
        s.dragNode(piece, GameSession::centreOf(hole));
        s.skipWaiting(between);
    }
}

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

// Drags slices over other slots until the picture is whole (a tile may not be dropped on the slot
// it started in, so either of the two tiles of a swap may be the one dragged).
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
        cocos2d::Node* dragged = misplaced;
        cocos2d::Node* onto = slot;
        if (misplaced->getTag() == slot->getTag()) {  // its own starting slot: drag the other one instead
            dragged = tileAt(s, slot);
            ASSERT_NE(dragged, nullptr);
            for (cocos2d::Node* sl : slots)
                if (sl->getPosition().distance(misplaced->getPosition()) < 1.0f) onto = sl;
        }
        s.dragNode(dragged, GameSession::centreOf(onto));
        s.skipWaiting(0.8f);
        moved = true;
    }
    if (!moved) {  // whole after the shuffle: judged after a drop
        s.tapNode(tileAt(s, slots[0]));
        s.skipWaiting(0.8f);
    }
}

// The pictures whose names carry the ending go into the truck's containers (any free one).
void loadTheTruck(GameSession& s) {
    s.skipWaiting(2.5f);  // the truck drives in
    std::vector<cocos2d::Node*> accepted;
    std::vector<cocos2d::Node*> containers;
    auto* quiz = dynamic_cast<AttributeBasedQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    for (cocos2d::Node* n : quiz->sprites) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        if (record && record->isDraggable && pegOf(n) == "pegholekey") accepted.push_back(n);
    }
    for (cocos2d::Node* h : quiz->holes) containers.push_back(h);
    ASSERT_GE(accepted.size(), 2u);
    ASSERT_GE(containers.size(), accepted.size()) << "one container per accepted picture";
    for (size_t i = 0; i < accepted.size(); ++i) {
        s.dragNode(accepted[i], GameSession::centreOf(containers[i]));
        s.skipWaiting(1.0f);
    }
    s.skipWaiting(5.0f);  // the truck starts and drives off
}

void fillTheFirstLetters(GameSession& s) { dragEveryPieceHome(s, "letterTile", "crosswordCell", 0.8f); }

QuizPlay seeded(QuizPlay row) {
    row.setUp = seed;
    return row;
}

// The letters take touches 0.5 s after the quiz starts its clock, and the monkey's run to the banana
// (three jumps of 1.5 s) is counted before the quiz ends: the quickest play takes more than the 5 s
// a complexity-1 play may take for 3 stars, so a perfect play earns 2.
QuizPlay monkeyRow() {
    QuizPlay row = seeded(QuizPlay("MonkeyQuiz", kFamily, dragTheMissingLetter, 2));
    row.settle = 0.5f;
    return row;
}

QuizWrongAnswer seeded(QuizWrongAnswer row) {
    row.setUp = seed;
    return row;
}

}  // namespace

std::vector<QuizPlay> wordQuizRows() {
    return {seeded(QuizPlay("StarPaintQuiz", kFamily, paintEveryStar)),
                                           seeded(QuizPlay("AlienColorMatchQuiz", kFamily, sendTheAskedAliensAboard)),
                                           seeded(QuizPlay("SightWordsQuiz", kFamily, feedTheBoyTheAskedCupcake)),
                                           seeded(QuizPlay("HelloPhoneticsQuiz", kFamily, tapTheWordOfThePicture)),
                                           seeded(QuizPlay("RhymingObjectsQuiz", kFamily, findBothRhymes)),
                                           seeded(QuizPlay("ColorFunQuiz", kFamily, growEveryFlower)),
                                           monkeyRow(),
                                           seeded(QuizPlay("JigsawWordQuiz", kFamily, makeThePictureWhole)),
                                           seeded(QuizPlay("WordRecognitionQuiz", kFamily, loadTheTruck)),
                                           seeded(QuizPlay("BasicCrossWordQuiz", kFamily, fillTheFirstLetters))};
}

INSTANTIATE_TEST_SUITE_P(WordQuizzes, QuizWrongAnswerTest,
                         ::testing::Values(seeded(QuizWrongAnswer("AlienColorMatchQuiz", kFamily, tapAWrongAlien,
                                                                  "negative_ding_3")),
                                           seeded(QuizWrongAnswer("HelloPhoneticsQuiz", kFamily, tapAWrongWord,
                                                                  "negative_ding_3")),
                                           seeded(QuizWrongAnswer("RhymingObjectsQuiz", kFamily, tapTheRhymeCard, "")),
                                           seeded(QuizWrongAnswer("MonkeyQuiz", kFamily, dropTheOtherLetterOnTheBox, ""))),
                         rowName<QuizWrongAnswer>);

// A wrong cupcake, then the right one while the boy still walks: the first walk and its reaction
// stop, and the new walk starts from where he stands; the quiz then ends with one wrong attempt.
TEST(SightWordsGame, ANewTapWhileTheBoyWalksRestartsTheWalkFromWhereHeStands) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    seed();
    GameSession s(quizLink("SightWordsQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "SightWordsQuiz"; }));
    s.wait(0.5f);
    auto* quiz = dynamic_cast<QvApp::Quiz::SightWordsQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* boy = s.find("boy");
    ASSERT_NE(boy, nullptr);
    const auto wrong = answers(s, cakes(), false);
    const auto right = answers(s, cakes(), true);
    ASSERT_EQ(right.size(), 1u);
    ASSERT_FALSE(wrong.empty());

    const float startX = boy->getPositionX();
    s.tapNode(wrong.front());
    s.wait(0.2f);
    const float midX = boy->getPositionX();
    EXPECT_NE(midX, startX) << "the boy walks to the tapped cupcake";
    EXPECT_NE(quiz->getActionByTag(QvApp::Quiz::SightWordsQuiz::ReactionTag), nullptr);
    EXPECT_EQ(quiz->getWrongAttempts(), 1);

    s.tapNode(right.front());
    s.step();
    EXPECT_NEAR(boy->getPositionX(), midX, 3.0f) << "the new walk starts where he stands";
    const float target = right.front()->getPositionX();
    EXPECT_TRUE(s.waitUntil([&] { return std::fabs(boy->getPositionX() - target) < 0.5f; }, 5.0f))
        << "he reaches the right cupcake";
    ASSERT_TRUE(s.waitForStoredScore("SightWordsQuiz"));
    const auto score = s.storedScore("SightWordsQuiz");
    EXPECT_EQ(score->wrongAttempts, 1);
    EXPECT_EQ(score->correctAttempts, 1);
}

}  // namespace curiola::games

namespace curiola::games {

// Each first tap on a garden item is a right answer that leaves the item done: three right answers,
// and a tap on a grown flower's item counts nothing and grows nothing.
TEST(ColorFunGame, EachGrownFlowerIsOneRightAnswer) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    seed();
    GameSession s(quizLink("ColorFunQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "ColorFunQuiz"; }));
    s.wait(1.0f);
    auto* quiz = s.currentQuiz();
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(s.tapNode("item_0"));
    s.skipWaiting(2.6f);
    EXPECT_EQ(quiz->getCorrectAttempts(), 1);
    ASSERT_TRUE(s.tapNode("item_0"));  // grown: no longer an answer
    s.skipWaiting(1.0f);
    EXPECT_EQ(quiz->getCorrectAttempts(), 1);
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    for (const char* item : {"item_1", "item_2"}) {
        ASSERT_TRUE(s.tapNode(item));
        s.skipWaiting(2.6f);
    }
    ASSERT_TRUE(s.waitForStoredScore("ColorFunQuiz"));
    const auto score = s.storedScore("ColorFunQuiz");
    EXPECT_EQ(score->correctAttempts, 3);
    EXPECT_EQ(score->wrongAttempts, 0);
}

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
    // Every tile dropped once on a slot other than its own and then back: the picture moves round
    // but every release is a swap.
    bool whole = false;
    for (int round = 0; round < 2 && !whole; ++round)
        for (int i = 0; i < 3 && !whole; ++i) {
            cocos2d::Node* tile = tileAt(s, slots[static_cast<size_t>(i)]);
            ASSERT_NE(tile, nullptr);
            cocos2d::Node* onto = slots[static_cast<size_t>((i + 1) % 3)];
            if (onto->getTag() == tile->getTag()) onto = slots[static_cast<size_t>((i + 2) % 3)];
            const bool wasWhole = quiz->isPictureWhole();
            s.dragNode(tile, GameSession::centreOf(onto));
            s.skipWaiting(0.8f);
            whole = wasWhole || quiz->isPictureWhole();
            if (whole) break;
            EXPECT_EQ(quiz->getWrongAttempts(), 0) << "a drop is a swap";
            EXPECT_FALSE(s.storedScore("JigsawWordQuiz").has_value()) << "a broken picture does not end the quiz";
        }
    if (!whole) makeThePictureWhole(s);
    ASSERT_TRUE(s.waitForStoredScore("JigsawWordQuiz"));
    EXPECT_EQ(s.storedScore("JigsawWordQuiz")->wrongAttempts, 0);
}

}  // namespace curiola::games

namespace curiola::games {

// A wrong cupcake: one wrong attempt with the wrong sound, the boy looks it over forward and back,
// and "aha" sounds 6.4 s after his walk; the cupcake stays where it is, to be tapped again.
TEST(SightWordsGame, AWrongCupcakeIsLookedOverAndAnAhaSounds) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    seed();
    GameSession s(quizLink("SightWordsQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "SightWordsQuiz"; }));
    s.wait(0.5f);
    const auto wrong = answers(s, cakes(), false);
    ASSERT_FALSE(wrong.empty());
    cocos2d::Node* boy = s.find("boy");
    ASSERT_NE(boy, nullptr);
    const float walk = std::fabs(boy->getPositionX() - wrong.front()->getPositionX()) /
                       QvApp::Quiz::SightWordsQuiz::WalkSpeed;
    s.clearSounds();
    s.tapNode(wrong.front());
    s.step();
    EXPECT_TRUE(s.soundAskedFor("negative_ding_3"));
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
    s.skipWaiting(walk + 6.0f);
    EXPECT_FALSE(s.soundAskedFor("effect_aha")) << "not before 6.4 s after the walk";
    s.skipWaiting(0.6f);
    EXPECT_TRUE(s.soundAskedFor("effect_aha"));
    EXPECT_EQ(wrong.front()->getOpacity(), 255) << "the wrong cupcake stays";
    EXPECT_FALSE(s.storedScore("SightWordsQuiz").has_value());
}

}  // namespace curiola::games

namespace curiola::games {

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
