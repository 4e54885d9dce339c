// Animate: frame order, timing, loops, restoring the original frame, and Animate inside Repeat and
// RepeatForever, stepped with explicit dt on a private action manager.

#include <filesystem>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "RenderTestSupport.h"

using namespace cocos2d;

namespace {

class AnimateTest : public curiola::test::ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        // Frame i is a texture (i + 2) pixels square, so the content size also names the frame.
        for (int i = 0; i < 3; ++i) {
            Texture2D* t = curiola::test::makeSolidTexture(Color4B(static_cast<uint8_t>(80 * i), 0, 0, 255), i + 2, i + 2);
            t->retain();
            textures.push_back(t);
        }
        original = curiola::test::makeSolidTexture(Color4B::WHITE, 9, 9);
        original->retain();
        sprite = Sprite::createWithTexture(original);
        sprite->setActionManager(manager);
        sprite->retain();
        owned.push_back(sprite);
    }
    void TearDown() override {
        manager->removeAllActions();  // running actions hold their targets, which hold the manager
        ActionTest::TearDown();
        for (Texture2D* t : textures) t->release();
        original->release();
    }

    Animation* animation(const std::vector<int>& order, float delay) {
        Animation* a = Animation::create();
        for (int i : order) {
            const float s = static_cast<float>(i + 2);
            a->addSpriteFrame(SpriteFrame::createWithTexture(textures[static_cast<size_t>(i)], Rect(0, 0, s, s)));
        }
        a->setDelayPerUnit(delay);
        return a;
    }

    // Index of the frame shown, -1 for the original picture, -2 for anything else.
    int shown() const {
        for (size_t i = 0; i < textures.size(); ++i) {
            if (sprite->getTexture() == textures[i]) {
                EXPECT_EQ(sprite->getContentSize().width, static_cast<float>(i + 2));
                return static_cast<int>(i);
            }
        }
        return sprite->getTexture() == original ? -1 : -2;
    }

    // Frame shown after each of `steps` steps of dt.
    std::vector<int> record(int steps, float dt) {
        std::vector<int> seen;
        for (int i = 0; i < steps; ++i) {
            step(dt);
            seen.push_back(shown());
        }
        return seen;
    }

    std::vector<Texture2D*> textures;
    Texture2D* original = nullptr;
    Sprite* sprite = nullptr;
};

}  // namespace

TEST_F(AnimateTest, ShowsFramesInOrderWithRepeatsAndRestoresOnlyWhenAsked) {
    struct Case {
        bool restore;
        int last;  // shown once the action is over
    };
    for (const Case& c : {Case{true, -1}, Case{false, 1}}) {
        SCOPED_TRACE(c.restore ? "restore" : "keep last");
        Animation* a = animation({0, 2, 1, 2, 1}, 0.1f);
        a->setRestoreOriginalFrame(c.restore);
        sprite->setTexture(original);
        sprite->setTextureRect(Rect(0, 0, 9, 9));
        Animate* animate = Animate::create(a);
        EXPECT_FLOAT_EQ(animate->getDuration(), 0.5f);
        run(animate, sprite);

        // Steps of 0.04 s from t ~ 0: frames change at 0.1, 0.2, 0.3 and 0.4 s.
        const std::vector<int> expected = {0, 0, 0, 2, 2, 1, 1, 1, 2, 2, 1, 1, 1};
        EXPECT_EQ(record(13, 0.04f), expected);  // t = 0.48
        EXPECT_FALSE(animate->isDone());
        step(0.04f);
        EXPECT_EQ(shown(), c.last);
        EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(sprite), 0);
    }
}

TEST_F(AnimateTest, AnimationLoopsRepeatTheFramesAndCountInTheDuration) {
    Animation* a = animation({0, 1}, 0.1f);
    a->setLoops(3);
    Animate* animate = Animate::create(a);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    run(animate, sprite);
    const std::vector<int> expected = {0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1};
    EXPECT_EQ(record(14, 0.045f), expected);  // t = 0.585
    step(0.045f);
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(shown(), 1);

    // The largest loop count the app uses keeps exact frame timing far into the run.
    Animation* endless = animation({0, 1, 2}, 0.1f);
    endless->setLoops(2147483647u);
    Animate* longRun = Animate::create(endless);
    EXPECT_NEAR(longRun->getDuration(), 0.3 * 2147483647.0, 1e3);
    run(longRun, sprite);
    step(0.0f);
    for (int pass = 0; pass < 200; ++pass) {
        step(0.125f);  // 0.125 s per step never lands on a frame boundary
    }
    // 200 steps = 25 s = 83 passes + 0.1 s (the 2nd frame starts at 0.1 s into the pass).
    EXPECT_EQ(shown(), 1);
    EXPECT_FALSE(longRun->isDone());
}

TEST_F(AnimateTest, InsideRepeatEachPassEndsOnTheOriginalAndLoopsAreExact) {
    Animation* a = animation({0, 1}, 0.1f);
    a->setRestoreOriginalFrame(true);
    Repeat* repeat = Repeat::create(Animate::create(a), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.6f);
    run(repeat, sprite);
    std::vector<int> seen = record(14, 0.045f);  // t = 0.585
    const std::vector<int> expected = {0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(repeat->isDone());
    step(0.045f);
    EXPECT_TRUE(repeat->isDone());
    EXPECT_EQ(shown(), -1);

    // RepeatForever keeps the pace: after many passes the frame still follows t mod 0.2 s.
    sprite->stopAllActions();
    RepeatForever* forever = RepeatForever::create(Animate::create(a));
    run(forever, sprite);
    step(0.0f);
    int mismatches = 0;
    for (int i = 1; i <= 400; ++i) {
        step(0.03f);
        // Frame boundaries sit on multiples of 0.1 s; skip steps that land within 5 ms of one.
        const double t = i * 0.03;
        const double inPass = std::fmod(t, 0.2);
        if (std::fabs(inPass - 0.1) < 0.005 || inPass < 0.005 || inPass > 0.195) continue;
        if (shown() != (inPass < 0.1 ? 0 : 1)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_FALSE(forever->isDone());
}

TEST_F(AnimateTest, FramesFromFilesShareTexturesAndMissingFilesAreSkipped) {
    const std::string dir = curiola::test::makeTempDir("animate");
    ASSERT_FALSE(dir.empty());
    std::vector<unsigned char> px(4 * 3 * 4, 200);
    ASSERT_TRUE(curiola::test::writePng(dir + "/frame.png", px, 4, 3));

    std::vector<std::string> logLines;
    setLogSink([&](const std::string& line) { logLines.push_back(line); });
    Animation* a = Animation::create();
    a->addSpriteFrameWithFile(dir + "/frame.png");
    a->addSpriteFrameWithFile(dir + "/missing.png");
    a->addSpriteFrameWithFile(dir + "/frame.png");
    setLogSink(nullptr);

    ASSERT_EQ(a->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(a->getTotalDelayUnits(), 2.0f);
    EXPECT_EQ(a->getFrames()[0]->getSpriteFrame()->getTexture(), a->getFrames()[1]->getSpriteFrame()->getTexture());
    EXPECT_EQ(a->getFrames()[0]->getSpriteFrame()->getRect().size, Size(4, 3));
    EXPECT_FALSE(logLines.empty());
    EXPECT_LE(logLines.size(), 2u);  // the file lookup and the animation may each say why

    a->setDelayPerUnit(0.05f);
    run(Animate::create(a), sprite);
    step(0.0f);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 3));
    std::filesystem::remove_all(dir);
}
