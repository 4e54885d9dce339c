/*
 * Puts the home page's tile strips, the base one and the themed variants, through a live cocos2d
 * scene and checks their layout, pictures, scrolling and touch handling. The tables name the
 * factory keys and what each theme should show; the fixture's strip() creates a block, renders
 * tile data into it, adds it to the scene and usually runs a frame, in that order. listOf() and
 * tileButtons() then reach into the finished block for the list and the tiles to measure. The
 * strips share one remembered scroll position on the AppManager, so tests that compare positions
 * set it before they build a strip.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HomePageTestSupport.h"
#include "controls/QvListView.h"
#include "controls/QvButton.h"
#include "framework/QuizFactory.h"
#include "pages/HomeTileStrips.h"
#include "pages/HomeTilesListViewBlock.h"

using namespace QvApp;
using cocos2d::Vec2;
using cocos2d::ui::ListView;
using Page::HomeTilesListViewBlock;

namespace {

// The base strip has to stay first, because several tests pick it as kStripKeys[0]; loops over the
// whole table do not depend on the order.
const char* const kStripKeys[] = {"Corvane.HomeTilesListViewBlock",   "Corvane.HomeTilesListViewBlockV2",
                                  "Corvane.HomeTilesListViewBlockV3", "Corvane.HomeTilesListViewBlockV4",
                                  "Corvane.HomeTilesListViewBlockV5", "Corvane.HomeTilesListViewBlockV6",
                                  "Corvane.HomeTilesListViewBlockV7"};

// One themed strip as the tests see it.
struct ThemedStrip {
    const char* key;
    // Bound to the strip class's own Theme, so the expected heights, margins and z orders are read
    // from that table and follow a change made there.
    const Page::TileStripTheme& theme;
    // Added to the number of tiles when items are counted: three tiles in V2 make 3 + 2 = 5 list
    // items, in V7 3 + 0 = 3. A strip without tiles is expected to leave these pieces out as well.
    int frontBackItems;      // pieces pushed into the list around the tiles
    const char* decoration;  // picture of a decoration added even without tiles ("" none)
    // Zero means the z order is not checked, as for V4, whose decoration is only counted.
    int decorationZ;
};

// The base strip is left out because it has no Theme to compare with; its layout is checked on its
// own against tileListLayout(). The values are matched to the struct's fields by position, so a
// new field needs a value in each row.
const ThemedStrip kThemed[] = {
    {"Corvane.HomeTilesListViewBlockV2", Page::HomeTilesListViewBlockV2::Theme, 2, "", 0},
    {"Corvane.HomeTilesListViewBlockV3", Page::HomeTilesListViewBlockV3::Theme, 2, "", 0},
    {"Corvane.HomeTilesListViewBlockV4", Page::HomeTilesListViewBlockV4::Theme, 1, "crayon_set", 0},
    {"Corvane.HomeTilesListViewBlockV5", Page::HomeTilesListViewBlockV5::Theme, 1, "", 0},
    {"Corvane.HomeTilesListViewBlockV6", Page::HomeTilesListViewBlockV6::Theme, 1, "train_track", 9},
    {"Corvane.HomeTilesListViewBlockV7", Page::HomeTilesListViewBlockV7::Theme, 0, "chrome_wire", 1},
};

// The picture a node shows ("" when none): sprites and image views.
std::string pictureOf(cocos2d::Node* node) {
    // Stays null for anything that is not a sprite, which ends up as the empty path unless the
    // next step finds an image view.
    cocos2d::Sprite* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    // An image view is not a sprite itself but draws through an inner renderer, so the picture has
    // to be asked of that one.
    if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(node))
        sprite = dynamic_cast<cocos2d::Sprite*>(image->getVirtualRenderer());
    // A missing sprite and a sprite without a texture both give an empty string, so callers can
    // search the result without a null check.
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
}

// Visits depth first, a parent before its children. The loop runs over the live child list, so
// visit must not add or remove children of the node being walked.
void walk(cocos2d::Node* node, const std::function<void(cocos2d::Node*)>& visit) {
    visit(node);
    for (cocos2d::Node* child : node->getChildren()) walk(child, visit);
}

// Nodes under root whose picture path contains `part`.
std::vector<cocos2d::Node*> showing(cocos2d::Node* root, const std::string& part) {
    std::vector<cocos2d::Node*> out;
    walk(root, [&](cocos2d::Node* n) {
        // An empty part would match every node, pictures or not, since find() returns 0 for it.
        // That is why callers test that a decoration is named before they search for it.
        if (pictureOf(n).find(part) != std::string::npos) out.push_back(n);
    });
    return out;
}

// Each themed class has its own getListView(), so the concrete type is tried in turn and the base
// accessor serves as the fallback. The strip must not be null, as the last line calls through it;
// the result is null for a strip that was not rendered yet.
ListView* listOf(HomeTilesListViewBlock* strip) {
    if (auto* v2 = dynamic_cast<Page::HomeTilesListViewBlockV2*>(strip)) return v2->getListView();
    if (auto* v3 = dynamic_cast<Page::HomeTilesListViewBlockV3*>(strip)) return v3->getListView();
    if (auto* v4 = dynamic_cast<Page::HomeTilesListViewBlockV4*>(strip)) return v4->getListView();
    if (auto* v5 = dynamic_cast<Page::HomeTilesListViewBlockV5*>(strip)) return v5->getListView();
    if (auto* v6 = dynamic_cast<Page::HomeTilesListViewBlockV6*>(strip)) return v6->getListView();
    if (auto* v7 = dynamic_cast<Page::HomeTilesListViewBlockV7*>(strip)) return v7->getListView();
    return strip->getTileListView();
}

// Keeps one reference to each node that strip() made, because the factory returns nodes outside
// the autorelease pool and nobody else would give that reference up.
class HomeTileStripTest : public curiola::test::HomePageTest {
protected:
    // The scene lets go of the strips first, so they leave it while still alive; the release that
    // follows then drops the factory's reference. The base class is torn down last, after the
    // nodes that lived in its scene.
    void TearDown() override {
        scene->removeAllChildren();
        for (cocos2d::Node* strip : created) strip->release();
        curiola::test::HomePageTest::TearDown();
    }

    // A strip made by the factory as common makes it, rendered with the data and put on the scene.
    // settle: run one frame after it entered.
    HomeTilesListViewBlock* strip(const std::string& key, Schema::TileDataSchema* data, bool settle = true) {
        // The node comes with a reference owned by the caller, which passes to the created list on
        // the next line, before the type is checked, so that a node of the wrong type is given up
        // in TearDown too.
        cocos2d::Node* node = Common::QuizFactory::createNode(key, "");
        created.push_back(node);
        auto* block = dynamic_cast<HomeTilesListViewBlock*>(node);
        // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
        // recorded here and the null is returned separately.
        EXPECT_NE(block, nullptr) << key;
        if (!block) return nullptr;
        // Rendering has to come before the strip enters the scene, because entering moves the list
        // to the remembered position and there is no list until render() has built it.
        block->render(data);
        scene->addChild(block);
        // Callers that need the position exactly as set on entry pass false, since a frame may
        // already move the list.
        if (settle) step();
        return block;
    }

    // Owns one reference per entry, released in TearDown. Tests may empty the scene earlier
    // without destroying the strips listed here.
    std::vector<cocos2d::Node*> created;
};

}  // namespace

// Pins down the ownership rule the fixture relies on: a fresh node has a count of one and sits in
// no autorelease pool, so whoever asked for it must release it.
TEST_F(HomeTileStripTest, FactoryHandsOutStripsWithTheirOwnReference) {
    for (const char* key : kStripKeys) {
        cocos2d::Node* node = Common::QuizFactory::createNode(key, "");
        ASSERT_NE(dynamic_cast<HomeTilesListViewBlock*>(node), nullptr) << key;
        EXPECT_EQ(node->getReferenceCount(), 1u) << key;
        EXPECT_FALSE(cocos2d::PoolManager::getInstance()->isObjectInPools(node)) << key;
        // Entering before render has no list to move.
        scene->addChild(node);
        // A frame runs with the strip on the scene and nothing rendered, so the update of a strip
        // without a list is exercised too.
        step();
        // The static cast relies on the dynamic cast asserted above. A null list is the expected
        // state before render().
        EXPECT_EQ(listOf(static_cast<HomeTilesListViewBlock*>(node)), nullptr) << key;
        // Adding took a second reference and removing gives it back, which leaves the factory's
        // one for the release below.
        scene->removeChild(node);
        node->release();
    }
}

// Four records go in and one is skipped, so three tiles are expected in each theme, plus that
// theme's end pieces.
TEST_F(HomeTileStripTest, ThemedStripsLayOutTheirListFromTheThemeTable) {
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    for (const ThemedStrip& themed : kThemed) {
        SCOPED_TRACE(themed.key);
        Schema::TileDataSchema data;
        addTile(data, "ColorTheObjects");
        addTile(data, "promo", "promotionTileV2");  // not a quiz tile: skipped while promotions are off
        addTile(data, "CountItem");
        addTile(data, "MemoryGame");
        HomeTilesListViewBlock* block = strip(themed.key, &data);
        ListView* list = listOf(block);
        ASSERT_NE(list, nullptr);
        EXPECT_FLOAT_EQ(list->getContentSize().width, visible.width) << "the strip reaches both window edges";
        EXPECT_FLOAT_EQ(list->getContentSize().height, themed.theme.listHeight);
        // The theme stores the drop as a positive number while y grows upwards, hence the minus
        // sign.
        EXPECT_FLOAT_EQ(list->getPositionY(), -themed.theme.lowered);
        EXPECT_FLOAT_EQ(list->getItemsMargin(), themed.theme.itemsMargin);
        EXPECT_EQ(list->getItems().size(), static_cast<size_t>(3 + themed.frontBackItems));
        EXPECT_EQ(tileButtons(block).size(), 3u);
        // The theme's z order belongs to the container around the list, not to the list itself, so
        // it is read from the parent.
        EXPECT_EQ(list->getParent()->getLocalZOrder(), themed.theme.containerZ);
        // Looks at the first character only: an empty name means the theme has no decoration to
        // look for.
        if (*themed.decoration) {
            auto decorations = showing(block, themed.decoration);
            ASSERT_EQ(decorations.size(), 1u);
            if (themed.decorationZ) {
                EXPECT_EQ(decorations[0]->getLocalZOrder(), themed.decorationZ);
            }
        }
    }
}

// Separates the two kinds of extras: pieces inside the list depend on there being tiles, while a
// decoration outside it is drawn regardless.
TEST_F(HomeTileStripTest, EmptyStripsKeepTheirDecorationButShowNoPieces) {
    for (const ThemedStrip& themed : kThemed) {
        SCOPED_TRACE(themed.key);
        Schema::TileDataSchema data;
        HomeTilesListViewBlock* block = strip(themed.key, &data);
        ListView* list = listOf(block);
        ASSERT_NE(list, nullptr);
        // For V2 this means 0 items and not the 2 that its end pieces would give.
        EXPECT_TRUE(list->getItems().empty());
        if (*themed.decoration) {
            EXPECT_EQ(showing(block, themed.decoration).size(), 1u);
        }
    }
    // A strip given no tile data at all (a missing tile file) is an empty strip too.
    HomeTilesListViewBlock* base = strip(kStripKeys[0], nullptr);
    // Null data must still produce a list, only one with nothing in it, so code that asks for the
    // list needs no special case.
    ASSERT_NE(base->getTileListView(), nullptr);
    EXPECT_TRUE(base->getTileListView()->getItems().empty());
}

TEST_F(HomeTileStripTest, PromotionTilesShowOnlyInThemesThatHaveThemWhenEnabled) {
    // Set before any strip is built, because the choice of which records become tiles is made
    // while rendering.
    config.promotions = true;
    // The advertised app's tile picture (any picture will do).
    std::filesystem::create_directories(folder + "/app/promotion");
    // The file name matches the tileId in the link set below. It is copied once, ahead of the
    // loop, because copy_file throws when the target already exists.
    std::filesystem::copy_file(curiola::test::resourcePack() + "/ipad/common/tiles/quiz/CountItem.png",
                               folder + "/app/promotion/playfold.png");
    for (const ThemedStrip& themed : kThemed) {
        SCOPED_TRACE(themed.key);
        Schema::TileDataSchema data;
        addTile(data, "ColorTheObjects");
        // addTile() returns the component it added, whose data is the tile record; the link is
        // written into it before rendering so that the strip sees a promotion for a known picture.
        static_cast<Schema::SmallTileTemplateV2Schema*>(addTile(data, "promo", "promotionTileV2")->data)->uri =
            "appprotocol://promotion/?appId=PlayfoldApp&tileId=playfold";
        ListView* list = listOf(strip(themed.key, &data));
        // One quiz tile, one promotion where the theme allows it, and the end pieces. A theme with
        // two end pieces gives 1 + 1 + 2 = 4 with promotions and 3 without.
        const size_t expected = 1 + (themed.theme.showsPromotions ? 1 : 0) + themed.frontBackItems;
        EXPECT_EQ(list->getItems().size(), expected);
    }
}

TEST_F(HomeTileStripTest, CarriageAndTrolleyColoursFollowTheItemIndexSkippedItemsIncluded) {
    // Items 0, 2, 3 are tiles (1 is skipped): colours by index give even, even, odd.
    const struct {
        const char* key;
        const char* evenPicture;
        const char* oddPicture;
    } cases[] = {{"Corvane.HomeTilesListViewBlockV6", "train_box_purple", "train_box_blue"},
                 {"Corvane.HomeTilesListViewBlockV7", "chrome_trolley_orange", "chrome_trolley_yellow"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Schema::TileDataSchema data;
        addTile(data, "ColorTheObjects");
        addTile(data, "promo", "promotionTileV2");
        addTile(data, "CountItem");
        addTile(data, "MemoryGame");
        HomeTilesListViewBlock* block = strip(c.key, &data);
        // The search covers the whole strip and counts nodes, so these numbers also require that
        // each item draws its coloured picture in a single node.
        EXPECT_EQ(showing(block, c.evenPicture).size(), 2u);
        EXPECT_EQ(showing(block, c.oddPicture).size(), 1u);
    }
}

TEST_F(HomeTileStripTest, EnteringRestoresTheRememberedScrollPosition) {
    // Zero opens the submarine and both trains a little before their first piece; a stored
    // position applies to every strip alike.
    const struct {
        const char* key;
        // True where a stored zero is turned into a start of -15 percent, which leaves a gap
        // before the first piece.
        bool zeroStartsBefore;
    } cases[] = {{"Corvane.HomeTilesListViewBlock", false},   {"Corvane.HomeTilesListViewBlockV2", true},
                 {"Corvane.HomeTilesListViewBlockV3", true},  {"Corvane.HomeTilesListViewBlockV4", false},
                 {"Corvane.HomeTilesListViewBlockV5", false}, {"Corvane.HomeTilesListViewBlockV6", true},
                 {"Corvane.HomeTilesListViewBlockV7", false}};
    const char* quizzes[] = {"ColorTheObjects", "CountItem",    "MemoryGame", "OddOneOut",  "HopQuiz",
                             "BingoQuiz",       "TickTockQuiz", "SortItOut",  "HiddenItems"};
    // Zero is the special case and 60 an ordinary one, where the start before the first piece must
    // not be applied.
    for (float stored : {0.0f, 60.0f}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(stored));
            // Has to be written before strip() is called, as the list is moved when the strip
            // enters the scene.
            Services::AppManager::get()->homeListScrollPercent = stored;
            Schema::TileDataSchema data;
            for (const char* quiz : quizzes) addTile(data, quiz);
            ListView* list = listOf(strip(c.key, &data, false));  // measured as it enters, before any bounce
            ASSERT_NE(list, nullptr);
            // The width by which the tiles exceed the view, which is the distance that 100 percent
            // stands for. If everything fitted there would be nothing to scroll and the check
            // below would mean nothing, hence the assertion that follows.
            const float overflow = list->getInnerContainerSize().width - list->getContentSize().width;
            ASSERT_GT(overflow, 0.0f);
            const float expected = stored == 0.0f && c.zeroStartsBefore ? -15.0f : stored;
            // Scrolling forward moves the inner container to the left, so the sign is turned. With
            // an overflow of 1000, a stored 60 gives x = -600, and a zero that starts before gives
            // +150.
            EXPECT_NEAR(list->getInnerContainerPosition().x, -expected / 100.0f * overflow, 0.5f);
        }
    }
}

TEST_F(HomeTileStripTest, ChoosingATileKeepsTheListPositionAndOpensTheTile) {
    std::vector<std::string> opened;
    // Registered for one link only, so a tile other than MemoryGame would leave the opened list
    // empty and fail the comparison at the end.
    Common::ProtocolHandler::getInstance()->registerwithProtocolHandler("appprotocol://hometest/?q1=MemoryGame",
                                                                        [&](std::string uri) {
                                                                            opened.push_back(uri);
                                                                            return true;
                                                                        });
    for (const char* key : {"Corvane.HomeTilesListViewBlock", "Corvane.HomeTilesListViewBlockV3"}) {
        SCOPED_TRACE(key);
        opened.clear();
        // The first pass ends by storing about 20, so the value is put back to zero for the second
        // strip; otherwise the check that scrolling stores nothing would fail.
        Services::AppManager::get()->homeListScrollPercent = 0.0f;
        Schema::TileDataSchema data;
        for (const char* quiz : {"ColorTheObjects", "CountItem", "MemoryGame", "OddOneOut", "HopQuiz", "BingoQuiz",
                                 "TickTockQuiz", "SortItOut"})
            addTile(data, quiz);
        HomeTilesListViewBlock* block = strip(key, &data);
        ListView* list = listOf(block);
        list->jumpToPercentHorizontal(20);
        step();
        // The position is read back and kept, so the later comparison is with where the list
        // really stands and not with the 20 that was asked for.
        const float percent = Controls::QvListView::getScrollPercent(list);
        ASSERT_NEAR(percent, 20.0f, 0.5f);

        // Scrolling alone stores nothing; choosing a tile does.
        EXPECT_EQ(Services::AppManager::get()->homeListScrollPercent, 0.0f);
        // Index 2 is MemoryGame, the third tile added and the one whose link was registered above.
        auto* button = dynamic_cast<Controls::QvButton*>(tileButtons(block)[2]);
        ASSERT_NE(button, nullptr);
        const Vec2 centre =
            button->convertToWorldSpace(Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        // The handlers are called directly, without the dispatcher, so only the button's own
        // reaction to a touch is tested here. Both get the same point, which makes it a tap.
        ASSERT_TRUE(button->handleTouchBegan(centre));
        button->handleTouchEnded(centre);
        EXPECT_NEAR(Services::AppManager::get()->homeListScrollPercent, percent, 0.01f);
        EXPECT_EQ(opened, std::vector<std::string>{"appprotocol://hometest/?q1=MemoryGame"});
    }
}

// A finger on a tile of any strip: dragged along the strip, the tiles follow it and nothing opens;
// a tap opens the tile. The touches go through the event dispatcher as the window sends them.
TEST_F(HomeTileStripTest, EveryStripFollowsAFingerDraggedFromATileAndATapOpensTheTile) {
    const char* quizzes[] = {"ColorTheObjects", "CountItem",    "MemoryGame", "OddOneOut",  "HopQuiz",
                             "BingoQuiz",       "TickTockQuiz", "SortItOut",  "HiddenItems"};
    std::vector<std::string> opened;
    for (const char* quiz : quizzes) {
        const std::string uri = std::string("appprotocol://hometest/?q1=") + quiz;
        // The link is captured by value because the local variable ends with each pass of the
        // loop, while the list of opened links is shared by reference.
        Common::ProtocolHandler::getInstance()->registerwithProtocolHandler(uri, [&opened, uri](std::string) {
            opened.push_back(uri);
            return true;
        });
    }
    // Allocated on the heap with a reference of its own, released at the end of the test, and
    // reused for every phase of every gesture.
    cocos2d::Touch* finger = new cocos2d::Touch();
    auto send = [finger](cocos2d::EventTouch::EventCode code, const Vec2& at) {
        // Touches are given in view coordinates, whose y runs downwards, while node positions are
        // in world coordinates, so each point is converted before it is sent.
        const Vec2 view = cocos2d::Director::getInstance()->convertToUI(at);
        finger->setTouchInfo(0, view.x, view.y);
        cocos2d::EventTouch event;
        event.setEventCode(code);
        event.setTouches({finger});
        cocos2d::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    };
    auto centreOf = [](cocos2d::Node* n) {
        return n->convertToWorldSpace(Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2));
    };
    for (const char* key : kStripKeys) {
        SCOPED_TRACE(key);
        opened.clear();
        // Tapping a tile stores a position, so it is cleared for each strip and all of them open
        // from the same value.
        Services::AppManager::get()->homeListScrollPercent = 0.0f;
        Schema::TileDataSchema data;
        for (const char* quiz : quizzes) addTile(data, quiz);
        HomeTilesListViewBlock* block = strip(key, &data);
        ListView* list = listOf(block);
        ASSERT_NE(list, nullptr);
        step(60);  // the strip settles where it opens
        const float viewLeft = list->convertToWorldSpace(Vec2::ZERO).x;
        const float viewWidth = list->getContentSize().width;
        // Accepts centres in the middle half of the view. In a view 1000 wide starting at 0 that
        // is between 250 and 750, so a tile dragged 150 to the left still has its centre at 100 or
        // more and stays in sight.
        auto inView = [&](cocos2d::Node* tile) {
            const float x = centreOf(tile).x;
            return x > viewLeft + viewWidth / 4 && x < viewLeft + 3 * viewWidth / 4;
        };
        const std::vector<cocos2d::Node*> tiles = tileButtons(block);
        auto first = std::find_if(tiles.begin(), tiles.end(), inView);
        ASSERT_NE(first, tiles.end()) << "no tile in the middle of the strip";
        cocos2d::Node* tile = *first;

        const Vec2 start = centreOf(tile);
        send(cocos2d::EventTouch::EventCode::BEGAN, start);
        // Fifteen moves of 10 add up to the 150 expected below; a frame runs after each one so
        // that the list can follow step by step.
        for (int i = 1; i <= 15; ++i) {
            send(cocos2d::EventTouch::EventCode::MOVED, start - Vec2(10.0f * i, 0));
            step();
        }
        // About the finger's way: the strips that open a little before their first piece come back
        // to it on the first move.
        EXPECT_NEAR(centreOf(tile).x, start.x - 150.0f, 8.0f) << "the strip did not follow the finger";
        send(cocos2d::EventTouch::EventCode::ENDED, start - Vec2(150.0f, 0));
        step();
        // The message is only evaluated when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(opened.empty()) << "the drag opened " << opened.front();

        // The drag has moved the tiles, so the search is repeated with their present positions and
        // may well find another tile than before.
        auto shown = std::find_if(tiles.begin(), tiles.end(), inView);
        ASSERT_NE(shown, tiles.end());
        const Vec2 at = centreOf(*shown);
        send(cocos2d::EventTouch::EventCode::BEGAN, at);
        send(cocos2d::EventTouch::EventCode::ENDED, at);
        // The expected link is taken from the record attached to the tapped tile, so the test need
        // not know which quiz the drag brought into the middle.
        const auto* record = static_cast<Schema::SmallTileTemplateV2Schema*>(
            Common::DomUtils::getData(*shown, "SmallTileTemplateV2Schema"));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(opened, std::vector<std::string>{record->uri}) << "a tap on the tile did not open it";
        // Takes this strip off the scene before the next one arrives, so that the next gestures
        // reach only the new strip. The fixture still holds its reference.
        scene->removeAllChildren();
    }
    finger->release();
}

// Sends the list events by hand to show that both conditions are needed: the event must be the end
// of a selection, and it must come with a list.
TEST_F(HomeTileStripTest, OnlyTheEndOfASelectionStoresThePosition) {
    Schema::TileDataSchema data;
    for (const char* quiz : {"ColorTheObjects", "CountItem", "MemoryGame", "OddOneOut", "HopQuiz", "BingoQuiz",
                             "TickTockQuiz", "SortItOut"})
        addTile(data, quiz);
    HomeTilesListViewBlock* block = strip(kStripKeys[0], &data);
    ListView* list = block->getTileListView();
    list->jumpToPercentHorizontal(40);
    block->onListViewEvent(list, ListView::EventType::ON_SELECTED_ITEM_START);
    EXPECT_EQ(Services::AppManager::get()->homeListScrollPercent, 0.0f);
    // The right event without a list has no position to read, so the stored value must stay at 0.
    block->onListViewEvent(nullptr, ListView::EventType::ON_SELECTED_ITEM_END);
    EXPECT_EQ(Services::AppManager::get()->homeListScrollPercent, 0.0f);
    block->onListViewEvent(list, ListView::EventType::ON_SELECTED_ITEM_END);
    EXPECT_NEAR(Services::AppManager::get()->homeListScrollPercent, 40.0f, 0.5f);
}

TEST_F(HomeTileStripTest, ThemeMaskFollowsTheFlatIndexAndSparesGroupedTiles) {
    // Set ahead of rendering, since the mask is added while the tiles are built.
    config.themeMask = true;
    Schema::TileDataSchema flat;
    for (const char* quiz : {"ColorTheObjects", "CountItem", "MemoryGame", "OddOneOut", "HopQuiz"}) addTile(flat, quiz);
    HomeTilesListViewBlock* block = strip(kStripKeys[0], &flat);
    const auto buttons = tileButtons(block);
    ASSERT_EQ(buttons.size(), 5u);
    // The fifth tile is used because its index has passed the end of the three mask pictures,
    // which shows that the numbering starts over.
    cocos2d::Node* mask = Common::DomUtils::querySelector(buttons[4], "maskTile");
    ASSERT_NE(mask, nullptr);
    EXPECT_NE(pictureOf(mask).find("tile_ice_2.png"), std::string::npos);  // 4 mod 3 + 1
    // The first tile has 0 mod 3 + 1 = 1, so the picture numbers begin at one while the tile index
    // begins at zero.
    EXPECT_NE(pictureOf(Common::DomUtils::querySelector(buttons[0], "maskTile")).find("tile_ice_1.png"),
              std::string::npos);
    EXPECT_TRUE(logged("maskIndex is =>>>>> 4"));
    EXPECT_TRUE(logged("maskIndexS is =>>>>> 2"));

    // Grouped form: one skill box per group, the list 40 lower, no masks.
    Schema::TileDataSchema grouped;
    for (const char* skill : {"skill_numbers", "skill_letters"}) {
        Schema::TileDataSchema scratch;
        addTile(scratch, "CountItem");
        addTile(scratch, "MemoryGame");
        auto* group = new Schema::TileGroupSchema();
        group->skill = skill;
        // Hands the tiles over to the group. The scratch list is emptied afterwards so that the
        // group alone still refers to them when scratch goes out of scope.
        group->components = scratch.components;
        scratch.components.clear();
        grouped.groups.push_back(group);
    }
    HomeTilesListViewBlock* boxes = strip(kStripKeys[0], &grouped);
    ListView* list = boxes->getTileListView();
    // The list holds one box per group, while the tile buttons sit inside the boxes: 2 items here,
    // but 2 x 2 = 4 buttons below.
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_FLOAT_EQ(list->getPositionY(), -5.0f - 40.0f);  // scrolling buttons on, then the grouped drop
    EXPECT_EQ(tileButtons(boxes).size(), 4u);
    EXPECT_TRUE(Common::DomUtils::querySelectorAll(boxes, "maskTile").empty());
}

TEST_F(HomeTileStripTest, FlatListWinsOverGroupsAndBaseLayoutFollowsTheTable) {
    const Page::TileListLayout plain = HomeTilesListViewBlock::tileListLayout(false);
    Schema::TileDataSchema data;
    addTile(data, "ColorTheObjects");
    // Adds a group next to the flat tile, so that the strip has to choose between the two forms.
    auto* group = new Schema::TileGroupSchema();
    group->skill = "skill_numbers";
    data.groups.push_back(group);
    HomeTilesListViewBlock* block = strip(kStripKeys[0], &data);
    ListView* list = block->getTileListView();
    EXPECT_EQ(list->getItems().size(), 1u);
    // One tile and one group would both make a single item, so the count alone proves little. The
    // height does: -5 is the flat form, where the grouped one stands at -45.
    EXPECT_FLOAT_EQ(list->getPositionY(), -5.0f);
    EXPECT_FLOAT_EQ(list->getContentSize().height, plain.listHeight);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), plain.itemsMargin);
    // Unlike the themed strips, the base one leaves a margin at both sides, so the margin is taken
    // off twice.
    EXPECT_FLOAT_EQ(list->getContentSize().width,
                    cocos2d::Director::getInstance()->getVisibleSize().width - 2 * plain.sideMargin);
    EXPECT_NE(Common::DomUtils::querySelector(block, "fwdButton"), nullptr);
    EXPECT_NE(Common::DomUtils::querySelector(block, "bwdButton"), nullptr);
    // The tile carries its record and a star strip.
    cocos2d::Node* button = tileButtons(block)[0];
    // Compares addresses: the button must carry the very record from the data and not a copy of
    // it.
    EXPECT_EQ(Common::DomUtils::getData(button, "SmallTileTemplateV2Schema"), data.components[0]->data);
    EXPECT_FALSE(showing(button, "star_").empty());
}

TEST_F(HomeTileStripTest, SteamTrainWheelsTurnOnlyWhileTheRowScrolls) {
    Schema::TileDataSchema data;
    for (const char* quiz : {"ColorTheObjects", "CountItem", "MemoryGame", "OddOneOut", "HopQuiz", "BingoQuiz",
                             "TickTockQuiz", "SortItOut"})
        addTile(data, quiz);
    HomeTilesListViewBlock* block = strip("Corvane.HomeTilesListViewBlockV6", &data);
    ListView* list = listOf(block);
    const auto wheels = Common::DomUtils::querySelectorAll(list, "trainTyers");
    ASSERT_EQ(wheels.size(), 2u + 2u + 8u * 2u);  // the engine's four, two per carriage
    // A wheel counts as turning while it has at least one running action, so the test watches the
    // actions and not the angle.
    auto turning = [&] {
        size_t n = 0;
        for (cocos2d::Node* wheel : wheels) n += wheel->getNumberOfRunningActions() > 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(turning(), 0u);

    // A finger drags the row to the left.
    const Vec2 start =
        list->convertToWorldSpace(Vec2(list->getContentSize().width / 2, list->getContentSize().height / 2));
    cocos2d::Touch touch;
    auto moveTo = [&](const Vec2& world) {
        const Vec2 view = cocos2d::Director::getInstance()->convertToUI(world);
        touch.setTouchInfo(0, view.x, view.y);
    };
    // The touch needs a position before the list is told about it, as that is where the drag is
    // measured from.
    moveTo(start);
    ASSERT_TRUE(list->onTouchBegan(&touch, nullptr));
    for (int i = 1; i <= 6; ++i) {
        moveTo(start - Vec2(15.0f * i, 0));
        list->onTouchMoved(&touch, nullptr);
        step();
    }
    // Checked while the finger is still down, after moves adding up to 90, and it must hold for
    // all the wheels, the engine's included.
    EXPECT_EQ(turning(), wheels.size());
    list->onTouchEnded(&touch, nullptr);
    // Gives the row at most 300 frames, so one that does not come to rest fails the next check
    // instead of looping forever.
    for (int frame = 0; frame < 300 && turning() > 0; ++frame) step();  // the row coasts, then stops
    EXPECT_EQ(turning(), 0u);
    EXPECT_NE(wheels[0]->getRotation(), 0.0f);  // stopped where they were
}

namespace {

// A tile button's left and right edges in its list's space.
std::pair<float, float> edgesInList(ListView* list, cocos2d::Node* button) {
    // The bounding box is in the parent's coordinates, so its corners go through the parent to
    // world space and from there into the list's space, where 0 is the left edge of the view.
    const cocos2d::Rect box = button->getBoundingBox();
    cocos2d::Node* parent = button->getParent();
    const float x0 = list->convertToNodeSpace(parent->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY()))).x;
    const float x1 = list->convertToNodeSpace(parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()))).x;
    // Sorted, so that the left edge comes first even if a transform on the way mirrors the button.
    return {std::min(x0, x1), std::max(x0, x1)};
}

}  // namespace

// A strip of every shipped tile keeps the pictures of the tiles in and near its view, not all of
// them: every tile the child can see shows its picture, tiles three views away hold none, and a
// picture scrolled far away leaves the texture cache.
TEST_F(HomeTileStripTest, OnlyTilesInAndNearTheViewHoldTheirPictures) {
    // One known picture is resolved only to learn which folder holds them all; the quiz names are
    // then the file names without their extension.
    const std::string one = cocos2d::FileUtils::getInstance()->fullPathForFilename("common/tiles/quiz/ColorTheObjects.png");
    std::vector<std::string> quizzes;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(one).parent_path()))
        quizzes.push_back(entry.path().stem().string());
    // Directories are read in no fixed order, so the names are sorted to give the same strip on
    // each run.
    std::sort(quizzes.begin(), quizzes.end());
    // The strip has to be much longer than the view, or no tile would lie three views away and the
    // checks below would test nothing.
    ASSERT_GT(quizzes.size(), 60u);
    for (const char* key : kStripKeys) {
        SCOPED_TRACE(key);
        Schema::TileDataSchema data;
        for (const std::string& quiz : quizzes) addTile(data, quiz);
        HomeTilesListViewBlock* block = strip(key, &data);
        ListView* list = listOf(block);
        ASSERT_NE(list, nullptr);
        const float view = list->getContentSize().width;
        const std::vector<cocos2d::Node*> tiles = tileButtons(block);
        // With one button per name in the same order, an index into the tiles also serves as an
        // index into the names further down.
        ASSERT_EQ(tiles.size(), quizzes.size());
        size_t shown = 0;
        for (cocos2d::Node* node : tiles) {
            auto* button = dynamic_cast<Controls::QvButton*>(node);
            ASSERT_NE(button, nullptr);
            const auto [left, right] = edgesInList(list, button);
            if (button->isPictureShown()) ++shown;
            // True for a tile that is even partly inside the view. Tiles just outside it and up to
            // three widths away are not checked, as they may hold a picture or not.
            if (right > 0 && left < view) {
                EXPECT_TRUE(button->isPictureShown()) << "a tile in view shows no picture";
                EXPECT_TRUE(button->getButtonCore()->isVisible());
                EXPECT_NE(pictureOf(button->getButtonCore()).find("common/tiles/quiz/"), std::string::npos);
            }
            if (left > 3 * view) {
                EXPECT_FALSE(button->isPictureShown()) << "a tile three views away holds its picture";
            }
        }
        // A bound on the whole strip: even with the neighbours kept ready, fewer than half of the
        // tiles may hold a picture.
        EXPECT_LT(shown, tiles.size() / 2);

        // Half way, then to the end of the strip: a picture shown half way goes, the last tile's comes.
        list->jumpToPercentHorizontal(50.0f);
        step();
        // Finds the first tile that shows its picture at the half-way point. Being the leftmost of
        // them, it lies farthest from the end of the strip, which makes it the one to watch for
        // being dropped.
        size_t near = 0;
        while (near < tiles.size() && !dynamic_cast<Controls::QvButton*>(tiles[near])->isPictureShown()) ++near;
        ASSERT_LT(near, tiles.size()) << "no tile shows its picture";
        auto* early = dynamic_cast<Controls::QvButton*>(tiles[near]);
        auto* last = dynamic_cast<Controls::QvButton*>(tiles.back());
        const std::string earlyPicture = "common/tiles/quiz/" + quizzes[near] + ".png";
        // Establishes that the picture is cached now; without this the later check for its absence
        // could pass for a picture that was never loaded.
        EXPECT_NE(cocos2d::TextureCache::getInstance()->getTextureForKey(earlyPicture), nullptr);
        list->jumpToPercentHorizontal(100.0f);
        // The frame lets the strip react to the jump before the pictures are looked at.
        step();
        EXPECT_FALSE(early->isPictureShown());
        EXPECT_TRUE(last->isPictureShown());
        EXPECT_EQ(cocos2d::TextureCache::getInstance()->getTextureForKey(earlyPicture), nullptr)
            << "a picture nothing draws stays in the cache";
        // The size has to survive the loss of the picture, or the tiles behind it would move up
        // and the scroll position would shift.
        EXPECT_GT(early->getContentSize().width, 0.0f) << "a tile without its picture keeps its size";
        scene->removeAllChildren();
    }
}
