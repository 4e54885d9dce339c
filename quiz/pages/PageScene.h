#pragma once

#include <string>

#include "common/base/BaseScene.h"

namespace QvApp {
namespace Scenes {

// The scene of the home page ("Corvane.PageScene", "HomePage"): made with the home page layer
// (factory key "Corvane.HomePageLayer", tag LayerTag) already loaded from the page URI; entering it
// starts the home music. When the factory gives no layer the scene stays empty (one log line).
class PageScene : public Common::BaseScene {
public:
    static constexpr int LayerTag = 10008;
    static const std::string LayerKey;  // "Corvane.HomePageLayer"

    static PageScene* create(std::string uri);
    ~PageScene() override;

    void onEnter() override;

protected:
    explicit PageScene(const std::string& uri);
};

// Music shared by the page scenes.
namespace PageMusic {
inline const std::string Id = "background_home";
constexpr float Volume = 0.3f;
void start();
}  // namespace PageMusic

}  // namespace Scenes
}  // namespace QvApp
