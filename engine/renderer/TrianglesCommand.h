#pragma once

#include <GLES2/gl2.h>

#include "base/Types.h"
#include "renderer/RenderCommand.h"
#include "renderer/VertexTypes.h"

namespace cocos2d {

class GLProgram;
class Texture2D;

// Indexed triangles in node space with one texture, program and blend function. The renderer
// transforms the vertices by the model-view matrix when it copies them into its batch, and draws
// consecutive commands with the same texture, program and blend function in one draw call.
// The vertex and index arrays are not copied: they must stay valid until the frame is rendered.
class TrianglesCommand : public RenderCommand {
public:
    struct Triangles {
        V3F_C4B_T2F* verts = nullptr;
        unsigned short* indices = nullptr;
        int vertCount = 0;
        int indexCount = 0;
    };

    TrianglesCommand() { _type = Type::TRIANGLES_COMMAND; }

    // textureID 0 draws untextured (for the position-colour program).
    void init(float globalOrder, GLuint textureID, GLProgram* program, const BlendFunc& blendType,
              const Triangles& triangles, const Mat4& mv, uint32_t flags);
    void init(float globalOrder, Texture2D* texture, GLProgram* program, const BlendFunc& blendType,
              const Triangles& triangles, const Mat4& mv, uint32_t flags);

    GLuint getTextureID() const { return _textureID; }
    // The texture when the command was made from one (null when made from a bare GL name).
    Texture2D* getTexture() const { return _texture; }
    GLProgram* getGLProgram() const { return _program; }
    const BlendFunc& getBlendType() const { return _blendType; }
    const Triangles& getTriangles() const { return _triangles; }
    int getVertexCount() const { return _triangles.vertCount; }
    int getIndexCount() const { return _triangles.indexCount; }
    const V3F_C4B_T2F* getVertices() const { return _triangles.verts; }
    const unsigned short* getIndices() const { return _triangles.indices; }

    // True when the two commands can share one draw call.
    bool sameMaterial(const TrianglesCommand& other) const {
        return _textureID == other._textureID && _program == other._program && _blendType == other._blendType;
    }

protected:
    GLuint _textureID = 0;
    Texture2D* _texture = nullptr;
    GLProgram* _program = nullptr;
    BlendFunc _blendType;
    Triangles _triangles;
};

}  // namespace cocos2d
