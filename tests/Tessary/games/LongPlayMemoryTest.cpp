// A long play in one process: a child opens quiz after quiz from the home page and leaves each one
// for home. What a quiz loads must go when the child leaves it, and a visit must leave nothing behind
// (a listener never removed, a callback never unscheduled, a list or a table that only grows): after
// a first round of visits has filled the caches that stay, more rounds keep the memory flat.
//
// It runs alone (its own ctest label, never beside other tests): the resident set of a process is
// what it measures.

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GameSteps.h"
#include "OneHarnessPerProcess.h"
#include "ResidentSet.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Director.h"
#include "framework/QuizFactoryTables.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace curiola::games {

using curiola::test::anonymousResidentMegabytes;
using curiola::test::heapInUseMegabytes;
using curiola::test::residentMegabytes;
using curiola::test::residentSetHoldsFreedBlocks;

namespace {

constexpr int kFirstVisits = 30;
// After the first round, two more rounds over the same quizzes in the same order.
constexpr int kRounds = 2;
// What the last round may add to the one before it, in MB. The (anonymous) resident set: a few pages of
// allocator slack, not a visit's worth (a tenth of a MB a visit would add 3). The heap the program
// holds (blocks in use, large blocks mapped on their own) is exact: a leak shows there first.
constexpr double kMostResidentGrowthMegabytes = 5.0;
constexpr double kMostHeapGrowthMegabytes = 3.0;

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

// The decoded effects, in MB: their cache keeps up to its cap of whatever was played last, and how
// much of it still sounds when a page leaves (and so cannot go) depends on the wall clock, not on
// the visits. Both measures leave it out.
double cachedEffectsMegabytes() {
    return static_cast<double>(CocosDenshion::SimpleAudioEngine::getInstance()->getCachedEffectBytes()) /
           (1024.0 * 1024.0);
}

// The heap blocks the program holds, in MB: in use, and mapped on their own (what the address
// sanitizer's allocator counts as allocated, in that build).
double heapHeldMegabytes() { return heapInUseMegabytes() - cachedEffectsMegabytes(); }

double lowest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// What one round over the quizzes leaves, after each visit, back home: the resident set (its anonymous
// part: the pages of code and mapped files come and go with the page cache) and the heap the program
// holds. Which quiz was the last one moves both by several MB, and what the background threads hold
// (pictures and sounds in flight, a window-sized surface is 4 MB) comes and goes with the wall clock,
// for a few visits or a whole round: rounds over the same quizzes in the same order are compared by
// their lowest samples. A visit that leaves something behind raises every later sample, the lowest too.
struct Round {
    std::vector<double> resident;
    std::vector<double> heap;
};

Round playRound(GameSession& session, const std::vector<std::string>& quizzes) {
    Round round;
    for (const std::string& quiz : quizzes) {
        visit(session, quiz);
        // Free pages the allocator kept for the next frames go back first: what stays resident is
        // what the program holds.
        malloc_trim(0);
        round.resident.push_back(anonymousResidentMegabytes() - cachedEffectsMegabytes());
        round.heap.push_back(heapHeldMegabytes());
    }
    return round;
}

}  // namespace

TEST(LongPlayMemory, SixtyMoreQuizVisitsAfterThirtyKeepTheMemoryFlat) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    // The app's memory, not the watches': they keep every picture they have looked at.
    GameSession::setWatched(false);
    GameSession session("");
    ASSERT_TRUE(session.started());
    session.step(60);
    const std::vector<std::string> quizzes = visitedQuizzes();
    ASSERT_FALSE(quizzes.empty()) << "the factory answers no quiz";
    QvApp::Common::Utilities::setRandomSeed(27);

    const double home = residentMegabytes();
    const Round first = playRound(session, quizzes);
    std::vector<Round> rounds;
    for (int i = 0; i < kRounds; ++i) rounds.push_back(playRound(session, quizzes));
    const Round& before = rounds[rounds.size() - 2];
    const Round& last = rounds.back();

    std::printf("long play: home %.1f MB resident; after each round of %zu quizzes, lowest anonymous resident "
                "%.1f / %.1f / %.1f MB, "
                "lowest heap held %.1f / %.1f / %.1f MB\n",
                home, quizzes.size(), lowest(first.resident), lowest(before.resident), lowest(last.resident),
                lowest(first.heap), lowest(before.heap), lowest(last.heap));
    // Under the address sanitizer the resident set also holds the freed blocks it keeps in
    // quarantine, which fills over the first rounds: there the heap held alone counts.
    if (!residentSetHoldsFreedBlocks()) {
        EXPECT_LE(lowest(last.resident) - lowest(before.resident), kMostResidentGrowthMegabytes)
            << "a round of visits kept adding to the resident set";
    }
    EXPECT_LE(lowest(last.heap) - lowest(before.heap), kMostHeapGrowthMegabytes) << "a round of visits left heap blocks behind";
}

}  // namespace curiola::games
