/*
 * Turns one touch at a time into selection and activation of an item, and lays the items out in a
 * column or a row. Every create path ends in initWithArray, which adds the items and registers the
 * touch listener. onTouchBegan claims a touch and moves _state to TRACKING_TOUCH, onTouchMoved
 * shifts the selection to the item under the finger, and ending or cancelling goes back to
 * WAITING. _selectedItem holds no reference of its own, so the removal methods and onExit clear
 * it.
 */
#include "2d/Menu.h"

#include <cstdarg>

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"

namespace cocos2d {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(MenuItem* item, ...) {
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // The loop ends at the first null pointer; without one, va_arg would read past the arguments.
    // A null first item gives an empty menu.
    for (MenuItem* i = item; i; i = va_arg(args, MenuItem*)) items.push_back(i);
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new (std::nothrow) Menu();
    if (menu && menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    _enabled = true;
    const Size winSize = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(winSize);
    setPosition(winSize.width / 2, winSize.height / 2);

    int z = 0;
    // z counts up from 0, so a later item lies above an earlier one where they overlap.
    for (MenuItem* item : items) addChild(item, z++);

    _selectedItem = nullptr;
    _state = State::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    // The listener is bound to this node, so onExit pauses it, onEnter resumes it and ~Node
    // removes it. The lambdas rely on that, as they hold a bare this.
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child == _selectedItem) {
        _selectedItem = nullptr;
        _state = State::WAITING;
    }
    Node::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    _selectedItem = nullptr;
    _state = State::WAITING;
    Node::removeAllChildrenWithCleanup(cleanup);
}

void Menu::onExit() {
    if (_state == State::TRACKING_TOUCH) {
        if (_selectedItem) {
            _selectedItem->unselected();
            _selectedItem = nullptr;
        }
        _state = State::WAITING;
    }
    Node::onExit();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is turned away while one touch is being tracked.
    if (_state != State::WAITING || !_visible || !_enabled) return false;
    // _visible covers this node alone, so a hidden ancestor has to be looked for up the parent
    // chain.
    for (Node* n = _parent; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    _selectedItem = getItemForTouch(touch);
    if (!_selectedItem) return false;
    _state = State::TRACKING_TOUCH;
    _selectedItem->selected();
    return true;
}

void Menu::onTouchEnded(Touch*, Event*) {
    // The item's callback may release the menu (a scene change, a removal).
    retain();
    // The state is reset before activate, so a callback finds the menu ready for another touch.
    MenuItem* item = _selectedItem;
    _selectedItem = nullptr;
    _state = State::WAITING;
    if (item) {
        item->retain();
        item->unselected();
        item->activate();
        item->release();
    }
    release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    retain();
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = nullptr;
    _state = State::WAITING;
    release();
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    MenuItem* current = getItemForTouch(touch);
    // Off the items, current is null and the selection is dropped, but tracking goes on: the
    // finger can slide back onto an item, and lifting it outside activates nothing.
    if (current == _selectedItem) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = current;
    if (_selectedItem) _selectedItem->selected();
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    const Vec2 location = touch->getLocation();
    // Sorted children run in draw order, so the reverse walk meets the top-most item first.
    sortAllChildren();
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(location);
        Rect r = item->rect();
        // rect() is in the parent's space while local is in the item's own, so only the size of
        // the box is kept.
        r.origin = Vec2::ZERO;
        if (r.containsPoint(local)) return item;
    }
    return nullptr;
}

// ---- alignment ----------------------------------------------------------------------------------

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(DEFAULT_PADDING); }

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at -padding cancels the one gap too many that the loop adds. Heights 20 and 30 with
    // padding 5 give 55, so y starts at 27.5 and the centres land at 17.5 and -12.5.
    float height = -padding;
    for (Node* child : _children) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* child : _children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0.0f, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(DEFAULT_PADDING); }

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* child : _children) width += child->getContentSize().width * child->getScaleX() + padding;
    // Widths 40 and 60 with padding 5 total 105, so x starts at -52.5 and the centres land at
    // -32.5 and 22.5.
    float x = -width / 2.0f;
    for (Node* child : _children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0.0f);
        x += w + padding;
    }
}

}  // namespace cocos2d
