#pragma once

#include <functional>
#include <vector>

#include "ui/UIScrollView.h"

namespace cocos2d {
namespace ui {

// A scroll view whose items are laid out in a row (HORIZONTAL) or a column (VERTICAL): the first
// item with no margin, each next one after `itemsMargin`. Across the direction, the gravity aligns
// the items: LEFT/RIGHT/CENTER_HORIZONTAL for a vertical list, TOP/BOTTOM/CENTER_VERTICAL for a
// horizontal one; any other gravity leaves a horizontal list's items top-aligned and a vertical
// list's items left-aligned.
//
// Inner container size: when the items change (pushed, inserted, removed, margin, gravity,
// direction) the next layout sets the inner container to fit them (the sum of the item sizes and
// margins, and the list's own size across), replacing a size set by hand before that layout. A size
// set by hand after the layout stays until the items change again. The layout runs before drawing
// and before any jump, so a jump right after filling the list measures the laid-out items.
//
// Events (the list form of addEventListener): ON_SELECTED_ITEM_START when a touch begins on a
// touch-enabled widget inside an item, ON_SELECTED_ITEM_END when that touch ends on it without
// having scrolled the list (a tap).
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using ccListViewCallback = std::function<void(Ref*, EventType)>;

    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, ssize_t index);
    void removeLastItem();
    void removeItem(ssize_t index);
    void removeAllItems();
    Widget* getItem(ssize_t index) const;
    const std::vector<Widget*>& getItems() const { return _items; }
    ssize_t getIndex(Widget* item) const;

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }

    void setDirection(Direction dir) override;

    void addEventListener(const ccListViewCallback& callback) { _listViewEventCallback = callback; }
    using ScrollView::addEventListener;

    ssize_t getCurSelectedIndex() const { return _curSelectedIndex; }

    // Lays the items out now (otherwise done before the next drawing).
    void refreshView() { forceDoLayout(); }
    void doLayout() override;
    void requestDoLayout() override;

    using ScrollView::removeChild;
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

protected:
    ListView() = default;
    ~ListView() override;

    void remedyLayoutParameter(Widget* item);
    void updateInnerContainerSize();
    void selectedItemEvent(TouchEventType event);

    std::vector<Widget*> _items;  // retained
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    float _itemsMargin = 0.0f;
    ssize_t _curSelectedIndex = -1;
    bool _itemsDirty = true;
    ccListViewCallback _listViewEventCallback;
};

}  // namespace ui
}  // namespace cocos2d
