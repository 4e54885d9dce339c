/*
 * Keeps an ordered list of retained item widgets that are also children of the scroll view's inner
 * container, whose linear layout places them. Changes to the items, gravity, margin or direction
 * raise a dirty flag through requestDoLayout(); the next doLayout() renews the items' z order and
 * layout parameters, sizes the container to fit and lays it out. List and container must agree on
 * who is a member, so removals update both. Touches handed up from a widget inside an item set the
 * selected index and may raise the selection events.
 */
#include "ui/UIListView.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

ListView* ListView::create() {
    auto* view = new (std::nothrow) ListView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ListView::~ListView() {
    for (Widget* item : _items) item->release();
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    // Must follow ScrollView::init(), which creates the inner container that setDirection()
    // dereferences.
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::setDirection(Direction dir) {
    switch (dir) {
        case Direction::VERTICAL:
            _innerContainer->setLayoutType(Layout::Type::VERTICAL);
            break;
        case Direction::HORIZONTAL:
            _innerContainer->setLayoutType(Layout::Type::HORIZONTAL);
            break;
        // NONE leaves the container's layout type as it was.
        case Direction::NONE:
            break;
        case Direction::BOTH:
            // A list runs one way only.
            return;
    }
    ScrollView::setDirection(dir);
    requestDoLayout();
}

void ListView::requestDoLayout() {
    // _itemsDirty makes doLayout() renew the items too; without it only the base layout would be
    // redone.
    _itemsDirty = true;
    Layout::requestDoLayout();
}

void ListView::setGravity(Gravity gravity) {
    if (_gravity == gravity) return;
    _gravity = gravity;
    requestDoLayout();
}

void ListView::setItemsMargin(float margin) {
    if (_itemsMargin == margin) return;
    _itemsMargin = margin;
    requestDoLayout();
}

// ---- items --------------------------------------------------------------------------------------

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<ssize_t>(_items.size())); }

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item) return;
    // An index out of range moves to the nearest end: with 3 items, -1 becomes 0 and 9 becomes 3,
    // which appends.
    index = std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(_items.size()));
    item->retain();
    // The item has to be in _items before remedyLayoutParameter() runs, because that looks up its
    // index to choose the margin.
    _items.insert(_items.begin() + index, item);
    remedyLayoutParameter(item);
    addChild(item);
    requestDoLayout();
}

void ListView::removeItem(ssize_t index) {
    if (Widget* item = getItem(index)) removeChild(item, true);
}

// On an empty list this asks for index -1, for which getItem() returns null, so nothing happens.
void ListView::removeLastItem() { removeItem(static_cast<ssize_t>(_items.size()) - 1); }

void ListView::removeAllItems() { removeAllChildrenWithCleanup(true); }

Widget* ListView::getItem(ssize_t index) const {
    if (index < 0 || index >= static_cast<ssize_t>(_items.size())) return nullptr;
    return _items[static_cast<size_t>(index)];
}

ssize_t ListView::getIndex(Widget* item) const {
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : static_cast<ssize_t>(it - _items.begin());
}

void ListView::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_items.begin(), _items.end(), child);
    if (it != _items.end()) {
        const ssize_t index = it - _items.begin();
        // Keeps the selection on the same item: with index 3 selected, removing item 1 makes it 2,
        // while removing item 3 itself makes it -1.
        if (_curSelectedIndex == index)
            _curSelectedIndex = -1;
        else if (_curSelectedIndex > index)
            --_curSelectedIndex;
        _items.erase(it);
        child->retain();
        ScrollView::removeChild(child, cleanup);
        child->release();
        child->release();  // the list's own reference
    } else {
        ScrollView::removeChild(child, cleanup);
    }
    requestDoLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    // The list's references go only after the container has let go of its children, so the
    // pointers in _items are still valid here.
    for (Widget* item : _items) item->release();
    _items.clear();
    _curSelectedIndex = -1;
    requestDoLayout();
}

// ---- layout -------------------------------------------------------------------------------------

void ListView::remedyLayoutParameter(Widget* item) {
    // The cast gives null both for an item with no parameter and for one with another kind; either
    // way a new linear parameter is set at the end. An existing linear one is edited in place, so
    // a vertical or horizontal list overwrites a margin set on the item by hand.
    auto* parameter = dynamic_cast<LinearLayoutParameter*>(item->getLayoutParameter());
    const bool existed = parameter != nullptr;
    if (!parameter) parameter = LinearLayoutParameter::create();
    const bool first = getIndex(item) == 0;
    using LG = LinearLayoutParameter::LinearGravity;
    if (_direction == Direction::VERTICAL) {
        switch (_gravity) {
            case Gravity::LEFT:
                parameter->setGravity(LG::LEFT);
                break;
            case Gravity::RIGHT:
                parameter->setGravity(LG::RIGHT);
                break;
            case Gravity::CENTER_HORIZONTAL:
                parameter->setGravity(LG::CENTER_HORIZONTAL);
                break;
            // A gravity meant for the other direction leaves the parameter's own gravity
            // untouched.
            default:
                break;
        }
        // The gap belongs to the later item of each pair, so n items have n - 1 gaps, the number
        // updateInnerContainerSize() adds up.
        parameter->setMargin(first ? Margin::ZERO : Margin(0.0f, _itemsMargin, 0.0f, 0.0f));
    } else if (_direction == Direction::HORIZONTAL) {
        switch (_gravity) {
            case Gravity::TOP:
                parameter->setGravity(LG::TOP);
                break;
            case Gravity::BOTTOM:
                parameter->setGravity(LG::BOTTOM);
                break;
            case Gravity::CENTER_VERTICAL:
                parameter->setGravity(LG::CENTER_VERTICAL);
                break;
            default:
                break;
        }
        parameter->setMargin(first ? Margin::ZERO : Margin(_itemsMargin, 0.0f, 0.0f, 0.0f));
    }
    if (!existed) item->setLayoutParameter(parameter);
}

void ListView::updateInnerContainerSize() {
    // Handled apart because size() - 1 is unsigned and would wrap to a huge number for an empty
    // list.
    if (_items.empty()) {
        setInnerContainerSize(_contentSize);
        return;
    }
    // Three items 40 high with a margin of 10 give 2 * 10 + 3 * 40 = 140. setInnerContainerSize()
    // then raises that to the list's own height if the list is taller.
    const float margins = static_cast<float>(_items.size() - 1) * _itemsMargin;
    if (_direction == Direction::HORIZONTAL) {
        float width = margins;
        for (Widget* item : _items) width += item->getContentSize().width;
        setInnerContainerSize(Size(width, _contentSize.height));
    } else if (_direction == Direction::VERTICAL) {
        float height = margins;
        for (Widget* item : _items) height += item->getContentSize().height;
        setInnerContainerSize(Size(_contentSize.width, height));
    }
}

void ListView::doLayout() {
    Layout::doLayout();
    // Leaving here when no item changed is what lets a container size set by hand survive later
    // layouts.
    if (!_itemsDirty) return;
    for (size_t i = 0; i < _items.size(); ++i) {
        // Ties the order among the container's children to the index, so an item inserted in the
        // middle is not ordered by when it was added. A z order given to the item elsewhere is
        // replaced.
        _items[i]->setLocalZOrder(static_cast<int>(i));
        remedyLayoutParameter(_items[i]);
    }
    updateInnerContainerSize();
    _innerContainer->forceDoLayout();
    _itemsDirty = false;
}

// ---- selection ----------------------------------------------------------------------------------

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // The callbacks run below may drop the last outside reference to the list, and members are
    // still read afterwards.
    retain();
    ScrollView::interceptTouchEvent(event, sender, touch);
    if (_touchEnabled && event != TouchEventType::MOVED) {
        // The sender may be nested deep inside an item, so climb until the widget directly under
        // the container is found. A child that was added without being an item gives index -1.
        for (Widget* w = sender; w; w = dynamic_cast<Widget*>(w->getParent())) {
            if (w->getParent() == _innerContainer) {
                _curSelectedIndex = getIndex(w);
                break;
            }
        }
        // A drag cleared the sender's highlight: then no item was selected.
        if (sender->isHighlighted()) selectedItemEvent(event);
    }
    release();
}

void ListView::selectedItemEvent(TouchEventType event) {
    if (!_listViewEventCallback) return;
    // MOVED is filtered out by the caller, so END stands for both ENDED and CANCELED.
    _listViewEventCallback(this, event == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START
                                                                : EventType::ON_SELECTED_ITEM_END);
}

}  // namespace ui
}  // namespace cocos2d
