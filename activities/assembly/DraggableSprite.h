#pragma once
// The parts of the assembly activities: a part follows the finger that touched it and, once it
// covers its own shadow by more than half, snaps onto it, stays, and announces the match with the
// custom event "PegMatchedEvent". DraggableSprite serves cars, ships and the spaceship (a part dropped
// off its place slides back to where the finger took it from); DraggablePartSprite serves letters (it
// jumps back to its home position, kept as node data "DefaultPartPosition", and bursts into particles
// on a match).

#include <string>
#include <vector>

#include "assembly/AssemblySchemas.h"
#include "common/base/BaseSprite.h"
#include "math/Vec2.h"

namespace cocos2d {
class EventListenerTouchAllAtOnce;
}

namespace QvApp {
namespace Playfold {

extern const char* const kPegMatchedEvent;        // "PegMatchedEvent"
extern const char* const kDefaultPartPositionKey;  // "DefaultPartPosition"

// The state both part classes keep, and the steps they share.
struct DraggablePartState {
    bool isDragging = false;
    cocos2d::Vec2 touchOffset;
    bool isActive = true;
    bool isMovable = false;
    std::string shadowName;
    AssemblyPartSchema partRecord;
    std::vector<cocos2d::Node*> shadowCandidates;  // not retained: siblings under the set's node
};

class DraggableSprite : public Common::BaseSprite, public DraggablePartState {
public:
    static DraggableSprite* create();
    ~DraggableSprite() override;

    void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    // Snaps the sprite onto each free shadow of its own name that it covers by more than half.
    virtual void detectOverlapping(cocos2d::Node* sprite);
    // Runs the completion animations of the sprite's part record on it.
    void animateDraggableSprite(DraggableSprite* sprite);

protected:
    DraggableSprite();
    cocos2d::EventListenerTouchAllAtOnce* touchListener = nullptr;
    cocos2d::Vec2 takenFrom;  // where the finger took the part from: it goes back there when dropped off its place
};

class DraggablePartSprite : public Common::BaseSprite, public DraggablePartState {
public:
    static DraggablePartSprite* create();
    ~DraggablePartSprite() override;

    void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
    void detectOverlapping(cocos2d::Node* sprite);

private:
    DraggablePartSprite();
    void particalExplosion(cocos2d::Node* target);
    cocos2d::EventListenerTouchAllAtOnce* touchListener = nullptr;
};

}  // namespace Playfold
}  // namespace QvApp
