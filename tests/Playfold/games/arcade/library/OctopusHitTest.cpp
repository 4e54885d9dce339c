// The octopus's pixel-exact hit test of an arm: a tap counts on the arm's painted pixels only, a
// picture without alpha counts everywhere inside, and a tap on the node's bottom or right edge reads
// the picture's last row or column (never the row past the picture); and how far a tap lies from
// the painted pixels, up to a reach.

#include <gtest/gtest.h>

#include <vector>

#include "../../../../common/CommonTestSupport.h"
#include "framework/AlphaHitTest.h"
#include "platform/Image.h"

namespace {

using QvApp::Playfold::AlphaMask;

// A 4 x 4 picture, opaque but for a clear top-left pixel and a faint (alpha 40) bottom-left one.
bool writeArm(const std::string& path, bool withAlpha) {
    std::vector<unsigned char> px(4 * 4 * 4, 255);
    px[3] = 0;                       // row 0 (the top), column 0
    px[4 * (3 * 4 + 0) + 3] = 40;    // row 3 (the bottom), column 0
    auto* image = new cocos2d::Image();
    const bool ok = image->initWithRawData(px.data(), static_cast<ssize_t>(px.size()), 4, 4, 8) && image->saveToFile(path, !withAlpha);
    image->release();
    return ok;
}

TEST(OctopusArmHitTest, CountsPaintedPixelsOnlyAndKeepsEdgesInsideThePicture) {
    curiola::test::TempFolder folder;
    const std::string arm = folder.path() + "/arm.png";
    const std::string flat = folder.path() + "/flat.png";
    ASSERT_TRUE(writeArm(arm, true));
    ASSERT_TRUE(writeArm(flat, false));
    const AlphaMask painted = QvApp::Playfold::decodeAlpha(arm);
    const AlphaMask opaque = QvApp::Playfold::decodeAlpha(flat);
    const AlphaMask missing = QvApp::Playfold::decodeAlpha(folder.path() + "/none.png");
    ASSERT_TRUE(painted.readable && painted.hasAlpha);
    ASSERT_TRUE(opaque.readable);
    EXPECT_FALSE(opaque.hasAlpha);
    EXPECT_FALSE(missing.readable);

    // The node shows the picture at twice its pixel size: 8 x 8 points.
    const cocos2d::Size node(8, 8);
    struct Case {
        const char* what;
        const AlphaMask* mask;
        cocos2d::Vec2 at;
        bool counts;
    };
    const Case cases[] = {
        {"a painted middle", &painted, {4, 4}, true},
        {"the clear top-left corner", &painted, {0.5f, 7.5f}, false},
        {"the faint bottom-left pixel", &painted, {0.5f, 0.5f}, false},
        {"the bottom edge", &painted, {5, 0}, true},
        {"the bottom-left corner's edge", &painted, {0, 0}, false},
        {"the right edge", &painted, {8, 4}, true},
        {"the top-right corner", &painted, {8, 8}, true},
        {"left of the node", &painted, {-0.1f, 4}, false},
        {"above the node", &painted, {4, 8.1f}, false},
        {"a picture without alpha, its clear corner", &opaque, {0.5f, 7.5f}, true},
        {"a picture without alpha, outside", &opaque, {9, 4}, false},
        {"a picture that cannot be read", &missing, {4, 4}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(QvApp::Playfold::opaqueAt(*c.mask, node, c.at), c.counts) << c.what;

    // How far a point lies from the nearest painted pixel (a pixel is 2 points square here), within a
    // reach; negative beyond it.
    struct Reach {
        const char* what;
        const AlphaMask* mask;
        cocos2d::Vec2 at;
        float reach;
        float distance;
    };
    const Reach reaches[] = {
        {"a painted middle", &painted, {4, 4}, 3, 0},
        {"the clear top-left pixel", &painted, {0.5f, 7.5f}, 3, 1.5f},
        {"the faint pixel, which is not painted", &painted, {0.5f, 0.5f}, 3, 1.5f},
        {"3 points left of the node", &painted, {-3, 4}, 3, 3},
        {"3 points left of the node, reach 2", &painted, {-3, 4}, 2, -1},
        {"5 points below the node, on a slant", &painted, {11, -4}, 6, 5},
        {"a picture without alpha, 1 point right of it", &opaque, {9, 4}, 3, 1},
        {"a picture that cannot be read", &missing, {4, 4}, 3, -1},
    };
    for (const Reach& r : reaches) {
        const float d = QvApp::Playfold::distanceToPainted(*r.mask, node, r.at, r.reach);
        if (r.distance < 0)
            EXPECT_LT(d, 0) << r.what;
        else
            EXPECT_NEAR(d, r.distance, 1e-4) << r.what;
    }
}

}  // namespace
