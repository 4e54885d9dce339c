/*
 * Runs the view interface without a display: viewport and scissor boxes are stored for later
 * reading, and simulated input goes through the same queue as real input.
 */
#include "platform/GLViewNull.h"

#include <new>

namespace cocos2d {

GLViewNull* GLViewNull::create(float frameWidth, float frameHeight) {
    auto* view = new (std::nothrow) GLViewNull();
    if (!view) return nullptr;
    // No init step can fail here, so the size is stored exactly as given, unchecked.
    view->setFrameSize(frameWidth, frameHeight);
    view->autorelease();
    return view;
}

void GLViewNull::applyViewport(int x, int y, int w, int h) {
    _lastViewport = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

void GLViewNull::applyScissor(int x, int y, int w, int h) {
    _lastScissor = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

void GLViewNull::simulatePointer(int type, intptr_t id, float x, float y) {
    processInput();  // opens the queue if the engine drives this view
    queuePointerEvent(type, id, x, y);
    // Drains the event just queued, so its handlers have run by the time this returns.
    processInput();
}

void GLViewNull::simulateKey(int type, EventKeyboard::KeyCode key) {
    processInput();
    queueKeyEvent(type, key);
    processInput();
}

void GLViewNull::simulateTap(float x, float y, intptr_t id) {
    // Both halves share one id, so the release ends this very press.
    simulatePointer(POINTER_PRESSED, id, x, y);
    simulatePointer(POINTER_RELEASED, id, x, y);
}

}  // namespace cocos2d
