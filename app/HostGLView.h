#pragma once

#include <atomic>
#include <string>

#include "platform/GLView.h"
#include "InputEvents.h"

namespace Platform {
class CoreDispatcher;
class SwapChainPanel;
}  // namespace Platform

namespace QvApp {

// The engine's view inside the host page. The page owns EGL (display, context, the surface on the
// panel, the swap); this view only sizes the frame, takes the host's input into the engine's queue
// and runs one engine frame per Render().
class HostGLView : public cocos2d::GLView {
public:
    static HostGLView* create(const std::string& viewName);
    // The view set on the Director, when it is a host view.
    static HostGLView* sharedOpenGLView();

    void setDispatcher(Platform::CoreDispatcher* dispatcher) { _dispatcher = dispatcher; }
    void setPanel(Platform::SwapChainPanel* panel) { _panel = panel; }
    Platform::CoreDispatcher* getDispatcher() const { return _dispatcher; }
    Platform::SwapChainPanel* getPanel() const { return _panel; }

    // Sizes the frame to the surface; the view is ready from then on.
    bool Create(float width, float height, float dpi, int orientation);
    void UpdateOrientation(int orientation) { _orientation = orientation; }
    // Frame, design width and viewport follow the new size; then the custom event
    // BaseScene::WindowResizedEvent lets the running page lay itself out again.
    void UpdateForWindowSizeChange(float width, float height);
    void SetDPI(float dpi) { _dpi = dpi; }
    float GetDPI() const { return _dpi; }
    int GetOrientation() const { return _orientation; }

    // Render thread: drains the queued input, then runs one engine frame.
    void ProcessEvents();
    void Render();

    // Any thread. Pointer types as the page maps them (0-2 touch/pen, 3-5 mouse, 6 wheel).
    void QueuePointerEvent(int type, const Platform::PointerEventArgs& args);
    // Any thread. type 0 key down, 1 key up; args.key is an SDL key code.
    void QueueWinRTKeyboardEvent(int type, const Platform::KeyEventArgs& args);

    bool AppShouldExit() const { return _appShouldExit; }

    bool isOpenGLReady() override { return _ready; }
    // The frame is finished; the host page presents it. Pending screen captures read it now.
    void swapBuffers() override;
    void end() override;


protected:
    HostGLView() = default;

private:
    std::string _viewName;
    Platform::CoreDispatcher* _dispatcher = nullptr;
    Platform::SwapChainPanel* _panel = nullptr;
    float _dpi = 96.0f;
    int _orientation = 1;
    bool _ready = false;
    std::atomic<bool> _appShouldExit{false};
};

}  // namespace QvApp
