#include "renderer/Renderer.h"

#include <EGL/egl.h>

#include <algorithm>
#include <cmath>

#include "base/Director.h"
#include "base/Log.h"
#include "renderer/CustomCommand.h"
#include "renderer/GLProgram.h"
#include "renderer/GLStateCache.h"
#include "renderer/QuadCommand.h"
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

Renderer::Renderer() {
    _queue.reserve(256);
    _verts.reserve(kMaxBatchVertices);
    _indices.reserve(kMaxBatchVertices / 4 * 6);
}

Renderer::~Renderer() {
    if (_glContext && eglGetCurrentContext() == static_cast<EGLContext>(_glContext)) {
        if (_vbo) glDeleteBuffers(1, &_vbo);
        if (_ibo) glDeleteBuffers(1, &_ibo);
    }
}

void Renderer::addCommand(RenderCommand* command) {
    if (!command) return;
    if (_immediateDepth > 0) {
        const bool wasActive = _glActive;
        _glActive = prepareGL();
        processCommand(command);
        flush();
        _glActive = wasActive;
        return;
    }
    _queue.push_back(command);
}

void Renderer::render() {
    if (_queue.empty()) return;
    std::vector<RenderCommand*> queue;
    queue.swap(_queue);
    std::stable_sort(queue.begin(), queue.end(), [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    });
    const bool wasActive = _glActive;  // render() may be reached from inside a command
    _glActive = prepareGL();
    for (RenderCommand* command : queue) processCommand(command);
    flush();
    // A scissor left open by unbalanced commands must not clip the next frame.
    if (!_scissorStack.empty()) {
        _scissorStack.clear();
        if (_glActive) glDisable(GL_SCISSOR_TEST);
    }
    _glActive = wasActive;
}

void Renderer::clear() {
    _queue.clear();
    _drawnBatches = 0;
    _drawnVertices = 0;
    // Start of a frame: clear the bound framebuffer to the director's clear colour.
    if (GL::isContextCurrent()) {
        const Color4F& c = Director::getInstance()->getClearColor();
        glClearColor(c.r, c.g, c.b, c.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDepthMask(GL_FALSE);
    }
}

void Renderer::pushImmediateMode() { ++_immediateDepth; }

void Renderer::popImmediateMode() {
    if (_immediateDepth > 0) --_immediateDepth;
}

bool Renderer::prepareGL() {
    if (!GL::isContextCurrent()) return false;
    EGLContext context = eglGetCurrentContext();
    if (context != static_cast<EGLContext>(_glContext)) {
        // A new context (a new view): cached GL state and our buffers belong to the old one.
        GL::invalidateStateCache();
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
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
    if (_batchMaterial && !_batchMaterial->sameMaterial(*command)) flush();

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
            const auto base = static_cast<unsigned short>(_verts.size());
            _batchMaterial = command;
            appendTransformed(_verts, &quads->tl, n * 4, mv, identity);
            const unsigned short* pattern = QuadCommand::quadIndices();
            for (size_t i = 0; i < n * 6; ++i) _indices.push_back(static_cast<unsigned short>(base + pattern[i]));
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
    _batchMaterial = command;
    appendTransformed(_verts, tri.verts, vertCount, mv, identity);
    for (int i = 0; i < tri.indexCount; ++i) {
        const unsigned short index = tri.indices[i];
        if (index >= vertCount) continue;  // a bad index would read outside the command's vertices
        _indices.push_back(static_cast<unsigned short>(base + index));
    }
}

void Renderer::flush() {
    if (!_batchMaterial || _indices.empty()) {
        _verts.clear();
        _indices.clear();
        _batchMaterial = nullptr;
        return;
    }
    if (_glActive) {
        GLProgram* program = _batchMaterial->getGLProgram();
        program->use();
        if (program->isLinked()) {
            program->setMVPMatrix(currentProjection());
            if (_batchMaterial->getTextureID() != 0) GL::bindTexture2D(_batchMaterial->getTextureID());
            const BlendFunc& blend = _batchMaterial->getBlendType();
            GL::blendFunc(blend.src, blend.dst);

            glBindBuffer(GL_ARRAY_BUFFER, _vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_verts.size() * sizeof(V3F_C4B_T2F)), _verts.data(),
                         GL_STREAM_DRAW);
            GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
            const auto stride = static_cast<GLsizei>(sizeof(V3F_C4B_T2F));
            glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, vertices)));
            glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, colors)));
            glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoords)));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(unsigned short)),
                         _indices.data(), GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_SHORT, nullptr);
            // Leave no buffer bound: other drawing code may use client-side arrays.
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            ++_drawnBatches;
            _drawnVertices += _verts.size();
        }
    }
    _verts.clear();
    _indices.clear();
    _batchMaterial = nullptr;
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
    GLint x0 = static_cast<GLint>(std::lround(std::min(toPixelX(a.x), toPixelX(b.x))));
    GLint x1 = static_cast<GLint>(std::lround(std::max(toPixelX(a.x), toPixelX(b.x))));
    GLint y0 = static_cast<GLint>(std::lround(std::min(toPixelY(a.y), toPixelY(b.y))));
    GLint y1 = static_cast<GLint>(std::lround(std::max(toPixelY(a.y), toPixelY(b.y))));
    if (!_scissorStack.empty()) {
        const PixelRect& outer = _scissorStack.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    PixelRect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    _scissorStack.push_back(r);
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.w, r.h);
}

void Renderer::popScissor() {
    flush();
    if (_scissorStack.empty()) return;
    _scissorStack.pop_back();
    if (!_glActive) return;
    if (_scissorStack.empty()) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        const PixelRect& r = _scissorStack.back();
        glScissor(r.x, r.y, r.w, r.h);
    }
}

Mat4 Renderer::currentProjection() {
    return Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
}

float Renderer::contentScaleFactor() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace cocos2d
