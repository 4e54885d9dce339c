#include "base/Director.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "2d/ActionManager.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "base/Scheduler.h"
#include "base/Utils.h"
#include "platform/GLView.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

namespace {

// Blocks of this size and more are mapped on their own (see the constructor).
constexpr int kLargeBlockBytes = 256 * 1024;
// The heap gives memory back once this much is free at its top.
constexpr int kHeapTrimBytes = 1024 * 1024;

// A scene left in this frame: what only the caches still hold goes at the frame's end.
bool s_purgeAfterFrame = false;

// A page that leaves takes its pictures with it: the textures no sprite, frame or label uses any
// more are dropped from the cache, and the heap pages the allocator kept free go back to the system.
void purgeCachedData() {
    TextureCache::getInstance()->removeUnusedTextures();
#if defined(__GLIBC__)
    // Freed pictures and pages leave holes in the heap that glibc keeps for later: hand them back.
    malloc_trim(0);
#endif
}

}  // namespace

Director* Director::getInstance() {
    // Created on first use and kept for the life of the process: nodes hold on to its services.
    static Director* instance = new Director();
    return instance;
}

Director::Director() {
#if defined(__GLIBC__)
    // Pictures (decoded images, texture and frame buffers) are the large blocks: they get pages of
    // their own and give them back when freed. Left to itself glibc raises this threshold each time
    // such a block is freed and then carves later pictures out of the heap, whose holes a long play
    // keeps resident.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    // Fixing that threshold also fixes the heap's trim threshold at glibc's 128 KB: a frame that frees
    // a little at the heap's top then shrinks the heap, and every shrink stops all the renderer's
    // threads to flush their address maps (half the CPU of a quiz of floating bubbles). A megabyte
    // free at the top is kept for the next frames; a page that leaves hands all of it back.
    mallopt(M_TRIM_THRESHOLD, kHeapTrimBytes);
    // One heap for every thread. The loader, sound and renderer threads allocate little, but each
    // would get a heap of its own whose free top a page change cannot hand back (malloc_trim trims
    // only the main heap's top): over a long play they kept several MB resident, coming and going.
    mallopt(M_ARENA_MAX, 1);
#endif
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
    _eventDispatcher = new EventDispatcher();
    _renderer = new Renderer();
    _lastUpdate = std::chrono::steady_clock::now();
    resetMatrixStack();
}

Director::~Director() {
    delete _renderer;
    CC_SAFE_RELEASE(_eventDispatcher);
    CC_SAFE_RELEASE(_actionManager);
    CC_SAFE_RELEASE(_scheduler);
}

// ---- view and sizes -----------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    if (view == _openGLView) return;
    CC_SAFE_RETAIN(view);
    CC_SAFE_RELEASE(_openGLView);
    _openGLView = view;
    if (_openGLView) {
        setGLDefaultValues();
        _nextDeltaTimeZero = true;
    }
}

const Size& Director::getWinSize() const {
    if (_openGLView) return _openGLView->getDesignResolutionSize();
    return _winSizeWithoutView;
}

Size Director::getWinSizeInPixels() const { return getWinSize() * _contentScaleFactor; }

Size Director::getVisibleSize() const {
    if (_openGLView) return _openGLView->getVisibleSize();
    return getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    if (_openGLView) return _openGLView->getVisibleOrigin();
    return Vec2::ZERO;
}

void Director::setContentScaleFactor(float scaleFactor) {
    if (scaleFactor <= 0.0f) {
        log("Director::setContentScaleFactor: factor must be positive (got %f)", scaleFactor);
        return;
    }
    _contentScaleFactor = scaleFactor;
}

Vec2 Director::convertToGL(const Vec2& uiPoint) const {
    return Vec2(uiPoint.x, getWinSize().height - uiPoint.y);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    return Vec2(glPoint.x, getWinSize().height - glPoint.y);
}

// ---- scenes -------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: scene must not be null");
        return;
    }
    if (_runningScene) {
        log("Director::runWithScene: a scene is already running; use replaceScene");
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: scene must not be null");
        return;
    }
    if (!_runningScene && _scenesStack.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == _nextScene) return;

    if (_nextScene) {
        // A change that never took effect is dropped.
        if (_nextScene->isRunning()) _nextScene->onExit();
        _nextScene->cleanup();
        _nextScene = nullptr;
    }

    scene->retain();
    if (_scenesStack.empty()) {
        _scenesStack.push_back(scene);
    } else {
        Scene* old = _scenesStack.back();
        _scenesStack.back() = scene;
        old->release();  // the running scene keeps its own reference until the switch
    }
    _sendCleanupToScene = true;
    _nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: scene must not be null");
        return;
    }
    _sendCleanupToScene = false;
    scene->retain();
    _scenesStack.push_back(scene);
    _nextScene = scene;
}

void Director::popScene() {
    if (_scenesStack.empty()) {
        log("Director::popScene: no scene to pop");
        return;
    }
    Scene* top = _scenesStack.back();
    _scenesStack.pop_back();
    if (top == _nextScene) _nextScene = nullptr;
    top->release();
    if (_scenesStack.empty()) {
        end();
    } else {
        _sendCleanupToScene = true;
        _nextScene = _scenesStack.back();
    }
}

void Director::popToRootScene() {
    if (_scenesStack.size() <= 1) return;
    while (_scenesStack.size() > 1) {
        Scene* top = _scenesStack.back();
        _scenesStack.pop_back();
        if (top != _runningScene && top->isRunning()) top->onExit();
        if (top != _runningScene) top->cleanup();
        if (top == _nextScene) _nextScene = nullptr;
        top->release();
    }
    _nextScene = _scenesStack.back();
    _sendCleanupToScene = true;
}

void Director::setNextScene() {
    Scene* next = _nextScene;
    _nextScene = nullptr;
    next->retain();  // the running-scene reference

    Scene* old = _runningScene;
    _runningScene = nullptr;
    if (old) {
        // The old scene leaves completely (and is destroyed if nobody else holds it) before the new
        // scene enters.
        old->onExitTransitionDidStart();
        old->onExit();
        if (_sendCleanupToScene) old->cleanup();
        old->release();
        // Once this frame's autoreleased objects are gone too (the end of mainLoop).
        s_purgeAfterFrame = true;
    }

    _runningScene = next;
    _runningScene->onEnter();
    _runningScene->onEnterTransitionDidFinish();
}

void Director::endRunningScene() {
    Scene* old = _runningScene;
    _runningScene = nullptr;
    _nextScene = nullptr;
    if (old) {
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
        old->release();
    }
    std::vector<Scene*> stack;
    stack.swap(_scenesStack);
    for (Scene* scene : stack) scene->release();
}

void Director::end() { _purgeDirectorInNextLoop = true; }

void Director::purgeDirector() {
    GLView* view = _openGLView;
    if (view) view->retain();
    reset();
    if (view) {
        view->end();
        view->release();
    }
}

void Director::reset() {
    endRunningScene();
    if (_actionManager) _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _scheduler->removeAllFunctionsToBePerformedInCocosThread();
    _scheduler->setTimeScale(1.0f);
    if (_actionManager) _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
    if (_eventDispatcher) _eventDispatcher->removeAllEventListeners();
    PoolManager::getInstance()->getCurrentPool()->clear();
    _renderer->clear();
    _renderer->setFrameTracking(false);
    _lastFrameDrawn = false;
    _drawingSkipped = false;

    setOpenGLView(nullptr);
    _winSizeWithoutView = Size::ZERO;
    _contentScaleFactor = 1.0f;
    _purgeDirectorInNextLoop = false;
    s_purgeAfterFrame = false;
    _sendCleanupToScene = false;
    _paused = false;
    _invalid = false;
    _nextDeltaTimeZero = true;
    _deltaTimePassedByCaller = false;
    _deltaTime = 0.0f;
    _fixedDeltaTime = 0.0f;
    _animationInterval = 1.0 / 60.0;
    _totalFrames = 0;
    _projection = Projection::DEFAULT;
    _projectionSize = Size::ZERO;
    _clearColor = Color4F(0.0f, 0.0f, 0.0f, 1.0f);
    _displayStats = false;
    resetMatrixStack();
}

// ---- frames -------------------------------------------------------------------------------------

void Director::mainLoop() {
    if (_purgeDirectorInNextLoop) {
        _purgeDirectorInNextLoop = false;
        purgeDirector();
        return;
    }
    if (_invalid) return;
    drawScene();
    // Objects autoreleased during the frame live until it has been drawn.
    PoolManager::getInstance()->getCurrentPool()->clear();
    if (s_purgeAfterFrame) {
        s_purgeAfterFrame = false;
        purgeCachedData();
    }
}

void Director::mainLoop(float dt) {
    _deltaTime = dt;
    _deltaTimePassedByCaller = true;
    mainLoop();
}

void Director::calculateDeltaTime() {
    const auto now = std::chrono::steady_clock::now();
    if (_deltaTimePassedByCaller) {
        _deltaTimePassedByCaller = false;
        _nextDeltaTimeZero = false;
    } else if (_nextDeltaTimeZero) {
        _deltaTime = 0.0f;
        _nextDeltaTimeZero = false;
    } else if (_fixedDeltaTime > 0.0f) {
        _deltaTime = _fixedDeltaTime;
    } else {
        _deltaTime = std::max(0.0f, std::chrono::duration<float>(now - _lastUpdate).count());
    }
    _lastUpdate = now;
}

void Director::drawScene() {
    calculateDeltaTime();
    _gameTime += _deltaTime;

    // 1. input
    if (_openGLView) _openGLView->processInput();

    // 2. time
    _renderer->beginFrame();
    if (!_paused) _scheduler->update(_deltaTime);

    // 3. scene change
    if (_nextScene) setNextScene();

    if (_drawingSkipped && !utils::hasPendingCaptures()) {
        ++_totalFrames;
        _lastFrameDrawn = false;
        return;
    }

    // 4. drawing
    // The view does not apply its viewport by itself: follow size and policy changes every frame.
    if (getWinSize() != _projectionSize)
        setProjection(_projection);
    else
        setViewport();
    pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    // Keep the scene alive even if a draw callback drops the last outside reference.
    Scene* scene = _runningScene;
    if (scene) {
        scene->retain();
        scene->visit(_renderer, Mat4::IDENTITY, 0);
    }
    // A screenshot must show this frame's picture: draw it whole.
    if (utils::hasPendingCaptures()) _renderer->invalidateFrame();
    _lastFrameDrawn = _renderer->renderFrame();
    if (scene) scene->release();
    popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);

    ++_totalFrames;
    if (_openGLView && _lastFrameDrawn) _openGLView->swapBuffers();
}

void Director::setSkipUnchangedFrames(bool skip) { _renderer->setFrameTracking(skip); }

bool Director::isSkipUnchangedFrames() const { return _renderer->isFrameTracking(); }

void Director::invalidateFrame() { _renderer->invalidateFrame(); }

void Director::setDrawingSkipped(bool skip) {
    if (_drawingSkipped && !skip) _renderer->invalidateFrame();
    _drawingSkipped = skip;
}

void Director::pause() {
    if (_paused) return;
    _paused = true;
}

void Director::resume() {
    if (!_paused) return;
    _paused = false;
    _nextDeltaTimeZero = true;
}

void Director::startAnimation() {
    _invalid = false;
    _nextDeltaTimeZero = true;
    _lastUpdate = std::chrono::steady_clock::now();
}

void Director::stopAnimation() { _invalid = true; }

// ---- engine services ----------------------------------------------------------------------------

void Director::setScheduler(Scheduler* scheduler) {
    if (scheduler == _scheduler || !scheduler) return;
    scheduler->retain();
    _scheduler->release();
    _scheduler = scheduler;
}

void Director::setActionManager(ActionManager* actionManager) {
    if (actionManager == _actionManager || !actionManager) return;
    actionManager->retain();
    if (_actionManager) {
        _scheduler->unscheduleUpdate(_actionManager);
        _actionManager->release();
    }
    _actionManager = actionManager;
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
}

void Director::setEventDispatcher(EventDispatcher* dispatcher) {
    if (dispatcher == _eventDispatcher || !dispatcher) return;
    dispatcher->retain();
    CC_SAFE_RELEASE(_eventDispatcher);
    _eventDispatcher = dispatcher;
}

// ---- GL state and matrices ----------------------------------------------------------------------

void Director::setGLDefaultValues() {
    setAlphaBlending(true);
    setDepthTest(false);
    setProjection(_projection);
}

void Director::setAlphaBlending(bool /*on*/) {
    // Blending is set per draw call by the renderer, which reads each command's blend function.
}

void Director::setDepthTest(bool /*on*/) {
    // No drawing uses the depth buffer; the renderer keeps the depth test off.
}

float Director::getZEye() const { return getWinSize().height / 1.1547005383792515f; }

void Director::setViewport() {
    if (_openGLView) {
        const Size size = getWinSize();
        _openGLView->setViewPortInPoints(0, 0, size.width, size.height);
    }
}

void Director::setProjection(Projection projection) {
    const Size size = getWinSize();
    _projectionSize = size;
    setViewport();

    switch (projection) {
        case Projection::_2D: {
            loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
            if (size.width > 0.0f && size.height > 0.0f)
                loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION,
                           Mat4::orthographic(0.0f, size.width, 0.0f, size.height, -1024.0f, 1024.0f));
            loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
            break;
        }
        case Projection::_3D: {
            loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
            if (size.width > 0.0f && size.height > 0.0f) {
                const float zeye = getZEye();
                const Mat4 perspective = Mat4::perspective(60.0f, size.width / size.height, 10.0f, zeye + size.height / 2.0f);
                const Vec3 eye(size.width / 2.0f, size.height / 2.0f, zeye);
                const Vec3 center(size.width / 2.0f, size.height / 2.0f, 0.0f);
                const Mat4 lookAt = Mat4::lookAt(eye, center, Vec3(0.0f, 1.0f, 0.0f));
                loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, perspective * lookAt);
            }
            loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
            break;
        }
        case Projection::CUSTOM:
            break;
    }
    _projection = projection;
}

std::vector<Mat4>& Director::stackFor(MATRIX_STACK_TYPE type) {
    switch (type) {
        case MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION:
            return _projectionStack;
        case MATRIX_STACK_TYPE::MATRIX_STACK_TEXTURE:
            return _textureStack;
        case MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW:
        default:
            return _modelViewStack;
    }
}

const std::vector<Mat4>& Director::stackFor(MATRIX_STACK_TYPE type) const {
    return const_cast<Director*>(this)->stackFor(type);
}

void Director::pushMatrix(MATRIX_STACK_TYPE type) {
    auto& stack = stackFor(type);
    stack.push_back(stack.back());
}

void Director::popMatrix(MATRIX_STACK_TYPE type) {
    auto& stack = stackFor(type);
    if (stack.size() <= 1) {
        log("Director::popMatrix: matrix stack underflow");
        return;
    }
    stack.pop_back();
}

void Director::loadIdentityMatrix(MATRIX_STACK_TYPE type) { stackFor(type).back().setIdentity(); }

void Director::loadMatrix(MATRIX_STACK_TYPE type, const Mat4& mat) { stackFor(type).back() = mat; }

void Director::multiplyMatrix(MATRIX_STACK_TYPE type, const Mat4& mat) {
    Mat4& top = stackFor(type).back();
    top = top * mat;
}

const Mat4& Director::getMatrix(MATRIX_STACK_TYPE type) const { return stackFor(type).back(); }

void Director::resetMatrixStack() {
    for (auto* stack : {&_modelViewStack, &_projectionStack, &_textureStack}) {
        stack->clear();
        stack->reserve(32);
        stack->push_back(Mat4::IDENTITY);
    }
}

}  // namespace cocos2d
