/*
 * Guards the start and the end of a game that reads touches itself: a failed build leaves init
 * before the timer and the load event, and a flag lets the end happen once.
 */
#include "games/puzzles/OwnTouchQuizLayer.h"

#include <exception>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "common/base/BaseLayer.h"

namespace QvApp {
namespace Quiz {

// A virtual call in a constructor stays in this class, so an override in a derived game is not
// reached from here.
OwnTouchQuizLayer::OwnTouchQuizLayer() { addTouchEventListener(); }

void OwnTouchQuizLayer::addTouchEventListener() { Common::BaseLayer::addTouchEventListener(); }

// The call is virtual: a cancelled touch runs the derived game's own end-of-touch code.
void OwnTouchQuizLayer::onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    onTouchesEndedCustom(touches, event);
}

bool OwnTouchQuizLayer::init(QuizLaunchInfo* launchInfo) {
    QuizBaseLayer::init(launchInfo);
    initWithColor(cocos2d::Color4B(255, 255, 255, 255));
    _finished = false;
    bool built = false;
    try {
        built = buildGame(launchInfo);
    } catch (const std::exception& e) {
        cocos2d::log("%s: %s", failureLine().c_str(), e.what());
        return false;
    } catch (...) {
        cocos2d::log("%s", failureLine().c_str());
        return false;
    }
    if (!built) return false;
    // The game's own listener waits; the navigation buttons work from the start.
    pauseTouchEventListener();
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.5f),
                                        cocos2d::CallFunc::create([this] {
                                            // A game finished within the first half second must
                                            // not get its touches back.
                                            if (!_finished) enableTouches();
                                        }),
                                        nullptr));
    setComplexity(launchInfo ? launchInfo->complexity : std::string());
    if (launchInfo) setOwnLaunchInfo(*launchInfo);
    startQuizTimer();
    raiseGameLoadEvent();
    return true;
}

void OwnTouchQuizLayer::finishGame() {
    if (_finished) return;
    // Set before the event, so a call made while it is raised returns at once.
    _finished = true;
    raiseLevelCompleteEvent();
}

}  // namespace Quiz
}  // namespace QvApp
