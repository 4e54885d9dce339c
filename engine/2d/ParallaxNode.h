#pragma once

#include <vector>

#include "2d/Node.h"

namespace cocos2d {

// Moves its children at their own rates as the parallax node moves: whenever the node's absolute
// position p (the sum of the positions up the parent chain) has changed since the last visit, every
// child added with a ratio r and an offset o is placed at −p + p × r + o, so on screen it moves by
// p × r. Children keep their z order and are drawn as usual.
class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    // The constructor leaves a usable node: subclasses may be made with new + autorelease alone.
    ParallaxNode();
    ~ParallaxNode() override;

    using Node::addChild;
    void addChild(Node* child, int z, const Vec2& ratio, const Vec2& positionOffset);
    // Children must come with a ratio and an offset; these add with ratio (1, 1) and no offset.
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;

    struct ParallaxPoint {
        Node* child;  // not retained (the node's child list holds it)
        Vec2 ratio;
        Vec2 offset;
    };
    const std::vector<ParallaxPoint>& getParallaxArray() const { return _parallaxArray; }

protected:
    Vec2 absolutePosition() const;

    Vec2 _lastPosition{-100.0f, -100.0f};
    std::vector<ParallaxPoint> _parallaxArray;
};

}  // namespace cocos2d
