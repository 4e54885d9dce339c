/*
 * Gives quiz scenes their movement, by running cocos2d actions on nodes or by changing how
 * floating sprites move themselves. The two layer-wide functions touch only direct children that
 * are quiz sprites whose schema carries an object, so plain decorations keep their own motion. A
 * null node or layer is ignored.
 */
#include "games/tapcatch/SceneMotion.h"

#include "cocos2d.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "schema/AttributeSpriteSchema.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {
namespace TapCatch {

Animate* frameAnimate(const std::vector<std::string>& files, float delay, bool restore) {
    Animation* animation = Animation::create();
    for (const std::string& file : files) animation->addSpriteFrameWithFile(file);
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    return Animate::create(animation);
}

void moveOntoLayer(Node* node, Node* layer, int z) {
    if (!node || !layer) return;
    Node* holder = node->getParent();
    // The screen position has to be read before the node leaves its parent; a node without a
    // parent is taken to be in screen coordinates already.
    const Vec2 world = holder ? holder->convertToWorldSpace(node->getPosition()) : node->getPosition();
    // This reference keeps the node alive between leaving one parent and joining the next.
    node->retain();
    if (holder) node->removeFromParentAndCleanup(false);
    node->setPosition(layer->convertToNodeSpace(world));
    layer->addChild(node, z);
    node->release();
}

void sinkBackdrop(Node* node) {
    if (!node) return;
    const Vec2 target(node->getPositionX(), -node->getContentSize().height);
    const float distance = node->getPosition().distance(target);
    // A node at y 100 with height 300 goes to y -300: 400 points, so 80 seconds.
    node->runAction(MoveTo::create(distance / 5.0f, target));
}

void driftAtOnePace(Node* layer) {
    if (!layer) return;
    for (Node* child : layer->getChildren()) {
        auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(child);
        Schema::AttributeSpriteSchema* schema = sprite ? AttributeBasedQuizLayer::getSchema(sprite) : nullptr;
        if (schema && schema->object && sprite->isMoving()) sprite->motionPhase = 0.5f;
    }
}

void floatInWindow(Node* layer, float rise) {
    if (!layer) return;
    const float seconds = 4.0f;
    for (Node* child : layer->getChildren()) {
        auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(child);
        Schema::AttributeSpriteSchema* schema = sprite ? AttributeBasedQuizLayer::getSchema(sprite) : nullptr;
        if (!schema || !schema->object) continue;
        sprite->floatsUp = false;
        // The sprite's own vertical motion is turned off so that it does not add to the action. Up
        // and down cancel out, so a cycle of 8 seconds ends where it began.
        schema->verticalMotionType = AttributeQuizBaseSprite::kNoMotion;
        auto* up = MoveBy::create(seconds, Vec2(0, rise));
        auto* down = MoveBy::create(seconds, Vec2(0, -rise));
        sprite->runAction(RepeatForever::create(Sequence::create(up, down, nullptr)));
    }
}

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp
