#include "TapCatchPlay.h"

#include <algorithm>

#include "cocos2d.h"

namespace curiola::games::tapcatch {

// One frame of a long wait: a second of game time, so minutes cost a few frames.
constexpr float kClockFrame = 1.0f;

void waitForTheClock(GameSession& s, float seconds) {
    auto* director = cocos2d::Director::getInstance();
    director->setFixedDeltaTime(kClockFrame);
    s.step(std::max(1, static_cast<int>(seconds / kClockFrame + 0.5f)));
    director->setFixedDeltaTime(1.0f / 60.0f);
}

}  // namespace curiola::games::tapcatch
