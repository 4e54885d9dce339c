/*
 * A repeating action on the watching node adds a quarter second of idle time per tick while a
 * target waits, and once the threshold is reached it starts a hand that plays one sequence and
 * removes itself. The hand is found again only through its selector, which both keeps a second one
 * from appearing and lets a touch remove it. Tapping and dragging share the same tick; the
 * presence of `to` chooses between them.
 */
#include "framework/TapHint.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "dom/DomUtils.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const HintHand = "common/chrome/quiz/hand.png";
const cocos2d::Vec2 HintFingertip(0.4f, 0.94f);  // where the fingertip lies in the hand's picture (drawn pointing up)
constexpr float WatchSeconds = 0.25f;
constexpr int WatchTag = 0x4a12;

// The hand, named `selector`, taps `at` twice and fades; how long it shows (0 when it cannot).
float showTappingHand(cocos2d::Node* step, const cocos2d::Vec2& at, const std::string& selector) {
    auto* hand = addHintHand(step, at);
    if (!hand) return 0.0f;
    Common::DomUtils::setSelector(hand, selector);
    const float up = hand->getScale();
    // ScaleTo is absolute, so the press is taken from the hand's own scale: 0.8 goes to 0.68 and
    // back to 0.8.
    auto tap = [up] {
        return cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.15f, 0.85f * up),
                                         cocos2d::ScaleTo::create(0.15f, up), nullptr);
    };
    auto* show = cocos2d::Sequence::create(cocos2d::DelayTime::create(0.5f), tap(), cocos2d::DelayTime::create(0.4f),
                                           tap(), cocos2d::DelayTime::create(0.6f), cocos2d::FadeOut::create(0.3f),
                                           cocos2d::RemoveSelf::create(), nullptr);
    hand->runAction(show);
    // About 2.4 s: waits of 0.5, 0.4 and 0.6, two taps of 0.3 and the 0.3 fade.
    return show->getDuration();
}
}  // namespace

float showDraggingHand(cocos2d::Node* step, const cocos2d::Vec2& from, const cocos2d::Vec2& to,
                       const std::string& selector) {
    auto* hand = addHintHand(step, from);
    if (!hand) return 0.0f;
    Common::DomUtils::setSelector(hand, selector);
    auto* show = cocos2d::Sequence::create(
        cocos2d::DelayTime::create(0.5f), cocos2d::MoveTo::create(1.0f, to), cocos2d::DelayTime::create(0.5f),
        cocos2d::MoveTo::create(0.2f, from), cocos2d::DelayTime::create(0.3f), cocos2d::MoveTo::create(1.0f, to),
        cocos2d::DelayTime::create(0.3f), cocos2d::FadeOut::create(0.3f), cocos2d::RemoveSelf::create(), nullptr);
    hand->runAction(show);
    return show->getDuration();
}

cocos2d::Sprite* addHintHand(cocos2d::Node* step, const cocos2d::Vec2& at) {
    auto* hand = step ? cocos2d::Sprite::create(HintHand) : nullptr;
    if (!hand) return nullptr;
    // The hand points down: what it shows often stands low in the window, with little room below.
    hand->setAnchorPoint(HintFingertip);
    // The turn and the scale work about the anchor, so the fingertip stays on `at`.
    hand->setRotation(180.0f);
    hand->setPosition(at);
    hand->setScale(0.8f);
    step->addChild(hand, 20000);
    return hand;
}

void TapHint::watch(cocos2d::Node* by, cocos2d::Node* in, std::string name, std::function<cocos2d::Node*()> target) {
    watchDrag(by, in, std::move(name), std::move(target), nullptr);
}

void TapHint::watchDrag(cocos2d::Node* by, cocos2d::Node* in, std::string name, std::function<cocos2d::Node*()> target,
                        std::function<cocos2d::Vec2()> to) {
    // Must run before the fields are overwritten: it needs the old owner, step and selector to
    // find the earlier action and hand.
    stop();
    owner = by;
    step = in;
    selector = std::move(name);
    idleSeconds = 0.0f;
    if (!owner || !step) return;
    auto tick = [this, target = std::move(target), to = std::move(to)] {
        cocos2d::Node* shown = target();
        if (!shown || !shown->getParent()) {
            idleSeconds = 0.0f;
            return;
        }
        idleSeconds += WatchSeconds;
        if (idleSeconds < kHintIdleSeconds || Common::DomUtils::querySelector(step, selector)) return;
        // The position is relative to the target's parent, which need not be the step, hence the
        // way through world space.
        const cocos2d::Vec2 at =
            step->convertToNodeSpace(shown->getParent()->convertToWorldSpace(shown->getPosition()));
        const float showing = to ? showDraggingHand(step, at, to(), selector) : showTappingHand(step, at, selector);
        // A tapping hand sets the idle time to about -2.4, so the next one comes some 5.4 s after
        // this one started. When no hand could be made the time stays, and the next tick tries
        // again.
        if (showing > 0) idleSeconds = -showing;
    };
    auto* watching = cocos2d::RepeatForever::create(
        cocos2d::Sequence::create(cocos2d::DelayTime::create(WatchSeconds), cocos2d::CallFunc::create(tick), nullptr));
    watching->setTag(WatchTag);
    owner->runAction(watching);
}

void TapHint::tapped() {
    idleSeconds = 0.0f;
    if (cocos2d::Node* hand = step ? Common::DomUtils::querySelector(step, selector) : nullptr)
        hand->removeFromParent();
}

void TapHint::stop() {
    tapped();
    if (owner) owner->stopActionByTag(WatchTag);
    owner = nullptr;
    step = nullptr;
}

}  // namespace Quiz
}  // namespace QvApp
