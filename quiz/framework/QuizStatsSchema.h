#pragma once

namespace QvApp {
namespace Common {

// The result of one finished quiz, carried by the level-complete event.
struct QuizStatsSchema {
    // The stars at stake in one quiz: the most a finished quiz earns.
    static constexpr int MaxStars = 3;

    int score = 0;
    int stars = 0;          // 1 to 3
    int totalAttempts = 0;  // correct plus wrong
    int correctAttempts = 0;
    int wrongAttempts = 0;
    int timeSeconds = 0;  // elapsed time rounded up to whole seconds
};

}  // namespace Common
}  // namespace QvApp
