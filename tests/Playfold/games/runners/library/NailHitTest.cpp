// The hammer's hit test on two bounding boxes: only the horizontal extents count, about the boxes'
// centres, with 10 points of room; a box whose left edge were taken for its centre would be struck
// half a width too far to the right and missed half a width too early on the left.

#include <gtest/gtest.h>

#include "Playfold/NailActivityLayer.h"

namespace {

using QvApp::Playfold::NailActivityLayer;

TEST(NailHitTest, StrikesWhatLiesUnderTheHammerWithTenPointsOfRoom) {
    const cocos2d::Rect hammer(100, 200, 60, 100);  // x 100 to 160
    struct Case {
        const char* what;
        float itemX;  // left edge of a 40-wide item on the belt
        bool struck;
    };
    const Case cases[] = {
        {"right under the hammer", 110, true},
        {"touching its left side", 60, true},
        {"ten points left of it", 50, true},
        {"eleven points left of it", 49, false},
        {"touching its right side", 160, true},
        {"ten points right of it", 170, true},
        {"eleven points right of it", 171, false},
        {"half a width right of the ten points", 185, false},
        {"far off", 400, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NailActivityLayer::rectsCollide(cocos2d::Rect(c.itemX, 40, 40, 40), hammer), c.struck) << c.what;
        EXPECT_EQ(NailActivityLayer::rectsCollide(cocos2d::Rect(c.itemX, 600, 40, 40), hammer), c.struck) << c.what << ": height does not count";
    }
}

}  // namespace
