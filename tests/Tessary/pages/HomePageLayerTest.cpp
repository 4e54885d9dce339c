/*
 * Checks how a page URI becomes a page: pageKindFor turns it into a kind and an id, and load puts
 * the chosen controller's node on the layer. Layers come from QuizFactory by name and are loaded
 * before they go on the scene. The fixture writes a Curiola page with a single tile, so the
 * presence of tile buttons tells the home page from the other kinds.
 */
#include <climits>
#include <string>

#include "HomePageTestSupport.h"
#include "common/ads/QvAd.h"
#include "framework/QuizFactory.h"
#include "page/PageFramework.h"
#include "pages/HomePageLayer.h"
#include "pages/HomePageLayerController.h"

using namespace QvApp;
using Page::HomePageLayer;
using Kind = HomePageLayer::PageKind;

// The rows also fix precedence: ChartPage with a rhymeid of RhymePage stays Chart, while
// id=Curiola with show=RhymePage gives Rhyme. For a rhyme page the id handed back is the rhymeid
// value, empty when there is none, not the page's own id.
TEST(HomePageLayerChoice, TheUriPicksTheController) {
    const struct {
        const char* uri;
        Kind kind;
        const char* id;
    } cases[] = {
        {"appprotocol://page?id=Curiola", Kind::Home, "Curiola"},
        {"appprotocol://page?id=TessaryApp&x=1", Kind::Home, "TessaryApp"},
        // Only an id that is exactly a registered app name builds this app's page.
        {"appprotocol://page?id=CuriolaExtra", Kind::Generic, "CuriolaExtra"},
        {"appprotocol://page?id=Other&from=Curiola", Kind::Generic, "Other"},
        {"appprotocol://page", Kind::Generic, ""},
        {"appprotocol://page?id=ChartPage&rhymeid=RhymePage", Kind::Chart, "ChartPage"},
        {"appprotocol://page?id=RhymePage&rhymeid=twinkle", Kind::Rhyme, "twinkle"},
        {"appprotocol://page?id=RhymePage", Kind::Rhyme, ""},
        {"appprotocol://page?id=Curiola&show=RhymePage", Kind::Rhyme, ""},
    };
    for (const auto& c : cases) {
        // The start value shows that the id is written even when the result is empty.
        std::string id = "unset";
        EXPECT_EQ(HomePageLayer::pageKindFor(c.uri, &id), c.kind) << c.uri;
        EXPECT_EQ(id, c.id) << c.uri;
    }
}

namespace {

class HomePageLayerTest : public curiola::test::HomePageTest {
protected:
    void SetUp() override {
        curiola::test::HomePageTest::SetUp();
        Common::QuizFactory::registerWithBigFactory();
        writeFile("json/pages/Curiola.json",
                  R"({"id": "Curiola", "panel": {"clusters": [{"type": "Corvane.HomeTilesListViewBlock",
                      "requestUri": "json/tiles/home.json"}]}})");
        writeFile("json/tiles/home.json",
                  R"({"tiles": [{"id": "CountItem", "uri": "appprotocol://hometest/?q1=CountItem",
                      "image": "common/tiles/quiz/CountItem.png", "templateName": "smallTileTemplateV2"}]})");
    }

    // The layer is autoreleased, so a test that runs a frame must first retain it or add it to the
    // scene. The function returns a value, which rules out ASSERT_NE here; a null layer is
    // recorded as a failure and handed back.
    HomePageLayer* layerFromFactory() {
        auto* layer = dynamic_cast<HomePageLayer*>(Common::QuizFactory::createNode("Corvane.HomePageLayer", ""));
        EXPECT_NE(layer, nullptr);
        return layer;
    }

    static int adsUnder(cocos2d::Node* layer) {
        int count = 0;
        // An ad nested deeper than the layer's direct children would not count.
        for (cocos2d::Node* child : layer->getChildren())
            if (dynamic_cast<Common::QvAd*>(child)) ++count;
        return count;
    }
};

}  // namespace

TEST_F(HomePageLayerTest, LoadShowsTheChosenPageAtZ1000) {
    const struct {
        const char* uri;
        bool homeTiles;
    } cases[] = {{"appprotocol://page?id=Curiola", true},
                 {"appprotocol://page?id=ChartPage", false},
                 {"appprotocol://page?id=RhymePage&rhymeid=r1", false},
                 {"appprotocol://page?id=SomethingElse", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        HomePageLayer* layer = layerFromFactory();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(cocos2d::PoolManager::getInstance()->isObjectInPools(layer));  // autoreleased
        EXPECT_TRUE(layer->getChildren().empty());
        EXPECT_TRUE(layer->load(c.uri));
        ASSERT_EQ(layer->getChildrenCount(), 1);
        EXPECT_EQ(layer->getChildren().at(0)->getLocalZOrder(), HomePageLayer::PageZOrder);
        EXPECT_EQ(layer->getChildren().at(0), layer->getController()->renderedNode);
        EXPECT_EQ(dynamic_cast<Page::HomePageLayerController*>(layer->getController()) != nullptr, c.homeTiles);
        EXPECT_EQ(!tileButtons(layer).empty(), c.homeTiles);
    }
}

TEST_F(HomePageLayerTest, PanelAdIsCreatedOnceAndOnlyWhenSupported) {
    for (bool supported : {true, false}) {
        SCOPED_TRACE(supported);
        config.panelAds = supported;
        HomePageLayer* layer = layerFromFactory();
        layer->retain();  // kept between visits, as a page scene keeps its layer
        ASSERT_TRUE(layer->load("appprotocol://page?id=Curiola"));
        // The second visit would leave two ads if entering the scene created a new one each time.
        for (int visit = 0; visit < 2; ++visit) {
            scene->addChild(layer);
            step();
            // Passing false skips cleanup, so the layer's actions and schedules survive; the extra
            // retain keeps the layer itself alive.
            scene->removeChild(layer, false);
        }
        EXPECT_EQ(adsUnder(layer), supported ? 1 : 0);
        EXPECT_EQ(layer->getPanelAd() != nullptr, supported);
        if (supported) {
            // The largest int keeps the ad above the page, which load adds at PageZOrder.
            EXPECT_EQ(layer->getPanelAd()->getLocalZOrder(), INT_MAX);
            EXPECT_EQ(layer->getPanelAd()->getAdId(), "QVAdId_HomePage_Panel");
        }
        layer->release();
    }
}

TEST_F(HomePageLayerTest, DisposeEmptiesTheLayerAndMayRunTwice) {
    HomePageLayer* layer = layerFromFactory();
    ASSERT_TRUE(layer->load("appprotocol://page?id=Curiola"));
    scene->addChild(layer);
    step();
    ASSERT_NE(layer->getPanelAd(), nullptr);
    layer->dispose();
    EXPECT_EQ(layer->getChildrenCount(), 0);
    EXPECT_EQ(layer->getPanelAd(), nullptr);
    // The second call meets an empty layer and a null ad, and the step at the end runs with the
    // emptied layer still on the scene.
    layer->dispose();
    EXPECT_EQ(layer->getChildrenCount(), 0);
    step();
}
