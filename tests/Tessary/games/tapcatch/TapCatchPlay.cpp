#include "TapCatchPlay.h"

#include <algorithm>

#include "cocos2d.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"

namespace curiola::games::tapcatch {

using QvApp::Quiz::AttributeBasedQuizLayer;
using QvApp::Quiz::AttributeQuizBaseSprite;

AttributeBasedQuizLayer* attributeQuiz(GameSession& s) { return dynamic_cast<AttributeBasedQuizLayer*>(s.currentQuiz()); }

cocos2d::Rect screenBox(cocos2d::Node* node) {
    const cocos2d::Size size = node->getContentSize();
    const cocos2d::Vec2 a = node->convertToWorldSpace(cocos2d::Vec2::ZERO);
    const cocos2d::Vec2 b = node->convertToWorldSpace(cocos2d::Vec2(size.width, size.height));
    return cocos2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool clearPointOn(GameSession& s, cocos2d::Node* node, cocos2d::Vec2* point) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    if (!quiz || !node) return false;
    const cocos2d::Size visible = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Rect screen(origin.x + 4, origin.y + 4, visible.width - 8, visible.height - 44);
    const cocos2d::Rect box = screenBox(node);
    for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
        for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            const cocos2d::Vec2 p(box.origin.x + fx * box.size.width, box.origin.y + fy * box.size.height);
            if (!screen.containsPoint(p)) continue;
            bool covered = false;
            for (cocos2d::Node* other : quiz->sprites) {
                auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(other);
                if (!sprite || other == node || !sprite->clickable || !sprite->isVisible() || !sprite->getParent()) continue;
                if (screenBox(other).containsPoint(p)) {
                    covered = true;
                    break;
                }
            }
            if (!covered && s.unreachable(node, p).empty()) {
                *point = p;
                return true;
            }
        }
    }
    return false;
}

bool isPending(GameSession& s, cocos2d::Node* node) {
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    return quiz && std::find(quiz->pendingSolutions.begin(), quiz->pendingSolutions.end(), node) != quiz->pendingSolutions.end();
}

bool tapPendingAnswers(GameSession& s, const std::string& selector, float pause, float seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        AttributeBasedQuizLayer* quiz = attributeQuiz(s);
        if (!quiz || quiz->pendingSolutions.empty()) return true;
        bool tapped = false;
        const std::vector<cocos2d::Node*> nodes = selector.empty() ? quiz->pendingSolutions : s.findAll(selector);
        for (cocos2d::Node* node : nodes) {
            cocos2d::Vec2 p;
            if (!isPending(s, node) || !clearPointOn(s, node, &p)) continue;
            s.tapAt(p, node);
            tapped = true;
            break;
        }
        if (tapped)
            s.wait(pause);
        else
            s.step();
    }
    AttributeBasedQuizLayer* quiz = attributeQuiz(s);
    return !quiz || quiz->pendingSolutions.empty();
}

// One frame of a long wait: a second of game time, so minutes cost a few frames.
constexpr float kClockFrame = 1.0f;

void waitForTheClock(GameSession& s, float seconds) {
    auto* director = cocos2d::Director::getInstance();
    director->setFixedDeltaTime(kClockFrame);
    s.step(std::max(1, static_cast<int>(seconds / kClockFrame + 0.5f)));
    director->setFixedDeltaTime(1.0f / 60.0f);
}

}  // namespace curiola::games::tapcatch
