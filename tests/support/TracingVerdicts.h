#pragma once
// What the tracing tests share: the ipad pictures shown at their design points, and the tracing
// sprite's verdicts (a trace accepted, a trace refused) counted as they are raised.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "platform/FileUtils.h"

namespace curiola::test {

class TracingVerdicts : public ::testing::Test {
protected:
    void SetUp() override {
        auto* director = cocos2d::Director::getInstance();
        director->reset();
        director->setContentScaleFactor(768.0f / 320.0f);  // ipad pictures show at their design points
        auto* files = cocos2d::FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        files->setSearchPaths({binaryDir() + "/Resources/ipad/"});
        auto* events = director->getEventDispatcher();
        listeners = {events->addCustomEventListener("TraceableSpriteTraceAccepted",
                                                    [this](cocos2d::EventCustom*) { ++accepted; }),
                     events->addCustomEventListener("TraceableSpriteTraceRejected",
                                                    [this](cocos2d::EventCustom*) { ++refused; })};
    }
    void TearDown() override {
        for (auto* l : listeners) cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(l);
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
        cocos2d::Director::getInstance()->setContentScaleFactor(1.0f);
    }

    std::vector<std::string> savedPaths;
    std::vector<cocos2d::EventListenerCustom*> listeners;
    int accepted = 0;
    int refused = 0;
};

}  // namespace curiola::test
