// ui widgets: list layout with margins and gravity, inner container size, jumps, list and scroll
// events around taps and drags, linear layouts, widget touch rules; and, in the offscreen view,
// scissor clipping, image views and loading bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EventTestSupport.h"
#include "RenderTestSupport.h"
#include "ui/CocosGUI.h"

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// A layout's anchor is (0, 0), so the positions expected in the tests are the bottom-left corners
// of these boxes.
Layout* box(float w, float h) {
    auto* layout = Layout::create();
    layout->setContentSize(Size(w, h));
    return layout;
}

// Runs widgets in a live scene and turns design points into pointer events. The helpers differ in
// whether frames pass: tap runs none, drag runs one after each step, and settle runs them until
// the scrolling ends.
class UiTouchTest : public RunningSceneTest {
protected:
    // Touch phases at design points (origin bottom-left); the view has two pixels per point.
    void press(Vec2 p) { view->simulatePointer(GLView::POINTER_PRESSED, 1, p.x * 2, (320 - p.y) * 2); }
    // Pixels have y downwards, hence the flip: the point (40, 80) becomes pixel (80, 480).
    void move(Vec2 p) { view->simulatePointer(GLView::POINTER_MOVED, 1, p.x * 2, (320 - p.y) * 2); }
    void lift(Vec2 p) { view->simulatePointer(GLView::POINTER_RELEASED, 1, p.x * 2, (320 - p.y) * 2); }
    // No move and no frame lie between the two phases, so listeners see began directly followed by
    // ended.
    void tap(Vec2 p) {
        press(p);
        lift(p);
    }
    // A drag in equal steps, one frame apart.
    void drag(Vec2 from, Vec2 to, int steps = 8) {
        press(from);
        director->mainLoop();
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / steps));
            director->mainLoop();
        }
        // No frame follows the lift, so a test can read the position at the moment of release and
        // call settle afterwards.
        lift(to);
    }
    void settle(ScrollView* view) {
        // The limit of 600 frames turns a scroll that never ends into a failure instead of a hang.
        for (int i = 0; i < 600 && view->isAutoScrolling(); ++i) director->mainLoop();
        // A fatal check in a helper leaves only the helper; the calling test runs on.
        ASSERT_FALSE(view->isAutoScrolling());
    }

    // A 200 x 100 horizontal list at (0, 0) with three items of widths 80, 90 and 100, margin 10.
    ListView* makeStrip(bool bounce) {
        auto* list = ListView::create();
        list->setClippingEnabled(false);
        list->setDirection(ScrollView::Direction::HORIZONTAL);
        list->setTouchEnabled(true);
        list->setBounceEnabled(bounce);
        list->setScrollBarEnabled(false);
        // The number 2 is CENTER_HORIZONTAL, which says nothing about the vertical placement in a
        // horizontal list, so the items end up aligned to the top.
        list->setGravity(static_cast<ListView::Gravity>(2));
        list->setContentSize(Size(200, 100));
        list->setItemsMargin(10);
        // Three different heights, so that top alignment gives each item its own y.
        const Size sizes[] = {{80, 40}, {90, 80}, {100, 30}};
        for (const Size& s : sizes) list->pushBackCustomItem(box(s.width, s.height));
        return list;
    }
};

// Follows a list through layout, removal and insertion. The inner size is the sum of the items and
// the margins between them, at least the view's size, and a size set by hand lasts until the next
// change of items.
TEST_F(UiTouchTest, HorizontalListLaysItemsOutLeftToRightTopAligned) {
    ListView* list = makeStrip(true);
    EXPECT_EQ(list->getGravity(), ListView::Gravity::CENTER_HORIZONTAL);
    // Set by hand before the first layout: the layout's own size replaces it.
    list->setInnerContainerSize(Size(500, 100));
    scene->addChild(list);
    director->mainLoop();

    // x adds up widths and margins: 0, 80 + 10 = 90, 90 + 90 + 10 = 190. y is 100 minus the item's
    // height: 60, 20 and 70.
    const std::vector<Vec2> expected = {{0, 60}, {90, 20}, {190, 70}};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list->getItem(i)->getPosition(), expected[i]) << i;
    // 190 + 100 = 290: no margin follows the last item.
    EXPECT_EQ(list->getInnerContainerSize(), Size(290, 100));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));

    // Set by hand after the layout: kept until the items change.
    list->setInnerContainerSize(Size(400, 100));
    director->mainLoop();
    EXPECT_EQ(list->getInnerContainerSize(), Size(400, 100));
    list->removeLastItem();
    director->mainLoop();
    EXPECT_EQ(list->getItems().size(), 2u);
    // 80 + 10 + 90 = 180, never smaller than the view.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 100));
    // The new item pushes the others right by 30 + 10 = 40, and the total becomes 40 + 80 + 10 +
    // 90 = 220, now wider than the view.
    list->insertCustomItem(box(30, 30), 0);
    director->mainLoop();
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 70));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(40, 60));
    EXPECT_EQ(list->getInnerContainerSize(), Size(220, 100));
}

// An item that counts its draws and keeps the transform it was drawn with.
class CountingItem : public Layout {
public:
    CREATE_FUNC(CountingItem);
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override {
        ++draws;
        // Kept so that the test can compare the position used for drawing with the node's own
        // world transform.
        drawnWith = transform;
        Layout::draw(renderer, transform, flags);
    }
    int draws = 0;
    Mat4 drawnWith;
};

// A clipping list visits only the items it can show (with half a view to spare each side); an item
// that scrolls in is drawn where it stands. A list that does not clip visits all of them.
TEST_F(UiTouchTest, ClippingListDrawsOnlyTheItemsNearItsView) {
    auto* list = ListView::create();
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->setScrollBarEnabled(false);
    list->setContentSize(Size(200, 100));
    std::vector<CountingItem*> items;
    for (int i = 0; i < 40; ++i) {
        items.push_back(CountingItem::create());
        items.back()->setContentSize(Size(70, 50));
        list->pushBackCustomItem(items.back());
    }
    scene->addChild(list);
    director->mainLoop();
    director->mainLoop();
    // Returns the items drawn since the previous call and sets their counters back to zero, so
    // each call covers the frames in between, and skipping one mixes two periods.
    auto drawnNow = [&] {
        std::vector<int> drawn;
        for (int i = 0; i < 40; ++i) {
            if (items[i]->draws > 0) drawn.push_back(i);
            items[i]->draws = 0;
        }
        return drawn;
    };
    // The view spans 0..200 and 100 more each side: items 0..4 (item 5 starts at 350).
    EXPECT_EQ(drawnNow(), (std::vector<int>{0, 1, 2, 3, 4}));

    list->jumpToPercentHorizontal(50);  // the container at -1300: 1200..1600 with the spare
    director->mainLoop();
    // Item 16 ends at 1190, before the range; item 17 ends at 1260 and item 22 starts at 1540, so
    // both reach into it.
    EXPECT_EQ(drawnNow(), (std::vector<int>{17, 18, 19, 20, 21, 22}));
    // Another frame at the same offset: the transforms compared below come from a list at rest.
    director->mainLoop();
    // Both edge items and one from the middle. Elements 12 and 13 of the matrix are the x and y
    // translation.
    for (int i : {17, 19, 22}) {
        const Mat4 world = items[i]->getNodeToWorldTransform();
        EXPECT_FLOAT_EQ(items[i]->drawnWith.m[12], world.m[12]) << i;
        EXPECT_FLOAT_EQ(items[i]->drawnWith.m[13], world.m[13]) << i;
    }
    // Throws away the counts of the clipped frames, so the next call sees only the frame without
    // clipping.
    drawnNow();

    list->setClippingEnabled(false);
    director->mainLoop();
    EXPECT_EQ(drawnNow().size(), 40u);
}

// Gravity acts across the scroll direction only. One that names the scroll axis falls back to the
// start side: top in a horizontal list, left in a vertical one.
TEST_F(UiTouchTest, ListGravityAlignsItemsAcrossTheDirection) {
    struct Case {
        ScrollView::Direction direction;
        ListView::Gravity gravity;
        Vec2 first, second;
    };
    using D = ScrollView::Direction;
    using G = ListView::Gravity;
    // Items 80 x 40 in a 200 x 100 list, margin 10.
    const std::vector<Case> cases = {
        {D::HORIZONTAL, G::TOP, {0, 60}, {90, 60}},
        {D::HORIZONTAL, G::BOTTOM, {0, 0}, {90, 0}},
        {D::HORIZONTAL, G::CENTER_VERTICAL, {0, 30}, {90, 30}},
        {D::HORIZONTAL, G::LEFT, {0, 60}, {90, 60}},
        {D::VERTICAL, G::LEFT, {0, 60}, {0, 10}},
        {D::VERTICAL, G::RIGHT, {120, 60}, {120, 10}},
        {D::VERTICAL, G::CENTER_HORIZONTAL, {60, 60}, {60, 10}},
        {D::VERTICAL, G::BOTTOM, {0, 60}, {0, 10}},
    };
    // Across a horizontal list y is 100 - 40 = 60, the middle 30, or 0. In a vertical list the
    // items stand at y = 60 and 60 - 10 - 40 = 10, with x at 0, (200 - 80) / 2 = 60, or 200 - 80 =
    // 120.
    for (const Case& c : cases) {
        auto* list = ListView::create();
        list->setDirection(c.direction);
        list->setGravity(c.gravity);
        list->setContentSize(Size(200, 100));
        list->setItemsMargin(10);
        list->pushBackCustomItem(box(80, 40));
        list->pushBackCustomItem(box(80, 40));
        scene->addChild(list);
        director->mainLoop();
        EXPECT_EQ(list->getItem(0)->getPosition(), c.first) << static_cast<int>(c.gravity);
        EXPECT_EQ(list->getItem(1)->getPosition(), c.second) << static_cast<int>(c.gravity);
        // Taken out so that the next case has the scene to itself.
        list->removeFromParent();
    }
}

// A jump puts the container at minus the percentage of the scroll range, even outside 0 to 100.
// Only a list with bounce returns to its bounds afterwards.
TEST_F(UiTouchTest, JumpsMeasureTheLaidOutItemsAndAreNotClamped) {
    struct Case {
        float percent;
        bool bounce;
        // "jumped" is the position right after the call, "settled" the one after scrolling has
        // come to rest.
        float jumped, settled;
    };
    // Scroll range: 290 - 200 = 90.
    const std::vector<Case> cases = {
        {0, true, 0, 0}, {50, true, -45, -45}, {100, false, -90, -90}, {-15, true, 13.5f, 0}, {-15, false, 13.5f, 13.5f},
    };
    for (const Case& c : cases) {
        ListView* list = makeStrip(c.bounce);
        scene->addChild(list);
        // Jump straight after filling, before any frame has laid the items out.
        list->jumpToPercentHorizontal(c.percent);
        // Right already without a frame: the jump has to lay out the waiting items itself, or it
        // would measure a range that lacks them.
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, c.jumped) << c.percent;
        director->mainLoop();
        // The first frame's layout keeps the jump (a spring-back has only just begun).
        EXPECT_NEAR(list->getInnerContainerPosition().x, c.jumped, 2.0f) << c.percent;
        settle(list);
        EXPECT_NEAR(list->getInnerContainerPosition().x, c.settled, 1e-3) << c.percent;
        list->removeFromParent();
    }

    // Vertical: 0 % shows the top, 100 % the bottom.
    auto* view = ScrollView::create();
    view->setContentSize(Size(100, 100));
    view->setInnerContainerSize(Size(100, 300));
    // The container is 200 higher than the view, so its y runs from -200 with the top in view to 0
    // with the bottom in view.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
    view->jumpToPercentVertical(100);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->jumpToPercentVertical(25);
    // A quarter of the way from -200 to 0.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -150));
}

// A touch-enabled "button" (60 x 30 at (10, 5)) inside the first item of a strip.
struct StripWithButton {
    ListView* list;
    Layout* button;
    std::vector<int> buttonEvents, listEvents, scrollEvents;
    int clicks = 0;
};

// A tap serves both sides: the button gets its click, and the list selects the item that contains
// the button, without a scroll starting.
TEST_F(UiTouchTest, TapOnAButtonInAnItemSelectsTheItem) {
    StripWithButton s;
    s.list = makeStrip(true);
    s.button = box(60, 30);
    s.button->setPosition(Vec2(10, 5));
    s.button->setTouchEnabled(true);
    // Item 0 stands at (0, 60), so the button covers x 10 to 70 and y 65 to 95 of the screen.
    s.list->getItem(0)->addChild(s.button);
    s.button->addTouchEventListener([&](Ref* sender, Widget::TouchEventType t) {
        EXPECT_EQ(sender, s.button);
        s.buttonEvents.push_back(static_cast<int>(t));
    });
    s.button->addClickEventListener([&](Ref*) { ++s.clicks; });
    // addEventListener is overloaded, and the event type in the lambda's parameters decides which
    // one is meant: selection events here, scroll events in the next call.
    s.list->addEventListener([&](Ref*, ListView::EventType t) { s.listEvents.push_back(static_cast<int>(t)); });
    s.list->addEventListener([&](Ref*, ScrollView::EventType t) {
        // Other scroll events are left out, so the record shows just the begin and end of each
        // scroll.
        if (t == ScrollView::EventType::SCROLLING_BEGAN || t == ScrollView::EventType::SCROLLING_ENDED)
            s.scrollEvents.push_back(static_cast<int>(t));
    });
    scene->addChild(s.list);
    director->mainLoop();

    tap(Vec2(40, 80));  // the button's centre
    // 0 is began and 2 ended; a tap sends no move, so 1 is absent.
    EXPECT_EQ(s.buttonEvents, (std::vector<int>{0, 2}));
    EXPECT_EQ(s.clicks, 1);
    // 0 is the start of the selection and 1 its end.
    EXPECT_EQ(s.listEvents, (std::vector<int>{0, 1}));
    EXPECT_EQ(s.list->getCurSelectedIndex(), 0);
    EXPECT_TRUE(s.scrollEvents.empty());
    EXPECT_EQ(s.list->getInnerContainerPosition(), Vec2(0, 0));

    // A small wobble under the slop is still a tap.
    s.buttonEvents.clear();
    s.listEvents.clear();
    press(Vec2(40, 80));
    // Four points: the button reports the move, but the list does not take over the touch.
    move(Vec2(44, 80));
    lift(Vec2(44, 80));
    EXPECT_EQ(s.buttonEvents, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.listEvents, (std::vector<int>{0, 1}));
    EXPECT_TRUE(s.scrollEvents.empty());
}

// Once the finger goes far enough, the list takes the touch from the button: the button sees a
// cancel instead of an end, so there is no click and the selection is not completed.
TEST_F(UiTouchTest, DragStartedOnAButtonScrollsTheListInstead) {
    StripWithButton s;
    s.list = makeStrip(true);
    s.button = box(60, 30);
    s.button->setPosition(Vec2(10, 5));
    s.button->setTouchEnabled(true);
    s.list->getItem(0)->addChild(s.button);
    s.button->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { s.buttonEvents.push_back(static_cast<int>(t)); });
    s.button->addClickEventListener([&](Ref*) { ++s.clicks; });
    s.list->addEventListener([&](Ref*, ListView::EventType t) { s.listEvents.push_back(static_cast<int>(t)); });
    s.list->addEventListener([&](Ref*, ScrollView::EventType t) {
        if (t == ScrollView::EventType::SCROLLING_BEGAN || t == ScrollView::EventType::SCROLLING_ENDED)
            s.scrollEvents.push_back(static_cast<int>(t));
    });
    scene->addChild(s.list);
    director->mainLoop();

    drag(Vec2(40, 80), Vec2(0, 80));
    // Asks for half of the 40 points, which leaves room for the distance passed before scrolling
    // starts.
    EXPECT_LT(s.list->getInnerContainerPosition().x, -20.0f) << "the list followed the finger";
    EXPECT_EQ(s.buttonEvents.front(), 0);
    EXPECT_EQ(s.buttonEvents.back(), 3) << "the button's touch ends as cancelled";
    // 2 is ended; it must not turn up in the middle of the record either.
    EXPECT_EQ(std::count(s.buttonEvents.begin(), s.buttonEvents.end(), 2), 0);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.listEvents, (std::vector<int>{0})) << "no selection end after a drag";
    // Stops here if nothing was recorded, since front() needs an element.
    ASSERT_FALSE(s.scrollEvents.empty());
    EXPECT_EQ(s.scrollEvents.front(), 10);

    settle(s.list);
    // One pair for the whole gesture: the glide after the release belongs to the same scroll and
    // does not begin a second one.
    EXPECT_EQ(s.scrollEvents, (std::vector<int>{10, 11}));
    const float x = s.list->getInnerContainerPosition().x;
    // At rest the container lies within the scroll range, -90 to 0, give or take rounding.
    EXPECT_GE(x, -90.0f - 1e-3f);
    EXPECT_LE(x, 1e-3f);
}

TEST_F(UiTouchTest, DragsOnPlainItemsScrollAndRespectBounds) {
    struct Case {
        bool bounce;
        Vec2 from, to;
        // Bounds for the resting position. They are a range where the glide after the release can
        // add to the dragged distance, and a single value where the list must stop at an end.
        float minX, maxX;
    };
    const std::vector<Case> cases = {
        // Left drag of 60 points moves the content left.
        {false, {150, 50}, {90, 50}, -90, -40},
        // Past the left end without bounce: stops at the bound.
        {false, {190, 50}, {10, 50}, -90, -90},
        // Right drag at the start without bounce: nothing moves.
        {false, {50, 50}, {150, 50}, 0, 0},
        // With bounce: pulled past the start, then back to it.
        {true, {50, 50}, {150, 50}, 0, 0},
    };
    for (const Case& c : cases) {
        ListView* list = makeStrip(c.bounce);
        std::vector<int> events;
        list->addEventListener([&](Ref*, ScrollView::EventType t) {
            if (t == ScrollView::EventType::SCROLLING_BEGAN || t == ScrollView::EventType::SCROLLING_ENDED)
                events.push_back(static_cast<int>(t));
        });
        scene->addChild(list);
        director->mainLoop();
        drag(c.from, c.to);
        // Read before settle, while the pull past the start is still visible; afterwards it has
        // sprung back.
        const float extreme = list->getInnerContainerPosition().x;
        if (c.bounce) {
            EXPECT_GT(extreme, 0.0f) << "pulled past the start";
        }
        settle(list);
        const float x = list->getInnerContainerPosition().x;
        EXPECT_GE(x, c.minX - 1e-3f) << c.from.x << "->" << c.to.x;
        EXPECT_LE(x, c.maxX + 1e-3f) << c.from.x << "->" << c.to.x;
        list->removeFromParent();
    }
}

// Each scroll must begin and end before the next begins, even if a new drag interrupts the glide
// of the last one. The final tap checks that a touch without a drag leaves no half pair.
TEST_F(UiTouchTest, ScrollEventsComeInPairsAroundEachGesture) {
    ListView* list = makeStrip(true);
    std::vector<int> events;
    list->addEventListener([&](Ref*, ScrollView::EventType t) {
        if (t == ScrollView::EventType::SCROLLING_BEGAN || t == ScrollView::EventType::SCROLLING_ENDED)
            events.push_back(static_cast<int>(t));
    });
    scene->addChild(list);
    director->mainLoop();
    drag(Vec2(150, 50), Vec2(120, 50));
    // A second drag catches the content while it still glides.
    drag(Vec2(150, 50), Vec2(100, 50));
    settle(list);
    tap(Vec2(150, 50));
    settle(list);
    ASSERT_EQ(events.size() % 2, 0u);
    // Even places hold 10 (began), odd places 11 (ended).
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i], i % 2 == 0 ? 10 : 11) << i;
    // Without this an empty record would pass both checks above.
    EXPECT_GE(events.size(), 2u);
}

// Removes the list from inside its own touch handling, once from the list's selection event and
// once from the click of a button within it.
TEST_F(UiTouchTest, CallbacksMayRemoveTheWholeList) {
    // Each phase's handler tears the list down; nothing may touch it afterwards.
    struct Case {
        const char* what;
        bool onListEvent;
    };
    for (const Case& c : {Case{"list event", true}, Case{"button click", false}}) {
        ListView* list = makeStrip(false);
        Layout* button = box(60, 30);
        button->setPosition(Vec2(10, 5));
        button->setTouchEnabled(true);
        list->getItem(0)->addChild(button);
        if (c.onListEvent) {
            list->addEventListener([list](Ref*, ListView::EventType t) {
                // Reacts to the end of the selection only, so the list goes while the release is
                // being handled, not the press.
                if (t == ListView::EventType::ON_SELECTED_ITEM_END) list->removeFromParent();
            });
        } else {
            button->addClickEventListener([list](Ref*) { list->removeFromParent(); });
        }
        scene->addChild(list);
        // The frame also drains the autorelease pool. From then on the scene holds the list, and
        // removing it in the callback can really destroy it.
        director->mainLoop();
        tap(Vec2(40, 80));
        EXPECT_EQ(scene->getChildrenCount(), 0) << c.what;
        // A further frame brings out anything that still refers to the removed list.
        director->mainLoop();
    }
}

// A linear layout places widgets from the top or from the left by their margins and gravity. A
// plain node among them keeps its position and takes up no room.
TEST_F(UiTouchTest, LinearLayoutsStackWidgetsWithMarginsAndLeaveOtherNodes) {
    Layout* column = box(100, 200);
    column->setLayoutType(Layout::Type::VERTICAL);
    Layout* a = box(50, 40);
    auto* pa = LinearLayoutParameter::create();
    // The order is left, top, right, bottom.
    pa->setMargin(Margin(3, 5, 0, 10));
    a->setLayoutParameter(pa);
    Layout* b = box(30, 20);
    auto* pb = LinearLayoutParameter::create();
    pb->setGravity(LinearLayoutParameter::LinearGravity::CENTER_HORIZONTAL);
    b->setLayoutParameter(pb);
    Node* plain = Node::create();
    plain->setPosition(7, 7);
    column->addChild(a);
    column->addChild(plain);
    column->addChild(b);
    scene->addChild(column);
    director->mainLoop();
    EXPECT_EQ(column->getAnchorPoint(), Vec2(0, 0));
    // y = 200 - 5 - 40 = 155, below the top margin; x is the left margin.
    EXPECT_EQ(a->getPosition(), Vec2(3, 155));
    // Below a's bottom margin: 155 - 10 - 20 = 125. Centred across the column: (100 - 30) / 2 =
    // 35.
    EXPECT_EQ(b->getPosition(), Vec2(35, 125));
    EXPECT_EQ(plain->getPosition(), Vec2(7, 7));

    Layout* row = box(200, 50);
    row->setLayoutType(Layout::Type::HORIZONTAL);
    Layout* c = box(40, 20);
    Layout* d = box(40, 30);
    auto* pd = LinearLayoutParameter::create();
    pd->setMargin(Margin(6, 0, 0, 0));
    pd->setGravity(LinearLayoutParameter::LinearGravity::BOTTOM);
    d->setLayoutParameter(pd);
    row->addChild(c);
    row->addChild(d);
    scene->addChild(row);
    director->mainLoop();
    // Without a parameter the widget goes to the top left: 50 - 20 = 30.
    EXPECT_EQ(c->getPosition(), Vec2(0, 30));
    // x is c's width plus the left margin, 40 + 6.
    EXPECT_EQ(d->getPosition(), Vec2(46, 0));
}

// Decides when a widget takes a touch and when it lets it through. "events" records what the
// widget hears, "below" whether the listener on the scene beneath still gets the press.
TEST_F(UiTouchTest, WidgetTouchRules) {
    Layout* clip = box(100, 100);
    clip->setClippingEnabled(true);
    clip->setClippingType(Layout::ClippingType::SCISSOR);
    Layout* widget = box(50, 50);
    // The widget covers 80 to 130 both ways, of which the box shows 80 to 100. So (90, 90) hits
    // both, and (120, 120) hits the widget where it is clipped away.
    widget->setPosition(Vec2(80, 80));  // sticks out of the clipping box
    widget->setTouchEnabled(true);
    std::vector<int> events;
    widget->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { events.push_back(static_cast<int>(t)); });
    clip->addChild(widget);
    scene->addChild(clip);
    int below = 0;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++below; };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, scene);
    director->mainLoop();

    struct Case {
        const char* what;
        // Setups build on each other: a row first undoes the change of the row before, then makes
        // its own. Reordering or dropping rows changes what the later ones test.
        std::function<void()> setup;
        Vec2 at;
        std::vector<int> expect;
        int below;
    };
    const std::vector<Case> cases = {
        {"inside both", [] {}, {90, 90}, {0, 2}, 0},
        {"outside the clipping box", [] {}, {120, 120}, {}, 1},
        {"outside the widget", [] {}, {50, 50}, {}, 1},
        {"disabled", [&] { widget->setEnabled(false); }, {90, 90}, {}, 1},
        {"parent disabled", [&] { widget->setEnabled(true), clip->setEnabled(false); }, {90, 90}, {}, 1},
        {"parent hidden", [&] { clip->setEnabled(true), clip->setVisible(false); }, {90, 90}, {}, 1},
        {"not swallowing", [&] { clip->setVisible(true), widget->setSwallowTouches(false); }, {90, 90}, {0, 2}, 1},
        {"touch disabled", [&] { widget->setTouchEnabled(false); }, {90, 90}, {}, 1},
    };
    for (const Case& c : cases) {
        c.setup();
        // Cleared after the setup, so the record holds the tap alone.
        events.clear();
        below = 0;
        tap(c.at);
        EXPECT_EQ(events, c.expect) << c.what;
        EXPECT_EQ(below, c.below) << c.what;
    }

    // A release away from the widget cancels.
    widget->setTouchEnabled(true);
    events.clear();
    press(Vec2(90, 90));
    // Leaves the widget while held. The widget still hears the move, since it claimed the touch at
    // the press.
    move(Vec2(10, 10));
    lift(Vec2(10, 10));
    // Began, moved, cancelled: where the finger is lifted decides between an end and a cancel.
    EXPECT_EQ(events, (std::vector<int>{0, 1, 3}));
    EXPECT_FALSE(widget->isHighlighted());
}

// Set on the parent after the child was added, both values must reach the child's displayed colour
// and opacity with no frame in between. The child is white and opaque itself, so it shows the
// parent's values unchanged.
TEST_F(UiTouchTest, WidgetsCascadeColourAndOpacity) {
    Layout* parent = box(10, 10);
    Layout* child = box(5, 5);
    parent->addChild(child);
    scene->addChild(parent);
    parent->setOpacity(128);
    parent->setColor(Color3B(100, 200, 50));
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 200, 50));
}

// Adding, finding and removing children on the scroll view works on the inner container, which
// itself must survive the removal of all children.
TEST_F(UiTouchTest, ScrollViewChildrenLiveInTheInnerContainer) {
    auto* view = ScrollView::create();
    view->setContentSize(Size(100, 100));
    Node* child = Node::create();
    view->addChild(child, 0, 42);
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByTag(42), child);
    view->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0);
    EXPECT_EQ(view->getInnerContainer()->getParent(), view);
    view->setInnerContainerSize(Size::ZERO);
    // An inner size below the view's is raised to it, so zero becomes 100 x 100.
    EXPECT_EQ(view->getInnerContainerSize(), Size(100, 100));
}

// ---- drawing --------------------------------------------------------------------------------------

using curiola::test::OffscreenTest;
using curiola::test::rgbNear;

// Draws widgets offscreen and reads pixels back. Pictures are written to a temporary directory
// that is on the search path, so tests load them by short name.
class UiDrawTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        dir = curiola::test::makeTempDir("ui");
        FileUtils::getInstance()->addSearchPath(dir, true);
    }
    void TearDown() override {
        OffscreenTest::TearDown();
        std::error_code ec;
        // With the error code a failed removal is ignored instead of throwing out of TearDown.
        std::filesystem::remove_all(dir, ec);
    }
    // A w x h opaque PNG of one colour.
    void solidPng(const std::string& name, int w, int h, Color4B c) {
        // Four bytes per pixel: red, green, blue, alpha.
        std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
        for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
        ASSERT_TRUE(curiola::test::writePng(dir + "/" + name, px, w, h));
    }
    std::string dir;
};

TEST_F(UiDrawTest, ScissorClippedScrollViewShowsOnlyItsBox) {
    // A 40 x 30 window at (10, 10) onto a red 90 x 60 page.
    auto* view = ScrollView::create();
    view->setClippingEnabled(true);
    view->setClippingType(Layout::ClippingType::SCISSOR);
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    // With its position the window covers x 10 to 50 and y 10 to 40. The page reaches on to x =
    // 100, so there is something to cut off on the right.
    view->setContentSize(Size(40, 30));
    view->setPosition(Vec2(10, 10));
    Layout* page = box(90, 60);
    page->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    page->setBackGroundColor(Color3B::RED);
    view->addChild(page);
    view->setInnerContainerSize(Size(90, 60));
    scene->addChild(view);
    step();
    // This pixel and the next lie two points inside opposite corners, so a scissor box that is
    // shifted or too small would miss one of them.
    EXPECT_TRUE(rgbNear(pixel(12, 12), Color3B::RED));
    EXPECT_TRUE(rgbNear(pixel(48, 38), Color3B::RED));
    EXPECT_TRUE(rgbNear(pixel(55, 20), Color3B::BLACK)) << "right of the box";
    EXPECT_TRUE(rgbNear(pixel(20, 45), Color3B::BLACK)) << "above the box";
    EXPECT_TRUE(rgbNear(pixel(5, 5), Color3B::BLACK)) << "left of and below the box";

    // Without clipping the page shows in full.
    view->setClippingEnabled(false);
    step();
    // The same pixel that was black before: it was the clipping that hid the page there, not a
    // missing page.
    EXPECT_TRUE(rgbNear(pixel(55, 20), Color3B::RED));
}

// Draws a solid background, a picture, a half-filled bar and a gradient in separate places, then
// changes the bar and the picture and reads the same pixels again.
TEST_F(UiDrawTest, LayoutBackgroundsImageViewAndLoadingBar) {
    solidPng("green.png", 20, 6, Color4B(0, 255, 0, 255));
    solidPng("blue.png", 8, 4, Color4B(0, 0, 255, 255));

    Layout* panel = box(30, 20);
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(Color3B(255, 255, 0));
    panel->setBackGroundColorOpacity(255);
    panel->setPosition(Vec2(60, 40));
    scene->addChild(panel);

    ImageView* image = ImageView::create("blue.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), Size(8, 4));
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));
    image->setContentSize(Size(50, 50));  // ignored: the image decides
    EXPECT_EQ(image->getContentSize(), Size(8, 4));
    image->setPosition(Vec2(20, 50));
    scene->addChild(image);

    LoadingBar* bar = LoadingBar::create("green.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(20, 6));
    // Half of the 20 points are filled, x 10 to 20. Pixel 13 lies in that half and pixel 27 in the
    // empty one.
    bar->setPercent(50);
    bar->setPosition(Vec2(20, 20));  // covers x 10..30, y 17..23
    scene->addChild(bar);
    step();

    EXPECT_TRUE(rgbNear(pixel(70, 50), Color3B(255, 255, 0))) << "layout background";
    // A gradient runs from the start colour at the top to the end colour at the bottom.
    Layout* fade = box(10, 40);
    fade->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    fade->setBackGroundColor(Color3B::RED, Color3B::BLUE);
    fade->setPosition(Vec2(80, 5));
    // Added after the panel, so it is drawn over the panel's corner where the two overlap, and
    // that is where the top pixel is read.
    scene->addChild(fade);
    step();
    // Taken near the ends, at y 43 and 6 of a strip from 5 to 45, where the colours are already
    // slightly mixed. Hence thresholds instead of exact colours.
    const Color4B top = pixel(85, 43), bottom = pixel(85, 6);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 55);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 55);
    EXPECT_TRUE(rgbNear(pixel(20, 50), Color3B::BLUE)) << "image";
    EXPECT_TRUE(rgbNear(pixel(13, 20), Color3B::GREEN)) << "filled part";
    EXPECT_TRUE(rgbNear(pixel(27, 20), Color3B::BLACK)) << "empty part";

    bar->setPercent(150);
    // Percentages above 100 are cut to 100, so the pixel that was empty is now filled.
    EXPECT_EQ(bar->getPercent(), 100);
    // Tinting multiplies channel by channel: (0, 0, 255) times (255, 0, 0) leaves nothing in any
    // channel.
    image->setColor(Color3B(255, 0, 0));  // tints blue to black
    step();
    EXPECT_TRUE(rgbNear(pixel(27, 20), Color3B::GREEN));
    EXPECT_TRUE(rgbNear(pixel(20, 50), Color3B::BLACK));

    // A missing image: one log line, the view stays usable.
    LogCapture log;
    ImageView* missing = ImageView::create("missing.png");
    // Unlike Sprite::create, which returns null for a missing file, the image view is still
    // created, with size zero.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    EXPECT_FALSE(log.lines.empty());
}

// Goes through normal, pressed, released and disabled, and checks the shown picture along with the
// clicks.
TEST_F(UiDrawTest, ButtonShowsItsStatesAndClicks) {
    solidPng("normal.png", 10, 6, Color4B(0, 255, 0, 255));
    solidPng("pressed.png", 10, 6, Color4B(255, 0, 0, 255));
    Button* button = Button::create("normal.png", "pressed.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(10, 6));
    EXPECT_TRUE(button->isTouchEnabled());
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    button->setPosition(Vec2(30, 30));
    scene->addChild(button);
    step();
    EXPECT_TRUE(rgbNear(pixel(30, 30), Color3B::GREEN));

    // Frame pixels have their origin at the top-left; design and frame sizes match here.
    view->queuePointerEvent(GLView::POINTER_PRESSED, 1, 30, kHeight - 30);
    step();
    EXPECT_TRUE(rgbNear(pixel(30, 30), Color3B::RED)) << "pressed picture while held";
    view->queuePointerEvent(GLView::POINTER_RELEASED, 1, 30, kHeight - 30);
    step();
    // The click comes with the release, not with the press.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(rgbNear(pixel(30, 30), Color3B::GREEN));

    button->setEnabled(false);
    view->queuePointerEvent(GLView::POINTER_PRESSED, 1, 30, kHeight - 30);
    // Press and release go into the same step here, a complete tap that would count if the button
    // were enabled.
    view->queuePointerEvent(GLView::POINTER_RELEASED, 1, 30, kHeight - 30);
    step();
    EXPECT_EQ(clicks, 1) << "a disabled button ignores taps";
}

// The size must follow a new string at once, without a frame in between. The checks are relative,
// because exact widths depend on the font.
TEST_F(UiDrawTest, TextSizeFollowsItsString) {
    Text* text = Text::create("Hi", "", 20);
    ASSERT_NE(text, nullptr);
    // A copy, so it keeps the old measure when the text changes.
    const Size small = text->getContentSize();
    EXPECT_GT(small.width, 0.0f);
    EXPECT_GT(small.height, 0.0f);
    text->setString("Hello there");
    EXPECT_GT(text->getContentSize().width, small.width);
    EXPECT_EQ(text->getString(), "Hello there");
    EXPECT_EQ(text->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

}  // namespace
