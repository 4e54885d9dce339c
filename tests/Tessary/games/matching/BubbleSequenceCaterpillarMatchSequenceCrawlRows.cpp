// The sequence quizzes played through the whole program: the caterpillar's empty segments tapped,
// bubbles dragged into the empty shells, coloured pieces dragged onto the caterpillar's segments.
// Each caterpillar's closing swell and wiggle runs before the quiz stores its score.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../ScreenPixels.h"
#include "MatchingPlay.h"
#include "MatchingRows.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games {

namespace {

using namespace matching;
using QvApp::Quiz::AttributeBasedQuizLayer;

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;
// The seed with which the bubble sequence quiz opens its letters.
constexpr uint32_t kLettersSeed = 1;
// The seed with which the caterpillar opens its letters.
constexpr uint32_t kCrawlLettersSeed = 1;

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

// Every segment in `shown` shows its object readably: in the middle of the segment, where the object
// lies, enough pixels stand well apart from the segment's own colour (the object's outline, white or
// ink, is not counted: a digit or letter of the segment's colour shows as an outline only).
void expectTheObjectsStandOut(GameSession& s, const std::vector<cocos2d::Node*>& shown, const std::string& name) {
    ScreenPixels screen;
    ASSERT_TRUE(screen.capture(s, kFamily, name));
    for (cocos2d::Node* segment : shown) {
        const cocos2d::Vec2 centre = ScreenPixels::pixelOf(GameSession::centreOf(segment));
        const float r = segment->getBoundingBox().size.height / 2 * ScreenPixels::pixelsPerPoint();
        const cocos2d::Color4B own = screen.at(static_cast<int>(centre.x), static_cast<int>(centre.y + 0.6f * r));
        int apart = 0, all = 0;
        for (int y = static_cast<int>(centre.y - 0.3f * r); y <= static_cast<int>(centre.y + 0.3f * r); ++y)
            for (int x = static_cast<int>(centre.x - 0.3f * r); x <= static_cast<int>(centre.x + 0.3f * r); ++x) {
                const cocos2d::Color4B p = screen.at(x, y);
                ++all;
                if (std::min({p.r, p.g, p.b}) > 200) continue;  // the white outline
                if (std::max({p.r, p.g, p.b}) < 110) continue;  // the ink outline
                const int dr = p.r - own.r, dg = p.g - own.g, db = p.b - own.b;
                if (dr * dr + dg * dg + db * db >= 100 * 100) ++apart;
            }
        EXPECT_GE(apart, all / 12) << "the object on the segment at (" << centre.x << ", " << centre.y
                                   << ") melts into the segment's colour (" << int(own.r) << ", " << int(own.g)
                                   << ", " << int(own.b) << ")";
    }
}

void tapTheEmptySegments(GameSession& s) {
    ASSERT_NE(s.waitForNode(".caterpillarBodyPart"), nullptr);
    const std::string set = s.currentQuiz()->getCurrentSetId();
    auto parts = s.findAll(".caterpillarBodyPart");
    ASSERT_EQ(parts.size(), 5u);
    std::vector<cocos2d::Node*> empty, shown;
    std::copy_if(parts.begin(), parts.end(), std::back_inserter(empty), isEmptySegment);
    std::remove_copy_if(parts.begin(), parts.end(), std::back_inserter(shown), isEmptySegment);
    ASSERT_EQ(empty.size(), 2u) << "two hidden objects";
    expectTheObjectsStandOut(s, shown, "SequenceCrawlQuiz_" + set);
    ASSERT_TRUE(s.tapNode(empty[0]));
    s.skipWaiting(1.0f);
    expectTheObjectsStandOut(s, {empty[0]}, "SequenceCrawlQuiz_" + set + "_oneFilled");
    ASSERT_TRUE(s.tapNode(empty[1]));
    s.skipWaiting(1.0f);
    expectTheCelebrationBeforeTheScore(s, "SequenceCrawlQuiz");
}

void tapTheEmptySegmentsAmongTheLetters(GameSession& s) {
    ASSERT_NE(s.waitForNode(".caterpillarBodyPart"), nullptr);
    ASSERT_EQ(s.currentQuiz()->getCurrentSetId(), "letters") << "the seed opens the letters";
    tapTheEmptySegments(s);
}

// The objects shown in the full shells: their records are neither holes nor bubbles.
std::vector<cocos2d::Node*> shownShellObjects(GameSession& s) {
    std::vector<cocos2d::Node*> out;
    std::vector<cocos2d::Node*> all{s.currentQuiz()};
    for (size_t i = 0; i < all.size(); ++i)
        for (cocos2d::Node* child : all[i]->getChildren()) all.push_back(child);
    for (cocos2d::Node* n : all) {
        auto* record = AttributeBasedQuizLayer::getSchema(n);
        if (record && !record->objectId.empty() && !record->isHole && !record->isDraggable && n->isVisible())
            out.push_back(n);
    }
    return out;
}

// Each object in a full shell reads on its ground: the ink across the middle of its picture stands
// out from the ground it is drawn on (the colour most of the picture's rim shows, a tile's or the
// shell's).
void expectEveryShellObjectReads(GameSession& s, const std::string& name) {
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, kFamily, name));
    const auto shown = shownShellObjects(s);
    ASSERT_FALSE(shown.empty()) << "some shells are full";
    for (cocos2d::Node* object : shown) {
        const cocos2d::Rect world = QvApp::Common::DomUtils::getWorldBoundingBox(object);
        const cocos2d::Vec2 topLeft = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMinX(), world.getMaxY()));
        const cocos2d::Vec2 bottomRight = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMaxX(), world.getMinY()));
        const int left = static_cast<int>(topLeft.x), right = static_cast<int>(bottomRight.x);
        const int top = static_cast<int>(topLeft.y), bottom = static_cast<int>(bottomRight.y);
        const int dx = std::max(1, (right - left) / 10), dy = std::max(1, (bottom - top) / 10);
        std::vector<cocos2d::Color4B> rim;
        for (int x = left + dx; x <= right - dx; ++x) {
            rim.push_back(frame.at(x, top + dy));
            rim.push_back(frame.at(x, bottom - dy));
        }
        for (int y = top + dy; y <= bottom - dy; ++y) {
            rim.push_back(frame.at(left + dx, y));
            rim.push_back(frame.at(right - dx, y));
        }
        std::sort(rim.begin(), rim.end(), [](const cocos2d::Color4B& a, const cocos2d::Color4B& b) {
            return ScreenPixels::luminance(a) < ScreenPixels::luminance(b);
        });
        const cocos2d::Color4B ground = rim[rim.size() / 2];
        float strongest = 1.0f;
        for (int x = left; x <= right; ++x)
            strongest = std::max(strongest, ScreenPixels::contrast(frame.at(x, (top + bottom) / 2), ground));
        EXPECT_GE(strongest, 3.0f) << "the object in the shell at x " << left << " stands out from its ground";
    }
}

void dragTheBubblesIntoTheShellsOf(GameSession& s, const std::string& screenshot) {
    ASSERT_NE(s.waitForNode("sequenceBubble"), nullptr);
    s.skipWaiting(6.0f);  // the question bar has gone down
    expectEveryShellObjectReads(s, screenshot);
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

void dragTheBubblesIntoTheShells(GameSession& s) { dragTheBubblesIntoTheShellsOf(s, "BubbleSequenceQuiz_shells"); }
void dragTheLetterBubblesIntoTheShells(GameSession& s) {
    ASSERT_EQ(s.currentQuiz()->getCurrentSetId(), "letters") << "the seed opens the letters";
    dragTheBubblesIntoTheShellsOf(s, "BubbleSequenceQuiz_letter_shells");
}

// The set of letters: the quiz draws its set itself, the program's generator seeded to draw it.
QuizPlay lettersSet(QuizPlay row, uint32_t seed = kLettersSeed) {
    row.seed = seed;
    row.name = row.quizName + "_letters";
    return row;
}

// A bubble whose middle (where its letter lies) another bubble covers, described; "" when none is.
std::string aBubbleOverAnothersLetter(const std::vector<cocos2d::Node*>& bubbles) {
    for (cocos2d::Node* a : bubbles) {
        if (!a->isVisible()) continue;
        const cocos2d::Rect box = screenBox(a);
        const cocos2d::Rect letter(box.getMidX() - box.size.width / 4, box.getMidY() - box.size.height / 4,
                                   box.size.width / 2, box.size.height / 2);
        for (cocos2d::Node* b : bubbles)
            if (b != a && b->isVisible() && screenBox(b).intersectsRect(letter))
                return GameSession::describe(b) + " over " + GameSession::describe(a);
    }
    return "";
}

// Where a bubble is let go off its own shell: beside itself on open water, or on a shell that is not
// its own (a filled one, or another bubble's empty one).
enum class MissedDrop { OpenWater, AWrongShell };

}  // namespace

class BubbleSequenceQuizMiss : public ::testing::TestWithParam<MissedDrop> {};

// The missed bubble glides back to its own place in its row (where it floated before the drag) and
// floats on there: it never rises into its row somewhere else and settles over another bubble of its
// column (two letters in one bubble, both dragged by one finger). It counts no right answer.
TEST_P(BubbleSequenceQuizMiss, TheBubbleGoesBackToItsOwnPlace) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("BubbleSequenceQuiz"));
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("sequenceBubble"), nullptr);
    s.skipWaiting(6.0f);  // the question bar has gone down
    const std::vector<cocos2d::Node*> bubbles = piecesOf(s, "sequenceBubble");
    ASSERT_FALSE(bubbles.empty());
    cocos2d::Node* bubble = bubbles.front();
    cocos2d::Vec2 ownPlace(-1, -1);
    for (cocos2d::Node* hole : holesOf(s, ""))
        if (pegOf(hole) == pegOf(bubble)) ownPlace = GameSession::centreOf(hole);
    const cocos2d::Vec2 from = GameSession::centreOf(bubble);
    cocos2d::Vec2 to = from + cocos2d::Vec2(from.x < 600 ? 120.0f : -120.0f, 0);
    if (GetParam() == MissedDrop::AWrongShell) {
        cocos2d::Node* wrong = nullptr;
        for (cocos2d::Node* shell : s.findAll("sequenceShell"))
            if (!screenBox(shell).containsPoint(ownPlace)) wrong = shell;
        ASSERT_NE(wrong, nullptr) << "a shell that is not the bubble's own";
        to = GameSession::centreOf(wrong);
    }
    ASSERT_TRUE(s.dragFromTo(from, to, 8, bubble));
    s.wait(1.0f);
    const cocos2d::Vec2 back = GameSession::centreOf(bubble);
    EXPECT_NEAR(back.x, from.x, 4.0f) << "the missed bubble is back in its own column";
    EXPECT_NEAR(back.y, from.y, 30.0f) << "the missed bubble is back in its own row";
    EXPECT_EQ(s.currentQuiz()->getCorrectAttempts(), 0);
    if (GetParam() == MissedDrop::OpenWater) {
        EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 0);
    }
    // It floats on in its row, over no other bubble.
    auto* director = cocos2d::Director::getInstance();
    director->setDrawingSkipped(true);
    std::string covered;
    for (int frame = 0; frame < 15 * 60 && covered.empty(); frame += 6) {
        s.step(6);
        covered = aBubbleOverAnothersLetter(bubbles);
    }
    director->setDrawingSkipped(false);
    EXPECT_EQ(covered, "") << "after the missed drop a bubble covered another's letter";
}

INSTANTIATE_TEST_SUITE_P(MatchingSequences, BubbleSequenceQuizMiss,
                         ::testing::Values(MissedDrop::OpenWater, MissedDrop::AWrongShell),
                         [](const ::testing::TestParamInfo<MissedDrop>& info) {
                             return info.param == MissedDrop::OpenWater ? std::string("OnOpenWater")
                                                                        : std::string("OnAWrongShell");
                         });

// The right bubble held at its lower rim and let go with the finger over its empty shell (the shell's
// drawn centre, or higher on the shell): the bubble hangs mostly above the shell, yet the child let it
// go on the shell, and it goes in.
class BubbleSequenceQuizLetGoOnTheShell : public ::testing::TestWithParam<float> {};

TEST_P(BubbleSequenceQuizLetGoOnTheShell, TheBubbleHeldAtItsRimGoesIn) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("BubbleSequenceQuiz"));
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("sequenceBubble"), nullptr);
    s.skipWaiting(6.0f);  // the question bar has gone down
    QvApp::Quiz::QuizBaseLayer* quiz = s.currentQuiz();
    ASSERT_NE(quiz, nullptr);
    const auto holes = holesOf(s, "");
    ASSERT_FALSE(holes.empty());
    cocos2d::Node* hole = holes.front();
    cocos2d::Node* bubble = nullptr;
    for (cocos2d::Node* b : piecesOf(s, "sequenceBubble"))
        if (pegOf(b) == pegOf(hole)) bubble = b;
    ASSERT_NE(bubble, nullptr);
    cocos2d::Node* shell = nullptr;
    for (cocos2d::Node* n : s.findAll("sequenceShell"))
        if (screenBox(n).containsPoint(GameSession::centreOf(hole))) shell = n;
    ASSERT_NE(shell, nullptr) << "the empty shell is drawn round its place";
    const cocos2d::Rect drawn = screenBox(shell);
    const cocos2d::Vec2 target(drawn.getMidX(), drawn.getMidY() + GetParam() * drawn.size.height);
    const cocos2d::Rect held = screenBox(bubble);
    cocos2d::Vec2 finger(held.getMidX(), held.getMidY() - 0.42f * held.size.height);
    ASSERT_TRUE(s.press(finger, bubble));
    while (finger.distance(target) > 1.0f) {
        const cocos2d::Vec2 step = target - finger;
        finger = step.length() > 30.0f ? finger + step.getNormalized() * 30.0f : target;
        ASSERT_TRUE(s.moveTo(finger));
        s.step();
    }
    s.lift();
    s.wait(1.3f);
    EXPECT_EQ(quiz->getCorrectAttempts(), 1) << "the bubble let go on its shell is taken";
    EXPECT_GT(hole->getOpacity(), 200) << "the object shows in the shell";
}

INSTANTIATE_TEST_SUITE_P(MatchingSequences, BubbleSequenceQuizLetGoOnTheShell, ::testing::Values(0.0f, 0.25f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param == 0.0f ? std::string("AtTheShellsCentre") : std::string("HighOnTheShell");
                         });

// The bubbles float for forty seconds, up and down: no bubble covers another's letter (two
// letters in one bubble), and a bubble passing a shell goes behind it, never sitting on it as if it
// were the shell's answer.
TEST(BubbleSequenceQuizRising, NoBubbleCoversAnotherOrSitsOnAShell) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("BubbleSequenceQuiz"));
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("sequenceBubble"), nullptr);
    cocos2d::Node* quiz = s.currentQuiz();
    ASSERT_NE(quiz, nullptr);
    // The shells: the sprites of the strip the bubbles are dragged into, none of them a bubble.
    std::vector<cocos2d::Node*> shells;
    const std::vector<cocos2d::Node*> bubbles = piecesOf(s, "sequenceBubble");
    for (cocos2d::Node* node : quiz->getChildren()) {
        auto* schema = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(node);
        if (schema && schema->imageUri.find("shell") != std::string::npos &&
            std::find(bubbles.begin(), bubbles.end(), node) == bubbles.end())
            shells.push_back(node);
    }
    ASSERT_FALSE(shells.empty()) << "no shells";
    auto* director = cocos2d::Director::getInstance();
    director->setDrawingSkipped(true);
    std::string covered, onShell;
    for (int frame = 0; frame < 40 * 60 && covered.empty() && onShell.empty(); frame += 6) {
        s.step(6);
        const std::string over = aBubbleOverAnothersLetter(bubbles);
        if (!over.empty()) covered = over + " after " + std::to_string(frame / 60) + " s";
        for (cocos2d::Node* a : bubbles) {
            if (!a->isVisible()) continue;
            const cocos2d::Rect box = screenBox(a);
            const cocos2d::Rect letter(box.getMidX() - box.size.width / 4, box.getMidY() - box.size.height / 4, box.size.width / 2,
                                       box.size.height / 2);
            for (cocos2d::Node* shell : shells)
                if (screenBox(shell).intersectsRect(letter) && a->getLocalZOrder() >= shell->getLocalZOrder())
                    onShell = GameSession::describe(a) + " drawn over a shell after " + std::to_string(frame / 60) + " s";
        }
    }
    director->setDrawingSkipped(false);
    EXPECT_EQ(covered, "") << "a bubble covered another's letter";
    EXPECT_EQ(onShell, "") << "a rising bubble sat on a shell";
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
            lettersSet(QuizPlay("SequenceCrawlQuiz", kFamily, tapTheEmptySegmentsAmongTheLetters, kLeastStars), kCrawlLettersSeed),
            QuizPlay("BubbleSequenceQuiz", kFamily, dragTheBubblesIntoTheShells, kLeastStars),
            lettersSet(QuizPlay("BubbleSequenceQuiz", kFamily, dragTheLetterBubblesIntoTheShells, kLeastStars)),
            QuizPlay("CaterpillarMatchQuiz", kFamily, dragEachColourOntoItsSegment, kLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(MatchingSequences, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("CaterpillarMatchQuiz", kFamily, dropAColourOnAnotherSegment, "")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
