// Sprite-record builders, the right panel, the shuffle that reports its permutation and the one that
// deals a board out of its answer's order.

#include <algorithm>
#include <set>
#include <string>

#include "AttributeLayerTestSupport.h"
#include "controls/LayoutHelper.h"
#include "framework/PermutationShuffle.h"

using namespace cocos2d;
using namespace curiola::test;
using QvApp::Quiz::shuffleWithPermutationId;

// Checks what the static record builders put into a sprite record, then the layout of a panel on a
// running layer, then two shuffles. The builders return raw pointers, which the first test holds
// in unique_ptr so each record is deleted with its scope. The panel test needs the offscreen stage
// and therefore uses the layer fixture. The shuffles draw from the generator that setRandomSeed
// seeds, so results depend on the seed and on the number and order of draws since; a test that
// compares runs must seed again.
TEST(AttributeBuildersTest, RecordsCarryTheFieldsOfTheirKind) {
    std::unique_ptr<AttributeSpriteSchema> grid(
        AttributeBasedQuizLayer::createGridSpriteSchema(Rect(10, 20, 300.7f, 100.2f), 2, 3, "ffffff", "000000"));
    EXPECT_EQ(grid->imageUri,
              "potsprite://gridsprite/?nrow=2&ncolumn=3&bgcolor=ffffff&boxcolor=000000&h=100&w=300&padding=5");
    // The centre comes from the unrounded size: 10 + 300.7 / 2 = 160.35 and 20 + 100.2 / 2 = 70.1.
    // Only the URI cuts the size to whole points, 300 by 100.
    EXPECT_NEAR(grid->position.x, 160.35f, 1e-3);
    EXPECT_NEAR(grid->position.y, 70.1f, 1e-3);
    EXPECT_FALSE(grid->isClickable);

    std::unique_ptr<AttributeSpriteSchema> hole(
        AttributeBasedQuizLayer::createPegHoleSchema("a.png", "cat", Vec2(40, 50)));
    EXPECT_EQ(hole->attributes.at("pegholehash"), "cat");
    EXPECT_EQ(hole->homePositions, std::vector<Vec2>{Vec2(40, 50)});
    EXPECT_TRUE(hole->isHole);
    EXPECT_FALSE(hole->isClickable);
    EXPECT_FALSE(hole->isDraggable);
    EXPECT_EQ(hole->zOrder, 500);

    QvApp::Controls::GridSchema cells;
    cells.locations = {Vec2(1, 2), Vec2(3, 4)};
    std::unique_ptr<AttributeSpriteSchema> dark(
        AttributeBasedQuizLayer::createDarkHoleSchema("box.png", "box", Vec2(9, 9), &cells));
    EXPECT_EQ(dark->darkHolePoints, cells.locations);
    // A dark hole counts as an answer itself, unlike a peg hole, so the quiz also waits for the
    // hole to fill.
    EXPECT_TRUE(dark->isSolution);
    EXPECT_TRUE(dark->isHole);

    std::unique_ptr<AttributeSpriteSchema> piece(
        AttributeBasedQuizLayer::createDarkHolePegSchema("p.png", "box", "box.png", Vec2(5, 6)));
    // The peer URI is the picture of the hole the piece belongs to, not the piece's own picture.
    EXPECT_EQ(piece->attributes.at("PeerUri"), "box.png");
    EXPECT_EQ(piece->attributes.at("darkholehash"), "box");
    EXPECT_TRUE(piece->isDraggable);

    std::unique_ptr<AttributeSpriteSchema> rect(
        AttributeBasedQuizLayer::createRectangleSpriteSchema(120, 40, "ff00ff", Vec2(1, 1)));
    // The builder takes width before height, while the URI spells the height first.
    EXPECT_EQ(rect->imageUri, "potsprite://rectangle/?h=40&w=120&color=ff00ff");

    std::unique_ptr<AttributeSpriteSchema> still(
        AttributeBasedQuizLayer::createStaticSpriteSchema("s.png", Vec2(1, 1)));
    EXPECT_TRUE(still->isSilent);
    EXPECT_FALSE(still->isClickable);
    EXPECT_EQ(still->zOrder, 500);
}

TEST(AttributeBuildersTest, RepeatListRepeatsTheWholeList) {
    // These addresses point at no object, so repeatList may only copy the pointers; reading or
    // retaining a node would crash.
    Node* a = reinterpret_cast<Node*>(0x10);
    Node* b = reinterpret_cast<Node*>(0x20);
    EXPECT_EQ(AttributeBasedQuizLayer::repeatList({a, b}, 3), (std::vector<Node*>{a, b, a, b, a, b}));
    EXPECT_TRUE(AttributeBasedQuizLayer::repeatList({a, b}, 0).empty());
    // A negative count must act as zero and not turn into a huge unsigned size.
    EXPECT_TRUE(AttributeBasedQuizLayer::repeatList({a, b}, -2).empty());
}

// A suite name of its own, because googletest refuses TEST and TEST_F under the same name.
class AttributeEffectsTest : public AttributeLayerTest {};

TEST_F(AttributeEffectsTest, TheRightPanelRunsAlongTheRightEdgeOfTheQuizArea) {
    auto* quiz = startQuiz([]() {
        auto* q = new AttributeQuizSchema();
        q->showsQuestionBar = false;
        return q;
    });
    // initResult is still false when startQuiz returns null, so this assert also guards the use of
    // quiz below.
    ASSERT_TRUE(initResult);
    Sprite* panel = quiz->createRightPanel("336699", 200);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), quiz);
    EXPECT_EQ(panel->getLocalZOrder(), 5000);
    // The quiz area is 960 x 504, so a full-height panel 60 points wide has its centre at 960 - 30
    // = 930 and 504 / 2 = 252.
    EXPECT_TRUE(near(panel->getPosition(), Vec2(930, 252)));
    EXPECT_TRUE(near(panel->getBoundingBox().size, Size(60, 504)));
}

TEST(AttributePermutationShuffleTest, ReportsThePermutationItApplied) {
    QvApp::Common::Utilities::setRandomSeed(3);
    std::vector<std::string> none;
    EXPECT_EQ(shuffleWithPermutationId(none.begin(), none.end()), "");

    std::vector<std::string> one{"A"};
    EXPECT_EQ(shuffleWithPermutationId(one.begin(), one.end()), "00");
    EXPECT_EQ(one, std::vector<std::string>{"A"});

    // Position i holds the item that was at perm[i]; the id spells perm in two hex digits each.
    std::vector<int> items(16);
    // The offset of 100 keeps items and indices apart, so an index written in place of an item
    // would show.
    for (int i = 0; i < 16; ++i) items[static_cast<size_t>(i)] = 100 + i;
    const std::string id = shuffleWithPermutationId(items.begin(), items.end());
    ASSERT_EQ(id.size(), 32u);
    std::set<int> seen;
    for (size_t i = 0; i < 16; ++i) {
        const int perm = std::stoi(id.substr(2 * i, 2), nullptr, 16);
        // With 16 items each index is below 16, so the first digit is 0 and the second is
        // lower-case hex: index 10 reads "0a".
        EXPECT_EQ(id.substr(2 * i, 2), std::string("0") + "0123456789abcdef"[perm]);
        EXPECT_EQ(items[i], 100 + perm);
        seen.insert(perm);
    }
    // Sixteen different indices in sixteen positions mean that none was repeated or lost.
    EXPECT_EQ(seen.size(), 16u);

    // Longer ranges keep one width per index.
    std::vector<int> many(300);
    // The last index, 299, is 12b in hex and needs three digits; every index then takes three,
    // giving 300 * 3 = 900.
    EXPECT_EQ(shuffleWithPermutationId(many.begin(), many.end()).size(), 900u);
}

TEST(AttributePermutationShuffleTest, EveryOrderIsReachableAndTheSeedRepeatsIt) {
    QvApp::Common::Utilities::setRandomSeed(42);
    std::set<std::string> ids;
    std::vector<std::string> first;
    for (int round = 0; round < 200; ++round) {
        std::vector<char> v{'A', 'B', 'C'};
        const std::string id = shuffleWithPermutationId(v.begin(), v.end());
        ids.insert(id);
        if (round < 5) first.push_back(id);
    }
    EXPECT_EQ(ids, (std::set<std::string>{"000102", "000201", "010002", "010200", "020001", "020100"}));

    std::vector<char> v{'A', 'B', 'C'};
    QvApp::Common::Utilities::setRandomSeed(42);
    for (const std::string& expected : first) {
        // The start order is restored each round, since an id describes the change from the order
        // passed in.
        v = {'A', 'B', 'C'};
        EXPECT_EQ(shuffleWithPermutationId(v.begin(), v.end()), expected);
    }
    // perm 2, 0, 1 turns A, B, C into C, A, B.
    QvApp::Common::Utilities::setRandomSeed(42);
    // The same seed replays the ids of the first loop, but here the wanted one must come within 50
    // draws.
    for (int round = 0; round < 50; ++round) {
        v = {'A', 'B', 'C'};
        if (shuffleWithPermutationId(v.begin(), v.end()) == "020001") {
            EXPECT_EQ(v, (std::vector<char>{'C', 'A', 'B'}));
            return;
        }
    }
    ADD_FAILURE() << "perm 020001 not drawn";
}

TEST(AttributePermutationShuffleTest, OutOfOrderNeverDealsTheOrderItHad) {
    // Each board as the letters of its pieces in their places' order; letters alike look alike.
    for (const std::string board : {"AB", "ABC", "PPQ", "ABCD"}) {
        SCOPED_TRACE(board);
        std::set<std::string> others;
        std::string order = board;
        // next_permutation stops after the highest order, so the walk has to start from the lowest
        // to meet them all. Equal letters are not told apart: "PPQ" leaves just PQP and QPP as
        // other orders.
        std::sort(order.begin(), order.end());
        do
            if (order != board) others.insert(order);
        while (std::next_permutation(order.begin(), order.end()));

        QvApp::Common::Utilities::setRandomSeed(7);
        std::set<std::string> dealt;
        // ABCD has the most other orders, 4! - 1 = 23, so 300 rounds give each about 13 chances to
        // appear.
        for (int round = 0; round < 300; ++round) {
            std::string v = board;
            QvApp::Quiz::shuffleOutOfOrder(v.begin(), v.end());
            dealt.insert(v);
        }
        // Never the answer's own order, and every other order still comes.
        EXPECT_EQ(dealt, others);
    }
    // Boards with no other order are left as they are.
    for (const std::string board : {"", "A", "AAA"}) {
        std::string v = board;
        QvApp::Quiz::shuffleOutOfOrder(v.begin(), v.end());
        // A shuffle that redraws until the order differs would hang on these boards, so they need
        // a way out.
        EXPECT_EQ(v, board);
    }
}
