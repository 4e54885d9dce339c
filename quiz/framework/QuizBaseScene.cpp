/*
 * Builds the scene around one quiz controller, which is attached as a child and found again by its
 * type, so the scene keeps no pointer of its own.
 */
#include "framework/QuizBaseScene.h"

#include <new>

#include "framework/QuizController.h"

namespace QvApp {
namespace Scenes {

QuizBaseScene* QuizBaseScene::create(const std::string& sceneUri) {
    auto* scene = new (std::nothrow) QuizBaseScene(sceneUri);
    if (!scene) return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    // Without a controller the scene is still returned, and getController then answers null.
    if (auto* controller = Quiz::QuizController::create(sceneUri)) scene->addChild(controller);
    return scene;
}

QuizBaseScene::QuizBaseScene(const std::string& sceneUri) { setUri(sceneUri); }

Quiz::QuizController* QuizBaseScene::getController() const {
    for (auto* child : getChildren()) {
        if (auto* controller = dynamic_cast<Quiz::QuizController*>(child)) return controller;
    }
    return nullptr;
}

}  // namespace Scenes
}  // namespace QvApp
