// extension::TableView: cells from the data source at their offsets in both fill orders, taps
// reach the delegate, drags scroll instead, cells that scroll away are recycled.
#include <gtest/gtest.h>

#include <vector>

#include "EventTestSupport.h"
#include "extensions/cocos-ext.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

class Cards : public TableViewDataSource, public TableViewDelegate {
public:
    Cards(ssize_t count, Size size) : count(count), size(size) {}
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return size; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        asked.push_back(idx);
        TableViewCell* cell = reuse ? table->dequeueCell() : nullptr;
        if (!cell) cell = TableViewCell::create();
        cell->setContentSize(size);
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    ssize_t count;
    Size size;
    bool reuse = false;
    std::vector<ssize_t> asked, touched;
};

class TableViewTest : public RunningSceneTest {
protected:
    void press(Vec2 p) { view->simulatePointer(GLView::POINTER_PRESSED, 1, p.x * 2, (320 - p.y) * 2); }
    void move(Vec2 p) { view->simulatePointer(GLView::POINTER_MOVED, 1, p.x * 2, (320 - p.y) * 2); }
    void lift(Vec2 p) { view->simulatePointer(GLView::POINTER_RELEASED, 1, p.x * 2, (320 - p.y) * 2); }
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        press(from);
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / steps));
            director->mainLoop();
        }
        lift(to);
        for (int i = 0; i < 240; ++i) director->mainLoop();
    }

    // Three 100 x 80 cards in a 250 x 80 horizontal table at (10, 20), as the sticker page builds it.
    TableView* makeRow(Cards& cards) {
        TableView* table = TableView::create(&cards, Size(250, 80));
        table->setDirection(ScrollView::Direction::HORIZONTAL);
        table->setPosition(Vec2(10, 20));
        table->setDelegate(&cards);
        table->setBounceable(true);
        table->reloadData();
        scene->addChild(table);
        director->mainLoop();
        return table;
    }
};

TEST_F(TableViewTest, HorizontalRowShowsTheCellsInViewLeftToRight) {
    Cards cards(3, Size(100, 80));
    TableView* table = makeRow(cards);
    EXPECT_EQ(table->getContentSize(), Size(300, 80));
    for (ssize_t i = 0; i < 3; ++i) {
        TableViewCell* cell = table->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->getPosition(), Vec2(100.0f * i, 0)) << i;
        EXPECT_EQ(cell->getIdx(), i);
    }
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 3);

    // reloadData asks again for every cell in view.
    cards.asked.clear();
    table->reloadData();
    EXPECT_EQ(cards.asked, (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 3);

    Cards empty(0, Size(100, 80));
    TableView* none = makeRow(empty);
    EXPECT_EQ(none->getContainer()->getChildrenCount(), 0);
    EXPECT_TRUE(empty.asked.empty());
}

TEST_F(TableViewTest, TapsReachTheDelegateAndDragsScroll) {
    Cards cards(3, Size(100, 80));
    TableView* table = makeRow(cards);

    press(Vec2(160, 60));
    lift(Vec2(160, 60));
    EXPECT_EQ(cards.touched, (std::vector<ssize_t>{1}));
    press(Vec2(20, 30));
    lift(Vec2(20, 30));
    EXPECT_EQ(cards.touched, (std::vector<ssize_t>{1, 0}));
    // Outside the view: not the table's touch.
    press(Vec2(5, 30));
    lift(Vec2(5, 30));
    EXPECT_EQ(cards.touched.size(), 2u);

    drag(Vec2(200, 60), Vec2(150, 60));
    EXPECT_EQ(cards.touched.size(), 2u) << "a drag is no tap";
    const float x = table->getContentOffset().x;
    EXPECT_LT(x, -10.0f);
    EXPECT_GE(x, -50.0f - 1e-3f) << "settled inside the ends";

    // Pulled past the start, it returns to it.
    drag(Vec2(100, 60), Vec2(200, 60));
    EXPECT_NEAR(table->getContentOffset().x, 0.0f, 1e-3f);
    EXPECT_EQ(table->getContentOffset().y, 0.0f);
}

TEST_F(TableViewTest, VerticalFillOrdersAndRecycling) {
    // Five 50-high cells in a 120-high column: 250 of content.
    struct Case {
        TableView::VerticalFillOrder order;
        ssize_t shownFirst, hidden;
        Vec2 cell0;
    };
    const std::vector<Case> cases = {
        // Bottom-up: cell 0 at the bottom; the view starts at the top, showing the last cells.
        {TableView::VerticalFillOrder::BOTTOM_UP, 4, 0, {0, 0}},
        // Top-down: cell 0 at the top, in view.
        {TableView::VerticalFillOrder::TOP_DOWN, 0, 4, {0, 200}},
    };
    for (const Case& c : cases) {
        Cards cards(5, Size(100, 50));
        cards.reuse = true;
        TableView* table = TableView::create(&cards, Size(100, 120));
        table->setVerticalFillOrder(c.order);
        table->setDelegate(&cards);
        table->reloadData();
        scene->addChild(table);
        EXPECT_NE(table->cellAtIndex(c.shownFirst), nullptr);
        EXPECT_EQ(table->cellAtIndex(c.hidden), nullptr);
        // Both start with the container's top in view; scroll to its bottom end: the cells left
        // behind are reused for the ones coming in.
        const ssize_t created = static_cast<ssize_t>(cards.asked.size());
        table->setContentOffset(Vec2(0, 0));
        ASSERT_NE(table->cellAtIndex(c.hidden), nullptr);
        EXPECT_EQ(table->cellAtIndex(c.shownFirst), nullptr);
        EXPECT_GT(static_cast<ssize_t>(cards.asked.size()), created);
        EXPECT_LE(table->getContainer()->getChildrenCount(), 4);
        // Cell 0 is in view at one of the two ends.
        table->setContentOffset(c.order == TableView::VerticalFillOrder::BOTTOM_UP ? Vec2(0, 0) : Vec2(0, -130));
        TableViewCell* first = table->cellAtIndex(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getPosition(), c.cell0);
        table->removeFromParent();
    }
}

}  // namespace
