/*
 * Moves between pages by building each one from its URI and keeping a history of those URIs. Every
 * move goes through show, which picks the factory key, fits the view, builds the page, finds or
 * makes its scene and swaps it in. The callers change the history only after show succeeds, so a
 * failed build leaves the current page and the history as they were. History and back-key
 * priorities are static state with no lock.
 */
#include "services/Navigator.h"

#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Log.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"
#include "services/NavigableScene.h"
#include "utils/Url.h"

namespace QvApp {
namespace Services {

namespace {
struct NavigatorState {
    std::vector<std::string> history;
    std::vector<int> backKeyPriorities;
};
NavigatorState& state() {
    static NavigatorState s;
    return s;
}
}  // namespace

std::string Navigator::getHomeUri() { return "appprotocol://page?id=" + AppManager::get()->appName(); }

std::string Navigator::getPageKey(const std::string& uri) { return getPageKey(Common::Url(uri)); }

std::string Navigator::getPageKey(const Common::Url& link) {
    std::string id = link.getParam("id");
    // An id that is missing or not registered falls back to the home page rather than failing the
    // move.
    if (!id.empty() && Common::BigFactory::getInstance()->hasKey(id)) return id;
    return "HomePage";
}

bool Navigator::show(const std::string& uri, const Common::Url& link) {
    std::string key = getPageKey(link);
    // Has to precede createNode, because a page lays itself out for the design area the view has
    // while it is being built.
    NavigableScene::layOutNextPageForWindow();
    cocos2d::Node* page = Common::BigFactory::getInstance()->createNode(key, uri);
    if (!page) {
        cocos2d::log("Navigator: page \"%s\" (key \"%s\") could not be built; staying", uri.c_str(), key.c_str());
        NavigableScene::runningPageStays();
        return false;
    }
    // A page that is itself a scene is shown directly; any other node needs the registered maker
    // to wrap it.
    cocos2d::Scene* scene = dynamic_cast<cocos2d::Scene*>(page);
    if (!scene) {
        const NavigableScene::SceneMaker& makeScene = NavigableScene::getSceneMaker();
        scene = makeScene ? makeScene(page) : nullptr;
        if (!scene) {
            cocos2d::log("Navigator: no scene to show page \"%s\" in; staying", uri.c_str());
            NavigableScene::runningPageStays();
            return false;
        }
    }
    if (auto* navigable = dynamic_cast<NavigableScene*>(scene)) navigable->setUri(uri);

    auto* director = cocos2d::Director::getInstance();
    cocos2d::Scene* leaving = director->getRunningScene();
    // The old page is disposed only now, when its successor and scene exist, so each failure
    // return above leaves it usable.
    if (auto* navigable = dynamic_cast<NavigableScene*>(leaving)) navigable->dispose();
    // Priorities still held by the leaving page would otherwise keep the current one above 0, the
    // level at which the page itself gets the back key.
    state().backKeyPriorities.clear();
    if (leaving)
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    return true;
}

bool Navigator::navigateToUri(const std::string& uri) { return navigateToUri(uri, Common::Url(uri)); }

bool Navigator::navigateToUri(const std::string& uri, const Common::Url& link) {
    if (!show(uri, link)) return false;
    // The same URI is pushed again if it is opened twice, so going back then rebuilds the same
    // page.
    state().history.push_back(uri);
    return true;
}

bool Navigator::navigateBack() {
    auto& h = state().history;
    if (h.size() < 2) {
        // Nothing behind this page: back from any other page leads home; home stays.
        if (h.empty() || h.back() != getHomeUri()) {
            navigateToHome();
            return true;
        }
        return false;
    }
    // The entry is popped only after the earlier page is shown. With [home, A, B], A is built from
    // its URI and the history becomes [home, A]; if A cannot be built, B stays on top.
    const std::string previous = h[h.size() - 2];
    if (!show(previous, Common::Url(previous))) return false;
    h.pop_back();
    return true;
}

void Navigator::navigateToHome() {
    std::string home = getHomeUri();
    // Going home drops everything behind it, so a following navigateBack finds one entry, equal to
    // home, and returns false.
    if (show(home, Common::Url(home))) state().history.assign(1, home);
}

bool Navigator::reloadCurrentPage() {
    auto& h = state().history;
    if (h.empty()) return false;
    return show(h.back(), Common::Url(h.back()));
}

std::string Navigator::getCurrentUri() { return state().history.empty() ? std::string() : state().history.back(); }

// The reference is to the live list, so its contents change with the next successful move.
const std::vector<std::string>& Navigator::getHistory() { return state().history; }

int Navigator::useBackkeyPriority() {
    auto& p = state().backKeyPriorities;
    // Priorities count up from 1: two holders get 1 and 2, and releasing one makes 1 current
    // again. Release always drops the top, so holders must let go in reverse order.
    p.push_back(p.empty() ? 1 : p.back() + 1);
    return p.back();
}

void Navigator::unuseCurrentBackkeyPriority() {
    auto& p = state().backKeyPriorities;
    if (!p.empty()) p.pop_back();
}

int Navigator::getCurrentBackkeyPriority() {
    auto& p = state().backKeyPriorities;
    return p.empty() ? 0 : p.back();
}

void Navigator::reset() {
    state().history.clear();
    state().backKeyPriorities.clear();
}

}  // namespace Services
}  // namespace QvApp
