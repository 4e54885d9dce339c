// Node: drawing order, geometry and space conversion, colour and opacity cascade, identification.

#include <climits>
#include <cmath>
#include <functional>
#include <map>

#include "SceneGraphFixture.h"

using namespace cocos2d;
using curiola::test::RecordingNode;
using curiola::test::SceneGraphTest;

namespace {

// ---- drawing order ------------------------------------------------------------------------------

struct DrawOrderCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // Builds a tree under `root`; `make(name)` creates a recording node.
    std::function<void(Node* root, const std::function<Node*(const char*)>& make)> build;
    // Changes applied after a first frame has been drawn (may be empty).
    std::function<void(Node* root)> change;
    const char* expected;
};

void PrintTo(const DrawOrderCase& c, std::ostream* os) { *os << c.name; }

class DrawOrderTest : public SceneGraphTest, public ::testing::WithParamInterface<DrawOrderCase> {};

TEST_P(DrawOrderTest, DrawsInLocalZThenArrivalOrder) {
    const DrawOrderCase& c = GetParam();
    std::vector<std::string> drawn;
    auto make = [&drawn](const char* name) -> Node* { return RecordingNode::create(name, &drawn); };
    Node* root = make("root");
    scene->addChild(root);
    c.build(root, make);
    if (c.change) {
        // A first frame lets the tree settle in its sorted order, so the change has to trigger a
        // new sort by itself.
        step();
        c.change(root);
    }
    // Drops the names from the first frame; otherwise they would stand in front of the order being
    // compared.
    drawn.clear();
    step();
    EXPECT_EQ(join(drawn), c.expected);
}

// Follows one letter per level: "ab" goes to child a, then to a's child b. It suits only
// one-letter names, and each letter before the last must find a child, as the next lookup goes
// through it.
Node* child(Node* root, const char* path) {
    Node* n = root;
    for (const char* p = path; *p; ++p) n = n->getChildByName(std::string(1, *p));
    return n;
}

const DrawOrderCase kDrawOrderCases[] = {
    {"EqualZKeepsArrival",
     [](Node* r, auto& make) {
         r->addChild(make("a"));
         r->addChild(make("b"));
         r->addChild(make("c"));
     },
     nullptr, "root a b c"},
    {"LocalZAscendingNegativeBeforeParent",
     [](Node* r, auto& make) {
         // Sorted by z this is d -20, b -1, then the parent itself, then e 0, c 2, a 5. Children
         // below 0 go before their parent, those at 0 and above after it.
         r->addChild(make("a"), 5);
         r->addChild(make("b"), -1);
         r->addChild(make("c"), 2);
         r->addChild(make("d"), -20);
         r->addChild(make("e"), 0);
     },
     nullptr, "d b root e c a"},
    {"NegativeZNested",
     [](Node* r, auto& make) {
         Node* a = make("a");
         r->addChild(a, 1);
         a->addChild(make("s"), -1);  // shadow under its own parent, still above root
         a->addChild(make("t"), 1);
         // -100 puts b before root, while s at -1 only goes before a: local z is compared among
         // siblings, and a's whole subtree is drawn at a's place.
         r->addChild(make("b"), -100);
     },
     nullptr, "b root s a t"},
    {"ExtremeZWithoutOverflow",
     [](Node* r, auto& make) {
         // 2147482647 is INT_MAX - 1000, so big comes before raised at INT_MAX - 100. Ordering by
         // subtracting z values would overflow here, for example INT_MIN - INT_MAX, so the sort
         // has to compare them directly. max2 ties with max and keeps arrival order.
         r->addChild(make("max"), INT_MAX);
         r->addChild(make("raised"), INT_MAX - 100);
         r->addChild(make("big"), 2147482647);
         r->addChild(make("min"), INT_MIN);
         r->addChild(make("zero"), 0);
         r->addChild(make("max2"), INT_MAX);
     },
     nullptr, "min root zero big raised max max2"},
    {"SetLocalZOrderResorts",
     [](Node* r, auto& make) {
         r->addChild(make("a"), 1);
         r->addChild(make("b"), 2);
         r->addChild(make("c"), 3);
     },
     [](Node* r) { child(r, "c")->setLocalZOrder(-5); }, "c root a b"},
    {"SetLocalZOrderMakesLatestArrivalAmongEqualZ",
     [](Node* r, auto& make) {
         r->addChild(make("p"), INT_MAX);  // added on top, then lowered
         r->addChild(make("a"), 1);
         r->addChild(make("b"), 1);
     },
     [](Node* r) { child(r, "p")->setLocalZOrder(1); }, "root a b p"},
    {"RaiseAndRestoreWhileDragging",
     [](Node* r, auto& make) {
         r->addChild(make("a"), 5);
         r->addChild(make("b"), 5);
         r->addChild(make("c"), 5);
     },
     [](Node* r) {
         // The z ends where it began and no frame is drawn in between, yet a moves from first to
         // last: setting the z renews the arrival, even when the change is undone.
         child(r, "a")->setLocalZOrder(INT_MAX - 100);
         child(r, "a")->setLocalZOrder(5);
     },
     "root b c a"},
    {"GlobalZPerNodeAcrossTheScene",
     [](Node* r, auto& make) {
         // Global z sorts first: low -1, then root and inner at 0 in tree order, box 500, candy
         // 501. low's local z of 10 has no say, since its global z already differs from the rest.
         Node* box = make("box");
         box->setGlobalZOrder(500);
         r->addChild(box);
         Node* candy = make("candy");
         candy->setGlobalZOrder(501);
         box->addChild(candy, -1);  // negative local z does not matter across global z
         Node* inner = make("inner");  // not inherited: stays at global z 0
         box->addChild(inner);
         Node* low = make("low");
         low->setGlobalZOrder(-1);
         r->addChild(low, 10);
     },
     nullptr, "low root inner box candy"},
    {"GlobalZTiesKeepTreeOrder",
     [](Node* r, auto& make) {
         // b is added first, but local z puts a ahead of it in the tree, and equal global z keeps
         // that order.
         Node* a = make("a");
         Node* b = make("b");
         a->setGlobalZOrder(7);
         b->setGlobalZOrder(7);
         r->addChild(b, 2);
         r->addChild(a, 1);
     },
     nullptr, "root a b"},
    {"InvisibleSubtreeIsSkipped",
     [](Node* r, auto& make) {
         Node* a = make("a");
         a->addChild(make("x"));
         r->addChild(a);
         r->addChild(make("b"));
     },
     [](Node* r) { child(r, "a")->setVisible(false); }, "root b"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DrawOrderTest, ::testing::ValuesIn(kDrawOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneGraphTest, ChildrenListIsInDrawingOrderAfterSort) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    root->addChild(a, 3);
    root->addChild(b, -1);
    root->addChild(c, 3);
    root->sortAllChildren();
    EXPECT_EQ(root->getChildren(), (std::vector<Node*>{b, a, c}));
    EXPECT_EQ(root->getChildrenCount(), 3);
}

// ---- geometry -----------------------------------------------------------------------------------

struct BoxCase {
    const char* name;
    bool layer;  // position names the bottom-left corner
    Vec2 anchor;
    Size size;
    Vec2 position;
    // Angles are in degrees, and a positive rotation is clockwise.
    float scaleX, scaleY, rotation, rotationSkewY;
    Rect expected;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BoundingBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBoxTest, IsInParentSpaceAfterTransform) {
    const BoxCase& c = GetParam();
    Node* node = c.layer ? static_cast<Node*>(Layer::create()) : Node::create();
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    if (c.rotation != 0.0f) node->setRotation(c.rotation);
    // setRotation in cocos2d sets both rotation skews, so an unconditional setRotationSkewY(0)
    // after it would undo half of the turn.
    if (c.rotationSkewY != 0.0f) node->setRotationSkewY(c.rotationSkewY);
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3f);
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3f);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
}

// The lower edge is position - anchor * size * scale: ScaledAboutAnchor gives 100 - 0.5 * 200 = 0
// and 100 - 0.5 * 100 = 50. A negative scale swaps the edges, so MirroredAboutCorner reaches from
// 100 back to 0 and the width stays positive. RotatedClockwise takes corner (100, 0) to (0, -100)
// and (0, 50) to (50, 0). LayerScalesAboutCentre keeps its centre at (60, 45), so twice the size
// starts at (60 - 100, 45 - 50) = (-40, -5).
const BoxCase kBoxCases[] = {
    {"Plain", false, {0, 0}, {100, 50}, {10, 20}, 1, 1, 0, 0, {10, 20, 100, 50}},
    {"CentredAnchor", false, {0.5f, 0.5f}, {100, 50}, {100, 100}, 1, 1, 0, 0, {50, 75, 100, 50}},
    {"ScaledAboutAnchor", false, {0.5f, 0.5f}, {100, 50}, {100, 100}, 2, 2, 0, 0, {0, 50, 200, 100}},
    {"SeparateScales", false, {0, 1}, {100, 50}, {0, 0}, 0.5f, 3, 0, 0, {0, -150, 50, 150}},
    {"MirroredAboutCentre", false, {0.5f, 0.5f}, {100, 50}, {100, 100}, -1, 1, 0, 0, {50, 75, 100, 50}},
    {"MirroredAboutCorner", false, {0, 0}, {100, 50}, {100, 100}, -1, 1, 0, 0, {0, 100, 100, 50}},
    {"RotatedClockwise", false, {0, 0}, {100, 50}, {0, 0}, 1, 1, 90, 0, {0, -100, 50, 100}},
    {"Rotated45AboutCentre", false, {0.5f, 0.5f}, {100, 100}, {0, 0}, 1, 1, 45, 0,
     {-70.7107f, -70.7107f, 141.4214f, 141.4214f}},
    {"AnchorOutsideNode", false, {1.5f, 0.4f}, {100, 50}, {0, 0}, 1, 1, 0, 0, {-150, -20, 100, 50}},
    {"RotationSkewYMirrors", false, {0.5f, 0.5f}, {100, 50}, {100, 100}, 1, 1, 0, 180, {50, 75, 100, 50}},
    {"LayerPositionIsCorner", true, {0.5f, 0.5f}, {100, 50}, {10, 20}, 1, 1, 0, 0, {10, 20, 100, 50}},
    {"LayerScalesAboutCentre", true, {0.5f, 0.5f}, {100, 50}, {10, 20}, 2, 2, 0, 0, {-40, -5, 200, 100}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BoundingBoxTest, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y";
}

TEST_F(SceneGraphTest, ConvertsBetweenNestedSpaces) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    parent->addChild(child);
    scene->addChild(parent);

    // (10, 0) scaled to (20, 0), turned clockwise to (0, -20), moved to (100, 80).
    expectNear(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(100, 80));
    expectNear(parent->convertToWorldSpace(Vec2(10, 0)), Vec2(100, 80));
    expectNear(child->convertToNodeSpaceAR(Vec2(100, 80)), Vec2::ZERO);
    // Without AR the result is measured from the child's bottom-left corner, so its anchor point
    // reads as half its size, (10, 5).
    expectNear(child->convertToNodeSpace(Vec2(100, 80)), Vec2(10, 5));

    // Round trips through scale, rotation, a mirror and a skew.
    child->setScaleX(-1.5f);
    // Mirror and skew join the parent's turn and scale, so the inverse has to handle all four at
    // once.
    child->setSkewX(20);
    for (const Vec2& p : {Vec2(0, 0), Vec2(3, -7), Vec2(123.5f, 45.25f), Vec2(-60, 200)}) {
        expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
        expectNear(child->convertToWorldSpace(child->convertToNodeSpace(p)), p);
    }
    // World transform = parent's world transform * child's own.
    const Mat4 composed = parent->getNodeToWorldTransform() * child->getNodeToParentTransform();
    // parent * child applies the child's transform first; the reverse product would differ because
    // of the parent's turn and the child's offset.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(child->getNodeToWorldTransform().m[i], composed.m[i], 1e-4f);
}

TEST_F(SceneGraphTest, MirroredNodeConvertsPointsMirrored) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 200);
    scene->addChild(node);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(150, 175));
    node->setScaleX(-1);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(250, 175));
    // Undone so that the skew of 180 acts alone; it has to give the same mirror as a scale of -1.
    node->setScaleX(1);
    node->setRotationSkewY(180);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(250, 175));
}

TEST_F(SceneGraphTest, TouchConvertsThroughTheView) {
    Node* node = Node::create();
    node->setPosition(100, 50);
    scene->addChild(node);
    Touch* touch = new Touch();
    // The view's y counts down from the top of 320, so 250 is 70 from the bottom; less the node's
    // (100, 50) that leaves (10, 20).
    touch->setTouchInfo(0, 110.0f, 320.0f - 70.0f);  // view point, top-left origin
    expectNear(node->convertTouchToNodeSpace(touch), Vec2(10, 20));
    touch->release();
}

TEST(NodeGeometry, UnsetNodeDefaults) {
    Node* node = Node::create();
    EXPECT_EQ(node->getContentSize(), Size::ZERO);
    EXPECT_EQ(node->getAnchorPoint(), Vec2::ZERO);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), Color3B::WHITE);
    EXPECT_EQ(node->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(node->getName(), "");
    EXPECT_FALSE(node->isCascadeOpacityEnabled());
    EXPECT_FALSE(node->isCascadeColorEnabled());
    EXPECT_TRUE(node->getNodeToParentTransform().isIdentity());

    Scene* scene = Scene::create();
    // A scene has a centre anchor but ignores it for its position, so (0, 0) still names its
    // bottom-left corner.
    EXPECT_EQ(scene->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
}

// ---- colour and opacity -------------------------------------------------------------------------

TEST(NodeColour, CascadeOpacityReachesChildrenOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);

    parent->setOpacity(0);  // off by default: children stay visible
    EXPECT_EQ(child->getDisplayedOpacity(), 255);

    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, shown as 64; the child's own value stays 128, so the fade
    // can be undone.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child itself does not cascade";
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    Node* late = Node::create();
    child->addChild(late);  // a child added later takes the current fade
    EXPECT_EQ(late->getDisplayedOpacity(), 64);

    parent->setCascadeOpacityEnabled(false);
    // The child returns to its own 128, and as it still cascades, the grandchild shows 255 * 128 /
    // 255 = 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
}

TEST(NodeColour, CascadeColourMultipliesChannels) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setColor(Color3B(128, 255, 0));
    parent->setColor(Color3B(255, 0, 255));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 0));
    parent->setCascadeColorEnabled(true);
    // Each channel is child * parent / 255: 128 * 255 / 255 = 128, 255 * 0 / 255 = 0 and 0 * 255 /
    // 255 = 0.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 0));
    EXPECT_EQ(child->getColor(), Color3B(128, 255, 0));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 0));
}

// ---- identification -----------------------------------------------------------------------------

TEST_F(SceneGraphTest, TagsNamesAndUserData) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* named = Node::create();
    // first has the higher z yet is found below, because the list is still in arrival order; after
    // a sort second would come before it.
    parent->addChild(first, 2, 50);
    parent->addChild(second, 1, 50);
    parent->addChild(named, 0, "LoadingBar");
    EXPECT_EQ(parent->getChildByTag(50), first) << "first child with the tag in children order";
    EXPECT_EQ(parent->getChildByName("LoadingBar"), named);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);

    int payload = 3;
    named->setUserData(&payload);
    EXPECT_EQ(named->getUserData(), &payload);

    std::vector<std::string> lines;
    setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    // Removing an unknown tag changes nothing but logs a single line, which must name the tag.
    parent->removeChildByTag(9999);
    setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("9999"), std::string::npos);

    // named is still read after this: with no frame in between, the autorelease pool keeps it
    // alive.
    parent->removeChildByName("LoadingBar");
    EXPECT_EQ(parent->getChildrenCount(), 2);
    scene->addChild(parent);
    // getScene follows the parents upward, so it works for a node two levels down and gives null
    // once the chain is cut.
    EXPECT_EQ(first->getScene(), scene);
    EXPECT_EQ(named->getScene(), nullptr);
}

TEST_F(SceneGraphTest, AddingANodeTwiceIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    setLogSink([](const std::string&) {});
    b->addChild(child);
    a->addChild(a);
    setLogSink(nullptr);
    // A refused add has to leave both sides untouched: child keeps a as its parent, and neither b
    // nor a gains an entry.
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0);
    EXPECT_EQ(a->getChildrenCount(), 1);
}

}  // namespace
