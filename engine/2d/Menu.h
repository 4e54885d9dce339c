#pragma once

#include <vector>

#include "2d/MenuItem.h"
#include "2d/Node.h"

namespace cocos2d {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// A node holding MenuItems that makes them tappable. It listens with a one-by-one, swallowing touch
// listener at scene-graph priority: a touch that starts on an enabled, visible item is claimed
// (and reaches no other listener), the item under the finger is shown selected, and the item under
// the finger when the touch ends is activated. Colour and opacity cascade to the items.
//
// By default the menu fills the window and sits at its centre with its anchor ignored, so items
// placed at (0, 0) appear in the middle of the screen.
class Menu : public Node {
public:
    static const int DEFAULT_PADDING = 5;

    static Menu* create();
    // Items up to a null terminator: Menu::create(a, b, nullptr).
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool value) { _enabled = value; }

    using Node::removeChild;
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void onExit() override;

    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);

protected:
    Menu() = default;
    ~Menu() override = default;

    // The top-most enabled, visible item under the touch.
    MenuItem* getItemForTouch(Touch* touch);

    enum class State { WAITING, TRACKING_TOUCH };

    bool _enabled = false;
    State _state = State::WAITING;
    MenuItem* _selectedItem = nullptr;
};

}  // namespace cocos2d
