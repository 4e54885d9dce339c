#pragma once

#include <atomic>
#include <string>

#include "RendererBridge.h"

namespace QvApp {

namespace Common {
class AppDelegate;
}
class HostGLView;

// Registers the program's services and factories with the framework and creates its application
// delegate. Runs once per process, on the render thread, inside the first renderer's construction.
bool bootstrapAppServices();
// Whether the start-up composition has run in this process.
bool isAppServicesBootstrapped();

// The renderer bridge: ties the engine to the host page. Created by the page's render worker; its
// first construction in the process runs the start-up composition.
class Cocos2dRenderer : public RendererBridge {
public:
    Cocos2dRenderer(int width, int height, float dpi, int orientation, Platform::CoreDispatcher* dispatcher,
                    Platform::SwapChainPanel* panel);
    ~Cocos2dRenderer() override;

    void resume() override;
    void pause() override;
    void draw(int width, int height, float dpi, int orientation) override;
    void recreateDeviceResources() override;
    bool frameDrawn() const override;
    void invalidateFrame() override;
    bool takeFrameChange(std::vector<SurfaceBox>& boxes) override;
    double frameInterval() const override;

    bool hasGLView() const override;
    bool isCursorVisible() const override;
    bool appShouldExit() const override;
    void queuePointerEvent(int type, const Platform::PointerEventArgs& args) override;
    void queueKeyEvent(int type, const Platform::KeyEventArgs& args) override;

    // Scripted runs: after `frames` frames, save the last one to `screenshot` (if given) and end.
    void setFrameLimit(unsigned frames, const std::string& screenshot);
    unsigned framesDrawn() const { return _framesDrawn; }

private:
    int _width;
    int _height;
    float _dpi;
    Common::AppDelegate* _app;
    Platform::CoreDispatcher* _dispatcher;
    Platform::SwapChainPanel* _panel;
    int _orientation;

    std::atomic<HostGLView*> _view{nullptr};  // read by the input and UI threads
    unsigned _frameLimit = 0;
    unsigned _framesDrawn = 0;
    std::string _screenshot;
};

}  // namespace QvApp
