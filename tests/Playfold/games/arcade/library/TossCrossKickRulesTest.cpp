// The rules of the ring toss, the road crossing and the kitten play that a play-through cannot pin
// to the point: the ring's catch at the 87 percent line and its points, the strips' fill of the
// screen (and a strip of no height, which would fill it forever), and the kitten's catch where the
// two pictures' painted pixels meet (never on their clear margins or faint pixels), a picture that
// cannot be read included.

#include <gtest/gtest.h>

#include "Playfold/RingTossActivityLayer.h"
#include "Playfold/RoadCrossingActivityLayer.h"
#include "framework/AlphaHitTest.h"

namespace {

using QvApp::Playfold::AlphaMask;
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

// A picture of width x height pixels, every pixel of alpha `alpha`.
AlphaMask picture(int width, int height, unsigned char alpha) {
    AlphaMask mask;
    mask.readable = mask.hasAlpha = true;
    mask.width = width;
    mask.height = height;
    mask.alpha.assign(static_cast<size_t>(width * height), alpha);
    return mask;
}

TEST(KittenCatchTest, TheBallIsCaughtWhereThePaintedPixelsMeet) {
    // The kitten: 6 x 6 pixels drawn over 60 x 60 points, painted only in its middle 2 x 2 pixels
    // (points 20 to 40 both ways), with a faint pixel (alpha 40) right of them at points (40..50, 30..40).
    AlphaMask kitten = picture(6, 6, 0);
    for (int row : {2, 3})
        for (int column : {2, 3}) kitten.alpha[static_cast<size_t>(row * 6 + column)] = 255;
    kitten.alpha[2 * 6 + 4] = 40;
    const cocos2d::Rect kittenAt(0, 0, 60, 60);
    const AlphaMask ball = picture(2, 2, 255);  // painted all over, 5 points a pixel when 10 wide
    AlphaMask flat = picture(2, 2, 0);
    flat.hasAlpha = false;  // a picture without alpha: painted everywhere
    const AlphaMask unreadable;
    struct Case {
        const char* what;
        const AlphaMask* kitten;
        cocos2d::Rect kittenAt;
        const AlphaMask* ball;
        cocos2d::Rect ballAt;
        bool caught;
    };
    const Case cases[] = {
        {"ball on the painted middle", &kitten, kittenAt, &ball, {25, 25, 10, 10}, true},
        {"ball over the painted edge by one of its pixels", &kitten, kittenAt, &ball, {36, 25, 10, 10}, true},
        {"boxes overlapping in the clear margin only", &kitten, kittenAt, &ball, {-5, -5, 20, 20}, false},
        {"ball over the clear corner beside the paint", &kitten, kittenAt, &ball, {40, 40, 20, 20}, false},
        {"ball over the faint pixel only", &kitten, kittenAt, &ball, {40, 30, 10, 10}, false},
        {"boxes sharing an edge", &kitten, kittenAt, &ball, {60, 25, 10, 10}, false},
        {"apart", &kitten, kittenAt, &ball, {100, 100, 10, 10}, false},
        {"a ball picture that cannot be read", &kitten, kittenAt, &unreadable, {25, 25, 10, 10}, false},
        {"a kitten picture that cannot be read", &unreadable, kittenAt, &ball, {25, 25, 10, 10}, false},
        {"a kitten of no size", &kitten, {0, 0, 0, 60}, &ball, {0, 0, 10, 10}, false},
        {"a kitten picture without alpha, ball in its margin", &flat, kittenAt, &ball, {0, 0, 10, 10}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QvApp::Playfold::picturesMeet(*c.kitten, c.kittenAt, *c.ball, c.ballAt), c.caught) << c.what;
}

}  // namespace
