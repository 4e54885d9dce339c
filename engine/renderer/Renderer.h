#pragma once

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "math/Mat4.h"
#include "math/Rect.h"
#include "renderer/FrameTarget.h"
#include "renderer/RenderCommand.h"
#include "renderer/VertexTypes.h"

namespace cocos2d {

class GLProgram;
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

    // ---- director frames ------------------------------------------------------------------------
    // Start of a director frame: drops queued commands and resets the counters. The framebuffer is
    // left alone: it still holds the last frame drawn.
    void beginFrame();
    // Executes the queue of a director frame into the bound framebuffer; for an offscreen surface,
    // into the frame target that stands for it (setFrameTargetUse). With frame tracking on
    // (setFrameTracking), only what changed since the last frame drawn is drawn: nothing when the
    // picture is the same; the changed rectangles, each cleared and redrawn under a scissor over the
    // kept picture, when the surface keeps its pixels between frames (a pbuffer, a window with a
    // preserved swap) and they cover at most three quarters of the frame; otherwise the whole frame
    // after a clear. A change of the viewport, projection, clear colour or surface, a clip that
    // changed and a custom command that does not describe its picture all draw the whole frame;
    // new pixels of a texture redraw where the changed texels show. With tracking off, or without a
    // GL context, every frame is drawn in full. False when nothing was drawn.
    bool renderFrame();
    void setFrameTracking(bool on);
    bool isFrameTracking() const { return _frameTracking; }
    // Occlusion (on by default): a director frame leaves out what a later opaque picture covers.
    // A textured quad drawn by the default program, axis-aligned on screen, covers the pixels that
    // sample only its texture's opaque rectangles at full opacity (all of it when drawn without
    // blending); a command wholly under such covers is not drawn, and one partly under them is
    // drawn through a scissor around what is left when that is smaller. The picture is the same.
    void setOcclusionCulling(bool on) { _occlusionCulling = on; }
    // Batches of the default texture program whose vertices are all white are drawn with the
    // texture-only program (the same pixels, less work per pixel). On by default.
    void setUntintedProgram(bool on) { _untintedProgram = on; }
    // A batch whose quads each lay their texels one to a pixel (axis-aligned, within a fraction of a
    // texel over the quad), from a texture filtered linearly and clamped, is drawn sampling the
    // nearest texel at its centre: the picture but for a shift of under half a pixel, at about half
    // the cost to a software rasterizer. On by default; off, every texture is sampled as its parameters say.
    void setNearestWhenTexelExact(bool on) { _nearestWhenTexelExact = on; }
    // With frame tracking, a shape whose corners all stay on the same whole pixels counts as
    // unchanged: a node that drifts slowly is redrawn once it has moved by a pixel, not on every
    // frame of a sub-pixel step. On by default; off, any move redraws it (the frame is then the one
    // a full redraw gives, pixel for pixel).
    void setWholePixelMoves(bool on) { _wholePixelMoves = on; }
    // When director frames for an offscreen surface (a pbuffer) go through a colour-only target
    // that stays bound in the surface's place (see FrameTarget), where the context can make one.
    // The software rasterizer draws into it faster; its bilinear and blending arithmetic there may
    // differ by one level in a channel on a few pixels. It costs a frame's worth of memory, so by
    // default (WhileBusy) it is made once frames have filled a quarter of the surface or more for
    // kBusyFrames frames in a row (a game where much of the screen moves), and let go after
    // kQuietFrames frames that filled less (a resting page). Off: frames go to the surface.
    enum class FrameTargetUse { Off, WhileBusy, EveryFrame };
    void setFrameTargetUse(FrameTargetUse use) { _frameTargetUse = use; }
    static constexpr int kBusyFrames = 10;
    static constexpr int kQuietFrames = 300;
    // The framebuffer that stands for the surface on the current context: the frame target while
    // there is one, else 0.
    GLuint surfaceFramebuffer() const;
    // Whether drawing into `framebuffer` (a GL_FRAMEBUFFER_BINDING) is drawing for the surface: the
    // default framebuffer, or the frame target that stands for it.
    bool isSurfaceFramebuffer(GLint framebuffer) const {
        return framebuffer == 0 || static_cast<GLuint>(framebuffer) == surfaceFramebuffer();
    }
    // An EGL context is about to be destroyed (call it while the context is still current, where it
    // can be): every renderer lets go of what it keeps for that context, and takes a context made
    // later at the same address for a new one.
    static void contextWillEnd(void* context);
    bool isOcclusionCulling() const { return _occlusionCulling; }
    // Framebuffer pixels the quads and triangles of the last renderFrame() could reach, after
    // occlusion and clips: the area of each drawn command's bounds, added up (a measure of
    // fragment work, not an exact count).
    size_t getLastFrameFilledPixels() const { return _lastFrameFilled; }
    // The next renderFrame() draws the whole frame (a screenshot is due, the window was exposed).
    void invalidateFrame() { _frameKept = false; }
    enum class FrameDraw { Skipped, Partial, Full };
    FrameDraw getLastFrameDraw() const { return _lastFrameDraw; }
    // Framebuffer pixels the last renderFrame() redrew (cleared and drew over).
    size_t getLastFramePixels() const { return _lastFramePixels; }

    // What the frames drawn into the surface (the default framebuffer) changed since the last
    // call, for a host that copies the surface to the screen itself: the rectangles redrawn, in
    // framebuffer pixels with the origin at the bottom left, or `whole` when a frame was drawn
    // whole or the surface was cleared. Nothing when no frame was drawn. Left untaken, the record
    // stays small: past a few dozen rectangles it reads as whole.
    // A rectangle of framebuffer pixels, the origin at the bottom left.
    struct PixelRect {
        GLint x, y;
        GLsizei w, h;
        // The box around both (each with some area).
        PixelRect unite(const PixelRect& o) const {
            const GLint x0 = std::min(x, o.x), y0 = std::min(y, o.y);
            return {x0, y0, std::max(x + w, o.x + o.w) - x0, std::max(y + h, o.y + o.h) - y0};
        }
    };
    struct SurfaceChange {
        bool whole = false;
        std::vector<PixelRect> rects;
        bool empty() const { return !whole && rects.empty(); }
    };
    SurfaceChange takeSurfaceChange();

    // Counters since the last clear(): draw calls and vertices sent to GL.
    size_t getDrawnBatches() const { return _drawnBatches; }
    size_t getDrawnVertices() const { return _drawnVertices; }
    // Of those draw calls, the ones that sampled the nearest texel (setNearestWhenTexelExact).
    size_t getNearestBatches() const { return _nearestBatches; }
    void addDrawnBatches(size_t n) { _drawnBatches += n; }
    void addDrawnVertices(size_t n) { _drawnVertices += n; }

    // What the commands of an immediate pass drew, in pixels of the framebuffer they drew into;
    // `whole` when one of them does not tell where it draws.
    struct ImmediateDrawn {
        bool any = false;
        bool whole = false;
        PixelRect box{0, 0, 0, 0};
    };
    void pushImmediateMode();
    // Ends the innermost pass and tells what its commands drew.
    ImmediateDrawn popImmediateMode();
    bool isImmediateMode() const { return !_immediatePasses.empty(); }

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
    // What one command of a tracked frame drew: its key and its bounds in framebuffer pixels.
    struct TracedCommand {
        uint64_t key;
        PixelRect bounds;
        bool wholeFrame;
        RenderCommand* command;  // valid while its frame is drawn
        GLuint texture;          // the texture it draws with, and the generation of its pixels
        uint64_t textureGeneration;
        std::vector<PixelRect> parts;  // a command of several quads: each quad's bounds
    };

    // What of one queued command a director frame draws.
    struct CommandClip {
        enum class Kind { Whole, Hidden, Clipped } kind = Kind::Whole;
        PixelRect rect{0, 0, 0, 0};   // Clipped: the framebuffer pixels left to draw
        PixelRect bounds{0, 0, 0, 0};  // the command's bounds in the frame (for the fill measure)
        std::vector<PixelRect> pieces;  // a sparse picture: drawn once under each of these instead
        bool bounded = false;           // a custom command that tells its bounds
    };

    static void sortQueue(std::vector<RenderCommand*>& queue);
    void executeQueue(const std::vector<RenderCommand*>& queue, const std::vector<CommandClip>* clips = nullptr);
    void planOcclusion(const std::vector<RenderCommand*>& queue, const Mat4& projection, const GLint viewport[4],
                       GLint width, GLint height);
    void setCommandClip(const PixelRect* rect);
    // The box cut to the scissor outside it: the innermost open clip's, else the frame's own.
    PixelRect withinOuterScissor(GLint x0, GLint y0, GLint x1, GLint y1) const;
    void clearFramebuffer();
    void restoreOuterScissor();
    // `plain`: the default texture program, looked up once for a frame's commands.
    TracedCommand traceCommand(RenderCommand* command, const Mat4& projection, const GLint viewport[4],
                               GLint width, GLint height, const GLProgram* plain) const;
    bool surfaceKeepsPixels();
    bool surfaceIsPbuffer();
    // Where the texels of the traced command's texture changed since `since` show, in framebuffer
    // pixels; false when that is not known (the command's own bounds are the change then).
    bool textureChangeOnScreen(const TracedCommand& traced, uint64_t since, const Mat4& projection,
                               const GLint viewport[4], GLint width, GLint height, PixelRect* changed) const;
    void processCommand(RenderCommand* command);
    void processTriangles(TrianglesCommand* command);
    void beginBatchFor(TrianglesCommand* command);
    bool prepareGL();

    std::vector<RenderCommand*> _queue;
    size_t _drawnBatches = 0;
    size_t _drawnVertices = 0;
    std::vector<ImmediateDrawn> _immediatePasses;  // innermost last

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
        bool tinted;  // a vertex colour other than opaque white
        size_t vertexStart = 0;
        bool quadsOnly = true;  // every command of the run is a quad command (four vertices a quad)
    };
    // Whether the batch's quads each lay their texels one to a pixel, axis-aligned; if so, their
    // texture coordinates are moved (by under half a texel) so that pixel centres sample texel centres.
    bool texelExact(Batch& batch, const Mat4& projection, const GLint viewport[4]);
    std::vector<Vec2> _texelShifts;
    std::vector<Batch> _batches;
    bool _untintedProgram = true;
    bool _nearestWhenTexelExact = true;
    size_t _nearestBatches = 0;
    bool _wholePixelMoves = true;

    std::vector<PixelRect> _scissorStack;
    // While a tracked frame redraws one changed rectangle, every clip is cut to it.
    bool _hasFrameClip = false;
    PixelRect _frameClip{0, 0, 0, 0};
    // occlusion
    bool _occlusionCulling = true;
    std::vector<CommandClip> _commandClips;
    bool _hasCommandClip = false;
    PixelRect _commandClip{0, 0, 0, 0};
    size_t _filled = 0;
    size_t _lastFrameFilled = 0;

    // frame tracking
    bool _frameTracking = false;
    bool _frameKept = false;  // the framebuffer holds the frame described by _lastTrace
    uint64_t _lastFrameKey = 0;
    std::vector<TracedCommand> _lastTrace;
    std::vector<TracedCommand> _trace;
    void* _keepsPixelsSurface = nullptr;  // the surface _keepsPixels and _isPbuffer were asked of
    bool _keepsPixels = false;
    bool _isPbuffer = false;
    FrameDraw _lastFrameDraw = FrameDraw::Full;
    size_t _lastFramePixels = 0;
    SurfaceChange _surfaceChange;
    FrameTargetUse _frameTargetUse = FrameTargetUse::WhileBusy;
    FrameTarget _frameTarget;
    bool _lastFrameOnTarget = false;  // the last frame drawn for the surface went through the target
    int _busyFrames = 0;               // frames in a row for the surface that filled a quarter of it
    int _quietFrames = 0;              // and that filled less (or were not drawn)
};

}  // namespace cocos2d
