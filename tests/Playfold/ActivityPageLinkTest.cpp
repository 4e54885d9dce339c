// The activity page reads its link once: the page's manager reads it when the page is made and
// makes its activity from what it read; the factory's string entry reads the link it is given once.

#include <gtest/gtest.h>

#include <string>

#include "2d/Scene.h"
#include "Playfold/ActivityPage.h"
#include "Playfold/CarRace.h"
#include "base/Director.h"
#include "utils/Url.h"

namespace {

using namespace QvApp::Playfold;
using QvApp::Common::Url;

class ActivityPageLink : public ::testing::Test {
protected:
    void SetUp() override {
        auto* director = cocos2d::Director::getInstance();
        director->reset();
        director->runWithScene(cocos2d::Scene::create());
        director->mainLoop();
    }
    void TearDown() override {
        Url::watchParses("");
        cocos2d::Director::getInstance()->reset();
    }
};

TEST_F(ActivityPageLink, ThePageReadsItsLinkOnce) {
    const std::string link = activityPageUri(kCarSelectionActivityName);
    Url::watchParses(link);
    ActivityManager* manager = ActivityManager::createWithUri(link);
    cocos2d::Director::getInstance()->getRunningScene()->addChild(manager);  // the page enters: its activity is made
    EXPECT_NE(dynamic_cast<CarSelectionActivityLayerV1*>(manager->getActivityLayer()), nullptr);
    EXPECT_EQ(Url::parsesWatched(), 1);
    manager->removeFromParent();
}

TEST_F(ActivityPageLink, TheFactoryReadsTheLinkItIsGivenOnce) {
    const std::string link = activityPageUri(kCarSelectionActivityName);
    Url::watchParses(link);
    cocos2d::Layer* layer = ActivityFactory::createQuizLayer(kCarSelectionActivityName, link);
    EXPECT_NE(dynamic_cast<CarSelectionActivityLayerV1*>(layer), nullptr);
    EXPECT_EQ(Url::parsesWatched(), 1);
}

}  // namespace
