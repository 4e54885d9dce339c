/*
 * Lets a child drag loose parts onto their shadows, in two variants that share the touch wiring
 * and the snapping. A touch on the part raises it and records the grip, each move repositions it
 * and tests the shadows at once, and a release sends an unmatched part back. A match therefore
 * happens during a move, not at the release; it switches the part off, so that the release leaves
 * it where it snapped. The match event tells the activity layer to count. Both classes need
 * shadowName and shadowCandidates filled in before dragging can match anything.
 */
#include "assembly/DraggableSprite.h"

#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/ParticleExamples.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "dom/DomUtils.h"
#include "framework/ActivityLifeCycle.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"

namespace QvApp {
namespace Playfold {

const char* const kPegMatchedEvent = "PegMatchedEvent";
const char* const kDefaultPartPositionKey = "DefaultPartPosition";

namespace {

// Lifts a dragged part above its siblings. Local z-orders are compared only among children of the
// same parent.
constexpr int kRaisedZOrder = 2147483647 - 100;
// In percent, and strictly exceeded: an overlap of exactly 50 is no match.
constexpr float kMatchThreshold = 50.0f;

// The callbacks hold the sprite as a bare pointer. Registering with scene graph priority ties the
// listener to the node, so it is removed together with the sprite. It is a template so that each
// class's own handlers and its own listener member are used.
template <class Sprite>
void listenToEveryTouch(Sprite* sprite, cocos2d::EventListenerTouchAllAtOnce*& listener) {
    // The sprite's own listener sees every touch on the screen; each handler decides whether the
    // touch concerns the sprite. The base's listener is not installed.
    sprite->setManualTouchHandling(true);
    listener = cocos2d::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [sprite](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) { sprite->onTouchesBegan(t, e); };
    listener->onTouchesMoved = [sprite](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) { sprite->onTouchesMoved(t, e); };
    listener->onTouchesEnded = [sprite](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) { sprite->onTouchesEnded(t, e); };
    listener->onTouchesCancelled = [sprite](const std::vector<cocos2d::Touch*>& t, cocos2d::Event* e) {
        sprite->onTouchesCancelled(t, e);
    };
    sprite->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite);
}

// Only the first touch of the event is tested; further fingers do not count.
bool touchOnSprite(cocos2d::Node* sprite, const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    return !touches.empty() && Common::DomUtils::isTouchInsideNode(sprite, touches.front(), event);
}

// A part let go off its place slides back to where the finger took it from (its waiting slot): a part
// left where it fell could lie on another part's place and be covered by that part, or under a
// button, or out of the window, where the child could not take it again.
constexpr int kGoBackActionTag = 0x5107;
constexpr float kGoBackSeconds = 0.25f;

// Without a difference in position no action is started, so a mere tap leaves nothing running. The
// tag lets onTouchesBegan recognise and stop the slide.
void goBack(cocos2d::Node* part, const cocos2d::Vec2& to) {
    if (part->getPosition().equals(to)) return;
    auto* back = cocos2d::MoveTo::create(kGoBackSeconds, to);
    back->setTag(kGoBackActionTag);
    part->runAction(back);
}

// Only a positive saved order is put back; with 0 or less the current order stays.
void restoreZOrder(Common::BaseSprite* sprite) {
    if (sprite->savedZOrder > 0 && sprite->savedZOrder != sprite->getLocalZOrder()) sprite->setLocalZOrder(sprite->savedZOrder);
}

// Consumes every free shadow of the part's name that the part covers by more than half: the part
// stops, sits on the shadow, the shadow is hidden and can take no other part. `matched` makes the
// sound and effects of the class; the event follows.
template <class Part, class OnMatch>
void snapOntoShadows(Part* part, OnMatch matched) {
    // Local copies keep the loop independent of the part's members while the match callback and
    // the event handlers run inside it.
    const std::vector<cocos2d::Node*> candidates = part->shadowCandidates;
    const std::string name = part->shadowName;
    for (cocos2d::Node* shadow : candidates) {
        // Shadow and part find each other by image path: the shadow's node name is the path that
        // the part carries as shadowName. Parts with the same picture, such as two equal wheels,
        // can thus go on either shadow. A part without a name matches nothing.
        if (!shadow || name.empty() || shadow->getName() != name) continue;
        if (!(nodeOverlapPercentage(shadow, part) > kMatchThreshold)) continue;
        matched(part);
        cocos2d::log("shadow matched");
        // Must be settled before the event goes out, because its handlers run during the dispatch
        // and may bring out further parts or start the finale. isActive going false is also what
        // makes the later move and release handlers leave the part alone.
        part->isActive = false;
        part->isMovable = false;
        // Works without conversion because the shadow and the part are children of the same
        // parent.
        part->setPosition(shadow->getPosition());
        shadow->setName("");
        shadow->setOpacity(0);
        part->getEventDispatcher()->dispatchCustomEvent(kPegMatchedEvent);
    }
}

}  // namespace

// ---------------------------------------------------------------- DraggableSprite

DraggableSprite::DraggableSprite() { listenToEveryTouch(this, touchListener); }

DraggableSprite::~DraggableSprite() = default;

// The sprite joins the autorelease pool only after init succeeds; a failed one is deleted here and
// the caller gets null.
DraggableSprite* DraggableSprite::create() {
    auto* sprite = new DraggableSprite();
    if (sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

void DraggableSprite::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (!touchOnSprite(this, touches, event) || !isActive) return;
    // Stays true until the release, so moves of a touch that began elsewhere do not drag this
    // part.
    isDragging = true;
    // Taken again while it slides back: it goes back to the same place if dropped off its own.
    if (!getActionByTag(kGoBackActionTag)) takenFrom = getPosition();
    // Comes after the test above, which needs the running slide to know that takenFrom still
    // holds. Left running, the slide would pull the part away from the finger.
    stopActionByTag(kGoBackActionTag);
    setLocalZOrder(kRaisedZOrder);
    BaseSprite::onTouchesBegan(touches, event);
    // Keeps the spot where the finger took hold. A touch at (210, 240) on a part at (187.6, 232.5)
    // gives (22.4, 7.5), so a finger at (300, 300) puts the part at (277.6, 292.5) instead of
    // making its position jump to the finger.
    touchOffset = Common::DomUtils::getLocationFromTouches(touches) - getPosition();
}

void DraggableSprite::onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (!isActive || !isDragging) return;
    const cocos2d::Vec2 location = Common::DomUtils::getLocationFromTouches(touches);
    if (!isMovable || !isTouchActive) return;
    setPosition(location - touchOffset);
    // Tested after the part has moved, so the overlap belongs to the position now shown.
    detectOverlapping(this);
    BaseSprite::onTouchesMoved(touches, event);
}

void DraggableSprite::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    restoreZOrder(this);
    // Both flags are needed: the listener reports every release on the screen, and a part that has
    // just snapped is no longer active and must stay on its shadow.
    if (isActive && isDragging) {
        goBack(this, takenFrom);
        BaseSprite::onTouchesEnded(touches, event);
    }
    isDragging = false;
}

void DraggableSprite::onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    restoreZOrder(this);
    BaseSprite::onTouchesCancelled(touches, event);
}

void DraggableSprite::detectOverlapping(cocos2d::Node* sprite) {
    auto* part = dynamic_cast<DraggableSprite*>(sprite);
    if (!part) return;
    // The type is asked first, so a tyre plays the fitting sound even if its record also names a
    // drop sound. A record with neither gets the usual drop sound.
    snapOntoShadows(part, [](DraggableSprite* p) {
        const AssemblyPartSchema& record = p->partRecord;
        if (record.type == "tyre")
            activityPlayAudioEffect("effect_tyre_fitting");
        else if (record.dropAudioFile.empty())
            activityPlayAudioEffect("effect_puzzle_piece_drop");
        else
            activityPlayAudioFromFile(record.dropAudioFile);
    });
}

// Works on the part passed in, not on this. The kinds in the list run side by side, and an unknown
// kind is passed over.
void DraggableSprite::animateDraggableSprite(DraggableSprite* sprite) {
    if (!sprite) return;
    const AssemblyPartSchema& r = sprite->partRecord;
    for (const std::string& kind : r.animationType) {
        if (kind == "frameAnimation") {
            // Skips only this kind; the others in the list still run.
            if (r.frames.empty()) continue;
            auto* animation = cocos2d::Animation::create();
            for (const std::string& frame : r.frames) animation->addSpriteFrameWithFile(frame);
            // Seconds per frame: four frames at the default 0.2 make a cycle of 0.8 seconds.
            animation->setDelayPerUnit(r.frameInterval);
            animation->setLoops(2147483647u);
            sprite->runAction(cocos2d::Animate::create(animation));
        } else if (kind == "rotate") {
            // The angle is the turn per tenth of a second, so 36 means one full turn a second.
            sprite->runAction(cocos2d::RepeatForever::create(cocos2d::RotateBy::create(0.1f, r.rotationAngle)));
        } else if (kind == "blink") {
            sprite->runAction(cocos2d::RepeatForever::create(
                cocos2d::Sequence::create(cocos2d::FadeOut::create(0.6f), cocos2d::FadeIn::create(0.6f), nullptr)));
        } else if (kind == "bouncing") {
            // The way back is the exact opposite of the way out, so the part does not drift over
            // repeated bounces. Relative moves also keep it in place on the moving vehicle.
            const cocos2d::Vec2 v(r.bounceX, r.bounceY);
            sprite->runAction(cocos2d::RepeatForever::create(
                cocos2d::Sequence::create(cocos2d::MoveBy::create(0.5f, v), cocos2d::MoveBy::create(0.5f, -v), nullptr)));
        }
    }
}

// ---------------------------------------------------------------- DraggablePartSprite

DraggablePartSprite::DraggablePartSprite() { listenToEveryTouch(this, touchListener); }

// The sprite owns the position stored under this key: it has to be a Vec2 made with new, and
// whoever stores it must not delete it. Without one, delete gets null and does nothing.
DraggablePartSprite::~DraggablePartSprite() {
    delete static_cast<cocos2d::Vec2*>(Common::DomUtils::getData(this, kDefaultPartPositionKey));
}

DraggablePartSprite* DraggablePartSprite::create() {
    auto* sprite = new DraggablePartSprite();
    if (sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

void DraggablePartSprite::onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (!touchOnSprite(this, touches, event)) return;
    isDragging = true;
    setLocalZOrder(kRaisedZOrder);
    BaseSprite::onTouchesBegan(touches, event);
    touchOffset = Common::DomUtils::getLocationFromTouches(touches) - getPosition();
}

void DraggablePartSprite::onTouchesMoved(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (!isActive || !isDragging) return;
    const cocos2d::Vec2 location = Common::DomUtils::getLocationFromTouches(touches);
    // Unlike DraggableSprite, this variant also wants the finger to be on the part, so it stops
    // following a finger that has slipped off.
    if (!isMovable || !isTouchActive || !touchOnSprite(this, touches, event)) return;
    setPosition(location - touchOffset);
    detectOverlapping(this);
    BaseSprite::onTouchesMoved(touches, event);
}

void DraggablePartSprite::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    restoreZOrder(this);
    if (isActive && isDragging) {
        // Jumps straight back to the stored home position, with no slide. If none was stored, the
        // part stays where it was dropped.
        if (auto* home = static_cast<cocos2d::Vec2*>(Common::DomUtils::getData(this, kDefaultPartPositionKey)))
            setPosition(*home);
        BaseSprite::onTouchesEnded(touches, event);
    }
    isDragging = false;
}

void DraggablePartSprite::onTouchesCancelled(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    restoreZOrder(this);
    BaseSprite::onTouchesCancelled(touches, event);
}

void DraggablePartSprite::detectOverlapping(cocos2d::Node* sprite) {
    auto* part = dynamic_cast<DraggablePartSprite*>(sprite);
    if (!part) return;
    // Always the same sound here, whatever the record says, plus a burst of particles on the part.
    snapOntoShadows(part, [this](DraggablePartSprite* p) {
        activityPlayAudioEffect("effect_puzzle_piece_drop");
        particalExplosion(p);
    });
}

void DraggablePartSprite::particalExplosion(cocos2d::Node* target) {
    auto* burst = cocos2d::ParticleFlower::create();
    // Checked before anything is configured; a burst without a target is left to the autorelease
    // pool.
    if (!burst || !target) return;
    burst->setDuration(1.0f);
    burst->setEmissionRate(90.0f);
    burst->setSpeed(200.0f);
    burst->setScale(0.4f);
    burst->setLife(1.0f);
    burst->setStartColor(cocos2d::Color4F::BLUE);
    burst->setStartColorVar(cocos2d::Color4F(0, 0, 0, 0));
    burst->setEndColor(cocos2d::Color4F::MAGENTA);
    burst->setEndColorVar(cocos2d::Color4F(0, 0, 0, 0));
    // If the image cannot be loaded, the burst keeps the texture it was created with.
    if (auto* texture = cocos2d::Director::getInstance()->getTextureCache()->addImage("common/chrome/quiz/swatch_round.png"))
        burst->setTexture(texture);
    // The burst emits for one second, and once its last particles are gone it takes itself off the
    // part.
    burst->setAutoRemoveOnFinish(true);
    const cocos2d::Size size = target->getContentSize();
    // The burst becomes a child of the part, so its position is in the part's own coordinates:
    // half the content size is the centre, wherever the part lies on the screen.
    burst->setPosition(cocos2d::Vec2(size.width / 2, size.height / 2));
    target->addChild(burst, 2147483647);
}

}  // namespace Playfold
}  // namespace QvApp
