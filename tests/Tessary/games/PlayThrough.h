#pragma once
// The play-through tables of the quiz families. A family adds one row per quiz class in its folder
// (tests/Tessary/games/<family>/), and the generic tests below play every row:
//
//   INSTANTIATE_TEST_SUITE_P(Numbers, QuizPlayThrough,
//       ::testing::Values(curiola::games::QuizPlay("CountComparisonQuiz", "numbers", solveCountComparison)),
//       curiola::games::rowName<curiola::games::QuizPlay>);
//
// Rows are named by the quiz name, so `ctest -R <QuizName>` runs a quiz's play-through. Wrong-answer
// rows (QuizWrongAnswer) are one per kind of interaction (tap, drag, trace), not one per quiz.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameSteps.h"

namespace curiola::games {

using Step = std::function<void(GameSession&)>;

// How a child solves one quiz, from its link to its stored score.
struct QuizPlay {
    QuizPlay(std::string quiz, std::string folder, Step solveIt, int leastStars = 3)
        : quizName(std::move(quiz)), family(std::move(folder)), solve(std::move(solveIt)), stars(leastStars) {}

    std::string quizName;  // the catalogue name the link opens; the score is stored under it
    std::string family;    // screenshots land in build/screenshots/<family>/<row name>.png
    Step solve;            // answers every set of the shipped data, with no wrong answer
    int stars = 3;         // the stars that solve earns at least
    float settle = 1.0f;   // seconds from the quiz's first frame to the first answer (its intro)
    std::string name;      // the row's name when it differs from quizName (fixture rows only)
    std::function<void()> setUp;     // before the program starts (fixture seams)
    std::function<void()> tearDown;  // after it ends
};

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
    std::function<void()> setUp;
    std::function<void()> tearDown;
};

template <class Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name.empty() ? info.param.quizName : info.param.name;
}

// gtest prints rows by name.
inline void PrintTo(const QuizPlay& row, std::ostream* os) { *os << rowName(::testing::TestParamInfo<QuizPlay>(row, 0)); }
inline void PrintTo(const QuizWrongAnswer& row, std::ostream* os) {
    *os << rowName(::testing::TestParamInfo<QuizWrongAnswer>(row, 0));
}

class QuizPlayThrough : public ::testing::TestWithParam<QuizPlay> {};
class QuizWrongAnswerTest : public ::testing::TestWithParam<QuizWrongAnswer> {};

}  // namespace curiola::games

using curiola::games::QuizPlayThrough;
using curiola::games::QuizWrongAnswerTest;
