#pragma once

#include <memory>
#include <vector>

#include "2d/Node.h"
#include "base/Protocols.h"
#include "base/Types.h"
#include "renderer/TrianglesCommand.h"
#include "renderer/VertexTypes.h"

namespace cocos2d {

// Accumulates filled shapes, thick lines and dots in node space and draws them as triangles.
//
// Every primitive is tessellated on the CPU: lines and outlines become quads `lineWidth` points wide,
// dots and segment caps become fans, so line width works on every GL driver. As in the original
// engine the colours are used as given (not premultiplied) with the blend (ONE, ONE_MINUS_SRC_ALPHA),
// so a half-transparent colour looks stronger than its alpha; node opacity and colour do not tint
// the shapes. clear() drops everything drawn so far.
class DrawNode : public Node, public BlendProtocol {
public:
    static constexpr float DEFAULT_LINE_WIDTH = 2.0f;

    static DrawNode* create(float defaultLineWidth = DEFAULT_LINE_WIDTH);
    bool init() override;

    // Outlined shapes, `lineWidth` wide.
    void drawPoint(const Vec2& point, float pointSize, const Color4F& color);
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color);
    void drawPoly(const Vec2* points, unsigned int numberOfPoints, bool closePolygon, const Color4F& color);
    // `angle` in radians rotates the first vertex; drawLineToCenter adds a spoke to the centre.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);

    // Filled shapes.
    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    // A line 2 × radius thick with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // Convex polygon filled with fillColor and, when borderWidth > 0, an outline 2 × borderWidth wide
    // centred on its edges.
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);

    void clear();

    void setLineWidth(float lineWidth) { _lineWidth = lineWidth; }
    float getLineWidth() const { return _lineWidth; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }

    // Number of triangles accumulated (for tests and statistics).
    size_t getTriangleCount() const;
    // Calls f(a, b, c) for each triangle accumulated, in the order they draw, with its vertices in
    // node space and their colours as given (for checks of what the node draws).
    template <typename F>
    void forEachTriangle(F&& f) const {
        for (const Block& b : _blocks)
            for (size_t i = 0; i + 2 < b.indices.size(); i += 3)
                f(b.verts[b.indices[i]], b.verts[b.indices[i + 1]], b.verts[b.indices[i + 2]]);
    }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    DrawNode();
    ~DrawNode() override;

private:
    unsigned short addVertex(const Vec2& p, const Color4B& c);
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color);
    // A straight band from a to b, `width` wide, square ends.
    void addBand(const Vec2& a, const Vec2& b, float width, const Color4B& color);
    void addFan(const Vec2& center, float rx, float ry, float angle, unsigned segments, const Color4B& color);
    // Starts a new vertex block when the current one cannot take `vertexCount` more vertices.
    void reserveBlock(size_t vertexCount);

    float _lineWidth = DEFAULT_LINE_WIDTH;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

    // Vertices in blocks of at most 65536 (16-bit indices); each block is drawn by one command.
    struct Block {
        std::vector<V3F_C4B_T2F> verts;
        std::vector<unsigned short> indices;
    };
    std::vector<Block> _blocks;
    std::vector<std::unique_ptr<TrianglesCommand>> _commands;
};

}  // namespace cocos2d
