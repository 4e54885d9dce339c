#include "2d/LayerColor.h"

#include "base/Director.h"
#include "renderer/ContentHash.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace cocos2d {

namespace {

// Whether drawing a layer of these corner colours under this blend leaves every pixel as it was:
// under the straight-alpha blend a colour of alpha 0 does; under the premultiplied one only a
// colour that is zero throughout.
bool drawsNothing(const Color4F (&corners)[4], const BlendFunc& blend) {
    const bool straight = blend == BlendFunc::ALPHA_NON_PREMULTIPLIED;
    const bool premultiplied = blend == BlendFunc::ALPHA_PREMULTIPLIED;
    if (!straight && !premultiplied) return false;
    for (const Color4F& corner : corners) {
        if (corner.a != 0.0f) return false;
        if (premultiplied && (corner.r != 0.0f || corner.g != 0.0f || corner.b != 0.0f)) return false;
    }
    return true;
}

}  // namespace

LayerColor::LayerColor() : _blendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED) { updateColor(); }

LayerColor::~LayerColor() = default;

LayerColor* LayerColor::create() {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    const Size size = _director->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size size = _director->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    _realColor = Color3B(color.r, color.g, color.b);
    _realOpacity = color.a;
    // Recompute the displayed values (and the children's, where cascading) from the new colour.
    updateCascadeColor();
    updateCascadeOpacity();
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::setContentSize(const Size& size) {
    _squareVertices[0] = Vec2(0.0f, 0.0f);
    _squareVertices[1] = Vec2(size.width, 0.0f);
    _squareVertices[2] = Vec2(0.0f, size.height);
    _squareVertices[3] = Vec2(size.width, size.height);
    Layer::setContentSize(size);
}

void LayerColor::updateColor() {
    const Color4F c(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                    _displayedOpacity / 255.0f);
    for (Color4F& corner : _squareColors) corner = c;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer) return;
    // A clear layer (a box that only holds and places its children) costs the rasterizer a blended
    // fill of its whole area for no pixel: it is not drawn at all.
    if (drawsNothing(_squareColors, _blendFunc)) return;
    // A custom command, so the layer's place in the drawing order is observable without GL too; the
    // fill itself is a triangle strip with the position-colour program and straight-alpha colours.
    _customCommand.init(_globalZOrder, transform, flags);
    _customCommand.func = [this, renderer, transform] {
        if (!GL::isContextCurrent()) return;
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
        if (!program) return;
        program->use();
        if (!program->isLinked()) return;
        program->setUniformsForBuiltins(transform);
        GL::blendFunc(_blendFunc.src, _blendFunc.dst);
        GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POSITION | GL::VERTEX_ATTRIB_FLAG_COLOR);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, _squareVertices);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, _squareColors);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(4);
    };
    ContentHash key;
    key.addValue(_squareVertices);
    key.addValue(_squareColors);
    key.addValue(_blendFunc);
    _customCommand.setContent(key.value(), Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
    renderer->addCommand(&_customCommand);
}

}  // namespace cocos2d
