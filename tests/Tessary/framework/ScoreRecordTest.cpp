/*
 * Checks the score record in three respects: its JSON text, the totals a quiz result adds to, and
 * the graph with one entry per day. Results come from a small helper and go in through
 * addQuizResult or updateProgressGraph; the tests then compare public fields or the whole
 * serialized text. Each test owns its record, and the day is passed in as a number, so nothing
 * depends on the clock or on test order.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/ScoreRecord.h"

using QvApp::Common::QuizStatsSchema;
using QvApp::Quiz::AppScoreRecord;
using QvApp::Quiz::QuizScoreEntry;

namespace {

// Attempts are derived, so 4 correct and 1 wrong give 5 in total. The fixed score of 50 is
// deliberately not zero: it lets a later test show that scores stay out of the totals.
QuizStatsSchema result(int stars, int correct, int wrong, int seconds) {
    QuizStatsSchema s;
    s.score = 50;
    s.stars = stars;
    s.correctAttempts = correct;
    s.wrongAttempts = wrong;
    s.totalAttempts = correct + wrong;
    s.timeSeconds = seconds;
    return s;
}

}  // namespace

TEST(ScoreRecordText, IsPrettyPrintedWithFourSpacesInTheStoredOrder) {
    AppScoreRecord r;
    r.stars = 2;
    r.maxStars = 3;
    // The empty id must vanish on writing: two stickers go in, one object comes out.
    r.stickers = {"sticker_bird_set0_owl", ""};
    // The map key is written as the entry's "id"; indexing creates the entry with zeros everywhere
    // else.
    r.quizList["X"].stars = 2;
    r.progressGraphData.push_back({20261212, 80, 1});
    const std::string expected = R"({
    "totalScore": 0,
    "maxScore": 0,
    "stars": 2,
    "maxStars": 3,
    "nQuizPlayed": 0,
    "nQuizCancelled": 0,
    "level": 0,
    "stickers": [
        {
            "id": "sticker_bird_set0_owl"
        }
    ],
    "quizList": [
        {
            "id": "X",
            "totalScore": 0,
            "maxScore": 0,
            "totalAttempts": 0,
            "correctAttempts": 0,
            "wrongAttempts": 0,
            "totalTimeSpent": 0,
            "stars": 2,
            "maxStars": 0,
            "nQuizPlayed": 0,
            "nQuizCancelled": 0
        }
    ],
    "progressGraphData": [
        {
            "dateStamp": 20261212,
            "accuracyPercentage": 80,
            "nQuizPlayed": 1
        }
    ]
})";
    // Compares the complete text, so member order, indentation and the absence of a final newline
    // all count.
    EXPECT_EQ(r.serialize(), expected);
}

TEST(ScoreRecordText, ReadsBackWhatItWrote) {
    AppScoreRecord r;
    r.totalScore = 350;
    r.maxScore = 600;
    r.nQuizCancelled = 1;
    // The embedded quotes make the round trip depend on correct escaping and unescaping.
    r.stickers = {"a", "b \"quoted\""};
    r.quizList["Mid"];  // an entry without results
    const QuizStatsSchema s = result(3, 4, 1, 30);
    // Adding a result also feeds the graph. Two results on two days therefore give two graph
    // entries, and with "Mid" the quiz list grows to three.
    r.addQuizResult("Alpha", &s, 3, 20260101);
    r.addQuizResult("Zeta", &s, 3, 20260102);

    AppScoreRecord back;
    ASSERT_TRUE(AppScoreRecord::parse(r.serialize(), back));
    EXPECT_EQ(back.serialize(), r.serialize());
    EXPECT_EQ(back.stickers, r.stickers);
    ASSERT_EQ(back.quizList.size(), 3u);
    EXPECT_EQ(back.quizList.at("Alpha").totalTimeSpent, 30);
    EXPECT_EQ(back.progressGraphData.size(), 2u);
}

TEST(ScoreRecordText, ToleratesMissingMembersAndRejectsWhatIsNoRecord) {
    AppScoreRecord r;
    // The text holds a repeated quiz id, an entry with nothing but an id, and a sticker with an
    // empty id, which is dropped on reading.
    ASSERT_TRUE(AppScoreRecord::parse(R"({"stars": 5, "quizList": [{"id": "A", "stars": 1}, {"id": "A", "stars": 2},
        {"id": "B"}], "stickers": [{"id": ""}, {"id": "s1"}]})",
                                      r));
    EXPECT_EQ(r.stars, 5);
    EXPECT_EQ(r.maxStars, 0);
    ASSERT_EQ(r.quizList.size(), 2u);
    EXPECT_EQ(r.quizList.at("A").stars, 2);  // the later entry wins
    EXPECT_EQ(r.stickers, std::vector<std::string>{"s1"});
    EXPECT_TRUE(r.progressGraphData.empty());

    // The cut-off object contains a readable "stars": 3, yet the target must keep its 9, so a
    // failed parse may not leave partial values behind. The last three are valid JSON but not
    // objects.
    for (const std::string bad : {"", "not json", "{\"stars\": 3", "[1, 2]", "42", "null"}) {
        AppScoreRecord untouched;
        untouched.stars = 9;
        EXPECT_FALSE(AppScoreRecord::parse(bad, untouched)) << bad;
        EXPECT_EQ(untouched.stars, 9) << bad;
    }
}

TEST(ScoreRecordResults, AddToTotalsAndTheQuizEntry) {
    AppScoreRecord r;
    r.quizList["X"];
    const QuizStatsSchema s = result(2, 4, 1, 30);
    ASSERT_TRUE(r.addQuizResult("X", &s, 3, 20260101));
    EXPECT_EQ(r.stars, 2);
    EXPECT_EQ(r.maxStars, 3);
    EXPECT_EQ(r.nQuizPlayed, 1);
    const QuizScoreEntry& x = r.quizList.at("X");
    EXPECT_EQ(x.stars, 2);
    // The third argument is the number of stars attainable in this one result; it is added to
    // maxStars of both the entry and the whole record.
    EXPECT_EQ(x.maxStars, 3);
    EXPECT_EQ(x.nQuizPlayed, 1);
    EXPECT_EQ(x.totalAttempts, 5);
    EXPECT_EQ(x.correctAttempts, 4);
    EXPECT_EQ(x.wrongAttempts, 1);
    EXPECT_EQ(x.totalTimeSpent, 30);
    EXPECT_EQ(x.totalScore, 0);  // scores are not accumulated
    EXPECT_EQ(r.totalScore, 0);

    // A quiz the record has never seen gets its own entry, so its result is not lost.
    ASSERT_TRUE(r.addQuizResult("NewQuiz", &s, 3, 20260101));
    EXPECT_EQ(r.quizList.at("NewQuiz").stars, 2);
    EXPECT_EQ(r.stars, 4);

    // A null result is refused and changes nothing: the play count stays at the 2 accepted calls.
    EXPECT_FALSE(r.addQuizResult("X", nullptr, 3, 20260101));
    EXPECT_EQ(r.nQuizPlayed, 2);
}

TEST(ScoreRecordGraph, AveragesTheDayAndKeepsTenDays) {
    AppScoreRecord r;
    struct Step {
        int day, correct, wrong;
        int accuracy, played;  // today's entry afterwards
    };
    // The steps share one record, so each builds on the one before. Day one: 4 of 5 is 80; 5 of 5
    // is 100, and the mean with 80 is 90; 3 of 5 is 60, and (90 * 2 + 60) / 3 is 80. On day two, 1
    // of 3 is 33.3, stored as 33.
    const Step steps[] = {
        {20260101, 4, 1, 80, 1}, {20260101, 5, 0, 90, 2},
        {20260101, 3, 2, 80, 3}, {20260101, 0, 0, 80, 4},  // no attempts: played, accuracy unchanged
        {20260102, 1, 2, 33, 1},                           // truncated
    };
    for (const Step& s : steps) {
        r.updateProgressGraph(result(1, s.correct, s.wrong, 1), s.day);
        EXPECT_EQ(r.progressGraphData.back().dateStamp, s.day);
        EXPECT_EQ(r.progressGraphData.back().accuracyPercentage, s.accuracy) << s.correct << "/" << s.wrong;
        EXPECT_EQ(r.progressGraphData.back().nQuizPlayed, s.played);
    }
    EXPECT_EQ(r.progressGraphData.size(), 2u);

    // Nine further days join the two already there, making eleven, one more than the graph keeps.
    for (int day = 20260103; day <= 20260111; ++day) r.updateProgressGraph(result(1, 1, 0, 1), day);
    ASSERT_EQ(r.progressGraphData.size(), 10u);  // the eleventh day pushed out the first
    EXPECT_EQ(r.progressGraphData.front().dateStamp, 20260102);
    EXPECT_EQ(r.progressGraphData.back().dateStamp, 20260111);
}
