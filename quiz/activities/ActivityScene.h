#pragma once
// How an activity opens by its node key: a base scene holding the activity's layer as its page. A
// layer that cannot be made gives no node (rather than an empty scene the child could not leave by
// the activity's own button). Each activity group's entries file adds its layers with addActivity.

#include <map>
#include <string>

#include "base/Log.h"
#include "common/base/BaseScene.h"
#include "framework/QuizFactoryTables.h"

namespace QvApp {
namespace Common {
namespace QuizFactoryTables {

template <class Activity>
NodeCreator activityScene(const char* key) {
    return [key](const std::string&) -> cocos2d::Node* {
        cocos2d::Layer* layer = Activity::create();
        if (!layer) {
            cocos2d::log("%s: the activity could not be created", key);
            return nullptr;
        }
        auto* scene = BaseScene::create();
        if (scene) {
            scene->addChild(layer);
            scene->setPageLayer(layer);  // the page the scene keeps in view when the window changes shape
        }
        return scene;
    };
}

template <class Activity>
void addActivity(std::map<std::string, NodeCreator>& creators, const char* key) {
    creators[key] = activityScene<Activity>(key);
}

}  // namespace QuizFactoryTables
}  // namespace Common
}  // namespace QvApp
