// The jigsaw jumble's drops: how much of a piece must lie over its place for it to snap in (60 %),
// what a drop over another piece's place or beside the box counts and says, and the reveal a second
// after the fourth piece.

#include <algorithm>
#include <string>
#include <vector>

#include "JigsawPlay.h"
#include "OneHarnessPerProcess.h"
#include "PlayThrough.h"
#include "PuzzleSteps.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "games/puzzles/JigsawJumbleQuiz.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::JigsawJumbleQuiz;

int timesAskedFor(GameSession& s, const std::string& id) {
    const auto& sounds = s.harness().soundsAskedFor();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
}

using JumbleDrop = JigsawDrop;

// Released at its full size (the size of its place), a piece moved right by d place widths covers
// 1 - d of its place: 0.38 leaves 62 %, 0.42 leaves 58 %.
class JumbleDrops : public ::testing::TestWithParam<JumbleDrop> {};

TEST_P(JumbleDrops, APieceSnapsInFromSixtyPercentOverItsPlace) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink("JigsawJumbleQuiz"));
    ASSERT_TRUE(openedAndSettled(s, "JigsawJumbleQuiz"));
    const std::vector<cocos2d::Node*> pieces = s.findAll(JigsawJumbleQuiz::kPieceSelector);
    ASSERT_EQ(pieces.size(), 4u);
    cocos2d::Node* piece = pieces.front();
    cocos2d::Node* place = placeOf(s, piece, JigsawJumbleQuiz::kPlaceSelector);
    ASSERT_NE(place, nullptr);
    const cocos2d::Vec2 home = piece->getPosition();
    const float stripScale = piece->getScale();
    const cocos2d::Vec2 to =
        GameSession::centreOf(place) + cocos2d::Vec2(GetParam().offset * place->getBoundingBox().size.width, 0);
    s.clearSounds();
    ASSERT_TRUE(dragPieceTo(s, piece, to));
    s.skipWaiting(1.0f);
    auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(piece);
    ASSERT_NE(sprite, nullptr);
    if (GetParam().snaps) {
        EXPECT_LT(piece->getPosition().distance(place->getPosition()), 0.5f) << "in its place";
        EXPECT_FALSE(sprite->draggable) << "a placed piece stays";
        EXPECT_EQ(s.currentQuiz()->getCorrectAttempts(), 1);
        EXPECT_EQ(timesAskedFor(s, "negative_ding_3"), 0);
    } else {
        EXPECT_LT(piece->getPosition().distance(home), 2.0f) << "back on the strip";
        EXPECT_FLOAT_EQ(piece->getScale(), stripScale) << "at its size on the strip";
        EXPECT_EQ(s.currentQuiz()->getCorrectAttempts(), 0);
        EXPECT_EQ(timesAskedFor(s, "negative_ding_3"), 1) << "one wrong sound per miss";
        EXPECT_EQ(timesAskedFor(s, "effect_card_flip"), 1);
    }
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), GetParam().snaps ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, JumbleDrops,
                         ::testing::Values(JumbleDrop{"Centred", 0.0f, true}, JumbleDrop{"SixtyTwoPercent", 0.38f, true},
                                           JumbleDrop{"FiftyEightPercent", 0.42f, false},
                                           JumbleDrop{"HalfOver", 0.5f, false}),
                         [](const ::testing::TestParamInfo<JumbleDrop>& info) { return info.param.name; });

TEST(JumbleMisses, APieceOverAnotherPlaceCountsOneWrongAttemptBesideTheBoxNone) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(seededQuizLink("JigsawJumbleQuiz"));
    ASSERT_TRUE(openedAndSettled(s, "JigsawJumbleQuiz"));
    const std::vector<cocos2d::Node*> pieces = s.findAll(JigsawJumbleQuiz::kPieceSelector);
    ASSERT_EQ(pieces.size(), 4u);
    cocos2d::Node* piece = pieces.front();
    cocos2d::Node* other = nullptr;
    for (cocos2d::Node* place : s.findAll(JigsawJumbleQuiz::kPlaceSelector))
        if (place != placeOf(s, piece, JigsawJumbleQuiz::kPlaceSelector)) other = place;
    ASSERT_NE(other, nullptr);
    const cocos2d::Vec2 home = piece->getPosition();
    s.clearSounds();
    ASSERT_TRUE(dragPieceTo(s, piece, GameSession::centreOf(other)));
    s.skipWaiting(1.0f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1) << "one miss, one wrong attempt";
    EXPECT_EQ(timesAskedFor(s, "negative_ding_3"), 1) << "one wrong sound per miss";
    EXPECT_EQ(timesAskedFor(s, "effect_card_flip"), 1);
    EXPECT_LT(piece->getPosition().distance(home), 2.0f) << "back on the strip";
    // Dropped on the white ground between the box and the strip, the piece clear of every place:
    // home, nothing counted. (A place's box holds the room its mask reaches over a seam, so the
    // places reach near the window's left edge.) Held, the piece is drawn larger.
    s.clearSounds();
    const float reach = 0.75f * screenBox(piece).size.width;  // half the held piece, and room
    float right = -1e9f;
    for (cocos2d::Node* place : s.findAll(JigsawJumbleQuiz::kPlaceSelector))
        right = std::max(right, screenBox(place).getMaxX() + reach + 10.0f);
    const cocos2d::Vec2 ground(right, GameSession::centreOf(other).y);
    ASSERT_TRUE(dragPieceTo(s, piece, ground));
    s.skipWaiting(1.0f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
    EXPECT_EQ(timesAskedFor(s, "negative_ding_3"), 0);
    ASSERT_TRUE(s.pressHome());
    EXPECT_TRUE(s.waitUntil([&] { return s.controller() == nullptr; }, 3.0f));
    EXPECT_FALSE(s.storedScore("JigsawJumbleQuiz").has_value());
}

// Each piece's place shows its part of the picture: a placed piece lies exactly over the same part
// of the faint picture in the box (the pieces cut by row and column, the places laid out the same way).
TEST(JumbleLayout, PlacesFollowThePictureCellsAndTheStripClearsTheBox) {
    const cocos2d::Size visible(568, 320);
    const auto layout = QvApp::Quiz::JigsawJumbleLayout::of(visible, cocos2d::Vec2::ZERO, cocos2d::Size(112, 250),
                                                           cocos2d::Size(230, 180), cocos2d::Size(210, 140));
    EXPECT_EQ(layout.stripRect.origin, cocos2d::Vec2(406, 25)) << "against the button column, 25 above the bottom";
    EXPECT_FLOAT_EQ(layout.boxRect.getMidX(), (568 - 50 - 112) / 2.0f) << "centred in the room left of the strip";
    EXPECT_FALSE(layout.boxRect.intersectsRect(layout.stripRect));
    ASSERT_EQ(layout.places.size(), 4u);
    const cocos2d::Vec2 centre(layout.boxRect.getMidX(), layout.boxRect.getMidY());
    const cocos2d::Vec2 expected[] = {{-52.5f, -35}, {52.5f, -35}, {-52.5f, 35}, {52.5f, 35}};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(layout.places[k] - centre, expected[k]) << "place " << k;
    ASSERT_EQ(layout.slots.size(), 4u);
    for (const cocos2d::Vec2& slot : layout.slots) EXPECT_TRUE(layout.stripRect.containsPoint(slot));
    EXPECT_GT(layout.slots[0].y, layout.slots[3].y) << "top to bottom";
}

}  // namespace

}  // namespace curiola::games
