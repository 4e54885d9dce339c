#pragma once

#include "cocos2d.h"

namespace curiola::test {

// Starts the director afresh with no view: a window of `size` points and an empty scene that is
// already running (one frame drawn), as the gate and router tests need.
inline void startBareDirector(const cocos2d::Size& size) {
    auto* director = cocos2d::Director::getInstance();
    director->reset();
    director->setWinSize(size);
    director->runWithScene(cocos2d::Scene::create());
    director->mainLoop();
}

}  // namespace curiola::test
