// ParallaxNode: children move at their ratio of the node's absolute position.

#include <gtest/gtest.h>

#include "cocos2d.h"

using namespace cocos2d;

namespace {

// Made the way a subclass without init() is made: new + autorelease.
class PanoramaNode : public ParallaxNode {
public:
    static PanoramaNode* create() {
        auto* node = new PanoramaNode();
        node->autorelease();
        return node;
    }
};

}  // namespace

TEST(ParallaxNodeTest, ChildrenFollowTheAbsolutePositionAtTheirRatio) {
    Node* root = Node::create();
    root->retain();
    root->setPosition(5, 0);
    PanoramaNode* panorama = PanoramaNode::create();
    panorama->setAnchorPoint(Vec2::ZERO);
    root->addChild(panorama);
    Node* sky = Node::create();
    Node* map = Node::create();
    panorama->addChild(sky, -1, Vec2(0.25f, 0), Vec2(7, 0));
    panorama->addChild(map, 2, Vec2(1, 0), Vec2(7, 0));
    EXPECT_EQ(sky->getLocalZOrder(), -1);
    EXPECT_EQ(map->getLocalZOrder(), 2);

    struct Case {
        float x, y;
    };
    Renderer renderer;
    for (const Case& c : {Case{0, 0}, Case{-100, 0}, Case{-400, 30}, Case{40, -8}}) {
        SCOPED_TRACE(c.x);
        panorama->setPosition(c.x, c.y);
        panorama->visit(&renderer, Mat4::IDENTITY, 0);
        const Vec2 p(c.x + 5, c.y);  // absolute position: the root adds 5
        // Child position = −p + p × ratio + offset, so its world offset is p × ratio + offset.
        EXPECT_TRUE(sky->getPosition().equals(Vec2(-p.x + p.x * 0.25f + 7, -p.y), 1e-4f));
        EXPECT_TRUE(map->getPosition().equals(Vec2(7, -p.y), 1e-4f));
        EXPECT_NEAR(sky->convertToWorldSpace(Vec2::ZERO).x, p.x * 0.25f + 7, 1e-3f);
    }

    panorama->removeChild(sky, true);
    EXPECT_EQ(panorama->getParallaxArray().size(), 1u);
    panorama->setPosition(-50, 0);
    panorama->visit(&renderer, Mat4::IDENTITY, 0);
    EXPECT_TRUE(map->getPosition().equals(Vec2(7, 0), 1e-4f));
    root->release();
}
