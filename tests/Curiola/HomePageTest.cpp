// The home page in the whole program, offscreen: it opens when no page is asked for, shows the
// quiz tiles of the shipped tile list, a tile opens its quiz scene (its link read once by the router
// and once by the scene), and the parents' button stops at the parental gate.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessHarness.h"
#include "OneHarnessPerProcess.h"
#include "base/Director.h"
#include "controls/QvListView.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseScene.h"
#include "page/PageFramework.h"
#include "platform/Image.h"
#include "pages/HomePageLayer.h"
#include "pages/PageScene.h"
#include "pages/ParentPageScene.h"
#include "schema/PageSchemas.h"
#include "services/AppManager.h"
#include "services/Navigator.h"
#include "ui/UIListView.h"
#include "utils/Url.h"

using namespace cocos2d;
using QvApp::HeadlessHarness;
using QvApp::Services::Navigator;

namespace {

std::vector<Node*> homeTiles(HeadlessHarness& harness) {
    return QvApp::Common::DomUtils::querySelectorAll(harness.runningScene(), "homeTile");
}

std::string uriOf(Node* tile) {
    auto* record = static_cast<QvApp::Schema::SmallTileTemplateV2Schema*>(
        QvApp::Common::DomUtils::getData(tile, "SmallTileTemplateV2Schema"));
    return record ? record->uri : "";
}

bool onScreen(Node* node) {
    const Vec2 c = HeadlessHarness::centreOf(node);
    const Vec2 o = Director::getInstance()->getVisibleOrigin();
    const Size s = Director::getInstance()->getVisibleSize();
    return c.x > o.x && c.x < o.x + s.width && c.y > o.y && c.y < o.y + s.height;
}

// The first tile whose link starts with `linkStart`, brought on screen by the strip's forward
// button as a child brings it; null when there is none.
Node* tileOnScreen(HeadlessHarness& harness, const std::string& linkStart) {
    auto find = [&]() -> Node* {
        for (Node* tile : homeTiles(harness))
            if (uriOf(tile).rfind(linkStart, 0) == 0) return tile;
        return nullptr;
    };
    Node* tile = find();
    for (int page = 0; page < 40 && tile && !onScreen(tile); ++page) {
        Node* forward = harness.find("fwdButton");
        if (!forward) return nullptr;
        harness.tapNode(forward);
        harness.step(3);
        tile = find();
    }
    return tile && onScreen(tile) ? tile : nullptr;
}

// A tapped tile's link is read once where it enters (the protocol router, which hands the read link
// to the navigator) and once by the page it opens, whose creator is given the link's text.
void expectTheTappedLinkReadTwice(HeadlessHarness& harness, const std::string& linkStart,
                                  const std::function<bool()>& opened) {
    harness.step(30);
    Node* tile = tileOnScreen(harness, linkStart);
    ASSERT_NE(tile, nullptr) << "no tile on screen opens " << linkStart;
    const std::string link = uriOf(tile);
    QvApp::Common::Url::watchParses(link);
    harness.tapNode(tile);
    bool shown = false;
    for (int frame = 0; frame < 10 && !shown; ++frame) {
        harness.step();
        shown = opened();
    }
    const int reads = QvApp::Common::Url::parsesWatched();
    QvApp::Common::Url::watchParses("");
    EXPECT_TRUE(shown) << link;
    EXPECT_EQ(reads, 2) << link;
}

}  // namespace

TEST(HomePageTest, OpensWithoutAUriAndShowsTheShippedTiles) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness harness(HeadlessHarness::Options{});
    ASSERT_TRUE(harness.started());
    harness.step(60);

    EXPECT_EQ(Navigator::getCurrentUri(), Navigator::getHomeUri());
    auto* scene = dynamic_cast<QvApp::Scenes::PageScene*>(harness.runningScene());
    ASSERT_NE(scene, nullptr);
    auto* layer = dynamic_cast<QvApp::Page::HomePageLayer*>(scene->getChildByTag(QvApp::Scenes::PageScene::LayerTag));
    ASSERT_NE(layer, nullptr);
    ASSERT_GE(layer->getChildrenCount(), 1);

    // One button per tile of the shipped list, each opening its quiz scene or its activity.
    std::unique_ptr<QvApp::Schema::TileDataSchema> shipped(
        QvApp::Controls::TemplateFactory::loadTileData("json/tiles/Curiola_home_tiles.json"));
    ASSERT_NE(shipped, nullptr);
    const auto tiles = homeTiles(harness);
    ASSERT_EQ(tiles.size(), shipped->components.size());
    int activities = 0;
    for (Node* tile : tiles) {
        const std::string uri = uriOf(tile);
        const bool quiz = uri.rfind("appprotocol://scene/?id=PlayGroundPage&q1={id=", 0) == 0;
        const bool activity = uri.rfind("appprotocol://page?id=Playfold.", 0) == 0 ||
                              uri.rfind("appprotocol://page?id=ActivityPage&name=", 0) == 0;
        EXPECT_TRUE(quiz || activity) << uri;
        activities += activity ? 1 : 0;
    }
    EXPECT_GE(activities, 3) << "the assembly activities have their tiles";
    EXPECT_NE(harness.find("parents"), nullptr);
    EXPECT_NE(harness.find("sticker"), nullptr);

    const char* bin = std::getenv("CURIOLA_BINARY_DIR");
    ASSERT_NE(bin, nullptr);
    const std::string folder = std::string(bin) + "/screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(harness.saveScreenshot(folder + "/home_page.png"));
}

TEST(HomePageTest, ATileOpensTheQuizSceneOfItsUri) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness harness(HeadlessHarness::Options{});
    ASSERT_TRUE(harness.started());
    harness.step(30);
    const auto tiles = homeTiles(harness);
    ASSERT_GE(tiles.size(), 2u);
    Node* tile = tiles[1];
    const std::string uri = uriOf(tile);
    ASSERT_FALSE(uri.empty());

    // The quiz classes may not all be playable yet (a quiz scene without a playable quiz goes back
    // home), so the scene is watched frame by frame from the tap on.
    std::string openedUri;
    bool quizSceneShown = false;
    auto watch = [&] {
        if (auto* quiz = dynamic_cast<QvApp::Scenes::QuizBaseScene*>(harness.runningScene())) {
            quizSceneShown = true;
            openedUri = quiz->getUri();
        }
    };
    const Vec2 centre = HeadlessHarness::centreOf(tile);
    harness.touchDown(centre);
    harness.touchUp(centre);
    for (int frame = 0; frame < 10 && !quizSceneShown; ++frame) {
        watch();
        harness.step();
    }
    EXPECT_TRUE(quizSceneShown);
    EXPECT_EQ(openedUri, uri);
}

TEST(HomePageTest, AQuizTileLinkIsReadByTheRouterAndByTheQuizScene) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness harness(HeadlessHarness::Options{});
    ASSERT_TRUE(harness.started());
    expectTheTappedLinkReadTwice(harness, "appprotocol://scene/?id=PlayGroundPage&q1={id=", [&] {
        return dynamic_cast<QvApp::Scenes::QuizBaseScene*>(harness.runningScene()) != nullptr;
    });
}

TEST(HomePageTest, AnActivityPageTileLinkIsReadByTheRouterAndByThePage) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness harness(HeadlessHarness::Options{});
    ASSERT_TRUE(harness.started());
    const std::string page = "appprotocol://page?id=ActivityPage&name=";
    expectTheTappedLinkReadTwice(harness, page, [&] {
        return Navigator::getCurrentUri().rfind(page, 0) == 0 && homeTiles(harness).empty();
    });
}

TEST(HomePageTest, TheParentsButtonStopsAtTheGate) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness harness(HeadlessHarness::Options{});
    ASSERT_TRUE(harness.started());
    harness.step(30);
    Node* parents = harness.find("parents");
    ASSERT_NE(parents, nullptr);

    harness.tapNode(parents);
    harness.step(5);
    Node* zero = harness.find("parentalGateKey_0");
    ASSERT_NE(zero, nullptr) << "no parental gate";
    EXPECT_EQ(Navigator::getCurrentUri(), Navigator::getHomeUri());
    EXPECT_EQ(dynamic_cast<QvApp::Scenes::ParentPageScene*>(harness.runningScene()), nullptr);

    // "00" is never the answer (the products have two digits from 18 to 81): the gate closes and
    // the child stays on the home page.
    harness.tapNode(zero);
    harness.tapNode(zero);
    harness.step(5);
    EXPECT_EQ(harness.find("parentalGateKey_0"), nullptr);
    EXPECT_EQ(Navigator::getCurrentUri(), Navigator::getHomeUri());
    EXPECT_NE(dynamic_cast<QvApp::Scenes::PageScene*>(harness.runningScene()), nullptr);
    EXPECT_FALSE(homeTiles(harness).empty());
}

namespace {
cocos2d::ui::ListView* firstListView(Node* node) {
    if (auto* list = dynamic_cast<cocos2d::ui::ListView*>(node)) return list;
    for (Node* child : node->getChildren())
        if (auto* list = firstListView(child)) return list;
    return nullptr;
}
}  // namespace

TEST(HomePageTest, TheForwardButtonBringsTheLaterTilesInAndTheBackwardButtonTheEarlierOnes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness harness(HeadlessHarness::Options{});
    ASSERT_TRUE(harness.started());
    harness.step(30);
    cocos2d::ui::ListView* list = firstListView(harness.runningScene());
    ASSERT_NE(list, nullptr);
    Node* forward = harness.find("fwdButton");
    Node* backward = harness.find("bwdButton");
    ASSERT_TRUE(forward && backward);
    const float start = QvApp::Controls::QvListView::getScrollPercent(list);

    harness.tapNode(forward);
    harness.step(2);
    const float forwardOnce = QvApp::Controls::QvListView::getScrollPercent(list);
    EXPECT_GT(forwardOnce, start);
    harness.tapNode(backward);
    harness.step(2);
    EXPECT_LT(QvApp::Controls::QvListView::getScrollPercent(list), forwardOnce);
}

// A window made smaller while the home page runs: the page is laid out again for the new visible
// size, so the parents' button (on the right edge) lies wholly on screen and still opens the gate.
TEST(HomePageTest, AResizedWindowLaysThePageOutForTheNewWidth) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    HeadlessHarness harness(HeadlessHarness::Options{});
    ASSERT_TRUE(harness.started());
    harness.step(30);
    auto rightEdgeOf = [](Node* node) { return QvApp::Common::DomUtils::getWorldBoundingBox(node).getMaxX(); };
    Node* before = harness.find("parents");
    ASSERT_NE(before, nullptr);
    const float wideWidth = Director::getInstance()->getVisibleSize().width;
    const float wideRight = rightEdgeOf(before);
    ASSERT_LE(wideRight, wideWidth + 0.5f);

    harness.resize(1000, 600);
    harness.step(5);
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    ASSERT_LT(visible.width, wideWidth) << "the design width did not follow the narrower window";
    ASSERT_GT(wideRight, origin.x + visible.width) << "the button would fit without a new layout";
    Node* parents = harness.find("parents");
    ASSERT_NE(parents, nullptr);
    const Rect box = QvApp::Common::DomUtils::getWorldBoundingBox(parents);
    EXPECT_GE(box.getMinX(), origin.x - 0.5f);
    EXPECT_LE(box.getMaxX(), origin.x + visible.width + 0.5f) << "the parents' button is cut by the new right edge";
    EXPECT_FALSE(homeTiles(harness).empty());
    EXPECT_EQ(Navigator::getCurrentUri(), Navigator::getHomeUri());

    // The button laid out anew still answers a tap.
    harness.tapNode(parents);
    harness.step(5);
    EXPECT_NE(harness.find("parentalGateKey_0"), nullptr);
}

// The road along the foot of the home page's scene: its white lane markings run from the left edge
// of the window to the right one at any window shape. On the screen's pixels, along the markings'
// row (the row of the lower half with the most pure white), neither end leaves a longer stretch
// without a marking than the usual space between two markings.
struct WindowShape {
    int width;
    int height;
};

class HomePageRoad : public ::testing::TestWithParam<WindowShape> {};

TEST_P(HomePageRoad, LaneMarkingsRunTheWholeWidth) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const WindowShape shape = GetParam();
    HeadlessHarness::Options options;
    options.width = shape.width;
    options.height = shape.height;
    HeadlessHarness harness(options);
    ASSERT_TRUE(harness.started());
    harness.step(30);
    ASSERT_EQ(Navigator::getCurrentUri(), Navigator::getHomeUri());

    const char* bin = std::getenv("CURIOLA_BINARY_DIR");
    ASSERT_NE(bin, nullptr);
    const std::string folder = std::string(bin) + "/screenshots";
    std::filesystem::create_directories(folder);
    const std::string shot = folder + "/home_road_" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png";
    ASSERT_TRUE(harness.saveScreenshot(shot));
    std::unique_ptr<Image, void (*)(Image*)> image(new Image(), [](Image* i) { i->release(); });
    ASSERT_TRUE(image->initWithImageFile(shot));
    const int w = image->getWidth(), h = image->getHeight(), bpp = image->getBytesPerPixel();
    ASSERT_EQ(w, shape.width);
    auto white = [&](int x, int y) {
        const unsigned char* p = image->getData() + (static_cast<size_t>(y) * w + x) * bpp;
        return p[0] >= 250 && p[1] >= 250 && p[2] >= 250;
    };
    int row = -1, most = 0;
    for (int y = h / 2; y < h; ++y) {
        int count = 0;
        for (int x = 0; x < w; ++x) count += white(x, y) ? 1 : 0;
        if (count > most) most = count, row = y;
    }
    ASSERT_GE(row, 0) << "no lane markings";
    // The white runs along that row: [start, end) of each marking.
    std::vector<std::pair<int, int>> marks;
    for (int x = 0; x < w; ++x)
        if (white(x, row)) {
            if (marks.empty() || marks.back().second != x) marks.emplace_back(x, x + 1);
            else marks.back().second = x + 1;
        }
    ASSERT_GE(marks.size(), 4u) << "row " << row;
    std::vector<int> gaps;
    for (size_t i = 1; i < marks.size(); ++i) gaps.push_back(marks[i].first - marks[i - 1].second);
    std::sort(gaps.begin(), gaps.end());
    const int usual = gaps[gaps.size() / 2];
    const int tolerance = usual / 5 + 2;
    EXPECT_LE(marks.front().first, usual + tolerance) << "the markings start late, at x " << marks.front().first;
    EXPECT_LE(w - marks.back().second, usual + tolerance) << "the markings stop at x " << marks.back().second << " of " << w;
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, HomePageRoad,
                         ::testing::Values(WindowShape{1366, 768}, WindowShape{1024, 500}, WindowShape{1024, 768}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
