/*
 * Checks how page data becomes nodes on screen, and who keeps those nodes alive. A component names
 * a template and points at a cluster; the template factory creates the cluster's strip through the
 * big factory, reads the tiles from a JSON file and lets the strip render them. Strips are counted
 * as they are made and destroyed, and clearing the autorelease pool stands for the end of a frame,
 * so a lost or surplus reference shows up as a wrong count. The parents' corner parser and the
 * fetch-then-render order of controllers are checked on their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <fstream>
#include <vector>

#include "CommonTestSupport.h"
#include "TestEnv.h"
#include "base/AutoreleasePool.h"
#include "data/DataController.h"
#include "page/PageFramework.h"
#include "schema/PageSchemas.h"
#include "services/BigFactory.h"

using QvApp::Controls::ParentsControl;
using QvApp::Controls::TemplateFactory;
using QvApp::Schema::HomeClusterSchema;
using QvApp::Schema::IUIComponentData;
using QvApp::Schema::SmallTileTemplateV2Schema;
using QvApp::Schema::TileDataSchema;

namespace {

// The parents' corner file the content pack ships must read with common's parser.
TEST(ParentsControl, ReadsTheShippedParentsCornerFile) {
    QvApp::Services::Query query(curiola::test::sourceDir() + "/content/data/parents/parentscorner_V2_Windows10.json");
    // The request answers an untyped schema that the caller owns, so the unique_ptr frees it. The
    // cast holds because the parser passed in is the one for this schema.
    std::unique_ptr<QvApp::Schema::ParentsControlSchema> schema(static_cast<QvApp::Schema::ParentsControlSchema*>(
        QvApp::Services::DataController::getInstance()->Request(&query, ParentsControl::parseJson)));
    ASSERT_NE(schema, nullptr);
    for (const char* name : {"main_tabs", "right_trail_items", "external_links", "moreapps", "social"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(ParentsControl::getSection(schema.get(), name), nullptr);
    }
    auto* tabs = ParentsControl::getSection(schema.get(), "main_tabs");
    ASSERT_FALSE(tabs->items.empty());
    EXPECT_FALSE(tabs->items.front()->name.empty());
    EXPECT_EQ(ParentsControl::getSection(schema.get(), "nope"), nullptr);
    // A null schema is answered like an unknown section, so callers can pass on a failed request
    // without checking it first.
    EXPECT_EQ(ParentsControl::getSection(nullptr, "main_tabs"), nullptr);
}

TEST(ControllerBase, FetchThenRenderTheModel) {
    struct Controller : QvApp::Controls::ControllerBase {
        void fetchAsync() override {
            steps.push_back("fetch");
            // Points at the vector object itself, whose address stays the same when push_back
            // moves its elements; render can therefore recognise the model by address.
            model = &steps;
        }
        void render(void* data) override { steps.push_back(data == &steps ? "render model" : "render other"); }
        std::vector<std::string> steps;
    } controller;
    controller.fetchAndRenderAsync();
    EXPECT_EQ(controller.steps, (std::vector<std::string>{"fetch", "render model"}));

    // The generic pages render an empty node named after the page, held for the controller's life.
    QvApp::Controls::ChartPageController chart("ChartPage");
    ASSERT_NE(chart.renderedNode, nullptr);
    // Drops what the pool still holds. The node survives only if the controller took a reference
    // of its own, which the lines below rely on.
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(chart.renderedNode->getName(), "ChartPage");
    EXPECT_EQ(chart.renderedNode->getChildrenCount(), 0u);
    EXPECT_EQ(chart.getPageId(), "ChartPage");
}

// A home strip as the app writes one: made with its initial reference, rendering the tiles it is given.
int stripsAlive = 0;
class Strip : public QvApp::Controls::ViewBlock {
public:
    explicit Strip(bool intoContainer) : _intoContainer(intoContainer) { ++stripsAlive; }
    ~Strip() override { --stripsAlive; }
    cocos2d::Node* render(void* data) override {
        // Borrowed, not owned: the tiles must live as long as the strip. It is null when the
        // cluster's file could not be read.
        tiles = static_cast<TileDataSchema*>(data);
        if (!_intoContainer) return this;
        auto* container = cocos2d::Node::create();
        container->setName("container");
        return container;  // draws elsewhere; the strip itself is not in the tree
    }
    TileDataSchema* tiles = nullptr;

private:
    bool _intoContainer;
};

class TemplateFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* factory = QvApp::Common::BigFactory::getInstance();
        // The strip is returned without autorelease, so its initial reference passes to whoever
        // asked the factory for it. The counts in the tests come out right only if that reference
        // is given up again.
        factory->registerwithFactory("TestStrip", [](std::string, std::string) -> cocos2d::Node* {
            auto* s = new Strip(false);
            s->init();
            return s;
        });
        factory->registerwithFactory("TestContainerStrip", [](std::string, std::string) -> cocos2d::Node* {
            auto* s = new Strip(true);
            s->init();
            return s;
        });
        factory->registerwithFactory("NotAStrip", [](std::string, std::string) -> cocos2d::Node* {
            cocos2d::Node* n = cocos2d::Node::create();
            n->retain();  // handed over with a reference of its own, like a strip
            return n;
        });
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads it. It holds two loose tiles and one group with a single
        // tile.
        std::ofstream(folder.path() + "/tiles.json") << R"({"tiles": [
            {"id": "t1", "titleId": "title_1", "uri": "appprotocol://page?id=QuizPage&quiz=a", "image": "a.png",
             "templateName": "smallTileTemplateV2"},
            {"id": "promo", "templateName": "promotion", "bannerImage": "b.png"}],
          "groups": [{"skill": "Letters", "tiles": [{"id": "t2", "quizName": "LetterQuiz"}]}]})";
        std::ofstream(folder.path() + "/broken.json") << "{\"tiles\": [";
    }
    void TearDown() override { QvApp::Common::BigFactory::getInstance()->unregisterAll(); }
    // Refills the fixture's cluster and component on each call. The component points at the
    // cluster, so a later call also changes what an earlier component pointer would show.
    cocos2d::Node* load(const std::string& type, const std::string& file, const std::string& templ = "ClusterWrapperTemplate") {
        cluster.type = type;
        cluster.requestUri = folder.path() + "/" + file;
        component.templateName = templ;
        component.data = &cluster;
        return TemplateFactory::Load(&component);
    }
    static void endFrame() { cocos2d::PoolManager::getInstance()->getCurrentPool()->clear(); }

    curiola::test::TempFolder folder;
    HomeClusterSchema cluster;
    IUIComponentData component;
};

TEST_F(TemplateFactoryTest, StripRendersTheTilesOfItsClusterAndGoesWithThePage) {
    auto* page = cocos2d::Node::create();
    // The page comes autoreleased; without this reference the endFrame below would destroy it
    // together with the strip.
    page->retain();
    auto* strip = dynamic_cast<Strip*>(load("TestStrip", "tiles.json"));
    ASSERT_NE(strip, nullptr);
    // The strip is added before the pool is cleared, so that the page's reference is there to keep
    // it.
    page->addChild(strip);
    endFrame();
    ASSERT_NE(strip->tiles, nullptr);
    ASSERT_EQ(strip->tiles->components.size(), 2u);
    auto* first = static_cast<SmallTileTemplateV2Schema*>(strip->tiles->components[0]->data);
    EXPECT_EQ(strip->tiles->components[0]->templateName, "smallTileTemplateV2");
    EXPECT_EQ(first->titleId, "title_1");
    EXPECT_EQ(first->uri, "appprotocol://page?id=QuizPage&quiz=a");
    // A tile with another template name is read into the same schema type, so this cast holds for
    // the promotion tile too.
    EXPECT_EQ(static_cast<SmallTileTemplateV2Schema*>(strip->tiles->components[1]->data)->bannerImage, "b.png");
    ASSERT_EQ(strip->tiles->groups.size(), 1u);
    EXPECT_EQ(strip->tiles->groups[0]->skill, "Letters");
    EXPECT_EQ(static_cast<SmallTileTemplateV2Schema*>(strip->tiles->groups[0]->components[0]->data)->quizName,
              "LetterQuiz");
    EXPECT_EQ(stripsAlive, 1);
    // The last reference to the page. Destroying it releases the strip, which reaches zero only if
    // loading left no reference behind.
    page->release();
    EXPECT_EQ(stripsAlive, 0) << "the strip and its tiles go with the page that shows them";

    // A strip drawing into another node lives as long as that node.
    auto* container = load("TestContainerStrip", "tiles.json");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getName(), "container");
    container->retain();
    endFrame();
    // The strip is not a child of the container, yet it has outlived the pool, so the container
    // must be what holds it.
    EXPECT_EQ(stripsAlive, 1);
    container->release();
    EXPECT_EQ(stripsAlive, 0);
}

TEST_F(TemplateFactoryTest, BadClustersGiveNothingOrAnEmptyStrip) {
    for (const char* file : {"missing.json", "broken.json"}) {
        // Unreadable data does not stop the strip from being made: it is rendered with null, so a
        // strip has to cope with having no tiles.
        auto* strip = dynamic_cast<Strip*>(load("TestStrip", file));
        ASSERT_NE(strip, nullptr) << file;
        EXPECT_EQ(strip->tiles, nullptr) << file;
    }
    // Neither strip was added to a page, so clearing the pool must destroy both.
    endFrame();
    EXPECT_EQ(stripsAlive, 0);
    EXPECT_EQ(load("TestStrip", "tiles.json", "SomeOtherTemplate"), nullptr);
    EXPECT_EQ(load("UnknownStrip", "tiles.json"), nullptr);
    EXPECT_EQ(load("NotAStrip", "tiles.json"), nullptr);  // dropped (a leak would show under the sanitizer)
    EXPECT_EQ(TemplateFactory::Load(nullptr), nullptr);
    // Set directly, because load would point the component at the cluster again.
    component.data = nullptr;
    EXPECT_EQ(TemplateFactory::Load(&component), nullptr);
    endFrame();
}

}  // namespace
