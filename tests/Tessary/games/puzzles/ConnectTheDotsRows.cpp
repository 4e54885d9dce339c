// The connect-the-dots rows: the child reads the dots' numbers or letters and draws from dot to
// dot in one stroke. No touch counts as an attempt: the stars come from the time alone.

#include "DotsPlay.h"
#include "PuzzlesRows.h"
#include "framework/QuizBaseLayer.h"
#include "games/puzzles/ConnectTheDotsQuizLayer.h"
#include "games/puzzles/ConnectTheDotsQuizLayerV2.h"

namespace curiola::games {

namespace {

const char* const kFamily = "puzzles";

template <class Quiz>
Step connectTheDotsOf(const std::string& setId = "") {
    return [setId](GameSession& s) {
        QvApp::Quiz::QuizBaseLayer* quiz = s.currentQuiz();
        ASSERT_NE(dynamic_cast<Quiz*>(quiz), nullptr) << "the link opens its class";
        if (!setId.empty()) {
            EXPECT_EQ(quiz->getCurrentSetId(), setId) << "the link's set plays";
        }
        ASSERT_TRUE(connectAllDots(s));
        EXPECT_TRUE(s.screenshot(kFamily, quiz->getOwnLaunchInfo().quizName + setId + "_connected"));
        s.skipWaiting(4.5f);  // the finished picture shows and leaves (the facing watcher follows it)
    };
}

QuizPlay linkSetRow(const std::string& quiz, int set, Step solve) {
    QuizPlay row = traced(quiz, kFamily, std::move(solve));
    row.linkQuery = "&q1_set=" + std::to_string(set);
    row.name = quiz + "_q1_set_" + std::to_string(set);
    return row;
}

}  // namespace

std::vector<QuizPlay> connectTheDotsRows() {
    using QvApp::Quiz::ConnectTheDotsQuizLayer;
    using QvApp::Quiz::ConnectTheDotsQuizLayerV2;
    std::vector<QuizPlay> rows = {traced("ConnectTheDots", kFamily, connectTheDotsOf<ConnectTheDotsQuizLayer>())};
    const char* const v2Sets[] = {"dots_animals", "dots_things", "dots_food"};
    for (int set = 0; set < 3; ++set)
        rows.push_back(linkSetRow("ConnectTheDotsV2", set, connectTheDotsOf<ConnectTheDotsQuizLayerV2>(v2Sets[set])));
    return rows;
}

}  // namespace curiola::games
