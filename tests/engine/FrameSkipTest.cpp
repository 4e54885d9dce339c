// Drawing only what changed (Director::setSkipUnchangedFrames): a frame where nothing changed is
// neither drawn nor swapped and leaves the last picture in the framebuffer; a small change redraws
// only its rectangles; whatever the change, the picture equals a full redraw of the same scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

using namespace cocos2d;
using curiola::test::OffscreenTest;
using FrameDraw = Renderer::FrameDraw;

namespace {

std::vector<unsigned char> wholeFrame(int w, int h) {
    std::vector<unsigned char> px;
    utils::readFramebuffer(0, 0, w, h, &px);
    return px;
}

class FrameSkipTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        director->setSkipUnchangedFrames(true);
        director->setClearColor(Color4F(0.1f, 0.2f, 0.3f, 1.0f));
        texture = curiola::test::makeQuadrantTexture();
        for (int i = 0; i < 3; ++i) {
            Sprite* s = Sprite::createWithTexture(texture);
            s->setScale(2.0f);
            s->setPosition(12.0f + 20.0f * i, 12.0f);
            scene->addChild(s);
            sprites.push_back(s);
        }
        layer = LayerColor::create(Color4B(200, 40, 40, 160), 10, 8);
        layer->setPosition(70, 40);
        scene->addChild(layer);
        step(2);
    }

    FrameDraw lastDraw() const { return director->getRenderer()->getLastFrameDraw(); }

    Texture2D* texture = nullptr;
    std::vector<Sprite*> sprites;
    LayerColor* layer = nullptr;
};

TEST_F(FrameSkipTest, StillSceneIsNeitherDrawnNorSwappedAndKeepsItsPicture) {
    const auto before = wholeFrame(kWidth, kHeight);
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Skipped);
    EXPECT_FALSE(director->wasLastFrameDrawn());
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 0u);
    EXPECT_EQ(wholeFrame(kWidth, kHeight), before);

    // Timers and actions still run in skipped frames, and what they move is drawn.
    int ticks = 0;
    scene->schedule([&ticks](float) { ++ticks; }, "tick");
    step();
    const int before3 = ticks;
    step(3);
    EXPECT_EQ(ticks - before3, 3);
    EXPECT_EQ(lastDraw(), FrameDraw::Skipped);
    sprites[0]->runAction(MoveBy::create(0.5f, Vec2(60, 0)));
    step();                            // the action starts
    director->mainLoop(1.0f / 60.0f);  // and moves the sprite by two pixels
    EXPECT_TRUE(director->wasLastFrameDrawn());
    EXPECT_EQ(lastDraw(), FrameDraw::Partial);
    EXPECT_LT(director->getRenderer()->getLastFramePixels(), static_cast<size_t>(kWidth * kHeight / 2));
}

// Each change is drawn through the tracked path, then the same scene is drawn in full: the two
// pictures must be the same, pixel for pixel.
TEST_F(FrameSkipTest, EveryKindOfChangeGivesThePictureOfAFullRedraw) {
    struct Case {
        const char* name;
        std::function<void()> change;
        FrameDraw expected;
    };
    Texture2D* red = curiola::test::makeSolidTexture(Color4B::RED);
    red->retain();  // outlives the frames before a sprite takes it
    // A small canvas shown at the right: drawing into it changes only where it is shown.
    RenderTexture* canvas = RenderTexture::create(8, 8);
    ASSERT_NE(canvas, nullptr);
    canvas->setPosition(84, 52);
    scene->addChild(canvas);
    canvas->beginWithClear(0.0f, 0.0f, 1.0f, 1.0f);
    canvas->end();
    step();
    // An upload that no picture on the screen uses draws nothing.
    curiola::test::makeSolidTexture(Color4B::GREEN);
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Skipped) << "a texture no picture uses";
    const Case cases[] = {
        {"move", [&] { sprites[0]->setPosition(30, 30); }, FrameDraw::Partial},
        {"rotate", [&] { sprites[1]->setRotation(30); }, FrameDraw::Partial},
        {"recolour", [&] { sprites[2]->setColor(Color3B(0, 255, 0)); }, FrameDraw::Partial},
        {"fade", [&] { sprites[0]->setOpacity(80); }, FrameDraw::Partial},
        {"hide", [&] { sprites[1]->setVisible(false); }, FrameDraw::Partial},
        {"show", [&] { sprites[1]->setVisible(true); }, FrameDraw::Partial},
        {"reorder", [&] { sprites[0]->setLocalZOrder(5); }, FrameDraw::Partial},
        {"add", [&] {
             Sprite* s = Sprite::createWithTexture(texture);
             s->setPosition(50, 50);
             scene->addChild(s);
         },
         FrameDraw::Partial},
        {"remove", [&] { scene->getChildren().back()->removeFromParent(); }, FrameDraw::Partial},
        {"layer resize", [&] { layer->changeWidthAndHeight(14, 12); }, FrameDraw::Partial},
        {"layer colour", [&] { layer->setColor(Color3B(10, 250, 10)); }, FrameDraw::Partial},
        {"new texture", [&] { sprites[2]->setTexture(red); }, FrameDraw::Partial},
        {"pixels of a texture", [&] {
             auto px = curiola::test::quadrantPixels();
             for (size_t i = 0; i < px.size(); i += 4) px[i + 1] = 255;
             texture->initWithData(px.data(), static_cast<ssize_t>(px.size()), Texture2D::PixelFormat::RGBA8888, 4,
                                   4, Size(4, 4));
         },
         FrameDraw::Partial},
        {"drawing into a render texture", [&] {
             canvas->beginWithClear(0.0f, 0.8f, 0.2f, 1.0f);
             canvas->end();
         },
         FrameDraw::Partial},
        {"pixels of a texture drawn over most of the frame", [&] {
             sprites[1]->setScale(16.0f);
             sprites[1]->setPosition(48, 32);
             step();
             texture->initWithData(curiola::test::quadrantPixels().data(), 64, Texture2D::PixelFormat::RGBA8888, 4, 4,
                                   Size(4, 4));
         },
         FrameDraw::Full},
        {"clear colour", [&] { director->setClearColor(Color4F(0.5f, 0.5f, 0.0f, 1.0f)); }, FrameDraw::Full},
        {"big move",
         [&] {
             layer->setPosition(2, 2);
             layer->changeWidthAndHeight(90, 60);
         },
         FrameDraw::Full},
        {"nothing", [] {}, FrameDraw::Skipped},
    };
    for (const Case& c : cases) {
        c.change();
        step();
        EXPECT_EQ(lastDraw(), c.expected) << c.name;
        const auto tracked = wholeFrame(kWidth, kHeight);
        director->invalidateFrame();
        step();
        ASSERT_EQ(lastDraw(), FrameDraw::Full) << c.name;
        EXPECT_TRUE(tracked == wholeFrame(kWidth, kHeight)) << c.name << ": the tracked picture is stale";
    }
    red->release();
}

// A node that drifts by less than a pixel a frame (a slow cloud) is drawn again only once its
// corners reach another whole pixel; that redraw gives the picture of a full redraw.
TEST_F(FrameSkipTest, ASubPixelDriftIsDrawnOnceItReachesAWholePixel) {
    const Vec2 start = sprites[0]->getPosition();
    struct Step {
        float dx;
        FrameDraw expected;
    };
    // The scene is drawn one framebuffer pixel per point: corners at whole pixels plus dx.
    const Step drift[] = {{0.2f, FrameDraw::Skipped}, {0.45f, FrameDraw::Skipped}, {0.6f, FrameDraw::Partial},
                          {1.1f, FrameDraw::Skipped},  {1.6f, FrameDraw::Partial},  {1.6f, FrameDraw::Skipped}};
    for (const Step& d : drift) {
        sprites[0]->setPosition(start + Vec2(d.dx, 0));
        step();
        EXPECT_EQ(lastDraw(), d.expected) << "at +" << d.dx;
    }
    sprites[0]->setPosition(start + Vec2(3.0f, 0));
    step();
    ASSERT_EQ(lastDraw(), FrameDraw::Partial);
    const auto tracked = wholeFrame(kWidth, kHeight);
    director->invalidateFrame();
    step();
    EXPECT_TRUE(tracked == wholeFrame(kWidth, kHeight)) << "the tracked picture is stale";
}

// A changed rectangle is redrawn from the pictures that reach it: the others cost no draw call
// (a draw costs a software rasterizer a copy of its state however few pixels it fills).
TEST_F(FrameSkipTest, ARedrawnRectangleDrawsOnlyWhatReachesIt) {
    std::vector<Sprite*> row;
    for (int i = 0; i < 6; ++i) {
        // A texture each, so that each is a draw call of its own.
        Sprite* s = Sprite::createWithTexture(curiola::test::makeQuadrantTexture());
        s->setScale(2.0f);
        s->setPosition(8.0f + 16.0f * static_cast<float>(i), 54.0f);
        scene->addChild(s);
        row.push_back(s);
    }
    step(2);
    director->invalidateFrame();
    step();
    ASSERT_EQ(lastDraw(), FrameDraw::Full);
    const size_t wholeFrameDraws = director->getRenderer()->getDrawnBatches();
    EXPECT_GE(wholeFrameDraws, 7u);

    row[0]->setPosition(10.0f, 54.0f);
    step();
    ASSERT_EQ(lastDraw(), FrameDraw::Partial);
    EXPECT_LE(director->getRenderer()->getDrawnBatches(), 2u) << "only what touches the moved picture is drawn";
    const auto tracked = wholeFrame(kWidth, kHeight);
    director->invalidateFrame();
    step();
    EXPECT_TRUE(tracked == wholeFrame(kWidth, kHeight));
}

// New pixels in a texture drawn over most of the frame (a canvas being scratched, a block of an
// atlas) redraw only where the changed texels show, and the picture is a full redraw's.
TEST_F(FrameSkipTest, ChangedTexelsRedrawOnlyWhereTheyShow) {
    RenderTexture* canvas = RenderTexture::create(80, 56);
    ASSERT_NE(canvas, nullptr);
    canvas->setPosition(48, 32);
    scene->addChild(canvas);
    canvas->beginWithClear(0.2f, 0.2f, 0.9f, 1.0f);
    canvas->end();
    Texture2D* plain = curiola::test::makeSolidTexture(Color4B(250, 200, 20, 255), 64, 48);
    Sprite* board = Sprite::createWithTexture(plain);
    board->setPosition(48, 32);
    board->setVisible(false);
    scene->addChild(board);
    Sprite* brush = Sprite::createWithTexture(curiola::test::makeQuadrantTexture());
    brush->retain();
    auto stroke = [&](float x, float y) {
        brush->setPosition(x, y);
        canvas->begin();
        brush->visit();
        canvas->end();
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    std::vector<unsigned char> block(4 * 4 * 4, 90);
    for (size_t i = 3; i < block.size(); i += 4) block[i] = 255;  // opaque: the board keeps drawing unblended
    const Case cases[] = {
        {"a stroke on a canvas shown as it is", [&] { stroke(20, 20); }},
        {"a stroke by the canvas's corner", [&] { stroke(1, 1); }},
        {"a stroke on a canvas shown smaller, filtered", [&] {
             canvas->setScale(0.7f);
             step();
             stroke(50, 30);
         }},
        {"a block of a texture", [&] {
             canvas->setVisible(false);
             board->setVisible(true);
             step();
             plain->updateWithData(block.data(), 10, 30, 4, 4);
         }},
    };
    step(2);
    for (const Case& c : cases) {
        c.change();
        step();
        EXPECT_EQ(lastDraw(), FrameDraw::Partial) << c.name;
        EXPECT_LT(director->getRenderer()->getLastFramePixels(), 400u) << c.name;
        const auto tracked = wholeFrame(kWidth, kHeight);
        director->invalidateFrame();
        step();
        ASSERT_EQ(lastDraw(), FrameDraw::Full) << c.name;
        EXPECT_TRUE(tracked == wholeFrame(kWidth, kHeight)) << c.name << ": the tracked picture is stale";
    }
    brush->release();
}

// A command of many quads spread wide (particles) redraws around its quads, not the box around
// them all.
TEST_F(FrameSkipTest, ParticlesFarApartRedrawAroundEachOfThem) {
    ParticleSystemQuad* sparks = ParticleSystemQuad::createWithTotalParticles(2);
    sparks->setTexture(curiola::test::makeSolidTexture(Color4B::WHITE));
    sparks->setDuration(ParticleSystem::DURATION_INFINITY);
    sparks->setEmissionRate(60);
    sparks->setLife(2);
    sparks->setLifeVar(0);
    sparks->setSpeed(0);
    sparks->setSpeedVar(0);
    sparks->setGravity(Vec2::ZERO);
    sparks->setStartSize(6);
    sparks->setStartSizeVar(0);
    sparks->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    sparks->setStartColor(Color4F(1, 1, 1, 1));
    sparks->setStartColorVar(Color4F(0, 0, 0, 0));
    sparks->setEndColor(Color4F(1, 0, 0, 1));  // each frame redraws them a little redder
    sparks->setEndColorVar(Color4F(0, 0, 0, 0));
    sparks->setPosVar(Vec2::ZERO);
    sparks->setPosition(6, 6);
    scene->addChild(sparks);
    step();
    sparks->setPosition(90, 58);
    step();
    ASSERT_EQ(sparks->getParticleCount(), 2);
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Partial);
    EXPECT_LT(director->getRenderer()->getLastFramePixels(), static_cast<size_t>(kWidth * kHeight / 2));
    const auto tracked = wholeFrame(kWidth, kHeight);
    director->pause();  // the full redraw shows the same moment
    director->invalidateFrame();
    step();
    director->resume();
    EXPECT_TRUE(tracked == wholeFrame(kWidth, kHeight)) << "the tracked picture is stale";
}

// Two changes that cross (a picture moving, a thin strip across it changing colour) are redrawn
// apart: the box around both would cover most of the frame.
TEST_F(FrameSkipTest, CrossingChangesAreRedrawnApart) {
    Sprite* big = Sprite::createWithTexture(curiola::test::makeQuadrantTexture());
    big->setScale(10.0f);
    big->setPosition(30.0f, 30.0f);
    scene->addChild(big);
    LayerColor* strip = LayerColor::create(Color4B(20, 200, 90, 255), 96, 4);
    strip->setPosition(0, 30);
    scene->addChild(strip);
    step(2);
    big->setPosition(32.0f, 30.0f);
    strip->setColor(Color3B(200, 20, 90));
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Partial);
    EXPECT_LT(director->getRenderer()->getLastFramePixels(), static_cast<size_t>(kWidth * kHeight / 2));
    const auto tracked = wholeFrame(kWidth, kHeight);
    director->invalidateFrame();
    step();
    EXPECT_TRUE(tracked == wholeFrame(kWidth, kHeight)) << "the tracked picture is stale";
}

// A meadow that scrolls under a still sky (its picture clear above the grass) changes only the
// band its grass reaches, not its whole quad: over half of the frame, the rest is kept.
TEST_F(FrameSkipTest, AScrollingMeadowRedrawsOnlyTheBandItsGrassReaches) {
    Sprite* sky = Sprite::createWithTexture(curiola::test::makePicture(24, 16, [](int, int) { return 255; }));
    sky->setScale(4.0f);
    sky->setPosition(48.0f, 32.0f);
    scene->addChild(sky);
    // 48 x 32 texels, clear in its top 12 rows: shown twice its size, the grass is the frame's
    // lower 40 rows.
    Sprite* meadow = Sprite::createWithTexture(curiola::test::makePicture(48, 32, [](int x, int y) {
        return static_cast<unsigned char>(y < 12 ? 0 : (y == 12 ? 40 + x : 255));
    }));
    meadow->setScale(2.0f);
    meadow->setPosition(48.0f, 32.0f);
    scene->addChild(meadow);
    step(2);
    for (float dx : {1.5f, 2.25f, -7.0f}) {
        meadow->setPositionX(meadow->getPositionX() + dx);
        step();
        EXPECT_EQ(lastDraw(), FrameDraw::Partial) << dx;
        EXPECT_LT(director->getRenderer()->getLastFramePixels(), static_cast<size_t>(kWidth * kHeight * 3 / 4)) << dx;
        const auto tracked = wholeFrame(kWidth, kHeight);
        EXPECT_TRUE(tracked == redrawnFrame()) << "the tracked picture is stale after a move by " << dx;
    }
}

// A frame of more cells than the usual one, for a sky of scattered stars that scrolls.
class ScrollingStarsTest : public OffscreenTest {
protected:
    ScrollingStarsTest() : OffscreenTest(320, 192) {}
};

// Stars that move redraw only the cells around them, where they were and where they are, not the
// sky beneath the whole picture; the frame is the one drawn whole.
TEST_F(ScrollingStarsTest, MovingStarsRedrawOnlyAroundThemselves) {
    director->setSkipUnchangedFrames(true);
    Sprite* sky = Sprite::createWithTexture(curiola::test::makePicture(40, 24, [](int, int) { return 255; }));
    sky->setScale(8.0f);
    sky->setPosition(160.0f, 96.0f);
    scene->addChild(sky);
    // 320 x 192 texels, zero but for six dots of 2 x 2 across the picture, one at its edge.
    Sprite* stars = Sprite::createWithTexture(curiola::test::makePicture(320, 192, [](int x, int y) {
        const int dots[][2] = {{21, 17}, {140, 40}, {290, 30}, {70, 150}, {200, 120}, {318, 100}};
        for (const auto& d : dots)
            if (x >= d[0] && x < d[0] + 2 && y >= d[1] && y < d[1] + 2) return 255;
        return 0;
    }));
    ASSERT_TRUE(stars->getTexture()->hasContentMap());
    stars->setPosition(160.0f, 96.0f);
    scene->addChild(stars);
    step(2);
    Renderer* renderer = director->getRenderer();
    const Vec2 moves[] = {Vec2(0.0f, -1.5f), Vec2(0.5f, -2.25f), Vec2(-7.0f, 3.0f)};
    for (const Vec2& move : moves) {
        stars->setPosition(stars->getPosition() + move);
        step();
        EXPECT_EQ(renderer->getLastFrameDraw(), FrameDraw::Partial);
        EXPECT_LT(renderer->getLastFramePixels(), static_cast<size_t>(width * height / 3));
        const auto tracked = wholeFrame(width, height);
        EXPECT_TRUE(tracked == redrawnFrame()) << "the tracked picture is stale after a move by " << move.x << ", "
                                               << move.y;
    }
}

TEST_F(FrameSkipTest, ClippedContentRedrawsTheWholeFrame) {
    auto* clip = ui::Layout::create();
    clip->setContentSize(Size(30, 30));
    clip->setPosition(Vec2(40, 10));
    clip->setClippingEnabled(true);
    Sprite* inside = Sprite::createWithTexture(texture);
    inside->setScale(4.0f);
    inside->setPosition(5, 5);
    clip->addChild(inside);
    scene->addChild(clip);
    step(2);
    EXPECT_EQ(lastDraw(), FrameDraw::Skipped);

    clip->setPosition(Vec2(44, 12));
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Full);
    // Changes inside an unchanged clip and elsewhere are still a partial redraw, cut to the clip.
    inside->setPosition(8, 8);
    sprites[0]->setPosition(14, 14);
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Partial);
    const auto tracked = wholeFrame(kWidth, kHeight);
    director->invalidateFrame();
    step();
    EXPECT_TRUE(tracked == wholeFrame(kWidth, kHeight));
}

TEST_F(FrameSkipTest, AScreenshotDrawsTheFrameEvenWhenNothingChanged) {
    const std::string dir = curiola::test::makeTempDir("frameskip");
    bool saved = false;
    utils::captureScreen([&saved](bool ok, const std::string&) { saved = ok; }, dir + "/still.png");
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Full);
    EXPECT_TRUE(saved);
}

// Frames that only let time pass: timers, actions and scene changes run, nothing is drawn nor
// swapped, a screenshot still draws, and the first frame after shows the page as time left it.
TEST_F(FrameSkipTest, SkippedDrawingLetsTimePassAndTheNextFrameShowsWhereItLeft) {
    const auto before = wholeFrame(kWidth, kHeight);
    int ticks = 0;
    scene->schedule([&ticks](float) { ++ticks; }, "tick");
    sprites[0]->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    director->setDrawingSkipped(true);
    step();  // the timer and the action start
    const int started = ticks;
    step(12);
    EXPECT_EQ(ticks - started, 12);
    EXPECT_FALSE(director->wasLastFrameDrawn());
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 0u);
    EXPECT_EQ(wholeFrame(kWidth, kHeight), before) << "nothing was drawn";

    const std::string dir = curiola::test::makeTempDir("frameskip");
    bool saved = false;
    utils::captureScreen([&saved](bool ok, const std::string&) { saved = ok; }, dir + "/moved.png");
    step();
    EXPECT_TRUE(saved) << "a screenshot draws even while drawing is skipped";
    EXPECT_TRUE(director->wasLastFrameDrawn());

    step(3);
    director->setDrawingSkipped(false);
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Full);
    const auto resumed = wholeFrame(kWidth, kHeight);
    director->setSkipUnchangedFrames(false);
    step();
    EXPECT_TRUE(resumed == wholeFrame(kWidth, kHeight)) << "the resumed frame equals a full redraw";
    EXPECT_FALSE(resumed == before) << "the sprite moved while nothing was drawn";
}

// A host that copies the surface to the screen itself copies only the rectangles the renderer
// reports: a screen kept that way must always equal the surface, whether it takes the change every
// frame or after several, and a still frame must report nothing.
TEST_F(FrameSkipTest, TheReportedChangesKeepACopiedScreenEqualToTheSurface) {
    std::vector<unsigned char> screen = wholeFrame(kWidth, kHeight);
    director->getRenderer()->takeSurfaceChange();
    auto copyChanges = [&] {
        const Renderer::SurfaceChange change = director->getRenderer()->takeSurfaceChange();
        const auto surface = wholeFrame(kWidth, kHeight);
        if (change.whole) {
            screen = surface;
            return change;
        }
        for (const Renderer::PixelRect& r : change.rects) {
            for (int y = r.y; y < r.y + r.h; ++y) {  // GL rows count from the bottom, the copy's from the top
                const size_t at = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(r.x)) * 4;
                std::copy(surface.begin() + static_cast<std::ptrdiff_t>(at),
                          surface.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(r.w) * 4),
                          screen.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        return change;
    };

    step();
    EXPECT_TRUE(copyChanges().empty()) << "a still frame changes nothing";
    struct Case {
        const char* name;
        std::function<void()> change;
        int framesBeforeCopy;
        bool whole;
    };
    const Case cases[] = {
        {"move", [&] { sprites[0]->setPosition(30, 30); }, 1, false},
        {"drift over frames", [&] { sprites[1]->runAction(MoveBy::create(0.1f, Vec2(9, 3))); }, 8, false},
        {"two apart", [&] {
             sprites[2]->setColor(Color3B(0, 255, 0));
             layer->setPosition(80, 50);
         },
         1, false},
        {"clear colour", [&] { director->setClearColor(Color4F(0.5f, 0.5f, 0.0f, 1.0f)); }, 1, true},
        {"after a whole frame", [&] { sprites[0]->setOpacity(90); }, 2, false},
    };
    for (const Case& c : cases) {
        c.change();
        step(c.framesBeforeCopy);
        EXPECT_EQ(copyChanges().whole, c.whole) << c.name;
        EXPECT_TRUE(screen == wholeFrame(kWidth, kHeight)) << c.name << ": the copied screen is stale";
    }

    // Left untaken, the record stays small: many changes read as one whole change.
    for (int i = 0; i < 100; ++i) {
        sprites[i % 3]->setPosition(10.0f + static_cast<float>(i % 7) * 9.0f, 12.0f + static_cast<float>(i % 5) * 7.0f);
        step();
    }
    const Renderer::SurfaceChange piled = director->getRenderer()->takeSurfaceChange();
    EXPECT_TRUE(piled.whole || piled.rects.size() <= 32) << piled.rects.size() << " rectangles kept";
}

GLint boundFramebuffer() {
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer;
}

// Frames for the offscreen surface can go through a colour-only target, which stays bound in its
// place. Switched off, frames go to the surface itself; switched on again, the target would hold an
// older frame, so the first frame through it is drawn whole.
TEST_F(FrameSkipTest, TheFrameTargetStandsForTheSurfaceAndNeverShowsAnOlderFrame) {
    Renderer* renderer = director->getRenderer();
    renderer->setFrameTargetUse(Renderer::FrameTargetUse::EveryFrame);
    step();
    ASSERT_NE(renderer->surfaceFramebuffer(), 0u) << "an offscreen surface draws through the target";
    EXPECT_EQ(static_cast<GLuint>(boundFramebuffer()), renderer->surfaceFramebuffer()) << "it stays bound after a frame";
    const auto throughTarget = wholeFrame(kWidth, kHeight);

    renderer->setFrameTargetUse(Renderer::FrameTargetUse::Off);
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Full);
    EXPECT_EQ(boundFramebuffer(), 0) << "off, frames go to the surface";
    EXPECT_EQ(renderer->surfaceFramebuffer(), 0u) << "and the target is let go";
    const curiola::test::FrameDifference offTarget = curiola::test::compareFrames(wholeFrame(kWidth, kHeight), throughTarget);
    EXPECT_TRUE(offTarget.sameSize);
    EXPECT_LE(offTarget.most, 1) << offTarget.pixels << " pixels differ";

    sprites[0]->setPosition(40, 40);
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Partial);
    renderer->setFrameTargetUse(Renderer::FrameTargetUse::EveryFrame);
    sprites[1]->setPosition(sprites[1]->getPosition() + Vec2(3, 2));
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Full) << "a new target holds no frame";
    const auto afterMoves = wholeFrame(kWidth, kHeight);
    EXPECT_TRUE(afterMoves == redrawnFrame()) << "a frame through the target shows both moves";

    // Back from the target to the surface, which still holds the frame from before.
    renderer->setFrameTargetUse(Renderer::FrameTargetUse::Off);
    sprites[2]->setPosition(sprites[2]->getPosition() + Vec2(2, 3));
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Full) << "the surface holds an older frame";
    EXPECT_TRUE(wholeFrame(kWidth, kHeight) == redrawnFrame()) << "a frame back on the surface shows every move";
    renderer->setFrameTargetUse(Renderer::FrameTargetUse::WhileBusy);
}

// By default the target is made only while frames fill much of the surface (a game where much of
// the screen moves) and let go once they have rested a while: its memory is spent where it buys
// speed.
TEST_F(FrameSkipTest, TheFrameTargetIsMadeWhileFramesAreBusyAndLetGoAtRest) {
    Renderer* renderer = director->getRenderer();
    renderer->setFrameTargetUse(Renderer::FrameTargetUse::WhileBusy);  // the default
    ASSERT_EQ(renderer->surfaceFramebuffer(), 0u) << "a still scene draws into the surface";
    Sprite* cover = Sprite::createWithTexture(texture);
    cover->setScale(24.0f);  // the 4 x 4 quadrants over the whole frame
    cover->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(cover, -1);
    for (int i = 0; i < Renderer::kBusyFrames; ++i) {
        cover->setPosition(cover->getPosition() + Vec2(i % 2 ? 1.0f : -1.0f, 0.0f));
        step();
    }
    EXPECT_EQ(renderer->surfaceFramebuffer(), 0u) << "busy for fewer frames than it takes";
    cover->setPosition(cover->getPosition() + Vec2(1.0f, 0.0f));
    step();
    ASSERT_NE(renderer->surfaceFramebuffer(), 0u) << "busy frames go through the target";
    EXPECT_EQ(lastDraw(), FrameDraw::Full);
    EXPECT_TRUE(wholeFrame(kWidth, kHeight) == redrawnFrame());

    // At rest: still frames, and small changes, until the target is let go.
    for (int i = 0; i < Renderer::kQuietFrames; ++i) {
        if (i % 50 == 0) sprites[0]->setPosition(sprites[0]->getPosition() + Vec2(1.0f, 0.0f));
        step();
        if (i == Renderer::kQuietFrames - 2) {
            EXPECT_NE(renderer->surfaceFramebuffer(), 0u) << "rested for fewer frames than it takes";
        }
    }
    sprites[1]->setPosition(sprites[1]->getPosition() + Vec2(0.0f, 2.0f));
    step();
    EXPECT_EQ(renderer->surfaceFramebuffer(), 0u) << "let go at rest";
    EXPECT_EQ(boundFramebuffer(), 0);
    EXPECT_EQ(lastDraw(), FrameDraw::Full) << "the surface holds the frame from before the target";
    EXPECT_TRUE(wholeFrame(kWidth, kHeight) == redrawnFrame()) << "the frame back on the surface is the scene's";
}

TEST_F(FrameSkipTest, OffByDefaultAndAfterReset) {
    director->setDrawingSkipped(true);
    director->reset();
    EXPECT_FALSE(director->isSkipUnchangedFrames());
    EXPECT_FALSE(director->isDrawingSkipped());
    SetUp();  // a fresh view and scene, tracking turned on again by the fixture
    director->setSkipUnchangedFrames(false);
    step();
    EXPECT_EQ(lastDraw(), FrameDraw::Full);
    EXPECT_TRUE(director->wasLastFrameDrawn());
}

}  // namespace
