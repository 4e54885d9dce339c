// The rhyming card as a child sees it: its word lies on the card, clear of any edge of the card's
// pictures, so it reads as one word on one ground.

#include <gtest/gtest.h>

#include <algorithm>

#include "../ScreenPixels.h"
#include "cocos2d.h"
#include "dom/DomUtils.h"

namespace curiola::games {
namespace {

using QvApp::Common::DomUtils;

// A box of the screen in window pixels (top-left origin, rows down).
cocos2d::Rect pixelBox(cocos2d::Node* node) {
    const cocos2d::Rect world = DomUtils::getWorldBoundingBox(node);
    const cocos2d::Vec2 a = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMinX(), world.getMaxY()));
    const cocos2d::Vec2 b = ScreenPixels::pixelOf(cocos2d::Vec2(world.getMaxX(), world.getMinY()));
    return cocos2d::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

TEST(RhymingObjectsQuizLooks, TheCardsWordLiesOnOneGroundInsideTheCard) {
    GameSession s(quizLink("RhymingObjectsQuiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "RhymingObjectsQuiz"; }, 5.0f));
    s.wait(1.0f);
    cocos2d::Node* card = s.find("rhymeCard");
    ASSERT_NE(card, nullptr);
    cocos2d::Node* word = DomUtils::querySelector(card, "bundle_label_text");
    cocos2d::Node* ground = DomUtils::getChildByTagRecursive(card, 8888);
    ASSERT_NE(word, nullptr);
    ASSERT_NE(ground, nullptr);
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, "literacy", "RhymingObjectsQuiz_card"));

    const cocos2d::Rect text = pixelBox(word), cardBox = pixelBox(ground);
    EXPECT_TRUE(cardBox.containsPoint(text.origin) &&
                cardBox.containsPoint(cocos2d::Vec2(text.getMaxX(), text.getMaxY())))
        << "the word stays inside the card";

    // The card's picture lies on the card's white ground, the inner box's upper 78 %, whole.
    cocos2d::Node* inner = DomUtils::querySelector(card, "bundle_inner_sprite");
    ASSERT_NE(inner, nullptr);
    const cocos2d::Rect innerBox = pixelBox(inner);
    const cocos2d::Rect white(innerBox.getMinX(), innerBox.getMinY(), innerBox.size.width, 0.78f * innerBox.size.height);
    int pictures = 0;
    for (cocos2d::Node* child : inner->getChildren()) {
        if (child == word || !dynamic_cast<cocos2d::Sprite*>(child)) continue;
        ++pictures;
        const cocos2d::Rect picture = pixelBox(child);
        EXPECT_TRUE(white.containsPoint(picture.origin) &&
                    white.containsPoint(cocos2d::Vec2(picture.getMaxX(), picture.getMaxY())))
            << "the picture (" << picture.getMinX() << ".." << picture.getMaxX() << ", " << picture.getMinY() << ".."
            << picture.getMaxY() << ") sticks out of the card's white (" << white.getMinX() << ".." << white.getMaxX()
            << ", " << white.getMinY() << ".." << white.getMaxY() << ")";
    }
    EXPECT_EQ(pictures, 1) << "the card shows one picture";

    // Beside the word, on both sides, the ground keeps one colour all the way down the word's
    // height: no edge of the card's pictures runs through it.
    for (float x : {text.getMinX() - 4.0f, text.getMaxX() + 4.0f}) {
        const cocos2d::Color4B first = frame.at(static_cast<int>(x), static_cast<int>(text.getMinY()));
        int worst = 0;
        for (int y = static_cast<int>(text.getMinY()); y <= static_cast<int>(text.getMaxY()); ++y)
            worst = std::max(worst, ScreenPixels::distance(first, frame.at(static_cast<int>(x), y)));
        EXPECT_LT(worst, 40) << "an edge runs across the word's height at x " << x;
    }
}

}  // namespace
}  // namespace curiola::games
