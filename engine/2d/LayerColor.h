#pragma once

#include "2d/Layer.h"
#include "renderer/CustomCommand.h"

namespace cocos2d {

// A layer filled with one colour. The colour's alpha is the layer's opacity. A LayerColor that is
// never initialised is white, opaque and of size (0, 0), so it draws nothing.
//
// The quad is kept as four corners in the node's space (bottom-left, bottom-right, top-left,
// top-right, a triangle strip) with one colour each, taken from the displayed colour and opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    // Transparent black of window size.
    bool init() override;
    // On a layer that already runs, only colour, opacity and size change; children, listeners,
    // actions and timers stay.
    virtual bool initWithColor(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setContentSize(const Size& size) override;

    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }

    const Vec2* getSquareVertices() const { return _squareVertices; }
    const Color4F* getSquareColors() const { return _squareColors; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor();
    ~LayerColor() override;

    void updateColor() override;

    Vec2 _squareVertices[4];
    Color4F _squareColors[4];
    BlendFunc _blendFunc;
    CustomCommand _customCommand;
};

}  // namespace cocos2d
