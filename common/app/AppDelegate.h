#pragma once

#include <string>

#include "platform/Application.h"

namespace QvApp {
namespace Common {

// The engine application of the app. On launch it sets the design resolution (568 x 320, fixed
// height) and the picture folder of the screen class, then shows the first page: the start URI
// when one was given (--uri), else home. Going to the background pauses the frame loop and the
// audio; coming back resumes both.
class AppDelegate : public cocos2d::Application {
public:
    static constexpr float kDesignWidth = 568.0f;
    static constexpr float kDesignHeight = 320.0f;

    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static void setStartUri(const std::string& uri);
    static const std::string& getStartUri();
};

}  // namespace Common
}  // namespace QvApp
