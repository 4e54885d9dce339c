#pragma once
// The play-through table: one row per quiz class (and per activity), each saying how a child plays
// it from its link and how the play ends. A family keeps one table (tests/Tessary/games/<family>/
// <Family>Table.cpp) gathering the rows of its row files, each file named for the quizzes it holds:
//
//   std::vector<QuizPlay> mathsRows() {   // MathsRows.cpp
//       return {QuizPlay("MathsAddSubtract", "numbers", tapTheResult), ...};
//   }
//   INSTANTIATE_TEST_SUITE_P(Numbers, QuizPlayThrough, ::testing::ValuesIn(numbersRows()), rowName<QuizPlay>);
//
// An activity group keeps its table the same way (tests/Playfold/games/<group>/<Group>Table.cpp),
// its rows made by activityPlay(...). Rows are named by the quiz name (and the way out, for plays
// left by a button) or the activity class, so `ctest -R <QuizName>` runs a quiz's rows.
// PlayThroughCompleteness fails for a quiz or activity of the factory with no row. Wrong-answer rows (QuizWrongAnswer) are one per kind of interaction (tap,
// drag, trace), not one per quiz.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "GameSteps.h"

namespace curiola::games {

using Step = std::function<void(GameSession&)>;

// How a play ends.
enum class Ending {
    Score,               // the quiz ends by itself and stores its score with its stars
    FreePlayLeftByHome,  // free play never ends by itself: home leaves it, nothing is stored
    FreePlayLeftByNext,  // ... next leaves it, nothing is stored
    PageLeftByHome,      // a page that stores no result: home leaves it
    PageLeftBySkip,      // ... its skip button loads the page again
    Activity,            // an activity, opened by its node key: endState checks what the play leaves
};

// Every row starts from the same draws of the program's one generator, so a row plays the same
// layout each run.
constexpr uint32_t kRowSeed = 20261213;

// How a child plays one quiz or activity, from its link to its end.
struct QuizPlay {
    QuizPlay(std::string quiz, std::string folder, Step solveIt, int leastStars = 3)
        : quizName(std::move(quiz)), family(std::move(folder)), solve(std::move(solveIt)), stars(leastStars) {}

    std::string quizName;  // the catalogue name the link opens; the score is stored under it.
                           // Activity: the node key ("Playfold." + the class) nodeLink opens
    std::string family;    // screenshots land in build/screenshots/<family>/<row name>.png
                           // (an activity's group)
    Step solve;            // Score: answers every set of the shipped data, with no wrong answer;
                           // Activity: plays its content through by touch;
                           // otherwise what the child does before leaving
    int stars = 3;         // Score: the stars that solve earns at least
    Ending ending = Ending::Score;
    bool countsAttempts = true;  // false: the play counts no attempt (a trace, objects tried in the
                                 // water), its stars come from the time alone
    float settle = 1.0f;   // seconds from the quiz's first frame to the first answer (its intro)
    Step endState;         // Activity: checks what the finished play leaves (next set, sounds, pictures)
    uint32_t seed = kRowSeed;  // the program's generator is seeded with it before the program starts
    int windowWidth = 1366;    // Activity: the window; half size keeps a long play's frames cheap
    int windowHeight = 768;
    std::string name;      // the row's name when it differs from quizName
    std::string linkQuery; // appended to the quiz's link ("&q1_set=2": the set the link names)
    std::function<void()> setUp;     // before the program starts (fixture seams)
    std::function<void()> tearDown;  // after it ends
};

// A free play or a page, used by `use` and then left by home or by next (skip for a page).
QuizPlay leftByButton(const std::string& quiz, const std::string& family, Step use, Ending ending);
// An activity played through by `solve` from its node key, then checked by `endState`; the row is
// named by the activity class.
QuizPlay activityPlay(const std::string& nodeKey, const std::string& group, Step solve, Step endState, uint32_t seed = 7);
// A trace's play to its score: no attempt counted, at least one star (the time is the wall clock's).
QuizPlay traced(const std::string& quiz, const std::string& family, Step solve);

// One wrong answer of a kind, the feedback it gives and a clean way home.
struct QuizWrongAnswer {
    QuizWrongAnswer(std::string quiz, std::string folder, Step wrong, std::string sound)
        : quizName(std::move(quiz)), family(std::move(folder)), answerWrong(std::move(wrong)), wrongSound(std::move(sound)) {}

    std::string quizName;
    std::string family;
    Step answerWrong;        // gives one wrong answer
    std::string wrongSound;  // the sound the wrong answer asks for ("" when the quiz gives none)
    float settle = 1.0f;
    std::string name;  // as QuizPlay::name
    std::string linkQuery;  // as QuizPlay::linkQuery
    std::function<void()> setUp;
    std::function<void()> tearDown;
};

template <class Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name.empty() ? info.param.quizName : info.param.name;
}

// gtest prints a row as its quiz name and the way the play ends (the completeness test reads it).
void PrintTo(const QuizPlay& row, std::ostream* os);
inline void PrintTo(const QuizWrongAnswer& row, std::ostream* os) {
    *os << rowName(::testing::TestParamInfo<QuizWrongAnswer>(row, 0));
}

class QuizPlayThrough : public ::testing::TestWithParam<QuizPlay> {};
class QuizWrongAnswerTest : public ::testing::TestWithParam<QuizWrongAnswer> {};

}  // namespace curiola::games

using curiola::games::QuizPlayThrough;
using curiola::games::QuizWrongAnswerTest;
