// A node's selector, attributes and data live exactly as long as the node: a node freed inside an
// event dispatch takes its record along at once (a new node at the same address starts clean and
// keeps what it is given), and removing a node's listeners does not touch its record.

#include <gtest/gtest.h>

#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "dom/DomUtils.h"

using cocos2d::Node;
using QvApp::Common::DomUtils;

namespace {
// What the end of a frame does: autoreleased objects lose the pool's reference.
void endOfFrame() { cocos2d::PoolManager::getInstance()->getCurrentPool()->clear(); }
}  // namespace

TEST(DomRecordLifetimeTest, ANodeFreedDuringADispatchTakesItsRecordAlong) {
    auto* dispatcher = cocos2d::Director::getInstance()->getEventDispatcher();
    auto* parent = Node::create();
    parent->retain();
    for (int round = 0; round < 50; ++round) {
        auto* old = Node::create();
        parent->addChild(old);
        DomUtils::setSelector(old, "old");
        DomUtils::setAttribute(old, "kind", "stale");
        endOfFrame();  // the parent holds the only reference
        Node* fresh = nullptr;
        auto* listener = cocos2d::EventListenerCustom::create("dom.test", [&](cocos2d::EventCustom*) {
            parent->removeChild(old);  // freed here, while the dispatch runs
            fresh = Node::create();
            parent->addChild(fresh);
            EXPECT_EQ(DomUtils::getSelector(fresh), "") << "round " << round;
            EXPECT_EQ(DomUtils::getAttribute(fresh, "kind"), "") << "round " << round;
            DomUtils::setSelector(fresh, "fresh");
        });
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
        dispatcher->dispatchCustomEvent("dom.test");
        dispatcher->removeEventListener(listener);
        endOfFrame();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(DomUtils::getSelector(fresh), "fresh") << "round " << round;
        EXPECT_EQ(DomUtils::querySelector(parent, "fresh"), fresh);
        parent->removeAllChildren();
    }
    parent->release();
}

TEST(DomRecordLifetimeTest, RemovingTheListenersOfANodeKeepsItsRecord) {
    auto* node = Node::create();
    node->retain();
    DomUtils::setSelector(node, "kept");
    endOfFrame();
    node->getEventDispatcher()->removeEventListenersForTarget(node);
    endOfFrame();
    EXPECT_EQ(DomUtils::getSelector(node), "kept");
    node->release();
}
