/*
 * Builds 2D shapes as indexed triangles in memory and submits them to the renderer. The public
 * shape functions boil down to quads, single triangles and fans, whose builders first reserve room
 * in the last block and then append vertices and indices to it. Stored shapes stay until clear()
 * empties the blocks, so they show again on each draw and repeated calls pile up. Line width is
 * read when a shape is added, while the blend function is read when the node is drawn.
 */
#include "2d/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/Renderer.h"

namespace cocos2d {

namespace {

// A 16-bit index reaches 0 to 65535, so this is the most vertices one block can address. With
// more, the cast in addVertex would wrap and tie triangles to the wrong vertices.
constexpr size_t kMaxBlockVertices = 65536;
constexpr float kPi = 3.14159265358979f;

// Enough segments for a smooth edge at any radius the app uses.
unsigned segmentsForRadius(float radius) {
    // The sign of the radius does not matter here. Radius 10 gives 8 + 8 = 16 segments, radius 2
    // gives 10 and is raised to 12, and from radius 110 up the count stays at 96.
    const float r = std::fabs(radius);
    return static_cast<unsigned>(std::clamp(static_cast<int>(std::ceil(r * 0.8f)) + 8, 12, 96));
}

}  // namespace

DrawNode::DrawNode() = default;
DrawNode::~DrawNode() = default;

DrawNode* DrawNode::create(float defaultLineWidth) {
    auto* node = new (std::nothrow) DrawNode();
    if (node && node->init()) {
        node->_lineWidth = defaultLineWidth;
        node->autorelease();
        return node;
    }
    // Reached when the allocation returned null or init() failed; deleting null does nothing.
    delete node;
    return nullptr;
}

bool DrawNode::init() {
    if (!Node::init()) return false;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    return true;
}

size_t DrawNode::getTriangleCount() const {
    size_t n = 0;
    for (const auto& b : _blocks) n += b.indices.size() / 3;
    return n;
}

// Call this once per shape, with its full vertex count, before its first addVertex. A shape's
// indices all go into one block, so its vertices must not be split: with 65534 vertices present, a
// quad opens a new block and leaves two slots unused.
void DrawNode::reserveBlock(size_t vertexCount) {
    if (_blocks.empty() || _blocks.back().verts.size() + vertexCount > kMaxBlockVertices) _blocks.emplace_back();
}

// Returns the index within the last block, not across all blocks, and needs that block to exist
// already.
unsigned short DrawNode::addVertex(const Vec2& p, const Color4B& c) {
    V3F_C4B_T2F v;
    v.vertices = Vec3(p.x, p.y, 0.0f);
    v.colors = c;
    auto& verts = _blocks.back().verts;
    verts.push_back(v);
    return static_cast<unsigned short>(verts.size() - 1);
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    reserveBlock(3);
    auto ia = addVertex(a, color), ib = addVertex(b, color), ic = addVertex(c, color);
    auto& idx = _blocks.back().indices;
    idx.insert(idx.end(), {ia, ib, ic});
}

void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4B& color) {
    // a-b-c-d around the quad.
    reserveBlock(4);
    auto ia = addVertex(a, color), ib = addVertex(b, color), ic = addVertex(c, color), id = addVertex(d, color);
    auto& idx = _blocks.back().indices;
    // The quad is cut along the diagonal a-c, so four vertices serve six indices. Corners given in
    // crossing order would produce a bow tie instead of a filled quad.
    idx.insert(idx.end(), {ia, ib, ic, ia, ic, id});
}

void DrawNode::addBand(const Vec2& a, const Vec2& b, float width, const Color4B& color) {
    Vec2 dir = b - a;
    const float len = dir.length();
    // Coinciding points have no direction, and normalising would divide by zero. A zero-length
    // segment therefore adds no band, and drawSegment is left with its two round caps.
    if (len <= 0.0f) return;
    dir = dir / len;
    // The direction turned by 90 degrees and scaled to half the width. From (0,0) to (10,0) with
    // width 2, n is (0,1) and the corners are (0,1), (0,-1), (10,-1) and (10,1).
    const Vec2 n(-dir.y * width * 0.5f, dir.x * width * 0.5f);
    addQuad(a + n, a - n, b - n, b + n, color);
}

void DrawNode::addFan(const Vec2& center, float rx, float ry, float angle, unsigned segments, const Color4B& color) {
    // Fewer than three rim points enclose no area.
    if (segments < 3) segments = 3;
    reserveBlock(segments + 1);
    const auto ic = addVertex(center, color);
    std::vector<unsigned short> ring(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float t = angle + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        ring[i] = addVertex(Vec2(center.x + std::cos(t) * rx, center.y + std::sin(t) * ry), color);
    }
    auto& idx = _blocks.back().indices;
    // The modulo closes the ring: with 12 segments the last triangle joins rim points 11 and 0.
    for (unsigned i = 0; i < segments; ++i) idx.insert(idx.end(), {ic, ring[i], ring[(i + 1) % segments]});
}

void DrawNode::drawPoint(const Vec2& point, float pointSize, const Color4F& color) {
    const float h = pointSize * 0.5f;
    addQuad(Vec2(point.x - h, point.y - h), Vec2(point.x + h, point.y - h), Vec2(point.x + h, point.y + h),
            Vec2(point.x - h, point.y + h), Color4B(color));
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    addBand(origin, destination, _lineWidth, Color4B(color));
}

void DrawNode::drawPoly(const Vec2* points, unsigned int numberOfPoints, bool closePolygon, const Color4F& color) {
    if (!points || numberOfPoints < 2) return;
    const Color4B c(color);
    // Four points make four edges when closed and three when open. In the open case the modulo
    // below never wraps.
    const unsigned edges = closePolygon ? numberOfPoints : numberOfPoints - 1;
    for (unsigned i = 0; i < edges; ++i) addBand(points[i], points[(i + 1) % numberOfPoints], _lineWidth, c);
    // Square joints fill the notch between two bands.
    const float h = _lineWidth * 0.5f;
    if (h > 0.5f) {
        // A closed outline has a joint at every point, an open one only at its inner points: with
        // 5 points, these are 1 to 3. The free ends keep the plain band ends. Lines up to one unit
        // wide get no joints.
        for (unsigned i = closePolygon ? 0 : 1; i < (closePolygon ? numberOfPoints : numberOfPoints - 1); ++i) {
            const Vec2& p = points[i];
            addQuad(Vec2(p.x - h, p.y - h), Vec2(p.x + h, p.y - h), Vec2(p.x + h, p.y + h), Vec2(p.x - h, p.y + h), c);
        }
    }
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // Two opposite corners are expanded into four in perimeter order, as the closed outline needs.
    const Vec2 pts[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPoly(pts, 4, true, color);
}

void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color) {
    const Vec2 pts[4] = {p1, p2, p3, p4};
    drawPoly(pts, 4, true, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color) {
    // Besides giving a real outline, the minimum guarantees that pts[0] exists for the spoke.
    if (segments < 3) segments = 3;
    std::vector<Vec2> pts(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float t = angle + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts[i] = Vec2(center.x + std::cos(t) * radius * scaleX, center.y + std::sin(t) * radius * scaleY);
    }
    drawPoly(pts.data(), segments, true, color);
    if (drawLineToCenter) drawLine(pts[0], center, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, const Color4F& color) {
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    addFan(pos, radius, radius, 0.0f, segmentsForRadius(radius), Color4B(color));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Color4B c(color);
    addBand(from, to, radius * 2.0f, c);
    addFan(from, radius, radius, 0.0f, segmentsForRadius(radius), c);
    addFan(to, radius, radius, 0.0f, segmentsForRadius(radius), c);
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!verts || count < 2) return;
    // The fill goes in first so that the border is drawn over it. Two points have no area to fill
    // but can still get a border.
    if (count >= 3 && fillColor.a > 0.0f) drawSolidPoly(verts, static_cast<unsigned>(count), fillColor);
    if (borderWidth > 0.0f && borderColor.a > 0.0f) {
        const Color4B c(borderColor);
        for (int i = 0; i < count; ++i) {
            addBand(verts[i], verts[(i + 1) % count], borderWidth * 2.0f, c);
            // A disc of the border's half width rounds each corner and covers the gap between
            // neighbouring bands.
            addFan(verts[i], borderWidth, borderWidth, 0.0f, segmentsForRadius(borderWidth), c);
        }
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    addQuad(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), Color4B(color));
}

void DrawNode::drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color) {
    if (!poli || numberOfPoints < 3) return;
    const Color4B c(color);
    // Every triangle shares the first point, which is why the outline should be convex. A pentagon
    // gives three triangles: 0-1-2, 0-2-3 and 0-3-4.
    for (unsigned i = 1; i + 1 < numberOfPoints; ++i) addTriangle(poli[0], poli[i], poli[i + 1], c);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                               float scaleY, const Color4F& color) {
    addFan(center, radius * scaleX, radius * scaleY, angle, segments, Color4B(color));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    addTriangle(p1, p2, p3, Color4B(color));
}

void DrawNode::clear() { _blocks.clear(); }

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (_blocks.empty() || !renderer) return;
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
    while (_commands.size() < _blocks.size()) _commands.push_back(std::make_unique<TrianglesCommand>());
    // Command i belongs to block i. The command list only grows, so after clear() the surplus
    // commands stay allocated for later draws but are not submitted.
    for (size_t i = 0; i < _blocks.size(); ++i) {
        Block& b = _blocks[i];
        if (b.indices.empty()) continue;
        TrianglesCommand::Triangles tris;
        // The command receives pointers into the block's vectors. Adding shapes can move that
        // storage, so the pointers are set afresh on every draw.
        tris.verts = b.verts.data();
        tris.indices = b.indices.data();
        tris.vertCount = static_cast<int>(b.verts.size());
        tris.indexCount = static_cast<int>(b.indices.size());
        _commands[i]->init(_globalZOrder, static_cast<GLuint>(0), program, _blendFunc, tris, transform, flags);
        renderer->addCommand(_commands[i].get());
    }
}

}  // namespace cocos2d
