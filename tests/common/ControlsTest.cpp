/*
 * Exercises the controls without a window by calling their touch, drop and step methods directly
 * and comparing the resulting positions, colours and callbacks. Colour picks and matched drops are
 * announced as custom events through the shared Director, so those tests reset it first and remove
 * their listeners before the captured locals go away. Nodes from create() follow the cocos2d
 * reference counting rules, so a test retains the root it works on and releases it at the end.
 * Expected positions are written as sums of paddings, margins and half sizes, to show how the
 * layout arrives at them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "2d/MenuItem.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventCustom.h"
#include "base/EventListenerCustom.h"
#include "controls/ColorPicker.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

using QvApp::Common::DomUtils;
using QvApp::Controls::ColorPicker;

namespace {

// Walks the whole palette from code to name and back, and from index to colour and back, then
// tries spellings and values outside it.
TEST(ColorPicker, NamesAndCodesAreInversesOverThePalette) {
    auto* cp = ColorPicker::getInstance();
    const auto& palette = cp->getPalette();
    ASSERT_EQ(palette.size(), 23u);
    // A set drops duplicates, so 23 entries here mean that all codes differ. Otherwise a code
    // could not lead back to a single index.
    EXPECT_EQ(std::set<std::string>(palette.begin(), palette.end()).size(), 23u);
    for (size_t i = 0; i < palette.size(); ++i) {
        std::string name = cp->getColorName(palette[i]);
        // This must stop the test on failure, because the next line cuts off the six characters of
        // "color_" and substr() throws if the name is shorter than that.
        ASSERT_EQ(name.rfind("color_", 0), 0u) << palette[i];
        EXPECT_EQ(cp->getColorCode(name.substr(6)), palette[i]);
        EXPECT_EQ(cp->getColorIndexFromColor4B(QvApp::Common::Utilities::parseHexColor4B(palette[i])), std::to_string(i));
        // Despite its name this returns the palette code as text, and the index is passed as
        // decimal text too.
        EXPECT_EQ(cp->getColor4BFromColorIndex(std::to_string(i)), palette[i]);
    }
    // Codes are accepted with or without the leading "#" and with upper or lower case digits;
    // colour names may be capitalised.
    EXPECT_EQ(cp->getColorName("54FF32"), "color_green");
    EXPECT_EQ(cp->getColorName("#ff07ff"), "color_pink");
    EXPECT_EQ(cp->getColorCode("Red"), ColorPicker::RED);
    EXPECT_EQ(cp->getColorCode(""), "");
    EXPECT_EQ(cp->getColorCode("chartreuse"), "");
    // The last index is 22, so "99" is out of range and "x" is no number. Both give an empty
    // string.
    EXPECT_EQ(cp->getColor4BFromColorIndex("99"), "");
    EXPECT_EQ(cp->getColor4BFromColorIndex("x"), "");
    // The pick is random, so a single draw would prove little; repeating it makes a return of the
    // excluded colour more likely to show.
    for (int i = 0; i < 50; ++i) EXPECT_NE(cp->getRandColorExcept(cocos2d::Color3B(0xff, 0x20, 0x20)), cocos2d::Color3B(0xff, 0x20, 0x20));
    EXPECT_GE(cp->getRandUISafeDarkColorList().size(), 5u);
    EXPECT_GE(cp->getRandUISafeLightColorV1List().size(), 3u);
}

TEST(ColorPicker, PickingABoardItemSetsTheColourAndTellsTheQuiz) {
    cocos2d::Director::getInstance()->reset();
    auto* cp = ColorPicker::getInstance();
    // The picker is a singleton, so a colour chosen earlier in the process has to be cleared
    // before asking whether none is selected.
    cp->resetColor();
    EXPECT_TRUE(cp->noColorSelected());
    EXPECT_EQ(cp->getColorBoard({}), nullptr);

    // The two entries name their colour in different ways, one by palette index and one by colour
    // code.
    QvApp::Schema::ColorBoardSchema red, blue;
    red.colorCode = "7";  // palette index of RED
    blue.colorValue = ColorPicker::BLUE;
    cocos2d::Node* board = cp->getColorBoard({&red, &blue});
    ASSERT_NE(board, nullptr);
    // The items looked up below are children of the board, so holding the board keeps them valid
    // until its release at the end.
    board->retain();
    auto items = DomUtils::querySelectorAll(board, "menuItem");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->getTag(), 7);

    cocos2d::Ref* told = nullptr;
    auto* listener = cocos2d::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "menuItemColorChanged", [&](cocos2d::EventCustom* e) { told = static_cast<cocos2d::Ref*>(e->getUserData()); });
    // Blue is picked first so that the second pick has something to undo: the colour must become
    // red and the sparkles must move from the second item to the first.
    cp->pickItem(static_cast<cocos2d::MenuItem*>(items[1]));
    cp->pickItem(static_cast<cocos2d::MenuItem*>(items[0]));
    EXPECT_EQ(told, items[0]);
    EXPECT_FALSE(cp->noColorSelected());
    EXPECT_EQ(cp->getColor(), QvApp::Common::Utilities::parseHexColor4B(ColorPicker::RED));
    EXPECT_NE(items[0]->getChildByTag(ColorPicker::colorMenuItemSparkelsTag), nullptr);
    EXPECT_EQ(items[1]->getChildByTag(ColorPicker::colorMenuItemSparkelsTag), nullptr);  // only the chosen one
    cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    board->release();
}

// The anchor is in the middle, so a box's position is its centre. That is why the expected values
// below add half of its width or height.
cocos2d::Node* box(float w, float h) {
    auto* n = cocos2d::Node::create();
    n->setContentSize(cocos2d::Size(w, h));
    n->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    return n;
}

// With this padding the free area runs from x = 20 to 200 and from y = 5 to 90. Vertically centred
// children therefore sit at (100 + 5 - 10) / 2 = 47.5.
TEST(Div, PlacesChildrenAlongItsEdges) {
    auto* d = QvApp::Controls::div::create(cocos2d::Size(200, 100));
    d->retain();
    d->setPadding(10, 0, 5, 20);  // top, right, bottom, left
    d->setItemMargin(4, 2);
    auto *a = box(30, 20), *b = box(10, 10), *r = box(40, 10), *t = box(50, 10), *c = box(8, 8);
    d->addChildToLeft(a);
    d->addChildToLeft(b);  // the row continues right of a
    d->addChildToRight(r);
    d->addChildToTop(t);
    d->addChildInCenter(c);
    EXPECT_EQ(a->getPosition(), cocos2d::Vec2(20 + 15, (100 + 5 - 10) / 2.0f));
    // Left padding 20, the width 30 of a, the item margin 4 and half of b's own width 5 give 59.
    EXPECT_EQ(b->getPosition().x, 20 + 30 + 4 + 5);
    // The right padding is 0, so only half the width of 40 is taken off.
    EXPECT_EQ(r->getPosition().x, 200 - 20);
    EXPECT_EQ(t->getPosition().y, 100 - 10 - 5);
    EXPECT_EQ(c->getPosition(), cocos2d::Vec2((200 + 20) / 2.0f, (100 + 5 - 10) / 2.0f));
    // After a reset the left row starts at the padding again, so a box of the same size as a lands
    // at 20 + 15 = 35 rather than after b.
    d->reset();
    auto* a2 = box(30, 20);
    d->addChildToLeft(a2);
    EXPECT_EQ(a2->getPosition(), a->getPosition());

    // A click needs a touch that is accepted at its start and ends inside the 200 x 100 area. It
    // may move in between, as from (50, 50) to (60, 40). While paused, the start is already
    // refused.
    int clicks = 0;
    d->onClick([&] { ++clicks; });
    d->pauseClickProcessing();
    EXPECT_FALSE(d->handleTouchBegan(cocos2d::Vec2(50, 50)));
    d->resumeClickProcessing();
    EXPECT_TRUE(d->handleTouchBegan(cocos2d::Vec2(50, 50)));
    d->handleTouchEnded(cocos2d::Vec2(300, 50));  // released outside: no click
    EXPECT_TRUE(d->handleTouchBegan(cocos2d::Vec2(50, 50)));
    d->handleTouchEnded(cocos2d::Vec2(60, 40));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(d->handleTouchBegan(cocos2d::Vec2(250, 50)));
    d->release();
}

}  // namespace

#include "controls/PathFinder.h"

namespace {

// Arguments are start column and row, end column and row, then the least and greatest number of
// cells, both ends included.
TEST(PathFinder, PathsStayInTheGridAndKeepTheirBounds) {
    QvApp::Controls::PathFinder finder(3, 3);
    // Both starts are corners three steps from the target. In a grid each detour adds two steps,
    // so paths have an even number of cells: a limit of 5 admits those of 4, and 7 also those of
    // 6.
    for (int start : {0, 2}) {
        for (int maxCells : {5, 7}) {
            auto paths = finder.getPath(0, start, 2, 1, 3, maxCells);
            ASSERT_FALSE(paths.empty());
            for (const auto& p : paths) {
                // The size is asserted first because front() and back() are undefined on an empty
                // path.
                ASSERT_GE(p.size(), 3u);
                ASSERT_LE(static_cast<int>(p.size()), maxCells);
                EXPECT_EQ(p.front(), (QvApp::Controls::MatrixElement{0, start}));
                EXPECT_EQ(p.back(), (QvApp::Controls::MatrixElement{2, 1}));
                std::set<int> seen;
                for (size_t i = 0; i < p.size(); ++i) {
                    ASSERT_TRUE(p[i].col >= 0 && p[i].col < 3 && p[i].row >= 0 && p[i].row < 3);
                    // Row times the width 3 plus column numbers the cells 0 to 8, for example
                    // column 2, row 1 is 5. The range check above keeps two cells from sharing a
                    // number.
                    EXPECT_TRUE(seen.insert(p[i].row * 3 + p[i].col).second) << "a cell visited twice";
                    if (i) {
                        // A distance of 1 over both axes rules out diagonal steps and jumps.
                        EXPECT_EQ(std::abs(p[i].col - p[i - 1].col) + std::abs(p[i].row - p[i - 1].row), 1);
                    }
                }
            }
        }
    }
    // The shortest path from a corner to the middle of the far column has four cells: bounds hold.
    EXPECT_TRUE(finder.getPath(0, 0, 2, 1, 1, 3).empty());
    // The shortest way takes two column steps and one row step. The row step can come first,
    // second or third, hence three paths.
    EXPECT_EQ(finder.getPath(0, 0, 2, 1, 1, 4).size(), 3u);
    // Column 5 is outside the 3 x 3 grid, which gives no path rather than an error.
    EXPECT_TRUE(finder.getPath(0, 0, 5, 1, 1, 9).empty());
    finder.dispose();
}

}  // namespace

#include "controls/DraggableSprites.h"

namespace {

// The page stays at the origin, so its coordinates are also world coordinates.
TEST(DraggableSprites, DropOnTheNamedTargetOnly) {
    cocos2d::Director::getInstance()->reset();
    auto* page = cocos2d::Node::create();
    page->retain();
    auto target = [&](const std::string& name, float x) {
        auto* t = cocos2d::Node::create();
        t->setContentSize(cocos2d::Size(50, 50));
        t->setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
        t->setPosition(cocos2d::Vec2(x, 100));
        DomUtils::setSelector(t, name);
        page->addChild(t);
        return t;
    };
    // Both boxes are offered as targets, and targetName decides which of them accepts the sprite.
    // The second covers x 275 to 325 and y 75 to 125.
    std::vector<cocos2d::Node*> boxes = {target("pumpkinBox_1", 100), target("pumpkinBox_2", 300)};

    auto* face = QvApp::Controls::CommonDraggableSprite::create();
    face->setContentSize(cocos2d::Size(40, 40));
    face->targetName = "pumpkinBox_2";
    face->targets = boxes;
    face->homePosition = cocos2d::Vec2(500, 500);
    page->addChild(face);

    cocos2d::Ref* matched = nullptr;
    auto* listener = cocos2d::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        QvApp::Controls::CommonDraggableSprite::PegMatchedEvent,
        [&](cocos2d::EventCustom* e) { matched = static_cast<cocos2d::Ref*>(e->getUserData()); });

    face->setPosition(cocos2d::Vec2(100, 100));  // over the wrong box
    EXPECT_FALSE(face->drop());
    EXPECT_EQ(face->getNumberOfRunningActions(), 1) << "sent home";
    // The move home is still queued and would otherwise remain attached to the sprite during the
    // next drop.
    face->stopAllActions();
    face->setPosition(cocos2d::Vec2(310, 90));  // over its own box
    EXPECT_TRUE(face->drop());
    EXPECT_EQ(matched, face);
    EXPECT_EQ(face->getPosition(), cocos2d::Vec2(300, 100)) << "snapped onto the box";

    // A successful drop of this kind does three things: it shrinks the sprite to 0.4, hangs it
    // under the target and puts a new one at the home position on the page.
    auto* deco = QvApp::Controls::RespawnableDraggableSprite::create();
    deco->setContentSize(cocos2d::Size(40, 40));
    deco->targetName = "pumpkinBox_1";
    deco->targets = boxes;
    deco->homePosition = cocos2d::Vec2(20, 20);
    page->addChild(deco);
    deco->setPosition(cocos2d::Vec2(100, 100));
    EXPECT_TRUE(deco->drop());
    EXPECT_FLOAT_EQ(deco->getScale(), 0.4f);
    ASSERT_NE(deco->getLastSpawn(), nullptr);
    EXPECT_EQ(deco->getLastSpawn()->getParent(), page);
    EXPECT_EQ(deco->getLastSpawn()->getPosition(), cocos2d::Vec2(20, 20));
    EXPECT_EQ(deco->getParent(), boxes[0]) << "the placed decoration stays on its target, not in its home's parent";
    // The position is now relative to the box, whose lower left corner is at (75, 75), so it has
    // to be converted before comparing it with the drop point. The tolerance allows for rounding.
    const cocos2d::Vec2 placed = boxes[0]->convertToWorldSpace(deco->getPosition());
    EXPECT_NEAR(placed.x, 100.0f, 0.01f);
    EXPECT_NEAR(placed.y, 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(deco->getScale(), 0.4f) << "the same size on the screen";

    cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    page->release();
}

}  // namespace

#include "base/Touch.h"
#include "controls/AcceleratedScrollBehavior.h"
#include "controls/EmbeddedSpriteContainer.h"
#include "controls/PianoKeySprite.h"

namespace {

TEST(MoreControls, ContainerPlacesInsideTheBoxAndScrollCoasts) {
    auto* box = cocos2d::Node::create();
    box->setContentSize(cocos2d::Size(100, 100));
    box->setPosition(cocos2d::Vec2(50, 50));
    QvApp::Controls::EmbeddedSpriteContainer container;
    std::vector<cocos2d::Vec2> places;
    container.getAbsolutePositionsForInnerItem(places, box, 5);
    ASSERT_EQ(places.size(), 5u);
    // The box's anchor is its lower left corner, so it covers 50 to 150 on both axes. The
    // rectangle is 5 smaller on each side.
    for (const auto& p : places) EXPECT_TRUE(cocos2d::Rect(55, 55, 90, 90).containsPoint(p)) << p.x << "," << p.y;
    EXPECT_LT(places[0].y, places[3].y) << "filled from the lowest row";
    EXPECT_FLOAT_EQ(container.getInnerItemScale(5), 0.3f);

    std::vector<float> moves;
    auto* target = cocos2d::Node::create();
    target->retain();
    {
        // The inner block ends the scroll behaviour before its target is released.
        QvApp::Controls::AcceleratedScrollBehavior scroll(target, [&](float d) { moves.push_back(d); });
        cocos2d::Touch touch;
        touch.setTouchInfo(0, 100, 100);
        // Setting the touch twice makes the first point the previous one, so the move reports 110
        // - 100 = 10.
        touch.setTouchInfo(0, 110, 100);
        scroll.onTouchesBegan({&touch});
        scroll.onTouchesMoved({&touch});
        ASSERT_EQ(moves, std::vector<float>{10.0f});
        scroll.onTouchesEnded({&touch});
        EXPECT_TRUE(scroll.isCoasting());
        // The limit of 600 frames, ten seconds at this step, makes endless coasting fail the test
        // instead of hanging it.
        for (int frame = 0; frame < 600 && scroll.isCoasting(); ++frame) scroll.step(1.0f / 60);
        EXPECT_FALSE(scroll.isCoasting()) << "inertia dies out";
        ASSERT_GT(moves.size(), 3u);
        // Entry 0 is the finger's own move and entry 1 the first coasting step, so the comparison
        // starts with the second coasting step.
        for (size_t i = 2; i < moves.size(); ++i) EXPECT_LT(moves[i], moves[i - 1]);
    }
    target->release();
}

TEST(MoreControls, PianoKeyPressAndRelease) {
    int pressed = 0, released = 0;
    auto* key = QvApp::Controls::PianoKeySprite::create(cocos2d::Size(20, 80), "", "", [&] { ++pressed; },
                                                        [&] { ++released; });
    ASSERT_NE(key, nullptr);
    key->retain();
    // With the anchor at the corner and no position set, the key covers 0 to 20 by 0 to 80, so
    // (50, 50) misses it and (10, 40) hits its middle.
    key->setAnchorPoint(cocos2d::Vec2::ZERO);
    key->setTouchDownScaleF(0.97f);
    EXPECT_FALSE(key->press(cocos2d::Vec2(50, 50)));
    EXPECT_TRUE(key->press(cocos2d::Vec2(10, 40)));
    EXPECT_TRUE(key->isPressed());
    EXPECT_FLOAT_EQ(key->getScaleX(), 0.97f);
    key->lift();
    // This gives back the reference taken by retain(); the finger leaving the key is lift() above.
    key->release();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
}

}  // namespace
