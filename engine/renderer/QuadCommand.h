#pragma once

#include "renderer/TrianglesCommand.h"

namespace cocos2d {

// Quads (tl, bl, tr, br corners) drawn as two triangles each; batched like TrianglesCommand.
// The quads are not copied: they must stay valid until the frame is rendered.
class QuadCommand : public TrianglesCommand {
public:
    QuadCommand() { _type = Type::QUAD_COMMAND; }

    void init(float globalOrder, GLuint textureID, GLProgram* program, const BlendFunc& blendType,
              V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& mv, uint32_t flags);
    void init(float globalOrder, Texture2D* texture, GLProgram* program, const BlendFunc& blendType,
              V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& mv, uint32_t flags);

    V3F_C4B_T2F_Quad* getQuads() const { return _quads; }
    ssize_t getQuadCount() const { return _quadCount; }

    // Index pattern for `quadCount` consecutive quads: (tl, bl, tr), (br, tr, bl) for each. Shared;
    // valid for up to maxQuadsPerIndexArray() quads.
    static unsigned short* quadIndices();
    static int maxQuadsPerIndexArray();

private:
    V3F_C4B_T2F_Quad* _quads = nullptr;
    ssize_t _quadCount = 0;
};

}  // namespace cocos2d
