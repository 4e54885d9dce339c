// The endless picture row, list scrolling, the rating panel, promotion tiles and the screen
// measures of Utilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CommonTestSupport.h"
#include "FramebufferPixel.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "platform/GLViewOffscreen.h"
#include "base/AutoreleasePool.h"
#include "controls/AppRater.h"
#include "controls/InfiniteParallaxNodeV2.h"
#include "controls/PromotionTileV2.h"
#include "controls/QvListView.h"
#include "dom/DomUtils.h"
#include "services/AppManager.h"
#include "services/GlobalEventHub.h"
#include "services/PlatformInteropBase.h"
#include "storage/DataStore.h"
#include "ui/UILayout.h"
#include "ui/UIListView.h"
#include "utils/Utilities.h"

using cocos2d::Size;
using cocos2d::Vec2;
using QvApp::Common::DomUtils;
using QvApp::Common::Utilities;

namespace {

// Gives each test an empty running scene in a 568 x 320 window, a fixed frame time and a temporary
// folder as the search path. The director, the file utilities and the app manager are singletons,
// so TearDown must undo what was set on them or later tests would inherit it.
class MoreControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* fu = cocos2d::FileUtils::getInstance();
        savedPaths = fu->getSearchPaths();
        fu->setSearchPaths({folder.path() + "/"});
        auto* director = cocos2d::Director::getInstance();
        director->reset();
        director->setWinSize(Size(568, 320));
        director->setFixedDeltaTime(1.0f / 60);
        scene = cocos2d::Scene::create();
        director->runWithScene(scene);
        // runWithScene only queues the scene; this first frame makes it the running one, which
        // AppRater's show needs, as it is given no parent.
        director->mainLoop();
    }
    void TearDown() override {
        cocos2d::Director::getInstance()->reset();
        // The platform object is a local variable of the test body, so the manager may not keep
        // its address for the next test.
        QvApp::Services::AppManager::get()->setPlatformInteropInstance(nullptr);
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }
    // Writes a picture of the given size under the temporary folder, creating the folders on the
    // way, so that code under test can load it by its relative name.
    void picture(const std::string& relative, int w, int h) {
        std::string path = folder.path() + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(curiola::test::writePng(path, w, h)) << path;
    }
    // The default step makes 60 frames one second; a larger dt plays one long frame.
    static void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) cocos2d::Director::getInstance()->mainLoop(dt);
    }

    curiola::test::TempFolder folder;
    std::vector<std::string> savedPaths;
    cocos2d::Scene* scene = nullptr;
};

// The pictures stay edge to edge, covering [x0, x0 + row) with x0 in (-first width, 0].
void expectSeamlessRow(cocos2d::Node* row, float rowWidth) {
    // Pictures change places as they wrap, so the spans are sorted by left edge before neighbours
    // are compared. With widths 100, 150 and 120 moved by 130 points, the first picture has gone
    // from -130 to 240, and the sorted spans are -30 to 120, 120 to 240 and 240 to 340.
    std::vector<std::pair<float, float>> spans;
    for (auto* c : row->getChildren()) spans.emplace_back(c->getPositionX(), c->getPositionX() + c->getContentSize().width);
    std::sort(spans.begin(), spans.end());
    ASSERT_FALSE(spans.empty());
    EXPECT_GT(spans.front().second, 0.0f) << "a picture wholly off the left is moved to the end";
    EXPECT_LE(spans.front().first, 0.0f) << "no gap at the left edge";
    for (size_t i = 1; i < spans.size(); ++i) EXPECT_NEAR(spans[i].first, spans[i - 1].second, 0.01f);
    // The full extent must equal the sum of the widths, so no picture has been lost or laid over
    // another.
    EXPECT_NEAR(spans.back().second - spans.front().first, rowWidth, 0.01f);
}

TEST_F(MoreControlsTest, ParallaxRowScrollsLeftForeverWithoutGaps) {
    picture("p1.png", 100, 40);
    picture("p2.png", 150, 40);
    picture("p3.png", 120, 40);
    auto* row = QvApp::Controls::InfiniteParallaxNodeV2::create({"p1.png", "missing.png", "p2.png", "p3.png"}, 1.0f);
    ASSERT_EQ(row->getChildrenCount(), 3u) << "a missing picture is left out";
    scene->addChild(row);
    row->startScrolling();
    frames(2);  // the first tick of a new timer only starts its clock
    // The start is read once the timer's clock runs, so the next 60 frames count in full. The
    // first picture is 100 wide and has not yet left the screen after about 60 points, so no wrap
    // disturbs the difference.
    const float start = row->getChildren()[0]->getPositionX();
    frames(60);
    EXPECT_NEAR(row->getChildren()[0]->getPositionX(), start - 60.0f, 0.05f) << "1 point a frame at 60 frames a second";
    // Twelve seconds move the row 720 points, nearly twice its width of 100 + 150 + 120 = 370, so
    // each picture wraps at least once.
    for (int second = 0; second < 12; ++second) {
        frames(60);
        expectSeamlessRow(row, 370.0f);
    }
    // At 60 points a second, 7.3 seconds come to 438 points, more than the whole row. Moving a
    // picture to the end just once may then not be enough.
    frames(1, 7.3f);  // a long frame (the app coming back from the background)
    expectSeamlessRow(row, 370.0f);

    row->stopScrolling();
    const float stopped = row->getChildren()[1]->getPositionX();
    frames(30);
    EXPECT_EQ(row->getChildren()[1]->getPositionX(), stopped);
}

// A trimmed row: each picture loses the share at both ends (its own border), and the rest of the
// pictures join edge to edge; a share outside 0 to 0.5 lays the pictures whole.
TEST_F(MoreControlsTest, ParallaxRowLeavesOutThePicturesBordersWhenTrimmed) {
    picture("p1.png", 100, 40);
    picture("p2.png", 150, 40);
    // A trim of 0.1 takes 10 points from each end of the first picture and 15 from each end of the
    // second, leaving 80 + 120 = 200. The shares 0.6 and -0.1 are out of range, so those rows keep
    // the full 100 + 150 = 250.
    const struct {
        float trim;
        float rowWidth;
        float firstCut;  // the first picture's texture rect starts this far in
    } cases[] = {{0.1f, 200.0f, 10.0f}, {0.0f, 250.0f, 0.0f}, {0.6f, 250.0f, 0.0f}, {-0.1f, 250.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trim);
        auto* row = QvApp::Controls::InfiniteParallaxNodeV2::create({"p1.png", "p2.png"}, 1.0f, c.trim);
        ASSERT_EQ(row->getChildrenCount(), 2u);
        auto* first = dynamic_cast<cocos2d::Sprite*>(row->getChildren()[0]);
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(first->getTextureRect().origin.x, c.firstCut, 0.01f);
        EXPECT_NEAR(first->getTextureRect().size.width, 100.0f - 2 * c.firstCut, 0.01f);
        scene->addChild(row);
        row->startScrolling();
        frames(2);
        // Six seconds are 360 points, more than either row width, so the joins are also checked
        // after wrapping.
        for (int second = 0; second < 6; ++second) {
            frames(60);
            expectSeamlessRow(row, c.rowWidth);
        }
        row->removeFromParent();
    }
}

TEST_F(MoreControlsTest, ListScrollPercentAndPageSteps) {
    auto* list = cocos2d::ui::ListView::create();
    list->setDirection(cocos2d::ui::ScrollView::Direction::HORIZONTAL);
    list->setContentSize(Size(200, 50));
    scene->addChild(list);
    // An empty list has no distance to scroll, so the percent must come out as 0 and not as the
    // result of a division by zero.
    EXPECT_EQ(QvApp::Controls::QvListView::getScrollPercent(list), 0.0f) << "empty: everything fits";
    QvApp::Controls::QvListView::scrollLeft(list);
    EXPECT_EQ(QvApp::Controls::QvListView::getScrollPercent(list), 0.0f);
    for (int i = 0; i < 4; ++i) {
        auto* item = cocos2d::ui::Layout::create();
        item->setContentSize(Size(200, 50));
        list->pushBackCustomItem(item);
    }
    list->refreshView();  // 800 points of items in a 200-point view: 600 to scroll
    EXPECT_FLOAT_EQ(QvApp::Controls::QvListView::getScrollPercent(list), 0.0f);
    // A step moves one view width, 200 of the 600 points, which is a third. The fourth step to the
    // left stays at 100 and the last one to the right stays at 0, so both ends hold.
    const std::vector<std::pair<bool, float>> steps = {
        {true, 100.0f / 3}, {true, 200.0f / 3}, {true, 100.0f}, {true, 100.0f}, {false, 200.0f / 3}, {false, 100.0f / 3},
        {false, 0.0f},      {false, 0.0f},
    };
    // Items moving left bring the later ones in: the percent grows.
    for (const auto& [itemsLeft, percent] : steps) {
        if (itemsLeft)
            QvApp::Controls::QvListView::scrollLeft(list);
        else
            QvApp::Controls::QvListView::scrollRight(list);
        EXPECT_NEAR(QvApp::Controls::QvListView::getScrollPercent(list), percent, 0.01f);
    }
    // Both functions accept a null list: the percent is 0 and the scroll does nothing.
    EXPECT_EQ(QvApp::Controls::QvListView::getScrollPercent(nullptr), 0.0f);
    QvApp::Controls::QvListView::scrollLeft(nullptr);
}

// Notes the name in each request for a store page and reports success, so a test can check what
// would have been opened.
class StorePlatform : public QvApp::Common::PlatformInteropBase {
public:
    bool openStorePage(std::string text) override {
        opened.push_back(text);
        return true;
    }
    std::vector<std::string> opened;
};

TEST_F(MoreControlsTest, RaterRecordsTheRatingAndPromotionTilesOpenTheirApp) {
    curiola::test::useDataFolder(folder.path());
    picture("common/chrome/buttons/next_button.png", 40, 40);
    picture("common/chrome/buttons/back_button.png", 40, 40);
    picture("app/promotion/tile7.png", 120, 80);
    StorePlatform platform;
    QvApp::Services::AppManager::get()->setPlatformInteropInstance(&platform);
    auto* hub = QvApp::Common::GlobalEventHub::getInstance();
    // The hub is told that this thread is the render thread. The count of AppRated events is read
    // straight after the tap, so the handler must have run by then.
    hub->setRenderThread(std::this_thread::get_id());
    int rated = 0;
    // The handler holds a reference to the local counter, so it has to be unregistered before the
    // test ends.
    auto* handle = hub->registerEventType1(QvApp::Common::GlobalEvent::AppRated, [&](int) { ++rated; });
    curiola::test::Finger finger;
    // Taps the middle of the node's box in world coordinates, so it works however deep the node
    // sits in the tree.
    auto tap = [&](cocos2d::Node* n) {
        ASSERT_NE(n, nullptr);
        cocos2d::Rect box = DomUtils::getWorldBoundingBox(n);
        finger.tap(Vec2(box.getMidX(), box.getMidY()));
    };

    auto* later = QvApp::Controls::AppRater::create();
    later->show();
    EXPECT_EQ(later->getParent(), scene);
    tap(DomUtils::querySelector(later, "later"));
    // The panel was the scene's only child, so a count of 0 means it has gone. This path must not
    // open a store page, unlike the rate button below.
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "later closes the panel";
    EXPECT_TRUE(platform.opened.empty());

    auto* rater = QvApp::Controls::AppRater::create();
    rater->show();
    tap(DomUtils::querySelector(rater, "rate"));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(rated, 1);
    // The rating has four effects: the panel closes, one store page is asked for, one event is
    // sent, and this flag is stored as the text "true".
    EXPECT_EQ(QvApp::Services::AppManager::get()->getDataStoreManager()->getUser()->getKey("didUserLikeTheApp"), "true");
    hub->unregisterEvent(handle);

    // The first argument names the app, which goes into the selector and the store request; the
    // second names the picture under app/promotion. A missing picture or an empty app name gives
    // null, as checked at the end.
    cocos2d::Node* tile = QvApp::Common::PromotionTileV2::create("Tessary", "tile7");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(DomUtils::getSelector(tile), "promotionTile_Tessary");
    scene->addChild(tile);
    tile->setPosition(Vec2(300, 160));
    tap(tile);
    EXPECT_EQ(platform.opened.back(), "Tessary") << "the promoted app's page";
    EXPECT_EQ(QvApp::Common::PromotionTileV2::create("Tessary", "no_such_tile"), nullptr);
    EXPECT_EQ(QvApp::Common::PromotionTileV2::create("", "tile7"), nullptr);
    // This fixture's TearDown does not close the database, so the test does it itself before its
    // folder goes away.
    QvApp::Storage::UserDatabase::getInstance()->close();
}

TEST(UtilitiesScreen, ShapesAndOffsetsFollowTheWindow) {
    auto* director = cocos2d::Director::getInstance();
    director->reset();
    // One window shape with its expected answers. At 19:9 the window is 675.56 wide: half the
    // excess over the 16:9 width of 568.89 is 53.33, and half the excess over 568 is 53.78. At 2:1
    // it is (640 - 568) / 2 = 36. A 4:3 window is narrower than 568 and gives 0, not a negative
    // number.
    struct Case {
        float ratio;
        bool is4by3, is3by2, is2by1, is19by9;
        float adj19by9, widthAdj;
    };
    // The design height is 320 points; the window's width follows its shape.
    const std::vector<Case> cases = {
        {4.0f / 3, true, false, false, false, 0, 0},
        {3.0f / 2, false, true, false, false, 0, 0},
        {16.0f / 9, false, false, false, false, 0, (320 * 16.0f / 9 - 568) / 2},
        {2.0f, false, false, true, false, 0, 36},
        {19.0f / 9, false, false, false, true, 320 * (19.0f / 9 - 16.0f / 9) / 2, (320 * 19.0f / 9 - 568) / 2},
        {1.62f, false, true, false, false, 0, 0},  // nearest is 3:2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        director->setWinSize(Size(320 * c.ratio, 320));
        EXPECT_EQ(Utilities::isAspect4by3(), c.is4by3);
        EXPECT_EQ(Utilities::isAspect3by2(), c.is3by2);
        EXPECT_EQ(Utilities::isAspect2by1(), c.is2by1);
        EXPECT_EQ(Utilities::isAspect19by9(), c.is19by9);
        EXPECT_NEAR(Utilities::getVisWidthAdjIf19by9(), c.adj19by9, 0.01f);
        EXPECT_NEAR(Utilities::getVisibleWidthAdjustmentFactor(), c.widthAdj, 0.01f);
    }
    // The window still has the 1.62 shape of the last case, so the background size does not follow
    // the window.
    EXPECT_EQ(Utilities::getBgSize(), Size(568, 320));
    EXPECT_EQ(Utilities::getNavButtonsYOffset(), 0.0f);
    // The smaller of the two ratios is taken, so the item fits in both directions: min(50 / 100,
    // 50 / 50) = 0.5 and min(50 / 10, 80 / 40) = 2. A size of zero gives 1, which avoids dividing
    // by it.
    EXPECT_FLOAT_EQ(Utilities::getScaleF(Size(100, 50), Size(50, 50)), 0.5f);
    EXPECT_FLOAT_EQ(Utilities::getScaleF(Size(10, 40), Size(50, 80)), 2.0f);
    EXPECT_FLOAT_EQ(Utilities::getScaleF(Size(0, 0), Size(50, 80)), 1.0f);

    // The ads strip spans the top of the visible area: a 50-pixel banner of the medium class.
    director->setWinSize(Size(568, 320));
    cocos2d::Node* bar = Utilities::getTopBarForAdsSafety("ff0000");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 568);
    // Multiplying by 768 / 320 turns points into pixels, so 50 pixels are about 20.83 points. The
    // y axis starts at the bottom, so position plus height reaching 320 puts the bar at the top
    // edge.
    EXPECT_NEAR(bar->getContentSize().height * 768 / 320, 50.0f, 0.01f);
    EXPECT_FLOAT_EQ(bar->getPositionY() + bar->getContentSize().height, 320);
    cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    director->reset();
}

// A shadow is the picture's shape in one flat colour, whatever the picture's own colours.
TEST(UtilitiesShadow, FlatSilhouetteInTheColour) {
    curiola::test::TempFolder folder;
    {
        // 40 x 40: a transparent border round an opaque 20 x 20 square of two colours.
        std::vector<unsigned char> px(40 * 40 * 4, 0);
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 30; ++x) {
                unsigned char* p = &px[(y * 40 + x) * 4];
                // Columns 10 to 19 are reddish and 20 to 29 bluish, so a shadow that let the
                // picture's own colours through would differ between the two halves.
                p[0] = x < 20 ? 200 : 20;
                p[1] = 60;
                p[2] = x < 20 ? 60 : 220;
                p[3] = 255;
            }
        auto* image = new cocos2d::Image();
        ASSERT_TRUE(image->initWithRawData(px.data(), static_cast<ssize_t>(px.size()), 40, 40, 8));
        // Passing false keeps the alpha channel, which the silhouette depends on; the default
        // would save plain RGB.
        ASSERT_TRUE(image->saveToFile(folder.path() + "/piece.png", false));
        image->release();
    }
    auto* director = cocos2d::Director::getInstance();
    director->reset();
    auto* view = cocos2d::GLViewOffscreen::create("shadow", Size(64, 64));
    ASSERT_NE(view, nullptr);
    // The design size equals the view size, so one point is one pixel and node positions can serve
    // as pixel positions.
    view->setDesignResolutionSize(64, 64, cocos2d::ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    auto* scene = cocos2d::Scene::create();
    director->runWithScene(scene);

    cocos2d::Sprite* shadow = Utilities::createSpriteShadow(folder.path() + "/piece.png", cocos2d::Color4B(40, 90, 250, 255));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getContentSize(), Size(40, 40));
    // Centred at (32, 32), the 40-point sprite covers 12 to 52 and its opaque square 22 to 42,
    // split at 32. So x = 24 and x = 40 fall in the two colours, and x = 15 lies in the
    // transparent border but still on the sprite.
    shadow->setPosition(Vec2(32, 32));
    scene->addChild(shadow);
    director->mainLoop();
    director->mainLoop();
    for (Vec2 p : {Vec2(24, 32), Vec2(40, 32)}) {  // both colours of the picture
        cocos2d::Color4B c = curiola::test::framebufferPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_NEAR(c.r, 40, 3) << p.x;
        EXPECT_NEAR(c.g, 90, 3) << p.x;
        EXPECT_NEAR(c.b, 250, 3) << p.x;
    }
    cocos2d::Color4B outside = curiola::test::framebufferPixel(15, 32);  // the transparent border
    EXPECT_LT(outside.r + outside.g + outside.b, 30);

    cocos2d::Sprite* faint = Utilities::createSpriteShadow(folder.path() + "/piece.png", cocos2d::Color4B(0, 0, 0, 100));
    ASSERT_NE(faint, nullptr);
    // The alpha of the given colour becomes the sprite's opacity, while its other three parts
    // become the node colour.
    EXPECT_EQ(faint->getOpacity(), 100);
    EXPECT_EQ(faint->getColor(), cocos2d::Color3B(0, 0, 0));
    EXPECT_EQ(Utilities::createSpriteShadow(folder.path() + "/none.png", cocos2d::Color4B(0, 0, 0, 255)), nullptr);
    director->reset();
}

}  // namespace
