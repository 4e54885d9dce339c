#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <cstring>
#include <vector>

#include "pixels/SpriteScratchUtils.h"

using QvApp::Common::SpriteFillUtils;
using QvApp::Common::SpriteScratchUtils;
using QvApp::Schema::FloodFillCoordSchema;

namespace {

// W x H premultiplied RGBA, transparent; helpers paint rectangles.
struct Picture {
    int w, h;
    std::vector<unsigned char> px;
    Picture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height * 4), 0) {}
    void paint(int x0, int y0, int x1, int y1, unsigned char r, unsigned char g, unsigned char b) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                unsigned char* p = &px[static_cast<size_t>((y * w + x) * 4)];
                p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
            }
    }
    const unsigned char* at(int x, int y) const { return &px[static_cast<size_t>((y * w + x) * 4)]; }
    void mark(int x, int y) {
        uint32_t m = 0x6666;
        std::memcpy(&px[static_cast<size_t>((y * w + x) * 4)], &m, 4);
    }
};

TEST(SpriteFillUtils, FillsOneRegionAndReportsItsTarget) {
    Picture pic(40, 20);
    pic.paint(0, 0, 40, 20, 255, 255, 255);
    pic.paint(20, 0, 21, 20, 0, 0, 0);  // an outline splits the picture in two
    FloodFillCoordSchema left{5, 5, 0, cocos2d::Color3B(255, 0, 0)}, right{30, 5, 0, cocos2d::Color3B(0, 0, 255)};
    pic.mark(5, 5);
    pic.mark(30, 5);
    SpriteFillUtils fill(pic.px.data(), pic.h, pic.w, {&left, &right});
    fill.setFillMode(SpriteFillUtils::ExpectedColor);

    EXPECT_TRUE(fill.floodFillWithCoordinates(10, 10, cocos2d::Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(left.filled);
    EXPECT_EQ(pic.at(0, 0)[0], 255);
    EXPECT_EQ(pic.at(0, 0)[1], 0);
    EXPECT_EQ(pic.at(25, 0)[1], 255) << "the other side of the outline is untouched";
    EXPECT_EQ(pic.at(20, 5)[0], 0) << "the outline is untouched";
    uint32_t marker;
    std::memcpy(&marker, pic.at(5, 5), 4);
    EXPECT_EQ(marker, 0x6666u) << "target markers survive the fill";

    // The wrong colour on the right region: no success, the region's own colour is reported.
    EXPECT_FALSE(fill.floodFillWithCoordinates(30, 15, cocos2d::Color4B(255, 0, 0, 255)));
    EXPECT_FALSE(fill.getReportedFlag());
    EXPECT_EQ(fill.getReportedColor(), cocos2d::Color4B(0, 0, 255, 255));
    EXPECT_FALSE(right.filled);

    fill.setFillMode(SpriteFillUtils::PickedColor);
    EXPECT_TRUE(fill.floodFillWithCoordinates(30, 15, cocos2d::Color4B(0, 255, 0, 255)));
    EXPECT_FALSE(fill.floodFillWithCoordinates(30, 15, cocos2d::Color4B(0, 0, 255, 255))) << "each target counts once";
    EXPECT_FALSE(fill.floodFillWithCoordinates(-1, 3, cocos2d::Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(fill.getReportedFlag());
}

TEST(SpriteScratchUtils, GreyTraceMapAndOutline) {
    Picture pic(60, 40);
    pic.paint(10, 10, 30, 20, 200, 40, 40);  // a 20 x 10 bar
    SpriteScratchUtils utils(pic.px.data(), pic.h, pic.w, true);
    EXPECT_EQ(utils.transformToGrayScale(), 200);
    EXPECT_EQ(pic.at(15, 15)[0], pic.at(15, 15)[1]);
    EXPECT_EQ(pic.at(0, 0)[3], 0) << "transparent pixels stay as they are";

    EXPECT_GT(utils.generateTracePath(), 0);
    ASSERT_EQ(utils.getTraceMap().size(), static_cast<size_t>(3 * 2 * 2));
    const auto& map = utils.getTraceMap();
    for (size_t cell = 0; cell < 6; ++cell) {
        int x = map[cell * 2], y = map[cell * 2 + 1];
        if (x < 0) {
            EXPECT_EQ(y, -1);
            continue;
        }
        EXPECT_TRUE(x >= 10 && x < 30 && y >= 10 && y < 20) << "path pixels lie on the picture";
        EXPECT_EQ(static_cast<int>(cell), (y / 20) * 3 + x / 20) << "cells run row by row";
    }
    EXPECT_EQ(map[2 * 2], -1) << "the top-right cell holds nothing";

    unsigned int n = 0;
    cocos2d::Vec2* outline = utils.generateBoundaryPath(n);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(n, 2u * (20 + 10) - 4);  // every edge pixel of the bar once
    EXPECT_EQ(outline[0], cocos2d::Vec2(10, 10));
    delete[] outline;

    std::vector<QvApp::Common::Coordinate> touch = {{0, 0}, {10, 0}};
    unsigned int m = 0;
    cocos2d::Vec2* pts = utils.getSmoothedScratchPoints(touch, m);
    ASSERT_EQ(m, 6u);  // every 2 pixels
    EXPECT_NEAR(pts[m - 1].x, 28.0f / 3.0f, 1e-4);
    std::free(pts);

    Picture empty(10, 10);
    SpriteScratchUtils none(empty.px.data(), 10, 10, true);
    EXPECT_EQ(none.generateBoundaryPath(n), nullptr);
    EXPECT_EQ(n, 0u);
}

// The outline runs once round the opaque pixels whatever lies before them: a faint halo pixel
// first in reading order is not the outline's start, and an outline that passes its first pixel
// twice (a one-pixel line leaving it) goes on round the rest.
TEST(SpriteScratchUtils, OutlineGoesOnceRoundTheOpaquePixels) {
    struct Row {
        const char* what;
        std::function<void(Picture&)> draw;
        cocos2d::Vec2 first;
        cocos2d::Vec2 reaches;  // a point on the far side of the shape
        unsigned int atLeast;
    };
    const std::vector<Row> rows = {
        {"a bar", [](Picture&) {}, {10, 10}, {29, 19}, 56},
        {"a faint halo pixel above the bar",
         [](Picture& p) {
             unsigned char* halo = &p.px[static_cast<size_t>((2 * p.w + 40) * 4)];
             halo[3] = 1;
         },
         {10, 10}, {29, 19}, 56},
        {"a line from the first pixel with a stem down to the bar",
         [](Picture& p) {
             p.paint(10, 5, 21, 6, 0, 0, 0);  // the line: (10, 5) to (20, 5)
             p.paint(10, 5, 11, 10, 0, 0, 0);  // the stem
         },
         {10, 5}, {29, 19}, 56 + 2 * 10},
    };
    for (const Row& r : rows) {
        Picture pic(60, 40);
        pic.paint(10, 10, 30, 20, 200, 40, 40);
        r.draw(pic);
        SpriteScratchUtils utils(pic.px.data(), pic.h, pic.w, true);
        unsigned int n = 0;
        cocos2d::Vec2* outline = utils.generateBoundaryPath(n);
        ASSERT_NE(outline, nullptr) << r.what;
        EXPECT_EQ(outline[0], r.first) << r.what;
        EXPECT_GE(n, r.atLeast) << r.what;
        bool reached = false;
        for (unsigned int i = 0; i < n; ++i) reached |= outline[i] == r.reaches;
        EXPECT_TRUE(reached) << r.what << ": the outline goes round the far side";
        EXPECT_NE(outline[n - 1], outline[0]) << r.what << ": the first pixel is not repeated at the end";
        delete[] outline;
    }
}

}  // namespace
