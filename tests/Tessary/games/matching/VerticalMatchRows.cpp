// The two vertical match quizzes, which open the one quiz file "VerticalMatchQuiz.json": picture
// cards dragged into the slots beside their words, and number tiles onto the bands of the rows with
// that many pictures.

#include <algorithm>
#include <cmath>

#include "../ScreenPixels.h"
#include "MatchingPlay.h"
#include "MatchingRows.h"
#include "2d/Node.h"
#include "PlayThrough.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"
#include "games/matching/VerticalMatchQuizLayer.h"

namespace curiola::games {

namespace {

using namespace matching;

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;

// Each word reads on its card: the ink across the middle of the card stands out from the card's
// ground (sampled at the card's top right, clear of the word).
void expectEveryWordReads(GameSession& s) {
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, kFamily, "VerticalMatchQuiz_cards"));
    for (cocos2d::Node* card : s.findAll("wordCard")) {
        const cocos2d::Rect world = QvApp::Common::DomUtils::getWorldBoundingBox(card);
        const cocos2d::Vec2 topLeft = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMinX(), world.getMaxY()));
        const cocos2d::Vec2 bottomRight = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMaxX(), world.getMinY()));
        const int left = static_cast<int>(topLeft.x), right = static_cast<int>(bottomRight.x);
        const int top = static_cast<int>(topLeft.y), bottom = static_cast<int>(bottomRight.y);
        const cocos2d::Color4B ground = frame.at(right - (right - left) / 8, top + (bottom - top) / 8);
        float strongest = 1.0f;
        for (int x = left + (right - left) / 4; x < right - (right - left) / 10; ++x)
            strongest = std::max(strongest, ScreenPixels::contrast(frame.at(x, (top + bottom) / 2), ground));
        EXPECT_GE(strongest, 3.0f) << "the word on the card at x " << left << " stands out from its ground";
    }
}

// Each placed picture card locks into its word card: along the middle of the row, from the card's
// middle to the word's, the page's ground shows nowhere (the card's tab fills the word's socket).
// The ground is read in the emptied picture column, level with the row.
void expectEveryCardLocksIntoItsWord(GameSession& s) {
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, kFamily, "VerticalMatchQuiz_matched"));
    const auto cards = s.findAll("pictureCard");
    ASSERT_EQ(cards.size(), 3u);
    for (cocos2d::Node* word : s.findAll("wordCard")) {
        const cocos2d::Vec2 middle = GameSession::centreOf(word);
        cocos2d::Node* card = *std::min_element(cards.begin(), cards.end(), [&](cocos2d::Node* a, cocos2d::Node* b) {
            return std::abs(GameSession::centreOf(a).y - middle.y) < std::abs(GameSession::centreOf(b).y - middle.y);
        });
        const cocos2d::Vec2 from = ScreenPixels::pixelOf(GameSession::centreOf(card));
        const cocos2d::Vec2 to = ScreenPixels::pixelOf(middle);
        const cocos2d::Vec2 column = ScreenPixels::pixelOf(cocos2d::Vec2(screenBox(card).getMinX() - 150.0f, middle.y));
        const cocos2d::Color4B ground = frame.at(static_cast<int>(column.x), static_cast<int>(column.y));
        int gap = 0;
        for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x)
            if (ScreenPixels::distance(frame.at(x, static_cast<int>(to.y)), ground) < 20) ++gap;
        EXPECT_LE(gap, 2) << "a gap of " << gap << " pixels between the card at y " << to.y << " and its word";
    }
}

void dragEveryCardBesideItsWord(GameSession& s) {
    ASSERT_NE(s.waitForNode("pictureCard"), nullptr);
    EXPECT_EQ(s.findAll("wordCard").size(), 3u) << "three rows";
    s.skipWaiting(6.0f);  // the question bar has gone down
    expectEveryWordReads(s);
    dragEveryPieceOntoItsHole(s, "pictureCard", "wordSlot", 0.5f);
    s.skipWaiting(0.5f);
    expectEveryCardLocksIntoItsWord(s);
}

void dragEveryNumberOntoItsRow(GameSession& s) {
    ASSERT_NE(s.waitForNode("numberTile"), nullptr);
    EXPECT_NE(dynamic_cast<QvApp::Quiz::VerticalMatchQuizLayer*>(s.currentQuiz()), nullptr)
        << "\"VerticalMatch\" opens the counting layer";
    EXPECT_EQ(s.findAll("countBand").size(), 4u);
    s.screenshot(kFamily, "VerticalMatch_rows");
    const std::vector<cocos2d::Node*> pictures = s.findAll("countedPicture");
    EXPECT_EQ(pictures.size(), 10u) << "1 + 2 + 3 + 4 pictures";
    for (cocos2d::Node* tile : s.findAll("numberTile")) {
        cocos2d::Node* band = holeFor(s, tile, "countBand");
        ASSERT_NE(band, nullptr) << "no row for " << GameSession::describe(tile);
        ASSERT_TRUE(s.dragNode(tile, GameSession::centreOf(band)));
        s.skipWaiting(0.5f);
        // The row reads as its pictures, then its number: the placed tile covers none of them.
        const cocos2d::Rect row = screenBox(band);
        const cocos2d::Rect placed = screenBox(tile);
        EXPECT_TRUE(row.containsPoint(GameSession::centreOf(tile))) << GameSession::describe(tile) << " lands in its row";
        for (cocos2d::Node* picture : pictures) {
            if (!row.containsPoint(GameSession::centreOf(picture))) continue;
            EXPECT_FALSE(placed.intersectsRect(screenBox(picture)))
                << GameSession::describe(tile) << " placed at x " << placed.getMinX() << ".." << placed.getMaxX()
                << " lies over a counted picture at x " << screenBox(picture).getMinX() << ".." << screenBox(picture).getMaxX();
        }
        // Nor does a button stand over it: the child sees the number placed.
        for (const char* button : {"hintButton", "nextButton", "homeButton"}) {
            cocos2d::Node* b = s.find(button);
            if (b && b->isVisible()) {
                EXPECT_FALSE(placed.intersectsRect(screenBox(b)))
                    << GameSession::describe(tile) << " placed at x " << placed.getMinX() << ".." << placed.getMaxX() << ", y "
                    << placed.getMinY() << ".." << placed.getMaxY() << " lies under the " << button;
            }
        }
    }
    s.screenshot(kFamily, "VerticalMatch_numbered");
}

// A number on the band of another row: "voice_a_aa", one wrong attempt, and the tile goes home.
void dropANumberOnAnotherRow(GameSession& s) {
    ASSERT_NE(s.waitForNode("numberTile"), nullptr);
    cocos2d::Node* tile = s.find("numberTile");
    cocos2d::Node* band = holeFor(s, tile, "countBand", false);
    ASSERT_NE(band, nullptr);
    const cocos2d::Vec2 home = tile->getPosition();
    ASSERT_TRUE(s.dragNode(tile, GameSession::centreOf(band)));
    s.wait(0.6f);
    EXPECT_NEAR(tile->getPosition().distance(home), 0.0f, 1.0f) << "back in its column";
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1) << "a wrong drop counts";
}

}  // namespace

std::vector<QuizPlay> matching::verticalMatchRows() {
    return {QuizPlay("VerticalMatchQuiz", kFamily, dragEveryCardBesideItsWord, kLeastStars),
            QuizPlay("VerticalMatch", kFamily, dragEveryNumberOntoItsRow, kLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(MatchingVertical, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("VerticalMatch", kFamily, dropANumberOnAnotherRow, "voice_a_aa")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
