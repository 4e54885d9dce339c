#pragma once

#include <cstdint>
#include <functional>

#include "math/Rect.h"
#include "renderer/RenderCommand.h"

namespace cocos2d {

// Runs `func` when the renderer reaches it in the sorted queue.
//
// The renderer cannot see what `func` draws. Unless the command describes its picture with
// setContent(), the renderer takes it as changed in every frame and as reaching the whole frame, so a
// frame that holds it is always drawn in full.
class CustomCommand : public RenderCommand {
public:
    CustomCommand() { _type = Type::CUSTOM_COMMAND; }

    void init(float globalZOrder) {
        _globalOrder = globalZOrder;
        _hasContentKey = false;
    }
    void init(float globalZOrder, const Mat4& modelViewTransform, uint32_t flags) {
        RenderCommand::init(globalZOrder, modelViewTransform, flags);
        _hasContentKey = false;
    }

    void execute() const {
        if (func) func();
    }

    // What the command draws: `key` changes whenever its picture would (the model-view matrix is
    // added by the renderer), `nodeBounds` holds every point it draws in node space. A command whose
    // effect is not confined to its own pixels (a clip) leaves wholeFrame set.
    void setContent(uint64_t key, const Rect& nodeBounds, bool wholeFrame = false) {
        _hasContentKey = true;
        _contentKey = key;
        _contentBounds = nodeBounds;
        _contentWholeFrame = wholeFrame;
    }
    bool hasContentKey() const { return _hasContentKey; }
    uint64_t getContentKey() const { return _contentKey; }
    const Rect& getContentBounds() const { return _contentBounds; }
    bool isContentWholeFrame() const { return _contentWholeFrame; }

    // +1 for a command that begins a clip (pushScissor), -1 for one that ends it, 0 otherwise.
    int getClipStep() const { return _clipStep; }
    void setClipStep(int step) { _clipStep = step; }

    std::function<void()> func;

private:
    bool _hasContentKey = false;
    int _clipStep = 0;
    bool _contentWholeFrame = false;
    uint64_t _contentKey = 0;
    Rect _contentBounds;
};

}  // namespace cocos2d
