/*
 * Fills in the draw commands for indexed triangles and for quads. A quad command is a triangles
 * command whose vertices are the caller's quad array and whose indices come from one table shared
 * by all quad commands. The Texture2D overloads look up the GL name and pass it to the overloads
 * that take a bare name.
 */
#include "renderer/TrianglesCommand.h"

#include <vector>

#include "renderer/QuadCommand.h"
#include "renderer/Texture2D.h"

namespace cocos2d {

void TrianglesCommand::init(float globalOrder, GLuint textureID, GLProgram* program, const BlendFunc& blendType,
                            const Triangles& triangles, const Mat4& mv, uint32_t flags) {
    RenderCommand::init(globalOrder, mv, flags);
    _textureID = textureID;
    _program = program;
    _blendType = blendType;
    _triangles = triangles;
    _texture = nullptr;
}

void TrianglesCommand::init(float globalOrder, Texture2D* texture, GLProgram* program, const BlendFunc& blendType,
                            const Triangles& triangles, const Mat4& mv, uint32_t flags) {
    // getName() may create the GL object here, decoding a deferred file. _texture is set
    // afterwards because the called overload clears it.
    init(globalOrder, texture ? texture->getName() : 0, program, blendType, triangles, mv, flags);
    _texture = texture;
}

namespace {
// 16-bit indices address at most 65536 vertices, i.e. 16384 quads per draw.
constexpr int kMaxQuads = 65536 / 4;
}  // namespace

// Built on the first call and then reused. Quad 1 gets 4, 5, 6, 7, 6, 5; the last, 16383, starts
// at 65532 and ends at 65535, the largest 16-bit index.
unsigned short* QuadCommand::quadIndices() {
    static std::vector<unsigned short> indices = [] {
        std::vector<unsigned short> v(static_cast<size_t>(kMaxQuads) * 6);
        for (int i = 0; i < kMaxQuads; ++i) {
            const auto base = static_cast<unsigned short>(i * 4);
            unsigned short* p = &v[static_cast<size_t>(i) * 6];
            p[0] = base + 0;  // tl
            p[1] = base + 1;  // bl
            p[2] = base + 2;  // tr
            p[3] = base + 3;  // br
            p[4] = base + 2;  // tr
            p[5] = base + 1;  // bl
        }
        return v;
    }();
    return indices.data();
}

int QuadCommand::maxQuadsPerIndexArray() { return kMaxQuads; }

void QuadCommand::init(float globalOrder, GLuint textureID, GLProgram* program, const BlendFunc& blendType,
                       V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& mv, uint32_t flags) {
    _quads = quads;
    _quadCount = quadCount;
    Triangles triangles;
    // Treats the quads as one flat vertex array, which relies on each quad storing tl, bl, tr, br
    // in that order.
    triangles.verts = quads ? &quads->tl : nullptr;
    triangles.indices = quadIndices();
    // Three quads give 12 vertices and 18 indices. The shared table covers no more than
    // maxQuadsPerIndexArray() quads.
    triangles.vertCount = static_cast<int>(quadCount * 4);
    triangles.indexCount = static_cast<int>(quadCount * 6);
    TrianglesCommand::init(globalOrder, textureID, program, blendType, triangles, mv, flags);
}

void QuadCommand::init(float globalOrder, Texture2D* texture, GLProgram* program, const BlendFunc& blendType,
                       V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& mv, uint32_t flags) {
    init(globalOrder, texture ? texture->getName() : 0, program, blendType, quads, quadCount, mv, flags);
    _texture = texture;
}

}  // namespace cocos2d
