#pragma once

#include <memory>
#include <string>

#include "AppResources.h"
#include "CoreWindow.h"
#include "OpenGLES.h"
#include "OpenGLESPage.h"
#include "XamlElements.h"

namespace CocosAppWinRT {

struct LaunchOptions {
    bool preLaunch = false;
    unsigned frames = 0;      // 0: run until the window closes
    std::string screenshot;   // saved from the last frame of a limited run
};

// The program's application object: owns EGL for the whole run, puts the page into the window,
// forwards suspend and resume to it, and runs the UI thread until the program exits.
class App {
public:
    // Initialises EGL for the window (raises Platform::Exception when EGL cannot start).
    App(Platform::CoreWindow* window, Platform::AppResources resources);
    ~App();

    void OnLaunched(const LaunchOptions& options);
    void onSuspending();
    void onResuming();

    // The UI thread's loop: window events and posted work until exit() is called.
    int run();
    void exit();

    OpenGLESPage* page() const { return _page.get(); }

private:
    Platform::CoreWindow* _window;
    Platform::AppResources _resources;
    OpenGLES _openGLES;
    std::shared_ptr<Platform::Xaml::Grid> _root;  // the page's XAML root grid
    std::unique_ptr<OpenGLESPage> _page;
};

}  // namespace CocosAppWinRT
