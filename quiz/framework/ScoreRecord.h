#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "framework/QuizStatsSchema.h"

namespace QvApp {
namespace Quiz {

// Counts of one quiz over all its plays. `id` is filled only in copies handed out by the quiz
// manager; inside the record the map key is the id.
struct QuizScoreEntry {
    std::string id;
    int totalScore = 0;
    int maxScore = 0;
    int totalAttempts = 0;
    int correctAttempts = 0;
    int wrongAttempts = 0;
    int totalTimeSpent = 0;  // seconds
    int stars = 0;
    int maxStars = 0;
    int nQuizPlayed = 0;
    int nQuizCancelled = 0;
};

// One day of the progress graph.
struct ProgressGraphEntry {
    int dateStamp = 0;           // local date as yyyymmdd
    int accuracyPercentage = 0;  // mean of the day's per-quiz percentages of correct attempts
    int nQuizPlayed = 0;
};

// The user's score record: totals, one entry per quiz, stickers carried over from the older
// sticker board and up to ten days of progress. Stored as pretty-printed JSON text.
struct AppScoreRecord {
    static constexpr std::size_t MaxGraphDays = 10;

    int totalScore = 0;
    int maxScore = 0;
    int stars = 0;
    int maxStars = 0;
    int nQuizPlayed = 0;
    int nQuizCancelled = 0;
    int level = 0;
    std::vector<std::string> stickers;
    std::map<std::string, QuizScoreEntry> quizList;
    std::vector<ProgressGraphEntry> progressGraphData;

    // Pretty-printed JSON, four-space indent, members in the stored order; empty sticker ids are
    // left out.
    std::string serialize() const;
    // Reads stored text. False (and `out` untouched) when the text is not a JSON object; missing
    // members read as zero or empty.
    static bool parse(const std::string& text, AppScoreRecord& out);

    // Adds a finished quiz with `stakes` stars at stake; the quiz's entry is created when the
    // record has none yet. False only for a null result. `today` is the date as yyyymmdd.
    bool addQuizResult(const std::string& quizId, const Common::QuizStatsSchema* result, int stakes, int today);
    // Counts the result into today's graph entry, starting a new day (and dropping the oldest
    // beyond ten days) when needed.
    void updateProgressGraph(const Common::QuizStatsSchema& result, int today);

    // The local date as the number yyyymmdd.
    static int localDateStamp();
};

}  // namespace Quiz
}  // namespace QvApp
