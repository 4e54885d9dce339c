#pragma once

#include <chrono>
#include <cstdint>
#include <sys/types.h>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "math/Mat4.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace cocos2d {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

enum class MATRIX_STACK_TYPE { MATRIX_STACK_MODELVIEW, MATRIX_STACK_PROJECTION, MATRIX_STACK_TEXTURE };

// The process-wide engine driver: owns the scheduler, the action manager, the event dispatcher and the
// renderer, keeps the scene stack, and runs one frame per mainLoop() call:
//   1. the view's input queue is drained (touch and key listeners run);
//   2. the scheduler ticks (unless paused): actions first, then updates, timers, posted functions;
//   3. a pending scene change takes effect: the old scene exits, is cleaned up and released before
//      the new scene's onEnter;
//   4. the running scene is visited and drawn, the view swaps buffers (with setSkipUnchangedFrames,
//      only what changed since the last frame drawn is drawn, and a frame where nothing changed is
//      neither drawn nor swapped);
//   5. the autorelease pool is drained.
//
// A Director with no view still runs frames: input is skipped, the window size is the one given to
// setWinSize() (zero by default), drawing still visits the scene and runs the queued commands.
//
// Time: dt is the real time since the previous frame, or the fixed step set with setFixedDeltaTime()
// (tests use 1/60 s). The first frame after start-up, startAnimation(), resume() or reset() has dt 0.
class Director : public Ref {
public:
    enum class Projection { _2D, _3D, CUSTOM, DEFAULT = _3D };

    static Director* getInstance();

    // ---- view and sizes -------------------------------------------------------------------------
    GLView* getOpenGLView() const { return _openGLView; }
    // Retains the view; null detaches the current one.
    void setOpenGLView(GLView* view);

    // Design-resolution size of the view (the window size in points).
    const Size& getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Window size used while no view is set.
    void setWinSize(const Size& size) { _winSizeWithoutView = size; }

    float getContentScaleFactor() const { return _contentScaleFactor; }
    void setContentScaleFactor(float scaleFactor);

    // View point (top-left origin, y down) to GL point (bottom-left origin, y up), in design points.
    Vec2 convertToGL(const Vec2& uiPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    // ---- scenes ---------------------------------------------------------------------------------
    Scene* getRunningScene() const { return _runningScene; }
    // All changes take effect in the next frame, after the scheduler tick.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    ssize_t getScenesCount() const { return static_cast<ssize_t>(_scenesStack.size()); }
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    // Ends the running scene and the view at the start of the next frame (the view's
    // windowShouldClose() then answers true, which stops the host's loop).
    void end();
    // Test support: ends the scenes at once, clears every scheduled entry, action and listener,
    // drains the autorelease pool, releases the view and restores the defaults.
    void reset();

    // ---- frames ---------------------------------------------------------------------------------
    void mainLoop();
    // One frame with the given dt (ignores the clock and the fixed step for this frame).
    void mainLoop(float dt);
    void drawScene();

    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    void startAnimation();
    void stopAnimation();
    bool isAnimationRunning() const { return !_invalid; }
    void setAnimationInterval(double interval) { _animationInterval = interval; }
    double getAnimationInterval() const { return _animationInterval; }

    // Draw only what changed (see Renderer::renderFrame): a still page costs next to nothing, input,
    // actions and timers still run every frame. Off by default; reset() turns it off.
    void setSkipUnchangedFrames(bool skip);
    bool isSkipUnchangedFrames() const;
    // Whether the last frame drew anything (and so swapped buffers).
    bool wasLastFrameDrawn() const { return _lastFrameDrawn; }
    // The next frame is drawn in full, changed or not.
    void invalidateFrame();
    // Frames that only let time pass (a headless run skipping over a wait nobody looks at): input,
    // timers, actions and scene changes run as in any frame, nothing is drawn nor shown, and the
    // first frame after drawing resumes is drawn in full. A pending screenshot is drawn regardless.
    void setDrawingSkipped(bool skip);
    bool isDrawingSkipped() const { return _drawingSkipped; }

    void setNextDeltaTimeZero(bool nextDeltaTimeZero) { _nextDeltaTimeZero = nextDeltaTimeZero; }
    bool isNextDeltaTimeZero() const { return _nextDeltaTimeZero; }
    float getDeltaTime() const { return _deltaTime; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    // Seconds of game time the frames have stepped since the process started (the sum of every dt):
    // real time in the app, the fixed steps in a test. Never reset, never goes back.
    double getGameTime() const { return _gameTime; }
    // Fixed step in seconds for every frame; 0 returns to real time.
    void setFixedDeltaTime(float dt) { _fixedDeltaTime = dt; }
    float getFixedDeltaTime() const { return _fixedDeltaTime; }

    // ---- engine services ------------------------------------------------------------------------
    Scheduler* getScheduler() const { return _scheduler; }
    void setScheduler(Scheduler* scheduler);
    ActionManager* getActionManager() const { return _actionManager; }
    void setActionManager(ActionManager* actionManager);
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    void setEventDispatcher(EventDispatcher* dispatcher);
    Renderer* getRenderer() const { return _renderer; }
    // Defined with the texture cache (renderer/TextureCache.cpp).
    TextureCache* getTextureCache() const;

    // ---- GL state and matrices ------------------------------------------------------------------
    // Restores blending, depth test and the projection; part of the device-lost step.
    void setGLDefaultValues();
    void setAlphaBlending(bool on);
    void setDepthTest(bool on);
    void setClearColor(const Color4F& clearColor) { _clearColor = clearColor; }
    const Color4F& getClearColor() const { return _clearColor; }

    // 3D (default): 60 degree field of view with the eye at z = height / 1.1547, so z = 0 maps one
    // to one onto design points. 2D: orthographic over the window.
    void setProjection(Projection projection);
    Projection getProjection() const { return _projection; }
    float getZEye() const;
    void setViewport();

    void pushMatrix(MATRIX_STACK_TYPE type);
    void popMatrix(MATRIX_STACK_TYPE type);
    void loadIdentityMatrix(MATRIX_STACK_TYPE type);
    void loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
    void multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat);
    const Mat4& getMatrix(MATRIX_STACK_TYPE type) const;
    void resetMatrixStack();

    // Statistics display is not drawn; kept so start-up code reads as usual.
    void setDisplayStats(bool displayStats) { _displayStats = displayStats; }
    bool isDisplayStats() const { return _displayStats; }

private:
    Director();
    ~Director() override;

    void calculateDeltaTime();
    void setNextScene();
    void purgeDirector();
    void endRunningScene();
    std::vector<Mat4>& stackFor(MATRIX_STACK_TYPE type);
    const std::vector<Mat4>& stackFor(MATRIX_STACK_TYPE type) const;

    GLView* _openGLView = nullptr;
    Size _winSizeWithoutView;
    Size _projectionSize;
    float _contentScaleFactor = 1.0f;

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Renderer* _renderer = nullptr;

    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    std::vector<Scene*> _scenesStack;  // retained
    bool _sendCleanupToScene = false;
    bool _purgeDirectorInNextLoop = false;

    bool _paused = false;
    bool _invalid = false;
    bool _nextDeltaTimeZero = true;
    bool _deltaTimePassedByCaller = false;
    bool _lastFrameDrawn = false;
    bool _drawingSkipped = false;
    float _deltaTime = 0.0f;
    float _fixedDeltaTime = 0.0f;
    double _animationInterval = 1.0 / 60.0;
    unsigned int _totalFrames = 0;
    double _gameTime = 0.0;
    std::chrono::steady_clock::time_point _lastUpdate;

    Projection _projection = Projection::DEFAULT;
    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool _displayStats = false;
    std::vector<Mat4> _modelViewStack;
    std::vector<Mat4> _projectionStack;
    std::vector<Mat4> _textureStack;
};

}  // namespace cocos2d
