#pragma once

#include <memory>
#include <string>

#include "common/base/BaseLayer.h"

namespace QvApp {
namespace Common {
class QvAd;
}
namespace Controls {
class ControllerBase;
}

namespace Page {

// The content layer of the page scenes: load(uri) picks the page controller from the URI, builds
// the page and shows its node (z 1000); while on screen the layer shows the home page's panel ad
// (when the configuration supports one).
//
// Controller choice, first match wins: the URI contains "ChartPage" -> common's chart page; else it
// contains "RhymePage" -> common's rhyme page for "rhymeid"; else its "id" parameter is exactly one of
// the maker's registered app names (this app's among them) -> this app's home page; else common's
// generic page. The layer owns the controller for as long as it lives.
class HomePageLayer : public Common::BaseLayer {
public:
    enum class PageKind { Chart, Rhyme, Home, Generic };
    static constexpr int PageZOrder = 1000;

    static HomePageLayer* create();
    HomePageLayer();
    ~HomePageLayer() override;

    bool init() override;
    // Builds the page; false (with a log line) when the controller rendered no node.
    bool load(std::string uri) override;
    void onEnter() override;
    // Removes every child, recursively; safe to call again.
    void dispose() override;
    // Builds the page of the loaded URI again, so that it spans the new visible size; the panel ad
    // stays. False when nothing was loaded or the page could not be rebuilt.
    bool relayout() override;

    void createPanelAd();
    void showPanelAd();

    // The controller kind and the id it is built with for a page URI.
    static PageKind pageKindFor(const std::string& uri, std::string* pageId = nullptr);

    Controls::ControllerBase* getController() const { return _controller.get(); }
    Common::QvAd* getPanelAd() const { return panelAd; }

protected:
    Common::QvAd* panelAd = nullptr;  // a child of the layer once created

private:
    std::unique_ptr<Controls::ControllerBase> _controller;
    std::string _uri;
};

}  // namespace Page
}  // namespace QvApp
