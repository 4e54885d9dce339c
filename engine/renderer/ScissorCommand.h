#pragma once

#include "math/Rect.h"
#include "renderer/ContentHash.h"
#include "renderer/CustomCommand.h"
#include "renderer/Renderer.h"

namespace cocos2d {

// One half of a clipping pair: queue a begin command before a clipped node's children and an end
// command after them. Begin clips to `worldRect` (world points) intersected with an enclosing clip;
// end restores the enclosing clip.
class ScissorCommand : public CustomCommand {
public:
    void initBegin(float globalZOrder, Renderer* renderer, const Rect& worldRect) {
        init(globalZOrder);
        func = [renderer, worldRect] { renderer->pushScissor(worldRect); };
        ContentHash key;
        key.addValue(1);
        key.addValue(worldRect);
        setContent(key.value(), Rect(), true);  // a clip reaches whatever draws inside it
        setClipStep(1);
    }
    void initEnd(float globalZOrder, Renderer* renderer) {
        init(globalZOrder);
        func = [renderer] { renderer->popScissor(); };
        ContentHash key;
        key.addValue(2);
        setContent(key.value(), Rect(), true);
        setClipStep(-1);
    }
};

}  // namespace cocos2d
