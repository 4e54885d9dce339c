#pragma once

// The class-wide cursors of the tracing quizzes: which set a quiz opens on (including the set its
// link names, "q1_set" of the launch URI) and which character of the set the next play shows.

#include <string>

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizLaunchInfo;

// Applies the launch URI's "q1_set" to a quiz class's set and character cursors. The value counts
// only on a fresh launch (not after "quizSkipped" or "quizCompleted"); a set other than the current
// one restarts the cursor at 0. A value that is not a whole number naming one of the setCount sets
// is refused: set 0 is taken (cursor 0) and one log line names the quiz and the value. Whatever
// the URI, the current set ends inside 0..setCount-1 (0 when there are no sets).
void applyLaunchSet(const QuizLaunchInfo* launch, const std::string& quizName, int setCount, int& currentSetIndex,
                    int& cursor);

// This play's index out of n, advancing the cursor for the next play (back to 0 after the last).
// A cursor at or beyond n (left by a longer set) or below 0 starts again at 0. -1 when n is 0.
int takeCursor(int& cursor, int n);

// The object at `index` of the catalogue set; null, with one log line naming the quiz, the set and
// the index, when the catalogue has no such set or the set is shorter.
Schema::RealWorldObjectSchema* catalogueObjectAt(const std::string& catalogueSet, int index,
                                                 const std::string& quizName, const std::string& setId);

}  // namespace Quiz
}  // namespace QvApp
