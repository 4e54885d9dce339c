/*
 * Keeps a side list of ratio and offset per child next to the node's own child list. The add and
 * remove overrides here update both, and visit() walks the side list to place the children before
 * the base class draws them. Entries hold plain pointers, so one that outlived its child would
 * dangle in visit().
 */
#include "2d/ParallaxNode.h"

#include <algorithm>

#include "base/Log.h"

namespace cocos2d {

ParallaxNode* ParallaxNode::create() {
    auto* node = new (std::nothrow) ParallaxNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

ParallaxNode::ParallaxNode() = default;
ParallaxNode::~ParallaxNode() = default;

void ParallaxNode::addChild(Node* child, int z, const Vec2& ratio, const Vec2& positionOffset) {
    if (!child) {
        log("ParallaxNode::addChild: null child");
        return;
    }
    _parallaxArray.push_back({child, ratio, positionOffset});
    const Vec2 pos = absolutePosition();
    child->setPosition(pos.x * ratio.x + positionOffset.x, pos.y * ratio.y + positionOffset.y);
    // The qualified call goes straight to the base class; an unqualified one would reach this
    // class's tag overload and recurse without end.
    Node::addChild(child, z, child->getTag());
}

void ParallaxNode::addChild(Node* child, int zOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, zOrder, Vec2(1.0f, 1.0f), Vec2::ZERO);
}

void ParallaxNode::addChild(Node* child, int zOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, zOrder, Vec2(1.0f, 1.0f), Vec2::ZERO);
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    // Drops the entry first, since the base call may free the child.
    _parallaxArray.erase(std::remove_if(_parallaxArray.begin(), _parallaxArray.end(),
                                        [child](const ParallaxPoint& p) { return p.child == child; }),
                         _parallaxArray.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    _parallaxArray.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

// Sums plain positions; the scale and rotation of ancestors do not count.
Vec2 ParallaxNode::absolutePosition() const {
    Vec2 ret = _position;
    for (const Node* cn = getParent(); cn; cn = cn->getParent()) ret += cn->getPosition();
    return ret;
}

void ParallaxNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const Vec2 pos = absolutePosition();
    if (!pos.equals(_lastPosition)) {
        for (const auto& p : _parallaxArray) {
            // With pos.x 100, ratio 0.5 and offset 20, x becomes −100 + 50 + 20 = −30, which shows
            // at 70.
            p.child->setPosition(-pos.x + pos.x * p.ratio.x + p.offset.x, -pos.y + pos.y * p.ratio.y + p.offset.y);
        }
        _lastPosition = pos;
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace cocos2d
