#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "page/PageFramework.h"
#include "pages/HomePageSchemas.h"

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Page {

// The home page's background layer, in the configuration's home page colour.
class HomePageLayerView : public Controls::ViewBlock {
public:
    cocos2d::Node* render(void* data) override;
};

// The panel: a transparent layer holding the home tiles view block, which draws the page from the
// panel's clusters (data: a HomePanelSchema; null is a panel without clusters).
class HomePageLayerPanelView : public Controls::ViewBlock {
public:
    cocos2d::Node* render(void* data) override;

private:
    // The component records handed to the tiles view block, kept with the view.
    std::vector<std::unique_ptr<Schema::HomeClusterSchema>> _clusterCopies;
    std::vector<std::unique_ptr<Schema::IUIComponentData>> _components;
};

// Renders the page's panel through a HomePageLayerPanelView; render(data) takes a HomePanelSchema.
class HomePageLayerPanelController : public Controls::ControllerBase {
public:
    HomePageLayerPanelController();
    ~HomePageLayerPanelController() override;
    void initialize() override;
    void render(void* data) override;

    std::vector<std::unique_ptr<Controls::ControllerBase>> childControllers;  // none

private:
    HomePageLayerPanelView* _view = nullptr;
    std::unique_ptr<Controls::PageModelBase> _model;
};

// The app's own home page, built whole in the constructor from the page file
// "json/pages/<page id>.json": a coloured page layer with the panel's rendering on it. The page node
// is left in renderedNode (also handed to PlatformServices). A missing or malformed page file, or
// one without a "panel" object, is logged and gives the page without tiles.
//
// The controller owns its views, model, child controllers and the page record; the page node
// belongs to whatever it is added to.
class HomePageLayerController : public Controls::ControllerBase {
public:
    explicit HomePageLayerController(std::string pageId);
    ~HomePageLayerController() override;
    void initialize() override;

    static std::string pagePath(const std::string& pageId);
    // Parser of the page file for DataController::Request: a new HomePageSchema (panel null when the
    // file has no "panel" object).
    static void* parsePage(Services::CSJsonDictionary& root);

    const HomePageSchema* getPage() const { return _page.get(); }
    const std::string& getPageId() const { return pageId; }

    std::vector<std::unique_ptr<Controls::ControllerBase>> childControllers;
    std::string pageId;

private:
    HomePageLayerView* _view = nullptr;
    std::unique_ptr<Controls::PageModelBase> _model;
    std::unique_ptr<HomePageSchema> _page;
};

}  // namespace Page
}  // namespace QvApp
