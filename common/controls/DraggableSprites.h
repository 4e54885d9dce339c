#pragma once

#include <string>
#include <vector>

#include "common/base/BaseSprite.h"

namespace QvApp {
namespace Controls {

// A picture the child drags onto one of several targets.
// Set the members, then initWithFile(imagePath). A drop counts when the sprite overlaps the target
// named `targetName` (its selector or node name) among `targets` by at least `matchThreshold`
// percent (DomUtils::spriteOverlapPercentage); then, with `snapToTarget`, it moves onto the
// target's centre, stops being draggable and the engine custom event
// "CommonDraggableSpritePegMatchedEvent" is dispatched with the sprite as user data. Any other drop
// sends it back to `homePosition`.
class CommonDraggableSprite : public Common::BaseSprite {
public:
    static const std::string PegMatchedEvent;  // "CommonDraggableSpritePegMatchedEvent"
    static CommonDraggableSprite* create();

    std::string imagePath;
    bool snapToTarget = true;
    float matchThreshold = 10.0f;
    std::string targetName;
    std::vector<cocos2d::Node*> targets;  // not retained: they live in the same page
    cocos2d::Vec2 homePosition;
    cocos2d::Vec2 dragPosition;
    float scaleValue = 1.0f;
    bool matched = false;

    void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    // The drop test at the current position; true on a match (public for tests and hosts).
    virtual bool drop();

protected:
    cocos2d::Node* matchingTarget();
    void goHome();
    cocos2d::Vec2 _grabOffset;
};

// Like CommonDraggableSprite, for decorations: a drop counts only where the sprite's centre lies
// on the target as drawn (a pixel of its picture that is not clear; anywhere in its box for a target
// without a picture), so one let go on the empty corners of a target's box goes home. A match
// leaves the sprite where it was dropped on the target, at `placedScale`, and puts a fresh copy (same members) at home, in the same parent and
// z order, so the child can take another. The placed sprite becomes the target's child: it stays on
// the target for as long as the target is there, however its old parent is emptied or refilled.
class RespawnableDraggableSprite : public CommonDraggableSprite {
public:
    static RespawnableDraggableSprite* create();
    float placedScale = 0.4f;
    bool drop() override;
    // The fresh copy made by the last match (null before one).
    RespawnableDraggableSprite* getLastSpawn() const { return _spawn; }

private:
    void stayOn(cocos2d::Node* target);
    bool liesOnDrawing(cocos2d::Node* target) const;
    RespawnableDraggableSprite* _spawn = nullptr;
};

}  // namespace Controls
}  // namespace QvApp
