#pragma once

#include <string>

#include "common/base/BaseScene.h"

namespace QvApp {
namespace Quiz {
class QuizController;
}

namespace Scenes {

// The scene of a run of quizzes: one QuizController, made from the scene URI, is its child.
class QuizBaseScene : public Common::BaseScene {
public:
    // Null when the scene cannot be made.
    static QuizBaseScene* create(const std::string& sceneUri);
    explicit QuizBaseScene(const std::string& sceneUri);

    // The controller child.
    Quiz::QuizController* getController() const;
};

}  // namespace Scenes
}  // namespace QvApp
