#pragma once

#include <cstddef>
#include <vector>

#include "renderer/RenderCommand.h"

namespace cocos2d {

// Collects the commands of one frame and executes them in global-z order.
// Without a GL context (GL-free view, unit tests) custom commands still run, so drawing order
// can be observed; GL work is skipped.
class Renderer {
public:
    Renderer();
    ~Renderer();

    void addCommand(RenderCommand* command);
    // Executes and empties the queue. Safe to call at any time, also with nothing queued.
    void render();
    // Drops queued commands without executing them and resets the frame counters.
    void clear();

    // Counters of the last rendered frame.
    size_t getDrawnBatches() const { return _drawnBatches; }
    size_t getDrawnVertices() const { return _drawnVertices; }
    void addDrawnBatches(size_t n) { _drawnBatches += n; }
    void addDrawnVertices(size_t n) { _drawnVertices += n; }

private:
    void processCommand(RenderCommand* command);

    std::vector<RenderCommand*> _queue;
    size_t _drawnBatches = 0;
    size_t _drawnVertices = 0;
};

}  // namespace cocos2d
