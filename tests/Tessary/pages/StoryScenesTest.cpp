/*
 * Checks how page and story scenes are built from a factory key and what they hold through entry,
 * exit and disposal. The fixture starts each test with a reset director on an offscreen view and
 * registers a factory entry that hands out a recording layer for the home page. That layer writes
 * into a log owned by the fixture, so a test can read what happened even after the layer is
 * destroyed. Scenes are created first, entered by running one director frame, and disposed last;
 * the factory, director and search paths are shared by the whole process, so teardown clears them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SpriteKitFixture.h"
#include "../framework/FrameworkTestSupport.h"
#include "common/base/BaseLayer.h"
#include "cocos2d.h"
#include "framework/QuizFactory.h"
#include "pages/PageScene.h"
#include "pages/StickerBoard2Layer.h"
#include "pages/StoryScene.h"
#include "resources/AudioManager.h"
#include "services/BigFactory.h"
#include "services/Constants.h"

using QvApp::Common::QuizFactory;
using QvApp::Scenes::PageScene;
using QvApp::Scenes::StoryScene;

namespace {

// Stands for the home page layer: records what the scene does with it.
struct LayerLog {
    std::vector<std::string> loads;
    int disposes = 0;
    bool destroyed = false;
};

class RecordingLayer : public QvApp::Common::BaseLayer {
public:
    static RecordingLayer* make(LayerLog* log) {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->autorelease();
        // load, dispose and the destructor use log without a null check, so it has to be set
        // before the layer is handed out.
        layer->log = log;
        return layer;
    }
    bool load(std::string uri) override {
        log->loads.push_back(uri);
        return true;
    }
    void dispose() override { ++log->disposes; }
    // Writes through the pointer during destruction, so the log must outlive the layer.
    ~RecordingLayer() override { log->destroyed = true; }
    LayerLog* log = nullptr;
};

// A director on an offscreen view with the resource pack (the sticker board draws from it) and a
// throw-away user store.
class StoryScenesTest : public curiola::test::TempUserStoreTest {
protected:
    void SetUp() override {
        TempUserStoreTest::SetUp();
        director = cocos2d::Director::getInstance();
        director->reset();
        auto* view = cocos2d::GLViewOffscreen::create("scenes", cocos2d::Size(568, 320));
        // A fatal failure here leaves SetUp early and skips the test body, but TearDown still
        // runs.
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(568, 320, cocos2d::ResolutionPolicy::EXACT_FIT);
        director->setOpenGLView(view);
        director->setContentScaleFactor(2.4f);
        director->setFixedDeltaTime(1.0f / 60.0f);
        const std::string pack = curiola::test::resourcePack();
        // Paths are searched in order, so a file under ipad wins over one of the same name in the
        // pack's root.
        cocos2d::FileUtils::getInstance()->setSearchPaths({pack + "/ipad/", pack + "/"});
        // The factory outlives the fixture and this lambda captures the fixture, which is why
        // TearDown must unregister it.
        QvApp::Common::BigFactory::getInstance()->registerwithFactory(
            PageScene::LayerKey, [this](std::string, std::string) -> cocos2d::Node* { return RecordingLayer::make(&homeLayer); });
    }
    void TearDown() override {
        QvApp::Common::BigFactory::getInstance()->unregisterAll();
        director->reset();
        cocos2d::FileUtils::getInstance()->setSearchPaths({});
        TempUserStoreTest::TearDown();
    }

    // Runs the scene (entering it) and one frame.
    void enter(cocos2d::Scene* scene) {
        // runWithScene is meant for a director with no running scene, so later scenes go through
        // replaceScene. Either way the scene is entered only when the frame below runs.
        if (director->getRunningScene()) director->replaceScene(scene);
        else director->runWithScene(scene);
        director->mainLoop();
    }

    cocos2d::Director* director = nullptr;
    LayerLog homeLayer;
};

TEST_F(StoryScenesTest, HomeKeysBuildAPageSceneAroundTheLoadedHomeLayer) {
    const std::string uri = "appprotocol://page?id=Curiola&x=1";
    for (const char* key : {"Corvane.PageScene", "HomePage"}) {
        // Starts each key with empty counts; the previous layer must be gone by now, because it
        // would write into this same object.
        homeLayer = LayerLog();
        {
            auto* scene = dynamic_cast<PageScene*>(QuizFactory::createNode(key, uri));
            ASSERT_NE(scene, nullptr) << key;
            cocos2d::Node* layer = scene->getPageLayer();
            ASSERT_NE(layer, nullptr) << key;
            EXPECT_EQ(layer->getTag(), PageScene::LayerTag) << key;
            EXPECT_EQ(layer->getParent(), scene) << key;
            EXPECT_EQ(homeLayer.loads, std::vector<std::string>{uri}) << key;
            // The repeated call must not reach the layer again: the count checked below is still
            // 1.
            scene->dispose();
            scene->dispose();
        }
        director->mainLoop();  // the autoreleased scene goes, and its layer with it
        // Fatal rather than EXPECT, since a layer that is still alive would spoil the log of the
        // next key.
        ASSERT_TRUE(homeLayer.destroyed) << key;
        // Leaving and destruction dispose the layer once in all.
        EXPECT_EQ(homeLayer.disposes, 1) << key;
    }
}

TEST_F(StoryScenesTest, APageSceneWithoutAHomeLayerStaysEmptyAndSaysSo) {
    QvApp::Common::BigFactory::getInstance()->unregisterAll();
    // Capturing has to begin before create, which is where the message is expected.
    curiola::test::LogCapture log;
    PageScene* scene = PageScene::create("appprotocol://page?id=Curiola");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getPageLayer(), nullptr);
    bool logged = false;
    for (const std::string& line : log.lines) logged |= line.find("no home page layer") != std::string::npos;
    EXPECT_TRUE(logged);
    enter(scene);  // entering and disposing an empty page is harmless
    scene->dispose();
}

TEST_F(StoryScenesTest, StoryKeysBuildAStorySceneThatPutsUpAFreshStickerBoardOnEveryEntry) {
    for (const std::string& key : {std::string("Corvane.StoryScene"), QvApp::Common::PageName::StoryPage,
                                   std::string("storypage")}) {
        auto* scene = dynamic_cast<StoryScene*>(QuizFactory::createNode(key, ""));
        ASSERT_NE(scene, nullptr) << key;
        EXPECT_EQ(scene->getSceneUri(), "") << key;
        EXPECT_EQ(scene->getChildrenCount(), 0u) << key;  // nothing until entered
    }

    auto* scene = dynamic_cast<StoryScene*>(QuizFactory::createNode("storypage", "appprotocol://page?id=storypage"));
    ASSERT_NE(scene, nullptr);
    // Music left over from earlier work could satisfy the check below, so it is stopped before the
    // scene is entered.
    QvApp::Services::AudioManager::getInstance()->stopAllBackgroundAudio();
    enter(scene);
    auto* first = dynamic_cast<QvApp::Quiz::StickerBoard2Layer*>(scene->getPageLayer());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getMode(), StoryScene::BoardMode);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_FALSE(QvApp::Services::AudioManager::getInstance()->getCurrentMusic().empty());

    // Exit and entry are called directly, so the director keeps the same running scene throughout.
    scene->onExit();
    scene->onEnter();
    auto* second = dynamic_cast<QvApp::Quiz::StickerBoard2Layer*>(scene->getPageLayer());
    ASSERT_NE(second, nullptr);
    // Comparing addresses is meaningful because the first board is still a child of the scene and
    // alive, so its memory cannot have been reused.
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), scene);  // the earlier board stays
    scene->dispose();
    scene->dispose();
}

}  // namespace
