#include "runners/RunnerParts.h"

#include "2d/Action.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Node.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "framework/ActivityLifeCycle.h"
#include "framework/ActivityParts.h"

namespace QvApp {
namespace Playfold {

void scrollForever(cocos2d::Node* node, const cocos2d::Vec2& end, const cocos2d::Vec2& restart, float speed, int tag) {
    if (!node) return;
    auto* loop = cocos2d::Repeat::create(
        cocos2d::Sequence::create(cocos2d::MoveTo::create(0.0f, restart), cocos2d::MoveTo::create(travelTime(restart, end, speed), end), nullptr),
        2147483647u);
    auto* action = cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(node->getPosition(), end, speed), end), loop, nullptr);
    action->setTag(tag);
    node->runAction(action);
}

void OscillatingSpeed::change() {
    if (rising) {
        if (high > value)
            value += step;
        else
            rising = false;
    }
    if (!rising) {
        if (value > low)
            value -= step;
        else
            rising = true;
    }
}

cocos2d::Action* runPass(cocos2d::Node* node, const cocos2d::Vec2& target, float speed, std::function<void()> done, int tag) {
    if (!node) return nullptr;
    const cocos2d::Vec2 start = node->getPosition();
    auto* pass = cocos2d::Sequence::create(cocos2d::MoveTo::create(travelTime(start, target, speed), target),
                                           cocos2d::MoveTo::create(0.0f, start),
                                           cocos2d::CallFunc::create([done] {
                                               if (done) done();
                                           }),
                                           nullptr);
    if (tag != 0) pass->setTag(tag);
    return node->runAction(pass);
}

bool onItsWay(cocos2d::Node* obstacle) { return obstacle && runsAction(obstacle, kPassTag); }

void scrollSelector(cocos2d::Node* layer, const std::string& selector, const cocos2d::Vec2& end, const cocos2d::Vec2& restart,
                    float speed, int tag, std::vector<cocos2d::Node*>& moving) {
    for (cocos2d::Node* part : Common::DomUtils::querySelectorAll(layer, selector)) {
        scrollForever(part, end, restart, speed, tag);
        moving.push_back(part);
    }
}

void speakInTurn(cocos2d::Node* layer, const std::vector<std::string>& audioIds) {
    std::vector<cocos2d::FiniteTimeAction*> steps;
    for (const std::string& id : audioIds) {
        steps.push_back(cocos2d::CallFunc::create([id] { activityPlayAudioEffect(id); }));
        steps.push_back(cocos2d::DelayTime::create(0.7f));
    }
    if (!steps.empty()) layer->runAction(cocos2d::Sequence::create(steps));
}

void walkObstacles(const std::vector<cocos2d::Node*>& obstacles, cocos2d::Node* runner, float threshold,
                   const std::function<void(cocos2d::Node*)>& hit) {
    if (!runner) return;
    for (cocos2d::Node* obstacle : obstacles) {
        if (obstacle->getTag() == kSpentTag) return;
        if (nodeOverlapPercentage(runner, obstacle) >= threshold) {
            cocos2d::log("runner hit");
            obstacle->setTag(kSpentTag);
            hit(obstacle);
        }
    }
}

}  // namespace Playfold
}  // namespace QvApp
