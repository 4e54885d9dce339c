// How long pictures stay in memory: a scene that leaves takes the textures only the cache still
// holds with it, and a finished sequence of file frames keeps the pixels of the frame left on show
// only, decoding the others again when they are drawn again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

using namespace cocos2d;
using curiola::test::OffscreenTest;

namespace {

class TextureLifetimeTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        dir = curiola::test::makeTempDir("textures");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        OffscreenTest::TearDown();
        TextureCache::getInstance()->removeAllTextures();
        std::filesystem::remove_all(dir);
    }

    // A solid 8 x 8 picture file of that colour.
    std::string picture(const std::string& name, const Color4B& c) {
        std::vector<unsigned char> px;
        for (int i = 0; i < 64; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
        const std::string path = dir + "/" + name;
        EXPECT_TRUE(curiola::test::writePng(path, px, 8, 8));
        return path;
    }

    std::string dir;
};

TEST_F(TextureLifetimeTest, ASceneThatLeavesTakesThePicturesOnlyTheCacheHoldsWithIt) {
    TextureCache* cache = TextureCache::getInstance();
    const std::string leaving = picture("leaving.png", Color4B::RED);
    const std::string staying = picture("staying.png", Color4B::GREEN);
    const std::string held = picture("held.png", Color4B::BLUE);
    scene->addChild(Sprite::create(leaving));
    scene->addChild(Sprite::create(staying));
    Texture2D* kept = cache->addImage(held);
    ASSERT_NE(kept, nullptr);
    kept->retain();  // someone outside the scenes holds this one
    step();

    Scene* next = Scene::create();
    Sprite* shown = Sprite::create(staying);
    shown->setPosition(20, 20);
    next->addChild(shown);
    director->replaceScene(next);
    step();

    EXPECT_EQ(cache->getTextureForKey(leaving), nullptr) << "only the cache held it after its scene left";
    EXPECT_EQ(cache->getTextureForKey(staying), shown->getTexture()) << "the new scene shows it";
    EXPECT_EQ(cache->getTextureForKey(held), kept) << "held outside the scenes";
    EXPECT_TRUE(curiola::test::rgbNear(pixel(20, 20), Color3B::GREEN));
    kept->release();
}

TEST_F(TextureLifetimeTest, AFinishedSequenceKeepsOnlyTheFrameOnShowAndDecodesTheOthersWhenDrawnAgain) {
    const Color4B colours[] = {Color4B::RED, Color4B::GREEN, Color4B::BLUE};
    std::vector<Texture2D*> frames;
    Animation* animation = Animation::create();
    for (int i = 0; i < 3; ++i) {
        animation->addSpriteFrameWithFile(picture("frame" + std::to_string(i) + ".png", colours[i]));
        frames.push_back(animation->getFrames().back()->getSpriteFrame()->getTexture());
        frames.back()->retain();
    }
    animation->setDelayPerUnit(1.0f / 60.0f);
    Sprite* boy = Sprite::create();
    boy->setPosition(20, 20);
    scene->addChild(boy);
    boy->runAction(Animate::create(animation));
    step(6);  // every frame shown once, the last one stays

    ASSERT_EQ(boy->getTexture(), frames[2]);
    EXPECT_TRUE(frames[0]->isDeferred());
    EXPECT_TRUE(frames[1]->isDeferred());
    EXPECT_FALSE(frames[2]->isDeferred());
    EXPECT_TRUE(curiola::test::rgbNear(pixel(20, 20), Color3B::BLUE));

    // Shown again, a frame comes back from its file.
    boy->setTexture(frames[0]);
    step();
    EXPECT_FALSE(frames[0]->isDeferred());
    EXPECT_TRUE(curiola::test::rgbNear(pixel(20, 20), Color3B::RED));
    for (Texture2D* t : frames) t->release();
}

}  // namespace
