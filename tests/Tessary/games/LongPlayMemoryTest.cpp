// A long play in one process: a child opens quiz after quiz from the home page and leaves each one
// for home. What a quiz loads must go when the child leaves it, and a visit must leave nothing behind
// (a listener never removed, a callback never unscheduled, a list or a table that only grows): after
// a first round of visits has filled the caches that stay, more visits keep the resident set flat.
//
// It runs alone (its own ctest label, never beside other tests): the resident set of a process is
// what it measures.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameSteps.h"
#include "OneHarnessPerProcess.h"
#include "ResidentSet.h"
#include "base/Director.h"
#include "framework/QuizFactoryTables.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace curiola::games {

using curiola::test::residentMegabytes;

namespace {

constexpr int kFirstVisits = 30;
constexpr int kMoreVisits = 60;
// What the second part may add in all, in MB: a few pages of allocator slack, not a visit's worth.
constexpr double kMostGrowthMegabytes = 5.0;

// The first kFirstVisits quizzes of the factory, by key.
std::vector<std::string> visitedQuizzes() {
    std::vector<std::string> names;
    for (const auto& [key, quizClass] : QvApp::Common::QuizFactoryTables::quizClasses()) {
        if (static_cast<int>(names.size()) == kFirstVisits) break;
        names.push_back(quizClass.quizName);
    }
    return names;
}

// One visit: the quiz opens from its link, plays a second and a half under a few taps of a child's
// finger across the middle of the screen, and the child goes home.
void visit(GameSession& session, const std::string& quizName) {
    QvApp::Services::Navigator::navigateToUri(quizLink(quizName));
    session.step(60);
    const cocos2d::Size size = cocos2d::Director::getInstance()->getWinSize();
    for (float x : {0.3f, 0.5f, 0.7f}) {
        session.harness().tap({size.width * x, size.height * 0.5f});
        session.step(8);
    }
    QvApp::Services::Navigator::navigateToHome();
    session.step(10);
}

}  // namespace

TEST(LongPlayMemory, SixtyMoreQuizVisitsAfterThirtyAddAtMostFiveMegabytes) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession session("");
    ASSERT_TRUE(session.started());
    session.step(60);
    const std::vector<std::string> quizzes = visitedQuizzes();
    ASSERT_FALSE(quizzes.empty()) << "the factory answers no quiz";
    QvApp::Common::Utilities::setRandomSeed(27);

    const double home = residentMegabytes();
    for (const std::string& quiz : quizzes) visit(session, quiz);
    // Some quizzes load their sets or sounds in the background: let them land before measuring.
    session.step(60);
    const double afterFirst = residentMegabytes();
    for (int i = 0; i < kMoreVisits; ++i) visit(session, quizzes[static_cast<size_t>(i) % quizzes.size()]);
    session.step(60);
    const double afterMore = residentMegabytes();

    std::printf("long play: home %.1f MB, after %zu quizzes %.1f MB, after %d more visits %.1f MB\n", home,
                quizzes.size(), afterFirst, kMoreVisits, afterMore);
    EXPECT_LE(afterMore - afterFirst, kMostGrowthMegabytes)
        << "resident " << afterFirst << " MB after the first " << quizzes.size() << " quizzes, " << afterMore
        << " MB after " << kMoreVisits << " more visits";
}

}  // namespace curiola::games
