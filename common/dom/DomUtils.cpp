/*
 * Attaches selectors, attributes and pointers to scene nodes, then searches and measures the node
 * tree. The extra values sit in one map keyed by node address: setters create an entry on first
 * use, while getters and queries only look it up. An owner object in the node's user object slot
 * erases the entry when it dies. The deep queries share one pre-order walk, and the sprite overlap
 * percentages compare world-space boxes. The map has no lock, so calls belong on one thread.
 */
#include "dom/DomUtils.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include "2d/Node.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Touch.h"

namespace QvApp {
namespace Common {

namespace {

struct NodeRecord {
    uint64_t token = 0;
    std::string selector;
    std::map<std::string, std::string> attributes;
    std::map<std::string, void*> data;
};

std::unordered_map<const cocos2d::Node*, NodeRecord>& records() {
    static std::unordered_map<const cocos2d::Node*, NodeRecord> r;
    return r;
}

// Kept by the node as its user object, so the record goes exactly when the node does, even while
// an event dispatch still holds the node's listeners; the token keeps it from touching the record
// of a newer node at the same address.
class RecordOwner : public cocos2d::Ref {
public:
    RecordOwner(const cocos2d::Node* n, uint64_t t) : node(n), token(t) {}
    ~RecordOwner() override {
        auto it = records().find(node);
        if (it != records().end() && it->second.token == token) records().erase(it);
    }

private:
    const cocos2d::Node* node;
    uint64_t token;
};

NodeRecord* find(const cocos2d::Node* node) {
    auto it = records().find(node);
    return it == records().end() ? nullptr : &it->second;
}

// Returns the node's record, making it on first use. From then on the user object slot is taken:
// putting another object there releases the owner, and the selector, attributes and data go with
// it.
NodeRecord& recordFor(cocos2d::Node* node) {
    if (NodeRecord* r = find(node)) return *r;
    static uint64_t nextToken = 1;
    NodeRecord& r = records()[node];
    r.token = nextToken++;
    // The owner starts with one reference and setUserObject adds another; the release below leaves
    // the node as its holder.
    auto* owner = new RecordOwner(node, r.token);
    node->setUserObject(owner);
    owner->release();
    return r;
}

// A false from visit passes up through every recursion level, so later siblings are skipped too.
// The loops run over the nodes' child lists, so visit must not add or remove children.
void walk(cocos2d::Node* root, const std::function<bool(cocos2d::Node*)>& visit) {
    // Pre-order, root excluded; visit returns false to stop.
    std::function<bool(cocos2d::Node*)> rec = [&](cocos2d::Node* n) {
        for (cocos2d::Node* child : n->getChildren()) {
            if (!visit(child)) return false;
            if (!rec(child)) return false;
        }
        return true;
    };
    if (root) rec(root);
}

bool matchesSelector(const cocos2d::Node* n, const std::string& s) {
    const NodeRecord* r = find(n);
    return (r && r->selector == s) || n->getName() == s;
}

// Negative sides count as zero; otherwise -2 by -3 would pass as an area of 6.
double area(const cocos2d::Rect& r) {
    return std::max(0.0, static_cast<double>(r.size.width)) * std::max(0.0, static_cast<double>(r.size.height));
}

double intersectionArea(const cocos2d::Rect& a, const cocos2d::Rect& b) {
    double w = std::min<double>(a.getMaxX(), b.getMaxX()) - std::max<double>(a.getMinX(), b.getMinX());
    double h = std::min<double>(a.getMaxY(), b.getMaxY()) - std::max<double>(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0.0;
}

}  // namespace

void DomUtils::setSelector(cocos2d::Node* node, const std::string& selector) {
    if (node) recordFor(node).selector = selector;
}

std::string DomUtils::getSelector(const cocos2d::Node* node) {
    const NodeRecord* r = node ? find(node) : nullptr;
    return r ? r->selector : std::string();
}

void DomUtils::setAttribute(cocos2d::Node* node, const std::string& key, const std::string& value) {
    if (node) recordFor(node).attributes[key] = value;
}

std::string DomUtils::getAttribute(const cocos2d::Node* node, const std::string& key) {
    const NodeRecord* r = node ? find(node) : nullptr;
    if (!r) return "";
    auto it = r->attributes.find(key);
    return it == r->attributes.end() ? std::string() : it->second;
}

bool DomUtils::hasAttribute(const cocos2d::Node* node, const std::string& key) {
    const NodeRecord* r = node ? find(node) : nullptr;
    return r && r->attributes.count(key) > 0;
}

// Erasing the record does not free the pointer's target, which must stay alive for as long as
// getData's callers use it.
void DomUtils::setData(cocos2d::Node* node, const std::string& key, void* data) {
    if (node) recordFor(node).data[key] = data;
}

void* DomUtils::getData(const cocos2d::Node* node, const std::string& key) {
    const NodeRecord* r = node ? find(node) : nullptr;
    if (!r) return nullptr;
    auto it = r->data.find(key);
    return it == r->data.end() ? nullptr : it->second;
}

cocos2d::Node* DomUtils::querySelector(cocos2d::Node* root, const std::string& s) {
    cocos2d::Node* found = nullptr;
    walk(root, [&](cocos2d::Node* n) {
        if (matchesSelector(n, s)) found = n;
        return found == nullptr;
    });
    return found;
}

std::vector<cocos2d::Node*> DomUtils::querySelectorAll(cocos2d::Node* root, const std::string& s) {
    std::vector<cocos2d::Node*> out;
    walk(root, [&](cocos2d::Node* n) {
        if (matchesSelector(n, s)) out.push_back(n);
        return true;
    });
    return out;
}

std::vector<cocos2d::Node*> DomUtils::queryAttributeAll(cocos2d::Node* root, const std::string& attribute,
                                                        const std::string& value) {
    std::vector<cocos2d::Node*> out;
    walk(root, [&](cocos2d::Node* n) {
        const NodeRecord* r = find(n);
        if (r) {
            auto it = r->attributes.find(attribute);
            if (it != r->attributes.end() && it->second == value) out.push_back(n);
        }
        return true;
    });
    return out;
}

cocos2d::Node* DomUtils::getChildByTag(cocos2d::Node* root, int tag) {
    if (!root) return nullptr;
    for (cocos2d::Node* child : root->getChildren())
        if (child->getTag() == tag) return child;
    return nullptr;
}

cocos2d::Node* DomUtils::getChildByTagRecursive(cocos2d::Node* root, int tag) {
    cocos2d::Node* found = nullptr;
    walk(root, [&](cocos2d::Node* n) {
        if (n->getTag() == tag) found = n;
        return found == nullptr;
    });
    return found;
}

// Empties the tree from the deepest level up, so a descendant still retained elsewhere also ends
// up without children. The cleanup flag stops the removed nodes' actions and schedules.
void DomUtils::removeChildenRecursive(cocos2d::Node* node) {
    if (!node) return;
    std::vector<cocos2d::Node*> children = node->getChildren();
    for (cocos2d::Node* child : children) removeChildenRecursive(child);
    node->removeAllChildrenWithCleanup(true);
}

// Rotation can make any corner the outermost, so all four are transformed. A 10 by 10 node turned
// 45 degrees gives a box about 14.1 on each side. Children reaching past the content size are not
// counted.
cocos2d::Rect DomUtils::getWorldBoundingBox(const cocos2d::Node* node) {
    if (!node) return cocos2d::Rect();
    const cocos2d::Size& s = node->getContentSize();
    cocos2d::Vec2 corners[4] = {node->convertToWorldSpace(cocos2d::Vec2(0, 0)),
                                node->convertToWorldSpace(cocos2d::Vec2(s.width, 0)),
                                node->convertToWorldSpace(cocos2d::Vec2(0, s.height)),
                                node->convertToWorldSpace(cocos2d::Vec2(s.width, s.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return cocos2d::Rect(minX, minY, maxX - minX, maxY - minY);
}

// A 10 by 10 box sharing a 5 by 10 strip with a 20 by 20 box gives 100 * 50 / 100 = 50, in either
// argument order.
float DomUtils::spriteOverlapPercentage(const cocos2d::Node* a, const cocos2d::Node* b) {
    if (!a || !b) return 0.0f;
    cocos2d::Rect ra = getWorldBoundingBox(a), rb = getWorldBoundingBox(b);
    double smaller = std::min(area(ra), area(rb));
    return smaller > 0 ? static_cast<float>(100.0 * intersectionArea(ra, rb) / smaller) : 0.0f;
}

// Argument order matters. If a has area 100 and lies wholly inside b of area 400, the result is
// 100 * 100 * 400 / 10000 = 400; swapped, it is 100 * 100 * 100 / 160000 = 6.25.
float DomUtils::spriteSrcOverlapPercentage(const cocos2d::Node* a, const cocos2d::Node* b) {
    if (!a || !b) return 0.0f;
    cocos2d::Rect ra = getWorldBoundingBox(a), rb = getWorldBoundingBox(b);
    double aa = area(ra);
    return aa > 0 ? static_cast<float>(100.0 * intersectionArea(ra, rb) * area(rb) / (aa * aa)) : 0.0f;
}

float DomUtils::rectSrcOverlapPercentage(const cocos2d::Rect& src, const cocos2d::Rect& other) {
    double a = area(src);
    if (a <= 0) return 0.0f;
    // Containment is answered directly, because float rounding of the edges could make the
    // division miss 100 slightly.
    if (src.getMinX() >= other.getMinX() && src.getMaxX() <= other.getMaxX() && src.getMinY() >= other.getMinY() &&
        src.getMaxY() <= other.getMaxY())
        return 100.0f;
    return static_cast<float>(100.0 * intersectionArea(src, other) / a);
}

// getBoundingBox is in the parent's space, so the touch is converted there first; without a parent
// the location is used as it is. A rotated node's box is larger than its shape, so touches just
// outside its edges can count as inside.
bool DomUtils::isTouchInsideNode(const cocos2d::Node* node, cocos2d::Touch* touch, cocos2d::Event*) {
    if (!node || !touch) return false;
    cocos2d::Vec2 p = touch->getLocation();
    if (const cocos2d::Node* parent = node->getParent()) p = parent->convertToNodeSpace(p);
    return node->getBoundingBox().containsPoint(p);
}

cocos2d::Vec2 DomUtils::getLocationFromTouches(const std::vector<cocos2d::Touch*>& touches) {
    return touches.empty() || !touches.front() ? cocos2d::Vec2::ZERO : touches.front()->getLocation();
}

}  // namespace Common
}  // namespace QvApp
