#include "renderer/Renderer.h"

#include <EGL/egl.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Sanitizers.h"
#include "renderer/ContentHash.h"
#include "renderer/CustomCommand.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/QuadCommand.h"
#include "renderer/Texture2D.h"
#include "renderer/TrianglesCommand.h"

namespace cocos2d {

namespace {
// 16-bit indices: one draw call addresses at most this many vertices.
constexpr size_t kMaxBatchVertices = 65536;
}  // namespace

void RenderCommand::init(float globalZOrder, const Mat4& modelViewTransform, uint32_t /*flags*/) {
    _globalOrder = globalZOrder;
    _mv = modelViewTransform;
}

namespace {

// The software rasterizer takes new memory for the bins and the state of each draw and frees it
// when the frame is done. With glibc's default pad, the heap gives those pages back to the system
// at once and faults them in again on the next draw: a frame redrawn in several rectangles spent
// more time in page faults than in drawing. A pad of this size keeps them.
constexpr int kHeapTopPad = 32 * 1024 * 1024;

void keepDrawingMemory() {
#if defined(__GLIBC__) && !defined(CURIOLA_ADDRESS_SANITIZER)
    // Set once for the process; a failure is said once.
    static const bool kept = [] {
        const bool set = mallopt(M_TOP_PAD, kHeapTopPad) == 1;
        if (!set) log("Renderer: the heap's pad could not be set; each draw may fault its memory in again");
        return set;
    }();
    (void)kept;
#endif
}

// The renderers alive, told when a context ends.
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::Renderer() {
    liveRenderers().push_back(this);
    keepDrawingMemory();
    _queue.reserve(256);
    _verts.reserve(kMaxBatchVertices);
    _indices.reserve(kMaxBatchVertices / 4 * 6);
}

Renderer::~Renderer() {
    auto& renderers = liveRenderers();
    renderers.erase(std::remove(renderers.begin(), renderers.end(), this), renderers.end());
}

void Renderer::contextWillEnd(void* context) {
    const bool current = context && eglGetCurrentContext() == static_cast<EGLContext>(context);
    for (Renderer* r : liveRenderers()) {
        r->_frameTarget.contextWillEnd(context, current);
        if (r->_glContext == context) r->_glContext = nullptr;
    }
}

void Renderer::addCommand(RenderCommand* command) {
    if (!command) return;
    if (!_immediatePasses.empty()) {
        const bool wasActive = _glActive;
        _glActive = prepareGL();
        if (_glActive && !_immediatePasses.back().whole) {
            ImmediateDrawn& pass = _immediatePasses.back();
            GLint viewport[4] = {0, 0, 0, 0};
            glGetIntegerv(GL_VIEWPORT, viewport);
            const TracedCommand traced =
                traceCommand(command, currentProjection(), viewport, viewport[0] + viewport[2], viewport[1] + viewport[3],
                             GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
            const PixelRect& b = traced.bounds;
            if (traced.wholeFrame) {
                pass.whole = true;
            } else if (b.w > 0 && b.h > 0) {
                pass.box = pass.any ? pass.box.unite(b) : b;
                pass.any = true;
            }
        }
        processCommand(command);
        flush();
        _glActive = wasActive;
        return;
    }
    _queue.push_back(command);
}

void Renderer::sortQueue(std::vector<RenderCommand*>& queue) {
    const auto byGlobalOrder = [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    };
    // Most frames use one global z throughout: nothing to sort then.
    if (!std::is_sorted(queue.begin(), queue.end(), byGlobalOrder))
        std::stable_sort(queue.begin(), queue.end(), byGlobalOrder);
}

void Renderer::render() {
    if (_queue.empty()) return;
    std::vector<RenderCommand*> queue;
    queue.swap(_queue);
    sortQueue(queue);
    const bool wasActive = _glActive;  // render() may be reached from inside a command
    _glActive = prepareGL();
    executeQueue(queue);
    _glActive = wasActive;
    // Hand the storage back for the next frame unless a command queued more meanwhile.
    if (_queue.empty()) {
        queue.clear();
        _queue.swap(queue);
    }
}

void Renderer::executeQueue(const std::vector<RenderCommand*>& queue, const std::vector<CommandClip>* clips) {
    if (clips && clips->size() == queue.size()) {
        for (size_t i = 0; i < queue.size(); ++i) {
            const CommandClip& clip = (*clips)[i];
            if (clip.kind == CommandClip::Kind::Hidden) continue;
            const RenderCommand::Type type = queue[i]->getType();
            const bool shape = type == RenderCommand::Type::QUAD_COMMAND || type == RenderCommand::Type::TRIANGLES_COMMAND;
            if (!shape && clip.bounded && _glActive) {
                const PixelRect& b = clip.bounds;
                const PixelRect inside = withinOuterScissor(b.x, b.y, b.x + b.w, b.y + b.h);
                if (inside.w <= 0 || inside.h <= 0) continue;
            }
            if (!clip.pieces.empty()) {
                // A sparse picture: each piece that can show something, under its own scissor.
                for (const PixelRect& piece : clip.pieces) {
                    const PixelRect inside = withinOuterScissor(piece.x, piece.y, piece.x + piece.w, piece.y + piece.h);
                    if (_glActive && (inside.w <= 0 || inside.h <= 0)) continue;
                    setCommandClip(&piece);
                    processCommand(queue[i]);
                    _filled += static_cast<size_t>(inside.w) * static_cast<size_t>(inside.h);
                }
                continue;
            }
            const PixelRect& region = clip.kind == CommandClip::Kind::Clipped ? clip.rect : clip.bounds;
            if (shape && _glActive) {
                // Nothing of it reaches the scissor around it (the changed rectangle being redrawn,
                // an open clip, the frame's edge): it is not drawn at all. Each draw costs the
                // software rasterizer a copy of its whole state, however few pixels it fills.
                const PixelRect inside = withinOuterScissor(region.x, region.y, region.x + region.w, region.y + region.h);
                if (inside.w <= 0 || inside.h <= 0) continue;
            }
            setCommandClip(clip.kind == CommandClip::Kind::Clipped ? &clip.rect : nullptr);
            processCommand(queue[i]);
            if (shape) {
                PixelRect r = region;
                if (_hasFrameClip) {
                    const GLint x0 = std::max(r.x, _frameClip.x), y0 = std::max(r.y, _frameClip.y);
                    const GLint x1 = std::min(r.x + r.w, _frameClip.x + _frameClip.w);
                    const GLint y1 = std::min(r.y + r.h, _frameClip.y + _frameClip.h);
                    r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
                }
                _filled += static_cast<size_t>(r.w) * static_cast<size_t>(r.h);
            }
        }
        setCommandClip(nullptr);
    } else {
        for (RenderCommand* command : queue) processCommand(command);
    }
    flush();
    // A scissor left open by unbalanced commands must not clip the next frame.
    if (!_scissorStack.empty()) {
        _scissorStack.clear();
        if (_glActive) restoreOuterScissor();
    }
}

namespace {

// A clear colour channel the framebuffer stores as the same level however it converts: a whole
// clear rounds to the nearest level, a clear under a scissor (drawn as a quad on the rasterizer's
// faster path) truncates. A quarter level above the rounded level gives that level both ways.
GLfloat clearLevel(float channel) {
    const long level = std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
    return level >= 255 ? 1.0f : (static_cast<GLfloat>(level) + 0.25f) / 255.0f;
}

}  // namespace

void Renderer::clearFramebuffer() {
    const Color4F& c = Director::getInstance()->getClearColor();
    glClearColor(clearLevel(c.r), clearLevel(c.g), clearLevel(c.b), clearLevel(c.a));
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDepthMask(GL_FALSE);
}

void Renderer::clear() {
    beginFrame();
    // Start of a frame: clear the bound framebuffer to the director's clear colour.
    if (GL::isContextCurrent()) {
        clearFramebuffer();
        _frameKept = false;
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        if (isSurfaceFramebuffer(framebuffer)) _surfaceChange = {true, {}};
    }
}

Renderer::SurfaceChange Renderer::takeSurfaceChange() {
    SurfaceChange change;
    std::swap(change, _surfaceChange);
    return change;
}

void Renderer::beginFrame() {
    _queue.clear();
    _drawnBatches = 0;
    _drawnVertices = 0;
    _nearestBatches = 0;
}

void Renderer::setFrameTracking(bool on) {
    _frameTracking = on;
    _frameKept = false;
    _lastTrace.clear();
}

// ---- frame tracking -------------------------------------------------------------------------------

namespace {

// Framebuffer pixels around a drawn shape that may still change (antialiased edges, rounding).
constexpr GLint kBoundsMargin = 2;
// A command of more quads than this is traced by its bounds alone.
constexpr size_t kMaxTracedParts = 4096;
// The frame's grid of cells of this many pixels, from its corner. A changed command's parts are
// gathered on it before they join the frame's change. A sparse picture (scattered stars) is drawn
// in pieces of its cells that can show something, each a draw of its own under a scissor, at most
// kMaxPieces of them.
constexpr long kGridCell = 32;
constexpr size_t kMaxPieces = 96;
// At most this many rectangles are redrawn apart when they are merged pair by pair.
constexpr size_t kMaxDamageRects = 8;
// A change over more than this part of the frame redraws it whole.
constexpr double kMaxPartialShare = 0.75;
// Many scattered changes (a field of stars that scrolls) are gathered on the grid instead, as at
// most kMaxGridRects rectangles.
constexpr size_t kMaxGridRects = 128;
// What a redrawn rectangle costs beyond its pixels (a draw of each command in it under a scissor,
// and a clear), as the pixels the same time would fill: about one tile of the rasterizer.
constexpr long kPassPixels = 64 * 64;
// Rectangles kept for the host between two takeSurfaceChange() calls; more read as a whole change.
constexpr size_t kMaxSurfaceRects = 32;

struct PixelBox {
    long x0, y0, x1, y1;  // half-open
    long area() const { return (x1 - x0) * (y1 - y0); }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox unite(const PixelBox& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    // The pixels in both (empty when they do not meet).
    PixelBox intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The box around all boxes that have some area; empty when none has.
PixelBox boxAround(const std::vector<PixelBox>& boxes) {
    PixelBox all{0, 0, 0, 0};
    for (const PixelBox& b : boxes) {
        if (!b.empty()) all = all.empty() ? b : all.unite(b);
    }
    return all;
}

// Merges boxes until at most `limit` remain and no pair is cheaper to redraw as one (its union no
// larger than the two apart, the overlap counted twice): each step joins the pair whose union adds
// the least area. Boxes left overlapping redraw their overlap twice, to the same pixels.
std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes, size_t limit) {
    for (;;) {
        size_t bestA = 0, bestB = 0;
        long bestGrowth = -1;
        bool mustMerge = boxes.size() > limit;
        for (size_t a = 0; a < boxes.size(); ++a) {
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                const long growth = boxes[a].unite(boxes[b]).area() - boxes[a].area() - boxes[b].area();
                const bool candidate = mustMerge || growth <= 0;
                if (candidate && (bestGrowth < 0 || growth < bestGrowth)) {
                    bestGrowth = growth < 0 ? 0 : growth;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        if (bestGrowth < 0) return boxes;
        boxes[bestA] = boxes[bestA].unite(boxes[bestB]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

// The cells of the frame's grid that a box (at the frame's corner or beyond) spans: the corner of
// the first, and how many columns and rows.
struct GridSpan {
    long x0, y0, cols, rows;
    PixelBox cell(long c, long r, const PixelBox& within) const {
        return {std::max(within.x0, x0 + c * kGridCell), std::max(within.y0, y0 + r * kGridCell),
                std::min(within.x1, x0 + (c + 1) * kGridCell), std::min(within.y1, y0 + (r + 1) * kGridCell)};
    }
};
GridSpan gridSpan(const PixelBox& box) {
    const long x0 = box.x0 / kGridCell * kGridCell, y0 = box.y0 / kGridCell * kGridCell;
    return {x0, y0, (box.x1 - x0 + kGridCell - 1) / kGridCell, (box.y1 - y0 + kGridCell - 1) / kGridCell};
}

// Adds the marked cells of the grid over `all` as rectangles cut to it: each row's runs of marked
// cells, a run joined to the one of the same columns in the row below.
void addCellRuns(const std::vector<unsigned char>& cells, const GridSpan& grid, const PixelBox& all,
                 std::vector<PixelBox>& out) {
    const size_t first = out.size();
    const long cols = grid.cols;
    for (long r = 0; r < grid.rows; ++r) {
        for (long c = 0; c < cols;) {
            if (!cells[static_cast<size_t>(r * cols + c)]) {
                ++c;
                continue;
            }
            long end = c;
            while (end < cols && cells[static_cast<size_t>(r * cols + end)]) ++end;
            PixelBox run = grid.cell(c, r, all);
            run.x1 = grid.cell(end - 1, r, all).x1;
            bool joined = false;
            for (size_t i = first; i < out.size() && !joined; ++i) {
                if (out[i].x0 == run.x0 && out[i].x1 == run.x1 && out[i].y1 == run.y0) out[i].y1 = run.y1, joined = true;
            }
            if (!joined) out.push_back(run);
            c = end;
        }
    }
}

// Adds the cells of the frame's grid that the boxes touch, as rectangles cut to the box around them
// all. Boxes spread thinly over a wide area (a trail of particles, scattered stars) give a few
// rectangles along them, not the box around them all; a box that moved by less than a cell marks
// mostly the cells it marked before.
void addGridRuns(const std::vector<PixelBox>& boxes, std::vector<PixelBox>& out) {
    const PixelBox all = boxAround(boxes);
    if (all.empty() || all.x0 < 0 || all.y0 < 0) return;
    const GridSpan grid = gridSpan(all);
    std::vector<unsigned char> cells(static_cast<size_t>(grid.cols * grid.rows), 0);
    for (const PixelBox& b : boxes) {
        if (b.empty()) continue;
        const long c0 = (b.x0 - grid.x0) / kGridCell, c1 = (b.x1 - 1 - grid.x0) / kGridCell;
        const long r0 = (b.y0 - grid.y0) / kGridCell, r1 = (b.y1 - 1 - grid.y0) / kGridCell;
        for (long r = r0; r <= r1; ++r)
            std::fill(cells.begin() + r * grid.cols + c0, cells.begin() + r * grid.cols + c1 + 1, 1);
    }
    addCellRuns(cells, grid, all, out);
}

// The parts of a changed command (its quads, the pieces of a sparse picture) on the grid.
void addParts(const std::vector<Renderer::PixelRect>& parts, std::vector<PixelBox>& out) {
    std::vector<PixelBox> boxes;
    boxes.reserve(parts.size());
    for (const Renderer::PixelRect& p : parts) boxes.push_back({p.x, p.y, p.x + p.w, p.y + p.h});
    addGridRuns(boxes, out);
}

// What redrawing the rectangles apart costs, in pixels filled.
long partialCost(const std::vector<PixelBox>& rects) {
    long cost = 0;
    for (const PixelBox& r : rects) cost += r.area() + kPassPixels;
    return cost;
}

long totalArea(const std::vector<PixelBox>& rects) {
    long area = 0;
    for (const PixelBox& r : rects) area += r.area();
    return area;
}

// The rectangles a partial frame redraws for the changed boxes: the boxes merged pair by pair
// (where a pair costs no more as one, then down to kMaxDamageRects), or the boxes gathered on the
// grid when that redraws fewer pixels at a lower cost (overlapping changes, a scrolling band under
// still pictures, become one area; an overlap left between boxes is drawn twice).
std::vector<PixelBox> planDamage(std::vector<PixelBox> boxes) {
    std::vector<PixelBox> merged;
    // Merging pair by pair grows with the cube of the count: many boxes are gathered at once.
    if (boxes.size() <= 64) {
        boxes = mergeBoxes(std::move(boxes), std::numeric_limits<size_t>::max());
        merged = boxes.size() <= kMaxDamageRects ? boxes : mergeBoxes(boxes, kMaxDamageRects);
    } else {
        merged = {boxAround(boxes)};
    }
    if (boxes.size() <= 1) return merged;
    std::vector<PixelBox> gathered;
    addGridRuns(boxes, gathered);
    if (gathered.size() <= kMaxGridRects && totalArea(gathered) < totalArea(merged) &&
        partialCost(gathered) < partialCost(merged))
        return gathered;
    return merged;
}

// How far inside a cover's edge a pixel centre must lie: the rasterizer snaps vertices to a
// sub-pixel grid and interpolates texture coordinates in floating point.
constexpr float kCoverMarginPixels = 0.05f;
constexpr float kCoverMarginTexels = 0.02f;
constexpr size_t kMaxCovers = 32;

// The pixel columns (or rows) whose centres lie inside [lo, hi] with the margin.
void pixelSpan(float lo, float hi, long& first, long& end) {
    first = static_cast<long>(std::ceil(lo + kCoverMarginPixels - 0.5f));
    end = static_cast<long>(std::floor(hi - kCoverMarginPixels - 0.5f)) + 1;
}

// A quad on screen: axis-aligned, u running along x and v along y (flipped or not); texel
// coordinates map linearly to framebuffer pixels along each axis.
struct QuadOnScreen {
    float blx = 0, bly = 0, brx = 0, tly = 0;  // the pixel positions of the corners
    float s0 = 0, s1 = 0, t0 = 0, t1 = 0;      // texel coordinates at bl and br (s), bl and tl (t)
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;      // the quad's extent in pixels

    // The pixel extent where the texel coordinate lies between lo and hi (infinite: to the quad's edge).
    static void span(float lo, float hi, float c0, float c1, float p0, float p1, float& outLo, float& outHi) {
        const float lowEnd = c1 > c0 ? p0 : p1, highEnd = c1 > c0 ? p1 : p0;
        const float a = std::isinf(lo) ? lowEnd + (lowEnd - highEnd) : p0 + (lo - c0) / (c1 - c0) * (p1 - p0);
        const float b = std::isinf(hi) ? highEnd + (highEnd - lowEnd) : p0 + (hi - c0) / (c1 - c0) * (p1 - p0);
        outLo = std::max(std::min(a, b), std::min(p0, p1));
        outHi = std::min(std::max(a, b), std::max(p0, p1));
    }
    void xSpan(float lo, float hi, float& outLo, float& outHi) const { span(lo, hi, s0, s1, blx, brx, outLo, outHi); }
    void ySpan(float lo, float hi, float& outLo, float& outHi) const { span(lo, hi, t0, t1, bly, tly, outLo, outHi); }
};

// Node space → framebuffer pixels; false behind the eye.
bool projectToPixel(const Mat4& mvp, const GLint viewport[4], const Vec3& p, float& px, float& py) {
    const float* m = mvp.m;
    const float cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (!(cw > 1e-6f)) return false;
    px = static_cast<float>(viewport[0]) + (cx / cw + 1.0f) * 0.5f * static_cast<float>(viewport[2]);
    py = static_cast<float>(viewport[1]) + (cy / cw + 1.0f) * 0.5f * static_cast<float>(viewport[3]);
    return std::isfinite(px) && std::isfinite(py);
}

// The pixel box around a rectangle of node space (its four corners); false when a corner lies
// behind the eye.
bool rectOnScreen(const Mat4& mvp, const GLint viewport[4], const Rect& r, float& minX, float& minY, float& maxX,
                  float& maxY) {
    const Vec3 corners[] = {Vec3(r.getMinX(), r.getMinY(), 0), Vec3(r.getMaxX(), r.getMinY(), 0),
                            Vec3(r.getMinX(), r.getMaxY(), 0), Vec3(r.getMaxX(), r.getMaxY(), 0)};
    for (int i = 0; i < 4; ++i) {
        float px = 0, py = 0;
        if (!projectToPixel(mvp, viewport, corners[i], px, py)) return false;
        if (i == 0) minX = maxX = px, minY = maxY = py;
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    return true;
}

// The quad on screen, false when it is turned or behind the eye (texture: null for the positions
// only).
bool quadOnScreen(const Mat4& mvp, const GLint viewport[4], const V3F_C4B_T2F_Quad& quad, const Texture2D* texture,
                  QuadOnScreen& out) {
    float brY = 0, tlX = 0, trX = 0, trY = 0;
    if (!projectToPixel(mvp, viewport, quad.bl.vertices, out.blx, out.bly) ||
        !projectToPixel(mvp, viewport, quad.br.vertices, out.brx, brY) ||
        !projectToPixel(mvp, viewport, quad.tl.vertices, tlX, out.tly) ||
        !projectToPixel(mvp, viewport, quad.tr.vertices, trX, trY))
        return false;
    constexpr float kAligned = 1e-3f;
    if (std::fabs(out.blx - tlX) > kAligned || std::fabs(out.brx - trX) > kAligned || std::fabs(out.bly - brY) > kAligned ||
        std::fabs(out.tly - trY) > kAligned)
        return false;
    out.x0 = std::min(out.blx, out.brx), out.x1 = std::max(out.blx, out.brx);
    out.y0 = std::min(out.bly, out.tly), out.y1 = std::max(out.bly, out.tly);
    if (!(out.x1 > out.x0) || !(out.y1 > out.y0)) return false;
    if (!texture) return true;
    const Tex2F& bl = quad.bl.texCoords;
    if (quad.tl.texCoords.u != bl.u || quad.tr.texCoords.u != quad.br.texCoords.u || quad.br.texCoords.v != bl.v ||
        quad.tr.texCoords.v != quad.tl.texCoords.v || quad.br.texCoords.u == bl.u || quad.tl.texCoords.v == bl.v)
        return false;
    const auto w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
    out.s0 = bl.u * w, out.s1 = quad.br.texCoords.u * w;
    out.t0 = bl.v * h, out.t1 = quad.tl.texCoords.v * h;
    return true;
}

// Sampled as the default program samples: clamped at the edges, no mipmaps.
bool sampledPlainly(const Texture2D* texture) {
    const Texture2D::TexParams& p = texture->getTexParams();
    const auto filterOk = [](GLuint f) { return f == GL_LINEAR || f == GL_NEAREST; };
    return filterOk(p.minFilter) && filterOk(p.magFilter) && p.wrapS == GL_CLAMP_TO_EDGE && p.wrapT == GL_CLAMP_TO_EDGE;
}

// The pixels a filtered sample of the texels x0..x1, y0..y1 can reach through the quad: samples
// within half a texel of them (and a margin) read them; at a clamped edge of the texture, any
// sample beyond.
PixelBox texelReach(const QuadOnScreen& on, const Texture2D* texture, long x0, long y0, long x1, long y1) {
    const float inf = std::numeric_limits<float>::infinity();
    const float sLo = x0 <= 0 ? -inf : static_cast<float>(x0) - 0.5f - kCoverMarginTexels;
    const float sHi = x1 >= texture->getPixelsWide() ? inf : static_cast<float>(x1) + 0.5f + kCoverMarginTexels;
    const float tLo = y0 <= 0 ? -inf : static_cast<float>(y0) - 0.5f - kCoverMarginTexels;
    const float tHi = y1 >= texture->getPixelsHigh() ? inf : static_cast<float>(y1) + 0.5f + kCoverMarginTexels;
    float xLo = 0, xHi = 0, yLo = 0, yHi = 0;
    on.xSpan(sLo, sHi, xLo, xHi);
    on.ySpan(tLo, tHi, yLo, yHi);
    return {static_cast<long>(std::floor(xLo)) - 1, static_cast<long>(std::floor(yLo)) - 1,
            static_cast<long>(std::ceil(xHi)) + 1, static_cast<long>(std::ceil(yHi)) + 1};
}

// Drawn by the default program from its own texture, sampled plainly, with a blend under which a
// texel of zero leaves the pixel beneath as it was: only pixels that sample other texels can change.
bool zeroTexelsDrawNothing(const TrianglesCommand& command, const GLProgram* plain) {
    const Texture2D* texture = command.getTexture();
    const BlendFunc& blend = command.getBlendType();
    return command.getGLProgram() == plain && texture && texture->getName() == command.getTextureID() &&
           (blend == BlendFunc::ALPHA_PREMULTIPLIED || blend == BlendFunc::ALPHA_NON_PREMULTIPLIED ||
            blend == BlendFunc::ADDITIVE) &&
           sampledPlainly(texture);
}

// The parts of `box` where the quad can sample a texel of the texture that is not zero: cells of
// kGridCell pixels whose samples (the filter's texels around each, and a texel more) read only
// zero texels are left out. Empty when that saves little or leaves too many pieces.
std::vector<PixelBox> contentPieces(const QuadOnScreen& on, const Texture2D* texture, const PixelBox& box) {
    if (box.empty() || box.x0 < 0 || box.y0 < 0) return {};
    // On the frame's grid: a picture that moved by less than a cell keeps most of its cells.
    const GridSpan grid = gridSpan(box);
    const long cols = grid.cols, rows = grid.rows;
    if (cols <= 0 || rows <= 0 || cols * rows > 4096 || cols * rows < 4) return {};
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const float sPerX = (on.s1 - on.s0) / (on.brx - on.blx), tPerY = (on.t1 - on.t0) / (on.tly - on.bly);
    // The texels read by samples at pixel centres from lo to hi (pixel indices, inclusive).
    auto texels = [](float c0, float p0, float per, long lo, long hi, int size, int& first, int& end) {
        const float a = c0 + (static_cast<float>(lo) + 0.5f - p0) * per, b = c0 + (static_cast<float>(hi) + 0.5f - p0) * per;
        first = static_cast<int>(std::floor(std::min(a, b) - 1.5f));
        end = static_cast<int>(std::floor(std::max(a, b) + 0.5f)) + 2;
        first = std::min(std::max(first, 0), size - 1);  // clamped to the edge
        end = std::min(std::max(end, first + 1), size);
    };
    std::vector<unsigned char> cells(static_cast<size_t>(cols * rows), 0);
    long marked = 0;
    for (long r = 0; r < rows; ++r) {
        const PixelBox row = grid.cell(0, r, box);
        int ty0 = 0, ty1 = 0;
        texels(on.t0, on.bly, tPerY, row.y0, row.y1 - 1, h, ty0, ty1);
        for (long c = 0; c < cols; ++c) {
            const PixelBox cell = grid.cell(c, r, box);
            int tx0 = 0, tx1 = 0;
            texels(on.s0, on.blx, sPerX, cell.x0, cell.x1 - 1, w, tx0, tx1);
            if (texture->anyContentIn(tx0, ty0, tx1, ty1)) cells[static_cast<size_t>(r * cols + c)] = 1, ++marked;
        }
    }
    if (marked * 5 > cols * rows * 4) return {};
    std::vector<PixelBox> out;
    addCellRuns(cells, grid, box, out);
    if (out.size() > kMaxPieces) return {};
    return out;
}

// The pixels that filtered samples of the texels x0..x1, y0..y1 can reach through a command's
// quads (at most four, each straight on screen); false for any other command. `first`: the first
// quad on screen.
bool quadsTexelReach(const QuadCommand& quads, const Texture2D* texture, const Mat4& mvp, const GLint viewport[4], long x0,
                     long y0, long x1, long y1, PixelBox& reach, QuadOnScreen* first = nullptr) {
    const ssize_t count = quads.getQuads() ? quads.getQuadCount() : 0;
    if (count <= 0 || count > 4) return false;
    reach = {0, 0, 0, 0};
    for (ssize_t q = 0; q < count; ++q) {
        QuadOnScreen on;
        if (!quadOnScreen(mvp, viewport, quads.getQuads()[q], texture, on)) return false;
        if (q == 0 && first) *first = on;
        const PixelBox b = texelReach(on, texture, x0, y0, x1, y1);
        reach = reach.empty() ? b : reach.unite(b);
    }
    return true;
}

// For a picture under which zero texels draw nothing, only the pixels that sample the texture's
// content rectangle can change: `box` is cut to them. For a single quad of a sparse picture (one
// with a content map), `pieces` gets the cells of the cut box where it can draw something (none
// when they save little). False, with `box` as it was, for any other command.
bool cutToContent(const QuadCommand& quads, const Mat4& mvp, const GLint viewport[4], const GLProgram* plain, PixelBox& box,
                  std::vector<PixelBox>& pieces) {
    const Texture2D* texture = quads.getTexture();
    Texture2D::TexelRect content{0, 0, 0, 0};
    QuadOnScreen first;
    PixelBox reach;
    if (box.empty() || !zeroTexelsDrawNothing(quads, plain) || !texture->getContentRect(&content) ||
        !quadsTexelReach(quads, texture, mvp, viewport, content.x0, content.y0, content.x1, content.y1, reach, &first))
        return false;
    box = box.intersect(reach);
    if (quads.getQuadCount() == 1 && !box.empty() && texture->hasContentMap()) pieces = contentPieces(first, texture, box);
    return true;
}

}  // namespace

Renderer::TracedCommand Renderer::traceCommand(RenderCommand* command, const Mat4& projection,
                                               const GLint viewport[4], GLint width, GLint height,
                                               const GLProgram* plain) const {
    TracedCommand traced{0, {0, 0, 0, 0}, false, command, 0, 0, {}};
    ContentHash key;
    key.addValue(static_cast<int>(command->getType()));
    key.addValue(command->getGlobalOrder());

    // Points in the command's node space → framebuffer pixels; false when one lies behind the eye.
    const Mat4 mvp = projection * command->getModelView();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    auto toPixel = [&](float x, float y, float z, float& px, float& py) {
        return projectToPixel(mvp, viewport, Vec3(x, y, z), px, py);
    };
    auto addPixel = [&](float px, float py) {
        if (!any) {
            minX = maxX = px;
            minY = maxY = py;
            any = true;
        } else {
            minX = std::min(minX, px), maxX = std::max(maxX, px);
            minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
    };
    bool bounded = true;

    if (command->getType() == RenderCommand::Type::QUAD_COMMAND ||
        command->getType() == RenderCommand::Type::TRIANGLES_COMMAND) {
        auto* tri = static_cast<TrianglesCommand*>(command);
        key.addValue(tri->getTextureID());
        key.addValue(tri->getGLProgram());
        traced.texture = tri->getTextureID();
        traced.textureGeneration = traced.texture ? GL::textureContentGeneration(traced.texture) : 0;
        key.addValue(tri->getBlendType());
        const V3F_C4B_T2F* verts = nullptr;
        size_t vertCount = 0;
        if (command->getType() == RenderCommand::Type::QUAD_COMMAND) {
            auto* quad = static_cast<QuadCommand*>(command);
            verts = quad->getQuads() ? &quad->getQuads()->tl : nullptr;
            vertCount = quad->getQuads() ? static_cast<size_t>(std::max<ssize_t>(0, quad->getQuadCount())) * 4 : 0;
        } else {
            const auto& t = tri->getTriangles();
            verts = t.verts;
            vertCount = t.verts ? static_cast<size_t>(std::max(0, t.vertCount)) : 0;
            if (t.indices && t.indexCount > 0) key.add(t.indices, static_cast<size_t>(t.indexCount) * sizeof(unsigned short));
        }
        // The quads of a command of several (particles, the glyphs of a label) are its parts: a
        // change redraws around them, not the whole box around all of them.
        const bool parted = command->getType() == RenderCommand::Type::QUAD_COMMAND && vertCount > 4 &&
                            vertCount <= kMaxTracedParts * 4;
        float partMinX = 0, partMinY = 0, partMaxX = 0, partMaxY = 0;
        // A shape is the same picture while each corner stays on the same whole framebuffer pixel:
        // a node that drifts slowly (a cloud, a bobbing figure) is redrawn only when its drawn
        // position has moved by a pixel, not on every frame of a sub-pixel step.
        for (size_t i = 0; i < vertCount; ++i) {
            const V3F_C4B_T2F& v = verts[i];
            float px = 0, py = 0;
            if (bounded && toPixel(v.vertices.x, v.vertices.y, v.vertices.z, px, py)) {
                addPixel(px, py);
                if (parted) {
                    if (i % 4 == 0) partMinX = partMaxX = px, partMinY = partMaxY = py;
                    partMinX = std::min(partMinX, px), partMaxX = std::max(partMaxX, px);
                    partMinY = std::min(partMinY, py), partMaxY = std::max(partMaxY, py);
                    if (i % 4 == 3) {
                        const long x0 = std::max(0L, static_cast<long>(std::floor(partMinX)) - kBoundsMargin);
                        const long y0 = std::max(0L, static_cast<long>(std::floor(partMinY)) - kBoundsMargin);
                        const long x1 = std::min(static_cast<long>(width), static_cast<long>(std::ceil(partMaxX)) + kBoundsMargin);
                        const long y1 = std::min(static_cast<long>(height), static_cast<long>(std::ceil(partMaxY)) + kBoundsMargin);
                        if (x1 > x0 && y1 > y0)
                            traced.parts.push_back({static_cast<GLint>(x0), static_cast<GLint>(y0),
                                                    static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0)});
                    }
                }
                if (_wholePixelMoves) {
                    key.addValue(std::lround(px));
                    key.addValue(std::lround(py));
                } else {
                    key.addValue(px);
                    key.addValue(py);
                }
            } else {
                bounded = false;
                key.addValue(command->getModelView().m);
                key.addValue(v.vertices);
            }
            key.addValue(v.colors);
            key.addValue(v.texCoords);
        }
    } else if (command->getType() == RenderCommand::Type::CUSTOM_COMMAND &&
               static_cast<CustomCommand*>(command)->hasContentKey()) {
        auto* custom = static_cast<CustomCommand*>(command);
        key.addValue(command->getModelView().m);
        key.addValue(custom->getContentKey());
        if (custom->isContentWholeFrame()) {
            traced.wholeFrame = true;
        } else {
            float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            bounded = rectOnScreen(mvp, viewport, custom->getContentBounds(), x0, y0, x1, y1);
            if (bounded) addPixel(x0, y0), addPixel(x1, y1);
        }
    } else {
        // Nothing tells what it draws: new in every frame, anywhere.
        static uint64_t unknown = 0;
        key.addValue(++unknown);
        traced.wholeFrame = true;
    }
    traced.key = key.value();
    if (!bounded) {
        traced.wholeFrame = true;
        traced.parts.clear();
    }
    if (!traced.wholeFrame && any) {
        const long x0 = std::max(0L, static_cast<long>(std::floor(minX)) - kBoundsMargin);
        const long y0 = std::max(0L, static_cast<long>(std::floor(minY)) - kBoundsMargin);
        const long x1 = std::min(static_cast<long>(width), static_cast<long>(std::ceil(maxX)) + kBoundsMargin);
        const long y1 = std::min(static_cast<long>(height), static_cast<long>(std::ceil(maxY)) + kBoundsMargin);
        PixelBox box{x0, y0, x1, y1};
        // A picture under which zero texels leave the pixel beneath as it was changes only the pixels
        // that sample its content: a moved hill whose picture is mostly sky above it changes the
        // hill's outline, not the whole quad. A sparse picture (a sky of scattered stars) changes
        // only the cells where it can draw something: when it moves, those of where it was and where
        // it is.
        if (command->getType() == RenderCommand::Type::QUAD_COMMAND &&
            static_cast<QuadCommand*>(command)->getQuadCount() == 1) {
            std::vector<PixelBox> pieces;
            if (cutToContent(*static_cast<QuadCommand*>(command), mvp, viewport, plain, box, pieces))
                for (const PixelBox& p : pieces)
                    traced.parts.push_back({static_cast<GLint>(p.x0), static_cast<GLint>(p.y0),
                                            static_cast<GLsizei>(p.x1 - p.x0), static_cast<GLsizei>(p.y1 - p.y0)});
        }
        if (!box.empty())
            traced.bounds = {static_cast<GLint>(box.x0), static_cast<GLint>(box.y0), static_cast<GLsizei>(box.x1 - box.x0),
                             static_cast<GLsizei>(box.y1 - box.y0)};
    }
    return traced;
}

bool Renderer::textureChangeOnScreen(const TracedCommand& traced, uint64_t since, const Mat4& projection,
                                     const GLint viewport[4], GLint width, GLint height, PixelRect* changed) const {
    RenderCommand* command = traced.command;
    if (!command || command->getType() != RenderCommand::Type::QUAD_COMMAND) return false;
    auto* quads = static_cast<QuadCommand*>(command);
    // The default program reads the texels around its sample point only.
    GLProgram* const plain = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    const Texture2D* texture = quads->getTexture();
    if (quads->getGLProgram() != plain || !texture || texture->getName() != traced.texture || !sampledPlainly(texture))
        return false;
    GL::TexelBox part;
    if (!GL::textureContentChangedSince(traced.texture, since, &part)) return false;
    *changed = {0, 0, 0, 0};
    if (part.x1 <= part.x0 || part.y1 <= part.y0) return true;
    const Mat4 mvp = projection * command->getModelView();
    PixelBox reach;
    if (!quadsTexelReach(*quads, texture, mvp, viewport, part.x0, part.y0, part.x1, part.y1, reach)) return false;
    const PixelRect& bounds = traced.bounds;
    const long x0 = std::max({reach.x0, 0L, static_cast<long>(bounds.x)});
    const long y0 = std::max({reach.y0, 0L, static_cast<long>(bounds.y)});
    const long x1 = std::min({reach.x1, static_cast<long>(width), static_cast<long>(bounds.x) + bounds.w});
    const long y1 = std::min({reach.y1, static_cast<long>(height), static_cast<long>(bounds.y) + bounds.h});
    if (x1 > x0 && y1 > y0)
        *changed = {static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0)};
    return true;
}

bool Renderer::surfaceKeepsPixels() {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (surface == EGL_NO_SURFACE) return false;
    if (surface != _keepsPixelsSurface) {
        _keepsPixelsSurface = surface;
        // A pbuffer is never swapped; a window keeps its back buffer only with a preserved swap.
        EGLint largest = -1, behaviour = 0;
        eglQuerySurface(display, surface, EGL_LARGEST_PBUFFER, &largest);
        eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour);
        _isPbuffer = largest != -1;
        _keepsPixels = _isPbuffer || behaviour == EGL_BUFFER_PRESERVED;
    }
    return _keepsPixels;
}

bool Renderer::surfaceIsPbuffer() { return surfaceKeepsPixels() && _isPbuffer; }

GLuint Renderer::surfaceFramebuffer() const {
    return GL::isContextCurrent() ? _frameTarget.framebufferOn(eglGetCurrentContext()) : 0;
}

bool Renderer::renderFrame() {
    if (!GL::isContextCurrent()) {
        render();
        _lastFrameDraw = FrameDraw::Full;
        _lastFramePixels = 0;
        return true;
    }
    std::vector<RenderCommand*> queue;
    queue.swap(_queue);
    sortQueue(queue);
    const bool wasActive = _glActive;
    _glActive = prepareGL();

    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint width = 0, height = 0;
    eglQuerySurface(display, surface, EGL_WIDTH, &width);
    eglQuerySurface(display, surface, EGL_HEIGHT, &height);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const Mat4 projection = currentProjection();

    // A frame for an offscreen surface is drawn into the colour-only target while it is wanted;
    // the target then stays bound in the surface's place. Either holds the last frame only when
    // the last frame went there.
    const GLuint target = _frameTarget.framebufferOn(_glContext);
    const bool forSurface = isSurfaceFramebuffer(framebuffer);
    const bool wanted = _frameTargetUse == FrameTargetUse::EveryFrame ||
                        (_frameTargetUse == FrameTargetUse::WhileBusy &&
                         (target != 0 ? _quietFrames < kQuietFrames : _busyFrames >= kBusyFrames));
    bool freshTarget = false;
    const bool onTarget = forSurface && wanted && _glActive && surfaceIsPbuffer() &&
                          _frameTarget.prepare(_glContext, width, height, &freshTarget);
    if (forSurface && !onTarget && target != 0) {
        // Frames go to the surface again: the target's memory is let go.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _frameTarget.release();
    }
    std::vector<PixelBox> damage;
    bool whole = !_frameTracking || !_frameKept || !forSurface || width <= 0 || height <= 0 || freshTarget ||
                 onTarget != _lastFrameOnTarget;
    // Frames for the surface that fill a quarter of it or more, in a row, make it busy.
    auto noteFill = [&](size_t filled) {
        if (!forSurface) return;
        const bool busy = filled * 4 >= static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height));
        _busyFrames = busy ? std::min(_busyFrames + 1, kBusyFrames) : 0;
        _quietFrames = busy ? 0 : std::min(_quietFrames + 1, kQuietFrames);
    };
    if (_frameTracking) {
        ContentHash frameKey;
        frameKey.addValue(_glContext);
        frameKey.addValue(surface);
        frameKey.addValue(width);
        frameKey.addValue(height);
        frameKey.addValue(viewport);
        frameKey.addValue(projection.m);
        frameKey.addValue(Director::getInstance()->getClearColor());
        const uint64_t key = frameKey.value();
        if (key != _lastFrameKey) whole = true;
        _lastFrameKey = key;

        _trace.clear();
        const GLProgram* plain = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
        for (RenderCommand* command : queue)
            _trace.push_back(traceCommand(command, projection, viewport, width, height, plain));
        if (!whole) {
            // Commands common to the start and the end of both frames draw the same pixels in the
            // same order; everything between, old and new, is the change.
            const size_t oldCount = _lastTrace.size(), newCount = _trace.size();
            size_t prefix = 0;
            while (prefix < oldCount && prefix < newCount && _lastTrace[prefix].key == _trace[prefix].key) ++prefix;
            size_t suffix = 0;
            while (suffix < oldCount - prefix && suffix < newCount - prefix &&
                   _lastTrace[oldCount - 1 - suffix].key == _trace[newCount - 1 - suffix].key)
                ++suffix;
            auto addChanged = [&](const std::vector<TracedCommand>& trace, size_t from, size_t to) {
                for (size_t i = from; i < to && !whole; ++i) {
                    if (trace[i].wholeFrame) whole = true;
                    if (!trace[i].parts.empty()) {
                        addParts(trace[i].parts, damage);
                        continue;
                    }
                    const PixelRect& b = trace[i].bounds;
                    if (b.w > 0 && b.h > 0) damage.push_back({b.x, b.y, b.x + b.w, b.y + b.h});
                }
            };
            // A command that draws as before, from a texture whose pixels changed since: where the
            // changed texels show is the change.
            auto addTextureChange = [&](size_t before, size_t now) {
                if (whole || _trace[now].texture == 0 || _lastTrace[before].textureGeneration == _trace[now].textureGeneration)
                    return;
                PixelRect r{0, 0, 0, 0};
                if (textureChangeOnScreen(_trace[now], _lastTrace[before].textureGeneration, projection, viewport, width,
                                          height, &r)) {
                    if (r.w > 0 && r.h > 0) damage.push_back({r.x, r.y, r.x + r.w, r.y + r.h});
                    return;
                }
                addChanged(_lastTrace, before, before + 1);
                addChanged(_trace, now, now + 1);
            };
            if (oldCount == newCount) {
                // The same number of commands: pair them one to one, only those that differ changed.
                for (size_t i = 0; i < newCount && !whole; ++i) {
                    if (_lastTrace[i].key == _trace[i].key) {
                        addTextureChange(i, i);
                        continue;
                    }
                    addChanged(_lastTrace, i, i + 1);
                    addChanged(_trace, i, i + 1);
                }
            } else {
                for (size_t i = 0; i < prefix; ++i) addTextureChange(i, i);
                for (size_t k = 0; k < suffix; ++k) addTextureChange(oldCount - 1 - k, newCount - 1 - k);
                addChanged(_lastTrace, prefix, oldCount - suffix);
                addChanged(_trace, prefix, newCount - suffix);
            }
        }
        _lastTrace.swap(_trace);
    }

    if (!whole && damage.empty()) {
        noteFill(0);
        _glActive = wasActive;
        _lastFrameDraw = FrameDraw::Skipped;
        _lastFramePixels = 0;
        return false;
    }
    if (!whole) {
        damage = planDamage(std::move(damage));
        // A change over most of the frame redraws it whole (a scrolling meadow under a still sky is
        // half of it).
        const long area = totalArea(damage);
        if (!surfaceKeepsPixels() || static_cast<double>(area) > kMaxPartialShare * width * height) whole = true;
    }

    if (forSurface) {
        if (whole || _surfaceChange.rects.size() + damage.size() > kMaxSurfaceRects) {
            _surfaceChange = {true, {}};
        } else if (!_surfaceChange.whole) {
            for (const PixelBox& b : damage)
                _surfaceChange.rects.push_back({static_cast<GLint>(b.x0), static_cast<GLint>(b.y0),
                                                static_cast<GLsizei>(b.x1 - b.x0), static_cast<GLsizei>(b.y1 - b.y0)});
        }
    }
    planOcclusion(queue, projection, viewport, width, height);
    if (forSurface) glBindFramebuffer(GL_FRAMEBUFFER, onTarget ? _frameTarget.framebufferOn(_glContext) : 0);
    _filled = 0;
    if (whole) {
        clearFramebuffer();
        executeQueue(queue, &_commandClips);
        _lastFrameDraw = FrameDraw::Full;
        _lastFramePixels = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height));
    } else {
        size_t batches = 0, vertices = 0, pixels = 0;
        bool first = true;
        glEnable(GL_SCISSOR_TEST);
        for (const PixelBox& b : damage) {
            _frameClip = {static_cast<GLint>(b.x0), static_cast<GLint>(b.y0), static_cast<GLsizei>(b.x1 - b.x0),
                          static_cast<GLsizei>(b.y1 - b.y0)};
            _hasFrameClip = true;
            glScissor(_frameClip.x, _frameClip.y, _frameClip.w, _frameClip.h);
            clearFramebuffer();
            executeQueue(queue, &_commandClips);
            // The counters tell one frame's draw calls, whatever the number of passes.
            if (first) batches = _drawnBatches, vertices = _drawnVertices, first = false;
            pixels += static_cast<size_t>(b.area());
        }
        _hasFrameClip = false;
        glDisable(GL_SCISSOR_TEST);
        _drawnBatches = batches;
        _drawnVertices = vertices;
        _lastFrameDraw = FrameDraw::Partial;
        _lastFramePixels = pixels;
    }
    if (forSurface) _lastFrameOnTarget = onTarget;
    noteFill(_filled);
    _commandClips.clear();
    _lastFrameFilled = _filled;
    _frameKept = _frameTracking;
    _glActive = wasActive;
    return true;
}

// ---- occlusion ------------------------------------------------------------------------------------

namespace {

using TexelRect = Texture2D::TexelRect;

bool contains(const PixelBox& outer, const PixelBox& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

// Adds a cover, and the rectangles it makes together with covers beside it (pieces of one strip
// side by side cover the band they share).
void addCover(std::vector<PixelBox>& covers, const PixelBox& c, int depth = 0) {
    if (c.empty()) return;
    for (const PixelBox& o : covers)
        if (contains(o, c)) return;
    covers.erase(std::remove_if(covers.begin(), covers.end(), [&](const PixelBox& o) { return contains(c, o); }),
                 covers.end());
    std::vector<PixelBox> joined;
    for (const PixelBox& o : covers) {
        if (c.x0 <= o.x1 && o.x0 <= c.x1) {
            const PixelBox band{std::min(c.x0, o.x0), std::max(c.y0, o.y0), std::max(c.x1, o.x1), std::min(c.y1, o.y1)};
            if (!band.empty() && !contains(c, band) && !contains(o, band)) joined.push_back(band);
        }
        if (c.y0 <= o.y1 && o.y0 <= c.y1) {
            const PixelBox band{std::max(c.x0, o.x0), std::min(c.y0, o.y0), std::min(c.x1, o.x1), std::max(c.y1, o.y1)};
            if (!band.empty() && !contains(c, band) && !contains(o, band)) joined.push_back(band);
        }
    }
    covers.push_back(c);
    if (depth < 3)
        for (const PixelBox& band : joined) addCover(covers, band, depth + 1);
    if (covers.size() > kMaxCovers) {
        std::sort(covers.begin(), covers.end(), [](const PixelBox& a, const PixelBox& b) { return a.area() > b.area(); });
        covers.resize(kMaxCovers);
    }
}

// The part of `box` that the covers leave, as one rectangle around it: a cover that spans the box
// across cuts its side off.
PixelBox uncovered(PixelBox box, const std::vector<PixelBox>& covers) {
    for (int round = 0; round < 8 && !box.empty(); ++round) {
        bool changed = false;
        for (const PixelBox& c : covers) {
            if (!c.overlaps(box)) continue;
            if (contains(c, box)) return {0, 0, 0, 0};
            if (c.x0 <= box.x0 && c.x1 >= box.x1) {
                if (c.y0 <= box.y0) box.y0 = c.y1, changed = true;
                else if (c.y1 >= box.y1) box.y1 = c.y0, changed = true;
            } else if (c.y0 <= box.y0 && c.y1 >= box.y1) {
                if (c.x0 <= box.x0) box.x0 = c.x1, changed = true;
                else if (c.x1 >= box.x1) box.x1 = c.x0, changed = true;
            }
            if (box.empty()) return {0, 0, 0, 0};
        }
        if (!changed) break;
    }
    return box;
}

// A picture of fewer cells than this is not cut into pieces around covers.
constexpr long kMinPiecedCells = 16;

// The parts of `box` that the covers leave, in cells of the frame's grid (a cell is left out when
// one cover holds all of it in the box); empty when that saves little or leaves too many pieces.
std::vector<PixelBox> uncoveredPieces(const PixelBox& box, const std::vector<PixelBox>& covers) {
    const GridSpan grid = gridSpan(box);
    // Worth it for large pictures only: each piece is a draw of its own.
    if (grid.cols * grid.rows < kMinPiecedCells || grid.cols * grid.rows > 4096) return {};
    std::vector<PixelBox> over;
    for (const PixelBox& cover : covers)
        if (cover.overlaps(box)) over.push_back(cover);
    if (over.empty()) return {};
    std::vector<unsigned char> cells(static_cast<size_t>(grid.cols * grid.rows), 1);
    long hidden = 0;
    for (long r = 0; r < grid.rows; ++r) {
        for (long c = 0; c < grid.cols; ++c) {
            const PixelBox cell = grid.cell(c, r, box);
            for (const PixelBox& cover : over) {
                if (contains(cover, cell)) {
                    cells[static_cast<size_t>(r * grid.cols + c)] = 0, ++hidden;
                    break;
                }
            }
        }
    }
    if (hidden * 10 < grid.cols * grid.rows) return {};
    std::vector<PixelBox> out;
    addCellRuns(cells, grid, box, out);
    if (out.size() > kMaxPieces) return {};
    return out;
}

}  // namespace

void Renderer::planOcclusion(const std::vector<RenderCommand*>& queue, const Mat4& projection, const GLint viewport[4],
                             GLint width, GLint height) {
    _commandClips.assign(queue.size(), CommandClip{});
    const PixelBox frame{std::max<long>(0, viewport[0]), std::max<long>(0, viewport[1]),
                         std::min<long>(width, static_cast<long>(viewport[0]) + viewport[2]),
                         std::min<long>(height, static_cast<long>(viewport[1]) + viewport[3])};
    if (frame.empty()) return;

    auto toPixel = [&](const Mat4& mvp, const Vec3& p, float& px, float& py) {
        return projectToPixel(mvp, viewport, p, px, py);
    };
    auto onScreen = [&](const Mat4& mvp, const V3F_C4B_T2F_Quad& quad, const Texture2D* texture, QuadOnScreen& out) {
        return quadOnScreen(mvp, viewport, quad, texture, out);
    };

    // Which commands draw inside a clip: a cover there is cut by it.
    std::vector<bool> insideClip(queue.size(), false);
    int depth = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
        if (queue[i]->getType() == RenderCommand::Type::CUSTOM_COMMAND)
            depth = std::max(0, depth + static_cast<CustomCommand*>(queue[i])->getClipStep());
        insideClip[i] = depth > 0;
    }

    GLProgram* const plain = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    std::vector<PixelBox> covers;
    for (size_t n = queue.size(); n-- > 0;) {
        RenderCommand* command = queue[n];
        const RenderCommand::Type type = command->getType();
        if (type == RenderCommand::Type::CUSTOM_COMMAND) {
            // A command that does not describe itself may change how later ones draw.
            auto* custom = static_cast<CustomCommand*>(command);
            if (custom->getClipStep() == 0 && !custom->hasContentKey()) covers.clear();
            // One that tells where it draws (a colour layer) is left out under a cover, and out of a
            // redrawn rectangle it does not reach.
            if (custom->getClipStep() != 0 || !custom->hasContentKey() || custom->isContentWholeFrame()) continue;
            float minX = 0, minY = 0, maxX = 0, maxY = 0;
            if (!rectOnScreen(projection * command->getModelView(), viewport, custom->getContentBounds(), minX, minY, maxX,
                              maxY))
                continue;
            const PixelBox b{std::max(frame.x0, static_cast<long>(std::floor(minX)) - 1),
                             std::max(frame.y0, static_cast<long>(std::floor(minY)) - 1),
                             std::min(frame.x1, static_cast<long>(std::ceil(maxX)) + 1),
                             std::min(frame.y1, static_cast<long>(std::ceil(maxY)) + 1)};
            CommandClip& clip = _commandClips[n];
            clip.bounded = true;
            clip.bounds = {static_cast<GLint>(b.x0), static_cast<GLint>(b.y0), static_cast<GLsizei>(std::max(0L, b.x1 - b.x0)),
                           static_cast<GLsizei>(std::max(0L, b.y1 - b.y0))};
            if (b.empty() || (!covers.empty() && uncovered(b, covers).empty())) clip.kind = CommandClip::Kind::Hidden;
            continue;
        }
        if (type != RenderCommand::Type::QUAD_COMMAND && type != RenderCommand::Type::TRIANGLES_COMMAND) continue;
        auto* triangles = static_cast<TrianglesCommand*>(command);
        const Mat4 mvp = projection * command->getModelView();

        // The command's bounds in the frame.
        PixelBox box = frame;
        {
            const V3F_C4B_T2F* verts = triangles->getVertices();
            size_t count = static_cast<size_t>(std::max(0, triangles->getVertexCount()));
            if (type == RenderCommand::Type::QUAD_COMMAND) {
                auto* quads = static_cast<QuadCommand*>(command);
                verts = quads->getQuads() ? &quads->getQuads()->tl : nullptr;
                count = static_cast<size_t>(std::max<ssize_t>(0, quads->getQuadCount())) * 4;
            }
            float minX = 0, minY = 0, maxX = 0, maxY = 0;
            bool bounded = verts && count > 0;
            for (size_t i = 0; i < count && bounded; ++i) {
                float px = 0, py = 0;
                if (!toPixel(mvp, verts[i].vertices, px, py)) {
                    bounded = false;
                    break;
                }
                if (i == 0) minX = maxX = px, minY = maxY = py;
                minX = std::min(minX, px), maxX = std::max(maxX, px);
                minY = std::min(minY, py), maxY = std::max(maxY, py);
            }
            if (bounded) {
                const PixelBox b{static_cast<long>(std::floor(minX)) - 1, static_cast<long>(std::floor(minY)) - 1,
                                 static_cast<long>(std::ceil(maxX)) + 1, static_cast<long>(std::ceil(maxY)) + 1};
                box = b.intersect(frame);
                if (box.empty()) box = {frame.x0, frame.y0, frame.x0, frame.y0};
            }
        }
        const PixelBox full = box;
        std::vector<PixelBox> pieces;
        Texture2D* texture = triangles->getTexture();
        const BlendFunc& blend = triangles->getBlendType();
        // Blended over what lies beneath, texels of zero change nothing: only the pixels that sample
        // the texture's content rectangle can change.
        if (_occlusionCulling && type == RenderCommand::Type::QUAD_COMMAND &&
            cutToContent(*static_cast<QuadCommand*>(command), mvp, viewport, plain, box, pieces) && box.empty())
            box = {frame.x0, frame.y0, frame.x0, frame.y0};
        CommandClip& clip = _commandClips[n];
        clip.bounds = {static_cast<GLint>(full.x0), static_cast<GLint>(full.y0), static_cast<GLsizei>(full.x1 - full.x0),
                       static_cast<GLsizei>(full.y1 - full.y0)};
        const PixelBox left = covers.empty() || box.empty() ? box : uncovered(box, covers);
        // A large picture partly under covers that leave more than one rectangle of it (the sky
        // behind a row of hills) is drawn in the cells that no cover hides whole.
        if (pieces.empty() && !left.empty() && !covers.empty()) pieces = uncoveredPieces(left, covers);
        if (left.empty()) {
            clip.kind = CommandClip::Kind::Hidden;
        } else if (left.area() < full.area()) {
            clip.kind = CommandClip::Kind::Clipped;
            clip.rect = {static_cast<GLint>(left.x0), static_cast<GLint>(left.y0), static_cast<GLsizei>(left.x1 - left.x0),
                         static_cast<GLsizei>(left.y1 - left.y0)};
        }
        clip.pieces.clear();
        if (!left.empty() && !pieces.empty()) {
            for (const PixelBox& p : pieces) {
                const PixelBox in = p.intersect(left);
                if (!in.empty())
                    clip.pieces.push_back({static_cast<GLint>(in.x0), static_cast<GLint>(in.y0),
                                           static_cast<GLsizei>(in.x1 - in.x0), static_cast<GLsizei>(in.y1 - in.y0)});
            }
            if (clip.pieces.empty()) clip.kind = CommandClip::Kind::Hidden;
        }

        // What this command covers for the ones before it.
        if (!_occlusionCulling || insideClip[n] || type != RenderCommand::Type::QUAD_COMMAND || triangles->getGLProgram() != plain)
            continue;
        auto* quadCommand = static_cast<QuadCommand*>(command);
        if (!quadCommand->getQuads() || quadCommand->getQuadCount() <= 0 || quadCommand->getQuadCount() > 4) continue;
        const bool blends = !(blend == BlendFunc::DISABLE);
        if (blends && !(blend == BlendFunc::ALPHA_PREMULTIPLIED || blend == BlendFunc::ALPHA_NON_PREMULTIPLIED)) continue;
        if (blends && (!texture || texture->getName() != triangles->getTextureID() || texture->getOpaqueRects().empty() ||
                       !sampledPlainly(texture)))
            continue;
        for (ssize_t q = 0; q < quadCommand->getQuadCount(); ++q) {
            const V3F_C4B_T2F_Quad& quad = quadCommand->getQuads()[q];
            QuadOnScreen on;
            if (!onScreen(mvp, quad, blends ? texture : nullptr, on)) continue;
            if (!blends) {
                long x0, x1, y0, y1;
                pixelSpan(on.x0, on.x1, x0, x1);
                pixelSpan(on.y0, on.y1, y0, y1);
                addCover(covers, {x0, y0, x1, y1});
                continue;
            }
            if (quad.bl.colors.a != 255 || quad.br.colors.a != 255 || quad.tl.colors.a != 255 || quad.tr.colors.a != 255)
                continue;
            for (const TexelRect& r : texture->getOpaqueRects()) {
                // Filtered samples read the texels around the sample point: only samples half a texel
                // inside the rectangle read it alone (at a clamped edge, any sample beyond).
                const float inf = std::numeric_limits<float>::infinity();
                const float sLo = r.x0 == 0 ? -inf : static_cast<float>(r.x0) + 0.5f + kCoverMarginTexels;
                const float sHi = r.x1 == texture->getPixelsWide() ? inf : static_cast<float>(r.x1) - 0.5f - kCoverMarginTexels;
                const float tLo = r.y0 == 0 ? -inf : static_cast<float>(r.y0) + 0.5f + kCoverMarginTexels;
                const float tHi = r.y1 == texture->getPixelsHigh() ? inf : static_cast<float>(r.y1) - 0.5f - kCoverMarginTexels;
                if (!(sHi > sLo) || !(tHi > tLo)) continue;
                float xLo = 0, xHi = 0, yLo = 0, yHi = 0;
                on.xSpan(sLo, sHi, xLo, xHi);
                on.ySpan(tLo, tHi, yLo, yHi);
                if (!(xHi > xLo) || !(yHi > yLo)) continue;
                long x0, x1, y0, y1;
                pixelSpan(xLo, xHi, x0, x1);
                pixelSpan(yLo, yHi, y0, y1);
                addCover(covers, {x0, y0, x1, y1});
            }
        }
    }
}

void Renderer::setCommandClip(const PixelRect* rect) {
    if (!rect && !_hasCommandClip) return;
    if (rect && _hasCommandClip && rect->x == _commandClip.x && rect->y == _commandClip.y && rect->w == _commandClip.w &&
        rect->h == _commandClip.h)
        return;
    flush();
    if (!rect) {
        _hasCommandClip = false;
        if (_glActive) restoreOuterScissor();
        return;
    }
    _hasCommandClip = true;
    _commandClip = *rect;
    if (!_glActive) return;
    const PixelRect r = withinOuterScissor(rect->x, rect->y, rect->x + rect->w, rect->y + rect->h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.w, r.h);
}

Renderer::PixelRect Renderer::withinOuterScissor(GLint x0, GLint y0, GLint x1, GLint y1) const {
    if (!_scissorStack.empty() || _hasFrameClip) {
        const PixelRect& outer = _scissorStack.empty() ? _frameClip : _scissorStack.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::pushImmediateMode() { _immediatePasses.emplace_back(); }

Renderer::ImmediateDrawn Renderer::popImmediateMode() {
    ImmediateDrawn drawn;
    drawn.whole = true;  // a pass never begun
    if (!_immediatePasses.empty()) {
        drawn = _immediatePasses.back();
        _immediatePasses.pop_back();
    }
    return drawn;
}

bool Renderer::prepareGL() {
    if (!GL::isContextCurrent()) return false;
    EGLContext context = eglGetCurrentContext();
    if (context != static_cast<EGLContext>(_glContext)) {
        // A new context (a new view): the cached GL state belongs to the old one.
        GL::invalidateStateCache();
        _glContext = context;
    }
    return true;
}

void Renderer::processCommand(RenderCommand* command) {
    switch (command->getType()) {
        case RenderCommand::Type::CUSTOM_COMMAND:
            flush();
            static_cast<CustomCommand*>(command)->execute();
            break;
        case RenderCommand::Type::QUAD_COMMAND:
        case RenderCommand::Type::TRIANGLES_COMMAND:
            processTriangles(static_cast<TrianglesCommand*>(command));
            break;
        default:
            break;
    }
}

namespace {

bool anyTinted(const V3F_C4B_T2F* verts, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Color4B& c = verts[i].colors;
        if ((c.r & c.g & c.b & c.a) != 255) return true;
    }
    return false;
}

void appendTransformed(std::vector<V3F_C4B_T2F>& out, const V3F_C4B_T2F* src, size_t count, const Mat4& mv,
                       bool identity) {
    const size_t start = out.size();
    out.insert(out.end(), src, src + count);
    if (identity) return;
    const float* m = mv.m;
    for (size_t i = start; i < out.size(); ++i) {
        Vec3& p = out[i].vertices;
        const float x = p.x, y = p.y, z = p.z;
        p.x = m[0] * x + m[4] * y + m[8] * z + m[12];
        p.y = m[1] * x + m[5] * y + m[9] * z + m[13];
        p.z = m[2] * x + m[6] * y + m[10] * z + m[14];
    }
}

}  // namespace

void Renderer::processTriangles(TrianglesCommand* command) {
    if (!_glActive || !command->getGLProgram()) return;
    const auto& tri = command->getTriangles();
    if (!tri.verts || !tri.indices || tri.vertCount <= 0 || tri.indexCount <= 0) return;

    const Mat4& mv = command->getModelView();
    const bool identity = mv.isIdentity();

    if (command->getType() == RenderCommand::Type::QUAD_COMMAND) {
        // Quads split freely across draw calls when the buffer fills up.
        auto* quadCommand = static_cast<QuadCommand*>(command);
        const V3F_C4B_T2F_Quad* quads = quadCommand->getQuads();
        size_t remaining = static_cast<size_t>(quadCommand->getQuadCount());
        while (remaining > 0) {
            size_t room = (kMaxBatchVertices - _verts.size()) / 4;
            if (room == 0) {
                flush();
                room = kMaxBatchVertices / 4;
            }
            const size_t n = std::min(room, remaining);
            const size_t base = _verts.size();
            beginBatchFor(command);
            appendTransformed(_verts, &quads->tl, n * 4, mv, identity);
            const unsigned short* pattern = QuadCommand::quadIndices();
            if (base % 4 == 0) {
                // The shared pattern already holds quad k's indices at 6k: copy the run as it is.
                const unsigned short* first = pattern + base / 4 * 6;
                _indices.insert(_indices.end(), first, first + n * 6);
            } else {
                const size_t start = _indices.size();
                _indices.resize(start + n * 6);
                for (size_t i = 0; i < n * 6; ++i)
                    _indices[start + i] = static_cast<unsigned short>(base + pattern[i]);
            }
            _batches.back().vertexCount += n * 4;
            _batches.back().indexCount += n * 6;
            if (!_batches.back().tinted) _batches.back().tinted = anyTinted(&quads->tl, n * 4);
            quads += n;
            remaining -= n;
        }
        return;
    }

    const auto vertCount = static_cast<size_t>(tri.vertCount);
    if (vertCount > kMaxBatchVertices) {
        log("Renderer: a triangles command with %d vertices exceeds the %zu-vertex limit; skipped", tri.vertCount,
            kMaxBatchVertices);
        return;
    }
    if (_verts.size() + vertCount > kMaxBatchVertices) flush();
    const size_t base = _verts.size();
    const size_t indexStart = _indices.size();
    beginBatchFor(command);
    appendTransformed(_verts, tri.verts, vertCount, mv, identity);
    for (int i = 0; i < tri.indexCount; ++i) {
        const unsigned short index = tri.indices[i];
        if (index >= vertCount) continue;  // a bad index would read outside the command's vertices
        _indices.push_back(static_cast<unsigned short>(base + index));
    }
    _batches.back().vertexCount += vertCount;
    _batches.back().indexCount += _indices.size() - indexStart;
    if (!_batches.back().tinted) _batches.back().tinted = anyTinted(tri.verts, vertCount);
}

void Renderer::beginBatchFor(TrianglesCommand* command) {
    if (_batches.empty() || !_batches.back().material->sameMaterial(*command)) {
        _batches.push_back(Batch{command, _indices.size(), 0, 0, false, _verts.size(), true});
    }
    if (command->getType() != RenderCommand::Type::QUAD_COMMAND) _batches.back().quadsOnly = false;
}

namespace {

// How far, in texels, the texels of a texel-exact quad may drift from the pixels they are laid on
// over its width or height: a picture made for the screen's class, whose size in pixels was
// rounded, lays a little more or less than a texel on a pixel.
constexpr float kTexelDrift = 0.25f;

// The shift (in texels, at most half of one) that puts the sample of the first pixel centre of a
// span on a texel's centre: `c0` is the texel coordinate at pixel position `p0`, `perPixel` the
// texels a pixel, `first` the first pixel whose centre the span covers.
float toTexelCentre(float c0, float p0, float perPixel, float first) {
    const float at = c0 + (first + 0.5f - p0) * perPixel - 0.5f;
    return std::round(at) - at;
}

}  // namespace

bool Renderer::texelExact(Batch& batch, const Mat4& projection, const GLint viewport[4]) {
    const Texture2D* texture = batch.material->getTexture();
    if (!batch.quadsOnly || !texture || texture->getName() != batch.material->getTextureID() || batch.vertexCount % 4 != 0)
        return false;
    const Texture2D::TexParams& p = texture->getTexParams();
    if (p.minFilter != GL_LINEAR || p.magFilter != GL_LINEAR || !sampledPlainly(texture)) return false;
    _texelShifts.clear();
    for (size_t v = batch.vertexStart; v + 4 <= batch.vertexStart + batch.vertexCount; v += 4) {
        V3F_C4B_T2F_Quad quad;
        quad.tl = _verts[v], quad.bl = _verts[v + 1], quad.tr = _verts[v + 2], quad.br = _verts[v + 3];
        QuadOnScreen on;
        if (!quadOnScreen(projection, viewport, quad, texture, on)) return false;
        const float sPerX = (on.s1 - on.s0) / (on.brx - on.blx), tPerY = (on.t1 - on.t0) / (on.tly - on.bly);
        if (!(std::fabs(std::fabs(sPerX) - 1.0f) * (on.x1 - on.x0) <= kTexelDrift) ||
            !(std::fabs(std::fabs(tPerY) - 1.0f) * (on.y1 - on.y0) <= kTexelDrift))
            return false;
        // Sampled at texel centres, the nearest texel is never a near thing, whichever way the
        // rasterizer rounds its interpolation.
        const float ds = toTexelCentre(on.s0, on.blx, sPerX, std::round(on.x0));
        const float dt = toTexelCentre(on.t0, on.bly, tPerY, std::round(on.y0));
        _texelShifts.emplace_back(ds / static_cast<float>(texture->getPixelsWide()),
                                  dt / static_cast<float>(texture->getPixelsHigh()));
    }
    size_t q = 0;
    for (size_t v = batch.vertexStart; v + 4 <= batch.vertexStart + batch.vertexCount; v += 4, ++q) {
        for (size_t k = v; k < v + 4; ++k) {
            _verts[k].texCoords.u += _texelShifts[q].x;
            _verts[k].texCoords.v += _texelShifts[q].y;
        }
    }
    return true;
}

void Renderer::flush() {
    if (_batches.empty() || _indices.empty()) {
        _verts.clear();
        _indices.clear();
        _batches.clear();
        return;
    }
    if (_glActive) {
        // Client-side arrays: for each draw the driver copies only the vertex range its indices use,
        // so a flush costs one copy of the data whatever the number of batches. (A shared buffer
        // object makes llvmpipe flush its queued work on every draw that reads it.)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        const auto stride = static_cast<GLsizei>(sizeof(V3F_C4B_T2F));
        const auto* base = reinterpret_cast<const unsigned char*>(_verts.data());
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(V3F_C4B_T2F, vertices));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              base + offsetof(V3F_C4B_T2F, colors));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(V3F_C4B_T2F, texCoords));

        const Mat4 projection = currentProjection();
        GLint viewport[4] = {0, 0, 0, 0};
        if (_nearestWhenTexelExact) glGetIntegerv(GL_VIEWPORT, viewport);
        std::vector<GLProgram*> projected;  // programs given this flush's projection already
        GLProgramCache* programs = GLProgramCache::getInstance();
        GLProgram* const textureColour = programs->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
        GLProgram* const textureColourMvp = programs->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
        GLProgram* untinted = nullptr;
        for (Batch& batch : _batches) {
            GLProgram* program = batch.material->getGLProgram();
            if (_untintedProgram && !batch.tinted && (program == textureColour || program == textureColourMvp)) {
                if (!untinted) untinted = programs->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE);
                if (untinted && untinted->isLinked()) program = untinted;
            }
            program->use();
            if (!program->isLinked()) continue;
            if (std::find(projected.begin(), projected.end(), program) == projected.end()) {
                program->setMVPMatrix(projection);
                projected.push_back(program);
            }
            if (batch.material->getTextureID() != 0) GL::bindTexture2D(batch.material->getTextureID());
            const BlendFunc& blend = batch.material->getBlendType();
            GL::blendFunc(blend.src, blend.dst);
            // Texels laid one to a pixel are sampled nearest for the draw, at their centres: the
            // picture is the same but for a shift of under half a pixel, and a software rasterizer
            // fills it at about half the cost of filtering each pixel from four texels.
            const bool nearest = _nearestWhenTexelExact && texelExact(batch, projection, viewport);
            if (nearest) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                           _indices.data() + batch.indexStart);
            if (nearest) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                ++_nearestBatches;
            }
            ++_drawnBatches;
            _drawnVertices += batch.vertexCount;
        }
    }
    _verts.clear();
    _indices.clear();
    _batches.clear();
}

void Renderer::pushScissor(const Rect& worldRect) {
    flush();
    if (!_glActive) {
        _scissorStack.push_back({0, 0, 0, 0});
        return;
    }
    // World points → framebuffer pixels through the projection and the viewport.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Mat4 projection = currentProjection();
    const Vec3 a = projection.transformPoint(Vec3(worldRect.getMinX(), worldRect.getMinY(), 0.0f));
    const Vec3 b = projection.transformPoint(Vec3(worldRect.getMaxX(), worldRect.getMaxY(), 0.0f));
    auto toPixelX = [&](float ndc) { return viewport[0] + (ndc + 1.0f) * 0.5f * static_cast<float>(viewport[2]); };
    auto toPixelY = [&](float ndc) { return viewport[1] + (ndc + 1.0f) * 0.5f * static_cast<float>(viewport[3]); };
    const PixelRect r = withinOuterScissor(static_cast<GLint>(std::lround(std::min(toPixelX(a.x), toPixelX(b.x)))),
                                           static_cast<GLint>(std::lround(std::min(toPixelY(a.y), toPixelY(b.y)))),
                                           static_cast<GLint>(std::lround(std::max(toPixelX(a.x), toPixelX(b.x)))),
                                           static_cast<GLint>(std::lround(std::max(toPixelY(a.y), toPixelY(b.y)))));
    _scissorStack.push_back(r);
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.w, r.h);
}

void Renderer::popScissor() {
    flush();
    if (_scissorStack.empty()) return;
    _scissorStack.pop_back();
    if (_glActive) restoreOuterScissor();
}

// The scissor outside what is being drawn now: the innermost open clip's, else the frame's own.
void Renderer::restoreOuterScissor() {
    if (!_scissorStack.empty()) {
        const PixelRect& r = _scissorStack.back();
        glScissor(r.x, r.y, r.w, r.h);
    } else if (_hasFrameClip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(_frameClip.x, _frameClip.y, _frameClip.w, _frameClip.h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

Mat4 Renderer::currentProjection() {
    return Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
}

bool Renderer::checkVisibility(const Mat4& transform, const Rect& box) {
    const Mat4 mvp = currentProjection() * transform;
    const float* m = mvp.m;
    unsigned outsideAll = 0x3f;  // the clip planes every corner so far lies beyond
    for (float x : {box.getMinX(), box.getMaxX()}) {
        for (float y : {box.getMinY(), box.getMaxY()}) {
            const float cx = m[0] * x + m[4] * y + m[12];
            const float cy = m[1] * x + m[5] * y + m[13];
            const float cz = m[2] * x + m[6] * y + m[14];
            const float cw = m[3] * x + m[7] * y + m[15];
            unsigned outside = 0;
            if (cx < -cw) outside |= 1u;
            if (cx > cw) outside |= 2u;
            if (cy < -cw) outside |= 4u;
            if (cy > cw) outside |= 8u;
            if (cz < -cw) outside |= 16u;
            if (cz > cw) outside |= 32u;
            outsideAll &= outside;
        }
    }
    return outsideAll == 0;
}

float Renderer::contentScaleFactor() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace cocos2d
