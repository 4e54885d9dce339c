#pragma once

#include <string>
#include <vector>

#include "base/Types.h"
#include "dom/DomEffects.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
class Touch;
class Event;
class Sprite;
class ParticleSystem;
}  // namespace cocos2d

namespace QvApp {
namespace Common {

// Selectors, attributes and data kept per node, queries over the node tree, overlap measures,
// node makers and effects. A node's record (selector, attributes, data) lives as long as the node.
class DomUtils : public DomEffects {
public:
    // ---- selectors, attributes, data ----
    static void setSelector(cocos2d::Node* node, const std::string& selector);
    static std::string getSelector(const cocos2d::Node* node);  // "" when none
    static void setAttribute(cocos2d::Node* node, const std::string& key, const std::string& value);
    static std::string getAttribute(const cocos2d::Node* node, const std::string& key);  // "" when none
    static bool hasAttribute(const cocos2d::Node* node, const std::string& key);
    // A pointer kept on the node under a key; not owned. Null when absent.
    static void setData(cocos2d::Node* node, const std::string& key, void* data);
    static void* getData(const cocos2d::Node* node, const std::string& key);

    // First descendant of root (root excluded), depth first, pre-order, children in their current
    // order, whose selector or name equals s. Null when none.
    static cocos2d::Node* querySelector(cocos2d::Node* root, const std::string& s);
    static std::vector<cocos2d::Node*> querySelectorAll(cocos2d::Node* root, const std::string& s);
    static std::vector<cocos2d::Node*> queryAttributeAll(cocos2d::Node* root, const std::string& attribute,
                                                         const std::string& value);
    static cocos2d::Node* getChildByTag(cocos2d::Node* root, int tag);
    static cocos2d::Node* getChildByTagRecursive(cocos2d::Node* root, int tag);
    static void removeChildenRecursive(cocos2d::Node* node);

    // ---- geometry (world-space bounding boxes) ----
    static cocos2d::Rect getWorldBoundingBox(const cocos2d::Node* node);
    // 100 x area(A and B) / min(area A, area B): symmetric, 0..100.
    static float spriteOverlapPercentage(const cocos2d::Node* a, const cocos2d::Node* b);
    // 100 x area(A and B) x area(B) / area(A)^2: the share of A that B covers for equal sizes; above
    // 100 when a small piece lies on a larger target.
    static float spriteSrcOverlapPercentage(const cocos2d::Node* a, const cocos2d::Node* b);
    // 100 x area(src and other) / area(src); exactly 100 when src lies inside other; 0 for an empty src.
    static float rectSrcOverlapPercentage(const cocos2d::Rect& src, const cocos2d::Rect& other);
    static bool isTouchInsideNode(const cocos2d::Node* node, cocos2d::Touch* touch, cocos2d::Event* event = nullptr);
    static cocos2d::Vec2 getLocationFromTouches(const std::vector<cocos2d::Touch*>& touches);
};

}  // namespace Common
}  // namespace QvApp
