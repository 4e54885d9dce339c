#pragma once

#include "controls/div.h"

namespace QvApp {
namespace Controls {

// A row of piano keys (a div).
class PianoControl : public div {
public:
    static PianoControl* create(const cocos2d::Size& size);
};

}  // namespace Controls
}  // namespace QvApp
