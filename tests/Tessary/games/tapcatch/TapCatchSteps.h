#pragma once
// Steps the tap-and-catch rows share: one road of a quiz with several sets (the loaded data cut to
// that set before the quiz opens from home), and what the score of a round played to its end holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameSteps.h"
#include "framework/QuizData.h"
#include "framework/QuizManager.h"
#include "services/Navigator.h"

namespace curiola::games {

// Leaves only the set `setId` in the quiz's loaded data; false when it has no such set.
inline bool keepOnlySet(const std::string& quizName, const std::string& setId) {
    auto* data = QvApp::Quiz::QuizManager::getInstance()->getQuizData(quizName);
    if (!data) return false;
    auto& sets = data->sets;
    sets.erase(std::remove_if(sets.begin(), sets.end(), [&](const auto& set) { return set->id != setId; }), sets.end());
    return !sets.empty();
}

// Opens the quiz from its link (the program at home) and lets it settle.
inline bool openQuizFromHome(GameSession& s, const std::string& quizName, float settle = 0.5f) {
    QvApp::Services::Navigator::navigateToUri(quizLink(quizName));
    if (!s.waitUntil([&] { return s.currentQuizName() == quizName; }, 5.0f)) return false;
    s.wait(settle);
    return true;
}

inline bool openWithOnlySet(GameSession& s, const std::string& quizName, const std::string& setId) {
    return keepOnlySet(quizName, setId) && openQuizFromHome(s, quizName);
}

// The round ended on the child's `answers` right answers: the stored score holds every one of them,
// the last one too, whose catch may still run when the round ends.
inline void expectEveryAnswerStored(GameSession& s, const std::string& quizName, int answers) {
    ASSERT_TRUE(s.waitForStoredScore(quizName)) << "no score stored for " << quizName;
    const auto score = s.storedScore(quizName);
    EXPECT_EQ(score->correctAttempts, answers) << "every right answer counts, the last one too";
    EXPECT_EQ(score->totalAttempts, score->correctAttempts + score->wrongAttempts);
}

}  // namespace curiola::games
