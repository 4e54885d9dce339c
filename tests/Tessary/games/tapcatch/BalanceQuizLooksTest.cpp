// The balance as a child sees it: copies in the pans big enough to count, standing on the pans the
// weighing machine draws, and a copy dragged into the lighter pan as big as the ones already there.

#include <gtest/gtest.h>

#include <vector>

#include "../ScreenPixels.h"
#include "TapCatchPlay.h"
#include "cocos2d.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"

namespace curiola::games {
namespace {

constexpr float kMinCopyPixels = 40.0f;

bool openBalance(GameSession& s) {
    if (!s.waitUntil([&] { return s.currentQuizName() == "BalanceQuiz"; }, 5.0f)) return false;
    s.wait(1.0f);
    return true;
}

// The copies whose centre lies in the pan's box (the pan itself and the strip left out).
std::vector<cocos2d::Node*> copiesIn(GameSession& s, cocos2d::Node* pan) {
    std::vector<cocos2d::Node*> copies;
    auto* quiz = tapcatch::attributeQuiz(s);
    const cocos2d::Rect box = tapcatch::screenBox(pan);
    for (cocos2d::Node* child : quiz->getChildren()) {
        auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(child);
        if (!sprite || child == pan || !sprite->isVisible()) continue;
        const cocos2d::Rect b = tapcatch::screenBox(child);
        if (box.containsPoint(cocos2d::Vec2(b.getMidX(), b.getMidY())) && b.size.height < box.size.height) copies.push_back(child);
    }
    return copies;
}

bool isBrass(const cocos2d::Color4B& c) { return c.r > 190 && c.g > 120 && c.b < 90; }

TEST(BalanceQuizLooks, CopiesInThePansAreBigEnoughToCountAndStandOnTheDrawnPans) {
    GameSession s(quizLink("BalanceQuiz"));
    ASSERT_TRUE(openBalance(s));
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    ASSERT_EQ(quiz->holes.size(), 2u) << "two pans";
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "tapcatch", "BalanceQuiz_pans"));
    const float ppp = ScreenPixels::pixelsPerPoint();
    for (cocos2d::Node* pan : quiz->holes) {
        const std::vector<cocos2d::Node*> copies = copiesIn(s, pan);
        EXPECT_FALSE(copies.empty()) << "each pan holds copies";
        for (cocos2d::Node* copy : copies)
            EXPECT_GE(tapcatch::screenBox(copy).size.height * ppp, kMinCopyPixels) << "a copy in a pan is tall enough to see";
        // Just under the pan's box the machine's pan shows, across its middle.
        const cocos2d::Rect box = tapcatch::screenBox(pan);
        for (float f : {0.3f, 0.5f, 0.7f}) {
            const cocos2d::Vec2 p = ScreenPixels::pixelOf(cocos2d::Vec2(box.getMinX() + f * box.size.width, box.getMinY()));
            const cocos2d::Color4B under = frame.at(static_cast<int>(p.x), static_cast<int>(p.y) + 6);
            EXPECT_TRUE(isBrass(under)) << "the drawn pan lies under the pan box at " << f << " of its width (rgb "
                                        << int(under.r) << "," << int(under.g) << "," << int(under.b) << ")";
        }
    }
}

TEST(BalanceQuizLooks, ACopyDroppedInTheLighterPanIsAsBigAsTheCopiesThere) {
    GameSession s(quizLink("BalanceQuiz"));
    ASSERT_TRUE(openBalance(s));
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    cocos2d::Node* lighter = nullptr;
    for (cocos2d::Node* pan : quiz->holes)
        if (tapcatch::isPending(s, pan)) lighter = pan;
    ASSERT_NE(lighter, nullptr);
    const std::vector<cocos2d::Node*> before = copiesIn(s, lighter);
    ASSERT_FALSE(before.empty());
    const float resting = tapcatch::screenBox(before.front()).size.height;
    cocos2d::Node* copy = s.find("balance_weight");
    ASSERT_NE(copy, nullptr);
    s.dragFromTo(GameSession::centreOf(copy), GameSession::centreOf(lighter));
    s.wait(0.8f);
    const cocos2d::Rect dropped = tapcatch::screenBox(copy);
    EXPECT_TRUE(tapcatch::screenBox(lighter).containsPoint(cocos2d::Vec2(dropped.getMidX(), dropped.getMidY())))
        << "the copy took a place in the pan";
    EXPECT_NEAR(dropped.size.height, resting, 1.0f) << "it takes the size of the copies in the pan";
    EXPECT_GE(dropped.size.height * ScreenPixels::pixelsPerPoint(), kMinCopyPixels);
}

// The machine tells the truth: the fuller pan hangs lower than the lighter one (the drawn pan under
// each box, as the first case checks, rides with it) while the pans differ, and the two stand level
// once the child has made them hold the same number.
TEST(BalanceQuizLooks, TheFullerPanHangsLowerUntilBothHoldTheSame) {
    GameSession s(quizLink("BalanceQuiz"));
    ASSERT_TRUE(openBalance(s));
    auto* quiz = tapcatch::attributeQuiz(s);
    ASSERT_NE(quiz, nullptr);
    ASSERT_EQ(quiz->holes.size(), 2u);
    cocos2d::Node* lighter = nullptr;
    cocos2d::Node* fuller = nullptr;
    for (cocos2d::Node* pan : quiz->holes) (tapcatch::isPending(s, pan) ? lighter : fuller) = pan;
    ASSERT_TRUE(lighter && fuller);
    for (int drop = 0; drop < 4 && tapcatch::isPending(s, lighter); ++drop) {
        EXPECT_LT(tapcatch::screenBox(fuller).getMinY(), tapcatch::screenBox(lighter).getMinY() - 10.0f)
            << "with " << copiesIn(s, lighter).size() << " against " << copiesIn(s, fuller).size()
            << " the fuller pan does not hang lower";
        cocos2d::Node* copy = nullptr;
        for (cocos2d::Node* node : s.findAll("balance_weight")) {
            auto* sprite = dynamic_cast<QvApp::Quiz::AttributeQuizBaseSprite*>(node);
            if (sprite && sprite->draggable && !copy) copy = node;
        }
        ASSERT_NE(copy, nullptr) << "a copy waits in the strip";
        s.dragFromTo(GameSession::centreOf(copy), GameSession::centreOf(lighter));
        s.wait(0.8f);
        EXPECT_TRUE(tapcatch::screenBox(lighter).containsPoint(GameSession::centreOf(copy))) << "the copy rides in its pan";
    }
    ASSERT_FALSE(tapcatch::isPending(s, lighter)) << "the pans hold the same number";
    s.wait(0.8f);  // the last copy has settled; the machine comes to rest before the scoreboard
    EXPECT_NEAR(tapcatch::screenBox(fuller).getMinY(), tapcatch::screenBox(lighter).getMinY(), 1.0f)
        << "pans holding the same number stand level";
}

}  // namespace
}  // namespace curiola::games
