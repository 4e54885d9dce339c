#pragma once

#include <string>
#include <vector>

#include "2d/LayerColor.h"

namespace QvApp {
namespace Schema {
class IUIComponentData;
class ParentsControlSchema;
class ParentsControlSectionSchema;
class TileDataSchema;
}  // namespace Schema
namespace Services {
class CSJsonDictionary;
}

namespace Controls {

class PageModelBase {
public:
    virtual ~PageModelBase() = default;
};

class ControlBase {
public:
    virtual ~ControlBase() = default;
};

class IViewBlock {
public:
    virtual ~IViewBlock() = default;
    virtual cocos2d::Node* render(void* data) = 0;
};

// A block of a page that draws itself from data.
class ViewBlock : public cocos2d::LayerColor, public ControlBase, public IViewBlock {
public:
    cocos2d::Node* render(void* /*data*/) override { return this; }
};

// Fetches a page's data and renders it. The generic steps run synchronously: fetchAndRenderAsync
// = fetchAsync, then renderAsync, then render.
class ControllerBase {
public:
    virtual ~ControllerBase() = default;
    virtual void initialize() {}
    virtual void fetchAndRenderAsync() {
        fetchAsync();
        renderAsync();
    }
    virtual void fetchAsync() {}
    virtual void renderAsync() { render(model); }
    virtual void render(void* /*data*/) {}

    cocos2d::Node* renderedNode = nullptr;  // the page's node once rendered
    IViewBlock* view = nullptr;
    void* model = nullptr;
    std::string name;
};

// The generic pages of a page id: an empty page (the app registers its own pages by key).
class PageController : public ControllerBase {
public:
    explicit PageController(const std::string& pageId);
    ~PageController() override;
    const std::string& getPageId() const { return _pageId; }

protected:
    std::string _pageId;
};
class ChartPageController : public PageController {
public:
    using PageController::PageController;
};
class RhymePageController : public PageController {
public:
    using PageController::PageController;
};

// Builds home-page components from their data. "ClusterWrapperTemplate": the component's data is a
// HomeClusterSchema; the tiles are read from its requestUri (a JSON file: {"tiles": [...],
// "groups": [{"skill", "tiles": [...]}]}), the strip is created with BigFactory under the
// cluster's type and rendered with the tiles; Load returns what the strip rendered. The factory
// hands the strip over with its initial reference: when the strip rendered itself, that reference
// is autoreleased (the caller adds the strip to its page like any other node); otherwise it is held
// while the rendered node lives. The tile records live as long as the rendered node.
class TemplateFactory {
public:
    static cocos2d::Node* Load(Schema::IUIComponentData* component);
    // The tile lists of a request URI (caller owns); null when the file is missing or malformed.
    static Schema::TileDataSchema* loadTileData(const std::string& requestUri);
};

// The page node and page id the home controller last showed.
class PlatformServices {
public:
    static PlatformServices* getInstance();
    cocos2d::Node* node = nullptr;
    std::string pageId;
};

// Base of the parents' corner page.
class ParentsControl : public cocos2d::LayerColor {
public:
    // Parser for "json/parents/parentscorner_V2_<platform>.json"; returns a new
    // ParentsControlSchema (caller deletes).
    static void* parseJson(Services::CSJsonDictionary& root);
    static Schema::ParentsControlSectionSchema* getSection(Schema::ParentsControlSchema* schema, const std::string& name);
};

}  // namespace Controls
}  // namespace QvApp
