// The shared quiz-layer routines, through a small quiz that uses them the way the quiz classes do:
// absolute layout, a sparkling right answer followed by an answer animation that ends in
// checkQuizProcessingComplete, a closing animation that ends in callBaseQuizProcessingComplete, a
// forwarded wrong tap, and the audio, fade-out and sprite-record callbacks.

#include <functional>
#include <memory>
#include <string>

#include "AttributeLayerTestSupport.h"
#include "FrameworkTestSupport.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizLayerRoutines.h"
#include "resources/AudioManager.h"
#include "schema/RealWorldObjectSchema.h"

using namespace cocos2d;
using namespace curiola::test;
using namespace QvApp::Quiz;
using QvApp::Schema::RealWorldObjectSchema;

namespace {

// The step lengths in the tests are built from these two durations, so a change here moves the
// checks with it. Several checks sit 0.1 s either side of an end, which leaves little room for
// extra frames.
constexpr float kAnswerAnimation = 0.5f;
constexpr float kClosingAnimation = 0.3f;

// A quiz made of the shared routines. Each right answer plays a short animation whose last step is
// checkQuizProcessingComplete; the quiz's own completion plays a closing animation and then hands
// over to the framework's with callBaseQuizProcessingComplete.
class RoutineQuiz : public AttributeBasedQuizLayer {
public:
    // Runs the no-argument init here; the init that takes the launch data comes later, from
    // startRoutineQuiz, once the quiz is in the scene. The maker is stored before either of them,
    // so getData has something to call whenever the framework asks for the question.
    static RoutineQuiz* create(std::function<AttributeQuizSchema*()> maker) {
        auto* quiz = new RoutineQuiz();
        quiz->maker = std::move(maker);
        // The quiz is not in the autorelease pool yet, so on a failed init it has to be deleted
        // here by hand, and the caller gets null.
        if (!quiz->init()) {
            delete quiz;
            return nullptr;
        }
        quiz->autorelease();
        return quiz;
    }
    using AttributeBasedQuizLayer::init;

    // Returns whatever the maker builds and sets the two completion settings on the way, so they
    // are in place as soon as the question is handed over.
    AttributeQuizSchema* getData() override {
        manualCompletion = true;  // the answer animation decides when the quiz ends
        // A value the tests can recognise: the level-complete test reads it back to see that the
        // base completion left the quiz's own setting alone.
        setEndOfQuizDelay(1.5f);
        return maker();
    }
    void loadView(AttributeQuizSchema* quiz) override { loadViewWithAbsolutePositions(this, quiz); }
    // Each tap starts its own timer, so with two answers the completion check runs twice. The
    // check itself looks at the pending solutions, which is why an early answer's timer does not
    // end the quiz.
    void onSolutionSpriteClicked(Node* node) override {
        onSolutionSpriteClickedWithSparkle(this, node);
        // The action runs on the quiz itself, so cocos2d drops it when the quiz is removed with
        // cleanup, and the captured this is not used after that.
        runAction(Sequence::create(DelayTime::create(kAnswerAnimation),
                                   CallFunc::create([this]() { checkQuizProcessingComplete(this); }), nullptr));
    }
    void onNonSolutionSpriteClicked(Node* node) override { forwardOnNonSolutionSpriteClicked(this, node); }
    // Counts the call first and plays the closing animation afterwards. A test can therefore see
    // that the quiz's own completion was reached while the framework's part is still 0.3 s away.
    // There is no guard against a second call: it counts again and starts another closing
    // animation.
    void onQuizProcessingComplete() override {
        ++ownCompletions;
        runAction(Sequence::create(DelayTime::create(kClosingAnimation),
                                   CallFunc::create([this]() { callBaseQuizProcessingComplete(this); }), nullptr));
    }

    std::function<AttributeQuizSchema*()> maker;
    // Calls of this class's override, not finished quizzes. It stays 0 when a routine goes
    // straight to the framework's completion.
    int ownCompletions = 0;
};

// A quiz standing directly on the quiz base layer.
class PlainQuiz : public QuizBaseLayer {
public:
    // Gives a layer with no question and no launch data, enough to run actions on. The audio test
    // uses it to show that the callback does not depend on the attribute-based quiz class.
    static PlainQuiz* make() {
        auto* quiz = new PlainQuiz();
        quiz->init();
        quiz->autorelease();
        return quiz;
    }
};


// Looks at direct children and counts those that are particle systems. Callers take a count before
// the tap and compare with it, so particles already on the layer do not disturb the result.
int burstsOn(Node* layer) {
    int n = 0;
    for (Node* child : layer->getChildren())
        if (dynamic_cast<ParticleSystem*>(child)) ++n;
    return n;
}

// An audio id that the resource pack does not know: asking for it leaves one log line naming it.
std::string probeId(const char* what) { return std::string("routine_probe_") + what; }
// Has to match the wording of the log line exactly, quotes included. If that wording changed, the
// EXPECT_FALSE checks would pass without proving anything, while the EXPECT_TRUE ones would fail.
std::string askedFor(const std::string& id) { return "no audio \"" + id + "\""; }

}  // namespace

// Adds the launch sequence for RoutineQuiz to the attribute-layer fixture, which supplies the
// scene, the launch data, the collected scores and the captured log.
class QuizLayerRoutinesTest : public AttributeLayerTest {
protected:
    // Creates the quiz, puts it in the scene and then initialises it with the launch data, in that
    // order. The outcome goes to initResult and the quiz is returned even if that init failed, so
    // a test asserts initResult before it looks at any sprite.
    RoutineQuiz* startRoutineQuiz(std::function<AttributeQuizSchema*()> maker) {
        RoutineQuiz* quiz = RoutineQuiz::create(std::move(maker));
        if (!quiz) return nullptr;
        scene->addChild(quiz);
        launch.quizName = "RoutineQuiz";
        launch.complexity = "low";
        initResult = quiz->init(&launch);
        return quiz;
    }
};

// Covers both ends of the layout routine: a question without sprites, which must still start and
// leave the layer white and opaque, and a nested record, whose child is placed relative to its
// parent.
TEST_F(QuizLayerRoutinesTest, AbsolutePositionsPlaceEverySpriteWhereItsRecordSays) {
    {
        SCOPED_TRACE("an empty question");
        auto* quiz = startRoutineQuiz([]() { return questionOf({}); });
        ASSERT_TRUE(initResult);
        EXPECT_TRUE(quiz->sprites.empty());
        EXPECT_TRUE(quiz->holes.empty());
        EXPECT_EQ(quiz->getColor(), Color3B(255, 255, 255));
        EXPECT_EQ(quiz->getOpacity(), 255);
        // Takes the first quiz out of the scene before the second one is started in it.
        quiz->removeFromParent();
    }
    SCOPED_TRACE("a parent with a child");
    AttributeSpriteSchema* parent = rectRecord(200, 100, Vec2(300, 200));
    AttributeSpriteSchema* child = rectRecord(40, 40, Vec2(10, 20));
    // Set to false on purpose: further down the child's sprite is expected to be draggable and to
    // carry the question's match key all the same, so the key reaches nested sprites and overrides
    // this flag.
    child->isDraggable = false;
    parent->children.push_back(child);
    AttributeSpriteSchema* far = rectRecord(50, 50, Vec2(800, 400));
    // The records are captured as pointers, so the quiz works on the very objects the test holds,
    // and spriteOf can find a sprite by its record.
    auto* quiz = startRoutineQuiz([=]() { return questionOf({parent, far}, {"pegholehash"}); });
    ASSERT_TRUE(initResult);
    AttributeQuizBaseSprite* parentSprite = spriteOf(quiz, parent);
    AttributeQuizBaseSprite* childSprite = spriteOf(quiz, child);
    ASSERT_NE(parentSprite, nullptr);
    ASSERT_NE(childSprite, nullptr);
    EXPECT_EQ(parentSprite->getParent(), quiz);
    EXPECT_TRUE(near(parentSprite->getPosition(), Vec2(300, 200)));
    EXPECT_TRUE(near(spriteOf(quiz, far)->getPosition(), Vec2(800, 400)));
    EXPECT_EQ(childSprite->getParent(), parentSprite);
    EXPECT_TRUE(near(childSprite->getPosition(), Vec2(10, 20)));  // in the parent's coordinates
    EXPECT_TRUE(childSprite->draggable);
    EXPECT_EQ(childSprite->matchKeys, std::vector<std::string>{"pegholehash"});
    EXPECT_EQ(parentSprite->matchKeys, std::vector<std::string>{"pegholehash"});
}

// Follows three right answers from the tap to the score. Two are tapped close together and the
// third after their animations, so both an early check and the final one are seen.
TEST_F(QuizLayerRoutinesTest, RightAnswersSparkleAndTheQuizEndsAfterTheLastAnswersAnimation) {
    AttributeSpriteSchema* a = optionAt(200, true);
    AttributeSpriteSchema* b = optionAt(450, true);
    AttributeSpriteSchema* silent = optionAt(700, true, true);
    auto* quiz = startRoutineQuiz([=]() { return questionOf({a, b, silent}); });
    ASSERT_TRUE(initResult);
    const int burstsBefore = burstsOn(quiz);

    AttributeQuizBaseSprite* first = spriteOf(quiz, a);
    touchEndOn(quiz, first);
    // One more than the baseline, so a tap makes a single burst.
    EXPECT_EQ(burstsOn(quiz), burstsBefore + 1);
    EXPECT_TRUE(first->done);
    EXPECT_FALSE(first->clickable);
    EXPECT_EQ(quiz->getCorrectAttempts(), 1);

    // A silent answer sparkles and counts, and stays clickable.
    AttributeQuizBaseSprite* quiet = spriteOf(quiz, silent);
    touchEndOn(quiz, quiet);
    EXPECT_TRUE(quiet->done);
    EXPECT_TRUE(quiet->clickable);
    EXPECT_EQ(quiz->getCorrectAttempts(), 2);
    // At 0.6 s the 0.5 s timers of both taps have fired. Both checks found b pending and did
    // nothing.
    stepSeconds(kAnswerAnimation + 0.1f);
    EXPECT_EQ(quiz->ownCompletions, 0);  // b is still pending

    touchEndOn(quiz, spriteOf(quiz, b));
    EXPECT_TRUE(quiz->pendingSolutions.empty());
    // 0.4 s into the last 0.5 s animation; the 0.2 s step after it crosses the end at 0.5 s and
    // stops at 0.6 s.
    stepSeconds(kAnswerAnimation - 0.1f);
    EXPECT_EQ(quiz->ownCompletions, 0);  // the last answer's animation still runs
    stepSeconds(0.2f);
    EXPECT_EQ(quiz->ownCompletions, 1);
    EXPECT_FALSE(quiz->completionStarted);  // the closing animation runs
    // About 0.1 s of the closing animation has already run, so this 0.6 s step passes its end at
    // 0.3 s and leaves some 0.4 s for the score, which arrives a short while after the framework's
    // completion.
    stepSeconds(kClosingAnimation + 0.3f);
    EXPECT_TRUE(quiz->completionStarted);
    EXPECT_EQ(scores.size(), 1u);
    EXPECT_EQ(quiz->getCorrectAttempts(), 3);
}

// Calls the check directly and takes solutions off by hand. No answer is tapped, so no answer
// timer can add a completion of its own to the count.
TEST_F(QuizLayerRoutinesTest, CheckQuizProcessingCompleteActsOnlyWithNoSolutionPending) {
    AttributeSpriteSchema* a = optionAt(200, true);
    AttributeSpriteSchema* b = optionAt(450, true);
    auto* quiz = startRoutineQuiz([=]() { return questionOf({a, b}); });
    ASSERT_TRUE(initResult);
    ASSERT_EQ(quiz->pendingSolutions.size(), 2u);

    checkQuizProcessingComplete(quiz);
    quiz->removeSolutionSprite(spriteOf(quiz, a));
    checkQuizProcessingComplete(quiz);  // one still pending
    EXPECT_EQ(quiz->ownCompletions, 0);

    quiz->removeSolutionSprite(spriteOf(quiz, b));
    checkQuizProcessingComplete(quiz);  // through the quiz's own completion
    EXPECT_EQ(quiz->ownCompletions, 1);
    // The check has no memory of having acted. With nothing pending it calls the quiz's completion
    // again, which makes 2, and two closing animations now run side by side.
    checkQuizProcessingComplete(quiz);
    EXPECT_EQ(quiz->ownCompletions, 2);
    stepSeconds(kClosingAnimation + 0.5f);
    EXPECT_EQ(scores.size(), 1u);  // the framework's completion acts once

    // A null quiz is accepted and ignored.
    checkQuizProcessingComplete(nullptr);
}

// Pins down the timing of the event as well as its number: no score 0.1 s after the call, one
// score at 0.3 s, and still one after a further call once it has been raised.
TEST_F(QuizLayerRoutinesTest, CallBaseQuizProcessingCompleteRaisesTheLevelCompleteEventOnce) {
    auto* quiz = startRoutineQuiz([=]() { return questionOf({optionAt(300, true)}); });
    ASSERT_TRUE(initResult);
    stepSeconds(1.0f);

    callBaseQuizProcessingComplete(quiz);
    // A second call while the first is still waiting for its delay must not queue a second event.
    callBaseQuizProcessingComplete(quiz);
    EXPECT_EQ(quiz->ownCompletions, 0);  // the quiz's own override is bypassed
    EXPECT_TRUE(quiz->completionStarted);
    stepSeconds(0.1f);
    EXPECT_TRUE(scores.empty());
    stepSeconds(0.2f);
    EXPECT_EQ(scores.size(), 1u);
    callBaseQuizProcessingComplete(quiz);
    stepSeconds(0.5f);
    EXPECT_EQ(scores.size(), 1u);
    EXPECT_FLOAT_EQ(quiz->getEndOfQuizDelay(), 1.5f);  // the quiz's own pause before the clap
    callBaseQuizProcessingComplete(nullptr);
}

TEST_F(QuizLayerRoutinesTest, WrongTapsAreForwardedToTheFrameworksHandler) {
    struct Case {
        const char* name;
        bool silent;
        int wrong;
    };
    for (const Case& c : {Case{"a wrong option", false, 1}, Case{"a silent wrong option", true, 0}}) {
        SCOPED_TRACE(c.name);
        // Kept in a variable so that its sprite can be looked up later. The right option beside it
        // gives the quiz a solution that stays pending during the wrong tap.
        AttributeSpriteSchema* wrong = optionAt(200, false, c.silent);
        auto* quiz = startRoutineQuiz([=]() { return questionOf({wrong, optionAt(500, true)}); });
        ASSERT_TRUE(initResult);
        AttributeQuizBaseSprite* sprite = spriteOf(quiz, wrong);
        touchEndOn(quiz, sprite);
        // An ordinary wrong option counts as one wrong attempt, a silent one as none. In both
        // cases the sprite stays clickable.
        EXPECT_EQ(quiz->getWrongAttempts(), c.wrong);
        EXPECT_EQ(quiz->getCorrectAttempts(), 0);
        EXPECT_TRUE(sprite->clickable);
        quiz->removeFromParent();
    }
}

// The two callbacks are due at 0.2 s and 0.4 s, and the log is read at 0.1, 0.3 and 0.5 s. Each
// reading therefore tells a call made at the right time from one made at once, when the action was
// built.
TEST_F(QuizLayerRoutinesTest, PlayAudioByIdPlaysTheBoundIdFromADelayedCallback) {
    auto* attributeQuiz = startRoutineQuiz([=]() { return questionOf({optionAt(300, true)}); });
    ASSERT_TRUE(initResult);
    PlainQuiz* plainQuiz = PlainQuiz::make();
    scene->addChild(plainQuiz);

    const std::string onAttribute = probeId("attribute");
    const std::string onPlain = probeId("plain");
    // std::bind stores its own copy of the id, so the delayed call does not depend on the local
    // string.
    attributeQuiz->runAction(Sequence::create(DelayTime::create(0.4f), CallFunc::create(std::bind(&playAudioById, onAttribute)), nullptr));
    plainQuiz->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create(std::bind(&playAudioById, onPlain)), nullptr));
    stepSeconds(0.1f);
    EXPECT_FALSE(logged(askedFor(onPlain)));
    EXPECT_FALSE(logged(askedFor(onAttribute)));
    stepSeconds(0.2f);
    EXPECT_TRUE(logged(askedFor(onPlain)));
    EXPECT_FALSE(logged(askedFor(onAttribute)));
    stepSeconds(0.2f);
    EXPECT_TRUE(logged(askedFor(onAttribute)));

    playAudioById("effect_sparkle");  // a known id is found
    EXPECT_FALSE(logged(askedFor("effect_sparkle")));
}

// A quiz whose right answers are its own (counted, nothing more): the forwarding routines must reach
// the framework's handling without passing through it, or through it where the framework itself
// dispatches.
class OwnAnswerQuiz : public RoutineQuiz {
public:
    // Stops after the no-argument init. The test adds the quiz to the scene and calls init with
    // the launch data itself, because startRoutineQuiz creates a plain RoutineQuiz.
    static OwnAnswerQuiz* make(std::function<AttributeQuizSchema*()> maker) {
        auto* quiz = new OwnAnswerQuiz();
        quiz->maker = std::move(maker);
        quiz->AttributeBasedQuizLayer::init();
        quiz->autorelease();
        return quiz;
    }
    // Does nothing to the sprite, the attempts or the particles. Whatever changes there in the
    // test must therefore come from the routine that was called.
    void onSolutionSpriteClicked(Node*) override { ++ownAnswers; }
    int ownAnswers = 0;
};

TEST_F(QuizLayerRoutinesTest, RightTapsAndLandingsAreForwardedToTheFrameworksHandling) {
    AttributeSpriteSchema* a = optionAt(200, true);
    AttributeSpriteSchema* silent = optionAt(450, true, true);
    AttributeSpriteSchema* landed = optionAt(700, true);
    OwnAnswerQuiz* quiz = OwnAnswerQuiz::make([=]() { return questionOf({a, silent, landed}); });
    scene->addChild(quiz);
    launch.quizName = "RoutineQuiz";
    ASSERT_TRUE(quiz->init(&launch));
    const int burstsBefore = burstsOn(quiz);

    // Goes straight to the base class's handling: the sprite is marked done and the attempt
    // counted, though ownAnswers stays 0.
    callBaseOnSolutionSpriteClicked(quiz, spriteOf(quiz, a));
    EXPECT_EQ(quiz->ownAnswers, 0);  // the quiz's override is bypassed
    EXPECT_TRUE(spriteOf(quiz, a)->done);
    EXPECT_FALSE(spriteOf(quiz, a)->clickable);
    EXPECT_EQ(quiz->getCorrectAttempts(), 1);
    EXPECT_EQ(burstsOn(quiz), burstsBefore);  // no sparkle of its own
    EXPECT_EQ(quiz->pendingSolutions.size(), 3u);  // taking it off is the touch processing's work
    callBaseOnSolutionSpriteClicked(quiz, spriteOf(quiz, silent));
    EXPECT_TRUE(spriteOf(quiz, silent)->clickable);

    // A landing goes to the quiz's own answer handling, with the framework's sparkle.
    forwardEndSpriteMoveActionToHole(quiz, spriteOf(quiz, landed));
    // Here the override is reached, unlike in the two calls above, and the extra burst comes from
    // the framework because the override makes none.
    EXPECT_EQ(quiz->ownAnswers, 1);
    EXPECT_EQ(burstsOn(quiz), burstsBefore + 1);
    EXPECT_TRUE(logged("endSpriteMoveActionToHole:e"));
    EXPECT_EQ(quiz->getCorrectAttempts(), 2);

    // A null sprite and a null quiz are both ignored; the unchanged ownAnswers below shows that
    // neither call reached the override.
    callBaseOnSolutionSpriteClicked(quiz, nullptr);
    forwardEndSpriteMoveActionToHole(nullptr, spriteOf(quiz, landed));
    EXPECT_EQ(quiz->ownAnswers, 1);
}

TEST_F(QuizLayerRoutinesTest, PlayEffectFromFilePlaysTheBoundPathOnceFromADelayedCallback) {
    std::vector<std::string> asked;
    // The hook writes to a local vector by reference, so it has to be taken off before the test
    // returns. The checks in between are EXPECTs, which do not leave the function early; an ASSERT
    // here could skip the reset.
    QvApp::Services::AudioManager::setSoundRequestHook(
        [&](const std::string& what, bool music) { if (!music) asked.push_back(what); });
    auto* node = Node::create();
    scene->addChild(node);
    const std::string path = "common/sounds/effects/routine_probe.mp3";
    node->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create(std::bind(&playEffectFromFile, path)),
                                     nullptr));
    stepSeconds(0.1f);
    EXPECT_TRUE(asked.empty());
    stepSeconds(0.2f);
    // Comparing the whole vector checks the number of requests along with the path.
    EXPECT_EQ(asked, std::vector<std::string>{path});
    playEffectFromFile("");  // nothing to play, nothing breaks
    QvApp::Services::AudioManager::setSoundRequestHook(nullptr);
}

// CallFuncN hands the callback the node its action runs on, which is how the routine learns what
// to fade. The start value of 200 differs from both full opacity and 0, so an untouched node is
// easy to tell apart.
TEST_F(QuizLayerRoutinesTest, MakeNodeTransparentFadesANodeFromAnActionCallback) {
    auto* node = Sprite::create();
    node->setOpacity(200);
    scene->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.2f), CallFuncN::create(&makeNodeTransparent), nullptr));
    stepSeconds(0.1f);
    EXPECT_EQ(node->getOpacity(), 200);
    // The callback is due at 0.2 s and the reading is at about 0.3 s, so the fade has to be over
    // within roughly 0.1 s.
    stepSeconds(0.2f);
    EXPECT_EQ(node->getOpacity(), 0);
    makeNodeTransparent(nullptr);
}

// One table for three builders: the columns hold what may differ between them, and the loop
// compares the other fields with a default record.
TEST(QuizLayerRoutineBuilders, SpriteRecordsCarryExactlyTheirFields) {
    RealWorldObjectSchema object;
    object.id = "fish";
    object.imagePath = "common/objects/fish.png";
    const Vec2 at(120, 340);
    // Expected values are taken from a freshly made record, so a changed default does not break
    // the test, while a builder that sets an extra field does.
    const AttributeSpriteSchema defaults;

    struct Row {
        const char* name;
        AttributeSpriteSchema* record;
        std::string source;
        const RealWorldObjectSchema* object;
        float scale;
        int idleEffect;
    };
    // The scaled builder is the odd one out: it takes the object's picture but leaves the object
    // link null, and sets scale 0.8 and idle effect 0 in place of the defaults.
    const Row rows[] = {
        {"createObjectSpriteSchema", createObjectSpriteSchema(&object, at), object.imagePath, &object,
         defaults.scale, defaults.idleEffect},
        {"createSpriteSchemaFromSource", createSpriteSchemaFromSource("potsprite://rectangle/?w=10", at),
         "potsprite://rectangle/?w=10", nullptr, defaults.scale, defaults.idleEffect},
        {"createScaledObjectSpriteSchema", createScaledObjectSpriteSchema(&object, at), object.imagePath, nullptr,
         0.8f, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The builders return raw pointers that the caller owns; this frees each record at the end
        // of its round.
        std::unique_ptr<AttributeSpriteSchema> r(row.record);
        EXPECT_EQ(r->imageUri, row.source);
        EXPECT_EQ(r->position, at);
        EXPECT_EQ(r->object, row.object);
        EXPECT_FLOAT_EQ(r->scale, row.scale);
        EXPECT_EQ(r->idleEffect, row.idleEffect);
        EXPECT_FALSE(r->isDraggable);
        EXPECT_FALSE(r->floatsUp);
        EXPECT_FALSE(r->isHole);
        // Nothing else is set.
        EXPECT_EQ(r->isClickable, defaults.isClickable);
        EXPECT_EQ(r->isSolution, defaults.isSolution);
        EXPECT_EQ(r->zOrder, defaults.zOrder);
        EXPECT_EQ(r->objectId, defaults.objectId);
        EXPECT_EQ(r->fitSize, defaults.fitSize);
        EXPECT_TRUE(r->children.empty());
        EXPECT_TRUE(r->attributes.empty());
    }
}

// The sized builder makes a piece to drag: it goes home to where it was placed and fits its size.
TEST(QuizLayerRoutineBuilders, ASizedObjectRecordIsADraggablePieceThatFitsItsSize) {
    RealWorldObjectSchema object;
    object.imagePath = "common/objects/fish.png";
    const Vec2 at(120, 340);
    std::unique_ptr<AttributeSpriteSchema> r(createSizedObjectSpriteSchema(&object, at, Size(60, 40)));
    EXPECT_EQ(r->imageUri, object.imagePath);
    EXPECT_EQ(r->position, at);
    // The single home position equals the placement, so a piece that is sent home returns to where
    // it started.
    EXPECT_EQ(r->homePositions, std::vector<Vec2>{at});
    EXPECT_EQ(r->fitSize, Size(60, 40));
    EXPECT_TRUE(r->isDraggable);
    EXPECT_TRUE(r->isClickable);
    EXPECT_FALSE(r->isHole);
    EXPECT_EQ(r->zOrder, 5050);
    EXPECT_EQ(r->idleEffect, 2);
    // The picture path is copied from the object, but the record keeps no link to it.
    EXPECT_EQ(r->object, nullptr);
    EXPECT_TRUE(r->attributes.empty());

    // Starts capturing after the first record is built, so the one line expected below belongs to
    // the call with the null object.
    LogCapture log;
    std::unique_ptr<AttributeSpriteSchema> missing(createSizedObjectSpriteSchema(nullptr, at, Size(60, 40)));
    EXPECT_TRUE(missing->imageUri.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("createSizedObjectSpriteSchema: no object"), std::string::npos);
}

TEST(QuizLayerRoutineBuilders, AMissingObjectGivesARecordWithoutAPicture) {
    LogCapture log;
    // Both builders share one signature, so they can be called through the same pointer type. The
    // order in this list is also the order of the two log lines checked below.
    for (auto* build : {&createObjectSpriteSchema, &createScaledObjectSpriteSchema}) {
        std::unique_ptr<AttributeSpriteSchema> r(build(nullptr, Vec2(5, 6)));
        // A missing object still yields a record with its position set, so callers get no null
        // back; the picture is what stays empty.
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->imageUri.empty());
        EXPECT_EQ(r->object, nullptr);
        EXPECT_EQ(r->position, Vec2(5, 6));
    }
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("createObjectSpriteSchema: no object"), std::string::npos);
    EXPECT_NE(log.lines[1].find("createScaledObjectSpriteSchema: no object"), std::string::npos);
}
