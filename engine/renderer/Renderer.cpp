#include "renderer/Renderer.h"

#include <algorithm>

#include "renderer/CustomCommand.h"

namespace cocos2d {

void RenderCommand::init(float globalZOrder, const Mat4& modelViewTransform, uint32_t /*flags*/) {
    _globalOrder = globalZOrder;
    _mv = modelViewTransform;
}

Renderer::Renderer() { _queue.reserve(256); }

Renderer::~Renderer() = default;

void Renderer::addCommand(RenderCommand* command) {
    if (command) _queue.push_back(command);
}

void Renderer::render() {
    std::vector<RenderCommand*> queue;
    queue.swap(_queue);
    std::stable_sort(queue.begin(), queue.end(), [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    });
    for (RenderCommand* command : queue) processCommand(command);
}

void Renderer::clear() {
    _queue.clear();
    _drawnBatches = 0;
    _drawnVertices = 0;
}

void Renderer::processCommand(RenderCommand* command) {
    switch (command->getType()) {
        case RenderCommand::Type::CUSTOM_COMMAND:
            static_cast<CustomCommand*>(command)->execute();
            break;
        default:
            break;
    }
}

}  // namespace cocos2d
