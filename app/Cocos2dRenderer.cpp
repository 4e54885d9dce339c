/*
 * Connects the host page to the cocos2d engine. The first renderer in the process registers the
 * services and creates the application delegate; the first resume then creates the GL view and
 * starts the app, and later calls to resume and pause only tell the app about foreground and
 * background. Each draw passes on changes in size, orientation and DPI, then handles input and
 * renders. _view is atomic because other threads query it and queue input through it, and until it
 * is set those calls fall back to defaults or drop the event.
 */
#include "Cocos2dRenderer.h"

#include <cmath>

#include "AdsLoader.h"
#include "Configuration.h"
#include "DeviceInfo.h"
#include "HostGLView.h"
#include "PlatformInterop.h"
#include "app/social/FacebookManager.h"
#include "common/app/AppDelegate.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "base/Utils.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/VolatileTextureMgr.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"

#if CURIOLA_HAS_TESSARY
#include "framework/QuizFactory.h"
#include "framework/QuizProtocolHandler.h"
#include "framework/UserDataManager.h"
#endif

namespace QvApp {

namespace {

// Process-wide start-up state: made on the first renderer construction, never destroyed.
struct AppHolder {
    // Belongs to the current renderer, whose destructor deletes it and resets this to null.
    Common::AppDelegate* app = nullptr;
};
AppHolder* g_holder = nullptr;
bool g_bootstrapped = false;

Common::DeviceInfo* deviceInfo() {
    static Common::DeviceInfo* instance = new Common::DeviceInfo();
    return instance;
}

// Sets created to true only on the call that makes the object, so that the caller runs initialize
// once.
Common::Configuration* configuration(bool* created) {
    static Common::Configuration* instance = nullptr;
    *created = instance == nullptr;
    if (!instance) instance = new Common::Configuration();
    return instance;
}

}  // namespace

bool isAppServicesBootstrapped() { return g_bootstrapped; }

// g_holder must exist before this is called, since the last step stores the delegate in it.
bool bootstrapAppServices() {
    auto* manager = Services::AppManager::get();
    manager->setDeviceInfoInstance(deviceInfo());

    bool created = false;
    Common::Configuration* config = configuration(&created);
    if (created) config->initialize();
    manager->setConfigInstance(config);
    config->initializeAppSpecifics();
    manager->setConfigInstance(config);

    manager->setPlatformInteropInstance(Common::PlatformInterop::getInstance());
    manager->setFacebookManagerInstance(Social::FacebookManager::getInstance());

#if CURIOLA_HAS_TESSARY
    Common::QuizFactory::registerWithBigFactory();
    Common::QuizFactory::createQuizNameToKeyMap();
    Common::QuizProtocolHandler::registerWithProtocolFactory();
#endif

    // Lets the framework create ad loaders by name without knowing the concrete class.
    Common::BigFactory::getInstance()->registerWithCustomFactory(
        "create::adsloader", [](Common::AdsCoreSchema* schema) { return Common::createAdsLoader(schema); });

#if CURIOLA_HAS_TESSARY
    manager->setUserDataManagerInstance(Common::UserDataManager::getInstance());
#endif

    // Made last, so the services registered above are in place when the delegate's constructor
    // runs.
    g_holder->app = new Common::AppDelegate();
    return true;
}

Cocos2dRenderer::Cocos2dRenderer(int width, int height, float dpi, int orientation,
                                 Platform::CoreDispatcher* dispatcher, Platform::SwapChainPanel* panel)
    : _width(width), _height(height), _dpi(dpi), _app(nullptr), _dispatcher(dispatcher), _panel(panel),
      _orientation(orientation) {
    if (!g_bootstrapped) {
        g_holder = new AppHolder();
        bootstrapAppServices();
        // Set only after the start-up has returned, so isAppServicesBootstrapped stays false while
        // it is still running.
        g_bootstrapped = true;
    }
    // A renderer made after an earlier one went (a page built anew) gets a delegate of its own.
    if (!g_holder->app) g_holder->app = new Common::AppDelegate();
    _app = g_holder->app;
}

Cocos2dRenderer::~Cocos2dRenderer() {
    // Cleared first, so that later reads from other threads find no view.
    _view = nullptr;
    // The holder must forget the delegate before it is deleted; otherwise the next renderer would
    // pick up a dangling pointer instead of making its own.
    if (g_holder && g_holder->app == _app) g_holder->app = nullptr;
    delete _app;
}

void Cocos2dRenderer::resume() {
    auto* director = cocos2d::Director::getInstance();
    // An existing GL view means the app is already running, so it only has to be told that it is
    // back in front.
    if (director->getOpenGLView()) {
        _app->applicationWillEnterForeground();
        director->getEventDispatcher()->dispatchCustomEvent("event_come_to_foreground");
        return;
    }
    HostGLView* view = HostGLView::create("Test Cpp");
    // The dispatcher and the panel are handed over before Create is called on the view.
    view->setDispatcher(_dispatcher);
    view->setPanel(_panel);
    view->Create(static_cast<float>(_width), static_cast<float>(_height), _dpi, _orientation);
    director->setOpenGLView(view);
    // A still page costs next to nothing: frames where nothing changed are neither drawn nor swapped.
    director->setSkipUnchangedFrames(true);
    // Published only once the view is created and given to the director, so other threads never
    // get a half-prepared one.
    _view = view;
    _app->run();
}

// Does nothing before the first resume, when there is no running app to notify.
void Cocos2dRenderer::pause() {
    if (cocos2d::Director::getInstance()->getOpenGLView()) _app->applicationDidEnterBackground();
}

void Cocos2dRenderer::draw(int width, int height, float dpi, int orientation) {
    HostGLView* view = HostGLView::sharedOpenGLView();
    if (!view) return;
    if (orientation != _orientation) {
        _orientation = orientation;
        view->UpdateOrientation(orientation);
    }
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        view->UpdateForWindowSizeChange(static_cast<float>(width), static_cast<float>(height));
    }
    // NaN never equals itself, so a NaN on either side counts as a change and the DPI is passed on
    // again.
    if (std::isnan(dpi) || std::isnan(_dpi) || dpi != _dpi) {
        _dpi = dpi;
        view->SetDPI(dpi);
    }
    // The capture is requested before the last frame is rendered: with a limit of 3 that is when
    // _framesDrawn is 2. After Render the count reaches 3 and the view is ended.
    if (_frameLimit > 0 && _framesDrawn + 1 == _frameLimit && !_screenshot.empty()) {
        cocos2d::utils::captureScreen(
            [](bool ok, const std::string& file) {
                cocos2d::log(ok ? "Cocos2dRenderer: screenshot saved to %s" : "Cocos2dRenderer: screenshot %s failed",
                             file.c_str());
            },
            _screenshot);
    }
    // Queued input is handled before rendering, so its effects can show in the same frame.
    view->ProcessEvents();
    view->Render();
    // Counts frames the engine skipped as unchanged too, so a limited run also ends on a still
    // page.
    ++_framesDrawn;
    if (_frameLimit > 0 && _framesDrawn >= _frameLimit) view->end();
}

// Restores GL after its resources were lost, treating the gap as a trip to the background and
// back. Without a view there is nothing to restore.
void Cocos2dRenderer::recreateDeviceResources() {
    pause();
    auto* director = cocos2d::Director::getInstance();
    if (!director->getOpenGLView()) return;
    // The cache still describes the old GL state; left as it is, it could suppress calls that the
    // new state needs.
    cocos2d::GL::invalidateStateCache();
    cocos2d::GLProgramCache::getInstance()->reloadDefaultGLPrograms();
    cocos2d::VolatileTextureMgr::reloadAllTextures();
    // Sent after shaders and textures are reloaded, so listeners can rely on them when rebuilding
    // their own resources.
    director->getEventDispatcher()->dispatchCustomEvent("event_renderer_recreated");
    director->setGLDefaultValues();
    _app->applicationWillEnterForeground();
    director->getEventDispatcher()->dispatchCustomEvent("event_come_to_foreground");
}

bool Cocos2dRenderer::frameDrawn() const { return cocos2d::Director::getInstance()->wasLastFrameDrawn(); }

void Cocos2dRenderer::invalidateFrame() { cocos2d::Director::getInstance()->invalidateFrame(); }

// False means the whole surface changed and leaves boxes untouched. True means that only the
// appended boxes changed, possibly none; entries already in the vector are kept.
bool Cocos2dRenderer::takeFrameChange(std::vector<SurfaceBox>& boxes) {
    const auto change = cocos2d::Director::getInstance()->getRenderer()->takeSurfaceChange();
    if (change.whole) return false;
    for (const auto& r : change.rects) boxes.push_back({r.x, r.y, r.w, r.h});
    return true;
}

// With a fixed time step the interval is 0, so frames aren't tied to the clock; otherwise it is
// the director's interval, about 0.0167 for 60 frames a second.
double Cocos2dRenderer::frameInterval() const {
    auto* director = cocos2d::Director::getInstance();
    return director->getFixedDeltaTime() > 0.0f ? 0.0 : director->getAnimationInterval();
}

bool Cocos2dRenderer::hasGLView() const { return _view.load() != nullptr; }

bool Cocos2dRenderer::isCursorVisible() const {
    // Loaded once, so the test and the call use the same pointer even if _view is cleared in
    // between. Without a view the cursor counts as visible.
    HostGLView* view = _view.load();
    return !view || view->isCursorVisible();
}

bool Cocos2dRenderer::appShouldExit() const {
    HostGLView* view = _view.load();
    return view && view->AppShouldExit();
}

void Cocos2dRenderer::queuePointerEvent(int type, const Platform::PointerEventArgs& args) {
    // Events that come before the view exists are dropped, not kept for later.
    if (HostGLView* view = _view.load()) view->QueuePointerEvent(type, args);
}

void Cocos2dRenderer::queueKeyEvent(int type, const Platform::KeyEventArgs& args) {
    if (HostGLView* view = _view.load()) view->QueueWinRTKeyboardEvent(type, args);
}

// A limit of 0 means none. The count isn't reset here, so frames already drawn count towards the
// limit.
void Cocos2dRenderer::setFrameLimit(unsigned frames, const std::string& screenshot) {
    _frameLimit = frames;
    _screenshot = screenshot;
}

}  // namespace QvApp
