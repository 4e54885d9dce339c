// Drag to hole: which drops the peg, dark-hole and sequence tests accept, how answers are bound to
// holes, tile swapping, dark-hole capacity and the hops of a sequence piece.

#include "AttributeLayerTestSupport.h"
#include "controls/LayoutHelper.h"

using namespace cocos2d;
using namespace curiola::test;
using QvApp::Quiz::HoleKeys::PegHoleHash;

namespace {

// Plays drops on a running quiz layer: a test builds records, hands them to startQuiz, finds each
// sprite again through its record, then places sprites by hand and ends the touch. The layer
// judges a drop at once, so flags, attempts and pending answers are checked right after it. Moves
// take time, so positions and the level-complete score are checked only after stepSeconds. The
// sequence test calls the layer's judging method directly and reads its result.
const Vec2 kHolePos(400, 250);
// The home lies 250 points from the hole, so 100-point squares do not touch there and a returned
// piece is easy to tell from a placed one.
const Vec2 kPieceHome(150, 250);

// Makes a draggable piece whose home is its starting place, which is where a refused drop sends it
// back. Its z-order of 501 draws it over the holes at 500.
AttributeSpriteSchema* peg(const std::string& id, const Vec2& pos, float side = 100) {
    AttributeSpriteSchema* r = rectRecord(side, side, pos);
    r->attributes[PegHoleHash] = id;
    r->homePositions.push_back(pos);
    r->isDraggable = true;
    r->zOrder = 501;
    return r;
}

// Starts from a peg so that hole and piece carry the same kind of hash, then turns off dragging
// and tapping and marks the record as a hole.
AttributeSpriteSchema* pegHole(const std::string& id, const Vec2& pos, float side = 100) {
    AttributeSpriteSchema* r = peg(id, pos, side);
    r->isDraggable = false;
    r->isClickable = false;
    r->isHole = true;
    r->zOrder = 500;
    return r;
}

// Match keys name the attributes by which pieces and holes are paired; a shared attribute that is
// not listed here pairs nothing.
AttributeQuizSchema* question(std::vector<AttributeSpriteSchema*> records, std::vector<std::string> keys) {
    auto* q = new AttributeQuizSchema();
    q->spriteSchemas = std::move(records);
    q->matchKeys = std::move(keys);
    q->showsQuestionBar = false;
    return q;
}

// Drops the sprite at a position and judges the touch end as the layer does.
void dropAt(AttributeBasedQuizLayer* quiz, AttributeQuizBaseSprite* sprite, const Vec2& at) {
    // The position must be set before the touch end, which judges the sprite where it lies at that
    // moment.
    sprite->setPosition(at);
    touchEndOn(quiz, sprite);
}

}  // namespace

class AttributeHoleTest : public AttributeLayerTest {};

TEST_F(AttributeHoleTest, PegDropsAreJudgedByTheirOverlapWithTheBoundHole) {
    struct Case {
        const char* name;
        std::string threshold;  // "pegholeoverlap"; empty: the default 60
        float dx;               // piece offset from the hole; 100-point squares overlap by 100 - dx percent
        bool accepted;
        // Stays 0 for a drop that touches no hole: the piece goes home, but only a poor drop on a
        // hole counts as wrong.
        int wrongAttempts;
    };
    // The limit itself is accepted. An offset of 40 leaves 60 of 100 points covered and passes,
    // while 40.1 leaves 59.9 and fails.
    const Case cases[] = {
        {"59.9 percent under the default", "", 40.1f, false, 1}, {"exactly 60 percent", "", 40.0f, true, 0},
        {"74 percent under 75", "75", 26.0f, false, 1},          {"75 percent", "75", 25.0f, true, 0},
        {"over no hole at all", "", 300.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all the cases, so a score from an earlier accepted case would
        // be counted again.
        scores.clear();
        AttributeSpriteSchema* hole = pegHole("cat", kHolePos);
        AttributeSpriteSchema* piece = peg("cat", kPieceHome);
        // The limit is read from the piece, not from the hole.
        if (!c.threshold.empty()) piece->attributes["pegholeoverlap"] = c.threshold;
        auto* quiz = startQuiz([=]() { return question({hole, piece}, {PegHoleHash}); });
        ASSERT_TRUE(initResult);
        AttributeQuizBaseSprite* pieceSprite = spriteOf(quiz, piece);
        AttributeQuizBaseSprite* holeSprite = spriteOf(quiz, hole);
        ASSERT_EQ(pieceSprite->boundHole, holeSprite);

        dropAt(quiz, pieceSprite, kHolePos + Vec2(c.dx, 0));
        // Both flags change within the touch end, before the piece has moved to its place.
        EXPECT_EQ(holeSprite->done, c.accepted);
        EXPECT_EQ(pieceSprite->draggable, !c.accepted);
        EXPECT_EQ(quiz->getWrongAttempts(), c.wrongAttempts);
        // 0.6 s is 36 fixed frames, enough for the move into the hole or back home and for the
        // score event that follows a right one.
        stepSeconds(0.6f);
        EXPECT_TRUE(near(pieceSprite->getPosition(), c.accepted ? kHolePos : kPieceHome));
        // The last piece in its hole ends the quiz from the end of its move.
        ASSERT_EQ(scores.size(), c.accepted ? 1u : 0u);
        if (c.accepted) {
            EXPECT_EQ(scores[0].correctAttempts, 1);
        }
        quiz->removeFromParent();
    }
}

TEST_F(AttributeHoleTest, AnOccupiedHoleRefusesAndEqualOverlapsKeepTheBoundHole) {
    // Two pieces for one hole: the second is refused even lying exactly on it.
    AttributeSpriteSchema* hole = pegHole("a", kHolePos);
    AttributeSpriteSchema* first = peg("a", Vec2(100, 100));
    AttributeSpriteSchema* second = peg("a", Vec2(250, 100));
    // Two holes at the same place for a third piece: the first (bound) one takes it.
    AttributeSpriteSchema* twinA = pegHole("b", Vec2(700, 250));
    AttributeSpriteSchema* twinB = pegHole("b", Vec2(700, 250));
    AttributeSpriteSchema* third = peg("b", Vec2(800, 100));
    first->isSilent = true;  // stays tappable once placed
    // Record order matters: twinA stands before twinB, so the third piece is bound to twinA when
    // the quiz is set up.
    auto* quiz = startQuiz([=]() { return question({hole, twinA, twinB, first, second, third}, {PegHoleHash}); });
    ASSERT_TRUE(initResult);

    dropAt(quiz, spriteOf(quiz, first), kHolePos);
    EXPECT_TRUE(spriteOf(quiz, hole)->done);
    stepSeconds(0.5f);
    touchEndOn(quiz, spriteOf(quiz, first));  // tapped again where it sits: it stays
    stepSeconds(0.5f);
    EXPECT_TRUE(near(spriteOf(quiz, first)->getPosition(), kHolePos));
    dropAt(quiz, spriteOf(quiz, second), kHolePos);
    // The one wrong attempt belongs to the second piece; tapping the placed first piece again
    // added none.
    EXPECT_EQ(quiz->getWrongAttempts(), 1);
    EXPECT_TRUE(spriteOf(quiz, second)->draggable);

    // Both twins are covered completely, so neither overlap is larger, and a tie must not move the
    // piece to the other hole.
    dropAt(quiz, spriteOf(quiz, third), Vec2(700, 250));
    EXPECT_EQ(spriteOf(quiz, third)->boundHole, spriteOf(quiz, twinA));
    EXPECT_TRUE(spriteOf(quiz, twinA)->done);
    EXPECT_FALSE(spriteOf(quiz, twinB)->done);
}

TEST_F(AttributeHoleTest, AnswersBindToTheFirstMatchingHoleAndListEveryMatch) {
    AttributeSpriteSchema* h1 = pegHole("a", Vec2(100, 400));
    h1->attributes["colour"] = "red";
    AttributeSpriteSchema* h2 = pegHole("a", Vec2(250, 400));
    AttributeSpriteSchema* solutionHole = pegHole("c", Vec2(400, 400));
    // No piece carries the hash "c", so this hole has to appear among the answers by itself.
    solutionHole->isSolution = true;
    AttributeSpriteSchema* p1 = peg("a", Vec2(100, 100));
    AttributeSpriteSchema* p2 = peg("b", Vec2(250, 100));
    AttributeSpriteSchema* p3 = rectRecord(50, 50, Vec2(400, 100));
    p3->attributes["colour"] = "red";  // "colour" is no match key
    AttributeSpriteSchema* p4 = rectRecord(50, 50, Vec2(550, 100));
    p4->attributes["scratchit"] = "1";
    AttributeSpriteSchema* p5 = rectRecord(50, 50, Vec2(700, 100));
    p5->isSolution = true;
    auto* quiz = startQuiz([=]() { return question({h1, h2, solutionHole, p1, p2, p3, p4, p5}, {PegHoleHash}); });
    ASSERT_TRUE(initResult);
    auto s = [&](AttributeSpriteSchema* r) { return spriteOf(quiz, r); };

    EXPECT_EQ(s(p1)->boundHole, s(h1));
    // The list includes the bound hole and follows the order of the hole records.
    EXPECT_EQ(s(p1)->alternativeHoles, (std::vector<Node*>{s(h1), s(h2)}));
    EXPECT_EQ(s(p1)->matchKeys, std::vector<std::string>{PegHoleHash});
    EXPECT_EQ(s(h1)->boundHole, s(p1));
    EXPECT_EQ(s(h2)->boundHole, nullptr);  // a hole only binds pieces that were still free
    EXPECT_EQ(s(p2)->boundHole, nullptr);
    EXPECT_EQ(s(p3)->boundHole, nullptr);
    // Answers: scratch and solution records first, then bound pieces and solution holes by hole order.
    EXPECT_EQ(quiz->pendingSolutions, (std::vector<Node*>{s(p4), s(p5), s(p1), s(solutionHole)}));
    EXPECT_EQ(quiz->answers, quiz->pendingSolutions);
    // A solution hole is listed among the sprites as well as among the holes.
    EXPECT_EQ(quiz->sprites.back(), s(solutionHole));
    EXPECT_EQ(quiz->holes, (std::vector<Node*>{s(h1), s(h2), s(solutionHole)}));
    // Matching only reads the attribute maps.
    EXPECT_EQ(p2->attributes.count("colour"), 0u);
    // A lookup through operator[] would have added an empty entry for the missing key, and the
    // count would be 1.
    EXPECT_EQ(h2->attributes.count("colour"), 0u);
    EXPECT_EQ(p3->attributes.count(PegHoleHash), 0u);
}

TEST_F(AttributeHoleTest, ASwapTileTradesHomesWithTheTileOnTheMaskItWasDroppedOn) {
    const Vec2 homeA(150, 100), homeB(700, 100), maskPos(500, 300);
    AttributeSpriteSchema* tile = peg("t", homeA);
    tile->selector = "tiles";
    tile->attributes["swapholehash"] = "1";
    AttributeSpriteSchema* hole = pegHole("t", maskPos);
    AttributeSpriteSchema* mask = rectRecord(100, 100, maskPos);
    mask->selector = "masks";
    mask->isClickable = false;
    // The mask lies at (500, 300) but has homeB as its home. That home is what it shares with the
    // other tile, which lies 200 points or more away from it.
    mask->homePositions = {homeB};
    AttributeSpriteSchema* other = rectRecord(100, 100, homeB);
    other->selector = "tiles";
    other->isClickable = false;
    other->homePositions = {homeB};
    auto* quiz = startQuiz([=]() { return question({hole, mask, tile, other}, {PegHoleHash}); });
    ASSERT_TRUE(initResult);

    dropAt(quiz, spriteOf(quiz, tile), maskPos);
    // The homes trade places within the touch end, before either tile has moved.
    EXPECT_EQ(spriteOf(quiz, tile)->homePositions.front(), homeB);
    EXPECT_EQ(spriteOf(quiz, other)->homePositions.front(), homeA);
    stepSeconds(0.6f);
    EXPECT_TRUE(near(spriteOf(quiz, other)->getPosition(), homeA));
    // The drop is also a right peg drop, "t" on "t", so the tile settles on the hole and not at
    // its new home, homeB.
    EXPECT_TRUE(near(spriteOf(quiz, tile)->getPosition(), maskPos));
}

TEST_F(AttributeHoleTest, ADarkHoleTakesOnePiecePerLinkedPieceFromItsLastPlaceBackwards) {
    QvApp::Controls::GridSchema grid;
    // Three places for two pieces: the surplus one must go, or the hole could never fill up.
    grid.locations = {Vec2(420, 250), Vec2(480, 250), Vec2(540, 250)};
    const std::string holeUri = "potsprite://rectangle/?h=100&w=100&color=00ff00";
    AttributeSpriteSchema* hole = AttributeBasedQuizLayer::createDarkHoleSchema(holeUri, "box", kHolePos, &grid);
    const std::string pieceUri = "potsprite://rectangle/?h=100&w=100&color=ff0000";
    AttributeSpriteSchema* p1 =
        AttributeBasedQuizLayer::createDarkHolePegSchema(pieceUri, "box", holeUri, Vec2(100, 100));
    AttributeSpriteSchema* p2 =
        AttributeBasedQuizLayer::createDarkHolePegSchema(pieceUri, "box", holeUri, Vec2(250, 100));
    auto* quiz = startQuiz([=]() { return question({hole, p1, p2}, {"darkholehash"}); });
    ASSERT_TRUE(initResult);
    auto s = [&](AttributeSpriteSchema* r) { return spriteOf(quiz, r); };
    // The hole waits among the answers beside its pieces, so the quiz ends only when all three are
    // done.
    ASSERT_EQ(quiz->pendingSolutions, (std::vector<Node*>{s(hole), s(p1), s(p2)}));
    ASSERT_EQ(hole->peers, (std::vector<Node*>{s(p1), s(p2)}));

    // Half covered is not enough; just over half is.
    dropAt(quiz, s(p1), kHolePos + Vec2(50, 0));
    // Here the limit itself is refused, unlike for pegs: an offset of 50 covers exactly 50 percent
    // and fails, while 49.9 covers 50.1 and passes.
    EXPECT_EQ(quiz->getWrongAttempts(), 1);
    // A refused drop leaves the places untouched; they are cut down only when a piece is accepted.
    EXPECT_EQ(hole->darkHolePoints.size(), 3u);
    stepSeconds(0.5f);
    EXPECT_TRUE(near(s(p1)->getPosition(), Vec2(100, 100)));

    dropAt(quiz, s(p1), kHolePos + Vec2(49.9f, 0));
    EXPECT_FALSE(s(p1)->draggable);
    EXPECT_EQ(hole->darkHolePoints.size(), 1u);  // cut to two places, one taken
    EXPECT_NE(std::find(quiz->pendingSolutions.begin(), quiz->pendingSolutions.end(), s(hole)),
              quiz->pendingSolutions.end());
    // A full second passes so that a score sent too early, with one piece still to place, would
    // show up.
    stepSeconds(1.0f);
    EXPECT_TRUE(scores.empty());

    dropAt(quiz, s(p2), kHolePos);
    EXPECT_TRUE(hole->darkHolePoints.empty());
    EXPECT_TRUE(quiz->pendingSolutions.empty());
    stepSeconds(1.2f);
    // The cut leaves (420, 250) and (480, 250). The first piece takes the last of them, 480, and
    // the second gets 420.
    EXPECT_TRUE(near(s(p1)->getPosition(), Vec2(480, 250)));
    EXPECT_TRUE(near(s(p2)->getPosition(), Vec2(420, 250)));
    EXPECT_EQ(scores.size(), 1u);
}

TEST_F(AttributeHoleTest, ASequencePieceHopsPointByPointAndFollowersWaitForTheirLeader) {
    const Vec2 p0(100, 250), p1(300, 250), p2(500, 250);
    AttributeSpriteSchema* leader = rectRecord(50, 50, p0);
    leader->attributes["sequenceholehash"] = "1";
    leader->sequencePoints = {p0, p1, p2};
    leader->isDraggable = true;
    AttributeSpriteSchema* follower = rectRecord(40, 40, Vec2(100, 400));
    follower->attributes["sequenceholehash"] = "1";
    // A follower names its leader by the leader's picture URI; it has no sequence points of its
    // own here.
    follower->attributes["PeerUri"] = leader->imageUri;
    auto* quiz = startQuiz([=]() { return question({leader, follower}, {}); });
    ASSERT_TRUE(initResult);
    AttributeQuizBaseSprite* l = spriteOf(quiz, leader);
    AttributeQuizBaseSprite* f = spriteOf(quiz, follower);

    // The 50-point piece covers 29.9 or 30 percent of the 25-point marker on the next point.
    EXPECT_FALSE(quiz->processSequenceHole(l));  // still on p0: marker missed
    stepSeconds(0.4f);
    // The piece's right edge is at 300 - 30.025 + 25 = 294.975 and the marker's left edge at
    // 287.5, so 7.475 of 25 points are covered, or 29.9 percent. The larger piece covers the
    // marker's full height, so only the width counts.
    l->setPosition(p1 - Vec2(30.025f, 0));
    EXPECT_FALSE(quiz->processSequenceHole(l));
    EXPECT_EQ(leader->sequenceIndex, 0);
    // The first miss, with the piece still on its starting point, counted as a wrong attempt too.
    EXPECT_EQ(quiz->getWrongAttempts(), 2);
    stepSeconds(0.4f);
    EXPECT_TRUE(near(l->getPosition(), p0));

    // The right edge is now at 295, which covers 7.5 of 25 points: exactly 30 percent, and that is
    // enough.
    l->setPosition(p1 - Vec2(30, 0));
    // False does not mean refused here: the result is true only when the last point is reached, so
    // sequenceIndex shows whether a hop was accepted.
    EXPECT_FALSE(quiz->processSequenceHole(l));  // an intermediate hop
    EXPECT_EQ(leader->sequenceIndex, 1);
    // The leader is still on its way: a follower's drop is ignored.
    f->setPosition(p2);
    EXPECT_FALSE(quiz->processSequenceHole(f));
    // The ignored drop costs nothing, so the count stays at the leader's two misses.
    EXPECT_EQ(quiz->getWrongAttempts(), 2);
    stepSeconds(0.7f);
    EXPECT_TRUE(near(l->getPosition(), p1));
    EXPECT_TRUE(scores.empty());
    EXPECT_TRUE(l->clickable) << "a hop leaves the piece in play for the next one";
    EXPECT_FALSE(l->done);

    l->setPosition(p2);
    EXPECT_TRUE(quiz->processSequenceHole(l));
    EXPECT_TRUE(l->done);
    // No answer is left even though the follower never had a drop accepted; the leader's last hop
    // is enough to end the quiz.
    EXPECT_TRUE(quiz->pendingSolutions.empty());
    stepSeconds(1.0f);
    EXPECT_TRUE(near(l->getPosition(), p2));
    EXPECT_EQ(scores.size(), 1u);
}
