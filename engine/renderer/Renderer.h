#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <vector>

#include "math/Mat4.h"
#include "math/Rect.h"
#include "renderer/RenderCommand.h"
#include "renderer/VertexTypes.h"

namespace cocos2d {

class TrianglesCommand;

// Collects the commands of one frame and executes them in global-z order (stable: tree order breaks
// ties). Quad and triangle commands are copied, transformed by their model-view matrix, into one
// vertex array; consecutive commands with the same texture, program and blend function form one
// batch, drawn with one draw call. The batches are drawn when a custom command comes, the array is
// full (65536 vertices, the reach of 16-bit indices) or the queue ends.
//
// GL-free mode: when the calling thread has no current GL context (GL-free view, unit tests) custom
// commands still run, in order, and every GL call is skipped.
//
// Immediate mode (render textures): between pushImmediateMode() and popImmediateMode() every added
// command executes at once instead of waiting for render(): each visit draws into whatever framebuffer
// is bound at that moment, with the projection of that moment. Calls nest.
//
// Scissor (clipping widgets): pushScissor(rect) clips to the rect (world points) intersected with the
// enclosing scissor; popScissor() restores the enclosing one. Queue them from a ScissorCommand pair so
// that they run in drawing order; both flush the pending batch first.
class Renderer {
public:
    Renderer();
    ~Renderer();

    void addCommand(RenderCommand* command);
    // Executes and empties the queue. Safe to call at any time, also with nothing queued.
    void render();
    // Start of a frame: drops queued commands without executing them, resets the frame counters and,
    // with a GL context, clears the bound framebuffer to the director's clear colour.
    void clear();

    // Counters since the last clear(): draw calls and vertices sent to GL.
    size_t getDrawnBatches() const { return _drawnBatches; }
    size_t getDrawnVertices() const { return _drawnVertices; }
    void addDrawnBatches(size_t n) { _drawnBatches += n; }
    void addDrawnVertices(size_t n) { _drawnVertices += n; }

    void pushImmediateMode();
    void popImmediateMode();
    bool isImmediateMode() const { return _immediateDepth > 0; }

    // Draws the pending batch now.
    void flush();

    void pushScissor(const Rect& worldRect);
    void popScissor();
    bool isScissorActive() const { return !_scissorStack.empty(); }

    // The projection drawing uses: the top of the director's projection stack.
    static Mat4 currentProjection();
    // False when the rectangle `box` (in the node's space) under `transform` (model-view) and the
    // current projection lies wholly outside the clip volume, i.e. nothing of it can reach the view.
    static bool checkVisibility(const Mat4& transform, const Rect& box);
    // The director's content scale factor (texture pixels per point).
    static float contentScaleFactor();

private:
    void processCommand(RenderCommand* command);
    void processTriangles(TrianglesCommand* command);
    void beginBatchFor(TrianglesCommand* command);
    bool prepareGL();

    struct PixelRect {
        GLint x, y;
        GLsizei w, h;
    };

    std::vector<RenderCommand*> _queue;
    size_t _drawnBatches = 0;
    size_t _drawnVertices = 0;
    int _immediateDepth = 0;

    // GL side, valid while _glActive
    bool _glActive = false;
    void* _glContext = nullptr;  // the EGL context of the last frame

    // current batch
    std::vector<V3F_C4B_T2F> _verts;
    std::vector<unsigned short> _indices;
    struct Batch {
        TrianglesCommand* material;  // first command of the run; later ones share its material
        size_t indexStart;
        size_t indexCount;
        size_t vertexCount;
    };
    std::vector<Batch> _batches;

    std::vector<PixelRect> _scissorStack;
};

}  // namespace cocos2d
