#pragma once

#include <cstdint>

#include "math/Mat4.h"

namespace cocos2d {

// One unit of queued drawing. Nodes queue commands while visiting; the renderer sorts them by
// global z (stable, so tree order breaks ties) and executes them in Renderer::render().
class RenderCommand {
public:
    enum class Type { UNKNOWN_COMMAND, QUAD_COMMAND, CUSTOM_COMMAND, GROUP_COMMAND, TRIANGLES_COMMAND };

    virtual ~RenderCommand() = default;

    void init(float globalZOrder, const Mat4& modelViewTransform, uint32_t flags);

    Type getType() const { return _type; }
    float getGlobalOrder() const { return _globalOrder; }
    const Mat4& getModelView() const { return _mv; }
    bool is3D() const { return _is3D; }
    void set3D(bool value) { _is3D = value; }

protected:
    Type _type = Type::UNKNOWN_COMMAND;
    float _globalOrder = 0.0f;
    Mat4 _mv;
    bool _is3D = false;
};

}  // namespace cocos2d
