// DrawNode shapes read back from the offscreen frame.

#include <functional>

#include "RenderTestSupport.h"

using namespace cocos2d;
using curiola::test::OffscreenTest;
using curiola::test::rgbNear;

namespace {

const Color4F kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1);
const Color3B kRed3(255, 0, 0), kGreen3(0, 255, 0), kBlue3(0, 0, 255), kBlack3(0, 0, 0);

// A black expected colour marks a spot the shape must leave untouched, so a shape that spills over
// its edge fails as surely as one that is missing.
struct Probe {
    int x, y;
    Color3B expected;
};

struct ShapeCase {
    const char* name;
    std::function<void(DrawNode*)> draw;
    std::vector<Probe> probes;
};

class DrawNodeTest : public OffscreenTest {};

}  // namespace

TEST_F(DrawNodeTest, ShapesCoverTheirPixels) {
    // Many probes sit just inside or just outside an edge. The dot of radius 10 at (48, 32) covers
    // (55, 32), 7 away, but not (56, 40), about 11.3 away, which a square would cover. The segment
    // of radius 4 reaches x = 17 through its round end, 3 before its start at 20, but not x = 14.
    const std::vector<ShapeCase> cases = {
        {"solid rect", [](DrawNode* d) { d->drawSolidRect(Vec2(10, 10), Vec2(30, 20), kRed); },
         {{12, 12, kRed3}, {28, 18, kRed3}, {32, 15, kBlack3}, {20, 22, kBlack3}}},
        {"rect outline", [](DrawNode* d) { d->drawRect(Vec2(10, 10), Vec2(40, 40), kGreen); },
         {{10, 25, kGreen3}, {25, 40, kGreen3}, {40, 25, kGreen3}, {25, 25, kBlack3}}},
        {"dot", [](DrawNode* d) { d->drawDot(Vec2(48, 32), 10, kBlue); },
         {{48, 32, kBlue3}, {55, 32, kBlue3}, {48, 24, kBlue3}, {56, 40, kBlack3}, {60, 32, kBlack3}}},
        {"segment with round ends",
         [](DrawNode* d) { d->drawSegment(Vec2(20, 32), Vec2(70, 32), 4, kRed); },
         {{45, 32, kRed3}, {45, 35, kRed3}, {45, 38, kBlack3}, {17, 32, kRed3}, {14, 32, kBlack3}, {73, 32, kRed3}}},
        {"line of line width 6",
         [](DrawNode* d) {
             // The width is centred on y = 50 and reaches 3 to either side, so 52 is covered and
             // 55 is not.
             d->setLineWidth(6);
             d->drawLine(Vec2(10, 50), Vec2(80, 50), kGreen);
         },
         {{40, 50, kGreen3}, {40, 52, kGreen3}, {40, 55, kBlack3}}},
        {"polygon with border",
         [](DrawNode* d) {
             const Vec2 pts[] = {Vec2(20, 10), Vec2(70, 10), Vec2(70, 50), Vec2(20, 50)};
             // The border straddles the outline: red is expected at x = 18, 2 outside the edge at
             // x = 20, while x = 14 is 6 outside and stays black.
             d->drawPolygon(pts, 4, kBlue, 3, kRed);
         },
         {{45, 30, kBlue3}, {20, 30, kRed3}, {18, 30, kRed3}, {45, 52, kRed3}, {14, 30, kBlack3}}},
        {"solid poly",
         [](DrawNode* d) {
             // The probe (12, 45) lies within the triangle's bounding box but left of its slanted
             // side, which is at x = 27.5 on that row.
             const Vec2 pts[] = {Vec2(10, 10), Vec2(50, 10), Vec2(30, 50)};
             d->drawSolidPoly(pts, 3, kGreen);
         },
         {{30, 20, kGreen3}, {30, 45, kGreen3}, {12, 45, kBlack3}}},
        {"triangle", [](DrawNode* d) { d->drawTriangle(Vec2(60, 10), Vec2(90, 10), Vec2(60, 40), kRed); },
         {{64, 14, kRed3}, {85, 35, kBlack3}}},
        {"solid circle", [](DrawNode* d) { d->drawSolidCircle(Vec2(30, 30), 12, 0, 32, kBlue); },
         {{30, 30, kBlue3}, {40, 30, kBlue3}, {30, 44, kBlack3}}},
        {"circle outline", [](DrawNode* d) { d->drawCircle(Vec2(50, 30), 20, 0, 48, false, kGreen); },
         {{70, 30, kGreen3}, {50, 10, kGreen3}, {50, 30, kBlack3}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case keeps a line width set by one case out of the next.
        DrawNode* d = DrawNode::create();
        c.draw(d);
        scene->addChild(d);
        step();
        for (const Probe& p : c.probes) EXPECT_TRUE(rgbNear(pixel(p.x, p.y), p.expected, 8)) << "at " << p.x << ", " << p.y;
        // Without this the shape would still be drawn in later cases and cover their black probes.
        d->removeFromParent();
    }
}

TEST_F(DrawNodeTest, FollowsItsTransformAccumulatesAndClears) {
    DrawNode* d = DrawNode::create(2.0f);
    d->drawSolidRect(Vec2(0, 0), Vec2(10, 10), kRed);
    d->drawSolidRect(Vec2(20, 0), Vec2(30, 10), kGreen);
    // Local points are scaled first and then shifted, so the middle of the gap, (15, 5), lands on
    // (70, 30).
    d->setPosition(40, 20);
    d->setScale(2.0f);
    scene->addChild(d);
    step();
    EXPECT_TRUE(rgbNear(pixel(50, 30), kRed3));    // (5, 5) → (50, 30)
    EXPECT_TRUE(rgbNear(pixel(90, 30), kGreen3));  // (25, 5) → (90, 30)
    EXPECT_TRUE(rgbNear(pixel(70, 30), kBlack3));  // the gap between them

    d->clear();
    EXPECT_EQ(d->getTriangleCount(), 0u);
    d->drawDot(Vec2(5, 5), 2, kBlue);
    step();
    EXPECT_TRUE(rgbNear(pixel(50, 30), kBlue3));
    EXPECT_TRUE(rgbNear(pixel(90, 30), kBlack3));
}

TEST_F(DrawNodeTest, BlendsStraightColoursAsPremultiplied) {
    // The original look: a faint colour is added at full strength over what is below.
    LayerColor* grey = LayerColor::create(Color4B(100, 100, 100, 255));
    scene->addChild(grey);
    DrawNode* d = DrawNode::create();
    d->drawDot(Vec2(48, 32), 10, Color4F(Color4B(0, 0, 255, 25)));
    scene->addChild(d);
    step();
    // src (0, 0, 255) × 1 + dst (100, 100, 100) × (1 − 25/255)
    EXPECT_TRUE(rgbNear(pixel(48, 32), Color3B(90, 90, 255), 3));

    // The source is now multiplied by its alpha: blue becomes 255 × 25/255 + 90 = 115 instead of
    // saturating at 255.
    d->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    step();
    EXPECT_TRUE(rgbNear(pixel(48, 32), Color3B(90, 90, 115), 3));
}

TEST_F(DrawNodeTest, SplitsVeryLargeDrawingsIntoSeveralBlocks) {
    // 9000 segments need more vertices than one 16-bit index block holds.
    DrawNode* d = DrawNode::create();
    // The column wraps at 90, so 100 segments pile up on each x and the drawing grows without
    // leaving the frame.
    for (int i = 0; i < 9000; ++i) {
        const float x = static_cast<float>(i % 90);
        d->drawSegment(Vec2(x, 5), Vec2(x, 6), 0.5f, kRed);
    }
    d->drawSolidRect(Vec2(60, 40), Vec2(70, 50), kGreen);  // the very last shape must still draw
    scene->addChild(d);
    step();
    EXPECT_TRUE(rgbNear(pixel(65, 45), kGreen3));
    EXPECT_TRUE(rgbNear(pixel(45, 5), kRed3));
}
