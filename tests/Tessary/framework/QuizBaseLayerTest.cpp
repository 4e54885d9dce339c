/*
 * Checks the rules the base quiz layer keeps for difficulty, scoring, set order, play time, raised
 * events, navigation buttons and the question bar. The scoring and set tests call a layer that is
 * in no scene, with times written straight into its timer; tests of taps and of the bar put the
 * layer in a fresh scene and step the director by hand. Raised events go through the director's
 * dispatcher, so a probe has to be listening before the action it is to record. The director and
 * the ad retry flag outlive a test, which is why both are put back before each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "common/ads/AdsManager.h"
#include "common/ads/QvAdSchema.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/EventTouch.h"
#include "base/Touch.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizManager.h"
#include "utils/Utilities.h"

using QvApp::Common::DomUtils;
using QvApp::Common::QuizStatsSchema;
using QvApp::Quiz::QuizBaseLayer;
using QvApp::Quiz::QuizLaunchInfo;

namespace {

// A bare quiz layer whose timer the test sets.
class TimedQuiz : public QuizBaseLayer {
public:
    static TimedQuiz* make() {
        auto* quiz = new TimedQuiz();
        quiz->init();
        quiz->autorelease();
        return quiz;
    }
    // Writes both ends of the timer as if a play had started and stopped: 4000 gives a start of
    // 1000 and a stop of 5000. The score then depends on the table's numbers and not on how fast
    // the test runs.
    void setElapsed(uint64_t ms) {
        _startTicks = 1000;
        _stopTicks = 1000 + ms;
    }
};

// Counts the quiz events dispatched on the director's dispatcher and keeps the payloads it owns.
struct EventProbe {
    // Event names in the order they were dispatched, so a test can check order and count together.
    std::vector<std::string> names;
    std::vector<std::unique_ptr<QuizStatsSchema>> records;
    std::vector<std::string> adIds;
    std::vector<cocos2d::EventListenerCustom*> listeners;

    EventProbe() {
        auto* dispatcher = cocos2d::Director::getInstance()->getEventDispatcher();
        for (const char* name : {QvApp::Quiz::GameLayerEvent_RaiseLevelCompleteEvent,
                                 QvApp::Quiz::GameLayerEvent_RaiseGameSkipEvent,
                                 QvApp::Quiz::GameLayerEvent_RaiseGameQuitEvent,
                                 QvApp::Quiz::GameLayerEvent_RaiseGameLoadEvent,
                                 QvApp::Quiz::GameLayerEvent_RaiseQuizFailedEvent}) {
            // A std::string copy, captured by value, because the callback runs long after the loop
            // has moved on and compares the name by its text.
            const std::string eventName = name;
            listeners.push_back(dispatcher->addCustomEventListener(eventName, [this, eventName](cocos2d::EventCustom* e) {
                names.push_back(eventName);
                // The user data is an untyped pointer, so the event's name decides the cast: a
                // level-complete event carries a stats record, a load event an ad schema. The
                // record is copied so that it can be read after the dispatch.
                if (eventName == QvApp::Quiz::GameLayerEvent_RaiseLevelCompleteEvent)
                    records.push_back(std::make_unique<QuizStatsSchema>(*static_cast<const QuizStatsSchema*>(e->getUserData())));
                if (eventName == QvApp::Quiz::GameLayerEvent_RaiseGameLoadEvent)
                    adIds.push_back(static_cast<QvApp::Common::QvAdSchema*>(e->getUserData())->adId);
            }));
        }
    }
    // The callbacks hold a pointer to this probe, so they must be gone before it is. A probe local
    // to a test body ends before TearDown resets the director.
    ~EventProbe() {
        auto* dispatcher = cocos2d::Director::getInstance()->getEventDispatcher();
        for (auto* listener : listeners) dispatcher->removeEventListener(listener);
    }
};

class QuizBaseLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* director = cocos2d::Director::getInstance();
        director->reset();
        director->setWinSize(cocos2d::Size(568, 320));
        director->runWithScene(cocos2d::Scene::create());
        // One frame makes the queued scene the running one, which quizOnStage() adds to.
        director->mainLoop(1.0f / 60);
        // The flag sits in a singleton and makes the navigation buttons refuse taps; left on by
        // another test, it would break the tap tests here.
        QvApp::Common::AdsManager::getInstance()->setRetryFlag(false);
    }
    void TearDown() override { cocos2d::Director::getInstance()->reset(); }

    static void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) cocos2d::Director::getInstance()->mainLoop(1.0f / 60);
    }
    // A finger's tap through the engine's touch dispatch, at a point of the window (GL points).
    static void tapAt(const cocos2d::Vec2& gl) {
        // One Touch object serves both phases and later taps, since an ended touch has to be the
        // same one that began.
        static cocos2d::Touch* finger = new cocos2d::Touch();
        // Touch positions count y down from the top, GL points up from the bottom: in a window 320
        // high, a GL y of 300 is passed as 20.
        finger->setTouchInfo(0, gl.x, cocos2d::Director::getInstance()->getWinSize().height - gl.y);
        for (auto code : {cocos2d::EventTouch::EventCode::BEGAN, cocos2d::EventTouch::EventCode::ENDED}) {
            cocos2d::EventTouch event;
            event.setEventCode(code);
            event.setTouches({finger});
            cocos2d::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
        }
    }
    // Taps the middle of a node as it shows on screen.
    static void tap(cocos2d::Node* node) {
        const cocos2d::Rect box = DomUtils::getWorldBoundingBox(node);
        tapAt(cocos2d::Vec2(box.getMidX(), box.getMidY()));
    }
    static TimedQuiz* quizOnStage() {
        TimedQuiz* quiz = TimedQuiz::make();
        cocos2d::Director::getInstance()->getRunningScene()->addChild(quiz);
        return quiz;
    }
};

TEST_F(QuizBaseLayerTest, ComplexityNamesMapToLevels) {
    // The match is exact and case-sensitive, and a name that is not known falls back to level 1,
    // as "HIGH", "hard" and the empty name show.
    const std::pair<const char*, int> cases[] = {{"low", 1}, {"medium", 2}, {"high", 3}, {"HIGH", 1}, {"", 1}, {"hard", 1}};
    TimedQuiz* quiz = TimedQuiz::make();
    for (const auto& c : cases) {
        quiz->setComplexity(c.first);
        EXPECT_EQ(quiz->getComplexity(), c.second) << c.first;
    }
}

TEST_F(QuizBaseLayerTest, ScoreStarsAndTimeFollowTheRules) {
    struct Case {
        const char* complexity;
        uint64_t ms;
        int correct, wrong;
        int score, stars, seconds;
        float factor;
    };
    // At the low level the full 50 points grow by 5 for each right answer: 50 + 25 = 75 in the
    // first row, 50 + 150 = 200 in the last. The time factor scales the full score, so 50 x 0.8 =
    // 40 with no attempts. Wrong answers cannot push the score below a third of the full score, in
    // whole numbers: 16, 33 and 50 for the three levels.
    const Case cases[] = {
        {"low", 4000, 5, 0, 75, 3, 4, 1.0f},      // fast and right
        {"low", 9000, 0, 0, 40, 2, 9, 0.8f},      // no attempts
        {"low", 20000, 1, 5, 16, 1, 20, 0.5f},    // floored at 50/3 = 16, not 17
        {"low", 5000, 0, 0, 50, 3, 5, 1.0f},      // the bound itself keeps 1.0
        {"low", 5001, 0, 0, 40, 2, 6, 0.8f},      // one millisecond more; seconds round up
        {"medium", 60000, 0, 9, 33, 1, 60, 0.5f}, // floored at 33
        {"high", 15000, 0, 0, 150, 3, 15, 1.0f},  // 5000 x 3 ms still fast
        {"high", 40000, 0, 20, 50, 1, 40, 0.5f},  // floored at 50
        {"low", 1000, 30, 0, 200, 3, 1, 1.0f},    // no upper bound on the score; stars capped at 3
    };
    for (const auto& c : cases) {
        // Attempts add up inside a layer, so each row needs a new one.
        TimedQuiz* quiz = TimedQuiz::make();
        quiz->setComplexity(c.complexity);
        quiz->setElapsed(c.ms);
        for (int i = 0; i < c.correct; ++i) quiz->incrementCorrectAttempts();
        for (int i = 0; i < c.wrong; ++i) quiz->incrementWrongAttempts();
        std::unique_ptr<QuizStatsSchema> record(quiz->createScoreRecord());
        SCOPED_TRACE(std::string(c.complexity) + " " + std::to_string(c.ms) + " ms");
        EXPECT_EQ(record->score, c.score);
        EXPECT_EQ(record->stars, c.stars);
        EXPECT_EQ(record->timeSeconds, c.seconds);
        EXPECT_EQ(record->correctAttempts, c.correct);
        EXPECT_EQ(record->wrongAttempts, c.wrong);
        EXPECT_EQ(record->totalAttempts, c.correct + c.wrong);
        EXPECT_FLOAT_EQ(quiz->getTimeFactor(), c.factor);
        EXPECT_EQ(quiz->getMaxScore(), 50 * quiz->getComplexity());
        // The summary and the record are made by separate calls, and both have to give the same
        // score and stars. The caller owns the two objects.
        std::unique_ptr<QvApp::Quiz::QuizScoreSummary> summary(quiz->createScoreSummary());
        EXPECT_EQ(summary->score, c.score);
        EXPECT_EQ(summary->stars, c.stars);
    }
}

TEST_F(QuizBaseLayerTest, SetIndexWalksTheShuffledOrderAndSurvivesNoSets) {
    TimedQuiz* quiz = TimedQuiz::make();
    QuizLaunchInfo given;
    given.setIndex = 4;
    // Index 4 wraps to position 1, where this order holds 0. Ignoring the order would give 1
    // instead, so the check tells the two apart.
    given.setOrder = {2, 0, 1};
    ASSERT_TRUE(quiz->init(&given));
    EXPECT_EQ(quiz->getCurrentSetIndex(3), 0);  // order[4 mod 3]
    EXPECT_EQ(quiz->getCurrentSetIndex(0), 0) << "a quiz without sets gets 0, no division";

    // First use: the order becomes a permutation of 0..n-1, kept in the catalogue entry too.
    QvApp::Common::Utilities::setRandomSeed(7);
    QvApp::Quiz::QuizInfo entry;
    // The layer works on this record itself, not on a copy: the loop below changes setIndex
    // between calls, and the count and order are read back from here.
    QuizLaunchInfo fresh;
    TimedQuiz* other = TimedQuiz::make();
    // The entry has to be set before the first getCurrentSetIndex call, because that call makes
    // the order and writes it to both records.
    other->setQuizInfo(&entry);
    ASSERT_TRUE(other->init(&fresh));
    std::vector<int> seen;
    for (int play = 0; play < 5; ++play) {
        fresh.setIndex = play;
        seen.push_back(other->getCurrentSetIndex(5));
    }
    std::vector<int> sorted = seen;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4})) << "five plays visit every set once";
    EXPECT_EQ(fresh.setCount, 5);
    EXPECT_EQ(entry.setOrder, fresh.setOrder);
    // Indexes 0 to 4 do not wrap with five sets, so the values seen are the order itself. It also
    // shows that later calls keep the first shuffle.
    EXPECT_EQ(seen, fresh.setOrder);
}

// A play left by home or skip is logged with the time it ran: from its start up to now, never a
// negative time against a stop it never had (or the stop of the play before it).
TEST_F(QuizBaseLayerTest, APlayLeftBeforeItsEndCountsItsTimeUpToNow) {
    TimedQuiz* quiz = quizOnStage();
    quiz->startQuizTimer();
    EXPECT_GE(quiz->getElapsedTime(), 0) << "a running play's time went negative";
    // A generous bound that does not depend on the machine's speed but still catches a difference
    // taken against an unset or wrapped tick.
    EXPECT_LT(quiz->getElapsedTime(), 60000);
    quiz->stopQuizTimer();
    const int64_t ended = quiz->getElapsedTime();
    EXPECT_GE(ended, 0);
    // The stop of the first play must not count any more. With a stop at 3000 and a new start at
    // 5000, the stale difference would be -2000.
    quiz->startQuizTimer();  // the next play, left before its end
    EXPECT_GE(quiz->getElapsedTime(), 0) << "the next play's time ran against the last play's stop";
    EXPECT_LT(quiz->getElapsedTime(), 60000);
}

TEST_F(QuizBaseLayerTest, LevelCompleteCarriesTheScoreAndEndsTouches) {
    TimedQuiz* quiz = quizOnStage();
    {
        // The inner block ends the probe's life before the last raise, which has to run with no
        // listener.
        EventProbe probe;
        quiz->setComplexity("low");
        quiz->incrementCorrectAttempts();
        quiz->incrementCorrectAttempts();
        quiz->incrementWrongAttempts();
        quiz->startQuizTimer();
        quiz->raiseLevelCompleteEvent();
        ASSERT_EQ(probe.records.size(), 1u);
        EXPECT_EQ(probe.records[0]->correctAttempts, 2);
        EXPECT_EQ(probe.records[0]->wrongAttempts, 1);
        EXPECT_EQ(probe.records[0]->totalAttempts, 3);
        EXPECT_GE(probe.records[0]->stars, 1);
        EXPECT_FALSE(quiz->areTouchesEnabled());

        // The same layer raises the load event twice: the top banner is wanted by default and
        // names its ad, and once it is not wanted the id is empty.
        quiz->raiseGameLoadEvent();
        quiz->setTopBannerAdWanted(false);
        quiz->raiseGameLoadEvent();
        EXPECT_EQ(probe.adIds, (std::vector<std::string>{"QVAdId_QuizPage_Top", ""}));
    }
    // Without a listener the raiser frees the record (the sanitizer build would report a leak).
    quiz->raiseLevelCompleteEvent();
}

TEST_F(QuizBaseLayerTest, NavigationButtonsActOnlyOnceActiveAndWhileTouchesAreOn) {
    EventProbe probe;
    TimedQuiz* quiz = quizOnStage();
    quiz->createNavigationMenu("find the cat", "", "", false);
    cocos2d::Node* next = DomUtils::querySelector(quiz, "disablednextButton");
    cocos2d::Node* home = DomUtils::querySelector(quiz, "disabledhomeButton");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(home, nullptr);
    const cocos2d::Rect nextBox = DomUtils::getWorldBoundingBox(next);
    const cocos2d::Rect homeBox = DomUtils::getWorldBoundingBox(home);
    const cocos2d::Rect window(cocos2d::Vec2::ZERO, cocos2d::Director::getInstance()->getWinSize());
    // A tap outside the window would also do nothing, so the checks for ignored taps mean
    // something only if both buttons lie inside it.
    ASSERT_TRUE(window.containsPoint(cocos2d::Vec2(nextBox.getMidX(), nextBox.getMidY()))) << "next lies in the window";
    ASSERT_TRUE(window.containsPoint(cocos2d::Vec2(homeBox.getMidX(), homeBox.getMidY()))) << "home lies in the window";
    EXPECT_LT(homeBox.getMidX(), nextBox.getMidX()) << "home at the left, next at the right";
    tap(next);
    tap(home);
    EXPECT_TRUE(probe.names.empty()) << "buttons before their activation do nothing";

    frames(0.2f);  // the configured delays are 0
    // Activation renames the same nodes, so the pointers found under the "disabled" names stay
    // good for the taps below.
    ASSERT_EQ(DomUtils::getSelector(next), "nextButton");
    ASSERT_EQ(DomUtils::getSelector(home), "homeButton");

    QvApp::Common::AdsManager::getInstance()->setRetryFlag(true);
    tap(next);
    // Switched back at once, so that the next tap is refused for one reason only, the disabled
    // touches.
    QvApp::Common::AdsManager::getInstance()->setRetryFlag(false);
    quiz->disableTouches();
    tap(next);
    EXPECT_TRUE(probe.names.empty()) << "refused during an ad retry and with touches off";

    quiz->enableTouches();
    tapAt(cocos2d::Vec2(window.getMidX(), window.getMidY()));
    EXPECT_TRUE(probe.names.empty()) << "a tap beside the buttons does nothing";
    tap(next);
    tap(home);
    // Exactly two events, skip before quit: the taps refused earlier were dropped and not kept for
    // later.
    EXPECT_EQ(probe.names, (std::vector<std::string>{QvApp::Quiz::GameLayerEvent_RaiseGameSkipEvent,
                                                     QvApp::Quiz::GameLayerEvent_RaiseGameQuitEvent}));
    EXPECT_EQ(DomUtils::querySelector(quiz, "NavigationMenu"), quiz->getNavigationMenu());
}

TEST_F(QuizBaseLayerTest, QuestionBarShowsOnceForFiveSeconds) {
    TimedQuiz* quiz = quizOnStage();
    quiz->createNavigationMenu("find the cat", "question_audio", "", true);
    cocos2d::Node* bar = quiz->getQuestionBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(quiz->getHintButton(), nullptr);
    const float hiddenY = bar->getPositionY();
    EXPECT_LT(hiddenY, 0.0f) << "below the screen until asked";

    quiz->playQuestion("question_audio");
    EXPECT_TRUE(quiz->isQuestionShowing());
    frames(0.5f);
    EXPECT_GT(bar->getPositionY(), 0.0f);
    EXPECT_EQ(bar->getOpacity(), 170);
    // Sent at 0.5 s. The checks then fall at about 3.5 s, still showing, and 5.5 s, hidden; had
    // this request restarted the five seconds, the bar would only just be leaving at the second
    // check.
    quiz->playQuestion("question_audio");  // ignored while showing
    frames(3.0f);
    EXPECT_TRUE(quiz->isQuestionShowing()) << "a second request does not restart the display";
    frames(2.0f);
    EXPECT_FALSE(quiz->isQuestionShowing());
    EXPECT_FLOAT_EQ(bar->getPositionY(), hiddenY);
}

TEST_F(QuizBaseLayerTest, TouchesCountInteractions) {
    TimedQuiz* quiz = quizOnStage();
    std::vector<cocos2d::Touch*> none;
    // Called directly with empty lists: the count goes by begin calls and not by fingers, and an
    // end adds nothing, so two begins and one end give 2.
    quiz->onTouchesBeganCustom(none, nullptr);
    quiz->onTouchesBeganCustom(none, nullptr);
    quiz->onTouchesEndedCustom(none, nullptr);
    EXPECT_EQ(quiz->getInteractions(), 2);
}

}  // namespace
