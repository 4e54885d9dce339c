// A director frame leaves out what a later opaque picture covers, and the transparent black around
// a blended picture (Renderer::setOcclusionCulling): for every kind of picture on top the frame
// equals the one drawn with nothing left out, pixel for pixel; a true cover fills fewer pixels, and
// what only looks like one (faded, turned, added on, with holes) is not taken for one.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

using namespace cocos2d;
using curiola::test::OffscreenTest;
using curiola::test::makePicture;

namespace {

struct Cover {
    const char* name;
    std::function<unsigned char(int, int)> alpha;  // of the covering picture's 24x16 texels
    std::function<void(Sprite*)> place;           // the covering sprite's position and the like
    bool fillsLess;                               // something is left out: beneath it, or around it
};

std::ostream& operator<<(std::ostream& os, const Cover& c) { return os << c.name; }

const Cover kCovers[] = {
    {"OpaqueOverTheWholeFrame", [](int, int) { return 255; },
     [](Sprite* s) { s->setScale(4.0f), s->setPosition(48.0f, 32.0f); }, true},
    {"TransparentTopRowsAtAFractionOfAPixel", [](int, int y) { return y < 6 ? (y < 3 ? 0 : 120) : 255; },
     [](Sprite* s) { s->setScale(3.3f, 2.7f), s->setPosition(47.37f, 26.0f); }, true},
    {"TransparentEdgesAllRound",
     [](int x, int y) { return (x < 2 || x > 21 || y < 2 || y > 13) ? 60 : 255; },
     [](Sprite* s) { s->setScale(4.5f), s->setPosition(48.3f, 31.8f); }, true},
    {"Flipped", [](int x, int) { return x >= 22 ? 0 : 255; },
     [](Sprite* s) { s->setScale(-4.2f, 3.1f), s->setPosition(47.0f, 20.25f); }, true},
    {"Faded", [](int, int) { return 255; },
     [](Sprite* s) { s->setScale(4.0f), s->setPosition(48.0f, 32.0f), s->setOpacity(200); }, false},
    {"Turned", [](int, int) { return 255; },
     [](Sprite* s) { s->setScale(4.0f), s->setPosition(48.0f, 32.0f), s->setRotation(20.0f); }, false},
    {"AddedOn", [](int, int) { return 255; },
     [](Sprite* s) { s->setScale(4.0f), s->setPosition(48.0f, 32.0f), s->setBlendFunc(BlendFunc::ADDITIVE); }, false},
    {"HalfTransparentUnderRowsOfTransparentBlack", [](int, int y) { return y < 8 ? 0 : 128; },
     [](Sprite* s) { s->setScale(3.1f), s->setPosition(47.5f, 31.3f); }, true},
    {"HolesInEveryRow", [](int x, int y) { return (x + y) % 3 == 0 ? 0 : 255; },
     [](Sprite* s) { s->setScale(4.0f), s->setPosition(48.0f, 32.0f); }, false},
};

// The frame drawn anew with covered parts left out or not, and the pixels it filled and the draws
// it made.
class LeftOutFrameTest : public OffscreenTest {
protected:
    LeftOutFrameTest(int width = kWidth, int height = kHeight) : OffscreenTest(width, height) {}

    std::vector<unsigned char> frame(bool leaveCoveredOut, size_t* filled, size_t* draws = nullptr) {
        Renderer* renderer = director->getRenderer();
        renderer->setOcclusionCulling(leaveCoveredOut);
        std::vector<unsigned char> px = redrawnFrame();
        *filled = renderer->getLastFrameFilledPixels();
        if (draws) *draws = renderer->getDrawnBatches();
        renderer->setOcclusionCulling(true);
        return px;
    }
};

class OcclusionTest : public LeftOutFrameTest, public ::testing::WithParamInterface<Cover> {};

TEST_P(OcclusionTest, TheFrameIsTheSameAndACoverFillsLess) {
    const Cover& c = GetParam();
    // A sky over the whole frame, a half-transparent hill, then the cover.
    Sprite* sky = Sprite::createWithTexture(makePicture(24, 16, [](int, int) { return 255; }));
    sky->setScale(4.0f);
    sky->setPosition(48.0f, 32.0f);
    scene->addChild(sky);
    Sprite* hill = Sprite::createWithTexture(makePicture(24, 16, [](int x, int y) { return (x + y) % 2 ? 255 : 90; }));
    hill->setScale(3.0f);
    hill->setPosition(45.0f, 30.0f);
    scene->addChild(hill);
    Sprite* cover = Sprite::createWithTexture(makePicture(24, 16, c.alpha));
    c.place(cover);
    scene->addChild(cover);
    step();

    size_t filledWhole = 0, filledLeftOut = 0;
    const std::vector<unsigned char> whole = frame(false, &filledWhole);
    const std::vector<unsigned char> leftOut = frame(true, &filledLeftOut);
    ASSERT_EQ(whole.size(), static_cast<size_t>(kWidth * kHeight * 4));
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != leftOut[i];
    EXPECT_EQ(differing, 0u);
    if (c.fillsLess) {
        EXPECT_LT(filledLeftOut, filledWhole);
    } else {
        EXPECT_EQ(filledLeftOut, filledWhole);
    }
}

INSTANTIATE_TEST_SUITE_P(Covers, OcclusionTest, ::testing::ValuesIn(kCovers),
                         [](const ::testing::TestParamInfo<Cover>& info) { return std::string(info.param.name); });

class StripOcclusionTest : public OffscreenTest {};

// Pieces of one strip side by side cover the band they share: the sky beneath them is drawn only
// above it.
TEST_F(StripOcclusionTest, PiecesSideBySideCoverTheirSharedBand) {
    Sprite* sky = Sprite::createWithTexture(makePicture(24, 16, [](int, int) { return 255; }));
    sky->setScale(4.0f);
    sky->setPosition(48.0f, 32.0f);
    scene->addChild(sky);
    for (int i = 0; i < 3; ++i) {
        // 32 x 24 pixels each, the top third all but transparent, 0..32, 32..64, 64..96.
        Sprite* piece = Sprite::createWithTexture(makePicture(16, 12, [](int, int y) { return y < 4 ? 1 : 255; }));
        piece->setScale(2.0f);
        piece->setPosition(16.0f + 32.0f * static_cast<float>(i), 12.0f);
        scene->addChild(piece);
    }
    Renderer* renderer = director->getRenderer();
    renderer->setOcclusionCulling(false);
    step();
    const size_t filledWhole = renderer->getLastFrameFilledPixels();
    std::vector<unsigned char> whole;
    utils::readFramebuffer(0, 0, kWidth, kHeight, &whole);
    renderer->setOcclusionCulling(true);
    renderer->invalidateFrame();
    director->mainLoop(0.0f);
    std::vector<unsigned char> leftOut;
    utils::readFramebuffer(0, 0, kWidth, kHeight, &leftOut);
    EXPECT_EQ(whole, leftOut);
    // The opaque rows reach 16 pixels up; the top one of them may be filtered with the transparent
    // row above (half a texel, one pixel): the sky is left out of the 15 rows below across the frame.
    EXPECT_EQ(filledWhole - renderer->getLastFrameFilledPixels(), static_cast<size_t>(kWidth * 15));
}

}  // namespace

class SparsePictureTest : public LeftOutFrameTest {};

// A large picture of a few scattered dots (a sky of stars) is drawn only in the pieces of the frame
// that can show one of them, filtered or not, flipped or not: the frame is the one drawn whole.
TEST_F(SparsePictureTest, ScatteredDotsAreDrawnOnlyAroundThemselves) {
    struct Placing {
        const char* name;
        Vec2 scale;
        Vec2 position;
    };
    const Placing placings[] = {
        {"half size, between pixels", Vec2(0.5f, 0.5f), Vec2(47.3f, 31.6f)},
        {"flipped, stretched", Vec2(-0.62f, 0.47f), Vec2(48.0f, 30.5f)},
        {"reaching past the frame", Vec2(0.9f, 0.9f), Vec2(40.2f, 28.7f)},
    };
    Sprite* sky = Sprite::createWithTexture(makePicture(24, 16, [](int, int) { return 255; }));
    sky->setScale(4.0f);
    sky->setPosition(48.0f, 32.0f);
    scene->addChild(sky);
    // 192 x 128 texels, zero but for three dots of 3 x 3, one at the picture's edge.
    Sprite* stars = Sprite::createWithTexture(makePicture(192, 128, [](int x, int y) {
        const int dots[][2] = {{20, 20}, {150, 100}, {0, 61}};
        for (const auto& d : dots)
            if (x >= d[0] && x < d[0] + 3 && y >= d[1] && y < d[1] + 3) return 255;
        return 0;
    }));
    ASSERT_TRUE(stars->getTexture()->hasContentMap());
    scene->addChild(stars);
    for (const Placing& p : placings) {
        stars->setScale(p.scale.x, p.scale.y);
        stars->setPosition(p.position);
        size_t filledWhole = 0, filledInPieces = 0;
        const auto whole = frame(false, &filledWhole);
        const auto inPieces = frame(true, &filledInPieces);
        EXPECT_TRUE(whole == inPieces) << p.name << ": the pieces change the picture";
        // The sky fills the frame once; the stars only a few cells of it.
        EXPECT_LT(filledInPieces, static_cast<size_t>(kWidth * kHeight) * 3 / 2) << p.name;
        EXPECT_LT(filledInPieces, filledWhole) << p.name;
    }
}

// A frame of 6 x 4 cells: only a picture of many cells is cut into pieces.
class PartlyCoveredPictureTest : public LeftOutFrameTest {
protected:
    PartlyCoveredPictureTest() : LeftOutFrameTest(192, 128) {}
};

// A picture behind two covers with a gap between them (a sky behind a row of hills) is left out of
// the cells that one of them hides whole, though no cover cuts it to one rectangle: the frame is
// the one drawn with nothing left out.
TEST_F(PartlyCoveredPictureTest, CellsHiddenByACoverAreLeftOut) {
    Sprite* sky = Sprite::createWithTexture(makePicture(24, 16, [](int, int) { return 255; }));
    sky->setScale(8.0f);
    sky->setPosition(96.0f, 64.0f);
    scene->addChild(sky);
    for (float x : {40.0f, 152.0f}) {
        Sprite* hill = Sprite::createWithTexture(makePicture(10, 10, [](int, int) { return 255; }));
        hill->setScale(8.0f);
        hill->setPosition(x, 40.0f);
        scene->addChild(hill);
    }
    size_t filledWhole = 0, filledLeftOut = 0;
    const auto whole = frame(false, &filledWhole);
    const auto leftOut = frame(true, &filledLeftOut);
    EXPECT_TRUE(whole == leftOut) << "leaving the hidden cells out changes the picture";
    // The four cells of 32 x 32 pixels under each hill are not drawn.
    EXPECT_LE(filledLeftOut + 8 * 32 * 32, filledWhole);
}

class ColourLayerOcclusionTest : public LeftOutFrameTest {};

// A colour layer under an opaque picture (a page's background colour under its background
// picture) is not drawn at all; one that shows is.
TEST_F(ColourLayerOcclusionTest, AColourLayerUnderACoverIsLeftOut) {
    LayerColor* under = LayerColor::create(Color4B(30, 60, 200, 255), 96, 64);
    scene->addChild(under);
    Sprite* cover = Sprite::createWithTexture(makePicture(24, 16, [](int, int) { return 255; }));
    cover->setScale(4.0f);
    cover->setPosition(48.0f, 32.0f);
    scene->addChild(cover);
    LayerColor* over = LayerColor::create(Color4B(200, 40, 40, 120), 20, 10);
    over->setPosition(30, 20);
    scene->addChild(over);
    size_t filledAll = 0, filledLeftOut = 0, drawsAll = 0, drawsLeftOut = 0;
    const auto all = frame(false, &filledAll, &drawsAll);
    const auto leftOut = frame(true, &filledLeftOut, &drawsLeftOut);
    EXPECT_TRUE(all == leftOut);
    EXPECT_EQ(drawsLeftOut + 1, drawsAll) << "only the covered layer is left out";
}
