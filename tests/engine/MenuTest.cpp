// Menu and MenuItem: taps activate the item under the finger at touch end, disabled items ignore
// taps, the menu swallows what it claims, alignment, cascade and item pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "EventTestSupport.h"
#include "RenderTestSupport.h"

using namespace cocos2d;

namespace {

class MenuTest : public RunningSceneTest {
protected:
    // Touch phases at design points (origin bottom-left); the view has two pixels per point.
    void press(float x, float y) { view->simulatePointer(GLView::POINTER_PRESSED, 1, x * 2, (320 - y) * 2); }
    // All three phases use pointer id 1, so they belong to one touch. Design point (344, 160)
    // reaches the view as pixel (688, 320).
    void move(float x, float y) { view->simulatePointer(GLView::POINTER_MOVED, 1, x * 2, (320 - y) * 2); }
    void lift(float x, float y) { view->simulatePointer(GLView::POINTER_RELEASED, 1, x * 2, (320 - y) * 2); }
    void tap(float x, float y) {
        press(x, y);
        lift(x, y);
    }

    // An item of the given size that records its activations.
    MenuItem* makeItem(const std::string& name, float w, float h) {
        // The name is copied into the callback, since the reference may not outlive this call; the
        // pointer to the fixture stays valid through the whole test body.
        auto* item = MenuItem::create([this, name](Ref*) { activated.push_back(name); });
        item->setContentSize(Size(w, h));
        item->setName(name);
        return item;
    }

    std::vector<std::string> activated;
};

// The menu sits at the window centre (284, 160); items at (±60, 0) are 40 x 40.
TEST_F(MenuTest, TouchEndActivatesTheItemUnderTheFinger) {
    // Items are centred on their position, so left covers x 204 to 244, right 324 to 364, both y
    // 140 to 180.
    MenuItem* left = makeItem("left", 40, 40);
    MenuItem* right = makeItem("right", 40, 40);
    left->setPosition(-60, 0);
    right->setPosition(60, 0);
    scene->addChild(Menu::create(left, right, nullptr));

    struct Case {
        const char* what;
        Vec2 from, to;
        std::vector<std::string> expect;
    };
    // The item under the finger at the end counts, but only if the touch began on an item: sliding
    // from left to right activates right, while starting in the gap claims nothing.
    const std::vector<Case> cases = {
        {"tap on left", {224, 160}, {224, 160}, {"left"}},
        {"tap on right edge area", {340, 175}, {340, 175}, {"right"}},
        {"tap between items", {284, 160}, {284, 160}, {}},
        {"slide off the item", {224, 160}, {284, 160}, {}},
        {"slide from left onto right", {224, 160}, {344, 160}, {"right"}},
        {"start outside, end on item", {284, 160}, {224, 160}, {}},
    };
    for (const Case& c : cases) {
        activated.clear();
        press(c.from.x, c.from.y);
        move(c.to.x, c.to.y);
        lift(c.to.x, c.to.y);
        EXPECT_EQ(activated, c.expect) << c.what;
        // Whatever the route, no highlight may stay behind once the finger is up.
        EXPECT_FALSE(left->isSelected()) << c.what;
        EXPECT_FALSE(right->isSelected()) << c.what;
    }
}

TEST_F(MenuTest, DisabledItemsIgnoreTapsAndLetTheTouchThrough) {
    MenuItem* item = makeItem("item", 40, 40);
    scene->addChild(Menu::create(item, nullptr));
    int below = 0;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++below; };
    // The listener sits on the scene behind the menu, so below counts just the touches that the
    // menu leaves.
    dispatcher->addEventListenerWithSceneGraphPriority(listener, scene);

    tap(284, 160);
    EXPECT_EQ(activated, std::vector<std::string>{"item"});
    EXPECT_EQ(below, 0) << "a claimed touch is swallowed";

    item->setEnabled(false);
    tap(284, 160);
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_EQ(below, 1) << "nothing claimed the touch";

    // Disabling while the finger is down: the release activates nothing.
    item->setEnabled(true);
    press(284, 160);
    // The press has already claimed the touch, so this checks the enabled state at release and not
    // just at touch begin.
    item->setEnabled(false);
    lift(284, 160);
    EXPECT_EQ(activated.size(), 1u);
    // activate() itself also refuses while disabled.
    item->activate();
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndHiddenMenusIgnoreTouches) {
    Node* normal = Node::create();
    normal->setContentSize(Size(30, 20));
    Node* selected = Node::create();
    Node* disabled = Node::create();
    int calls = 0;
    auto* item = MenuItemSprite::create(normal, selected, disabled, [&](Ref* sender) {
        ++calls;
        EXPECT_NE(dynamic_cast<MenuItemSprite*>(sender), nullptr);
    });
    EXPECT_EQ(item->getContentSize(), Size(30, 20));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    auto* menu = Menu::createWithItem(item);
    // The menu's own visible flag never changes here; hiding the holder above it must be enough to
    // stop touches.
    auto* holder = Node::create();
    scene->addChild(holder);
    holder->addChild(menu);

    press(284, 160);
    EXPECT_TRUE(item->isSelected());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
    // The item spans x 269 to 299, so 324 is outside: the highlight goes and the later release
    // calls nothing.
    move(284 + 40, 160);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(normal->isVisible());
    lift(284 + 40, 160);
    EXPECT_EQ(calls, 0);

    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(disabled->isVisible());

    holder->setVisible(false);
    tap(284, 160);
    EXPECT_EQ(calls, 0);
    holder->setVisible(true);
    tap(284, 160);
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuTest, AlignmentCentresItemsWithPadding) {
    MenuItem* a = makeItem("a", 20, 10);
    MenuItem* b = makeItem("b", 40, 30);
    b->setScale(0.5f);  // counts as 20 x 15
    auto* menu = Menu::create(a, b, nullptr);
    scene->addChild(menu);

    menu->alignItemsHorizontallyWithPadding(10);
    // Total width 20 + 10 + 20 = 50, centred on 0.
    EXPECT_EQ(a->getPosition(), Vec2(-15, 0));
    // a fills -25 to -5 and, after the gap of 10, b fills 5 to 25.
    EXPECT_EQ(b->getPosition(), Vec2(15, 0));

    menu->alignItemsVerticallyWithPadding(10);
    // Total height 10 + 10 + 15 = 35, first item on top.
    EXPECT_EQ(a->getPosition(), Vec2(0, 12.5f));
    // From the top at 17.5, a ends at 7.5 and b runs from -2.5 to -17.5, centre -10.
    EXPECT_EQ(b->getPosition(), Vec2(0, -10));

    menu->alignItemsHorizontally();  // default padding 5
    // A total of 20 + 5 + 20 = 45 starts at -22.5, so a's centre is -12.5.
    EXPECT_EQ(a->getPosition(), Vec2(-12.5f, 0));
}

TEST_F(MenuTest, ColourAndOpacityCascadeToItems) {
    Node* picture = Node::create();
    auto* item = MenuItemSprite::create(picture, nullptr);
    auto* menu = Menu::create(item, nullptr);
    scene->addChild(menu);
    menu->setOpacity(100);
    menu->setColor(Color3B(200, 100, 50));
    // Read without a frame in between: displayed values pass from menu to item when they are set.
    EXPECT_EQ(item->getDisplayedOpacity(), 100);
    EXPECT_EQ(item->getDisplayedColor(), Color3B(200, 100, 50));

    Node* label = Node::create();
    label->setColor(Color3B(10, 20, 30));
    auto* labelItem = MenuItemLabel::create(label);
    // Disabling paints the label grey, and the colour it had before must come back on enabling.
    labelItem->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    labelItem->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B(10, 20, 30));
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    auto* item = MenuItem::create();
    item->setContentSize(Size(40, 40));
    auto* menu = Menu::create(item, nullptr);
    scene->addChild(menu);
    // The callback is set late because it needs the menu, which in turn is built from the item. It
    // runs inside the menu's own touch handling, so menu and item have to survive their removal
    // until it returns.
    item->setCallback([menu](Ref*) { menu->removeFromParent(); });
    tap(284, 160);
    EXPECT_EQ(scene->getChildrenCount(), 0);
    // A frame drains the autorelease pool, so objects kept alive only by it are gone before the
    // second tap.
    director->mainLoop();
    tap(284, 160);  // nothing left to touch
}

class MenuImageTest : public curiola::test::OffscreenTest {};

TEST_F(MenuImageTest, ImageItemsTakeTheirSizeFromTheNormalImage) {
    const std::string dir = curiola::test::makeTempDir("menu");
    std::vector<unsigned char> px(6 * 4 * 4, 255);
    ASSERT_TRUE(curiola::test::writePng(dir + "/normal.png", px, 6, 4));
    ASSERT_TRUE(curiola::test::writePng(dir + "/pressed.png", px, 6, 4));
    // Passing true puts the directory first in the search order, so the bare file names resolve
    // here.
    FileUtils::getInstance()->addSearchPath(dir, true);

    int calls = 0;
    auto* item = MenuItemImage::create("normal.png", "pressed.png", [&](Ref*) { ++calls; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(6, 4));
    ASSERT_NE(item->getSelectedImage(), nullptr);
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    item->activate();
    EXPECT_EQ(calls, 1);

    // Capturing starts only now, so a logged line must come from the missing picture.
    LogCapture log;
    EXPECT_EQ(MenuItemImage::create("missing.png", "pressed.png"), nullptr);
    EXPECT_FALSE(log.lines.empty());
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so cleanup can't fail the
    // test.
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
