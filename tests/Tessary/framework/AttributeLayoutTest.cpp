// Sprites built from records, the two stock layouts, revealed sprites and the spot overlap rectangle.

#include "AttributeLayerTestSupport.h"

using namespace cocos2d;
using namespace curiola::test;

namespace {

// The records are allocated with plain new and nobody here deletes them: the quiz layer that
// receives the question owns it and its sprite records. The vector is taken by value and moved on,
// so a test keeps its own copy of the pointers and can still look up a sprite by its record after
// the quiz is built.
AttributeQuizSchema* question(std::vector<AttributeSpriteSchema*> records) {
    auto* q = new AttributeQuizSchema();
    q->spriteSchemas = std::move(records);
    q->showsQuestionBar = false;
    return q;
}

}  // namespace

class AttributeLayoutTest : public AttributeLayerTest {};

TEST_F(AttributeLayoutTest, ListViewPutsTheRecordsInOneCentredRow) {
    std::vector<AttributeSpriteSchema*> records;
    // The position (5, 5) must not survive: the list layout computes its own places, so a sprite
    // found near there was laid out by its record instead.
    for (int i = 0; i < 4; ++i) records.push_back(rectRecord(100, 100, Vec2(5, 5)));
    records[2]->isDraggable = true;
    auto* quiz = startQuiz([=]() { return question(records); }, /*absolute=*/false);
    ASSERT_TRUE(initResult);
    ASSERT_EQ(quiz->sprites.size(), 4u);
    // Spacing (960 - 4 x 100) / 4 = 140; the row is 820 wide, so it starts 70 in.
    for (int i = 0; i < 4; ++i) {
        auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(quiz->sprites[static_cast<size_t>(i)]);
        ASSERT_NE(sprite, nullptr);
        // Centres are checked, not left edges: 70 + 100 / 2 = 120 for the first, then one picture
        // plus one gap, 100 + 140 = 240, for each next one. The y of 252 is half of the 504 high
        // layout.
        EXPECT_TRUE(near(sprite->getPosition(), Vec2(120.0f + 240.0f * static_cast<float>(i), 252.0f))) << i;
        EXPECT_EQ(sprite->getLocalZOrder(), 100);
        // No record here sets zoomsOnTouch, so both feedbacks come from the list layout itself.
        EXPECT_EQ(sprite->touchBeginFeedback, std::vector<int32_t>{AttributeQuizBaseSprite::kFeedbackZoomOut});
        EXPECT_EQ(sprite->touchEndFeedback, std::vector<int32_t>{AttributeQuizBaseSprite::kFeedbackRestoreScaleOnEnd});
        // Sprites keep the order of their records, which the draggable check on index 2 relies on.
        EXPECT_EQ(AttributeBasedQuizLayer::getSchema(sprite), records[static_cast<size_t>(i)]);
        EXPECT_EQ(sprite->draggable, i == 2);
    }
}

TEST_F(AttributeLayoutTest, CreateAttributeSpriteAppliesTheRecord) {
    struct Case {
        const char* name;
        float w, h;
        Size fit;
        float scale;  // expected scale (record and sprite)
        bool large;   // recorded for release from the texture cache (area 960 x 504)
        int placedZ, expectPlacedZ;
    };
    // A fit side of -1 or 1 switches fitting off altogether: Size(-1, 50) would otherwise halve a
    // picture 100 high. With both sides real the tighter one decides, min(200 / 400, 100 / 100) =
    // 0.5. That third row is also drawn at only 200 x 50 yet still counts as large, so the size
    // before scaling is what matters. A placed z of 0 means none and becomes -1, while 5 is raised
    // by 100 to 105.
    const Case cases[] = {
        {"fit width -1 keeps the scale", 400, 100, Size(-1, 50), 1.0f, true, 0, -1},
        {"fit height 1 keeps the scale", 100, 100, Size(50, 1), 1.0f, false, 5, 105},
        {"fit 200 x 100 halves a 400 x 100 picture", 400, 100, Size(200, 100), 0.5f, true, 0, -1},
        {"300 x 330 is large by its height", 300, 330, Size(-1, -1), 1.0f, true, 0, -1},
        {"250 x 300 is not large", 250, 300, Size(-1, -1), 1.0f, false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fractions show that positions are cut to whole points, not rounded: 10.7 becomes 10.
        AttributeSpriteSchema* r = rectRecord(c.w, c.h, Vec2(10.7f, 20.2f));
        r->fitSize = c.fit;
        r->placedZOrder = c.placedZ;
        r->zOrder = 7;
        r->attributes["kind"] = "tile";
        r->selector = "tileSprite";
        auto* quiz = startQuiz([=]() { return question({r}); });
        ASSERT_TRUE(initResult);
        AttributeQuizBaseSprite* sprite = spriteOf(quiz, r);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(r->scale, c.scale);
        EXPECT_FLOAT_EQ(sprite->getScale(), c.scale);
        const auto& released = quiz->texturesToRelease();
        // The comparison works both ways, so a small picture wrongly listed for release fails as
        // well.
        EXPECT_EQ(std::find(released.begin(), released.end(), r->imageUri) != released.end(), c.large);
        EXPECT_EQ(sprite->placedZOrder, c.expectPlacedZ);
        // The record's 7 is raised by the same 100 as the placed z, and the saved value must match
        // the one in use.
        EXPECT_EQ(sprite->getLocalZOrder(), 107);
        EXPECT_EQ(sprite->savedZOrder, 107);
        EXPECT_EQ(sprite->getPosition(), Vec2(10, 20));
        EXPECT_EQ(QvApp::Common::DomUtils::getAttribute(sprite, "kind"), "tile");
        EXPECT_EQ(QvApp::Common::DomUtils::getSelector(sprite), "tileSprite");
        // Each case builds its own layer, so the old one leaves the scene before the next starts.
        quiz->removeFromParent();
    }
}

TEST_F(AttributeLayoutTest, HolesTintsAndTapFeedbackFollowTheirRecords) {
    AttributeSpriteSchema* hole = rectRecord(50, 50, Vec2(100, 100));
    hole->isHole = true;
    hole->isClickable = false;
    AttributeSpriteSchema* clickableHole = rectRecord(50, 50, Vec2(200, 100));
    clickableHole->isHole = true;  // isClickable stays set: a tappable hole
    AttributeSpriteSchema* tinted = rectRecord(50, 50, Vec2(300, 100));
    tinted->color = Color3B(10, 20, 30);
    tinted->zoomsOnTouch = true;
    tinted->opacity = 128;
    AttributeSpriteSchema* plain = rectRecord(50, 50, Vec2(400, 100));
    auto* quiz = startQuiz([=]() { return question({hole, clickableHole, tinted, plain}); });
    ASSERT_TRUE(initResult);
    // Both holes are listed in record order, whether or not they can be tapped.
    EXPECT_EQ(quiz->holes, (std::vector<Node*>{spriteOf(quiz, hole), spriteOf(quiz, clickableHole)}));
    EXPECT_FALSE(spriteOf(quiz, hole)->clickable);
    EXPECT_TRUE(spriteOf(quiz, clickableHole)->clickable);
    EXPECT_EQ(spriteOf(quiz, tinted)->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(spriteOf(quiz, tinted)->getOpacity(), 128);
    EXPECT_EQ(spriteOf(quiz, tinted)->touchBeginFeedback, std::vector<int32_t>{2000});
    EXPECT_EQ(spriteOf(quiz, tinted)->touchEndFeedback, std::vector<int32_t>{2001});
    EXPECT_EQ(spriteOf(quiz, plain)->getColor(), Color3B(255, 255, 255));
    // Without zoomsOnTouch a record gets no begin feedback in this layout, unlike in the list row.
    EXPECT_TRUE(spriteOf(quiz, plain)->touchBeginFeedback.empty());
}

TEST_F(AttributeLayoutTest, AbsoluteChildrenSitOnTheirParentAndAreAlwaysDraggable) {
    AttributeSpriteSchema* parent = rectRecord(200, 200, Vec2(300, 300));
    AttributeSpriteSchema* child = rectRecord(20, 20, Vec2(30, 40));
    // Set against the expected result on purpose: a child sprite is draggable even though its
    // record says no.
    child->isDraggable = false;
    parent->children.push_back(child);
    AttributeSpriteSchema* reveal = rectRecord(60, 60, Vec2(700.9f, 100.4f));
    reveal->revealOnTraceComplete = true;
    auto* quiz = startQuiz([=]() {
        auto* q = question({parent, reveal});
        // The keys are set once on the question and must reach the parent and the nested child
        // alike.
        q->matchKeys = {"pegholehash"};
        return q;
    });
    ASSERT_TRUE(initResult);
    AttributeQuizBaseSprite* childSprite = spriteOf(quiz, child);
    ASSERT_NE(childSprite, nullptr);
    EXPECT_EQ(childSprite->getParent(), spriteOf(quiz, parent));
    EXPECT_TRUE(childSprite->draggable);
    // The position is in the parent's space, so the child keeps its record's (30, 40) and is not
    // shifted by the parent's (300, 300).
    EXPECT_EQ(childSprite->getPosition(), Vec2(30, 40));
    EXPECT_EQ(childSprite->matchKeys, std::vector<std::string>{"pegholehash"});
    EXPECT_EQ(spriteOf(quiz, parent)->matchKeys, std::vector<std::string>{"pegholehash"});

    // Revealed sprites are extra: at z 2000, finished, in none of the lists.
    const size_t listed = quiz->sprites.size();
    const size_t children = quiz->getChildrenCount();
    quiz->showRevealSprites();
    EXPECT_EQ(quiz->sprites.size(), listed);
    // At least one more child is required rather than exactly one; the z order then picks out the
    // revealed sprite.
    ASSERT_GE(quiz->getChildrenCount(), children + 1);
    AttributeQuizBaseSprite* shown = nullptr;
    for (Node* node : quiz->getChildren())
        if (node->getLocalZOrder() == 2000) shown = dynamic_cast<AttributeQuizBaseSprite*>(node);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getPosition(), Vec2(700, 100));
    EXPECT_TRUE(shown->done);
    EXPECT_FALSE(shown->clickable);
    EXPECT_EQ(shown->objectId, reveal->imageUri);
}

TEST(AttributeOverlapRectTest, KeepsThePartOfTheSpotThatLiesOnThePicture) {
    struct Case {
        int spotX, spotY;
        Rect kept;
        bool enough;
    };
    // Picture from x 100, 400 x 300; spot 100 x 50.
    const Case cases[] = {
        {80, 200, Rect(20, 0, 80, 50), true},    {450, 200, Rect(0, 0, 50, 50), false},
        {200, 280, Rect(0, 30, 100, 20), false}, {200, 100, Rect(0, 0, 100, 50), true},
        {130, 265, Rect(0, 15, 100, 35), true},  // exactly 70 percent of the height
    };
    for (const Case& c : cases) {
        Rect out;
        // The picture's left edge is passed but no vertical one, so spotY counts from the
        // picture's own zero. A spot at x 80 loses 20 of its 100 points and keeps 80 percent,
        // which is enough; at x 450 the picture ends at 500 and only half remains.
        const bool enough = AttributeBasedQuizLayer::computeOverlapRect(out, 100, c.spotX, c.spotY, 400, 300, 100, 50);
        EXPECT_EQ(enough, c.enough) << c.spotX << "," << c.spotY;
        // The rectangle is relative to the spot, not the picture, and is checked for refused spots
        // too, so it must be filled in even when the result is false.
        EXPECT_TRUE(out.equals(c.kept)) << c.spotX << "," << c.spotY << ": " << out.origin.x << " " << out.origin.y
                                        << " " << out.size.width << " " << out.size.height;
    }
}
