// The hunt puzzles' wrong answers and repeated taps, as a finger makes them: a scene object that is
// not asked for, a missing object dropped on an object in place, a distractor dropped on the
// pattern's gap, two cards that differ; a found object that takes no second tap; the differences
// found from either copy; every object the pictures show alike a wrong tap in either copy; the
// indicator strip only on a screen wider than 16:9.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HuntPlay.h"
#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "PuzzleSteps.h"
#include "base/Director.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "games/puzzles/FindFourDifferencesQuizLayer.h"
#include "games/puzzles/MemoryGame.h"
#include "games/puzzles/MissingObjects.h"
#include "games/puzzles/OddItemsQuizLayer.h"
#include "games/puzzles/WhatComesNextQuizLayer.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::AttributeBasedQuizLayer;
using QvApp::Quiz::AttributeQuizBaseSprite;

// A sprite of the scene that takes taps, is no answer and is not found yet, at a free point.
bool tapANonAnswer(GameSession& s) {
    // The outcome is a bool because gtest's fatal checks work only in functions that return void;
    // the callers turn it into a fatal failure.
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz) return false;
    for (cocos2d::Node* node : quiz->sprites) {
        auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node);
        // Each condition rules out a tap that would not be a plain miss: a sprite that takes no
        // taps, one already found, one still to be found, and one that is not on show.
        if (!sprite || !sprite->clickable || sprite->done || isPending(s, node) || !sprite->isVisible()) continue;
        cocos2d::Vec2 p;
        // A tap that cannot be made is no failure yet: the next sprite is tried.
        if (clearPointOn(s, node, &p) && s.tapAt(p, node)) return true;
    }
    ADD_FAILURE() << "no object that is not asked for can be tapped";
    return false;
}

// Gives the tap the void signature that the rows' function pointers need.
void tapAWrongObject(GameSession& s) { ASSERT_TRUE(tapANonAnswer(s)); }

// The offered object dragged onto an object in place that lies clear of its own silhouette.
void dropTheMissingObjectOnAnotherObject(GameSession& s) {
    auto* quiz = dynamic_cast<QvApp::Quiz::MissingObjects*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    // The same numbering as in solveMissingObjects: the option on offer has the number one above
    // the missing count.
    cocos2d::Node* option = s.waitForNode(QvApp::Common::Utilities::format("option_{0}", quiz->getMissingCount() + 1));
    ASSERT_NE(option, nullptr);
    cocos2d::Node* own = holeFor(s, option);
    ASSERT_NE(own, nullptr);
    const cocos2d::Rect ownBox = screenBox(own);
    for (cocos2d::Node* hole : quiz->holes) {
        const auto* record = AttributeBasedQuizLayer::getSchema(hole);
        // The quiz keeps objects in place and silhouettes in one list of holes. Those whose record
        // has a shadow are passed over, and so is the option's own place, since a drop there would
        // be right.
        if (!record || record->hasShadow || hole == own) continue;
        cocos2d::Rect around = screenBox(hole);
        // The box is widened by half the option's size on each side. A hole 40 wide and an option
        // 60 wide give a box 100 wide that starts 30 to the left of the hole, which is wider than
        // the area the dropped option covers, so there is a margin as well.
        const cocos2d::Size reach = screenBox(option).size;
        // Dropped centred on it, the object must not touch its own silhouette.
        around.origin = around.origin - cocos2d::Vec2(reach.width / 2, reach.height / 2);
        around.size = around.size + reach;
        if (around.intersectsRect(ownBox)) continue;
        const cocos2d::Vec2 to = GameSession::centreOf(hole);
        // An empty answer means that a finger can get to the point; otherwise another object is
        // looked for.
        if (!s.unreachable(nullptr, to).empty()) continue;
        // One move for every 30 units and at least one: a way of 100 units takes 1 + 3 = 4 moves.
        const int moves = 1 + static_cast<int>(GameSession::centreOf(option).distance(to) / 30.0f);
        ASSERT_TRUE(s.dragNode(option, to, moves));
        return;
    }
    FAIL() << "no object in place lies clear of the silhouette";
}

void dropADistractorOnTheGap(GameSession& s) {
    cocos2d::Node* gap = s.find(QvApp::Quiz::WhatComesNextQuizLayer::GapSelector);
    ASSERT_NE(gap, nullptr);
    for (cocos2d::Node* option : s.findAll(QvApp::Quiz::WhatComesNextQuizLayer::OptionSelector)) {
        // The option that holeFor leads to the gap is the right answer; the first of the others is
        // the distractor.
        if (holeFor(s, option) == gap) continue;
        const cocos2d::Vec2 to = GameSession::centreOf(gap);
        ASSERT_TRUE(s.dragNode(option, to, 1 + static_cast<int>(GameSession::centreOf(option).distance(to) / 30.0f)));
        return;
    }
    FAIL() << "every option finishes the pattern";
}

void turnTwoCardsThatDiffer(GameSession& s) {
    auto* game = dynamic_cast<QvApp::Quiz::MemoryGame*>(s.currentQuiz());
    ASSERT_NE(game, nullptr);
    const auto cards = game->getCards();
    // Comparing with card 0 is enough, because a single pair that differs is all that is wanted.
    for (size_t j = 1; j < cards.size(); ++j) {
        if (cards[j]->matchKey == cards[0]->matchKey) continue;
        ASSERT_TRUE(s.tapNode(cards[0]->backSprite));
        ASSERT_TRUE(s.tapNode(cards[j]->backSprite));
        s.skipWaiting(1.2f);
        return;
    }
}

// The same two tap helpers and drags serve several rows; what changes is the sound expected. The
// missing object's row names the card flip here, while its wrong sound is counted in HuntMisses
// below.
INSTANTIATE_TEST_SUITE_P(
    Puzzles, QuizWrongAnswerTest,
    ::testing::Values(QuizWrongAnswer("OddItems", "puzzles", tapAWrongObject, "negative_ding_3"),
                      QuizWrongAnswer("HiddenItems", "puzzles", tapAWrongObject, "negative_ding_3"),
                      QuizWrongAnswer("SpotDifferences", "puzzles", tapAWrongObject, "negative_ding_3"),
                      QuizWrongAnswer("MissingObjects", "puzzles", dropTheMissingObjectOnAnotherObject, "effect_card_flip"),
                      QuizWrongAnswer("WhatComesNext", "puzzles", dropADistractorOnTheGap, "negative_ding_3"),
                      QuizWrongAnswer("MemoryGame", "puzzles", turnTwoCardsThatDiffer, "")),
    rowName<QuizWrongAnswer>);

// ---- one miss, one wrong attempt

struct Miss {
    // The quiz name doubles as the name of the test case, so it may appear in the table only once.
    std::string quiz;
    void (*miss)(GameSession&);
    int wrongSounds;  // "negative_ding_3" asked for this often
};

void PrintTo(const Miss& row, std::ostream* os) { *os << row.quiz; }

class HuntMisses : public ::testing::TestWithParam<Miss> {};

TEST_P(HuntMisses, OneMissCountsOneWrongAttemptAndTheWrongSoundOnce) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink(GetParam().quiz));
    ASSERT_TRUE(openedAndSettled(s, GetParam().quiz));
    // Sounds asked for while the quiz was opening would otherwise be counted with those of the
    // miss.
    s.clearSounds();
    GetParam().miss(s);
    s.skipWaiting(0.6f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
    EXPECT_EQ(s.currentQuiz()->getCorrectAttempts(), 0);
    const auto& sounds = s.harness().soundsAskedFor();
    // Counted and not just looked for: a miss handled twice, once by the drop and once by the
    // touch, would ask for the sound twice and still pass a test of presence.
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const std::string& id) { return id == "negative_ding_3"; }),
              GetParam().wrongSounds);
    if (GetParam().quiz == "MissingObjects") {
        auto* quiz = dynamic_cast<QvApp::Quiz::MissingObjects*>(s.currentQuiz());
        // A miss puts nothing in place, so the missing count has not changed and the same option
        // is still the one on offer.
        cocos2d::Node* option = s.find(QvApp::Common::Utilities::format("option_{0}", quiz->getMissingCount() + 1));
        ASSERT_NE(option, nullptr);
        // The visible area need not begin at zero, so its origin is added to half its size. The
        // tolerance of 1 allows for rounding in the glide back.
        const cocos2d::Vec2 centre = cocos2d::Director::getInstance()->getVisibleOrigin() +
                                     cocos2d::Vec2(cocos2d::Director::getInstance()->getVisibleSize() / 2);
        EXPECT_LT(option->getPosition().distance(centre), 1.0f) << "the missed object comes back to the middle";
    }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, HuntMisses,
                         ::testing::Values(Miss{"MissingObjects", dropTheMissingObjectOnAnotherObject, 1},
                                           Miss{"WhatComesNext", dropADistractorOnTheGap, 1}),
                         [](const ::testing::TestParamInfo<Miss>& info) { return info.param.quiz; });

// ---- a found object takes no second tap

struct FoundOnce {
    // Only a few puzzles have objects found by a tap, and they differ in what a find is worth,
    // which is why the expected count comes from the row.
    std::string quiz;
    bool findCounts;  // a find counts a right answer (else finding counts none)
};

void PrintTo(const FoundOnce& row, std::ostream* os) { *os << row.quiz; }

class HuntFoundOnce : public ::testing::TestWithParam<FoundOnce> {};

TEST_P(HuntFoundOnce, AFoundObjectIgnoresASecondTap) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink(GetParam().quiz));
    ASSERT_TRUE(openedAndSettled(s, GetParam().quiz));
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* found = nullptr;
    cocos2d::Vec2 p;
    // The loop leaves p at the free point of the chosen node, and the same point is used again for
    // the second tap.
    for (cocos2d::Node* node : quiz->pendingSolutions)
        if (clearPointOn(s, node, &p)) {
            found = node;
            break;
        }
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(s.tapAt(p, found));
    s.skipWaiting(0.5f);
    // Kept as the base for the comparison after the second tap, so the test does not depend on how
    // much the first find was worth.
    const int correct = quiz->getCorrectAttempts();
    if (GetParam().findCounts)
        EXPECT_GE(correct, 1) << "a found object counts";
    else
        EXPECT_EQ(correct, 0) << "finding counts no right answer";
    // Shows that the first tap was really taken as a find; without it the second half would prove
    // nothing.
    EXPECT_FALSE(isPending(s, found));
    // The same place again: nothing more is counted, right or wrong.
    s.clearSounds();
    // No node is named this time: the finger touches a place, and whatever lies there may take it.
    // The result is not checked, as only the counts matter.
    s.tapAt(p);
    s.skipWaiting(0.5f);
    EXPECT_EQ(quiz->getCorrectAttempts(), correct);
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    EXPECT_FALSE(s.soundAskedFor("negative_ding_3"));
}

// HiddenItems is the row where finding counts no right answer, so its count has to stay 0 after
// both taps.
INSTANTIATE_TEST_SUITE_P(Puzzles, HuntFoundOnce,
                         ::testing::Values(FoundOnce{"OddItems", true}, FoundOnce{"HiddenItems", false},
                                           FoundOnce{"SpotDifferences", true}),
                         [](const ::testing::TestParamInfo<FoundOnce>& info) { return info.param.quiz; });

// ---- spot the differences

TEST(SpotDifferencesPlay, FoundFromEitherCopyAndAnObjectInBothIsWrong) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink("SpotDifferences"));
    ASSERT_TRUE(openedAndSettled(s, "SpotDifferences"));
    auto* quiz = dynamic_cast<QvApp::Quiz::FindFourDifferencesQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const int hidden = quiz->getHiddenCount();
    // One difference is found from the right copy and one from the left, so a set with a single
    // one could not be played this way.
    ASSERT_GE(hidden, 2);
    // The first difference by its empty place on the right: the place is bare, so the finger
    // touches the page there.
    cocos2d::Node* empty = nullptr;
    // Of the two pending nodes of a difference, the hidden one is the gap in the right picture.
    // The loop keeps the last hidden node it meets.
    for (cocos2d::Node* node : quiz->pendingSolutions)
        if (!node->isVisible()) empty = node;
    ASSERT_NE(empty, nullptr);
    // An invisible sprite cannot be named as the target of the tap, so only its centre is given.
    ASSERT_TRUE(s.tapAt(GameSession::centreOf(empty)));
    s.skipWaiting(0.5f);
    EXPECT_TRUE(empty->isVisible() && empty->getOpacity() == 255) << "the missing object appears";
    // Both nodes of the difference leave the list together. With 4 differences it goes from 8 to 6
    // here, and to 4 after the next find.
    EXPECT_EQ(quiz->pendingSolutions.size(), 2u * static_cast<size_t>(hidden - 1)) << "both copies are found";
    // The next by the left copy.
    cocos2d::Node* left = nullptr;
    cocos2d::Vec2 p;
    // The visible test picks the left copy: the twins in the right picture that are still missing
    // are hidden, and the one found above is no longer pending.
    for (cocos2d::Node* node : quiz->pendingSolutions)
        if (node->isVisible() && clearPointOn(s, node, &p)) {
            left = node;
            break;
        }
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(s.tapAt(p, left));
    s.skipWaiting(0.5f);
    EXPECT_EQ(quiz->pendingSolutions.size(), 2u * static_cast<size_t>(hidden - 2));
    // Neither way of finding may cost an attempt. Checked before the deliberate miss below, which
    // then has to bring the count to exactly 1.
    EXPECT_EQ(quiz->getWrongAttempts(), 0);
    ASSERT_TRUE(tapANonAnswer(s));
    s.skipWaiting(0.5f);
    EXPECT_EQ(quiz->getWrongAttempts(), 1) << "an object in both copies is wrong";
}

// Both sets: every object the two pictures show alike, in either copy, is a wrong tap that costs one
// wrong attempt and the wrong sound.
class SpotDifferencesObjectsInBoth : public ::testing::TestWithParam<int> {};

TEST_P(SpotDifferencesObjectsInBoth, EachTappedInEitherCopyIsOneWrongAttempt) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    // The turn is set before the session opens, since the quiz takes its set while opening. For
    // parameter 1 the reset is followed by one call that uses up index 0, so the quiz gets index
    // 1, which is "set_2". The 2 is the number of sets in the pack's file.
    QvApp::Quiz::FindFourDifferencesQuizLayer::resetSetRotation();
    for (int i = 0; i < GetParam(); ++i) QvApp::Quiz::FindFourDifferencesQuizLayer::takeSetIndex(2);
    GameSession s(seededQuizLink("SpotDifferences"));
    ASSERT_TRUE(openedAndSettled(s, "SpotDifferences"));
    auto* quiz = dynamic_cast<QvApp::Quiz::FindFourDifferencesQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    // Makes sure that the turn came out as planned; otherwise both cases could play the same set
    // and still pass.
    ASSERT_EQ(quiz->getCurrentSetId(), "set_" + std::to_string(GetParam() + 1));
    // The two copies stand side by side, so the middle of the visible area tells which of them a
    // tap fell in.
    const float middle = cocos2d::Director::getInstance()->getVisibleOrigin().x +
                         cocos2d::Director::getInstance()->getVisibleSize().width / 2;
    int tapped[2] = {0, 0};
    // A copy of the list, so that the loop stays valid even if a tap makes the quiz add or remove
    // sprites.
    const std::vector<cocos2d::Node*> shown(quiz->sprites.begin(), quiz->sprites.end());
    for (cocos2d::Node* node : shown) {
        auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node);
        cocos2d::Vec2 p;
        // Differences still pending are left out, as tapping one would be a find. Objects without
        // a free point are skipped, which is why the totals are checked at the end.
        if (!sprite || !sprite->isVisible() || isPending(s, node) || !clearPointOn(s, node, &p)) continue;
        const bool right = p.x > middle;
        // Compared with the count just before the tap, so a tap that costs nothing or costs two is
        // reported at its own place and not only as a wrong total.
        const int before = quiz->getWrongAttempts();
        s.clearSounds();
        ASSERT_TRUE(s.tapAt(p, node));
        s.skipWaiting(0.3f);
        EXPECT_EQ(quiz->getWrongAttempts(), before + 1)
            << "the object at (" << p.x << ", " << p.y << ") in the " << (right ? "right" : "left") << " copy";
        EXPECT_TRUE(s.soundAskedFor("negative_ding_3")) << "no wrong sound at (" << p.x << ", " << p.y << ")";
        ++tapped[right ? 1 : 0];
    }
    // Without a minimum for each copy the test would pass with nothing tapped, for example if one
    // picture were covered.
    EXPECT_GE(tapped[0], 3) << "objects in the left copy";
    EXPECT_GE(tapped[1], 3) << "objects in the right copy";
    EXPECT_EQ(quiz->pendingSolutions.size(), 2u * static_cast<size_t>(quiz->getHiddenCount())) << "nothing found by a wrong tap";
}

// The parameter counts from 0 and the set names from 1, so 0 becomes "Set1".
INSTANTIATE_TEST_SUITE_P(Puzzles, SpotDifferencesObjectsInBoth, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Set" + std::to_string(info.param + 1); });

// The wide screen is 1520 / 720 = 2.11. The plain one is 1366 / 768 = 1.7786, a hair above 16 / 9
// = 1.7778, and still must show no strip, so an exact comparison with 16 / 9 would fail this row.
struct StripScreen {
    const char* name;
    int width, height;
    bool strip;
};

void PrintTo(const StripScreen& row, std::ostream* os) { *os << row.name; }

class SpotDifferencesStrip : public ::testing::TestWithParam<StripScreen> {};

TEST_P(SpotDifferencesStrip, HoldersAndThumbsOnlyWiderThanSixteenByNine) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    // Fixed before the session starts, so random choices made while the quiz opens are the same in
    // each run.
    QvApp::Common::Utilities::setRandomSeed(kRowSeed);
    GameSession s(quizLink("SpotDifferences"), GetParam().width, GetParam().height);
    ASSERT_TRUE(openedAndSettled(s, "SpotDifferences"));
    auto* quiz = dynamic_cast<QvApp::Quiz::FindFourDifferencesQuizLayer*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    const int hidden = quiz->getHiddenCount();
    int holders = 0;
    // Eight names are tried although a set hides at most four differences, so surplus holders
    // would be noticed. On the plain screen none of the names may exist.
    for (int i = 0; i < 8; ++i) holders += s.find(QvApp::Common::Utilities::format("indicator_{0}", i)) != nullptr;
    EXPECT_EQ(holders, GetParam().strip ? hidden : 0) << "one holder per difference";
    EXPECT_TRUE(s.screenshot("puzzles", std::string("SpotDifferences_") + GetParam().name));
    ASSERT_TRUE(tapPendingAnswers(s, ""));
    // The thumbs are read after all answers were tapped but before the wait for the score, while
    // the quiz and its holders are still there.
    if (GetParam().strip) {
        int thumbs = 0;
        for (int i = 0; i < hidden; ++i) {
            cocos2d::Node* holder = s.find(QvApp::Common::Utilities::format("indicator_{0}", i));
            ASSERT_NE(holder, nullptr);
            // The children are summed over all holders, so a holder left empty shows up as a total
            // below the number of differences.
            thumbs += static_cast<int>(holder->getChildrenCount());
        }
        EXPECT_EQ(thumbs, hidden) << "a thumb per difference found";
    }
    // The puzzle has to come to its end on both screens, with the strip or without it.
    EXPECT_TRUE(s.waitForStoredScore("SpotDifferences"));
}

INSTANTIATE_TEST_SUITE_P(Puzzles, SpotDifferencesStrip,
                         ::testing::Values(StripScreen{"Wide1520x720", 1520, 720, true},
                                           StripScreen{"Plain1366x768", 1366, 768, false}),
                         [](const ::testing::TestParamInfo<StripScreen>& info) { return info.param.name; });

}  // namespace

}  // namespace curiola::games
