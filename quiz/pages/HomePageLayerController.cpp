/*
 * Builds the home page as a node tree: a coloured layer, and on it a transparent panel layer in
 * which a tiles view block draws the clusters. Constructing the page controller does all the work:
 * it creates its view, model and panel child, requests the parsed page file, renders its own
 * layer, then renders the child from the panel record and adds the child's node to its own. Page
 * records own their clusters through unique_ptr, while the view block is handed raw pointers to
 * copies that the panel view keeps.
 */
#include "pages/HomePageLayerController.h"

#include "controls/div.h"
#include "data/CSJsonDictionary.h"
#include "data/DataController.h"
#include "pages/HomeTilesViewBlock.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"

namespace QvApp {
namespace Page {

using Services::CSJsonDictionary;

namespace {
constexpr const char* kClusterTemplate = "ClusterWrapperTemplate";
constexpr const char* kClusterColor = "00ff0d";
}  // namespace

// ---- views --------------------------------------------------------------------------------------

cocos2d::Node* HomePageLayerView::render(void* /*data*/) {
    initWithColor(Services::AppManager::get()->getConfigInstance()->getHomePageLayerColor());
    return this;
}

// Each cluster becomes a component whose data points to a copy of it. viewData holds raw pointers,
// so the copies and components go into the view's vectors, which live as long as the view.
cocos2d::Node* HomePageLayerPanelView::render(void* data) {
    initWithColor(cocos2d::Color4B(255, 255, 255, 0));
    auto* panel = static_cast<HomePanelSchema*>(data);
    HomePanelViewData viewData;
    if (panel) {
        for (const auto& cluster : panel->clusters) {
            auto copy = std::make_unique<Schema::HomeClusterSchema>();
            copy->title = cluster->title;
            copy->type = cluster->type;
            copy->name = cluster->name;
            copy->requestUri = cluster->requestUri;
            // The colour is the same fixed one for all clusters; parsePage reads none from the
            // page file.
            copy->color = kClusterColor;
            auto component = std::make_unique<Schema::IUIComponentData>();
            component->templateName = kClusterTemplate;
            // The raw pointers stay valid after the moves below, because moving a unique_ptr
            // passes on ownership without relocating the record.
            component->data = copy.get();
            viewData.components.push_back(component.get());
            _clusterCopies.push_back(std::move(copy));
            _components.push_back(std::move(component));
        }
    }
    viewData.properties["layout"] = "HomePageLayerPanelView";

    // The block is needed only while it renders (its buttons keep it alive afterwards).
    auto* block = new HomeTilesViewBlock();
    // viewData is a local, so its address is good only until this method returns. With a null page
    // the panel layer stays empty.
    if (cocos2d::Node* page = block->renderPage(&viewData)) addChild(page);
    block->release();
    return this;
}

// ---- panel controller ---------------------------------------------------------------------------

HomePageLayerPanelController::HomePageLayerPanelController() { initialize(); }

HomePageLayerPanelController::~HomePageLayerPanelController() {
    // This gives up the reference that new gave in initialize. A parent node holding the view
    // keeps its own reference, so the view can outlive the controller.
    if (_view) _view->release();
}

void HomePageLayerPanelController::initialize() {
    // The constructor has already run this, so a later call keeps the existing view.
    if (_view) return;
    _view = new HomePageLayerPanelView();
    view = _view;
    _model = std::make_unique<Controls::PageModelBase>();
    model = _model.get();
    name = "PanelController";
}

// The view's render returns the view itself, so renderedNode and _view are the same object.
void HomePageLayerPanelController::render(void* data) { renderedNode = _view->render(data); }

// ---- page controller ----------------------------------------------------------------------------

HomePageLayerController::HomePageLayerController(std::string id) : pageId(std::move(id)) { initialize(); }

HomePageLayerController::~HomePageLayerController() {
    if (_view) _view->release();
}

// An id of "main" gives "json/pages/main.json".
std::string HomePageLayerController::pagePath(const std::string& id) { return "json/pages/" + id + ".json"; }

// The caller takes ownership of the record, which travels as void*; initialize stores it in _page.
void* HomePageLayerController::parsePage(CSJsonDictionary& root) {
    auto* page = new HomePageSchema();
    page->id = root.getItemStringValue("id");
    page->title = root.getItemStringValue("title");
    page->bgAudio = root.getItemStringValue("bgAudio");
    std::unique_ptr<CSJsonDictionary> panel(root.getSubDictionary("panel"));
    if (!panel) return page;
    page->panel = std::make_unique<HomePanelSchema>();
    const int count = panel->getArrayItemCount("clusters");
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CSJsonDictionary> item(panel->getSubItemFromArray("clusters", i));
        // An unreadable item leaves no gap: three items with the second null give two clusters,
        // still in file order.
        if (!item) continue;
        auto cluster = std::make_unique<Schema::HomeClusterSchema>();
        cluster->name = item->getItemStringValue("name");
        cluster->title = item->getItemStringValue("title");
        cluster->type = item->getItemStringValue("type");
        cluster->requestUri = item->getItemStringValue("requestUri");
        page->panel->clusters.push_back(std::move(cluster));
    }
    return page;
}

void HomePageLayerController::initialize() {
    if (_view) return;
    _view = new HomePageLayerView();
    view = _view;
    _model = std::make_unique<Controls::PageModelBase>();
    model = _model.get();
    // The child's constructor initializes it, so it is ready to render from here on.
    childControllers.push_back(std::make_unique<HomePageLayerPanelController>());

    const std::string path = pagePath(pageId);
    Services::Query query(path);
    // The cast must name the type parsePage allocates, since void* carries no type to check.
    _page.reset(static_cast<HomePageSchema*>(Services::DataController::getInstance()->Request(&query, parsePage)));
    // After this block both _page and its panel are non-null, which the rendering below relies on.
    if (!_page || !_page->panel) {
        cocos2d::log("HomePageLayerController: page file \"%s\" %s; the page shows without tiles", path.c_str(),
                     _page ? "has no \"panel\" object" : "is missing or not JSON");
        if (!_page) _page = std::make_unique<HomePageSchema>();
        _page->panel = std::make_unique<HomePanelSchema>();
    }

    // This comes before the loop because the children's nodes are added to renderedNode.
    renderedNode = _view->render(_page.get());
    for (const auto& child : childControllers) {
        child->render(_page->panel.get());
        if (child->renderedNode) renderedNode->addChild(child->renderedNode);
    }

    auto* services = Controls::PlatformServices::getInstance();
    services->node = renderedNode;
    services->pageId = pageId;
}

}  // namespace Page
}  // namespace QvApp
