#pragma once
// Two more tracing tables beside those of TracingPlay.h: TracingWrongTrace (QuizPlay rows), a
// scribble off the path leaves the quiz running with nothing counted (mid-game screenshot), then
// the row's solve ends it with its stored score; TracingHalfWritten (quiz names), the character the
// quiz shows written without its last stroke is not accepted, and that stroke then ends the quiz.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "TracingPlay.h"

namespace QvApp::Controls {
class TraceableSprite;
}

namespace curiola::games {

// The tracing sprite of the running quiz by its selector ("traceable_object"), waiting up to 2 s.
QvApp::Controls::TraceableSprite* tracingSprite(GameSession& session);
// The catalogue id of the character the running quiz shows ("" when none).
std::string tracedCharacter(GameSession& session);
// The running quiz's character written stroke by stroke as a person writes it (traceAlongPath).
void traceTheCharacter(GameSession& session);
// One finger stroke down the middle of the tracing sprite (a page that takes any stroke).
void strokeDownTheMiddle(GameSession& session);
// Opens the row's quiz from its link and lets its intro play; fails when it does not open.
::testing::AssertionResult openTracingQuiz(GameSession& session, const std::string& quizName, float settle);
// Moves time on until the node with that selector appears (the skip button appears late).
cocos2d::Node* waitForLateNode(GameSession& session, const std::string& selector, float seconds = 30.0f);

class TracingWrongTrace : public ::testing::TestWithParam<QuizPlay> {};

// A quiz whose tracing sprite shows, when it opens, a character of several written strokes.
struct HalfWritten {
    std::string quizName;
    float settle = 1.0f;        // the intro before touches come on
    uint32_t seed = kRowSeed;   // the program's generator, seeded before it starts (the set a board opens in)
};
inline void PrintTo(const HalfWritten& row, std::ostream* os) { *os << row.quizName; }
inline std::string halfWrittenName(const ::testing::TestParamInfo<HalfWritten>& info) { return info.param.quizName; }

class TracingHalfWritten : public ::testing::TestWithParam<HalfWritten> {};

}  // namespace curiola::games

using curiola::games::TracingHalfWritten;
using curiola::games::TracingWrongTrace;
