// Sprite creation, texture handling and re-initialisation, and the texture cache. These run without
// a GL context: textures keep their sizes and flags, which is what the checks read.

#include <chrono>
#include <thread>

#include "RenderTestSupport.h"

using namespace cocos2d;

namespace {

// Picture files in a fresh search path: "quad.png" (4x4 quadrants, with alpha, one half-transparent
// pixel) and "wide.png" (8x2, opaque, no alpha channel).
class SpriteFilesTest : public ::testing::Test {
protected:
    // Builds the same stage for each test: a running scene that has already had one frame, two
    // picture files in a new directory, and the log sink. The sink goes in last, so logLines holds
    // only what the test body causes and the checks can count exact lines.
    void SetUp() override {
        director = Director::getInstance();
        director->reset();
        director->setFixedDeltaTime(1.0f / 60.0f);
        director->runWithScene(Scene::create());
        director->mainLoop();
        dir = curiola::test::makeTempDir("sprite");
        auto quad = curiola::test::quadrantPixels();
        // Byte 3 is the alpha of the first RGBA pixel.
        quad[3] = 128;  // top-left pixel half transparent
        ASSERT_TRUE(curiola::test::writePng(dir + "/quad.png", quad, 4, 4));
        std::vector<unsigned char> wide(8 * 2 * 4, 200);
        auto* image = new Image();
        ASSERT_TRUE(image->initWithRawData(wide.data(), static_cast<ssize_t>(wide.size()), 8, 2, 8, false));
        // The fill value 200 also lands in the alpha bytes. Passing true asks for an RGB file,
        // which drops them, so the decoder later finds no alpha channel.
        ASSERT_TRUE(image->saveToFile(dir + "/wide.png", true));
        image->release();
        // True puts the directory at the front of the search path, so short names such as
        // "quad.png" resolve here first.
        FileUtils::getInstance()->addSearchPath(dir, true);
        // The sink captures this fixture, so TearDown has to take it out before the fixture is
        // destroyed.
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    // Undoes SetUp and cuts the links to the finished test. Async callbacks capture locals of the
    // test body by reference, so they are unbound before anything else can step the scheduler.
    void TearDown() override {
        setLogSink(nullptr);
        TextureCache::getInstance()->unbindAllImageAsync();
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->setSearchPaths({});
        // Resolved paths are cached by short name. Without the purge, "quad.png" in the next test
        // could still resolve to this test's directory.
        FileUtils::getInstance()->purgeCachedEntries();
        director->reset();
    }

    // Steps frames until `done` holds; the worker thread needs real time, so a bounded number of
    // short waits (the test never asserts on durations).
    template <typename Pred>
    bool stepUntil(Pred done) {
        // The predicate is checked before each frame, so a condition that already holds costs no
        // frame. After 4000 rounds, at least four seconds of sleeping, the loop gives up and the
        // caller's ASSERT_TRUE fails instead of hanging.
        for (int i = 0; i < 4000 && !done(); ++i) {
            director->mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Evaluated once more here, so a predicate must tolerate repeated calls.
        return done();
    }

    Director* director = nullptr;
    std::string dir;
    // Filled by the log sink. Tests clear it between steps so that each count starts at zero.
    std::vector<std::string> logLines;
};

}  // namespace

// Runs the ways to create a sprite through one table and checks that the content size equals the
// rect's size, the anchor is the centre, and the blend function matches the texture's alpha form.
TEST_F(SpriteFilesTest, CreateFormsSetRectSizeAnchorAndBlend) {
    struct Case {
        const char* name;
        Sprite* sprite;
        Rect rect;
        BlendFunc blend;
    };
    Texture2D* straight = curiola::test::makeSolidTexture(Color4B::WHITE, 3, 5);
    // The checks after the loop pick rows by index (0 file, 2 opaque file, 6 empty), so a new row
    // belongs at the end or those indices must change.
    const Case cases[] = {
        {"file", Sprite::create("quad.png"), Rect(0, 0, 4, 4), BlendFunc::ALPHA_PREMULTIPLIED},
        {"file + rect", Sprite::create("quad.png", Rect(2, 0, 2, 3)), Rect(2, 0, 2, 3), BlendFunc::ALPHA_PREMULTIPLIED},
        {"opaque file", Sprite::create("wide.png"), Rect(0, 0, 8, 2), BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"straight texture", Sprite::createWithTexture(straight), Rect(0, 0, 3, 5), BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"texture + rect", Sprite::createWithTexture(straight, Rect(1, 1, 2, 2)), Rect(1, 1, 2, 2),
         BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {"frame", Sprite::createWithSpriteFrame(SpriteFrame::create("quad.png", Rect(0, 0, 2, 4))), Rect(0, 0, 2, 4),
         BlendFunc::ALPHA_PREMULTIPLIED},
        {"empty", Sprite::create(), Rect(0, 0, 0, 0), BlendFunc::ALPHA_NON_PREMULTIPLIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.sprite, nullptr);
        // Holds for the "empty" row too: a sprite without a picture still has a texture.
        ASSERT_NE(c.sprite->getTexture(), nullptr);
        EXPECT_EQ(c.sprite->getTextureRect(), c.rect);
        EXPECT_EQ(c.sprite->getContentSize(), c.rect.size);
        EXPECT_EQ(c.sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(c.sprite->getBlendFunc(), c.blend);
    }
    EXPECT_TRUE(logLines.empty());
    // The opaque file decodes without alpha; the file with alpha is premultiplied.
    EXPECT_FALSE(cases[2].sprite->getTexture()->hasPremultipliedAlpha());
    EXPECT_TRUE(cases[0].sprite->getTexture()->hasPremultipliedAlpha());
    // The empty sprite borrows the cache's shared white texture, while its rect stays 0 x 0.
    EXPECT_EQ(cases[6].sprite->getTexture(), TextureCache::getInstance()->getWhiteTexture());
}

// Covers three failures: create with a missing file, re-initialising an existing sprite with one,
// and a file that exists but does not decode. Each must report exactly one line, neither silent
// nor repeated.
TEST_F(SpriteFilesTest, MissingFileGivesNullOrFalseWithOneLogLine) {
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(logLines.size(), 1u);

    logLines.clear();
    Sprite* sprite = Sprite::create();
    EXPECT_FALSE(sprite->initWithFile("missing.png"));
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_NE(sprite->getTexture(), nullptr);  // still an empty, drawable sprite
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);

    logLines.clear();
    std::vector<unsigned char> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    // The file is really there, so the lookup succeeds and the failure comes from decoding its
    // nine bytes of text.
    FileUtils::getInstance()->writeStringToFile(std::string(junk.begin(), junk.end()), dir + "/corrupt.png");
    EXPECT_EQ(Sprite::create("corrupt.png"), nullptr);
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(SpriteFilesTest, SetTextureByPathResetsTheRectButByObjectKeepsIt) {
    // Starts on a 2 x 2 part, so that a rect left over from before differs from the full 8 x 2 of
    // "wide.png".
    Sprite* sprite = Sprite::create("quad.png", Rect(0, 0, 2, 2));
    sprite->setTexture("wide.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 8, 2));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 2));

    Texture2D* quad = TextureCache::getInstance()->addImage("quad.png");
    sprite->setTexture(quad);
    EXPECT_EQ(sprite->getTexture(), quad);
    // The texture is now 4 x 4 but the rect is still 8 x 2: setting a texture object leaves it to
    // the caller to set a fitting rect.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 8, 2));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED) << "blend follows the new texture";
}

// Re-initialising a sprite in place replaces what belongs to the picture and leaves what belongs
// to the node. Every value is first moved off its default, so that kept and reset can be told
// apart.
TEST_F(SpriteFilesTest, ReinitKeepsNodeStateAndResetsSpriteState) {
    Sprite* sprite = Sprite::create("quad.png", Rect(0, 0, 2, 2));
    director->getRunningScene()->addChild(sprite);
    sprite->setPosition(12, 34);
    sprite->setScale(2.0f, 3.0f);
    sprite->setRotation(30.0f);
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setOpacity(99);
    sprite->setTag(7);
    sprite->addChild(Node::create());
    // No frame runs before the checks, so the action has not moved the sprite: the position is
    // still (12, 34) and the action still counts as running.
    sprite->runAction(MoveBy::create(10.0f, Vec2(1, 0)));
    // From here on the values are those initFromFile-style re-initialisation must put back:
    // anchor, flips and blend function.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    sprite->setBlendFunc(BlendFunc::ADDITIVE);

    ASSERT_TRUE(sprite->initWithFile("wide.png"));

    EXPECT_EQ(sprite->getPosition(), Vec2(12, 34));
    EXPECT_EQ(sprite->getScaleX(), 2.0f);
    EXPECT_EQ(sprite->getScaleY(), 3.0f);
    EXPECT_EQ(sprite->getRotation(), 30.0f);
    EXPECT_EQ(sprite->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(sprite->getOpacity(), 99);
    EXPECT_EQ(sprite->getTag(), 7);
    EXPECT_EQ(sprite->getChildrenCount(), 1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);

    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 8, 2));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 2));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    // ADDITIVE is not merely dropped: the new value follows from "wide.png", which has no
    // premultiplied alpha.
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

// Opacity 128 must reach the alpha of all four corners, and scale the colour as well when the
// texture is premultiplied: 100 * 128 / 255 is about 50 and 50 * 128 / 255 about 25. Otherwise the
// colour stays (100, 50, 0).
TEST_F(SpriteFilesTest, VertexColoursCarryDisplayedColourAndOpacity) {
    struct Case {
        bool premultiplied;
        Color4B expected;
    };
    for (const Case& c : {Case{true, Color4B(50, 25, 0, 128)}, Case{false, Color4B(100, 50, 0, 128)}}) {
        Texture2D* texture = curiola::test::makeSolidTexture(Color4B::WHITE);
        // Set before the sprite is created, so the sprite sees the flag from the start.
        texture->setPremultipliedAlpha(c.premultiplied);
        Sprite* sprite = Sprite::createWithTexture(texture);
        Node* parent = Node::create();
        // Without this the parent's opacity would stop at the parent and the sprite's vertices
        // would keep alpha 255.
        parent->setCascadeOpacityEnabled(true);
        parent->addChild(sprite);
        sprite->setColor(Color3B(100, 50, 0));
        parent->setOpacity(128);  // reaches the sprite through the cascade
        const V3F_C4B_T2F_Quad& quad = sprite->getQuad();
        for (const V3F_C4B_T2F* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            // The tolerance of 1 leaves room for rounding in the multiplication.
            EXPECT_TRUE(curiola::test::colorNear(v->colors, c.expected, 1)) << "premultiplied " << c.premultiplied;
        }
    }
}

// The short name and the full path must lead to one cache entry. Removal then gives up the cache's
// reference, while a sprite that still shows the texture keeps it alive.
TEST_F(SpriteFilesTest, CacheKeysByFullPathAndRemovalSparesLiveSprites) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* byName = cache->addImage("quad.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(cache->addImage(dir + "/quad.png"), byName);
    EXPECT_EQ(cache->getTextureForKey("quad.png"), byName);
    EXPECT_EQ(cache->getTextureForKey(dir + "/quad.png"), byName);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);

    Sprite* sprite = Sprite::create("quad.png");
    // The test's own reference, given back by the release at the end.
    sprite->retain();
    EXPECT_EQ(sprite->getTexture(), byName);
    cache->removeTextureForKey("quad.png");
    EXPECT_EQ(cache->getTextureForKey("quad.png"), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 4) << "the sprite's texture is still alive";
    Texture2D* reloaded = cache->addImage("quad.png");
    // The sprite still holds the old texture, so its address cannot have been reused and a
    // different pointer proves a real reload.
    EXPECT_NE(reloaded, byName);

    // The white texture is outside the count: it survives removeAllTextures as the same object
    // although getTextureCount returns 0.
    Texture2D* white = cache->getWhiteTexture();
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(cache->getWhiteTexture(), white);
    EXPECT_EQ(sprite->getTexture()->getPixelsHigh(), 4);
    sprite->release();
}

TEST_F(SpriteFilesTest, AsyncLoadsFinishOnTheRenderThread) {
    TextureCache* cache = TextureCache::getInstance();
    // The test thread steps the director, so it is the render thread here.
    const auto renderThread = std::this_thread::get_id();
    int calls = 0;
    Texture2D* delivered = nullptr;
    std::thread::id callbackThread;
    // The callback writes to locals by reference, so the test waits for it before going on.
    cache->addImageAsync("quad.png", [&](Texture2D* t) {
        ++calls;
        delivered = t;
        callbackThread = std::this_thread::get_id();
    });
    EXPECT_EQ(calls, 0) << "never synchronous";
    ASSERT_TRUE(stepUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, renderThread);
    ASSERT_NE(delivered, nullptr);
    // The finished load is in the cache: a synchronous request gets the same object.
    EXPECT_EQ(cache->addImage("quad.png"), delivered);

    // Already cached: still answered through the scheduler, with the cached texture.
    Texture2D* again = nullptr;
    cache->addImageAsync("quad.png", [&](Texture2D* t) { again = t; });
    EXPECT_EQ(again, nullptr);
    ASSERT_TRUE(stepUntil([&] { return again != nullptr; }));
    EXPECT_EQ(again, delivered);

    // A missing file answers null.
    bool missingCalled = false;
    // Starts non-null, so a null afterwards can only have been written by the callback.
    Texture2D* missing = delivered;
    cache->addImageAsync("missing.png", [&](Texture2D* t) {
        missingCalled = true;
        missing = t;
    });
    ASSERT_TRUE(stepUntil([&] { return missingCalled; }));
    EXPECT_EQ(missing, nullptr);
}

// Unbinding cancels the notification, not the load. With no callback to wait for, the test polls
// the cache until the texture appears.
TEST_F(SpriteFilesTest, UnbindAllImageAsyncDropsCallbacksButLoadsStillLand) {
    TextureCache* cache = TextureCache::getInstance();
    bool called = false;
    cache->addImageAsync("wide.png", [&](Texture2D*) { called = true; });
    cache->unbindAllImageAsync();
    ASSERT_TRUE(stepUntil([&] { return cache->getTextureForKey("wide.png") != nullptr; }));
    // One more frame gives a late callback the chance to show itself.
    director->mainLoop();
    EXPECT_FALSE(called);
}

TEST_F(SpriteFilesTest, ContentScaleFactorTurnsTexturePixelsIntoPoints) {
    director->setContentScaleFactor(2.0f);
    Sprite* whole = Sprite::create("quad.png");
    // The 4 x 4 texels at two texels per point make 2 x 2 points.
    EXPECT_EQ(whole->getContentSize(), Size(2, 2));
    // Rect in points: (1, 0, 1, 1) is texels (2, 0)..(4, 2), the top-right quadrant.
    Sprite* part = Sprite::create("quad.png", Rect(1, 0, 1, 1));
    EXPECT_EQ(part->getContentSize(), Size(1, 1));
    // Texture coordinates are texels over the texture size: u runs from 2 / 4 to 4 / 4, v from 0 /
    // 4 to 2 / 4 with 0 at the top. Vertices stay in points with y upwards, so the top-right
    // corner is (1, 1).
    const V3F_C4B_T2F_Quad& q = part->getQuad();
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0.0f);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, 1.0f);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 0.5f);
    EXPECT_FLOAT_EQ(q.tr.vertices.x, 1.0f);
    EXPECT_FLOAT_EQ(q.tr.vertices.y, 1.0f);
}
