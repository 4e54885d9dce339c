// The scratch, trace and fill games on the attribute quiz sprite's picture, driven by touches.
//
// Pictures are written at pixel sizes; at content scale 2.4 a picture of W pixels is W / 2.4 points
// wide, and the scratcher brush (58 pixels) covers one 58-pixel cell.

#include "AttributeQuizSpriteTestSupport.h"

#include "pixels/SpriteScratchUtils.h"

namespace curiola::test {
namespace {

using cocos2d::Color3B;
using cocos2d::Color4B;
using cocos2d::Vec2;

constexpr float kScale = 2.4f;  // pixels per point

// A node-space point of a picture pixel (x right, y down).
Vec2 pointOfPixel(float x, float y, int height) { return Vec2(x / kScale, (height - y) / kScale); }

class AttributeQuizSpriteDrawingTest : public AttributeSpriteTest {
protected:
    // Alpha of the canvas at a picture pixel (what still covers the picture there).
    int canvasAlpha(Sprite* sprite, int x, int y) {
        cocos2d::Image* shot = sprite->overlayCanvas->newImage(true);
        const int alpha = imagePixel(shot, x, y).a;
        shot->release();
        return alpha;
    }
};

TEST_F(AttributeQuizSpriteDrawingTest, ScratchingUncoversBrushCellsUpToTheWholePicture) {
    // 116 x 116 opaque pixels: 2 x 2 cells of 58 pixels, 13456 / 3364 = 4 cells to scratch.
    const int side = 116;
    Sprite* sprite = addSprite(writePicture(side, side, [](int x, int) { return Color4B(200, x, 40, 255); }),
                               {128, 128});
    sprite->scratchable = true;
    sprite->transformToGreyScale();
    ASSERT_NE(sprite->overlayCanvas, nullptr);
    EXPECT_EQ(sprite->scratchablePixelCount, side * side);
    const Color4B grey = imagePixel(sprite->sourceImage, 90, 3);
    EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b) << int(grey.r) << " " << int(grey.g) << " " << int(grey.b);
    EXPECT_GT(canvasAlpha(sprite, 20, 100), 200);  // the grey layer covers the picture from the start

    auto at = [&](float x, float y) { return world(sprite, pointOfPixel(x, y, side)); };
    struct Stroke {
        const char* name;
        std::vector<Vec2> points;
        bool begin, end;
        unsigned percentage;
    };
    const Stroke strokes[] = {
        // 20 points of travel: the brush erases, nothing is counted yet.
        {"short stroke", {at(20, 100), at(20, 100 - 20 * kScale)}, true, false, 0},
        // Going on past 25 points counts every cell of the stretch: the two cells of the left column.
        {"continued", {at(20, 100 - 20 * kScale), at(20, 10)}, false, true, 50},
        {"same cells again", {at(25, 100), at(25, 10)}, true, true, 50},
        {"right column", {at(95, 100), at(95, 10)}, true, true, 100},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.name);
        stroke(s.points, s.begin, s.end);
        EXPECT_EQ(sprite->getScratchPercentage(), s.percentage);
        EXPECT_TRUE(sprite->touched);
    }
    EXPECT_EQ(sprite->scratchableCells, 4u);
    EXPECT_EQ(sprite->scratchedCells, 4u);
    EXPECT_EQ(sprite->extraScratchCells, 0u);
    EXPECT_EQ(canvasAlpha(sprite, 20, 100), 0);  // scratched away under the strokes
    EXPECT_GT(canvasAlpha(sprite, 60, 58), 200);  // still grey between them
}

TEST_F(AttributeQuizSpriteDrawingTest, ScratchCountsTransparentCellCentresAsExtra) {
    // Only the left 40 pixels are visible: the centre of the right column's cells is transparent,
    // but a touch on a visible pixel of those cells still reveals them (counted as extra cells).
    const int side = 116;
    Sprite* sprite = addSprite(writePicture(side, side, [](int x, int) {
                                   return x < 40 || (x >= 58 && x < 70) ? Color4B(10, 200, 10, 255) : Color4B(0, 0, 0, 0);
                               }),
                               {128, 128});
    sprite->scratchable = true;
    sprite->transformToGreyScale();
    EXPECT_EQ(sprite->scratchablePixelCount, (40 + 12) * side);
    auto at = [&](float x, float y) { return world(sprite, pointOfPixel(x, y, side)); };
    stroke({at(64, 100), at(64, 10)});
    EXPECT_EQ(sprite->scratchedCells, 2u);
    EXPECT_EQ(sprite->extraScratchCells, 2u);
    EXPECT_EQ(sprite->getScratchPercentage(), 2u * 100 / (sprite->scratchableCells + 2));
    // A sprite without its grey layer draws and counts nothing.
    Sprite* plain = addSprite(writePicture(8, 8, [](int, int) { return Color4B(1, 2, 3, 255); }), {40, 40});
    plain->scratchable = true;
    stroke({Vec2(38, 38), Vec2(42, 42), Vec2(38, 40)});
    EXPECT_EQ(plain->getScratchPercentage(), 0u);
    EXPECT_EQ(plain->overlayCanvas, nullptr);
}

TEST_F(AttributeQuizSpriteDrawingTest, PotSpriteScratchLayerComesFromItsDrawingOrItsNamedPicture) {
    struct Case {
        const char* name;
        std::string uri;
        cocos2d::Size points;  // size of the pixels used
    };
    const std::string drawn = "potsprite://rectangle/?h=20&w=30&color=ff8000";
    const Case cases[] = {
        {"drawn", drawn, {30, 20}},
        // A scratch layer named by catalogue object replaces the drawing.
        {"named layer", drawn + "&scratchLayerFileUri=alphabet_balloon_set0_a", {40, 56}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = addSprite(c.uri, {128, 128});
        EXPECT_TRUE(near(sprite->getContentSize(), {30, 20}));
        auto* pot = QvApp::Common::DomUtils::querySelector(sprite, "potSprite");
        ASSERT_NE(pot, nullptr);
        EXPECT_TRUE(near(pot->getPosition(), {15, 10}));
        sprite->scratchable = true;
        sprite->transformToGreyScale();
        ASSERT_NE(sprite->sourceImage, nullptr);
        EXPECT_NEAR(sprite->sourceImage->getWidth(), c.points.width * kScale, 1.0);
        EXPECT_NEAR(sprite->sourceImage->getHeight(), c.points.height * kScale, 1.0);
        EXPECT_GT(sprite->scratchablePixelCount, 0);
        const Color4B mid = imagePixel(sprite->sourceImage, sprite->sourceImage->getWidth() / 2,
                                       sprite->sourceImage->getHeight() / 2);
        EXPECT_TRUE(mid.r == mid.g && mid.g == mid.b);
        sprite->removeFromParent();
    }
}

TEST_F(AttributeQuizSpriteDrawingTest, MaskedSpriteShowsTheImageOnlyWhereTheMaskIs) {
    // Mask: 20 x 20 points, opaque in its upper half only. Image: a red square of the same size.
    auto* mask = cocos2d::Sprite::create(
        writePicture(48, 48, [](int, int y) { return y < 24 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0); }));
    ASSERT_NE(mask, nullptr);
    mask->setPosition(128, 128);
    auto* image = cocos2d::Sprite::create();
    image->setTextureRect(cocos2d::Rect(0, 0, 20, 20));
    image->setColor(Color3B(255, 0, 0));
    image->setPosition(3, 4);
    Sprite* masked = Sprite::createMaskedSprite(image, mask, Vec2(10, 10));
    ASSERT_NE(masked, nullptr);
    EXPECT_TRUE(near(mask->getPosition(), {128, 128}));
    EXPECT_TRUE(near(image->getPosition(), {3, 4}));
    EXPECT_TRUE(near(masked->getPosition(), {128, 128}));
    EXPECT_TRUE(near(masked->getContentSize(), {20, 20}));
    scene->addChild(masked);
    step();
    EXPECT_TRUE(rgbNear(pixel(128, 134), Color3B(255, 0, 0)));  // upper half: the image
    EXPECT_TRUE(rgbNear(pixel(128, 122), Color3B(0, 0, 0)));    // lower half: nothing
    EXPECT_EQ(Sprite::createMaskedSprite(nullptr, mask, Vec2()), nullptr);
}

// A picture 200 x 100 pixels with one horizontal bar over rows 40..59: the trace map has 10 x 5
// cells of 20 pixels and the path runs along row 2.
class AttributeQuizSpriteTraceTest : public AttributeQuizSpriteDrawingTest {
protected:
    static constexpr int kW = 200, kH = 100;
    void SetUp() override {
        AttributeQuizSpriteDrawingTest::SetUp();
        sprite = addSprite(writePicture(kW, kH,
                                        [](int, int y) {
                                            return y >= 40 && y < 60 ? Color4B(250, 250, 250, 255) : Color4B(0, 0, 0, 0);
                                        }),
                           {128, 128});
        sprite->traceable = true;
    }
    // World point of the centre of trace cell (column, row).
    Vec2 cell(float column, float row) const {
        return world(sprite, pointOfPixel(column * 20 + 10, row * 20 + 10, kH));
    }
    Sprite* sprite = nullptr;
};

TEST_F(AttributeQuizSpriteTraceTest, TraceAdvancesOnlyAlongThePathFromWhereItStarted) {
    EXPECT_EQ(sprite->getTracePercentage(), 0u);  // no path yet
    stroke({cell(0, 2), cell(3, 2)});
    EXPECT_EQ(sprite->tracedPoints, 0u);

    QvApp::Controls::ColorPicker::getInstance()->setColor(Color4B(255, 0, 0, 255));
    sprite->generateTracePath(Vec2(5, 5));
    ASSERT_NE(sprite->bee, nullptr);
    EXPECT_EQ(sprite->tracePointCount, 10u);
    EXPECT_TRUE(near(sprite->lastTracePosition, {-1, -1}));

    struct Case {
        const char* name;
        std::vector<Vec2> points;
        unsigned traced;
    };
    const Case cases[] = {
        // Off the path (two rows above it): nothing, not even the start.
        {"above the path", {cell(0, 0), cell(9, 0)}, 0},
        // The first touch on the path is accepted: cells 0..2 (each point marks its neighbours too).
        {"first stroke", {cell(0, 2), cell(1, 2)}, 3},
        // Far from everything traced (cell 9 is 7 cells from cell 2): nothing.
        {"far end", {cell(9, 2), cell(8.4f, 2)}, 3},
        // From the traced part onward along the path: everything.
        {"on from the traced part", {cell(2, 2), cell(9, 2)}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stroke(c.points);
        EXPECT_EQ(sprite->tracedPoints, c.traced);
        EXPECT_EQ(sprite->getTracePercentage(), c.traced * 10);
    }
    EXPECT_TRUE(sprite->traceStarted);
    // The bee sits on the last stroke point; the last traced cell is the path pixel at the far end.
    EXPECT_TRUE(near(sprite->bee->getPosition(), sprite->convertToNodeSpace(cell(9, 2)), 1.5f));
    EXPECT_NEAR(sprite->lastTracePosition.y, (kH - 49.5f) / kScale, 0.5f / kScale + 0.01f);
    // The stroke was painted in the picked colour, the rows away from it were not.
    cocos2d::Image* shot = sprite->overlayCanvas->newImage(true);
    EXPECT_TRUE(rgbNear(imagePixel(shot, 100, 50), Color3B(255, 0, 0), 8));
    EXPECT_EQ(imagePixel(shot, 100, 5).a, 0);
    shot->release();
    // Traced path pixels carry the blue mark.
    const auto& map = sprite->pathUtils->getTraceMap();
    const int column = 4, row = 2, cols = sprite->pathUtils->getTraceMapColumns();
    const int px = map[(row * cols + column) * 2], py = map[(row * cols + column) * 2 + 1];
    EXPECT_EQ(imagePixel(sprite->sourceImage, px, py).b, 0x66);
}

TEST_F(AttributeQuizSpriteTraceTest, BoundaryPathOutlinesThePictureInTheParentsSpace) {
    cocos2d::Vec2* points = nullptr;
    unsigned count = 0;
    const Vec2 origin(7, 9);
    sprite->generateBoundaryPath(points, count, origin);
    ASSERT_NE(points, nullptr);
    ASSERT_GT(count, 4u);
    // Every outline point lies on the bar's border: x in [0, 199] / 2.4, y at rows 40 or 59.
    for (unsigned i = 0; i < count; ++i) {
        const Vec2 p = points[i] - origin;
        EXPECT_GE(p.x, -0.01f);
        EXPECT_LE(p.x, 199 / kScale + 0.01f);
        const float row = kH - p.y * kScale;
        EXPECT_TRUE(std::abs(row - 40) < 0.01f || std::abs(row - 59) < 0.01f ||
                    std::abs(p.x) < 0.01f || std::abs(p.x - 199 / kScale) < 0.01f)
            << p.x << ", " << p.y;
    }
    delete[] points;
}

// Two white halves (left and right) split by a black line over columns 48..51, 100 x 50 pixels.
class AttributeQuizSpriteFillTest : public AttributeQuizSpriteDrawingTest {
protected:
    static constexpr int kW = 100, kH = 50;
    void SetUp() override {
        AttributeQuizSpriteDrawingTest::SetUp();
        makeSprite();
    }
    void makeSprite() {
        if (sprite) sprite->removeFromParent();
        sprite = addSprite(writePicture(kW, kH,
                                        [](int x, int) {
                                            return x >= 48 && x < 52 ? Color4B(0, 0, 0, 255)
                                                                      : Color4B(255, 255, 255, 255);
                                        }),
                           {128, 128});
        sprite->fillable = true;
    }
    Vec2 pixel(float x, float y) const { return world(sprite, pointOfPixel(x, y, kH)); }
    QvApp::Schema::FloodFillCoordSchema* target(const Vec2& worldPoint, const Color3B& color) {
        records.push_back(std::make_unique<QvApp::Schema::FloodFillCoordSchema>());
        auto* t = records.back().get();
        t->x = static_cast<int>(worldPoint.x);
        t->y = static_cast<int>(worldPoint.y);
        t->color = color;
        return t;
    }
    void tap(const Vec2& p) {
        touch(0, p);
        touch(2, p);
    }
    Color4B at(int x, int y) { return imagePixel(sprite->sourceImage, x, y); }

    Sprite* sprite = nullptr;
    std::vector<std::unique_ptr<QvApp::Schema::FloodFillCoordSchema>> records;
};

TEST_F(AttributeQuizSpriteFillTest, FillStopsAtTheOutlineAndCountsEachTargetOnce) {
    const Color3B red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0);
    struct Case {
        const char* name;
        int mode;
        Color4B picked;
        // The left target expects blue, the right one green; taps: right, right again, left.
        Color3B rightAfterFirst;
        Color3B leftAfterLast;
    };
    const Case cases[] = {
        {"picked colour", 10001, Color4B(255, 0, 0, 255), red, red},
        {"picked colour, second kind", 10004, Color4B(255, 0, 0, 255), red, red},
        // The expected colour is the first open target's (blue); a region of another target is
        // coloured with that target's own colour.
        {"expected colour", 10002, Color4B(255, 0, 0, 255), green, blue},
        {"expected colour, second kind", 10003, Color4B(255, 0, 0, 255), green, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeSprite();
        sprite->fillMode = c.mode;
        QvApp::Controls::ColorPicker::getInstance()->setColor(c.picked);
        sprite->setFloodFillPoints({target(pixel(20, 25), blue), target(pixel(80, 25), green)});
        EXPECT_EQ(sprite->fillTargetCount, 2u);
        EXPECT_EQ(sprite->getFillPercentage(), 0u);
        EXPECT_FALSE(sprite->hasFillProgressChanged());

        tap(pixel(75, 10));
        EXPECT_EQ(sprite->getFillPercentage(), 50u);
        EXPECT_TRUE(sprite->hasFillProgressChanged());
        EXPECT_TRUE(rgbNear(at(90, 40), c.rightAfterFirst, 0));
        EXPECT_TRUE(rgbNear(at(20, 10), Color3B(255, 255, 255), 0));  // the outline stopped it
        EXPECT_TRUE(rgbNear(at(50, 10), Color3B(0, 0, 0), 0));

        tap(pixel(60, 45));  // the finished region again: no progress
        EXPECT_EQ(sprite->getFillPercentage(), 50u);
        EXPECT_FALSE(sprite->hasFillProgressChanged());

        tap(pixel(10, 10));
        EXPECT_EQ(sprite->getFillPercentage(), 100u);
        EXPECT_TRUE(rgbNear(at(30, 45), c.leftAfterLast, 0));
        // The sprite shows the filled picture at its old size.
        EXPECT_TRUE(near(sprite->getContentSize(), cocos2d::Size(kW / kScale, kH / kScale)));
    }
}

// What the sprite draws after each fill is its source image as it now is: a picture of two bands
// (top and bottom, a black line between) filled band by band, with new target markers written
// between the fills, draws exactly as a fresh texture of its pixels does.
TEST_F(AttributeQuizSpriteFillTest, TheDrawnPictureFollowsEveryFill) {
    constexpr int kBandW = 90, kBandH = 60;
    sprite->removeFromParent();
    sprite = addSprite(writePicture(kBandW, kBandH,
                                    [](int x, int y) {
                                        if (y >= 28 && y < 31) return Color4B(0, 0, 0, 255);
                                        // A soft edge on the right: half-transparent columns.
                                        const auto a = static_cast<GLubyte>(x < 80 ? 255 : 255 - (x - 79) * 20);
                                        return Color4B(250, 250, 250, a);
                                    }),
                       {128, 128});
    sprite->setScale(kScale);  // a picture pixel on each frame pixel: a one-pixel change shows
    sprite->fillable = true;
    sprite->fillMode = 10001;
    auto at = [this](float x, float y) { return world(sprite, pointOfPixel(x, y, kBandH)); };
    // The frame as drawn, and as a plain sprite of a new texture of the source image draws it.
    auto drawn = [this]() {
        step();
        std::vector<unsigned char> px;
        EXPECT_TRUE(cocos2d::utils::readFramebuffer(0, 0, kSide, kSide, &px));
        return px;
    };
    auto expected = [&]() {
        auto* texture = new cocos2d::Texture2D();
        EXPECT_TRUE(texture->initWithImage(sprite->sourceImage));
        cocos2d::Sprite* fresh = cocos2d::Sprite::createWithTexture(texture);
        texture->release();
        fresh->setPosition(sprite->getPosition());
        fresh->setScale(sprite->getScale());
        sprite->setVisible(false);
        scene->addChild(fresh);
        std::vector<unsigned char> px = drawn();
        fresh->removeFromParent();
        sprite->setVisible(true);
        return px;
    };
    struct Step {
        const char* what;
        std::vector<Vec2> newTargets;  // written as markers before the tap (none: the targets stay)
        Color4B colour;
        Vec2 tap;
    };
    const Step steps[] = {
        {"the bottom band", {at(20, 45), at(20, 10)}, Color4B(255, 0, 0, 255), at(40, 50)},
        {"the top band", {}, Color4B(0, 0, 255, 255), at(40, 5)},
        {"the bottom band again", {}, Color4B(0, 160, 0, 255), at(60, 40)},
        // A new marker in the top band, then a fill of the bottom band only: the marker shows too.
        {"a new target, then the bottom band", {at(70, 12), at(20, 45)}, Color4B(200, 200, 0, 255), at(40, 50)},
        {"the line between", {}, Color4B(255, 0, 255, 255), at(40, 29)},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        if (!st.newTargets.empty()) {
            std::vector<QvApp::Schema::FloodFillCoordSchema*> targets;
            for (const Vec2& p : st.newTargets) targets.push_back(target(p, Color3B(1, 2, 3)));
            sprite->setFloodFillPoints(targets);
        }
        QvApp::Controls::ColorPicker::getInstance()->setColor(st.colour);
        tap(st.tap);
        sprite->removeAllChildren();  // the sparkle of a filled target: the picture alone is compared
        const std::vector<unsigned char> shown = drawn();
        EXPECT_TRUE(shown == expected()) << "the sprite draws other pixels than its source image";
    }
}

TEST_F(AttributeQuizSpriteFillTest, FillNeedsAPickedColourAndTargetsOnThePicture) {
    sprite->fillMode = 10001;
    // A target off the picture is left out (and logged), so the picture can still be finished.
    sprite->setFloodFillPoints({target(pixel(20, 25), Color3B(1, 2, 3)), target(Vec2(250, 250), Color3B(1, 2, 3))});
    EXPECT_EQ(sprite->fillTargetCount, 1u);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("outside") != std::string::npos; }));
    // The target pixel carries the 0x6666 marker.
    const Color4B mark = at(sprite->fillTargets[0]->x, sprite->fillTargets[0]->y);
    EXPECT_EQ((std::vector<int>{mark.r, mark.g, mark.b, mark.a}), (std::vector<int>{0x66, 0x66, 0, 0}));

    tap(pixel(10, 10));  // no colour picked: nothing
    EXPECT_EQ(sprite->getFillPercentage(), 0u);
    EXPECT_TRUE(rgbNear(at(10, 10), Color3B(255, 255, 255), 0));

    QvApp::Controls::ColorPicker::getInstance()->setColor(Color4B(0, 0, 255, 255));
    tap(pixel(10, 10));
    EXPECT_EQ(sprite->getFillPercentage(), 100u);

    // A sprite without targets answers 0, never a division by zero.
    Sprite* other = addSprite(writePicture(4, 4, [](int, int) { return Color4B(9, 9, 9, 255); }), {30, 30});
    EXPECT_EQ(other->getFillPercentage(), 0u);
    other->setFloodFillPoints({});
    EXPECT_EQ(other->getFillPercentage(), 0u);
}

}  // namespace
}  // namespace curiola::test
