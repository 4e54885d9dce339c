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

}  // namespace
}  // namespace curiola::games
