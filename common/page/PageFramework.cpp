/*
 * Creates page nodes and turns JSON into schema objects for tiles and for ParentsControl.
 * TemplateFactory::Load ties the tile side together: BigFactory creates a strip, DataController
 * loads the records with parseTiles as the parser, and the strip renders them. The rendered node
 * then carries the records, since the strip goes on pointing into them. The parsers return void
 * pointers, so a reader must cast to the exact type the parser made.
 */
#include "page/PageFramework.h"

#include <memory>

#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "data/CSJsonDictionary.h"
#include "data/DataController.h"
#include "schema/PageSchemas.h"
#include "services/BigFactory.h"

namespace QvApp {
namespace Controls {

using Services::CSJsonDictionary;

// The node from create is autoreleased, so the retain keeps it for the controller's lifetime. The
// destructor releases whatever renderedNode holds by then, so code that swaps the node must
// release the old one and retain the new.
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
// Makes two linked objects, a wrapper and the tile its data points to. The wrapper repeats
// templateName, so a template can be chosen without knowing the type behind data.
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

// Entries that yield no dictionary are skipped, so positions can shift: if entry 1 of 3 yields
// none, entry 2 lands at index 1 of components.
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

// The cast holds only while parseTiles returns a TileDataSchema. The caller owns the result; Load
// puts it in a unique_ptr.
Schema::TileDataSchema* TemplateFactory::loadTileData(const std::string& requestUri) {
    Services::Query query(requestUri);
    return static_cast<Schema::TileDataSchema*>(Services::DataController::getInstance()->Request(&query, parseTiles));
}

namespace {
// Keeps a strip's tile records (and, when the strip rendered into another node, the strip's factory
// reference) while the rendered node lives: released with the listener the node's destructor removes.
struct StripKeeper {
    StripKeeper(std::unique_ptr<Schema::TileDataSchema> tiles, cocos2d::Node* strip)
        : tiles(std::move(tiles)), strip(strip) {}
    StripKeeper(const StripKeeper&) = delete;
    StripKeeper& operator=(const StripKeeper&) = delete;
    // The body runs before the tiles member is destroyed, so a strip that dies here can still read
    // its records.
    ~StripKeeper() {
        if (strip) strip->release();
    }
    std::unique_ptr<Schema::TileDataSchema> tiles;
    cocos2d::Node* strip;
};

// The callback does nothing; its capture keeps the keeper alive. It is a shared_ptr because
// std::function needs a copyable callable. Removing rendered's listeners by hand would free the
// records while the strip still points to them.
void keepWhileAlive(cocos2d::Node* rendered, std::unique_ptr<Schema::TileDataSchema> tiles, cocos2d::Node* strip) {
    auto keeper = std::make_shared<StripKeeper>(std::move(tiles), strip);
    auto* listener = cocos2d::EventListenerCustom::create("common.page.strip", [keeper](cocos2d::EventCustom*) {});
    rendered->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, rendered);
}
}  // namespace

// The template name serves as the type tag for data, so it is checked before the cast to
// HomeClusterSchema. A returned strip is autoreleased: the caller must retain it or give it a
// parent before the pool drains.
cocos2d::Node* TemplateFactory::Load(Schema::IUIComponentData* component) {
    if (!component || component->templateName != "ClusterWrapperTemplate" || !component->data) {
        cocos2d::log("TemplateFactory::Load: no template \"%s\"", component ? component->templateName.c_str() : "");
        return nullptr;
    }
    auto* cluster = static_cast<Schema::HomeClusterSchema*>(component->data);
    cocos2d::Node* strip = Common::BigFactory::getInstance()->createNode(cluster->type, cluster->requestUri);
    // A null strip also gives a null block, so a failed creation leaves through the same branch,
    // without the log line.
    auto* block = dynamic_cast<IViewBlock*>(strip);
    if (!block) {
        if (strip) {
            cocos2d::log("TemplateFactory::Load: \"%s\" is not a view block", cluster->type.c_str());
            strip->release();  // a strip that cannot render is dropped
        }
        return nullptr;
    }
    // A missing or malformed tile file gives the strip no data (an empty strip; one log line).
    std::unique_ptr<Schema::TileDataSchema> tiles(loadTileData(cluster->requestUri));
    cocos2d::Node* rendered = block->render(tiles.get());
    if (!rendered) {
        cocos2d::log("TemplateFactory::Load: strip \"%s\" rendered nothing", cluster->type.c_str());
        // The tiles are freed only on return, after the strip has been released.
        strip->release();
        return nullptr;
    }
    // The strip keeps pointers into the tile records: they live as long as the rendered node. The
    // factory's reference on the strip goes to the caller (autoreleased) when the strip is what was
    // rendered, else it is held for as long as the rendered node lives.
    if (rendered == strip) {
        // Null, because a strip held by its own listener would keep itself alive.
        keepWhileAlive(rendered, std::move(tiles), nullptr);
        strip->autorelease();
    } else {
        keepWhileAlive(rendered, std::move(tiles), strip);
    }
    return rendered;
}

PlatformServices* PlatformServices::getInstance() {
    static PlatformServices instance;
    return &instance;
}

// Sections and items that yield no dictionary are skipped, while excludedTitleIds gets one element
// per array entry.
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

// With duplicate names the first section wins. The result points into schema, so it must not be
// used after the schema is freed.
Schema::ParentsControlSectionSchema* ParentsControl::getSection(Schema::ParentsControlSchema* schema,
                                                                const std::string& name) {
    if (!schema) return nullptr;
    for (auto* s : schema->sections)
        if (s && s->name == name) return s;
    return nullptr;
}

}  // namespace Controls
}  // namespace QvApp
