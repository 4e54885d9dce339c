#pragma once

#include <functional>

#include "renderer/RenderCommand.h"

namespace cocos2d {

// Runs `func` when the renderer reaches it in the sorted queue.
class CustomCommand : public RenderCommand {
public:
    CustomCommand() { _type = Type::CUSTOM_COMMAND; }

    void init(float globalZOrder) { _globalOrder = globalZOrder; }
    void init(float globalZOrder, const Mat4& modelViewTransform, uint32_t flags) {
        RenderCommand::init(globalZOrder, modelViewTransform, flags);
    }

    void execute() const {
        if (func) func();
    }

    std::function<void()> func;
};

}  // namespace cocos2d
