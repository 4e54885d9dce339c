/*
 * Feeds the home page controller page and tile files written into the fixture's own folder, then
 * checks what it builds from them. A page record lists clusters, and a cluster's requestUri names
 * a tile file. The page file has to exist before the controller is constructed, because show takes
 * its renderedNode straight afterwards, puts it on the scene and runs a step. The checks then walk
 * the node tree by type or search the captured log lines.
 */
#include <memory>
#include <string>

#include "HomePageTestSupport.h"
#include "data/DataController.h"
#include "framework/QuizFactory.h"
#include "pages/HomePageLayer.h"
#include "pages/HomePageLayerController.h"
#include "pages/HomeTilesListViewBlock.h"
#include "sprites/PotpourriSprite.h"

using namespace QvApp;
using Page::HomePageLayerController;

namespace {

// The clusters point at files with different tile counts, two in test_a and three in test_b, so a
// count of tile buttons tells which cluster was shown.
const char* const kTwoClusters = R"({
  "id": "TestHome", "title": "apptitle_part1_Curiola", "bgAudio": "background_home",
  "panel": {"clusters": [
    {"name": "first", "title": "t1", "type": "Corvane.HomeTilesListViewBlock", "requestUri": "json/tiles/test_a.json"},
    {"name": "second", "title": "t2", "type": "Corvane.HomeTilesListViewBlockV3", "requestUri": "json/tiles/test_b.json"}
  ]}
})";

// Builds a tile file with a comma before each record but the first: two names give two records and
// one comma, and no names give an empty array. The names go in unescaped, so a quote or backslash
// in one would break the JSON.
std::string tileFile(std::initializer_list<const char*> quizzes) {
    std::string text = R"({"tiles": [)";
    bool first = true;
    for (const char* quiz : quizzes) {
        if (!first) text += ",";
        first = false;
        text += std::string(R"({"id": ")") + quiz + R"(", "titleId": "", "uri": "appprotocol://hometest/?q1=)" + quiz +
                R"(", "image": "common/tiles/quiz/)" + quiz +
                R"(.png", "templateName": "smallTileTemplateV2", "bannerImage": ""})";
    }
    return text + "]}";
}

// Counts by dynamic type, so classes derived from the strip count too, and root itself is
// included. The std::function is captured by reference so that the lambda can call itself.
int stripsUnder(cocos2d::Node* root) {
    int count = 0;
    std::function<void(cocos2d::Node*)> walk = [&](cocos2d::Node* n) {
        if (dynamic_cast<Page::HomeTilesListViewBlock*>(n)) ++count;
        for (cocos2d::Node* c : n->getChildren()) walk(c);
    };
    walk(root);
    return count;
}

bool hasBackground(cocos2d::Node* root) {
    bool found = false;
    std::function<void(cocos2d::Node*)> walk = [&](cocos2d::Node* n) {
        if (dynamic_cast<Common::PotpourriSprite*>(n)) found = true;
        for (cocos2d::Node* c : n->getChildren()) walk(c);
    };
    walk(root);
    return found;
}

class HomePageFileTest : public curiola::test::HomePageTest {
protected:
    void SetUp() override {
        // The base goes first: it creates the folder that writeFile writes to and puts it in the
        // search paths.
        curiola::test::HomePageTest::SetUp();
        Common::QuizFactory::registerWithBigFactory();
        writeFile("json/tiles/test_a.json", tileFile({"ColorTheObjects", "CountItem"}));
        writeFile("json/tiles/test_b.json", tileFile({"MemoryGame", "OddOneOut", "HopQuiz"}));
    }

    // The page's node on the scene, as the home page layer shows it.
    cocos2d::Node* show(HomePageLayerController& controller) {
        cocos2d::Node* page = controller.renderedNode;
        if (page) scene->addChild(page);
        step();
        return page;
    }
};

}  // namespace

TEST_F(HomePageFileTest, ReadsThePageRecordAndItsClustersInFileOrder) {
    writeFile("json/pages/TestHome.json", kTwoClusters);
    Services::Query query(HomePageLayerController::pagePath("TestHome"));
    // The unique_ptr takes over the record, so the test deletes it. The cast relies on parsePage
    // having made a HomePageSchema.
    std::unique_ptr<Page::HomePageSchema> page(static_cast<Page::HomePageSchema*>(
        Services::DataController::getInstance()->Request(&query, HomePageLayerController::parsePage)));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->id, "TestHome");
    EXPECT_EQ(page->title, "apptitle_part1_Curiola");
    EXPECT_EQ(page->bgAudio, "background_home");
    ASSERT_NE(page->panel, nullptr);
    // The file gives the panel no name and the second cluster no color; both must read as empty
    // strings.
    EXPECT_EQ(page->panel->name, "");
    ASSERT_EQ(page->panel->clusters.size(), 2u);
    const auto& second = *page->panel->clusters[1];
    EXPECT_EQ(second.name, "second");
    EXPECT_EQ(second.title, "t2");
    EXPECT_EQ(second.type, "Corvane.HomeTilesListViewBlockV3");
    EXPECT_EQ(second.requestUri, "json/tiles/test_b.json");
    EXPECT_EQ(second.color, "");
}

TEST_F(HomePageFileTest, ShowsOnlyTheFirstClustersStripOverTheBackground) {
    writeFile("json/pages/TestHome.json", kTwoClusters);
    HomePageLayerController controller("TestHome");
    cocos2d::Node* page = show(controller);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(stripsUnder(page), 1);
    EXPECT_EQ(tileButtons(page).size(), 2u);  // test_a's tiles
    EXPECT_TRUE(hasBackground(page));
    EXPECT_EQ(Controls::PlatformServices::getInstance()->node, page);
    EXPECT_EQ(Controls::PlatformServices::getInstance()->pageId, "TestHome");
    EXPECT_EQ(controller.childControllers.size(), 1u);
    EXPECT_EQ(controller.childControllers[0]->name, "PanelController");
}

TEST_F(HomePageFileTest, BadPageFilesGiveTheBackgroundWithoutTilesAndOneLogLine) {
    const struct {
        const char* name;
        const char* text;  // null: no file
        const char* logPart;
    } cases[] = {
        {"Missing", nullptr, "is missing or not JSON"},
        {"Broken", "{\"id\": \"Broken\", \"panel\": {\"clusters\": [", "is missing or not JSON"},
        {"NoPanel", R"({"id": "NoPanel", "title": "x"})", "has no \"panel\" object"},
        {"PanelNotObject", R"({"id": "PanelNotObject", "panel": [1, 2]})", "has no \"panel\" object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) writeFile(std::string("json/pages/") + c.name + ".json", c.text);
        // Lines left from the case before would otherwise satisfy the checks below.
        logLines.clear();
        HomePageLayerController controller(c.name);
        cocos2d::Node* page = show(controller);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(logged(std::string("json/pages/") + c.name + ".json")) << "no log line naming the file";
        EXPECT_TRUE(logged(c.logPart));
        EXPECT_TRUE(hasBackground(page));
        EXPECT_EQ(stripsUnder(page), 0);
        // Takes the page off the scene while its controller still exists; the controller goes at
        // the end of this pass.
        scene->removeAllChildren();
    }
}

TEST_F(HomePageFileTest, ClustersThatGiveNoStripLeaveTheTileAreaEmpty) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"NoClusters", R"({"id": "NoClusters", "panel": {"clusters": []}})"},
        {"ClustersNotArray", R"({"id": "ClustersNotArray", "panel": {"clusters": "quizzes"}})"},
        {"UnknownStrip",
         R"({"id": "UnknownStrip", "panel": {"clusters": [{"type": "NoSuchStrip", "requestUri": "json/tiles/test_a.json"}]}})"},
        {"MissingTiles",
         R"({"id": "MissingTiles", "panel": {"clusters": [{"type": "Corvane.HomeTilesListViewBlock", "requestUri": "json/tiles/none.json"}]}})"},
    };
    // The last two cases fail at different points: an unknown strip type whose tile file exists,
    // and a known type whose file does not. Tile buttons are checked rather than strips, so a
    // strip with no tiles passes as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(std::string("json/pages/") + c.name + ".json", c.text);
        HomePageLayerController controller(c.name);
        cocos2d::Node* page = show(controller);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(hasBackground(page));
        EXPECT_TRUE(tileButtons(page).empty());
        scene->removeAllChildren();
    }
}
