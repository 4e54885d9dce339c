#pragma once

#include "framework/QuizBaseLayer.h"

namespace QvApp {
namespace Quiz {

// The set of a play for the number-line quizzes: the set the scene link names ("q1_set=<i>") on
// the play the link opens, else the launch order's. A link naming no set of the data plays the
// launch order's set.
inline PlaySetChoice linkedPlaySet(QuizBaseLayer& layer, bool fullBleed) {
    PlaySetChoice choice;
    choice.fullBleed = fullBleed;
    choice.index = [&layer](int setCount) {
        const QuizLaunchInfo* launch = layer.getLaunchInfo();
        const int linked = launch && launch->opensLinkSet() ? launch->linkSetIndex(setCount) : -1;
        return linked >= 0 ? linked : layer.getCurrentSetIndex(static_cast<unsigned>(setCount));
    };
    return choice;
}

}  // namespace Quiz
}  // namespace QvApp
