#pragma once

#include <string>

#include "common/base/BaseScene.h"

namespace QvApp {
namespace Scenes {

// The scene of the earned stickers ("Corvane.StoryScene", PageName::StoryPage, "storypage"): every
// time it is entered it puts up a fresh sticker board in its "earned_stickers" mode, loaded with the
// scene's URI and recorded as the page layer, and starts the home music. When the board cannot be
// made the scene stays empty (one log line).
class StoryScene : public Common::BaseScene {
public:
    static const std::string BoardMode;  // "earned_stickers"

    static StoryScene* create(std::string uri);

    void onEnter() override;

    const std::string& getSceneUri() const { return sceneUri; }

protected:
    explicit StoryScene(const std::string& uri) : sceneUri(uri) {}

private:
    std::string sceneUri;
};

}  // namespace Scenes
}  // namespace QvApp
