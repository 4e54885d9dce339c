// The sequence quizzes played through the whole program: the caterpillar's empty segments tapped,
// bubbles dragged into the empty shells, coloured pieces dragged onto the caterpillar's segments.
// Each caterpillar's closing swell and wiggle runs before the quiz stores its score.

#include <algorithm>

#include "MatchingPlay.h"
#include "MatchingRows.h"
#include "2d/Node.h"
#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games {

namespace {

using namespace matching;
using QvApp::Quiz::AttributeBasedQuizLayer;

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;

std::string attributeOf(cocos2d::Node* node, const std::string& key) {
    auto* record = AttributeBasedQuizLayer::getSchema(node);
    if (!record) return "";
    auto it = record->attributes.find(key);
    return it == record->attributes.end() ? "" : it->second;
}

bool isEmptySegment(cocos2d::Node* n) {
    auto* record = AttributeBasedQuizLayer::getSchema(n);
    return record && record->isSolution;
}

// The caterpillar's celebration runs first; the score comes after it.
void expectTheCelebrationBeforeTheScore(GameSession& s, const std::string& quiz) {
    s.skipWaiting(0.5f);
    EXPECT_FALSE(s.storedScore(quiz).has_value()) << "the celebration runs before the quiz ends";
    s.skipWaiting(7.0f);
}

void tapTheEmptySegments(GameSession& s) {
    ASSERT_NE(s.waitForNode(".caterpillarBodyPart"), nullptr);
    auto parts = s.findAll(".caterpillarBodyPart");
    ASSERT_EQ(parts.size(), 5u);
    s.screenshot(kFamily, "SequenceCrawlQuiz_caterpillar");
    std::vector<cocos2d::Node*> empty;
    std::copy_if(parts.begin(), parts.end(), std::back_inserter(empty), isEmptySegment);
    ASSERT_EQ(empty.size(), 2u) << "two hidden objects";
    for (cocos2d::Node* segment : empty) {
        ASSERT_TRUE(s.tapNode(segment));
        s.skipWaiting(1.0f);
    }
    expectTheCelebrationBeforeTheScore(s, "SequenceCrawlQuiz");
}

void dragTheBubblesIntoTheShells(GameSession& s) {
    ASSERT_NE(s.waitForNode("sequenceBubble"), nullptr);
    s.screenshot(kFamily, "BubbleSequenceQuiz_shells");
    const auto shells = holesOf(s, "");
    ASSERT_FALSE(shells.empty()) << "one or two empty shells";
    for (cocos2d::Node* shell : shells) {
        cocos2d::Node* bubble = nullptr;
        for (cocos2d::Node* b : piecesOf(s, "sequenceBubble"))
            if (pegOf(b) == pegOf(shell)) bubble = b;
        ASSERT_NE(bubble, nullptr) << "a bubble for every empty shell";
        ASSERT_TRUE(s.dragNode(bubble, GameSession::centreOf(shell)));
        s.skipWaiting(0.3f);
    }
    s.skipWaiting(1.0f);
    for (cocos2d::Node* shell : shells) EXPECT_GT(shell->getOpacity(), 200) << "the object shows in the shell";
}

}  // namespace

// A bubble dropped where no shell takes it stays there (no home to go back to) and counts nothing.
TEST(BubbleSequenceQuizMiss, AMissedBubbleStaysWhereItWasDropped) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("BubbleSequenceQuiz"));
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("sequenceBubble"), nullptr);
    cocos2d::Node* bubble = piecesOf(s, "sequenceBubble").front();
    const cocos2d::Vec2 from = GameSession::centreOf(bubble);
    const cocos2d::Vec2 to = from + cocos2d::Vec2(from.x < 600 ? 120.0f : -120.0f, 0);
    ASSERT_TRUE(s.dragNode(bubble, to));
    s.wait(0.3f);
    EXPECT_LT(GameSession::centreOf(bubble).distance(to), 40.0f) << "the missed bubble stays where it was dropped";
    EXPECT_EQ(s.currentQuiz()->getCorrectAttempts(), 0);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0);
}

namespace {

void dragEachColourOntoItsSegment(GameSession& s) {
    ASSERT_NE(s.waitForNode("caterpillarPiece"), nullptr);
    s.screenshot(kFamily, "CaterpillarMatchQuiz_pieces");
    const auto segments = s.findAll(".caterpillarBodyPart");
    ASSERT_EQ(segments.size(), 4u);
    for (cocos2d::Node* piece : s.findAll("caterpillarPiece")) {
        auto segment = std::find_if(segments.begin(), segments.end(), [&](cocos2d::Node* n) {
            return attributeOf(n, "darkholehash") == attributeOf(piece, "darkholehash");
        });
        ASSERT_NE(segment, segments.end());
        ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(*segment)));
        s.skipWaiting(0.8f);
    }
    expectTheCelebrationBeforeTheScore(s, "CaterpillarMatchQuiz");
}

void dropAColourOnAnotherSegment(GameSession& s) {
    ASSERT_NE(s.waitForNode("caterpillarPiece"), nullptr);
    cocos2d::Node* piece = s.find("caterpillarPiece");
    const cocos2d::Vec2 home = piece->getPosition();
    for (cocos2d::Node* n : s.findAll(".caterpillarBodyPart"))
        if (attributeOf(n, "darkholehash") != attributeOf(piece, "darkholehash")) {
            ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(n)));
            break;
        }
    s.wait(1.0f);
    EXPECT_NEAR(piece->getPosition().distance(home), 0.0f, 1.0f) << "back in the strip";
}

}  // namespace

std::vector<QuizPlay> matching::bubbleSequenceCaterpillarMatchSequenceCrawlRows() {
    return {QuizPlay("SequenceCrawlQuiz", kFamily, tapTheEmptySegments, kLeastStars),
            QuizPlay("BubbleSequenceQuiz", kFamily, dragTheBubblesIntoTheShells, kLeastStars),
            QuizPlay("CaterpillarMatchQuiz", kFamily, dragEachColourOntoItsSegment, kLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(MatchingSequences, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("CaterpillarMatchQuiz", kFamily, dropAColourOnAnotherSegment, "")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
