#include "HostGLView.h"

#include <SDL_keycode.h>

#include <new>

#include "base/Director.h"
#include "base/Utils.h"

namespace QvApp {

using cocos2d::EventKeyboard;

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
    // The viewport follows the frame; scenes keep the design resolution.
    auto* director = cocos2d::Director::getInstance();
    if (director->getOpenGLView() == this) director->setViewport();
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
    if (args.repeat) return;
    EventKeyboard::KeyCode code = keyCodeFromSdl(args.key);
    if (code == EventKeyboard::KeyCode::KEY_NONE) return;
    queueKeyEvent(type, code);
}

EventKeyboard::KeyCode HostGLView::keyCodeFromSdl(int32_t key) {
    using K = EventKeyboard::KeyCode;
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<K>(static_cast<int>(K::KEY_A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<K>(static_cast<int>(K::KEY_0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
            return K::KEY_ESCAPE;  // the back key
        case SDLK_AC_BACK:
            return K::KEY_BACK;
        case SDLK_BACKSPACE:
            return K::KEY_BACKSPACE;
        case SDLK_RETURN:
            return K::KEY_ENTER;
        case SDLK_SPACE:
            return K::KEY_SPACE;
        case SDLK_LEFT:
            return K::KEY_LEFT_ARROW;
        case SDLK_RIGHT:
            return K::KEY_RIGHT_ARROW;
        case SDLK_UP:
            return K::KEY_UP_ARROW;
        case SDLK_DOWN:
            return K::KEY_DOWN_ARROW;
        default:
            return K::KEY_NONE;
    }
}

}  // namespace QvApp
