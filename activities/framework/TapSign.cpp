#include "framework/TapSign.h"

#include <algorithm>

#include "2d/ActionInterval.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "dom/DomUtils.h"

namespace QvApp {
namespace Playfold {

namespace {

const char* const kTapSignHand = "common/chrome/quiz/hand.png";
const cocos2d::Vec2 kFingertip(0.4f, 0.94f);  // where the fingertip lies in the hand's picture (drawn pointing up)
constexpr float kTapSignPress = 12.0f;        // how far the hand moves down as it taps
constexpr float kTapSignIdleSeconds = 4.0f;   // without a tap, before the sign comes back for an obstacle
constexpr float kTapSignLook = 0.1f;
constexpr float kTapSignGap = 6.0f;    // between the runner's box and the tapping fingertip
constexpr int kTapSignZ = 1000;        // over the runner and the scenery in front of it, under the chrome
constexpr float kTapSignScale = 1.2f;  // big enough for a child to see at once

// The hand and the watch over the child's taps; a child of the layer at its origin, so the hand
// stands in the layer's points.
class TapSign : public cocos2d::Node {
public:
    static TapSign* create(TapSignWatch watch) {
        auto* sign = new TapSign(std::move(watch));
        if (!sign->init()) {
            delete sign;
            return nullptr;
        }
        sign->autorelease();
        return sign;
    }

    bool init() override {
        if (!cocos2d::Node::init()) return false;
        hand = cocos2d::Sprite::create(kTapSignHand);
        if (!hand) return false;
        hand->setAnchorPoint(kFingertip);
        hand->setRotation(180.0f);  // pointing down at the place it taps
        hand->setVisible(false);
        Common::DomUtils::setSelector(hand, kTapSignSelector);
        addChild(hand);
        schedule([this](float dt) { look(dt); }, kTapSignLook, "tapSignWatch");
        return true;
    }

    void tapped() {
        idleSeconds = 0.0f;
        wanted = false;
        hide();
        if (firstTapCame) return;
        firstTapCame = true;
        std::vector<std::function<void()>> now;
        now.swap(held);
        for (auto& then : now)
            if (then) then();
    }

    // Keeps `then` for the first tap; false once it has come.
    bool hold(std::function<void()> then) {
        if (firstTapCame) return false;
        if (then) held.push_back(std::move(then));
        return true;
    }

    // The sign is wanted: it shows now, or as soon as the move is safe.
    void want() {
        wanted = true;
        if (safeToTap()) show();
    }

    void show() {
        if (!watch.target || (watch.playing && !watch.playing())) return;
        hand->stopAllActions();
        hand->setScale(kTapSignScale);
        // At rest the fingertip stands a press above the target; the whole hand stays in the window.
        cocos2d::Vec2 rest = watch.target() + cocos2d::Vec2(0.0f, kTapSignPress);
        hand->setPosition(rest);
        const cocos2d::Rect box = hand->getBoundingBox();
        const cocos2d::Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
        const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
        rest.x += std::max(0.0f, origin.x - box.getMinX()) - std::max(0.0f, box.getMaxX() - (origin.x + visible.width));
        rest.y += std::max(0.0f, origin.y - (box.getMinY() - kTapSignPress)) -
                  std::max(0.0f, box.getMaxY() - (origin.y + visible.height));
        hand->setPosition(rest);
        auto* press = cocos2d::Spawn::create(cocos2d::MoveBy::create(0.2f, cocos2d::Vec2(0.0f, -kTapSignPress)),
                                             cocos2d::ScaleTo::create(0.2f, 0.9f * kTapSignScale));
        auto* lift = cocos2d::Spawn::create(cocos2d::MoveBy::create(0.2f, cocos2d::Vec2(0.0f, kTapSignPress)),
                                            cocos2d::ScaleTo::create(0.2f, kTapSignScale));
        hand->runAction(cocos2d::RepeatForever::create(
            cocos2d::Sequence::create(press, lift, cocos2d::DelayTime::create(0.4f), nullptr)));
        hand->setVisible(true);
    }

private:
    explicit TapSign(TapSignWatch w) : watch(std::move(w)) {}

    void hide() {
        hand->stopAllActions();
        hand->setVisible(false);
    }

    void look(float dt) {
        if (watch.playing && !watch.playing()) {
            hide();
            return;
        }
        idleSeconds += dt;
        if (!wanted && idleSeconds >= kTapSignIdleSeconds && somethingComes()) wanted = true;
        if (!wanted) return;
        const bool safe = safeToTap();
        if (safe && !hand->isVisible()) show();
        if (!safe && hand->isVisible()) hide();
    }

    bool safeToTap() const { return !watch.safe || watch.safe(); }

    // Whether an obstacle that can hurt has come into the window, ahead of the runner and in its way.
    bool somethingComes() const {
        if (watch.comes) return watch.comes();
        for (cocos2d::Node* obstacle : watch.obstacles)
            if (obstacle && obstacle->getTag() == kArmedTag && comesAtRunner(watch.runner, obstacle, watch.fromAbove)) return true;
        return false;
    }

    TapSignWatch watch;
    cocos2d::Sprite* hand = nullptr;
    float idleSeconds = 0.0f;
    bool wanted = false;  // shown from the start, or after a wait while something comes, until a tap
    bool firstTapCame = false;
    std::vector<std::function<void()>> held;  // what waits for the first tap
};

}  // namespace

void addTapSign(cocos2d::Node* layer, TapSignWatch watch) {
    if (!layer || !watch.runner) return;
    TapSign* sign = TapSign::create(std::move(watch));
    if (!sign) {
        cocos2d::log("no picture for the sign of a tap: \"%s\"", kTapSignHand);
        return;
    }
    sign->setName("tapSignWatch");
    layer->addChild(sign, kTapSignZ);
    sign->want();
}

bool comesAtRunner(cocos2d::Node* runner, cocos2d::Node* obstacle, bool fromAbove) {
    if (!runner || !runner->getParent() || !obstacle || !obstacle->getParent() || !obstacle->isVisible() ||
        obstacle->getDisplayedOpacity() == 0)
        return false;
    const cocos2d::Rect window(cocos2d::Director::getInstance()->getVisibleOrigin(), cocos2d::Director::getInstance()->getVisibleSize());
    const cocos2d::Rect r = Common::DomUtils::getWorldBoundingBox(runner);
    const cocos2d::Rect o = Common::DomUtils::getWorldBoundingBox(obstacle);
    if (!window.containsPoint(cocos2d::Vec2(o.getMidX(), o.getMidY()))) return false;  // not one waiting out of sight
    return fromAbove ? o.getMinY() > r.getMaxY() && o.getMinX() < r.getMaxX() && o.getMaxX() > r.getMinX()
                     : o.getMinX() > r.getMaxX() && o.getMinY() < r.getMaxY() && o.getMaxY() > r.getMinY();
}

void tapSignTapped(cocos2d::Node* layer) {
    if (auto* sign = layer ? dynamic_cast<TapSign*>(layer->getChildByName("tapSignWatch")) : nullptr) sign->tapped();
}

bool holdUntilFirstTap(cocos2d::Node* layer, std::function<void()> then) {
    auto* sign = layer ? dynamic_cast<TapSign*>(layer->getChildByName("tapSignWatch")) : nullptr;
    return sign && sign->hold(std::move(then));
}

cocos2d::Vec2 tapSignAbove(cocos2d::Node* runner) {
    if (!runner) return cocos2d::Vec2::ZERO;
    const cocos2d::Rect box = runner->getBoundingBox();
    return cocos2d::Vec2(box.getMidX(), box.getMaxY() + kTapSignGap);
}


}  // namespace Playfold
}  // namespace QvApp
