#pragma once

// The "q1_set" launch rule of the tracing quizzes: a tile or app-protocol link may name the set a
// quiz opens with ("...&q1={id=LearnToWriteV2}&q1_set=2").

#include <string>

#include "games/literacy/TracingCursor.h"

namespace QvApp {
namespace Quiz {
namespace Tracing {

// Applies the launch URI's "q1_set" to the cursor. Ignored when it is empty or when the launch is
// the reload after a skip ("quizSkipped" "true") or a completion ("quizCompleted" "true"), so the
// buttons keep their effect on a page opened with "q1_set". Otherwise the value must be a decimal
// index of one of the setCount sets; anything else (not a number, negative, too large) is logged
// with the quiz's name and taken as set 0. When the chosen set differs from the current one it
// becomes current and the character (word) cursor restarts at 0; naming the current set keeps the
// cursor. Returns true when the set changed.
bool applyLaunchSet(TracingCursor& cursor, const std::string& launchUri, int setCount, const std::string& quizName);

// The value of "q1_set" as a set index: -1 unless it is plain decimal digits naming a set below
// setCount.
int parseLaunchSetIndex(const std::string& value, int setCount);

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp
