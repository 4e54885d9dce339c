/*
 * Builds sprites that sort out which touches are theirs. The create functions return an
 * autoreleased sprite or nullptr, and entering the scene attaches a listener whose lambdas filter
 * the dispatcher's touches and call the virtual handlers with this sprite's share. The lambdas
 * share _claimed: a begin adds touch ids, a move looks them up, an end or cancel takes them out. A
 * drag that leaves the box therefore still reaches the sprite.
 */
#include "common/base/BaseSprite.h"

#include <algorithm>

#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "dom/DomUtils.h"

namespace QvApp {
namespace Common {

BaseSprite* BaseSprite::create() {
    auto* s = new BaseSprite();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    // Not in the autorelease pool yet, so a failed init has to free the sprite directly.
    delete s;
    return nullptr;
}

BaseSprite* BaseSprite::create(const std::string& filename) {
    auto* s = new BaseSprite();
    if (s->initWithFile(filename)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

void BaseSprite::onEnter() {
    cocos2d::Sprite::onEnter();
    // onEnter runs again whenever the sprite is put back into a scene, so an existing listener is
    // kept.
    if (!_baseTouchListener && !_manualTouchHandling) registerTouchHandlers();
}

bool BaseSprite::containsWorldPoint(const cocos2d::Vec2& p) const {
    return DomUtils::getWorldBoundingBox(this).containsPoint(p);
}

namespace {
// A node's own visible flag says nothing about its ancestors, so a hidden parent is found by
// walking up to the root.
bool visibleInTree(const cocos2d::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
}  // namespace

void BaseSprite::registerTouchHandlers() {
    if (_baseTouchListener) return;
    _baseTouchListener = cocos2d::EventListenerTouchAllAtOnce::create();
    _baseTouchListener->onTouchesBegan = [this](const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* e) {
        std::vector<cocos2d::Touch*> mine;
        if (visibleInTree(this))
            for (auto* t : touches)
                if (containsWorldPoint(t->getLocation())) {
                    mine.push_back(t);
                    _claimed.push_back(t->getID());
                }
        if (!mine.empty()) onTouchesBegan(mine, e);
    };
    auto forward = [this](const std::vector<cocos2d::Touch*>& touches, bool release) {
        std::vector<cocos2d::Touch*> mine;
        for (auto* t : touches) {
            auto it = std::find(_claimed.begin(), _claimed.end(), t->getID());
            if (it == _claimed.end()) continue;
            mine.push_back(t);
            // The engine reuses touch ids, so a finished one must go or a later touch elsewhere
            // would count as claimed.
            if (release) _claimed.erase(it);
        }
        return mine;
    };
    // forward is captured by value because the local lambda is gone once this function returns.
    _baseTouchListener->onTouchesMoved = [this, forward](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) {
        auto mine = forward(t, false);
        if (!mine.empty()) onTouchesMoved(mine, e);
    };
    _baseTouchListener->onTouchesEnded = [this, forward](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) {
        auto mine = forward(t, true);
        if (!mine.empty()) onTouchesEnded(mine, e);
    };
    _baseTouchListener->onTouchesCancelled = [this, forward](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) {
        auto mine = forward(t, true);
        if (!mine.empty()) onTouchesCancelled(mine, e);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_baseTouchListener, this);
}

void BaseSprite::onTouchesBegan(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) { isTouchActive = true; }
void BaseSprite::onTouchesMoved(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) {}
void BaseSprite::onTouchesEnded(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) { isTouchActive = false; }
void BaseSprite::onTouchesCancelled(const std::vector<cocos2d::Touch*>&, cocos2d::Event*) { isTouchActive = false; }

}  // namespace Common
}  // namespace QvApp
