#pragma once

#include <set>
#include <vector>

#include "extensions/GUI/CCScrollView/CCScrollView.h"
#include "extensions/GUI/CCScrollView/CCTableViewCell.h"

namespace cocos2d {
namespace extension {

class TableView;

// Told about taps on cells (and, as a ScrollViewDelegate, about scrolling).
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A touch began and ended on the cell without scrolling the table.
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // The cell leaves the table (scrolled away or reloaded) and may be dequeued later.
    virtual void tableCellWillRecycle(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

// Gives a TableView its cells.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t /*idx*/) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* /*table*/) { return Size::ZERO; }
    // A cell for the index: a new one, or one from table->dequeueCell().
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

// A scroll view showing a row (HORIZONTAL: first cell at the left) or a column (VERTICAL; first cell
// at the bottom unless the fill order is TOP_DOWN) of cells from a data source. Only the cells in
// view are asked for; cells that scroll out are kept for dequeueCell(). reloadData() asks the data
// source for everything again.
class TableView : public ScrollView, public ScrollViewDelegate {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create();
    static TableView* create(TableViewDataSource* dataSource, Size size);
    static TableView* create(TableViewDataSource* dataSource, Size size, Node* container);

    bool initWithViewSize(Size size, Node* container = nullptr) override;

    TableViewDataSource* getDataSource() { return _dataSource; }
    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDelegate* getDelegate() { return _tableViewDelegate; }
    void setDelegate(TableViewDelegate* delegate) { _tableViewDelegate = delegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _vordering; }

    void updateCellAtIndex(ssize_t idx);
    void reloadData();
    // A cell that left the table, for reuse; null when there is none.
    TableViewCell* dequeueCell();
    // The cell shown at the index, or null.
    TableViewCell* cellAtIndex(ssize_t idx);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* /*view*/) override {}

protected:
    TableView() = default;
    ~TableView() override;

    ssize_t indexFromOffsetRaw(Vec2 offset);
    ssize_t indexFromOffset(Vec2 offset);
    Vec2 offsetFromIndexRaw(ssize_t index);
    Vec2 offsetFromIndex(ssize_t index);
    void moveCellOutOfSight(TableViewCell* cell);
    void setIndexForCell(ssize_t index, TableViewCell* cell);
    void addCellIfNecessary(TableViewCell* cell);
    void updateCellPositions();
    void updateContentSize();
    ssize_t cellCount();

    TableViewCell* _touchedCell = nullptr;
    VerticalFillOrder _vordering = VerticalFillOrder::BOTTOM_UP;
    std::set<ssize_t> _indices;
    std::vector<float> _vCellsPositions;
    std::vector<TableViewCell*> _cellsUsed;   // retained, sorted by index
    std::vector<TableViewCell*> _cellsFreed;  // retained
    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableViewDelegate = nullptr;
    Direction _oldDirection = Direction::NONE;
};

}  // namespace extension
}  // namespace cocos2d
