#pragma once

#include <cstdint>

namespace Platform {

enum class PointerDeviceType { Touch = 0, Pen = 1, Mouse = 2 };

// One pointer event as the panel reports it: position in panel pixels, top-left origin.
struct PointerEventArgs {
    PointerDeviceType device = PointerDeviceType::Mouse;
    uint32_t pointerId = 0;
    float x = 0.0f;
    float y = 0.0f;
    int wheelDelta = 0;
};

// One key event of the window: `key` is the SDL key code.
struct KeyEventArgs {
    int32_t key = 0;
    bool repeat = false;
};

}  // namespace Platform
