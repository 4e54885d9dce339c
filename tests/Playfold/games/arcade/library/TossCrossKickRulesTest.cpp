// The rules of the ring toss, the road crossing and the kitten play that a play-through cannot pin
// to the point: the ring's catch at the 87 percent line and its points, the strips' fill of the
// screen (and a strip of no height, which would fill it forever), and the kitten's catch on boxes,
// a kitten box of no area included.

#include <gtest/gtest.h>

#include "Playfold/KittenPlayActivityLayer.h"
#include "Playfold/RingTossActivityLayer.h"
#include "Playfold/RoadCrossingActivityLayer.h"

namespace {

using QvApp::Playfold::KittenPlayActivityLayer;
using QvApp::Playfold::RingTossActivityLayer;
using QvApp::Playfold::RoadCrossingActivityLayer;

TEST(RingTossCatchTest, CatchesAboveEightySevenPercentForTenPointsAPercent) {
    struct Case {
        float overlap;
        bool caught;
        unsigned points;
    };
    const Case cases[] = {
        {0, false, 0},     {50, false, 0},  {87, false, 0},     // exactly 87 is no catch
        {87.9f, true, 10}, {88, true, 10},  {93.5f, true, 60},  // a catch is never worth nothing
        {99.99f, true, 120}, {100, true, 130}, {140, true, 130},  // an overlap past 100 counts as 100
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RingTossActivityLayer::catches(c.overlap), c.caught) << c.overlap;
        EXPECT_EQ(RingTossActivityLayer::catchPoints(c.overlap), c.points) << c.overlap;
    }
}

TEST(RoadCrossingFillTest, StripsFillTheScreenJoinedUntilTheTopOneIsAboveIt) {
    struct Case {
        const char* what;
        float bottom;
        std::vector<float> heights;
        std::vector<float> centres;
    };
    const std::vector<Case> cases = {
        {"equal strips", 0, std::vector<float>(12, 40), {20, 60, 100, 140, 180, 220, 260, 300, 340}},
        {"mixed strips join edge to edge", 0, {30, 50, 40, 100, 100, 100}, {15, 55, 100, 170, 270, 370}},
        {"from a raised bottom", 10, std::vector<float>(12, 80), {50, 130, 210, 290, 370}},
        {"too few strips", 0, {100, 100}, {50, 150}},
        {"a strip of no height stops the fill", 0, {40, 40, 0, 40}, {20, 60}},
        {"a first strip of no height fills nothing", 0, {0, 40}, {}},
        {"a strip of negative height stops it too", 0, {40, -5, 40}, {20}},
    };
    for (const Case& c : cases) EXPECT_EQ(RoadCrossingActivityLayer::fillHeights(c.bottom, 320, c.heights), c.centres) << c.what;
}

TEST(KittenCatchTest, TheBallCatchesByItsShareOfTheKittenBox) {
    const cocos2d::Rect kitten(100, 100, 60, 60);  // area 3600
    struct Case {
        const char* what;
        cocos2d::Rect kittenBox;
        cocos2d::Rect ball;
        int overlap;
    };
    const Case cases[] = {
        {"ball in the kitten's middle", kitten, cocos2d::Rect(120, 120, 20, 20), 11},  // 400 x 100 / 3600
        {"ball over the whole kitten", kitten, cocos2d::Rect(90, 90, 80, 80), 100},
        {"touching edges", kitten, cocos2d::Rect(160, 100, 20, 20), 0},
        {"apart to the right", kitten, cocos2d::Rect(200, 100, 20, 20), 0},
        {"apart on both axes", kitten, cocos2d::Rect(200, 200, 20, 20), 0},
        {"a sliver, rounded down to no catch", kitten, cocos2d::Rect(159.5f, 100, 20, 20), 0},
        {"kitten of no area", cocos2d::Rect(100, 100, 0, 60), cocos2d::Rect(90, 90, 80, 80), 0},
        {"kitten of no picture at all", cocos2d::Rect(100, 100, 0, 0), cocos2d::Rect(100, 100, 20, 20), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(KittenPlayActivityLayer::catchOverlap(c.kittenBox, c.ball), c.overlap) << c.what;
}

}  // namespace
