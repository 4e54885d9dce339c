/*
 * Checks the page that shows sticker sets as a table of cards, from the size and tint rules up to
 * opening the page by its key. Most tests build sets by hand with category() and ask the layer
 * directly for cells or card content, without scrolling a table. The last one fills the quiz
 * manager's catalogue first and lets the quiz factory build the whole scene. Tiles, boxes and
 * buttons are found by walking the node tree, so these checks depend on how the page nests its
 * children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StickerTestSupport.h"
#include "common/base/BaseScene.h"
#include "controls/ColorPicker.h"
#include "controls/QvButton.h"
#include "dom/DomUtils.h"
#include "framework/QuizFactory.h"
#include "framework/QuizManager.h"
#include "pages/StickerCategoryTableViewLayer.h"
#include "services/ProtocolHandler.h"

using QvApp::Common::DomUtils;
using QvApp::Quiz::StickerCategory;
using QvApp::Quiz::StickerCategoryTableViewLayer;
using QvApp::Quiz::StickerItem;
using Page = StickerCategoryTableViewLayer;

namespace {

// A set of `earned` earned and `locked` unearned stickers, pictures from the pack.
StickerCategory category(const std::string& caption, int earned, int locked) {
    // The first `earned` items go to the earned list and the rest to the unearned one:
    // category("Animals", 2, 7) puts items 0 and 1 in the first and 2 to 8 in the second. All
    // share one picture, so tests tell them apart by place and flag.
    StickerCategory c;
    c.caption = caption;
    for (int i = 0; i < earned + locked; ++i) {
        StickerItem item;
        item.image = "common/stickers/animals/lion.png";
        item.background = "common/stickers/backgrounds/background_1.png";
        item.earned = i < earned;
        item.setName = "sticker_animal_set0";
        (item.earned ? c.earned : c.unearned).push_back(item);
    }
    return c;
}

// The sprite of the card that holds the tiles (the child with the most children).
cocos2d::Node* tileGrid(cocos2d::Node* card) {
    // On a tie the earlier child wins, and a card without children gives null. The sets under test
    // need enough tiles for the grid to outnumber its siblings.
    cocos2d::Node* grid = nullptr;
    for (cocos2d::Node* child : card->getChildren())
        if (!grid || child->getChildrenCount() > grid->getChildrenCount()) grid = child;
    return grid;
}

// The first button below the node that leads to the given URI.
QvApp::Controls::QvButton* buttonTo(cocos2d::Node* node, const std::string& uri) {
    // Searches depth first, looking at a child before its descendants. The starting node itself is
    // not tested, and null means that no button matches.
    for (cocos2d::Node* child : node->getChildren()) {
        auto* button = dynamic_cast<QvApp::Controls::QvButton*>(child);
        if (button && button->getUri() == uri) return button;
        if (auto* found = buttonTo(child, uri)) return found;
    }
    return nullptr;
}

// Supplies a page already placed on the scene and access to a cell's nested boxes. A cell without
// children has no outer box, so the box helpers may be used only on filled cells.
class StickerCategoryTest : public curiola::test::StickerPageFixture {
protected:
    Page* page() {
        Page* layer = Page::create();
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        return layer;
    }
    // The outer box of a table cell and its inner box (the child at z 1).
    static cocos2d::Node* outerBox(cocos2d::Node* cell) { return cell->getChildren().at(0); }
    static cocos2d::Node* innerBox(cocos2d::Node* cell) {
        for (cocos2d::Node* child : outerBox(cell)->getChildren())
            if (child->getLocalZOrder() == 1) return child;
        return nullptr;
    }
};

TEST_F(StickerCategoryTest, TileSizeAndInnerTintsFollowTheCardIndex) {
    // A tile is a seventh of the given height, taken up to a whole number: 352 / 7 is about 50.3
    // and gives 51, while 2 / 7 gives 1 and not 0.
    EXPECT_EQ(Page::tileSize(352), 51);
    EXPECT_EQ(Page::tileSize(2), 1);
    using QvApp::Controls::ColorPicker;
    const std::string expected[] = {ColorPicker::CYAN, ColorPicker::PINK, ColorPicker::CYAN,
                                    ColorPicker::CYAN, ColorPicker::PINK, ColorPicker::CYAN};
    // The tints repeat every three cards with pink in the middle, so indexes 1 and 4 are pink.
    for (long i = 0; i < 6; ++i) EXPECT_EQ(Page::innerBoxTint(i), expected[i]) << i;
}

TEST_F(StickerCategoryTest, EveryCardHasTheSameSizeAndItsInnerBoxTintedByIndexEvenPastTheThird) {
    Page* layer = page();
    layer->createTable({category("Animals", 1, 2), category("Birds", 0, 3), category("Candies", 3, 0),
                        category("Extra", 1, 1)});
    auto* table = layer->getTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(layer->numberOfCellsInTableView(table), 4);
    const cocos2d::Size size = layer->tableCellSizeForIndex(table, 0);
    EXPECT_GT(size.width, 0);
    EXPECT_NEAR(size.height, 320 - 30, 0.01);

    using QvApp::Common::Utilities;
    using QvApp::Controls::ColorPicker;
    const std::string tints[] = {ColorPicker::CYAN, ColorPicker::PINK, ColorPicker::CYAN, ColorPicker::CYAN};
    // Four sets are used so that index 3 goes past the first round of tints and has to start again
    // with cyan.
    for (ssize_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(curiola::test::near(layer->tableCellSizeForIndex(table, i), size));
        auto* cell = layer->tableCellAtIndex(table, i);
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->getChildrenCount(), 1u);
        EXPECT_NEAR(outerBox(cell)->getBoundingBox().size.height, 320 - 40, 0.01);
        ASSERT_NE(innerBox(cell), nullptr);
        EXPECT_EQ(innerBox(cell)->getColor(), Utilities::parseHexColor(tints[i]));
    }
    // An index past the last set must still return a cell, only an empty one; null would break
    // this line.
    EXPECT_EQ(layer->tableCellAtIndex(table, 4)->getChildrenCount(), 0u);
}

TEST_F(StickerCategoryTest, EarnedTilesComeFirstSevenToARowAndLockedOnesCarryTheLock) {
    Page* layer = page();
    const StickerCategory set = category("Animals", 2, 7);
    auto* box = cocos2d::Sprite::create("common/chrome/stickerboard/outerBox.png");
    ASSERT_NE(box, nullptr);
    cocos2d::Sprite* card = layer->createCategoryContent(set, box);
    const float h = box->getContentSize().height;
    const float s = static_cast<float>(Page::tileSize(h));
    // The card is exactly seven tiles wide and as high as the box: a box 352 high gives tiles of
    // 51 and a card 357 wide.
    EXPECT_TRUE(curiola::test::near(card->getContentSize(), cocos2d::Size(7 * s, h)));

    cocos2d::Node* grid = tileGrid(card);
    ASSERT_EQ(grid->getChildrenCount(), 9u);
    // The height is reckoned for five rows even though nine tiles fill only two. With a height of
    // 352 that is (352 - 255) / 2 - 9.5 = 39.
    EXPECT_TRUE(curiola::test::near(grid->getPosition(), cocos2d::Vec2(0, (h - 5 * s) / 2 - 9.5f)));
    const auto& tiles = grid->getChildren();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        cocos2d::Node* tile = tiles.at(i);
        // The division is done in whole numbers before the cast. Tile 8 lands in row 1, column 1,
        // and rows go down from 4 * s, so its y is 3 * s.
        const float row = static_cast<float>(i / 7), column = static_cast<float>(i % 7);
        EXPECT_TRUE(curiola::test::near(tile->getPosition(), cocos2d::Vec2(column * s, 4 * s - row * s)));
        EXPECT_NEAR(tile->getBoundingBox().size.height, s, 0.01);
        const bool earned = i < 2;
        EXPECT_EQ(tile->getChildByTag(Page::LockTag) != nullptr, !earned);
        // Every tile has a single child, so on a locked tile the lock is that child and nothing
        // else is attached beside it.
        EXPECT_EQ(tile->getChildrenCount(), 1u);
        // The stored data comes back untyped and the cast is unchecked, so this key must hold
        // nothing but a StickerItem.
        const auto* item = static_cast<StickerItem*>(DomUtils::getData(tile, Page::StickerDataKey));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->earned, earned);
    }
}

TEST_F(StickerCategoryTest, TheStickerPageKeysOpenTheSetsOfTheQuizManagerAsAPage) {
    using QvApp::Common::QuizFactory;
    // Has to run before the nodes are created, because the page takes its sets from the quiz
    // manager.
    QvApp::Quiz::QuizManager::getInstance()->Initialize();  // the pack's catalogue
    for (const char* key : {"Corvane.StickerCategoryTableViewLayer", "StickerBoard", "stickerboard"}) {
        SCOPED_TRACE(key);
        // Read anew for each key, since events from the earlier keys stay counted; creating the
        // page must add exactly one.
        const int before = analyticsEvents(Page::CategoryPageEvent);
        cocos2d::Node* node = QuizFactory::createNode(key, "appprotocol://page?id=stickerboard");
        auto* pageScene = dynamic_cast<QvApp::Common::BaseScene*>(node);
        ASSERT_NE(pageScene, nullptr);
        auto* layer = dynamic_cast<Page*>(pageScene->getChildByTag(Page::LayerTag));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLocalZOrder(), 1);
        EXPECT_EQ(analyticsEvents(Page::CategoryPageEvent), before + 1);
        ASSERT_NE(layer->getCategories(), nullptr);
        EXPECT_EQ(layer->getCategories()->size(), 3u);  // animals, birds, candies
        EXPECT_EQ(layer->numberOfCellsInTableView(layer->getTable()), 3);
        EXPECT_NE(buttonTo(layer, QvApp::Common::ProtocolHandler::GoHome), nullptr);
    }
    // Keys are not matched by their beginning: these two start with the known StickerBoard and
    // still give no node.
    EXPECT_EQ(QuizFactory::createNode("StickerBoardV2", ""), nullptr);
    EXPECT_EQ(QuizFactory::createNode("StickerBoardv2", ""), nullptr);
}

}  // namespace
