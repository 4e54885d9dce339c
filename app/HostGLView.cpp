/*
 * Connects the host page to the engine. Sizes and input come in from the host: pointer and key
 * events are only put in the base view's queue, and ProcessEvents hands them on later. Render then
 * runs the Director's main loop once. A size change reaches the viewport and the running page only
 * while this view is the Director's own.
 */
#include "HostGLView.h"

#include <new>

#include "common/base/BaseScene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Utils.h"
#include "platform/GLViewImpl.h"

namespace QvApp {

using cocos2d::EventKeyboard;

// The view comes back autoreleased, so a caller that keeps it must retain it; null means the
// allocation failed.
HostGLView* HostGLView::create(const std::string& viewName) {
    auto* view = new (std::nothrow) HostGLView();
    if (!view) return nullptr;
    view->_viewName = viewName;
    view->autorelease();
    return view;
}

HostGLView* HostGLView::sharedOpenGLView() {
    return dynamic_cast<HostGLView*>(cocos2d::Director::getInstance()->getOpenGLView());
}

bool HostGLView::Create(float width, float height, float dpi, int orientation) {
    _dpi = dpi;
    _orientation = orientation;
    setFrameSize(width, height);
    _ready = true;
    return true;
}

void HostGLView::UpdateForWindowSizeChange(float width, float height) {
    setFrameSize(width, height);
    // The viewport follows the frame (the design height stays, the design width follows the new
    // shape); then the running page lays itself out again for the new visible size.
    auto* director = cocos2d::Director::getInstance();
    // A view the Director doesn't hold keeps its new frame size, but must not touch the viewport
    // or trigger a new layout.
    if (director->getOpenGLView() != this) return;
    director->setViewport();
    director->getEventDispatcher()->dispatchCustomEvent(Common::BaseScene::WindowResizedEvent);
}

void HostGLView::ProcessEvents() { processInput(); }

void HostGLView::Render() { cocos2d::Director::getInstance()->mainLoop(); }

void HostGLView::swapBuffers() { cocos2d::utils::processPendingCaptures(); }

void HostGLView::end() {
    GLView::end();
    _appShouldExit = true;
}

void HostGLView::QueuePointerEvent(int type, const Platform::PointerEventArgs& args) {
    queuePointerEvent(type, static_cast<intptr_t>(args.pointerId), args.x, args.y);
}

void HostGLView::QueueWinRTKeyboardEvent(int type, const Platform::KeyEventArgs& args) {
    // Auto-repeats are dropped, so a held key queues one key down.
    if (args.repeat) return;
    EventKeyboard::KeyCode code = cocos2d::GLViewImpl::keyCodeFromSdl(args.key);
    if (code == EventKeyboard::KeyCode::KEY_NONE) return;
    queueKeyEvent(type, code);
}

}  // namespace QvApp
