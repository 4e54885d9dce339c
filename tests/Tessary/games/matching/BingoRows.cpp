// The bingo quizzes played through the whole program: every picture that matches the called one
// tapped (each jumps to the sink: the bingo's found pictures lie in its basket at about their size
// on the board), and a picture that does not as the wrong answer.

#include <cstdlib>

#include "../FacingWatch.h"
#include "../ScreenPixels.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "MatchingPlay.h"
#include "MatchingRows.h"
#include "PlayThrough.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizBaseLayer.h"
#include "renderer/Texture2D.h"
#include "schema/AttributeSpriteSchema.h"

namespace curiola::games {

namespace {

const char* const kFamily = "matching";
constexpr int kLeastStars = 1;

bool isCalled(cocos2d::Node* cell) {
    auto* record = QvApp::Quiz::AttributeBasedQuizLayer::getSchema(cell);
    return record && record->isSolution;
}

// The cells of the board that match the called picture (or, with `called` false, those that do not).
std::vector<cocos2d::Node*> cells(GameSession& s, const std::string& selector, bool called) {
    std::vector<cocos2d::Node*> out;
    for (cocos2d::Node* cell : s.findAll(selector))
        if (isCalled(cell) == called) out.push_back(cell);
    return out;
}

// `basket`: the sink is the bingo basket, where each found picture lies.
void tapEveryCalledPicture(const std::string& selector, const std::string& screenshot, GameSession& s, bool basket) {
    ASSERT_NE(s.waitForNode(selector), nullptr);
    s.screenshot(kFamily, screenshot);
    const auto called = cells(s, selector, true);
    ASSERT_FALSE(called.empty()) << "the called picture is on the board";
    cocos2d::Node* sink = s.find("#sink");
    ASSERT_NE(sink, nullptr);
    for (cocos2d::Node* cell : called) {
        const cocos2d::Size onTheBoard = cell->getBoundingBox().size;
        const bool toTheRight = sink->getPositionX() > cell->getPositionX();
        ASSERT_TRUE(s.tapNode(cell));
        s.step();
        // It hops into the basket head first: a picture with a front faces the basket on its way.
        if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(cell); sprite && sprite->getTexture()) {
            const std::string file = sprite->getTexture()->getPath();
            const auto at = file.rfind("/ipad/");
            const std::string facing = at == std::string::npos ? "" : recordedFacing(file.substr(at + 6));
            if (facing == "left" || facing == "right") {
                EXPECT_EQ((facing == "right") != sprite->isFlippedX(), toTheRight)
                    << GameSession::describe(cell) << " (drawn facing " << facing << ") hops to the basket backwards";
            }
        }
        s.skipWaiting(0.8f);
        EXPECT_LT(cell->getPosition().distance(sink->getPosition()), sink->getBoundingBox().size.width)
            << "flew into the sink";
        if (!basket) continue;
        // Laid in the basket about as large as it was on the board, not shrunk to a token.
        EXPECT_GE(cell->getBoundingBox().size.height, 0.8f * onTheBoard.height) << "found picture's size in the basket";
        EXPECT_TRUE(sink->getBoundingBox().containsPoint(cell->getPosition())) << "inside the basket";
    }
}

// The juice runs from the juicer into the glass: once it pours, nothing changes below the glass's
// bottom under the stream.
void expectThePourEndsInTheGlass(GameSession& s, const ScreenPixels& before) {
    cocos2d::Node* pour = s.find("#pour");
    ASSERT_TRUE(pour && pour->isVisible()) << "the juice pours";
    ScreenPixels pouring;
    ASSERT_TRUE(pouring.capture(s, kFamily, "BingoQuizV2_pouring"));
    const cocos2d::Rect stream = screenBox(pour);
    const cocos2d::Rect glass = screenBox(s.find("#glassSprite"));
    const cocos2d::Vec2 from = ScreenPixels::pixelOf(cocos2d::Vec2(stream.getMinX(), glass.getMinY() - 1));
    const cocos2d::Vec2 to = ScreenPixels::pixelOf(cocos2d::Vec2(stream.getMaxX(), stream.getMinY() - 2));
    int changed = 0;
    for (int y = static_cast<int>(from.y); y <= static_cast<int>(to.y); ++y)
        for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x) {
            const cocos2d::Color4B a = before.at(x, y), b = pouring.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
        }
    EXPECT_EQ(changed, 0) << "the stream runs on below the glass";
}

void tapEveryCalledCell(GameSession& s) {
    tapEveryCalledPicture("bingoCell", "BingoQuiz_board", s, true);
    s.screenshot(kFamily, "BingoQuiz_basket");
}

// Every called fruit flies into the juicer; after the last one the glass fills. The straw stands in
// the glass, not over the juicer beside it.
void tapEveryCalledFruit(GameSession& s) {
    ASSERT_NE(s.waitForNode("#strawSprite"), nullptr);
    const cocos2d::Rect straw = screenBox(s.find("#strawSprite"));
    const cocos2d::Rect glass = screenBox(s.find("#glassSprite"));
    EXPECT_GE(straw.getMinX(), glass.getMinX()) << "the straw stands in the glass";
    EXPECT_LE(straw.getMaxX(), glass.getMaxX()) << "the straw stands in the glass";
    tapEveryCalledPicture("juiceBarFruit", "BingoQuizV2_bar", s, false);
    ASSERT_TRUE(s.skipWaitingUntil([&s] { return s.find("#pour") != nullptr; }, 1.0f)) << "the juicer starts";
    ScreenPixels beforeThePour;
    ASSERT_TRUE(beforeThePour.capture(s, kFamily, "BingoQuizV2_beforeThePour"));
    ASSERT_TRUE(s.skipWaitingUntil([&s] { return s.find("#juice") && s.find("#juice")->getOpacity() == 255; }, 3.0f))
        << "juice in the glass after the last fruit";
    expectThePourEndsInTheGlass(s, beforeThePour);
    EXPECT_TRUE(s.soundAskedFor("effect_juicer"));
    s.screenshot(kFamily, "BingoQuizV2_juice");
}

void tapAnotherPicture(GameSession& s) {
    ASSERT_NE(s.waitForNode("bingoCell"), nullptr);
    const auto others = cells(s, "bingoCell", false);
    ASSERT_FALSE(others.empty());
    ASSERT_TRUE(s.tapNode(others.front()));
    s.wait(0.3f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
}

// The animals set, where the pictures have a front: dealt by the row's seed.
void tapEveryCalledAnimal(GameSession& s) {
    ASSERT_NE(s.waitForNode("bingoCell"), nullptr);
    ASSERT_EQ(s.currentQuiz()->getCurrentSetId(), "animal_names") << "the seed deals another set";
    tapEveryCalledCell(s);
}

}  // namespace

std::vector<QuizPlay> matching::bingoRows() {
    QuizPlay animals("BingoQuiz", kFamily, tapEveryCalledAnimal, kLeastStars);
    animals.name = "BingoQuiz_animals";
    animals.seed = 1;
    return {QuizPlay("BingoQuiz", kFamily, tapEveryCalledCell, kLeastStars), animals,
            QuizPlay("BingoQuizV2", kFamily, tapEveryCalledFruit, kLeastStars)};
}

INSTANTIATE_TEST_SUITE_P(MatchingBingo, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("BingoQuiz", kFamily, tapAnotherPicture, "negative_ding_3")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
