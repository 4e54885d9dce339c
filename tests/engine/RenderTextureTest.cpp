// Render textures: passes drawn at once into the framebuffer, masking and erasing blends, read-back
// and how the canvas shows on screen.

#include <GLES2/gl2.h>

#include <filesystem>

#include "RenderTestSupport.h"

using namespace cocos2d;
using curiola::test::colorNear;
using curiola::test::OffscreenTest;
using curiola::test::rgbNear;

namespace {

// A solid quad of `size` points at `pos` (centre) in the given colour; autoreleased, in no scene.
Sprite* solidSprite(const Color4B& color, const Size& size, const Vec2& pos) {
    Sprite* s = Sprite::createWithTexture(curiola::test::makeSolidTexture(color));
    s->setScale(size.width / 2.0f, size.height / 2.0f);
    s->setPosition(pos);
    return s;
}

// Pixel (column, row) of an image with rows top first.
Color4B imagePixel(Image* img, int column, int row) {
    const unsigned char* p = img->getData() + (static_cast<size_t>(row) * img->getWidth() + column) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

class RenderTextureTest : public OffscreenTest {
protected:
    Image* readBack(RenderTexture* rt) {
        Image* img = rt->newImage(true);
        images.push_back(img);
        return img;
    }
    void TearDown() override {
        for (Image* img : images) img->release();
        OffscreenTest::TearDown();
    }
    std::vector<Image*> images;
};

}  // namespace

TEST_F(RenderTextureTest, NewCanvasIsTransparentAndEmptyPassesChangeNothing) {
    RenderTexture* rt = RenderTexture::create(16, 8);
    ASSERT_NE(rt, nullptr);
    Image* img = readBack(rt);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getWidth(), 16);
    EXPECT_EQ(img->getHeight(), 8);
    EXPECT_TRUE(img->hasAlpha());
    for (ssize_t i = 0; i < img->getDataLen(); ++i) ASSERT_EQ(img->getData()[i], 0) << "byte " << i;

    rt->clear(0, 1, 0, 1);
    rt->begin();
    rt->end();
    director->getRenderer()->render();  // nothing left to draw for the pass
    EXPECT_TRUE(colorNear(imagePixel(readBack(rt), 3, 3), Color4B(0, 255, 0, 255)));
}

TEST_F(RenderTextureTest, VisitDrawsWithTheNodesOwnTransformFromTheBottomLeftCorner) {
    // The sprite's parent is elsewhere on screen and invisible: neither matters inside a pass.
    Node* farParent = Node::create();
    farParent->setPosition(500, 500);
    farParent->setVisible(false);
    scene->addChild(farParent);
    Sprite* blue = solidSprite(Color4B(0, 0, 255, 255), Size(4, 4), Vec2(2, 30));  // top-left corner
    farParent->addChild(blue);

    RenderTexture* rt = RenderTexture::create(32, 32);
    rt->begin();
    blue->visit();
    rt->end();

    Image* img = readBack(rt);
    // Rows top first: the square drawn at y 28..32 is in rows 0..3.
    EXPECT_TRUE(colorNear(imagePixel(img, 1, 1), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(imagePixel(img, 1, 30), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(colorNear(imagePixel(img, 10, 1), Color4B(0, 0, 0, 0)));
}

TEST_F(RenderTextureTest, OneSpriteVisitedAtSeveralPointsLeavesSeveralStamps) {
    Sprite* brush = solidSprite(Color4B(255, 0, 0, 255), Size(2, 2), Vec2::ZERO);
    brush->retain();
    RenderTexture* rt = RenderTexture::create(32, 8);
    const int xs[] = {3, 11, 19, 27};
    rt->begin();
    for (int x : xs) {
        brush->setPosition(static_cast<float>(x), 4.0f);
        brush->visit();
    }
    rt->end();
    director->getRenderer()->render();
    brush->release();

    Image* img = readBack(rt);
    for (int x : xs) EXPECT_TRUE(colorNear(imagePixel(img, x, 4), Color4B(255, 0, 0, 255))) << "stamp at " << x;
    for (int x : {7, 15, 23}) EXPECT_TRUE(colorNear(imagePixel(img, x, 4), Color4B(0, 0, 0, 0))) << "gap at " << x;
}

TEST_F(RenderTextureTest, MaskingAndErasingBlendsRoundTrip) {
    // Mask: opaque on the left half of a 16x8 canvas, transparent on the right.
    Sprite* mask = solidSprite(Color4B(255, 255, 255, 255), Size(8, 8), Vec2(4, 4));
    mask->setBlendFunc({GL_ONE, GL_ZERO});
    Sprite* picture = solidSprite(Color4B(200, 40, 10, 255), Size(16, 8), Vec2(8, 4));
    picture->setBlendFunc({GL_DST_ALPHA, GL_ZERO});

    RenderTexture* cut = RenderTexture::create(16, 8);
    cut->beginWithClear(0, 0, 0, 0);
    mask->visit();
    picture->visit();
    cut->end();

    Image* img = readBack(cut);
    EXPECT_TRUE(colorNear(imagePixel(img, 2, 4), Color4B(200, 40, 10, 255)));  // kept under the mask
    EXPECT_TRUE(colorNear(imagePixel(img, 12, 4), Color4B(0, 0, 0, 0)));       // cut away

    // Eraser: cuts the brush's alpha out of an opaque white canvas.
    Sprite* eraser = solidSprite(Color4B(0, 0, 0, 255), Size(4, 4), Vec2(8, 4));
    eraser->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    RenderTexture* canvas = RenderTexture::create(16, 8);
    canvas->beginWithClear(1, 1, 1, 1);
    eraser->visit();
    canvas->end();

    img = readBack(canvas);
    EXPECT_TRUE(colorNear(imagePixel(img, 8, 4), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(colorNear(imagePixel(img, 1, 1), Color4B(255, 255, 255, 255)));

    // A half-transparent brush (premultiplied texture, alpha 128) erases half.
    auto* halfPx = new Image();
    const unsigned char half[4] = {128, 128, 128, 128};
    ASSERT_TRUE(halfPx->initWithRawData(half, 4, 1, 1, 8, true));
    auto* halfTex = new Texture2D();
    ASSERT_TRUE(halfTex->initWithImage(halfPx));
    halfPx->release();
    Sprite* soft = Sprite::createWithTexture(halfTex);
    halfTex->release();
    soft->setScale(4.0f);
    soft->setPosition(3, 4);
    soft->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    canvas->begin();
    soft->visit();
    canvas->end();
    img = readBack(canvas);
    EXPECT_TRUE(colorNear(imagePixel(img, 3, 4), Color4B(127, 127, 127, 127), 2));
}

TEST_F(RenderTextureTest, CanvasShowsUprightCentredOnItsPosition) {
    // Canvas 32x16: red bottom half, green top half; placed at (w/2, h/2) inside a node at (20, 10).
    RenderTexture* rt = RenderTexture::create(32, 16);
    rt->begin();
    solidSprite(Color4B(255, 0, 0, 255), Size(32, 8), Vec2(16, 4))->visit();
    solidSprite(Color4B(0, 255, 0, 255), Size(32, 8), Vec2(16, 12))->visit();
    rt->end();

    Node* holder = Node::create();
    holder->setContentSize(Size(32, 16));
    holder->setPosition(20, 10);
    scene->addChild(holder);
    rt->setPosition(16, 8);
    holder->addChild(rt, 2);
    EXPECT_EQ(rt->getChildrenCount(), 0);  // the sprite is not a child
    step();

    EXPECT_TRUE(rgbNear(pixel(22, 12), Color3B(255, 0, 0)));
    EXPECT_TRUE(rgbNear(pixel(50, 23), Color3B(0, 255, 0)));
    EXPECT_TRUE(rgbNear(pixel(18, 12), Color3B(0, 0, 0)));  // left of the canvas
    EXPECT_TRUE(rgbNear(pixel(22, 27), Color3B(0, 0, 0)));  // above it

    rt->getSprite()->setOpacity(0);
    step();
    EXPECT_TRUE(rgbNear(pixel(22, 12), Color3B(0, 0, 0)));
}

TEST_F(RenderTextureTest, TextureRegionsCountRowsFromTheBottomAndOutliveTheCanvas) {
    Texture2D* texture = nullptr;
    {
        RenderTexture* rt = RenderTexture::create(8, 16);
        rt->begin();
        solidSprite(Color4B(255, 0, 0, 255), Size(8, 8), Vec2(4, 4))->visit();   // drawn at the bottom
        solidSprite(Color4B(0, 0, 255, 255), Size(8, 8), Vec2(4, 12))->visit();  // drawn at the top
        rt->end();
        texture = rt->getSprite()->getTexture();
        texture->retain();
    }
    director->getRenderer()->render();
    PoolManager::getInstance()->getCurrentPool()->clear();  // the canvas is gone

    // Rect (0, 0, 8, 8) is the part drawn at the bottom; shown as is it is upside down, and a
    // vertical flip puts it right. Both halves fit in one frame: red region left, both halves right.
    Sprite* region = Sprite::createWithTexture(texture, Rect(0, 0, 8, 16));
    texture->release();
    region->setScale(2.0f);
    region->setPosition(48, 32);
    scene->addChild(region);
    step();
    EXPECT_TRUE(rgbNear(pixel(48, 40), Color3B(255, 0, 0)));  // upper half shows the bottom drawing
    EXPECT_TRUE(rgbNear(pixel(48, 24), Color3B(0, 0, 255)));
    region->setFlippedY(true);
    step();
    EXPECT_TRUE(rgbNear(pixel(48, 40), Color3B(0, 0, 255)));
    EXPECT_TRUE(rgbNear(pixel(48, 24), Color3B(255, 0, 0)));
}

TEST_F(RenderTextureTest, SaveToFileWritesTheCanvasAsPng) {
    const std::string dir = curiola::test::makeTempDir("rtsave");
    ASSERT_FALSE(dir.empty());
    RenderTexture* rt = RenderTexture::create(6, 4);
    rt->beginWithClear(0, 0, 1, 1);
    solidSprite(Color4B(255, 255, 0, 255), Size(2, 2), Vec2(1, 3))->visit();  // top-left corner
    rt->end();

    std::string written;
    const std::string path = dir + "/canvas.png";
    ASSERT_TRUE(rt->saveToFile(path, true, [&](RenderTexture*, const std::string& p) { written = p; }));
    EXPECT_EQ(written, path);

    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path));
    EXPECT_EQ(loaded.getWidth(), 6);
    EXPECT_EQ(loaded.getHeight(), 4);
    EXPECT_TRUE(colorNear(imagePixel(&loaded, 0, 0), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(colorNear(imagePixel(&loaded, 5, 3), Color4B(0, 0, 255, 255)));
    std::filesystem::remove_all(dir);
}

TEST(MediaWithoutGLTest, EveryMediaNodeRunsOnTheGLFreeView) {
    // Headless tests of the upper layers build these nodes with no GL at all.
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(GLViewNull::create(320, 240));
    director->setFixedDeltaTime(1.0f / 60.0f);
    Scene* scene = Scene::create();
    director->runWithScene(scene);

    Label* label = Label::createWithSystemFont("no GL here", "Arial", 20, Size(60, 0));
    scene->addChild(label);
    DrawNode* draw = DrawNode::create();
    draw->drawDot(Vec2(10, 10), 5, Color4F::RED);
    scene->addChild(draw);
    ParticleFlower* flower = ParticleFlower::createWithTotalParticles(50);
    scene->addChild(flower);
    RenderTexture* rt = RenderTexture::create(32, 16);
    ASSERT_NE(rt, nullptr);
    scene->addChild(rt);
    for (int i = 0; i < 10; ++i) director->mainLoop();
    EXPECT_GT(flower->getParticleCount(), 0);
    EXPECT_GE(label->getStringNumLines(), 2);

    rt->beginWithClear(1, 0, 0, 1);
    label->visit();
    draw->visit();
    rt->end();
    director->getRenderer()->render();
    Image* img = rt->newImage();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->getWidth(), 32);
    EXPECT_EQ(img->getHeight(), 16);
    img->release();
    director->reset();
}
