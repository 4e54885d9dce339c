#include "HeadlessHarness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Cocos2dRenderer.h"
#include "HostGLView.h"
#include "ResourcePack.h"
#include "common/app/AppDelegate.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Utils.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "dom/DomUtils.h"
#include "platform/FileUtils.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "services/Navigator.h"
#include "storage/DataStore.h"
#include "storage/UserDatabase.h"
#include "utils/Utilities.h"

namespace QvApp {

namespace {
constexpr float kStep = 1.0f / 60.0f;
constexpr float kDpi = 96.0f;
constexpr int kOrientation = 1;
bool g_harnessMade = false;
}  // namespace

bool HeadlessHarness::ranInThisProcess() { return g_harnessMade; }

HeadlessHarness::HeadlessHarness(const Options& options) : _options(options) {
    namespace fs = std::filesystem;
    g_harnessMade = true;
    _dataDir = options.dataDir;
    if (_dataDir.empty()) {
        char pattern[] = "/tmp/curiola-harnessXXXXXX";
        if (char* made = mkdtemp(pattern)) {
            _dataDir = made;
            _ownsDataDir = true;
        }
    }
    std::error_code ec;
    fs::create_directories(_dataDir, ec);
    auto* files = cocos2d::FileUtils::getInstance();
    files->setWritablePath(fs::absolute(_dataDir).string() + "/");
    const std::string resources = findResources(options.resources);
    if (resources.empty())
        cocos2d::log("HeadlessHarness: no resource pack found");
    else
        files->addSearchPath(resources, true);  // ahead of the engine's default root beside the program

    Services::AudioManager::setSoundRequestHook(
        [this](const std::string& sound, bool) { _sounds.push_back(sound); });
    Common::AppDelegate::setStartUri(options.uri);
    cocos2d::Director::getInstance()->setFixedDeltaTime(kStep);
    // The quiz timers (stars) count the frames' game time, so a busy machine costs no star. The
    // offset keeps the ticks far from zero, as the steady clock's are.
    Common::Utilities::setTickSource([] {
        return uint64_t{1000000} + static_cast<uint64_t>(cocos2d::Director::getInstance()->getGameTime() * 1000.0);
    });

    _gles.initialize(nullptr, true);
    _panel = std::make_unique<Platform::SwapChainPanel>(nullptr, 0, options.width, options.height);
    _surface = _gles.createSurface(_panel.get());
    _gles.makeCurrent(_surface);
    _renderer = std::make_unique<Cocos2dRenderer>(options.width, options.height, kDpi, kOrientation, &_dispatcher,
                                                  _panel.get());
    _renderer->resume();
    step(1);
}

HeadlessHarness::~HeadlessHarness() {
    // The view points at this harness's panel and dispatcher, and the scenes at its services: the
    // engine ends before they go, as it does when the program exits.
    cocos2d::Director::getInstance()->reset();
    Services::Navigator::reset();
    _renderer.reset();
    Services::AudioManager::setSoundRequestHook(nullptr);
    Common::Utilities::setTickSource(nullptr);
    Storage::UserDatabase::getInstance()->close();
    _gles.destroySurface(_surface);
    if (_ownsDataDir) {
        // The store is closed: a temporary folder goes with its harness (every test process made
        // one, and /tmp filled with them).
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
        if (ec) cocos2d::log("HeadlessHarness: cannot remove %s (%s)", _dataDir.c_str(), ec.message().c_str());
    }
}

bool HeadlessHarness::started() const { return runningScene() != nullptr; }

cocos2d::Scene* HeadlessHarness::runningScene() const { return cocos2d::Director::getInstance()->getRunningScene(); }

void HeadlessHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _renderer->draw(_options.width, _options.height, kDpi, kOrientation);
        if (_renderer->frameDrawn()) _gles.swapBuffers(_surface);
        _dispatcher.processEvents(Platform::CoreProcessEventsOption::ProcessAllIfPresent);
        // A copy: a watcher may remove itself (or another) while it is called.
        if (!_watchers.empty()) {
            const auto watchers = _watchers;
            for (const auto& watcher : watchers) watcher.second(*this);
        }
    }
}

int HeadlessHarness::addFrameWatcher(FrameWatcher watcher) {
    const int id = _nextWatcher++;
    _watchers.emplace_back(id, std::move(watcher));
    return id;
}

void HeadlessHarness::removeFrameWatcher(int id) {
    _watchers.erase(std::remove_if(_watchers.begin(), _watchers.end(), [id](const auto& w) { return w.first == id; }),
                    _watchers.end());
}

void HeadlessHarness::resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    _options.width = width;
    _options.height = height;
    _panel->setSize(width, height);
    EGLSurface old = _surface;
    _surface = _gles.createSurface(_panel.get());
    _gles.makeCurrent(_surface);
    _gles.destroySurface(old);
    step();
}

void HeadlessHarness::stepSeconds(float seconds) { step(static_cast<int>(seconds / kStep + 0.5f)); }

cocos2d::Vec2 HeadlessHarness::framePixels(const cocos2d::Vec2& point) const {
    HostGLView* view = HostGLView::sharedOpenGLView();
    if (!view) return point;
    // Scene points → view points (top-left origin) → frame pixels, the inverse of the view's mapping.
    cocos2d::Vec2 ui = cocos2d::Director::getInstance()->convertToUI(point);
    return cocos2d::Vec2(ui.x * view->getScaleX() + view->getViewPortRect().origin.x,
                         ui.y * view->getScaleY() + view->getViewPortRect().origin.y);
}

void HeadlessHarness::queue(int type, const cocos2d::Vec2& point) {
    if (!HostGLView::sharedOpenGLView()) return;
    const cocos2d::Vec2 pixels = framePixels(point);
    Platform::PointerEventArgs args;
    args.device = Platform::PointerDeviceType::Touch;
    args.pointerId = 1;
    args.x = pixels.x;
    args.y = pixels.y;
    _renderer->queuePointerEvent(type, args);
}

void HeadlessHarness::touchDown(const cocos2d::Vec2& p) {
    queue(0, p);
    step();
}
void HeadlessHarness::touchMove(const cocos2d::Vec2& p) {
    queue(1, p);
    step();
}
void HeadlessHarness::touchUp(const cocos2d::Vec2& p) {
    queue(2, p);
    step();
}

void HeadlessHarness::touchCancel(const cocos2d::Vec2& p) {
    // The pointer queue carries no cancel (the host never sends one), so the cancel goes to the view
    // between frames, on this thread, as the engine's own focus-loss path delivers it.
    if (HostGLView* view = HostGLView::sharedOpenGLView()) {
        const cocos2d::Vec2 pixels = framePixels(p);
        const intptr_t ids[] = {1};
        const float xs[] = {pixels.x};
        const float ys[] = {pixels.y};
        view->handleTouchesCancel(1, ids, xs, ys);
    }
    step();
}

void HeadlessHarness::tap(const cocos2d::Vec2& p) {
    touchDown(p);
    touchUp(p);
}

void HeadlessHarness::drag(const cocos2d::Vec2& from, const cocos2d::Vec2& to, int moves) {
    touchDown(from);
    for (int i = 1; i <= moves; ++i) touchMove(from.lerp(to, static_cast<float>(i) / moves));
    touchUp(to);
}

cocos2d::Vec2 HeadlessHarness::centreOf(cocos2d::Node* node) {
    if (!node) return cocos2d::Vec2::ZERO;
    const cocos2d::Size size = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::Vec2(size.width * 0.5f, size.height * 0.5f));
}

void HeadlessHarness::tapNode(cocos2d::Node* node) {
    if (node) tap(centreOf(node));
}

void HeadlessHarness::pressBack() {
    if (HostGLView* view = HostGLView::sharedOpenGLView()) {
        Platform::KeyEventArgs key;
        key.key = 27;  // Escape: the back key
        view->QueueWinRTKeyboardEvent(0, key);
        step();
        view->QueueWinRTKeyboardEvent(1, key);
        step();
    }
}

cocos2d::Node* HeadlessHarness::find(const std::string& selectorOrName) const {
    cocos2d::Scene* scene = runningScene();
    return scene ? Common::DomUtils::querySelector(scene, selectorOrName) : nullptr;
}

std::string HeadlessHarness::userKey(const std::string& key) const {
    auto* store = Services::AppManager::get()->getDataStoreManager()->getUser();
    return store ? store->getKey(key) : "";
}

bool HeadlessHarness::saveScreenshot(const std::string& path) {
    bool saved = false;
    cocos2d::utils::captureScreen([&saved](bool ok, const std::string&) { saved = ok; },
                                  std::filesystem::absolute(path).string());
    step();
    return saved;
}

}  // namespace QvApp
