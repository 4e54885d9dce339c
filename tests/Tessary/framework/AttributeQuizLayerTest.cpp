// The attribute-based quiz layer's judging of touch ends, its completion, its idle hint and a quiz
// that cannot build its question.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "AttributeLayerTestSupport.h"
#include "framework/CountTheFeaturesQuiz.h"
#include "framework/QuizFactory.h"
#include "framework/QuizLayerRoutines.h"

using namespace cocos2d;
using namespace curiola::test;

class AttributeQuizLayerTest : public AttributeLayerTest {};

TEST_F(AttributeQuizLayerTest, TapsAreJudgedAsRightWrongOrSilent) {
    struct Case {
        const char* name;
        bool solution, silent, solvedBefore;
        int correct, wrong;
        bool clickableAfter;
    };
    const Case cases[] = {
        {"a solution", true, false, false, 1, 0, false},
        {"a wrong option", false, false, false, 0, 1, true},
        {"a silent wrong option", false, true, false, 0, 0, true},
        {"a silent solution stays clickable", true, true, false, 1, 0, true},
        {"a solution tapped again", true, true, true, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeSpriteSchema* tapped = optionAt(200, c.solution, c.silent);
        AttributeSpriteSchema* other = optionAt(500, true);  // keeps the quiz from ending
        auto* quiz = startQuiz([=]() { return questionOf({tapped, other}); });
        ASSERT_TRUE(initResult);
        AttributeQuizBaseSprite* sprite = spriteOf(quiz, tapped);
        if (c.solvedBefore) touchEndOn(quiz, sprite);
        touchEndOn(quiz, sprite);
        EXPECT_EQ(quiz->getCorrectAttempts(), c.correct);
        EXPECT_EQ(quiz->getWrongAttempts(), c.wrong);
        EXPECT_EQ(sprite->clickable, c.clickableAfter);
        EXPECT_EQ(sprite->done, c.solution);
        EXPECT_EQ(quiz->pendingSolutions.size(), 1u);
        stepSeconds(0.5f);
        EXPECT_TRUE(scores.empty());
        quiz->removeFromParent();
    }
}

// A finger reaches every picture under it: an answer drawn over a larger object (an apple on its
// tree) is found without the object counting a wrong tap; the object alone still counts one.
TEST_F(AttributeQuizLayerTest, AnAnswerTappedOverAnotherObjectCountsNoWrongTap) {
    AttributeSpriteSchema* tree = rectRecord(240, 240, Vec2(300, 250));
    tree->isSolution = false;
    tree->zOrder = 1;
    AttributeSpriteSchema* apple = optionAt(300, true);
    apple->zOrder = 2;
    AttributeSpriteSchema* other = optionAt(700, true);  // keeps the quiz from ending
    auto* quiz = startQuiz([=]() { return questionOf({tree, apple, other}); });
    ASSERT_TRUE(initResult);
    step(2);
    const auto tap = [&](const Vec2& world) {
        intptr_t id = 1;
        float x = world.x, y = static_cast<float>(kHeight) - world.y;
        view->handleTouchesBegin(1, &id, &x, &y);
        step();
        view->handleTouchesEnd(1, &id, &x, &y);
        step();
    };
    tap(Vec2(300, 250));
    EXPECT_EQ(quiz->getCorrectAttempts(), 1);
    EXPECT_EQ(quiz->getWrongAttempts(), 0) << "the tree under the apple took the tap as a wrong one";
    tap(Vec2(200, 160));
    EXPECT_EQ(quiz->getWrongAttempts(), 1) << "the tree alone is a wrong tap";
}

TEST_F(AttributeQuizLayerTest, TheQuizEndsOnceWhenTheLastSolutionIsTapped) {
    AttributeSpriteSchema* a = optionAt(200, true);
    AttributeSpriteSchema* b = optionAt(400, true);
    AttributeSpriteSchema* wrong = optionAt(600, false);
    auto* quiz = startQuiz([=]() { return questionOf({a, b, wrong}); });
    ASSERT_TRUE(initResult);
    EXPECT_EQ(gameLoads, 1);

    quiz->FinishAttributeProcessing();  // a touch end that touched nothing
    touchEndOn(quiz, spriteOf(quiz, wrong));
    touchEndOn(quiz, spriteOf(quiz, a));
    stepSeconds(0.5f);
    EXPECT_TRUE(scores.empty());

    touchEndOn(quiz, spriteOf(quiz, b));
    EXPECT_TRUE(quiz->completionStarted);
    quiz->onQuizProcessingComplete();  // a second trigger
    stepSeconds(0.1f);
    EXPECT_TRUE(scores.empty());  // the event follows 0.2 s later
    stepSeconds(0.2f);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].correctAttempts, 2);
    EXPECT_EQ(scores[0].wrongAttempts, 1);
    EXPECT_EQ(scores[0].totalAttempts, 3);
    EXPECT_FALSE(quiz->areTouchesEnabled());
    stepSeconds(1.0f);
    EXPECT_EQ(scores.size(), 1u);
}

// A quiz whose right answer is an animation counts it at the animation's end: the last answer ends
// the round at its tap, and the score, taken once the animation has counted it, holds both answers.
TEST_F(AttributeQuizLayerTest, TheLastAnimatedAnswerIsInTheScore) {
    struct Case {
        const char* name;
        bool pauses;        // the answer pauses the judging of touch ends until its animation ends
        float resumeAfter;  // when the judging resumes
        float countAfter;   // when the animation's last step counts the answer
    };
    const Case cases[] = {
        {"counted, then judging resumed", true, 0.7f, 0.7f},
        {"judging resumed, counted later", true, 0.7f, 1.6f},
        {"counted without a pause", false, 0.0f, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scores.clear();
        AttributeSpriteSchema* a = optionAt(200, true);
        AttributeSpriteSchema* b = optionAt(400, true);
        auto* quiz = startQuiz([=]() { return questionOf({a, b}); });
        ASSERT_TRUE(initResult);
        quiz->answer = [quiz, c](Node* node) {
            if (c.pauses) quiz->pauseAttributeProcessing();
            const float first = std::min(c.resumeAfter, c.countAfter);
            auto* count = CallFunc::create([quiz, node] { QvApp::Quiz::callBaseOnSolutionSpriteClicked(quiz, node); });
            auto* resume = CallFunc::create([quiz] { quiz->resumeAttributeProcessing(); });
            const bool countFirst = c.countAfter <= c.resumeAfter;
            node->runAction(Sequence::create(DelayTime::create(first), countFirst ? count : resume,
                                             DelayTime::create(std::abs(c.countAfter - c.resumeAfter)),
                                             countFirst ? resume : count, nullptr));
        };
        touchEndOn(quiz, spriteOf(quiz, a));
        stepSeconds(2.0f);
        EXPECT_EQ(quiz->getCorrectAttempts(), 1);
        touchEndOn(quiz, spriteOf(quiz, b));
        EXPECT_TRUE(quiz->completionStarted) << "the tap on the last answer ends the round";
        stepSeconds(2.0f);
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].correctAttempts, 2) << "the last answer is in the score";
        EXPECT_EQ(scores[0].totalAttempts, 2);
        quiz->removeFromParent();
    }
}

// An answer the quiz takes without ever counting it does not hold the round open for good.
TEST_F(AttributeQuizLayerTest, AnAnswerNeverCountedDoesNotHoldTheRoundOpen) {
    AttributeSpriteSchema* a = optionAt(200, true);
    AttributeSpriteSchema* b = optionAt(400, true);
    auto* quiz = startQuiz([=]() { return questionOf({a, b}); });
    ASSERT_TRUE(initResult);
    quiz->answer = [](Node*) {};
    touchEndOn(quiz, spriteOf(quiz, a));
    touchEndOn(quiz, spriteOf(quiz, b));
    EXPECT_TRUE(quiz->completionStarted);
    stepSeconds(2.0f);
    EXPECT_TRUE(scores.empty()) << "an answer's animation may still count it";
    stepSeconds(3.0f);
    ASSERT_EQ(scores.size(), 1u) << "the round ends as it stands";
    EXPECT_EQ(scores[0].correctAttempts, 0);
}

TEST_F(AttributeQuizLayerTest, CompletionWaitsForATouchAndRespectsManualCompletionAndPausing) {
    // Nothing to solve: the first touch end that touches a sprite ends the quiz, an empty one does not.
    AttributeSpriteSchema* decoration = optionAt(200, false, true);
    auto* quiz = startQuiz([=]() { return questionOf({decoration}); });
    ASSERT_TRUE(initResult);
    quiz->FinishAttributeProcessing();
    stepSeconds(0.5f);
    EXPECT_TRUE(scores.empty());
    touchEndOn(quiz, spriteOf(quiz, decoration));
    stepSeconds(0.5f);
    EXPECT_EQ(scores.size(), 1u);
    quiz->removeFromParent();

    // A quiz that completes itself, and paused judging.
    scores.clear();
    AttributeSpriteSchema* answer = optionAt(300, true);
    quiz = startQuiz([=]() { return questionOf({answer}); });
    ASSERT_TRUE(initResult);
    AttributeQuizBaseSprite* sprite = spriteOf(quiz, answer);
    quiz->pauseAttributeProcessing();
    touchEndOn(quiz, sprite);
    EXPECT_TRUE(sprite->touched);
    EXPECT_EQ(quiz->pendingSolutions.size(), 1u);
    quiz->resumeAttributeProcessing();
    quiz->manualCompletion = true;
    touchEndOn(quiz, sprite);
    EXPECT_TRUE(quiz->pendingSolutions.empty());
    stepSeconds(0.5f);
    EXPECT_TRUE(scores.empty());
}

TEST_F(AttributeQuizLayerTest, APartneredAnswerSolvesItsBoundPartnerToo) {
    AttributeSpriteSchema* piece = optionAt(200, false);
    piece->attributes["pair"] = "1";
    piece->attributes["FFD"] = "1";
    AttributeSpriteSchema* partner = optionAt(500, true);
    partner->isHole = true;
    partner->attributes["pair"] = "1";
    auto* quiz = startQuiz([=]() { return questionOf({partner, piece}, {"pair"}); });
    ASSERT_TRUE(initResult);
    ASSERT_EQ(quiz->pendingSolutions.size(), 2u);
    touchEndOn(quiz, spriteOf(quiz, piece));
    EXPECT_TRUE(quiz->pendingSolutions.empty());
    EXPECT_TRUE(spriteOf(quiz, partner)->done);
    EXPECT_EQ(quiz->getCorrectAttempts(), 2);
    stepSeconds(0.5f);
    EXPECT_EQ(scores.size(), 1u);
}

TEST_F(AttributeQuizLayerTest, DrawingGamesFinishAtTheirThresholds) {
    struct Case {
        const char* name;
        char kind;  // 't' trace, 's' scratch, 'f' fill
        uint32_t done, of;
        bool finished;
        int correct, wrong;
    };
    const Case cases[] = {
        {"trace at 96 percent", 't', 96, 100, true, 0, 0},
        {"trace at 95 percent", 't', 95, 100, false, 0, 0},
        {"scratch at 81 percent", 's', 81, 100, true, 1, 0},
        {"scratch at 80 percent", 's', 80, 100, false, 0, 0},
        {"fill complete", 'f', 4, 4, true, 0, 0},
        {"fill short of complete", 'f', 3, 4, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeSpriteSchema* keep = optionAt(700, true);  // keeps the quiz from ending
        AttributeSpriteSchema* scratch = optionAt(200, true);
        auto* quiz = startQuiz([=]() { return questionOf({keep, scratch}); });
        ASSERT_TRUE(initResult);
        AttributeQuizBaseSprite* sprite = spriteOf(quiz, scratch);
        if (c.kind != 's') {
            // Trace and fill pictures are judged by their own progress, not as tapped answers.
            sprite = AttributeQuizBaseSprite::create();
            quiz->addChild(sprite);
            quiz->sprites.push_back(sprite);
            quiz->pendingSolutions.push_back(sprite);
        }
        switch (c.kind) {
            case 't':
                sprite->traceable = true;
                sprite->tracedPoints = c.done;
                sprite->tracePointCount = c.of;
                break;
            case 's':
                sprite->scratchable = true;
                sprite->scratchedCells = c.done;
                sprite->scratchableCells = c.of;
                break;
            default:
                sprite->fillable = true;
                sprite->fillTargetCount = c.of;
                sprite->filledTargetCount = c.done;
                break;
        }
        touchEndOn(quiz, sprite);
        const bool pending = std::find(quiz->pendingSolutions.begin(), quiz->pendingSolutions.end(), sprite) !=
                             quiz->pendingSolutions.end();
        EXPECT_EQ(pending, !c.finished);
        EXPECT_EQ(quiz->getCorrectAttempts(), c.correct);
        EXPECT_EQ(quiz->getWrongAttempts(), c.wrong);
        if (c.kind == 'f' && !c.finished) {
            touchEndOn(quiz, sprite);  // a touch that filled nothing new
            EXPECT_EQ(quiz->getWrongAttempts(), 1);
        }
        quiz->removeFromParent();
    }
}

TEST_F(AttributeQuizLayerTest, TheIdleHintZoomsAPendingAnswerAfterNineQuietSeconds) {
    AttributeSpriteSchema* answer = optionAt(300, true);
    auto* quiz = startQuiz([=]() {
        auto* q = questionOf({answer});
        q->idleHintEnabled = true;
        return q;
    });
    ASSERT_TRUE(initResult);
    AttributeQuizBaseSprite* sprite = spriteOf(quiz, answer);
    const int before = static_cast<int>(sprite->getNumberOfRunningActions());

    quiz->showIdleHint();  // just started: too early
    EXPECT_EQ(static_cast<int>(sprite->getNumberOfRunningActions()), before);

    quiz->lastProgressTicks = QvApp::Common::Utilities::getTicks() - 20000;
    quiz->showIdleHint();
    EXPECT_GT(static_cast<int>(sprite->getNumberOfRunningActions()), before);
    EXPECT_GE(quiz->lastProgressTicks + 1000, QvApp::Common::Utilities::getTicks());

    // Nothing pending: no hint, the clock stays.
    touchEndOn(quiz, sprite);
    quiz->lastProgressTicks = 5;
    quiz->showIdleHint();
    EXPECT_EQ(quiz->lastProgressTicks, 5u);
}

TEST_F(AttributeQuizLayerTest, AQuizWithoutAQuestionFailsItsInitAndReportsNoResult) {
    struct Case {
        const char* name;
        std::function<AttributeQuizSchema*()> maker;
    };
    const Case cases[] = {
        {"no record", []() -> AttributeQuizSchema* { return nullptr; }},
        {"an exception", []() -> AttributeQuizSchema* { throw std::out_of_range("set 3 has no objects"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        auto* quiz = startQuiz(c.maker);
        ASSERT_NE(quiz, nullptr);
        EXPECT_FALSE(initResult);
        EXPECT_TRUE(logged("AttributeBasedQuizLayer::init() Failed: quiz \"TestAttributeQuiz\""));
        stepSeconds(1.0f);
        EXPECT_TRUE(scores.empty());
        EXPECT_EQ(gameLoads, 0);
        quiz->removeFromParent();
    }

    // Key 154 is such a quiz: it lays out nothing and has no question record of its own.
    QvApp::Common::QuizFactory::createQuizNameToKeyMap();
    Layer* layer = QvApp::Common::QuizFactory::createQuizLayer("CountTheFeaturesQuiz");
    auto* countQuiz = dynamic_cast<QvApp::Quiz::CountTheFeaturesQuiz*>(layer);
    ASSERT_NE(countQuiz, nullptr);
    scene->addChild(countQuiz);
    EXPECT_FALSE(countQuiz->init(&launch));
    stepSeconds(1.0f);
    EXPECT_TRUE(scores.empty());
}

TEST_F(AttributeQuizLayerTest, TheLayerFreesEveryRecordItOwnsOnce) {
    // Laid-out records, a child record carried by its own sprite, a record never laid out and the
    // question picture all go with the layer (the sanitizer build checks for leaks and double frees).
    AttributeSpriteSchema* parent = optionAt(200, true);
    parent->children.push_back(rectRecord(10, 10, Vec2(5, 5)));
    AttributeSpriteSchema* revealOnly = rectRecord(10, 10, Vec2(5, 5));
    revealOnly->revealOnTraceComplete = true;
    auto* quiz = startQuiz([=]() {
        auto* q = questionOf({parent, revealOnly});
        q->questionImage = rectRecord(30, 30, Vec2());
        return q;
    });
    ASSERT_TRUE(initResult);
    ASSERT_EQ(quiz->sprites.size(), 2u);  // the parent and its child; the reveal record waits
    quiz->removeFromParent();
    step();
    SUCCEED();
}

TEST_F(AttributeQuizLayerTest, AQuizThatRefusesItsDataHalfWayLeavesNothingBehind) {
    // What a quiz builds before it finds its data wanting (a sprite record with a child, a grid
    // picture, the question record with a colour board) goes with the layer, whether the quiz
    // throws or returns no question.
    struct CountedRecord : AttributeSpriteSchema {
        explicit CountedRecord(int* deleted) : deleted(deleted) {}
        ~CountedRecord() override { ++*deleted; }
        int* deleted;
    };
    struct Case {
        const char* name;
        bool throws;
    };
    for (const Case c : {Case{"a throw", true}, Case{"no question", false}}) {
        SCOPED_TRACE(c.name);
        int deleted = 0;
        TestAttributeQuiz* quiz = TestAttributeQuiz::create(
            [&deleted, c]() -> AttributeQuizSchema* {
                auto* question = new AttributeQuizSchema();
                auto* board = new CountedRecord(&deleted);
                board->children.push_back(new CountedRecord(&deleted));
                question->spriteSchemas.push_back(board);
                question->colorBoards.push_back(new QvApp::Schema::ColorBoardSchema());
                auto* unlisted = new CountedRecord(&deleted);  // a picture built and not yet listed
                (void)unlisted;
                if (c.throws) throw std::runtime_error("no object named \"alphabet_b\" in \"fruit_set1\"");
                return nullptr;
            },
            true);
        ASSERT_NE(quiz, nullptr);
        scene->addChild(quiz);
        launch.quizName = "TestAttributeQuiz";
        EXPECT_FALSE(quiz->setUp(&launch));
        EXPECT_EQ(deleted, 0) << "the layer keeps them while it lives";
        quiz->removeFromParent();
        step();
        EXPECT_EQ(deleted, 3);
    }
}
