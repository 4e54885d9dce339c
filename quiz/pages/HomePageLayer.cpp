/*
 * Turns a page URI into a controller and puts the node that controller renders on the layer.
 * load() remembers the URI, so relayout() can drop the old page and controller and build both
 * again from the same text. dispose() forgets it, after which relayout() does nothing until
 * another load(). The panel ad is a separate child with its own path through onEnter(), so
 * rebuilding the page leaves it alone.
 */
#include "pages/HomePageLayer.h"

#include <climits>
#include <map>
#include <new>

#include "common/ads/QvAd.h"
#include "dom/DomUtils.h"
#include "page/PageFramework.h"
#include "pages/HomePageLayerController.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/Constants.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Page {

namespace {

constexpr const char* kPanelAdId = "QVAdId_HomePage_Panel";

// Compares whole names, case included. The list holds pointers, so no string is copied.
bool isRegisteredAppName(const std::string& id) {
    namespace Apps = Common::RegisteredApps;
    for (const std::string* name :
         {&Apps::Tessary, &Apps::Playfold, &Apps::Brambleton, &Apps::Pennywhirl, &Apps::Hollowquill, &Apps::RadarUvar,
          &Apps::Corvane, &Apps::Orlemay, &Apps::Quillmere, &Apps::Thistledown, &Apps::Marrowby, &Apps::Fennick,
          &Apps::Wrenhallow, &Apps::Curiola})
        if (id == *name) return true;
    return false;
}

// Uses find because the map is const; a missing key gives an empty string.
std::string argOf(const std::map<std::string, std::string>& args, const char* key) {
    const auto it = args.find(key);
    return it == args.end() ? std::string() : it->second;
}

}  // namespace

HomePageLayer* HomePageLayer::create() {
    auto* layer = new (std::nothrow) HomePageLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

HomePageLayer::HomePageLayer() = default;
HomePageLayer::~HomePageLayer() = default;

bool HomePageLayer::init() {
    // White with zero alpha, so the layer itself shows no colour.
    initWithColor(cocos2d::Color4B(255, 255, 255, 0));
    return true;
}

HomePageLayer::PageKind HomePageLayer::pageKindFor(const std::string& uri, std::string* pageId) {
    const auto args = Common::Utilities::getArgMap(uri);
    std::string id = argOf(args, "id");
    PageKind kind = PageKind::Generic;
    // The search covers the entire URI, parameters included. A URI that holds both page names is a
    // chart, and its id still comes from "id".
    if (uri.find("ChartPage") != std::string::npos) {
        kind = PageKind::Chart;
    } else if (uri.find("RhymePage") != std::string::npos) {
        kind = PageKind::Rhyme;
        // Replaces the "id" value even when "rhymeid" is missing, which leaves the id empty.
        id = argOf(args, "rhymeid");
    } else if (isRegisteredAppName(id)) {
        kind = PageKind::Home;
    }
    if (pageId) *pageId = id;
    return kind;
}

// Takes the URI by value, so relayout() can pass _uri itself. It removes no earlier page;
// relayout() does that before calling here.
bool HomePageLayer::load(std::string uri) {
    _uri = uri;
    std::string id;
    switch (pageKindFor(uri, &id)) {
        case PageKind::Chart:
            _controller = std::make_unique<Controls::ChartPageController>(id);
            break;
        case PageKind::Rhyme:
            _controller = std::make_unique<Controls::RhymePageController>(id);
            break;
        case PageKind::Home:
            _controller = std::make_unique<HomePageLayerController>(id);
            break;
        case PageKind::Generic:
            _controller = std::make_unique<Controls::PageController>(id);
            break;
    }
    cocos2d::Node* page = _controller->renderedNode;
    if (!page) {
        cocos2d::log("HomePageLayer::load: no page was rendered for \"%s\"", uri.c_str());
        return false;
    }
    addChild(page, PageZOrder);
    return true;
}

void HomePageLayer::onEnter() {
    Common::BaseLayer::onEnter();
    // Entering again reuses an existing ad, because createPanelAd() returns early when there is
    // one.
    createPanelAd();
    showPanelAd();
}

void HomePageLayer::dispose() {
    Common::DomUtils::removeChildenRecursive(this);
    // Cleared so that the next onEnter() creates a new ad instead of using a removed one.
    panelAd = nullptr;  // it went with the other children
    _uri.clear();       // nothing left to lay out again
}

bool HomePageLayer::relayout() {
    // After dispose() the controller still exists, but the empty URI stops this method before it
    // reads the controller's node.
    if (_uri.empty() || !_controller) return false;
    // The old page leaves the tree before its controller goes, so no node outlives what it points at.
    if (cocos2d::Node* old = _controller->renderedNode) {
        Common::DomUtils::removeChildenRecursive(old);
        old->removeFromParent();
    }
    _controller.reset();
    return load(_uri);
}

void HomePageLayer::createPanelAd() {
    if (panelAd) return;
    if (!Services::AppManager::get()->getConfigInstance()->hasPlatformPanelAdSupport()) return;
    panelAd = Common::QvAd::create(kPanelAdId);
    // The highest possible z-order keeps the ad above the page at PageZOrder.
    if (panelAd) addChild(panelAd, INT_MAX);
}

void HomePageLayer::showPanelAd() {
    if (panelAd) panelAd->show();
}

}  // namespace Page
}  // namespace QvApp
