#pragma once
// Two more tracing tables beside those of TracingPlay.h: TracingWrongTrace (QuizPlay rows), a
// scribble off the path leaves the quiz running with nothing counted (mid-game screenshot), then
// the row's solve ends it with its stored score; TracingHalfWritten (quiz names), the character the
// quiz shows written without one of its strokes (the last; the stem of a b) is not accepted, however
// often the rest is gone round, and that stroke then ends the quiz; TracingJoinedUp (JoinedUp rows),
// a cursive letter written in one go.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "TracingPlay.h"
#include "WrittenCharacters.h"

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

// A quiz whose tracing sprite shows, when it opens (or after the buttons a row names), a character
// of several written strokes. A row with `rounds` writes the strokes kept as loops: each closed
// round to its start (the bowl of an a alone) and gone round that many times, with a finger's
// wobble, as is the stroke left out that then ends the quiz.
struct HalfWritten {
    explicit HalfWritten(std::string quiz, float intro = 1.0f, uint32_t programSeed = kRowSeed)
        : quizName(std::move(quiz)), settle(intro), seed(programSeed) {}
    std::string quizName;
    float settle = 1.0f;        // the intro before touches come on
    uint32_t seed = kRowSeed;   // the program's generator, seeded before it starts (the set a board opens in)
    std::string character;      // the catalogue id of the character written ("": the one the quiz opens with)
    std::string setButton;      // a set button tapped first ("": none)
    int next = 0;               // then that many taps on the next-character button
    int leftOut = -1;           // the written stroke left out (-1: the last)
    int rounds = 0;             // 0: the other strokes once as written
    cocos2d::Vec2 nudge;        // the loops moved by this, in the picture's points
};
// A row whose strokes kept are gone round `rounds` times as loops; `stroke` the one left out.
inline HalfWritten goneRound(std::string quizName, int rounds, int stroke = -1, std::string character = "",
                             std::string setButton = "", int next = 0, uint32_t seed = kRowSeed,
                             cocos2d::Vec2 nudge = cocos2d::Vec2::ZERO) {
    HalfWritten row(std::move(quizName), 1.0f, seed);
    row.nudge = nudge;
    row.character = std::move(character);
    row.setButton = std::move(setButton);
    row.next = next;
    row.leftOut = stroke;
    row.rounds = rounds;
    return row;
}
inline void PrintTo(const HalfWritten& row, std::ostream* os) { *os << row.quizName << " " << row.character; }
inline std::string halfWrittenName(const ::testing::TestParamInfo<HalfWritten>& info) {
    std::string name = info.param.quizName;
    if (!info.param.character.empty()) name += "_" + info.param.character;
    if (info.param.rounds > 0) name += "_rounds_" + std::to_string(info.param.rounds);
    return name;
}

class TracingHalfWritten : public ::testing::TestWithParam<HalfWritten> {};

// A cursive letter written joined up, in one finger stroke without a lift (WrittenCharacters.h), on
// the quiz opened from its link, after its set button and that many taps on the next-character
// button: accepted, it ends the quiz; not, it is wiped from the letter, the quiz goes on, and the
// letter then written ends it.
struct JoinedUp {
    JoinedUp(std::string quiz, std::string rowName, std::string set, int nextTaps, std::string shows,
             const curiola::test::Strokes* stroke, bool takenForTheLetter = true)
        : quizName(std::move(quiz)), name(std::move(rowName)), setButton(std::move(set)), next(nextTaps),
          character(std::move(shows)), oneGo(stroke), accepted(takenForTheLetter) {}
    std::string quizName;
    std::string name;       // the row's name after the quiz's
    std::string setButton;  // the set button tapped first
    int next = 0;           // then that many taps on the next-character button
    std::string character;  // the catalogue id of the letter then on show
    const curiola::test::Strokes* oneGo = nullptr;  // one stroke, in the picture's points
    bool accepted = true;
};
inline void PrintTo(const JoinedUp& row, std::ostream* os) { *os << row.quizName << " " << row.name; }
inline std::string joinedUpName(const ::testing::TestParamInfo<JoinedUp>& info) {
    return info.param.quizName + "_" + info.param.name;
}

class TracingJoinedUp : public ::testing::TestWithParam<JoinedUp> {};

}  // namespace curiola::games

using curiola::games::TracingHalfWritten;
using curiola::games::TracingJoinedUp;
using curiola::games::TracingWrongTrace;
