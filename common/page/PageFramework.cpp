#include "page/PageFramework.h"

#include <memory>

#include "base/Log.h"
#include "data/CSJsonDictionary.h"
#include "data/DataController.h"
#include "schema/PageSchemas.h"
#include "services/BigFactory.h"

namespace QvApp {
namespace Controls {

using Services::CSJsonDictionary;

PageController::PageController(const std::string& pageId) : _pageId(pageId) {
    name = pageId;
    auto* page = cocos2d::Node::create();
    page->setName(pageId);
    page->retain();
    renderedNode = page;
}

PageController::~PageController() {
    if (renderedNode) renderedNode->release();
}

namespace {
Schema::IUIComponentData* readTile(CSJsonDictionary& d) {
    auto* tile = new Schema::SmallTileTemplateV2Schema();
    tile->id = d.getItemStringValue("id");
    tile->titleId = d.getItemStringValue("titleId");
    tile->uri = d.getItemStringValue("uri");
    tile->image = d.getItemStringValue("image");
    tile->templateName = d.getItemStringValue("templateName");
    tile->bannerImage = d.getItemStringValue("bannerImage");
    tile->quizName = d.getItemStringValue("quizName");
    tile->titleImage = d.getItemStringValue("titleImage");
    auto* c = new Schema::IUIComponentData();
    c->templateName = tile->templateName;
    c->data = tile;
    return c;
}

void* parseTiles(CSJsonDictionary& root) {
    auto* data = new Schema::TileDataSchema();
    for (int i = 0; i < root.getArrayItemCount("tiles"); ++i)
        if (std::unique_ptr<CSJsonDictionary> t{root.getSubItemFromArray("tiles", i)}) data->components.push_back(readTile(*t));
    for (int i = 0; i < root.getArrayItemCount("groups"); ++i) {
        std::unique_ptr<CSJsonDictionary> g(root.getSubItemFromArray("groups", i));
        if (!g) continue;
        auto* group = new Schema::TileGroupSchema();
        group->skill = g->getItemStringValue("skill");
        for (int j = 0; j < g->getArrayItemCount("tiles"); ++j)
            if (std::unique_ptr<CSJsonDictionary> t{g->getSubItemFromArray("tiles", j)})
                group->components.push_back(readTile(*t));
        data->groups.push_back(group);
    }
    return data;
}
}  // namespace

Schema::TileDataSchema* TemplateFactory::loadTileData(const std::string& requestUri) {
    Services::Query query(requestUri);
    return static_cast<Schema::TileDataSchema*>(Services::DataController::getInstance()->Request(&query, parseTiles));
}

cocos2d::Node* TemplateFactory::Load(Schema::IUIComponentData* component) {
    if (!component || component->templateName != "ClusterWrapperTemplate" || !component->data) {
        cocos2d::log("TemplateFactory::Load: no template \"%s\"", component ? component->templateName.c_str() : "");
        return nullptr;
    }
    auto* cluster = static_cast<Schema::HomeClusterSchema*>(component->data);
    cocos2d::Node* strip = Common::BigFactory::getInstance()->createNode(cluster->type, cluster->requestUri);
    auto* block = dynamic_cast<IViewBlock*>(strip);
    if (!block) {
        if (strip) strip->release();  // a strip that cannot render is dropped
        return nullptr;
    }
    // Tile data and strips live for the run: the strips keep pointers into the tile records.
    static std::vector<std::unique_ptr<Schema::TileDataSchema>> kept;
    static std::vector<cocos2d::Node*> strips;
    kept.emplace_back(loadTileData(cluster->requestUri));
    strips.push_back(strip);  // the factory's initial reference stays with common
    return block->render(kept.back().get());
}

PlatformServices* PlatformServices::getInstance() {
    static PlatformServices instance;
    return &instance;
}

void* ParentsControl::parseJson(CSJsonDictionary& root) {
    auto* schema = new Schema::ParentsControlSchema();
    for (int i = 0; i < root.getArrayItemCount("sections"); ++i) {
        std::unique_ptr<CSJsonDictionary> s(root.getSubItemFromArray("sections", i));
        if (!s) continue;
        auto* section = new Schema::ParentsControlSectionSchema();
        section->name = s->getItemStringValue("name");
        for (int j = 0; j < s->getArrayItemCount("items"); ++j) {
            std::unique_ptr<CSJsonDictionary> it(s->getSubItemFromArray("items", j));
            if (!it) continue;
            auto* item = new Schema::ParentsControlItemSchema();
            item->name = it->getItemStringValue("name");
            item->title = it->getItemStringValue("title");
            item->captionId1 = it->getItemStringValue("captionId1");
            item->captionId2 = it->getItemStringValue("captionId2");
            item->image = it->getItemStringValue("image");
            item->uri = it->getItemStringValue("uri");
            item->selectedImage = it->getItemStringValue("selectedImage");
            section->items.push_back(item);
        }
        schema->sections.push_back(section);
    }
    for (int i = 0; i < root.getArrayItemCount("excludedTitleIds"); ++i)
        schema->excludedTitleIds.push_back(root.getSubStringFromArray("excludedTitleIds", i));
    return schema;
}

Schema::ParentsControlSectionSchema* ParentsControl::getSection(Schema::ParentsControlSchema* schema,
                                                                const std::string& name) {
    if (!schema) return nullptr;
    for (auto* s : schema->sections)
        if (s && s->name == name) return s;
    return nullptr;
}

}  // namespace Controls
}  // namespace QvApp
