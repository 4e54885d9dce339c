/*
 * Shows a long row or column of cells while keeping just the visible ones as children of the
 * scroll container. The cell sizes from the data source become a list of running start positions,
 * which gives the content size, the place of a cell and, by binary search, the cell at an offset.
 * A scroll moves cells outside the view to a free list and asks the data source for those that
 * came in. _cellsUsed and _indices describe the same cells and must change together. The positions
 * are cached while the count is asked for afresh, so a change in the data has to be followed by
 * reloadData().
 */
#include "extensions/GUI/CCScrollView/CCTableView.h"

#include <algorithm>

#include "base/Touch.h"

namespace cocos2d {
namespace extension {

TableView* TableView::create() { return create(nullptr, Size::ZERO); }

TableView* TableView::create(TableViewDataSource* dataSource, Size size) { return create(dataSource, size, nullptr); }

TableView* TableView::create(TableViewDataSource* dataSource, Size size, Node* container) {
    auto* table = new (std::nothrow) TableView();
    // The data source is set after this, so cellCount() is 0 during init.
    if (!table || !table->initWithViewSize(size, container)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    table->setDataSource(dataSource);
    // Positions come first because updateContentSize() reads the last of them.
    table->updateCellPositions();
    table->updateContentSize();
    return table;
}

TableView::~TableView() {
    // Each list owns one reference to each of its cells.
    for (TableViewCell* cell : _cellsUsed) cell->release();
    for (TableViewCell* cell : _cellsFreed) cell->release();
}

bool TableView::initWithViewSize(Size size, Node* container) {
    if (!ScrollView::initWithViewSize(size, container)) return false;
    _vordering = VerticalFillOrder::BOTTOM_UP;
    setDirection(Direction::VERTICAL);
    // The table is its own scroll delegate, which brings scrolling to scrollViewDidScroll(). The
    // call is qualified because TableView::setDelegate() takes a TableViewDelegate and hides the
    // base method.
    ScrollView::setDelegate(this);
    return true;
}

// A negative count becomes 0, so the position list, sized count + 1, has at least one entry.
ssize_t TableView::cellCount() { return _dataSource ? std::max<ssize_t>(0, _dataSource->numberOfCellsInTableView(this)) : 0; }

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (_vordering == order) return;
    _vordering = order;
    if (!_cellsUsed.empty()) reloadData();
}

void TableView::reloadData() {
    // NONE makes updateContentSize() see a new direction and put the offset back to its start, so
    // a reload loses the scroll position.
    _oldDirection = Direction::NONE;
    std::vector<TableViewCell*> used;
    // The loop walks a local list, so a delegate that touches _cellsUsed cannot invalidate it.
    used.swap(_cellsUsed);
    for (TableViewCell* cell : used) {
        if (_tableViewDelegate) _tableViewDelegate->tableCellWillRecycle(this, cell);
        _cellsFreed.push_back(cell);  // keeps the reference _cellsUsed held
        cell->reset();
        if (cell->getParent() == _container) _container->removeChild(cell, true);
    }
    // Left in place, these indices would make scrollViewDidScroll() skip cells that are no longer
    // shown.
    _indices.clear();
    _touchedCell = nullptr;
    updateCellPositions();
    updateContentSize();
    if (cellCount() > 0) scrollViewDidScroll(this);
}

TableViewCell* TableView::dequeueCell() {
    if (_cellsFreed.empty()) return nullptr;
    // The cell freed first is reused first.
    TableViewCell* cell = _cellsFreed.front();
    _cellsFreed.erase(_cellsFreed.begin());
    cell->autorelease();  // hands over the list's reference
    return cell;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) {
    // The set answers for indices that are not shown without walking the list.
    if (_indices.count(idx) == 0) return nullptr;
    for (TableViewCell* cell : _cellsUsed) {
        if (cell->getIdx() == idx) return cell;
    }
    return nullptr;
}

void TableView::updateCellAtIndex(ssize_t idx) {
    if (idx == CC_INVALID_INDEX || !_dataSource) return;
    const ssize_t count = cellCount();
    if (count == 0 || idx > count - 1) return;
    // The old cell reaches the free list before the data source is asked, so the source can
    // dequeue that same cell and refill it.
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    // The index then stays empty and out of _indices, so the next scroll over it asks again.
    if (!cell) return;
    // The index must be set before the cell is added, as the insertion sorts by it.
    setIndexForCell(idx, cell);
    addCellIfNecessary(cell);
}

// ---- positions ----------------------------------------------------------------------------------

void TableView::updateCellPositions() {
    // Entry i is the start of cell i and one extra entry holds the total length. Heights 40, 60
    // and 50 give 0, 40, 100, 150.
    const ssize_t count = cellCount();
    _vCellsPositions.assign(static_cast<size_t>(count + 1), 0.0f);
    float pos = 0.0f;
    for (ssize_t i = 0; i < count; ++i) {
        _vCellsPositions[static_cast<size_t>(i)] = pos;
        const Size s = _dataSource->tableCellSizeForIndex(this, i);
        pos += _direction == Direction::HORIZONTAL ? s.width : s.height;
    }
    _vCellsPositions[static_cast<size_t>(count)] = pos;
}

void TableView::updateContentSize() {
    Size size = Size::ZERO;
    const ssize_t count = cellCount();
    if (count > 0) {
        const float maxPosition = _vCellsPositions[static_cast<size_t>(count)];
        size = _direction == Direction::HORIZONTAL ? Size(maxPosition, _viewSize.height)
                                                   : Size(_viewSize.width, maxPosition);
    }
    setContentSize(size);
    // The offset is set here only after a change of direction or a reload; other size updates skip
    // this step.
    if (_oldDirection != _direction) {
        if (_direction == Direction::HORIZONTAL)
            setContentOffset(Vec2(0.0f, 0.0f));
        else
            setContentOffset(Vec2(0.0f, minContainerOffset().y));
        _oldDirection = _direction;
    }
}

Vec2 TableView::offsetFromIndexRaw(ssize_t index) {
    const float p = _vCellsPositions[static_cast<size_t>(index)];
    return _direction == Direction::HORIZONTAL ? Vec2(p, 0.0f) : Vec2(0.0f, p);
}

Vec2 TableView::offsetFromIndex(ssize_t index) {
    Vec2 offset = offsetFromIndexRaw(index);
    if (_vordering == VerticalFillOrder::TOP_DOWN) {
        const Size cellSize = _dataSource->tableCellSizeForIndex(this, index);
        // Positions count from the first cell, but y grows upward, so the result is the cell's
        // bottom edge. With content height 150, a cell starting at 40 with height 60 lands at 150
        // - 40 - 60 = 50.
        offset.y = _container->getContentSize().height - offset.y - cellSize.height;
    }
    return offset;
}

// Binary search over the start positions. With 0, 40, 100, 150, a search for 120 tries cell 1 (40
// to 100), moves right and returns 2. Both ends count as inside, so 100 returns cell 1, which is
// tried first.
ssize_t TableView::indexFromOffsetRaw(Vec2 offset) {
    ssize_t low = 0, high = cellCount() - 1;
    const float search = _direction == Direction::HORIZONTAL ? offset.x : offset.y;
    while (high >= low) {
        const ssize_t index = low + (high - low) / 2;
        const float start = _vCellsPositions[static_cast<size_t>(index)];
        const float end = _vCellsPositions[static_cast<size_t>(index + 1)];
        if (search >= start && search <= end) return index;
        if (search < start)
            high = index - 1;
        else
            low = index + 1;
    }
    // Before the first cell low stays 0 and the answer is 0; past the last cell low equals the
    // count and the answer is CC_INVALID_INDEX.
    return low <= 0 ? 0 : CC_INVALID_INDEX;
}

ssize_t TableView::indexFromOffset(Vec2 offset) {
    const ssize_t maxIdx = cellCount() - 1;
    if (_vordering == VerticalFillOrder::TOP_DOWN) offset.y = _container->getContentSize().height - offset.y;
    ssize_t index = indexFromOffsetRaw(offset);
    if (index != CC_INVALID_INDEX) {
        index = std::max<ssize_t>(0, index);
        // Catches the empty table, where the raw search returns 0 and maxIdx is -1.
        if (index > maxIdx) index = CC_INVALID_INDEX;
    }
    return index;
}

// ---- cells --------------------------------------------------------------------------------------

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    // The delegate is told while the cell still has its index and parent.
    if (_tableViewDelegate) _tableViewDelegate->tableCellWillRecycle(this, cell);
    // A cell that leaves the table during a touch must not be reported as tapped later.
    if (cell == _touchedCell) _touchedCell = nullptr;
    auto it = std::find(_cellsUsed.begin(), _cellsUsed.end(), cell);
    if (it == _cellsUsed.end()) return;
    _cellsUsed.erase(it);
    _cellsFreed.push_back(cell);  // keeps the reference _cellsUsed held
    // This has to run before reset(), which overwrites the index.
    _indices.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == _container) _container->removeChild(cell, true);
}

void TableView::setIndexForCell(ssize_t index, TableViewCell* cell) {
    // With this anchor the position is the cell's lower left corner, which is what
    // offsetFromIndex() returns.
    cell->setAnchorPoint(Vec2(0.0f, 0.0f));
    cell->setPosition(offsetFromIndex(index));
    cell->setIdx(index);
}

void TableView::addCellIfNecessary(TableViewCell* cell) {
    if (cell->getParent() != _container) _container->addChild(cell);
    // This reference belongs to _cellsUsed. It is taken before the free list's one is released, so
    // the count cannot reach zero in between.
    cell->retain();
    // A dequeued cell may still sit in the free list when the data source kept its own pointer.
    auto freed = std::find(_cellsFreed.begin(), _cellsFreed.end(), cell);
    if (freed != _cellsFreed.end()) {
        _cellsFreed.erase(freed);
        cell->release();
    }
    // Keeps the list sorted by index; scrollViewDidScroll() relies on its front and back being the
    // lowest and highest.
    auto pos = std::upper_bound(_cellsUsed.begin(), _cellsUsed.end(), cell,
                                [](const TableViewCell* a, const TableViewCell* b) { return a->getIdx() < b->getIdx(); });
    _cellsUsed.insert(pos, cell);
    _indices.insert(cell->getIdx());
}

void TableView::scrollViewDidScroll(ScrollView*) {
    const ssize_t count = cellCount();
    if (count == 0) return;
    if (_tableViewDelegate) _tableViewDelegate->scrollViewDidScroll(this);

    const ssize_t maxIdx = std::max<ssize_t>(count - 1, 0);
    // The negated container offset is the view's lower left corner in the content. TOP_DOWN starts
    // from the top edge instead, where the lower indices are. With heights 40, 60, 50, a view of
    // 60 and offset -90 at scale 1, the top edge 150 gives index 0 and the bottom edge 90 gives
    // index 1.
    Vec2 offset = getContentOffset() * -1.0f;
    if (_vordering == VerticalFillOrder::TOP_DOWN) offset.y += _viewSize.height / _container->getScaleY();
    ssize_t startIdx = indexFromOffset(offset);
    // An invalid index here means the edge lies past the last cell, so the last one is used.
    if (startIdx == CC_INVALID_INDEX) startIdx = count - 1;
    if (_vordering == VerticalFillOrder::TOP_DOWN)
        offset.y -= _viewSize.height / _container->getScaleY();
    else
        offset.y += _viewSize.height / _container->getScaleY();
    offset.x += _viewSize.width / _container->getScaleX();
    ssize_t endIdx = indexFromOffset(offset);
    if (endIdx == CC_INVALID_INDEX) endIdx = count - 1;

    while (!_cellsUsed.empty() && _cellsUsed.front()->getIdx() < startIdx) moveCellOutOfSight(_cellsUsed.front());
    while (!_cellsUsed.empty() && _cellsUsed.back()->getIdx() <= maxIdx && _cellsUsed.back()->getIdx() > endIdx)
        moveCellOutOfSight(_cellsUsed.back());

    for (ssize_t i = startIdx; i <= endIdx; ++i) {
        // Cells that stay in view are left alone, so the data source is asked just for those that
        // are missing.
        if (_indices.count(i)) continue;
        updateCellAtIndex(i);
    }
}

// ---- touch --------------------------------------------------------------------------------------

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    // A hidden ancestor also hides the table, though the table's own flag is still set.
    for (Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    const bool claimed = ScrollView::onTouchBegan(touch, event);
    if (claimed && _touch == touch) {
        // Container space is the content space that indexFromOffset() expects, so scroll and zoom
        // are already accounted for.
        const Vec2 point = _container->convertTouchToNodeSpace(touch);
        const ssize_t index = cellCount() > 0 ? indexFromOffset(point) : CC_INVALID_INDEX;
        _touchedCell = index == CC_INVALID_INDEX ? nullptr : cellAtIndex(index);
        if (_touchedCell && _tableViewDelegate) _tableViewDelegate->tableCellHighlight(this, _touchedCell);
    }
    return claimed;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Once the touch scrolls it is no longer a tap; clearing the cell keeps onTouchEnded() from
    // reporting one.
    if (_touchedCell && isTouchMoved()) {
        if (_tableViewDelegate) _tableViewDelegate->tableCellUnhighlight(this, _touchedCell);
        _touchedCell = nullptr;
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    if (!isVisible()) return;
    // A delegate may drop the last outside reference to the table, which must live until the base
    // class call below has returned.
    retain();
    if (_touchedCell && touch == _touch) {
        TableViewCell* cell = _touchedCell;
        _touchedCell = nullptr;
        Rect bb = getBoundingBox();
        // The bounding box is in the parent's space, the touch location in world space.
        bb.origin = _parent->convertToWorldSpace(bb.origin);
        if (bb.containsPoint(touch->getLocation()) && _tableViewDelegate) {
            // The first callback may reload the table and lose the cell, which the second still
            // needs.
            cell->retain();
            _tableViewDelegate->tableCellUnhighlight(this, cell);
            _tableViewDelegate->tableCellTouched(this, cell);
            cell->release();
        }
    }
    ScrollView::onTouchEnded(touch, event);
    release();
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    // A cancelled touch ends the highlight without reporting a tap.
    if (_touchedCell) {
        if (_tableViewDelegate) _tableViewDelegate->tableCellUnhighlight(this, _touchedCell);
        _touchedCell = nullptr;
    }
}

}  // namespace extension
}  // namespace cocos2d
