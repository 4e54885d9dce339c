/*
 * Creates an autoreleased div of the given size, adding no keys itself, or returns null when
 * initialisation fails.
 */
#include "controls/PianoControl.h"

namespace QvApp {
namespace Controls {

PianoControl* PianoControl::create(const cocos2d::Size& size) {
    auto* p = new PianoControl();
    if (!p->initWithSize(size)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

}  // namespace Controls
}  // namespace QvApp
