#pragma once

// Shared fixture of the action tests: a private ActionManager stepped with explicit dt, and nodes
// that use it (so stopAllActions, cleanup and removal reach the same manager).

#include <gtest/gtest.h>

#include <vector>

#include "cocos2d.h"

namespace curiola::test {

// A node that counts its destruction.
class CountedNode : public cocos2d::Node {
public:
    static CountedNode* create(int* deaths) {
        auto* node = new CountedNode();
        node->_deaths = deaths;
        node->autorelease();
        return node;
    }
    ~CountedNode() override {
        if (_deaths) ++*_deaths;
    }

private:
    int* _deaths = nullptr;
};

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = new cocos2d::ActionManager();
        node = make();
    }

    void TearDown() override {
        manager->removeAllActions();  // the nodes retain the manager and it retains running nodes
        for (cocos2d::Node* n : owned) n->release();
        owned.clear();
        manager->release();
        cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // A node on the test's manager, kept alive by the fixture.
    cocos2d::Node* make() {
        cocos2d::Node* n = cocos2d::Node::create();
        n->setActionManager(manager);
        n->retain();
        owned.push_back(n);
        return n;
    }

    template <typename A>
    A* run(A* action, cocos2d::Node* target = nullptr) {
        manager->addAction(action, target ? target : node, false);
        return action;
    }

    void step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) manager->update(dt);
    }

    cocos2d::ActionManager* manager = nullptr;
    cocos2d::Node* node = nullptr;
    std::vector<cocos2d::Node*> owned;
};

}  // namespace curiola::test
