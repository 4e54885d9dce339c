#pragma once

// The link-set rule of the tracing quizzes: a tile or app-protocol link may name the set a quiz
// opens with ("...&q1={id=LearnToWriteV2}&q1_set=2"); the launch record carries it.

#include <string>

#include "framework/QuizBaseLayer.h"
#include "games/literacy/TracingCursor.h"

namespace QvApp {
namespace Quiz {
namespace Tracing {

// Applies the launch record's link set to the cursor. Ignored when the record names none or when
// the launch is the reload after a skip or a completion, so the buttons keep their effect on a page
// opened with a link set. Otherwise the value must be a decimal index of one of the setCount sets;
// anything else (not a number, negative, too large) is logged with the quiz's name and taken as set
// 0. When the chosen set differs from the current one it becomes current and the character (word)
// cursor restarts at 0; naming the current set keeps the cursor. Returns true when the set changed.
bool applyLaunchSet(TracingCursor& cursor, const QuizLaunchInfo& launch, int setCount, const std::string& quizName);

// How a tracing play picks its set for QuizBaseLayer::openPlayData: the class cursor's set (set 0
// when the cursor lies outside the sets), after the launch record's link set when `takesLinkSet`.
PlaySetChoice cursorSetChoice(QuizBaseLayer& layer, TracingCursor& cursor, bool takesLinkSet);

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp
