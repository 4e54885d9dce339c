// The home page's tile strip as a child sees it at rest: it runs from one edge of the window to the
// other, and the first tile shows whole, none of it cut off by the strip or the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameSteps.h"
#include "OneHarnessPerProcess.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "math/Rect.h"
#include "ui/UIListView.h"

namespace curiola::games {
namespace {

using cocos2d::Rect;
using cocos2d::Vec2;

Rect sceneBox(cocos2d::Node* node) {
    const cocos2d::Size s = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2::ZERO), b = node->convertToWorldSpace(Vec2(s.width, s.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

cocos2d::ui::ListView* stripOf(cocos2d::Node* tile) {
    for (cocos2d::Node* n = tile; n; n = n->getParent())
        if (auto* list = dynamic_cast<cocos2d::ui::ListView*>(n)) return list;
    return nullptr;
}

TEST(HomeStrip, AtRestTheStripSpansTheWindowAndItsFirstTileShowsWhole) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession session("");
    ASSERT_TRUE(session.started());
    ASSERT_NE(session.waitForNode("homeTile"), nullptr);
    session.wait(2.0f);  // the strip settles where it opens

    auto* director = cocos2d::Director::getInstance();
    const Vec2 o = director->getVisibleOrigin();
    const cocos2d::Size v = director->getVisibleSize();
    cocos2d::Node* first = session.findAll("homeTile").front();
    cocos2d::ui::ListView* list = stripOf(first);
    ASSERT_NE(list, nullptr) << "the tiles lie in a scrolling list";

    const Rect strip = sceneBox(list);
    EXPECT_NEAR(strip.getMinX(), o.x, 0.5f) << "the strip stops short of the window's left edge";
    EXPECT_NEAR(strip.getMaxX(), o.x + v.width, 0.5f) << "the strip stops short of the window's right edge";

    const Rect tile = sceneBox(first);
    EXPECT_GE(tile.getMinX(), std::max(o.x, strip.getMinX()) - 0.5f) << "the first tile is cut at the left";
    EXPECT_LE(tile.getMaxX(), std::min(o.x + v.width, strip.getMaxX()) + 0.5f) << "the first tile is cut at the right";
    EXPECT_GE(tile.getMinY(), o.y - 0.5f);
    EXPECT_LE(tile.getMaxY(), o.y + v.height + 0.5f);
    EXPECT_TRUE(session.tapNode(first)) << "a child cannot tap the first tile";
}

// A child swipes on the tiles themselves: a slow drag from a tile's centre carries the strip with
// the finger and opens nothing; a tap on a tile still opens its quiz.
TEST(HomeStrip, ADragFromATileMovesTheStripAndATapOpensIt) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession session("");
    ASSERT_TRUE(session.started());
    ASSERT_NE(session.waitForNode("homeTile"), nullptr);
    session.wait(2.0f);

    auto* director = cocos2d::Director::getInstance();
    const Vec2 o = director->getVisibleOrigin();
    const cocos2d::Size v = director->getVisibleSize();
    cocos2d::Node* tile = nullptr;
    for (cocos2d::Node* t : session.findAll("homeTile")) {
        const Rect box = sceneBox(t);
        if (box.getMinX() >= o.x + 0.4f * v.width && box.getMaxX() <= o.x + v.width) {
            tile = t;
            break;
        }
    }
    ASSERT_NE(tile, nullptr) << "a tile shows whole right of the window's middle";
    cocos2d::ui::ListView* list = stripOf(tile);
    ASSERT_NE(list, nullptr);
    cocos2d::Scene* before = director->getRunningScene();

    const Vec2 from = GameSession::centreOf(tile);
    const float length = 0.4f * v.width;
    const float startX = from.x;
    ASSERT_TRUE(session.press(from, tile));
    for (int step = 1; step <= 60; ++step) {  // slowly, one move every other frame
        ASSERT_TRUE(session.moveTo(Vec2(from.x - length * static_cast<float>(step) / 60.0f, from.y)));
        session.wait(2.0f / 60.0f);
    }
    // Under the finger the tile stays where the finger holds it; once lifted the strip may glide on.
    EXPECT_NEAR(startX - GameSession::centreOf(tile).x, length, 0.05f * length)
        << "the strip follows the finger that dragged it from a tile";
    session.lift();
    session.wait(1.0f);
    EXPECT_EQ(director->getRunningScene(), before) << "a drag from a tile opened it";
    EXPECT_TRUE(session.currentQuizName().empty()) << "a drag from a tile opened a quiz";

    cocos2d::Node* shown = nullptr;
    for (cocos2d::Node* t : session.findAll("homeTile")) {
        const Rect box = sceneBox(t);
        if (box.getMinX() >= o.x && box.getMaxX() <= o.x + v.width) {
            shown = t;
            break;
        }
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(session.tapNode(shown));
    EXPECT_TRUE(session.waitUntil([&] { return !session.currentQuizName().empty(); }, 5.0f))
        << "a tap on a tile after the swipe does not open its quiz";
}

}  // namespace
}  // namespace curiola::games
