#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreDispatcher.h"
#include "OpenGLES.h"
#include "SwapChainPanel.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
class Scene;
}  // namespace cocos2d

namespace QvApp {

class Cocos2dRenderer;

// The whole program, offscreen, driven from one thread: the start-up composition, the engine on a
// pbuffer of the window's size, a start URI, frames on a fixed 1/60 s step, and touches given in
// scene points. End-to-end tests open a quiz or an activity with it, play it through and read the
// user store. One harness per process: the start-up composition runs once per process and the
// program's services keep what the first run gave them. A harness that ends takes the engine down
// with it (director reset, history forgotten, user store closed), so later code in the process finds
// no view on a panel that is gone.
class HeadlessHarness {
public:
    // Whether a harness was made earlier in this process.
    static bool ranInThisProcess();

    struct Options {
        int width = 1366;
        int height = 768;
        std::string uri;        // first page; home when empty
        std::string dataDir;    // user store folder; when empty, a fresh temporary one, removed at the end
        std::string resources;  // resource pack; the build tree's when empty
    };

    explicit HeadlessHarness(const Options& options);
    ~HeadlessHarness();

    // Whether the engine started and a scene is running.
    bool started() const;
    cocos2d::Scene* runningScene() const;
    const std::string& dataDir() const { return _dataDir; }

    void step(int frames = 1);
    // The window takes a new size: the surface is made anew at that size and one frame is drawn,
    // in which the renderer hands the new size to the view (as the page's render loop does).
    void resize(int width, int height);
    void stepSeconds(float seconds);

    // A finger at scene points (origin bottom-left, y up); each call is followed by one frame.
    void touchDown(const cocos2d::Vec2& point);
    void touchMove(const cocos2d::Vec2& point);
    void touchUp(const cocos2d::Vec2& point);
    // The finger's touch ends as cancelled (the system took it, not the child lifting the finger).
    void touchCancel(const cocos2d::Vec2& point);
    void tap(const cocos2d::Vec2& point);
    void drag(const cocos2d::Vec2& from, const cocos2d::Vec2& to, int moves = 8);
    // Taps the centre of the node's bounding box.
    void tapNode(cocos2d::Node* node);
    static cocos2d::Vec2 centreOf(cocos2d::Node* node);
    void pressBack();

    // The first node of the running scene with that selector or name; null when none.
    cocos2d::Node* find(const std::string& selectorOrName) const;
    // A value of the user store ("" when absent).
    std::string userKey(const std::string& key) const;
    // Sounds asked for through AudioManager since the harness started or clearSounds(): effects
    // by the id or path their caller gave, background tracks by file. Oldest first.
    const std::vector<std::string>& soundsAskedFor() const { return _sounds; }
    void clearSounds() { _sounds.clear(); }
    bool saveScreenshot(const std::string& path);

    // Checks that watch every frame the harness runs (steps, touches, resizes, time jumps), called
    // in the order they were added after the frame is drawn and its events are handled. A watcher
    // may read the running scene; it must not step frames or touch.
    using FrameWatcher = std::function<void(HeadlessHarness&)>;
    // Adds a watcher; the answer names it to removeFrameWatcher.
    int addFrameWatcher(FrameWatcher watcher);
    void removeFrameWatcher(int id);

private:
    void queue(int type, const cocos2d::Vec2& point);
    cocos2d::Vec2 framePixels(const cocos2d::Vec2& point) const;

    Options _options;
    std::string _dataDir;
    bool _ownsDataDir = false;  // made here: removed with the harness
    OpenGLES _gles;
    std::unique_ptr<Platform::SwapChainPanel> _panel;
    Platform::CoreDispatcher _dispatcher;
    EGLSurface _surface = EGL_NO_SURFACE;
    std::unique_ptr<Cocos2dRenderer> _renderer;
    std::vector<std::string> _sounds;
    std::vector<std::pair<int, FrameWatcher>> _watchers;
    int _nextWatcher = 1;
};

}  // namespace QvApp
