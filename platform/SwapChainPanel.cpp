/*
 * Guards the panel's size and current input source with one mutex, so other threads may read them
 * while the size or the source changes.
 */
#include "SwapChainPanel.h"

namespace Platform {

int SwapChainPanel::width() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _width;
}

int SwapChainPanel::height() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _height;
}

void SwapChainPanel::setSize(int width, int height) {
    std::lock_guard<std::mutex> lock(_mutex);
    _width = width;
    _height = height;
}

std::shared_ptr<CoreIndependentInputSource> SwapChainPanel::createCoreIndependentInputSource() {
    auto source = std::make_shared<CoreIndependentInputSource>();
    std::lock_guard<std::mutex> lock(_mutex);
    // Only the panel's own reference is replaced; an earlier source lives on while someone else
    // holds it.
    _input = source;
    return source;
}

std::shared_ptr<CoreIndependentInputSource> SwapChainPanel::currentInputSource() const {
    std::lock_guard<std::mutex> lock(_mutex);
    // Null until the first source has been created.
    return _input;
}

}  // namespace Platform
