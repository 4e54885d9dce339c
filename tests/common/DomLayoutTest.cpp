/*
 * Builds small cocos2d node trees and checks what DomUtils attaches to them (selectors,
 * attributes, data) and how it finds nodes again, measures overlaps and makes simple shapes. The
 * LayoutHelper tests check grids of cell centres, counted row by row from the bottom left, and the
 * neighbours of a cell. Grids come back as raw pointers that the helper keeps and drops as scenes
 * change, so one test runs the director through several pages. Nodes from create are autoreleased,
 * and a test that needs one beyond that retains it and releases it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"

using QvApp::Common::DomUtils;
using QvApp::Controls::GridSchema;
using QvApp::Controls::LayoutGrid;
using QvApp::Controls::LayoutHelper;

namespace {

// The parent's reference keeps the new node alive once the autorelease pool lets go. With no
// selector given, the node can still be found by its name.
cocos2d::Node* child(cocos2d::Node* parent, const std::string& name, const std::string& selector = "") {
    auto* n = cocos2d::Node::create();
    n->setName(name);
    if (!selector.empty()) DomUtils::setSelector(n, selector);
    parent->addChild(n);
    return n;
}

TEST(DomUtils, SelectorsMatchSelectorOrNameInPreOrder) {
    auto* root = cocos2d::Node::create();
    root->retain();
    DomUtils::setSelector(root, "hole");  // the root itself is never a match
    auto* a = child(root, "a", "hole");
    auto* a1 = child(a, "hole");  // matched by name
    auto* a2 = child(a, "x", "peg");
    auto* b = child(root, "b", "hole");
    child(b, "y", "other");
    EXPECT_EQ(DomUtils::querySelector(root, "hole"), a);
    // Pre-order puts a1, a child of a, ahead of a's sibling b; a search level by level would give
    // a, b, a1.
    EXPECT_EQ(DomUtils::querySelectorAll(root, "hole"), (std::vector<cocos2d::Node*>{a, a1, b}));
    EXPECT_EQ(DomUtils::querySelector(root, "peg"), a2);
    EXPECT_EQ(DomUtils::querySelector(root, "none"), nullptr);
    EXPECT_EQ(DomUtils::querySelector(nullptr, "hole"), nullptr);
    a2->setTag(987);
    EXPECT_EQ(DomUtils::getChildByTag(root, 987), nullptr);  // not a direct child
    EXPECT_EQ(DomUtils::getChildByTagRecursive(root, 987), a2);

    DomUtils::setAttribute(a1, "pegholehash", "3");
    DomUtils::setAttribute(b, "pegholehash", "3");
    EXPECT_EQ(DomUtils::queryAttributeAll(root, "pegholehash", "3"), (std::vector<cocos2d::Node*>{a1, b}));
    EXPECT_EQ(DomUtils::querySelector(root, "pegholehash"), nullptr);  // attribute keys are not selectors
    root->release();
}

TEST(DomUtils, NodeDataIsDroppedWithTheNode) {
    int payload = 5;
    std::vector<cocos2d::Node*> seen;
    for (int round = 0; round < 50; ++round) {
        auto* n = cocos2d::Node::create();
        n->retain();
        // Clearing the pool drops the autorelease reference, so the retain above is the last one
        // and the release at the end of the round frees the node at once. Without this, addresses
        // could not be reused and a leftover record would go unnoticed.
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
        EXPECT_EQ(DomUtils::getData(n, "AttributeSpriteSchema"), nullptr) << "a new node starts empty";
        EXPECT_EQ(DomUtils::getSelector(n), "");
        EXPECT_EQ(DomUtils::getAttribute(n, "k"), "");
        DomUtils::setData(n, "AttributeSpriteSchema", &payload);
        DomUtils::setSelector(n, "sel");
        DomUtils::setAttribute(n, "k", "v");
        EXPECT_EQ(DomUtils::getData(n, "AttributeSpriteSchema"), &payload);
        // Data is kept per key: setting one key leaves another one null.
        EXPECT_EQ(DomUtils::getData(n, "CustomUserData"), nullptr);
        n->release();  // same address is likely reused by the next round
    }
}

TEST(DomUtils, OverlapMeasures) {
    struct Case {
        cocos2d::Rect a, b;
        float overlap, srcOverlap, rectSrc;
    };
    // The numbers fit these measures: overlap is the shared area over the smaller rectangle,
    // rectSrc is the shared area over a, and srcOverlap is rectSrc times b's area over a's. For a
    // 4 x 4 inside a 10 x 10 the shared area is 16, giving 100, 100 and 100 * 100 / 16 = 625. The
    // other way round they are 100, 16 and 16 * 16 / 100 = 2.56.
    const Case cases[] = {
        {{0, 0, 10, 10}, {20, 20, 10, 10}, 0, 0, 0},          // disjoint
        {{0, 0, 10, 10}, {0, 0, 10, 10}, 100, 100, 100},      // equal
        {{0, 0, 10, 10}, {5, 0, 10, 10}, 50, 50, 50},         // half
        {{2, 2, 4, 4}, {0, 0, 10, 10}, 100, 625, 100},        // small piece on a larger target
        {{0, 0, 10, 10}, {2, 2, 4, 4}, 100, 2.56f, 16},       // larger on smaller
        {{0, 0, 0, 10}, {0, 0, 10, 10}, 0, 0, 0},             // empty source
        {{0.1f, 0.1f, 0.7f, 0.3f}, {0.1f, 0.1f, 0.7f, 0.3f}, 100, 100, 100},  // exact 100 without rounding loss
    };
    auto* root = cocos2d::Node::create();
    root->retain();
    root->setPosition(cocos2d::Vec2(100, 50));  // world space: offsets must not matter
    for (const auto& c : cases) {
        auto* a = cocos2d::Node::create();
        auto* b = cocos2d::Node::create();
        for (auto [n, r] : {std::pair{a, c.a}, std::pair{b, c.b}}) {
            // With the anchor at zero the position is the lower left corner, so the node's box
            // equals the rectangle of the case.
            n->setAnchorPoint(cocos2d::Vec2::ZERO);
            n->setPosition(r.origin);
            n->setContentSize(r.size);
            root->addChild(n);
        }
        EXPECT_NEAR(DomUtils::spriteOverlapPercentage(a, b), c.overlap, 1e-3);
        EXPECT_NEAR(DomUtils::spriteSrcOverlapPercentage(a, b), c.srcOverlap, 1e-3);
        // This comparison has no tolerance: a full overlap must reach 100 exactly, because
        // 99.99999 would fail a caller's test for 100 or more.
        EXPECT_EQ(DomUtils::rectSrcOverlapPercentage(c.a, c.b) >= 100.0f, c.rectSrc >= 100.0f);
        EXPECT_NEAR(DomUtils::rectSrcOverlapPercentage(c.a, c.b), c.rectSrc, 1e-3);
    }
    root->release();
}

TEST(LayoutHelper, CellsRunRowByRowFromTheBottomLeft) {
    // Cells are 500 / 5 = 100 wide and high. Index i lies in row i / 5 and column i % 5, with its
    // centre at 50 + 100 * column and 50 + 100 * row, so 24 is row 4, column 4, at (450, 450).
    GridSchema* g = LayoutHelper::getLocationsInGrid(cocos2d::Rect(0, 0, 500, 500), LayoutGrid::Kind6, 5, 5);
    ASSERT_EQ(g->locations.size(), 25u);
    EXPECT_EQ(g->cellSize, cocos2d::Size(100, 100));
    EXPECT_EQ(g->locations[0], cocos2d::Vec2(50, 50));    // lowest row, left-most
    EXPECT_EQ(g->locations[1], cocos2d::Vec2(150, 50));   // right of 0
    EXPECT_EQ(g->locations[5], cocos2d::Vec2(50, 150));   // above 0
    EXPECT_EQ(g->locations[24], cocos2d::Vec2(450, 450));
    // Crossword neighbours: right = i + 1, below = i - 5; -1 at the edges.
    EXPECT_EQ(LayoutHelper::getRight(g, 10), 11);
    EXPECT_EQ(LayoutHelper::getBottom(g, 16), 11);
    // Cell 10 starts row 2. Its left neighbour is -1 and not 9, which is the last cell of the row
    // below.
    EXPECT_EQ(LayoutHelper::getLeft(g, 10), -1);
    EXPECT_EQ(LayoutHelper::getRight(g, 24), -1);
    EXPECT_EQ(LayoutHelper::getBottom(g, 4), -1);
    EXPECT_EQ(LayoutHelper::getTop(g, 24), -1);

    // Origin form takes the height before the width.
    GridSchema* row = LayoutHelper::getLocationsInGrid(cocos2d::Vec2(10, 20), 40.0f, 400.0f, LayoutGrid::Kind6, 1, 4);
    EXPECT_EQ(row->rect, cocos2d::Rect(10, 20, 400, 40));
    // Four cells of 400 / 4 = 100 start at x = 10, so the centres run from 60 to 360; y is 20 + 40
    // / 2 = 40.
    EXPECT_EQ(row->locations.front(), cocos2d::Vec2(60, 40));
    EXPECT_EQ(row->locations.back(), cocos2d::Vec2(360, 40));
    GridSchema* column = LayoutHelper::getLocationsInGrid(cocos2d::Rect(0, 0, 10, 90), LayoutGrid::Kind6, 3, 1);
    EXPECT_LT(column->locations[0].y, column->locations[1].y);

    GridSchema* point = LayoutHelper::getLocationsInGrid(cocos2d::Vec2(7, 8), 0.0f, 0.0f, LayoutGrid::Kind6, 3, 3);
    // An area without size still yields one location per cell, all at the same point, while zero
    // rows below yield an empty list and not a null grid.
    EXPECT_EQ(point->locations, std::vector<cocos2d::Vec2>(9, cocos2d::Vec2(7, 8)));
    EXPECT_TRUE(LayoutHelper::getLocationsInGrid(cocos2d::Rect(0, 0, 1, 1), LayoutGrid::Kind6, 0, 3)->locations.empty());
    EXPECT_EQ(LayoutHelper::getLocationsInGridForNumberOfItems(cocos2d::Rect(0, 0, 30, 30), 7)->locations.size(), 7u);
}

}  // namespace

namespace {

// A page is built while the previous page still shows; its grids must live as long as it does,
// and go once it has gone.
TEST(LayoutHelper, GridsLiveUntilTheAskingPageAndItsSuccessorHaveGone) {
    auto* director = cocos2d::Director::getInstance();
    director->reset();
    director->setFixedDeltaTime(1.0f / 60);
    // replaceScene only queues the next scene; the change takes place in a later mainLoop, so
    // frames must run before a page counts as gone.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) director->mainLoop();
    };
    director->runWithScene(cocos2d::Scene::create());  // page A
    frames(2);
    GridSchema* ofA = LayoutHelper::getLocationsInGrid(cocos2d::Rect(0, 0, 40, 40), LayoutGrid::Kind6, 2, 2);
    GridSchema* ofB = LayoutHelper::getLocationsInGrid(cocos2d::Rect(0, 0, 90, 30), LayoutGrid::Kind6, 1, 3);
    director->replaceScene(cocos2d::Scene::create());  // page B, built while A showed, replaces it
    frames(3);
    ASSERT_EQ(ofB->locations.size(), 3u);  // A has gone: B's grid (made during A) is still whole
    EXPECT_EQ(ofB->locations[2], cocos2d::Vec2(75, 15));
    EXPECT_EQ(ofA->locations.size(), 4u);
    // Only the difference between two counts is used, since the helper may still keep grids from
    // earlier tests.
    const size_t whileBShows = LayoutHelper::getKeptGridCount();

    director->replaceScene(cocos2d::Scene::create());  // page C
    frames(3);
    // From here on ofA and ofB point to dropped grids and must not be read.
    EXPECT_EQ(whileBShows - LayoutHelper::getKeptGridCount(), 2u) << "both grids go with B";
    GridSchema* ofC = LayoutHelper::getLocationsInGrid(cocos2d::Rect(0, 0, 10, 10), LayoutGrid::Kind6, 1, 1);
    frames(3);
    EXPECT_EQ(ofC->locations.front(), cocos2d::Vec2(5, 5));
    director->reset();  // C goes, and nothing shows after it: C's grid stays
    frames(2);
    EXPECT_EQ(ofC->cellSize, cocos2d::Size(10, 10));
}

TEST(DomUtils, MakersTakeHeightFirstAndEffectsReachChildren) {
    auto* rect = DomUtils::createRectangle(10.0f, 30.0f, "ff0000", 128);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->getContentSize(), cocos2d::Size(30, 10));
    EXPECT_EQ(rect->getOpacity(), 128);

    auto* node = cocos2d::Node::create();
    node->setContentSize(cocos2d::Size(40, 20));
    auto* inner = cocos2d::Node::create();
    node->addChild(inner);
    DomUtils::wrapNodeWithRectangle(node, "e6e6e6", 60, 2.0f);
    DomUtils::wrapNodeWithRectangle(node, "e6e6e6", 60, 2.0f);  // wrapping again replaces the frame
    EXPECT_EQ(node->getChildrenCount(), 2);
    // The frame stands 2 points outside the node on each side: 40 + 2 * 2 = 44 and 20 + 2 * 2 =
    // 24.
    EXPECT_EQ(node->getChildByName("wrapRectangle")->getContentSize(), cocos2d::Size(44, 24));
    // A frame, not a fill: its edges lie along the rim and leave the node's middle showing.
    for (cocos2d::Node* edge : node->getChildByName("wrapRectangle")->getChildren()) {
        // The box is in the frame's own 44 x 24 space, whose middle is (22, 12). The limits allow
        // the 2-point line half a point of slack: 44 - 2.5 = 41.5 and 24 - 2.5 = 21.5.
        const cocos2d::Rect e = edge->getBoundingBox();
        EXPECT_FALSE(e.containsPoint(cocos2d::Vec2(22, 12))) << "an edge runs across the middle";
        EXPECT_TRUE(e.getMinX() < 2.5f || e.getMaxX() > 41.5f || e.getMinY() < 2.5f || e.getMaxY() > 21.5f)
            << "an edge away from the rim";
    }
    EXPECT_EQ(node->getChildByName("wrapRectangle")->getChildrenCount(), 4);
    DomUtils::unWrapNodeRectangle(node);
    EXPECT_EQ(node->getChildrenCount(), 1);

    DomUtils::fadeTo(node, 0.5f, 0);
    EXPECT_EQ(inner->getNumberOfRunningActions(), 1);  // the children fade with the node

    // The height, 100, comes before the width, 200, here too, and the maker sets the selector
    // itself.
    auto* bg = DomUtils::createBackgroundNode(cocos2d::Vec2(5, 6), 100.0f, 200.0f, "ffffff", "000000");
    EXPECT_EQ(bg->getContentSize(), cocos2d::Size(200, 100));
    EXPECT_EQ(DomUtils::getSelector(bg), "background");
}

}  // namespace
