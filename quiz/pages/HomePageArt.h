#pragma once

// Small drawing helpers shared by the home page's blocks and tile strips.

#include <string>
#include <vector>

#include "cocos2d.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Page {
namespace HomePageArt {

// The file names of a numbered frame pattern ("…_{0}.png") for the given frame numbers.
inline std::vector<std::string> framePaths(const std::string& pattern, const std::vector<int>& frames) {
    std::vector<std::string> paths;
    paths.reserve(frames.size());
    for (int frame : frames) paths.push_back(Common::Utilities::format(pattern, Common::Utilities::itos(frame)));
    return paths;
}

// An engine animation of the files, `delay` seconds a frame, not going back to the first frame.
inline cocos2d::Animate* frameAnimate(const std::vector<std::string>& paths, float delay) {
    auto* animation = cocos2d::Animation::create();
    for (const std::string& path : paths) animation->addSpriteFrameWithFile(path);
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(false);
    return cocos2d::Animate::create(animation);
}

// Runs the frames on the node for ever.
inline void runFramesForever(cocos2d::Node* node, const std::vector<std::string>& paths, float delay) {
    if (node) node->runAction(cocos2d::RepeatForever::create(frameAnimate(paths, delay)));
}

}  // namespace HomePageArt
}  // namespace Page
}  // namespace QvApp
