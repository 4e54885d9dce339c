// Touch reactions, motion and the home / hole moves of the attribute quiz sprite.

#include "AttributeQuizSpriteTestSupport.h"

namespace curiola::test {
namespace {

using cocos2d::Vec2;

// Drives attribute quiz sprites through touches, floating and moves to a home or hole, then checks
// position, scale, z order and state flags. Touches enter through the view in world points.
// Floating and rocking are advanced by calling updateSprite directly with no step() between, so a
// test knows how many updates it caused. Home moves, hole moves and scale feedback play out over
// frames, so step() has to run before their end state is read. Motion types, scales and target
// points come from a schema attached to the sprite, which the fixture keeps alive; several tests
// also run without one.
class AttributeQuizSpriteTouchTest : public AttributeSpriteTest {
protected:
    // A 40 x 40-point white square centred at `at`.
    Sprite* square(const Vec2& at) {
        Sprite* sprite = Sprite::create();
        // No texture is loaded: a cocos2d sprite with only a texture rect draws as plain white,
        // and the rect gives it the 40 x 40 content size that the touch and wrap checks build on.
        sprite->setTextureRect(cocos2d::Rect(0, 0, 40, 40));
        sprite->setPosition(at);
        scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(AttributeQuizSpriteTouchTest, DragFollowsTheFingerAndRaisesTheSpriteWhileHeld) {
    struct Case {
        const char* name;
        bool clickable, draggable, raise;
        int z;
        Vec2 endPosition;
        int zWhileHeld;
    };
    // The finger lands 5 points right of the centre and ends at (150, 130), a travel of (45, 30).
    // A sprite that keeps its grab offset therefore ends at (145, 130), not under the finger.
    // Raising depends on clickable and raiseWhileDragging, not on draggable: the fixed sprite is
    // raised but stays at (100, 100).
    const Case cases[] = {
        {"draggable", true, true, true, 7, {145, 130}, Sprite::kRaisedZOrder},
        // The saved z order comes back even when it was 0.
        {"draggable from z 0", true, true, true, 0, {145, 130}, Sprite::kRaisedZOrder},
        {"not raised", true, true, false, 3, {145, 130}, 3},
        {"fixed", true, false, true, 5, {100, 100}, Sprite::kRaisedZOrder},
        {"not clickable", false, true, true, 5, {100, 100}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = square({100, 100});
        sprite->clickable = c.clickable;
        sprite->draggable = c.draggable;
        sprite->raiseWhileDragging = c.raise;
        sprite->setLocalZOrder(c.z);
        touch(0, {105, 100});
        // Holds for the non-clickable case too: touchActive only says that a finger is down on the
        // sprite, while touched, checked after the release, follows clickable.
        EXPECT_TRUE(sprite->touchActive);
        EXPECT_EQ(sprite->getLocalZOrder(), c.zWhileHeld);
        touch(1, {130, 115});
        touch(1, {150, 130});
        EXPECT_TRUE(near(sprite->getPosition(), c.endPosition));
        touch(2, {150, 130});
        EXPECT_FALSE(sprite->touchActive);
        EXPECT_EQ(sprite->getLocalZOrder(), c.z);
        EXPECT_EQ(sprite->touched, c.clickable);
        EXPECT_TRUE(sprite->touchPoints.empty());
        // Every case uses the same spot, so a sprite left behind would lie under the next one and
        // could take its touch.
        sprite->removeFromParent();
    }
}

TEST_F(AttributeQuizSpriteTouchTest, HeldWigglingSpriteRocksEveryFrameAndStopsFloating) {
    Sprite* sprite = square({100, 100});
    auto* schema = attachSchema(sprite);
    // Gives the sprite a motion it would follow if free; without it, the unchanged position below
    // would prove nothing about being held.
    schema->horizontalMotionType = 1;
    sprite->wiggles = true;
    touch(0, {100, 100});
    std::vector<float> angles;
    for (int i = 0; i < 3; ++i) {
        sprite->updateSprite(1.0f / 60);
        angles.push_back(sprite->getRotation());
    }
    // The rotation flips between -10 and 10 degrees on each update, starting with -10, so it is
    // set outright and does not build up.
    EXPECT_EQ(angles, (std::vector<float>{-10, 10, -10}));
    EXPECT_TRUE(near(sprite->getPosition(), {100, 100}));  // held: no floating
    touch(2, {100, 100});
    sprite->updateSprite(1.0f / 60);
    EXPECT_GT(sprite->getPositionX(), 100.0f);  // released: floats again
}

TEST_F(AttributeQuizSpriteTouchTest, MotionSpeedPerType) {
    struct Case {
        int type;
        float phase;
        double speed;
        float phaseAfter;
    };
    // c = 0.3 * phase + 0.2: 0.26 at phase 0.2; fixed-phase types pin the phase at 0.5 (c = 0.35).
    const Case cases[] = {
        {0, 0.2f, 0.13, 0.2f},  {1, 0.2f, 0.26, 0.2f},  {2, 0.2f, 0.52, 0.2f},   {3, 0.2f, 1.04, 0.2f},
        {4, 0.2f, 1.56, 0.2f},  {5, 0.2f, 2.08, 0.2f},  {6, 0.2f, -0.13, 0.2f},  {7, 0.2f, -0.26, 0.2f},
        {8, 0.2f, -0.52, 0.2f}, {9, 0.2f, 0.175, 0.5f}, {12, 0.9f, 1.4, 0.5f},   {17, 0.9f, -0.7, 0.5f},
        {18, 0.2f, 0.0, 0.2f},  {30, 0.2f, 0.0, 0.2f},
    };
    Sprite* sprite = square({100, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Must be set again for each case, because getMotionSpeed writes 0.5 into motionPhase for
        // the fixed-phase types and the sprite is shared by all cases.
        sprite->motionPhase = c.phase;
        EXPECT_NEAR(sprite->getMotionSpeed(c.type), c.speed, 1e-6);
        EXPECT_FLOAT_EQ(sprite->motionPhase, c.phaseAfter);
    }
    EXPECT_TRUE(Sprite::isFixedPhaseMotion(9));
    EXPECT_FALSE(Sprite::isFixedPhaseMotion(8));
    EXPECT_FALSE(Sprite::isFixedPhaseMotion(18));
}

TEST_F(AttributeQuizSpriteTouchTest, FloatingSpriteWrapsAroundTheScreenAndCarriesItsHome) {
    Sprite* sprite = square({100, 100});
    EXPECT_FALSE(sprite->isMoving());  // no schema, no motion
    auto* schema = attachSchema(sprite);
    EXPECT_FALSE(sprite->isMoving());  // both axes 18
    schema->horizontalMotionType = 1;
    sprite->motionPhase = 0.2f;
    sprite->homePositions = {Vec2(100, 100)};
    for (int i = 0; i < 10; ++i) sprite->updateSprite(1.0f / 60);
    // Type 1 at phase 0.2 moves 0.3 * 0.2 + 0.2 = 0.26 points per update, so ten updates give 2.6.
    EXPECT_NEAR(sprite->getPositionX(), 102.6f, 1e-3);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), 100.0f);
    // The home moves along with the floating sprite, so a later move home does not pull it back to
    // where it started.
    EXPECT_TRUE(near(sprite->homePositions[0], sprite->getPosition()));

    // Past the right edge (screen width + half the box) it comes back in from the left.
    sprite->setPositionX(256 + 20 - 0.1f);
    sprite->updateSprite(1.0f / 60);
    // 275.9 + 0.26 = 276.16 is 0.16 past the limit of 276. The overshoot is kept on the left side,
    // giving -19.84.
    EXPECT_NEAR(sprite->getPositionX(), -20 + 0.16f, 1e-3);

    // Floating up forces vertical type 1; a non-clickable sprite stays put.
    sprite->floatsUp = true;
    sprite->setPosition(100, 100);
    sprite->updateSprite(1.0f / 60);
    // The sprite writes the type into the attached schema itself, so the schema is changed by an
    // update and not only read.
    EXPECT_EQ(schema->verticalMotionType, 1);
    EXPECT_NEAR(sprite->getPositionY(), 100.26f, 1e-3);
    sprite->clickable = false;
    sprite->updateSprite(1.0f / 60);
    EXPECT_NEAR(sprite->getPositionY(), 100.26f, 1e-3);
}

TEST_F(AttributeQuizSpriteTouchTest, MoveHomeRestoresPositionScaleAndRotation) {
    Sprite* sprite = square({10, 10});
    // Each call that should do nothing is followed by 20 frames, longer than the 15-frame move, so
    // an unwanted move would have finished and would show.
    sprite->moveToHomePosition();  // no schema: nothing
    step(20);
    EXPECT_TRUE(near(sprite->getPosition(), {10, 10}));

    auto* schema = attachSchema(sprite);
    schema->scale = 1.5f;
    schema->rotation = 30;
    sprite->moveToHomePosition();  // no home position: nothing
    step(20);
    EXPECT_TRUE(near(sprite->getPosition(), {10, 10}));

    // Only the first entry is the target; the second is there to show that it is ignored.
    sprite->homePositions = {Vec2(60, 70), Vec2(5, 5)};
    sprite->moveToHomePosition();
    step(8);  // under way after 8 of the 15 frames of the move
    EXPECT_GT(sprite->getPositionX(), 10.0f);
    EXPECT_LT(sprite->getPositionX(), 60.0f);
    step(12);
    EXPECT_TRUE(near(sprite->getPosition(), {60, 70}));
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 30.0f);
}

TEST_F(AttributeQuizSpriteTouchTest, MoveIntoHoleTakesSequenceHoleOrDarkHolePoint) {
    struct Case {
        const char* name;
        bool schema;
        std::vector<Vec2> sequence;
        int index;
        std::vector<Vec2> darkHole;
        bool hole;
        int placedZ;
        Vec2 target;
        int z;
    };
    // The order of choice is the sequence point at sequenceIndex, then the first dark-hole point
    // unless it is (0, 0), then the bound hole. With none of them the target is (0, 0), so the
    // sprite travels to the origin instead of staying at (100, 100). A placedZOrder of 105 is
    // applied, while 0 and -1 leave the z order at 2.
    const Case cases[] = {
        {"sequence point", true, {{10, 10}, {50, 60}, {90, 20}}, 1, {}, true, 105, {50, 60}, 105},
        {"bound hole", true, {}, 0, {}, true, -1, {200, 40}, 2},
        {"dark-hole point first", true, {}, 0, {{120, 150}, {30, 30}}, true, 0, {120, 150}, 2},
        {"dark-hole point (0, 0) ignored", true, {}, 0, {{0, 0}}, true, 0, {200, 40}, 2},
        {"no schema", false, {}, 0, {}, true, -1, {200, 40}, 2},
        {"nowhere to go", true, {}, 0, {}, false, -1, {0, 0}, 2},
    };
    auto* hole = cocos2d::Node::create();
    hole->setPosition(200, 40);
    scene->addChild(hole);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = square({100, 100});
        sprite->setLocalZOrder(2);
        if (c.schema) {
            auto* schema = attachSchema(sprite);
            schema->sequencePoints = c.sequence;
            schema->sequenceIndex = c.index;
            schema->darkHolePoints = c.darkHole;
        }
        sprite->boundHole = c.hole ? hole : nullptr;
        sprite->placedZOrder = c.placedZ;
        sprite->moveToHolePosition();
        // Read before any frame runs: the z order changes at the call, not when the move arrives.
        EXPECT_EQ(sprite->getLocalZOrder(), c.z);
        step(20);
        EXPECT_TRUE(near(sprite->getPosition(), c.target));
        sprite->removeFromParent();
    }
}

TEST_F(AttributeQuizSpriteTouchTest, TouchFeedbackCodesScaleFromTheSchema) {
    struct Case {
        int code;
        float selectedScale;
        float scale;
        uint8_t opacity;
    };
    // Schema scale 1; the sprite starts at 1.3 so "no change" shows.
    const Case cases[] = {
        {2000, -1, 1.1f, 255}, {2001, -1, 1.0f, 255}, {2001, 0.8f, 0.8f, 255}, {2002, -1, 1.3f, 0},
        {2003, -1, 0.9f, 255}, {2004, 0.8f, 0.8f, 255}, {2005, -1, 1.3f, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Sprite* sprite = square({100, 100});
        sprite->setScale(1.3f);
        attachSchema(sprite)->selectedScale = c.selectedScale;
        sprite->applyTouchFeedback(c.code);
        step(20);
        EXPECT_NEAR(sprite->getScale(), c.scale, 1e-4);
        EXPECT_EQ(sprite->getOpacity(), c.opacity);
        sprite->removeFromParent();
    }
    // Without a schema the scale actions do nothing.
    Sprite* bare = square({100, 100});
    bare->setScale(1.3f);
    for (int code : {2000, 2001, 2003, 2004}) bare->applyTouchFeedback(code);
    step(20);
    EXPECT_FLOAT_EQ(bare->getScale(), 1.3f);
}

TEST_F(AttributeQuizSpriteTouchTest, PressFeedbackAndTrailFollowTheTouch) {
    Sprite* sprite = square({100, 100});
    attachSchema(sprite);
    sprite->touchBeginFeedback = {2000};
    sprite->touchEndFeedback = {2001};
    sprite->touchTrailEnabled = true;
    touch(0, {100, 100});
    step(10);
    EXPECT_NEAR(sprite->getScale(), 1.1f, 1e-4);
    ASSERT_NE(sprite->touchTrail, nullptr);
    EXPECT_EQ(sprite->touchTrail->getParent(), sprite);
    EXPECT_EQ(sprite->trailTexture, "common/chrome/app/star_sparkle.png");
    touch(1, {110, 105});
    // The trail is a child of the sprite, so its position is in node space. The expected point is
    // converted after the move, with the sprite's current position and scale.
    EXPECT_TRUE(near(sprite->touchTrail->getPosition(), sprite->convertToNodeSpace(Vec2(110, 105))));
    touch(2, {110, 105});
    EXPECT_EQ(sprite->touchTrail, nullptr);
    step(10);
    EXPECT_NEAR(sprite->getScale(), 1.0f, 1e-4);

    // A move that leaves the sprite ends the trail.
    touch(0, {100, 100});
    ASSERT_NE(sprite->touchTrail, nullptr);
    touch(1, {200, 200});
    // The trail is already gone while the finger is still down; the release that follows only
    // closes the touch.
    EXPECT_EQ(sprite->touchTrail, nullptr);
    touch(2, {200, 200});
}

}  // namespace
}  // namespace curiola::test
