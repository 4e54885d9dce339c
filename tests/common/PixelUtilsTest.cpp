/*
 * Checks flood fill, trace map and outline on small pictures built in memory. The fill is compared
 * with a slow, plain reference that works on a copy of the same picture, so pixels, answer,
 * targets and changed rows must all agree. The trace and outline tests paint shapes whose result
 * can be worked out by hand. The utilities write into the picture's own buffer, so the picture has
 * to outlive them, and they take the height before the width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "math/Rect.h"
#include "pixels/SpriteScratchUtils.h"

using QvApp::Common::SpriteFillUtils;
using QvApp::Common::SpriteScratchUtils;
using QvApp::Schema::FloodFillCoordSchema;

namespace {

// W x H premultiplied RGBA, transparent; helpers paint rectangles.
struct Picture {
    int w, h;
    std::vector<unsigned char> px;
    // Zeroed bytes mean alpha 0, so whatever is not painted is transparent.
    Picture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height * 4), 0) {}
    // The right and lower bounds are left out: x from 20 to 21 paints one column. The rectangle is
    // not clipped, so it must lie inside the picture.
    void paint(int x0, int y0, int x1, int y1, unsigned char r, unsigned char g, unsigned char b) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                unsigned char* p = &px[static_cast<size_t>((y * w + x) * 4)];
                p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
            }
    }
    const unsigned char* at(int x, int y) const { return &px[static_cast<size_t>((y * w + x) * 4)]; }
    void mark(int x, int y) {
        // Written as one 32-bit value. On a little-endian machine the bytes are 0x66, 0x66, 0, 0,
        // so a marker has alpha 0 and looks transparent; code has to test for a marker before it
        // looks at alpha.
        uint32_t m = 0x6666;
        std::memcpy(&px[static_cast<size_t>((y * w + x) * 4)], &m, 4);
    }
};

TEST(SpriteFillUtils, FillsOneRegionAndReportsItsTarget) {
    Picture pic(40, 20);
    pic.paint(0, 0, 40, 20, 255, 255, 255);
    pic.paint(20, 0, 21, 20, 0, 0, 0);  // an outline splits the picture in two
    // Position, filled flag and the colour expected there: red on the left, blue on the right.
    FloodFillCoordSchema left{5, 5, 0, cocos2d::Color3B(255, 0, 0)}, right{30, 5, 0, cocos2d::Color3B(0, 0, 255)};
    pic.mark(5, 5);
    pic.mark(30, 5);
    SpriteFillUtils fill(pic.px.data(), pic.h, pic.w, {&left, &right});
    fill.setFillMode(SpriteFillUtils::ExpectedColor);

    // The tap is not on the target itself; the target counts because the filled region reaches it.
    EXPECT_TRUE(fill.floodFillWithCoordinates(10, 10, cocos2d::Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(left.filled);
    EXPECT_EQ(pic.at(0, 0)[0], 255);
    EXPECT_EQ(pic.at(0, 0)[1], 0);
    // Green is 255 in white and 0 in red, so this tells an untouched pixel from a filled one.
    EXPECT_EQ(pic.at(25, 0)[1], 255) << "the other side of the outline is untouched";
    EXPECT_EQ(pic.at(20, 5)[0], 0) << "the outline is untouched";
    uint32_t marker;
    std::memcpy(&marker, pic.at(5, 5), 4);
    EXPECT_EQ(marker, 0x6666u) << "target markers survive the fill";

    // The wrong colour on the right region: no success, the region's own colour is reported.
    EXPECT_FALSE(fill.floodFillWithCoordinates(30, 15, cocos2d::Color4B(255, 0, 0, 255)));
    EXPECT_FALSE(fill.getReportedFlag());
    // Blue is what the target on the right asks for, so the caller can learn which colour would
    // have been right.
    EXPECT_EQ(fill.getReportedColor(), cocos2d::Color4B(0, 0, 255, 255));
    EXPECT_FALSE(right.filled);

    fill.setFillMode(SpriteFillUtils::PickedColor);
    // In this mode the colour is not compared: green is accepted although the target asks for
    // blue.
    EXPECT_TRUE(fill.floodFillWithCoordinates(30, 15, cocos2d::Color4B(0, 255, 0, 255)));
    EXPECT_FALSE(fill.floodFillWithCoordinates(30, 15, cocos2d::Color4B(0, 0, 255, 255))) << "each target counts once";
    EXPECT_FALSE(fill.floodFillWithCoordinates(-1, 3, cocos2d::Color4B(0, 0, 255, 255)));
    // The flag is true when the tap found nothing to fill, here because it lies outside the
    // picture. The wrong colour above left it false, since a region was there.
    EXPECT_TRUE(fill.getReportedFlag());
}

// The fill as it is meant, pixel by pixel: the region is every pixel 4-connected to the seed that
// is a marker or a visible pixel within 48 (summed over r, g, b) of the seed's colour; every pixel
// of it but the markers takes the colour times its own alpha. Answers the region's membership.
std::vector<char> referenceFill(Picture& pic, int x, int y, const cocos2d::Color4B& color) {
    std::vector<char> in(static_cast<size_t>(pic.w * pic.h), 0);
    auto marker = [&](int px, int py) {
        uint32_t v;
        std::memcpy(&v, pic.at(px, py), 4);
        return v == 0x6666u;
    };
    // A tap on a transparent pixel that is not a marker gives an empty region and leaves the
    // picture alone.
    if (!marker(x, y) && pic.at(x, y)[3] == 0) return in;
    unsigned char seed[4];
    std::memcpy(seed, pic.at(x, y), 4);
    // A marker has no colour of its own to compare with, so the seed is the first pixel within
    // three to its right that is not a marker. With none, as on the right edge, the marker's own
    // bytes stay the seed.
    if (marker(x, y))
        for (int d = 1; d < 4; ++d)
            if (x + d < pic.w && !marker(x + d, y)) {
                std::memcpy(seed, pic.at(x + d, y), 4);
                break;
            }
    // A stack of its own instead of recursion, so that a large region cannot exhaust the call
    // stack.
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        // The bounds come first, because the membership index is valid only inside the picture. A
        // pixel already taken is skipped, which is what ends the loop.
        if (px < 0 || py < 0 || px >= pic.w || py >= pic.h || in[static_cast<size_t>(py * pic.w + px)]) continue;
        const unsigned char* p = pic.at(px, py);
        // Compared with the seed, not with the neighbour it was reached from, so a slow gradient
        // cannot carry the fill further and further from the tapped colour.
        const bool member = marker(px, py) || (p[3] != 0 && std::abs(p[0] - seed[0]) + std::abs(p[1] - seed[1]) +
                                                                    std::abs(p[2] - seed[2]) <= 48);
        if (!member) continue;
        in[static_cast<size_t>(py * pic.w + px)] = 1;
        stack.insert(stack.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    // Painting waits until the region is complete; otherwise freshly painted pixels would be
    // judged by their new colour.
    for (int py = 0; py < pic.h; ++py)
        for (int px = 0; px < pic.w; ++px) {
            if (!in[static_cast<size_t>(py * pic.w + px)] || marker(px, py)) continue;
            unsigned char* p = &pic.px[static_cast<size_t>((py * pic.w + px) * 4)];
            // Keeps the picture premultiplied. A green of 160 on a pixel with alpha 128 gives 160
            // * 128 / 255 = 80.3, cut to 80; the alpha itself stays.
            const float a = p[3] / 255.0f;
            p[0] = static_cast<unsigned char>(color.r * a);
            p[1] = static_cast<unsigned char>(color.g * a);
            p[2] = static_cast<unsigned char>(color.b * a);
        }
    return in;
}

// Pictures that lead a fill round corners, up and down again and to the edge of what it may take;
// the fill must leave exactly the pixels the reference leaves, answer the same and name the rows
// it wrote.
TEST(SpriteFillUtils, FillsExactlyTheConnectedRegion) {
    struct Row {
        const char* what;
        int w, h;
        std::function<void(Picture&)> draw;
        std::vector<std::pair<int, int>> taps;
    };
    const std::vector<Row> rows = {
        {"a comb: the region runs down every tooth and up the next",
         40, 30,
         [](Picture& p) {
             p.paint(0, 0, 40, 30, 250, 250, 250);
             for (int x = 3; x < 40; x += 6) p.paint(x, 0, x + 2, 26, 0, 0, 0);  // teeth from the top
             for (int x = 6; x < 40; x += 6) p.paint(x, 4, x + 1, 30, 0, 0, 0);  // and from the bottom
         },
         {{0, 0}, {39, 29}, {20, 28}, {3, 5}}},
        {"a spiral wall",
         32, 32,
         [](Picture& p) {
             p.paint(0, 0, 32, 32, 255, 255, 255);
             // Seven rings, each two pixels further in, x0 going from 2 to 14 and x1 from 30 to
             // 18. The left side starts two rows below the top, so the first ring is open at (2,
             // 3).
             for (int i = 0, x0 = 2, y0 = 2, x1 = 30, y1 = 30; i < 7; ++i, x0 += 2, y0 += 2, x1 -= 2, y1 -= 2) {
                 p.paint(x0, y0, x1, y0 + 1, 10, 10, 10);
                 p.paint(x1 - 1, y0, x1, y1, 10, 10, 10);
                 p.paint(x0, y1 - 1, x1, y1, 10, 10, 10);
                 p.paint(x0, y0 + 2, x0 + 1, y1, 10, 10, 10);  // a gap at each ring's top-left corner
             }
         },
         {{16, 16}, {0, 31}, {5, 5}}},
        {"colours at the tolerance: 48 apart joins, 49 apart stops",
         30, 10,
         [](Picture& p) {
             // The distance is taken from the tapped colour, so the tap decides what joins. From
             // the first band the fill takes two bands, from the last also two, and from the
             // middle one all three, being 48 from one side and 1 from the other.
             p.paint(0, 0, 10, 10, 100, 100, 100);
             p.paint(10, 0, 20, 10, 116, 116, 116);  // 48 from the seed
             p.paint(20, 0, 30, 10, 117, 116, 116);  // 49 from the seed
         },
         {{0, 0}, {25, 5}, {15, 5}}},
        {"only a diagonal joins two squares",
         20, 20,
         [](Picture& p) {
             // The squares touch only at (9, 9) and (10, 10). A fill that followed diagonals would
             // take both; the third tap hits transparent ground and fills nothing.
             p.paint(0, 0, 10, 10, 200, 0, 0);
             p.paint(10, 10, 20, 20, 200, 0, 0);
         },
         {{2, 2}, {19, 19}, {15, 2}}},
        {"markers join regions, and a tap on a marker reads the colour beside it",
         30, 12,
         [](Picture& p) {
             // The tap on (14, 6) reads yellow from (15, 6) and fills both sides through the gap
             // in the wall. The tap on (29, 11) has no pixel to its right, so the region is that
             // marker alone.
             p.paint(0, 0, 30, 12, 240, 240, 0);
             p.paint(14, 0, 15, 12, 0, 0, 0);  // a wall ...
             p.mark(14, 6);                   // ... with a marker in it
             p.mark(3, 3);
             p.mark(29, 11);
         },
         {{3, 3}, {29, 11}, {14, 6}}},
        {"every alpha value at an anti-aliased edge, transparent pixels outside",
         256, 3,
         [](Picture& p) {
             // Grey falls by one per column, 3 in the summed distance, so a fill reaches 16
             // columns either way: the tap at 0 takes columns 0 to 16, the one at 200 takes 184 to
             // 216. Column 255 has alpha 0 and gives nothing.
             for (int x = 0; x < 256; ++x) {
                 unsigned char* px = &p.px[static_cast<size_t>((1 * p.w + x) * 4)];
                 const auto a = static_cast<unsigned char>(255 - x);
                 px[0] = px[1] = px[2] = a;  // premultiplied white
                 px[3] = a;
             }
         },
         {{0, 1}, {200, 1}, {255, 1}, {5, 0}}},
        {"scattered noise",
         48, 36,
         [](Picture& p) {
             // A fixed start value gives the same noise on every run, so a failure can be
             // repeated. The unsigned arithmetic wraps round by definition.
             uint32_t r = 12345;
             auto next = [&r] { return r = r * 1103515245u + 12345u, (r >> 16) & 0x7fff; };
             for (int y = 0; y < p.h; ++y)
                 for (int x = 0; x < p.w; ++x) {
                     // The values are 0, 40 or 80. One step changes both red and green by 40, 80
                     // in all and over the tolerance, so only equal pixels join.
                     const auto v = static_cast<unsigned char>(next() % 3 * 40);
                     unsigned char* px = &p.px[static_cast<size_t>((y * p.w + x) * 4)];
                     px[0] = v, px[1] = static_cast<unsigned char>(255 - v), px[2] = 30;
                     px[3] = next() % 7 == 0 ? 0 : static_cast<unsigned char>(128 + next() % 128);
                     if (next() % 40 == 0) p.mark(x, y);
                 }
         },
         {{0, 0}, {24, 18}, {47, 35}, {10, 30}}},
    };
    const cocos2d::Color4B colour(30, 160, 220, 255);
    for (const Row& r : rows) {
        for (const auto& [x, y] : r.taps) {
            SCOPED_TRACE(std::string(r.what) + " at " + std::to_string(x) + "," + std::to_string(y));
            // Drawn afresh for each tap, so that one fill does not become the ground for the next.
            Picture pic(r.w, r.h);
            r.draw(pic);
            // Copied before either fill runs, so both start from the same pixels.
            Picture expected = pic;
            const std::vector<char> region = referenceFill(expected, x, y, colour);

            // A target on the first pixel inside the region and one on the first pixel outside it.
            std::vector<FloodFillCoordSchema> targets;
            for (const bool inside : {true, false}) {
                // When the region is empty, or covers the whole picture, one of the two searches
                // finds nothing and only one target is made.
                const auto at = std::find_if(region.begin(), region.end(), [inside](char c) { return (c != 0) == inside; });
                const int i = static_cast<int>(at - region.begin());
                if (at != region.end()) targets.push_back({i % r.w, i / r.w, 0, cocos2d::Color3B()});
            }
            // The addresses are taken after the last push_back, since a growing vector moves its
            // elements and would leave earlier pointers dangling.
            std::vector<FloodFillCoordSchema*> pointers;
            for (auto& t : targets) pointers.push_back(&t);
            SpriteFillUtils fill(pic.px.data(), pic.h, pic.w, pointers);
            const bool filled = fill.floodFillWithCoordinates(x, y, colour);

            // Compares the whole buffer, so a stray write outside the region fails as well.
            EXPECT_TRUE(pic.px == expected.px) << "the fill left other pixels than the reference";
            // Pixels are visited row by row, so the first member gives the top row and the last
            // one the bottom row.
            int first = -1, last = -1;
            for (int i = 0; i < r.w * r.h; ++i)
                if (region[static_cast<size_t>(i)]) {
                    if (first < 0) first = i / r.w;
                    last = i / r.w;
                }
            EXPECT_EQ(filled, first >= 0);
            EXPECT_EQ(fill.getReportedFlag(), first < 0);
            // The target just outside must stay open, which catches a fill that marks targets it
            // did not reach.
            for (const FloodFillCoordSchema& t : targets)
                EXPECT_EQ(t.filled != 0, region[static_cast<size_t>(t.y * r.w + t.x)] != 0) << t.x << "," << t.y;
            // An empty fill is reported as row 0 with no rows. A region in row 11 alone gives 11
            // and 1.
            EXPECT_EQ(fill.getChangedFirstRow(), std::max(first, 0));
            EXPECT_EQ(fill.getChangedRowCount(), first < 0 ? 0 : last - first + 1);
        }
    }
}

TEST(SpriteScratchUtils, GreyTraceMapAndOutline) {
    Picture pic(60, 40);
    pic.paint(10, 10, 30, 20, 200, 40, 40);  // a 20 x 10 bar
    SpriteScratchUtils utils(pic.px.data(), pic.h, pic.w, true);
    // The answer matches the strongest channel of the bar; the mean of 200, 40 and 40 would be 93.
    EXPECT_EQ(utils.transformToGrayScale(), 200);
    EXPECT_EQ(pic.at(15, 15)[0], pic.at(15, 15)[1]);
    EXPECT_EQ(pic.at(0, 0)[3], 0) << "transparent pixels stay as they are";

    EXPECT_GT(utils.generateTracePath(), 0);
    // Cells are 20 pixels wide and high, so 60 x 40 makes 3 x 2 cells, with an x and a y for each:
    // 12 numbers.
    ASSERT_EQ(utils.getTraceMap().size(), static_cast<size_t>(3 * 2 * 2));
    const auto& map = utils.getTraceMap();
    for (size_t cell = 0; cell < 6; ++cell) {
        int x = map[cell * 2], y = map[cell * 2 + 1];
        // An empty cell has -1 in both places, so testing x is enough to skip it.
        if (x < 0) {
            EXPECT_EQ(y, -1);
            continue;
        }
        EXPECT_TRUE(x >= 10 && x < 30 && y >= 10 && y < 20) << "path pixels lie on the picture";
        EXPECT_EQ(static_cast<int>(cell), (y / 20) * 3 + x / 20) << "cells run row by row";
    }
    // Index 4 is the x of cell 2, which covers columns 40 to 59; the bar ends at column 29.
    EXPECT_EQ(map[2 * 2], -1) << "the top-right cell holds nothing";

    unsigned int n = 0;
    cocos2d::Vec2* outline = utils.generateBoundaryPath(n);
    ASSERT_NE(outline, nullptr);
    // Two sides of 20 and two of 10 make 60, less the four corners that would be counted twice:
    // 56.
    EXPECT_EQ(n, 2u * (20 + 10) - 4);  // every edge pixel of the bar once
    EXPECT_EQ(outline[0], cocos2d::Vec2(10, 10));
    // The outline is an array the caller owns and frees with delete[], unlike the scratch points
    // below, which go back through free.
    delete[] outline;

    std::vector<QvApp::Common::Coordinate> touch = {{0, 0}, {10, 0}};
    unsigned int m = 0;
    cocos2d::Vec2* pts = utils.getSmoothedScratchPoints(touch, m);
    ASSERT_EQ(m, 6u);  // every 2 pixels
    // The last point is at about 9.33, a little short of the touch's end at 10, so a caller cannot
    // count on the end point being included.
    EXPECT_NEAR(pts[m - 1].x, 28.0f / 3.0f, 1e-4);
    std::free(pts);

    Picture empty(10, 10);
    SpriteScratchUtils none(empty.px.data(), 10, 10, true);
    EXPECT_EQ(none.generateBoundaryPath(n), nullptr);
    // Set to 0 even though n still held the bar's count, so a caller that loops up to n does
    // nothing on a null outline.
    EXPECT_EQ(n, 0u);
}

// The trace map runs through the body a child traces: the middle line of the fill inside an
// outline of another colour (a letter with a thick ink edge), not the ink nor the fill's edges; a
// picture without such a fill is its own path. 100 x 100 pictures, 5 x 5 cells.
TEST(SpriteScratchUtils, TraceMapRunsThroughTheBodyAChildPaints) {
    const unsigned char ink[3] = {0x54, 0x6e, 0x7a}, fill[3] = {0xec, 0xef, 0xf1};
    struct Row {
        const char* what;
        std::function<void(Picture&)> draw;
        int cells;           // cells holding a path pixel
        cocos2d::Rect body;  // where every path pixel lies
    };
    const std::vector<Row> rows = {
        {"a light square inside a thick ink edge: its middle",
         [&](Picture& p) {
             p.paint(0, 0, 100, 100, ink[0], ink[1], ink[2]);
             p.paint(30, 30, 70, 70, fill[0], fill[1], fill[2]);
         },
         1, cocos2d::Rect(40, 40, 20, 20)},
        {"a thick light band inside the ink (the stem of a letter): along its middle, not the cells its "
         "edges cross",
         [&](Picture& p) {
             p.paint(0, 0, 100, 100, ink[0], ink[1], ink[2]);
             // The band is 36 high and its middle is near row 40, hence the narrow limits of 36 to
             // 44. The line stops short of both ends, which leaves the three inner cells.
             p.paint(10, 22, 90, 58, fill[0], fill[1], fill[2]);
         },
         3, cocos2d::Rect(20, 36, 60, 8)},
        {"the fill with an ink hole in it (the bowl of an A): the ring round the hole",
         [&](Picture& p) {
             p.paint(0, 0, 100, 100, ink[0], ink[1], ink[2]);
             p.paint(30, 30, 70, 70, fill[0], fill[1], fill[2]);
             p.paint(45, 45, 55, 55, ink[0], ink[1], ink[2]);
             // The core of the hole becomes fully transparent, colour and alpha both 0, so the
             // hole has an ink rim with nothing inside it.
             p.paint(48, 48, 52, 52, 0, 0, 0);
             for (int y = 48; y < 52; ++y)
                 for (int x = 48; x < 52; ++x) p.px[static_cast<size_t>((y * p.w + x) * 4 + 3)] = 0;
         },
         8, cocos2d::Rect(30, 30, 40, 40)},
        {"a line of one colour (a star drawn as a line): the line",
         [&](Picture& p) {
             // The cut-out covers the centre cell completely and the other cells only in part, so
             // 24 of the 25 cells still hold a path.
             p.paint(0, 0, 100, 100, ink[0], ink[1], ink[2]);
             for (int y = 30; y < 70; ++y)
                 for (int x = 30; x < 70; ++x) p.px[static_cast<size_t>((y * p.w + x) * 4 + 3)] = 0;
         },
         24, cocos2d::Rect(0, 0, 100, 100)},
        {"two colours meeting at the edge (a picture, no outline): all of it",
         [&](Picture& p) {
             p.paint(0, 0, 50, 100, 220, 30, 30);
             p.paint(50, 0, 100, 100, 30, 30, 220);
         },
         25, cocos2d::Rect(0, 0, 100, 100)},
        {"a speck of another colour inside the ink: too small to be a body",
         [&](Picture& p) {
             p.paint(0, 0, 100, 100, ink[0], ink[1], ink[2]);
             // An 8 x 8 speck is ignored and the ink itself is the path, so all 25 cells are
             // filled.
             p.paint(46, 46, 54, 54, fill[0], fill[1], fill[2]);
         },
         25, cocos2d::Rect(0, 0, 100, 100)},
    };
    for (const Row& row : rows) {
        Picture pic(100, 100);
        row.draw(pic);
        SpriteScratchUtils utils(pic.px.data(), pic.h, pic.w, true);
        EXPECT_EQ(utils.generateTracePath(), row.cells) << row.what;
        const auto& map = utils.getTraceMap();
        for (size_t cell = 0; cell * 2 < map.size(); ++cell) {
            const int x = map[cell * 2], y = map[cell * 2 + 1];
            if (x < 0) continue;
            EXPECT_TRUE(row.body.containsPoint(cocos2d::Vec2(static_cast<float>(x), static_cast<float>(y))))
                << row.what << ": path pixel (" << x << ", " << y << ")";
            // Being inside the expected rectangle is not enough, as a hole may lie there too; the
            // path pixel must also be visible.
            EXPECT_GT(pic.at(x, y)[3], 0) << row.what << ": path pixel (" << x << ", " << y << ") is not shown";
        }
    }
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
             // The pixel at (40, 2) comes before the bar in reading order but has alpha 1, so a
             // search for the first pixel that is not fully transparent would start in the wrong
             // place.
             unsigned char* halo = &p.px[static_cast<size_t>((2 * p.w + 40) * 4)];
             halo[3] = 1;
         },
         {10, 10}, {29, 19}, 56},
        {"a line from the first pixel with a stem down to the bar",
         [](Picture& p) {
             // The line and the stem both leave from (10, 5), so the outline comes back to its
             // first pixel before it has gone round the bar. Stopping at that first return would
             // miss the bar.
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
        // A lower bound, because the stem adds steps of its own that the number leaves out.
        EXPECT_GE(n, r.atLeast) << r.what;
        bool reached = false;
        for (unsigned int i = 0; i < n; ++i) reached |= outline[i] == r.reaches;
        EXPECT_TRUE(reached) << r.what << ": the outline goes round the far side";
        // The path is closed by implication: a caller that draws it has to join the last point to
        // the first.
        EXPECT_NE(outline[n - 1], outline[0]) << r.what << ": the first pixel is not repeated at the end";
        delete[] outline;
    }
}

}  // namespace
