#pragma once

// The start-up and the end the puzzles that handle their own touches share (the tricky maze and the
// memory game): init runs the base's, builds the game (buildGame), turns touches on 0.5 s later,
// starts the timer and raises the game-load event. A game that cannot be built, or that throws while
// it is built, logs one line and init answers false: the controller skips it without a score.
// finishGame raises the level-complete event once. Touch cancel ends a touch as a lift does.

#include <string>
#include <vector>

#include "framework/QuizBaseLayer.h"

namespace QvApp {
namespace Quiz {

class OwnTouchQuizLayer : public QuizBaseLayer {
public:
    OwnTouchQuizLayer();

    using QuizBaseLayer::init;
    bool init(QuizLaunchInfo* launchInfo) override;

    // BaseLayer's all-at-once listener, calling the ...Custom handlers.
    void addTouchEventListener() override;
    void onTouchesCancelledCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;

    bool isGameFinished() const { return _finished; }

protected:
    // Builds the game; false (after a log line naming the reason) when it cannot be played.
    virtual bool buildGame(QuizLaunchInfo* launchInfo) = 0;
    // The line logged when building threw.
    virtual std::string failureLine() const = 0;
    // Touches off, timer stopped, the level-complete event with the score record; once.
    void finishGame();

private:
    bool _finished = false;
};

}  // namespace Quiz
}  // namespace QvApp
