// The picture-piece quizzes played through the whole program: the two slices of a picture dragged
// onto their invisible holes beside the faint whole picture, and halves of pictures dragged next to
// their other halves. The finished picture's celebration runs before the quiz stores its score.

#include <algorithm>

#include "MatchingPlay.h"
#include "MatchingRows.h"
#include "2d/Node.h"
#include "PlayThrough.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games {

namespace {

using namespace matching;

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;

void celebrationBeforeTheScore(GameSession& s, const std::string& quiz) {
    s.skipWaiting(0.4f);
    EXPECT_FALSE(s.storedScore(quiz).has_value()) << "the picture's celebration runs before the quiz ends";
    s.skipWaiting(3.0f);
}

void dragTheSlicesOntoThePicture(GameSession& s) {
    ASSERT_NE(s.waitForNode("jigsawSlice"), nullptr);
    s.screenshot(kFamily, "JigsawV2Quiz_slices");
    ASSERT_EQ(piecesOf(s, "jigsawSlice").size(), 2u);
    ASSERT_EQ(holesOf(s, "jigsawHole").size(), 2u);
    // Each placed slice covers its hole exactly, so the two together make the faint picture whole.
    for (cocos2d::Node* slice : piecesOf(s, "jigsawSlice")) {
        cocos2d::Node* hole = holeFor(s, slice, "jigsawHole");
        ASSERT_NE(hole, nullptr);
        ASSERT_TRUE(s.dragNode(slice, GameSession::centreOf(hole)));
        s.skipWaiting(0.9f);
        const cocos2d::Rect placed = screenBox(slice), place = screenBox(hole);
        EXPECT_NEAR(placed.size.width, place.size.width, 2.0f) << "a placed slice as wide as its hole";
        EXPECT_NEAR(placed.size.height, place.size.height, 2.0f) << "a placed slice as tall as its hole";
        EXPECT_LT(placed.origin.distance(place.origin), 2.0f) << "a placed slice over its hole";
    }
    celebrationBeforeTheScore(s, "JigsawV2Quiz");
}

// The quiz draws its set from the launch's set order (no link parameter names one): each row's seed
// opens the named set, whose two slices are dragged onto the picture as in the row above.
QuizPlay jigsawV2Set(const std::string& set, uint32_t seed) {
    QuizPlay row("JigsawV2Quiz", kFamily,
                 [set](GameSession& s) {
                     ASSERT_NE(s.waitForNode("jigsawSlice"), nullptr);
                     ASSERT_EQ(s.currentQuiz()->getCurrentSetId(), set) << "the seed opens the set";
                     s.screenshot(kFamily, "JigsawV2Quiz_" + set + "_slices");
                     dragTheSlicesOntoThePicture(s);
                 },
                 kLeastStars);
    row.name = "JigsawV2Quiz_" + set;
    row.seed = seed;
    return row;
}

// A slice on the other slice's hole goes back to its place.
void dropASliceOnTheOtherHole(GameSession& s) {
    ASSERT_NE(s.waitForNode("jigsawSlice"), nullptr);
    cocos2d::Node* slice = piecesOf(s, "jigsawSlice").front();
    const cocos2d::Vec2 home = slice->getPosition();
    ASSERT_TRUE(s.dragNode(slice, GameSession::centreOf(holeFor(s, slice, "jigsawHole", false))));
    s.wait(1.0f);
    EXPECT_NEAR(slice->getPosition().distance(home), 0.0f, 1.0f) << "back in its column";
}

// Each picture needs one of its two halves moved: the first half of each pair, onto its hole.
void joinEveryPicture(GameSession& s) {
    ASSERT_NE(s.waitForNode("pictureHalf"), nullptr);
    s.screenshot(kFamily, "JoinThePiecesQuiz_halves");
    std::vector<std::string> joined;
    for (cocos2d::Node* half : piecesOf(s, "pictureHalf")) {
        const std::string key = pegOf(half);
        const std::string picture = key.substr(0, key.size() - 1);
        if (std::find(joined.begin(), joined.end(), picture) != joined.end()) continue;
        joined.push_back(picture);
        cocos2d::Node* hole = holeFor(s, half, "halfHole");
        ASSERT_NE(hole, nullptr);
        ASSERT_TRUE(s.dragNode(half, GameSession::centreOf(hole)));
        s.skipWaiting(2.0f);
    }
    EXPECT_FALSE(joined.empty());
    s.skipWaiting(1.0f);
}

}  // namespace

std::vector<QuizPlay> matching::jigsawV2JoinThePiecesRows() {
    return {QuizPlay("JigsawV2Quiz", kFamily, dragTheSlicesOntoThePicture, kLeastStars),
            jigsawV2Set("pictures", 3), jigsawV2Set("alphabet_2", 1),
            QuizPlay("JoinThePiecesQuiz", kFamily, joinEveryPicture, kLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(MatchingPieces, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("JigsawV2Quiz", kFamily, dropASliceOnTheOtherHole, "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
