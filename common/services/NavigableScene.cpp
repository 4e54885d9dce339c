/*
 * Holds the registered scene maker and the record of how the view fits the running page. While a
 * page keeps its layout, the window's own design size and policy are stored aside, and they return
 * to the view before the next page is built. That step also saves the running page's record, so
 * runningPageStays can undo it if the build fails. All of this is function-local static state
 * shared by the whole app.
 */
#include "services/NavigableScene.h"

#include "base/Director.h"
#include "platform/GLView.h"

namespace QvApp {
namespace Services {

namespace {
NavigableScene::SceneMaker& maker() {
    static NavigableScene::SceneMaker registered;
    return registered;
}

struct PageLayout {
    cocos2d::Size pageDesign;  // the design area the running page was laid out for
    bool kept = false;         // the view shows that area whole, in place of the window's own fit
    cocos2d::Size windowDesign;
    cocos2d::ResolutionPolicy windowPolicy = cocos2d::ResolutionPolicy::UNKNOWN;
};
PageLayout& pageLayout() {
    static PageLayout layout;
    return layout;
}
PageLayout& runningPageLayout() {  // the running page's, while the next one is being built
    static PageLayout layout;
    return layout;
}

void showWhole(const cocos2d::Size& design) {
    auto* director = cocos2d::Director::getInstance();
    director->getOpenGLView()->setDesignResolutionSize(design.width, design.height, cocos2d::ResolutionPolicy::SHOW_ALL);
    director->setViewport();
}
}  // namespace

void NavigableScene::setSceneMaker(SceneMaker made) { maker() = std::move(made); }

const NavigableScene::SceneMaker& NavigableScene::getSceneMaker() { return maker(); }

void NavigableScene::layOutNextPageForWindow() {
    auto* director = cocos2d::Director::getInstance();
    cocos2d::GLView* view = director->getOpenGLView();
    PageLayout& layout = pageLayout();
    // Saved before anything changes, since runningPageStays restores from this copy.
    runningPageLayout() = layout;
    if (!view) {
        layout = PageLayout{};
        return;
    }
    if (layout.kept) {
        view->setDesignResolutionSize(layout.windowDesign.width, layout.windowDesign.height, layout.windowPolicy);
        director->setViewport();
        layout.kept = false;
    }
    // Read after the window's fit is back; otherwise the next page would be laid out for the old
    // page's area.
    layout.pageDesign = view->getDesignResolutionSize();
}

void NavigableScene::keepPageLayoutInWindow() {
    auto* director = cocos2d::Director::getInstance();
    cocos2d::GLView* view = director->getOpenGLView();
    PageLayout& layout = pageLayout();
    if (!view || layout.pageDesign.width <= 0 || layout.pageDesign.height <= 0) return;
    // Only the first call stores the window's fit. On later calls the view already holds the
    // page's area with SHOW_ALL, and storing that would lose the fit to return to. Example: a page
    // built for 1366x768 in a view now at 1366x1024 stores 1366x1024 and shows 1366x768; the next
    // page gets 1366x1024.
    if (!layout.kept) {
        if (view->getResolutionPolicy() == cocos2d::ResolutionPolicy::UNKNOWN) return;
        layout.windowDesign = view->getDesignResolutionSize();
        layout.windowPolicy = view->getResolutionPolicy();
        layout.kept = true;
    }
    showWhole(layout.pageDesign);
}

void NavigableScene::runningPageStays() {
    PageLayout& layout = pageLayout();
    const PageLayout& running = runningPageLayout();
    layout.pageDesign = running.pageDesign;
    // If the page was not kept, layOutNextPageForWindow left the view's fit alone, and restoring
    // the recorded area is enough.
    if (!running.kept || !cocos2d::Director::getInstance()->getOpenGLView()) return;
    layout = running;
    showWhole(layout.pageDesign);
}

}  // namespace Services
}  // namespace QvApp
