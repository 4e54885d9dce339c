#pragma once

#include <string>

namespace cocos2d {

// The application object: one per process, created by the program (the app's delegate derives from
// it). The host owns the threads and the frame loop; it sets the GL view on the Director and then
// calls run(), which lets the delegate build its first scene. Frames are then driven by the host
// through Director::mainLoop(), and the host reports visibility changes through the two
// background/foreground calls.
class Application {
public:
    Application();
    virtual ~Application();

    // The live application object, or null.
    static Application* getInstance();

    // Called once by run(), after the GL view is set; chooses the first scene. False stops start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    // Called once when the window turns invisible.
    virtual void applicationDidEnterBackground() = 0;
    // Called when the window is visible again.
    virtual void applicationWillEnterForeground() = 0;
    // Lets the delegate choose the context attributes before the view is created.
    virtual void initGLContextAttrs() {}

    // Start-up hook for the host: 0 when the delegate finished launching, 1 otherwise.
    virtual int run();

    // Two-letter language code of the user's locale (LANG, then LC_ALL, LC_MESSAGES), "en" when unset.
    const char* getCurrentLanguageCode();

    void setAnimationInterval(float interval);
    std::string getVersion() const;

private:
    std::string _languageCode;
};

}  // namespace cocos2d
