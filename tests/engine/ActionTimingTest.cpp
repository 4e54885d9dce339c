// Timing and values of interval and instant actions, stepped with explicit dt.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"

using namespace cocos2d;
using curiola::test::ActionTest;

namespace {

using ActionTimingTest = ActionTest;

// These readers return every property as a list of floats, so one table and one comparison loop
// can serve actions that change quite different things.
std::vector<float> position(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
std::vector<float> position3D(Node* n) { return {n->getPositionX(), n->getPositionY(), n->getPositionZ()}; }
std::vector<float> scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
// With the depth scale: a node scaled to nothing in depth has no inverse transform, and touches
// converted into it land anywhere.
std::vector<float> scale3(Node* n) { return {n->getScaleX(), n->getScaleY(), n->getScaleZ()}; }
// Reads both skew angles, so a rotation applied to just one axis would not pass.
std::vector<float> rotation(Node* n) { return {n->getRotationSkewX(), n->getRotationSkewY()}; }
std::vector<float> opacity(Node* n) { return {static_cast<float>(n->getOpacity())}; }
std::vector<float> color(Node* n) {
    const Color3B& c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}
// Mapped to 1 and 0 so that visibility fits the same float comparison.
std::vector<float> visible(Node* n) { return {n->isVisible() ? 1.0f : 0.0f}; }

// Probes of one case must be in ascending order of steps, because the loop only advances by the
// difference from the previous one. The expected list must have as many values as the case's
// reader returns.
struct Probe {
    int steps;  // steps taken so far; step 1 is the first (progress 0)
    std::vector<float> expected;
};

// The action is built by a function so that it is created when its case runs. Every case ends with
// a probe at step 9, since the checks after the probes assume a finished action.
struct IntervalCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> prepare;
    std::function<std::vector<float>(Node*)> read;
    std::vector<Probe> probes;
};

}  // namespace

// Every interval action lasts 1 s and is stepped by 1/8 s: step 1 is progress 0, step 5 is 0.5 and
// step 9 the end. Start values are the node's at the first step; byte values are truncated.
TEST_F(ActionTimingTest, IntervalActionsReachTheirValuesOnTime) {
    // Some expected values worked out: the JumpTo at progress 0.25 is at height 50 * 4 * 0.25 *
    // 0.75 = 37.5. With two hops, progress 0.25 is the top of the first, so y is 10 + 30. RotateTo
    // 270 from 0 goes to -90, from 350 to 10 it adds 20 and ends at 370, and 750 is first reduced
    // to 30. RotateBy is not reduced: 10 + 450 ends at 460. A fade from 100 to 255 is 177.5
    // halfway and reads 177.
    const std::vector<IntervalCase> cases = {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(100, 50)); }, [](Node* n) { n->setPosition(20, 10); },
         position, {{1, {20, 10}}, {5, {60, 30}}, {9, {100, 50}}}},
        {"MoveBy", [] { return MoveBy::create(1, Vec2(100, -40)); }, [](Node* n) { n->setPosition(20, 10); },
         position, {{5, {70, -10}}, {9, {120, -30}}}},
        {"MoveBy Vec3 acts in the plane", [] { return MoveBy::create(1, Vec3(0, 140, 0)); },
         [](Node* n) { n->setPosition(5, 5); }, position3D, {{5, {5, 75, 0}}, {9, {5, 145, 0}}}},
        {"JumpTo", [] { return JumpTo::create(1, Vec2(100, 0), 50, 1); }, [](Node*) {}, position,
         {{3, {25, 37.5f}}, {5, {50, 50}}, {9, {100, 0}}}},
        {"JumpBy two hops", [] { return JumpBy::create(1, Vec2(40, 0), 30, 2); }, [](Node* n) { n->setPosition(10, 10); },
         position, {{3, {20, 40}}, {5, {30, 10}}, {7, {40, 40}}, {9, {50, 10}}}},
        {"JumpTo own position, height 0", [] { return JumpTo::create(1, Vec2(7, 8), 0, 3); },
         [](Node* n) { n->setPosition(7, 8); }, position, {{4, {7, 8}}, {9, {7, 8}}}},
        {"ScaleTo", [] { return ScaleTo::create(1, 3); }, [](Node*) {}, scale3, {{5, {2, 2, 2}}, {9, {3, 3, 3}}}},
        {"ScaleTo x/y leaves depth", [] { return ScaleTo::create(1, 2, 0.5f); }, [](Node*) {}, scale3,
         {{5, {1.5f, 0.75f, 1}}, {9, {2, 0.5f, 1}}}},
        {"ScaleTo grows in from 0, depth too", [] { return ScaleTo::create(1, 1); }, [](Node* n) { n->setScale(0); },
         scale3, {{1, {0, 0, 0}}, {5, {0.5f, 0.5f, 0.5f}}, {9, {1, 1, 1}}}},
        {"ScaleTo 0", [] { return ScaleTo::create(1, 0); }, [](Node*) {}, scale, {{5, {0.5f, 0.5f}}, {9, {0, 0}}}},
        {"ScaleBy multiplies the current scale", [] { return ScaleBy::create(1, 2); }, [](Node* n) { n->setScale(1.5f); },
         scale, {{5, {2.25f, 2.25f}}, {9, {3, 3}}}},
        {"RotateTo turns the short way", [] { return RotateTo::create(1, 270); }, [](Node*) {}, rotation,
         {{5, {-45, -45}}, {9, {-90, -90}}}},
        {"RotateTo across 360", [] { return RotateTo::create(1, 10); }, [](Node* n) { n->setRotation(350); }, rotation,
         {{5, {360, 360}}, {9, {370, 370}}}},
        {"RotateTo from a wound-up angle", [] { return RotateTo::create(1, 0); }, [](Node* n) { n->setRotation(750); },
         rotation, {{1, {30, 30}}, {5, {15, 15}}, {9, {0, 0}}}},
        {"RotateBy", [] { return RotateBy::create(1, 450); }, [](Node* n) { n->setRotation(10); }, rotation,
         {{5, {235, 235}}, {9, {460, 460}}}},
        {"FadeIn from 0", [] { return FadeIn::create(1); }, [](Node* n) { n->setOpacity(0); }, opacity,
         {{1, {0}}, {5, {127}}, {9, {255}}}},
        {"FadeIn from the current opacity", [] { return FadeIn::create(1); }, [](Node* n) { n->setOpacity(100); },
         opacity, {{5, {177}}, {9, {255}}}},
        {"FadeOut from the current opacity", [] { return FadeOut::create(1); }, [](Node* n) { n->setOpacity(201); },
         opacity, {{5, {100}}, {9, {0}}}},
        {"FadeTo", [] { return FadeTo::create(1, 56); }, [](Node*) {}, opacity, {{5, {155}}, {9, {56}}}},
        {"TintTo from the current colour", [] { return TintTo::create(1, Color3B(0, 255, 100)); }, [](Node*) {}, color,
         {{5, {127, 255, 177}}, {9, {0, 255, 100}}}},
        {"TintBy clamps each channel", [] { return TintBy::create(1, -255, 10, 0); },
         [](Node* n) { n->setColor(Color3B(200, 250, 10)); }, color, {{5, {72, 255, 10}}, {9, {0, 255, 10}}}},
        {"Blink restores visibility at the end", [] { return Blink::create(1, 2); }, [](Node*) {}, visible,
         {{2, {0}}, {4, {1}}, {5, {0}}, {8, {1}}, {9, {1}}}},
    };

    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case, so no value left by the previous case becomes a start value.
        Node* n = make();
        c.prepare(n);
        FiniteTimeAction* action = run(c.make(), n);
        // The manager drops the action when it ends, and isDone() is still asked after that.
        action->retain();
        int taken = 0;
        for (const Probe& p : c.probes) {
            // Probes at 1, 5 and 9 advance by 1, 4 and 4 steps.
            step(0.125f, p.steps - taken);
            taken = p.steps;
            const std::vector<float> got = c.read(n);
            // Stops the test on a size mismatch, since the loop below indexes both lists by the
            // same i.
            ASSERT_EQ(got.size(), p.expected.size());
            for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], p.expected[i], 1e-3f) << "after step " << p.steps;
            // Checks both sides of the end: not done at an earlier probe, done at step 9, where 8
            // * 0.125 s makes the full second.
            EXPECT_EQ(action->isDone(), p.steps >= 9) << "after step " << p.steps;
        }
        const std::vector<float> atEnd = c.read(n);
        // Steps past the end must leave the value exactly as it was, hence the comparison without
        // a tolerance.
        step(0.125f, 3);
        EXPECT_EQ(c.read(n), atEnd) << "changed after the end";
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        action->release();
    }
}

// The rule that the first step is progress 0 does not hold for a zero duration: that step goes
// straight to the end value. Otherwise the action would need a second frame.
TEST_F(ActionTimingTest, ZeroDurationsCompleteInTheStepTheyStart) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        std::function<std::vector<float>(Node*)> read;
        std::vector<float> expected;
    };
    // The jump has a height of 80 but must land with no height left over. The last case shows that
    // a sequence of zero-length children also runs through all of them in one step.
    const std::vector<Case> cases = {
        {"MoveTo 0", [] { return MoveTo::create(0, Vec2(30, 40)); }, position, {30, 40}},
        {"JumpTo 0", [] { return JumpTo::create(0, Vec2(-5, 6), 80, 2); }, position, {-5, 6}},
        {"FadeOut 0", [] { return FadeOut::create(0); }, opacity, {0}},
        {"ScaleTo 0 s", [] { return ScaleTo::create(0, 0.25f); }, scale, {0.25f, 0.25f}},
        {"RotateBy 0 s", [] { return RotateBy::create(0, 17); }, rotation, {17, 17}},
        {"DelayTime 0 then a move",
         [] { return Sequence::create(DelayTime::create(0), MoveTo::create(0, Vec2(1, 2)), nullptr); }, position, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = make();
        FiniteTimeAction* action = run(c.make(), n);
        action->retain();
        step(1.0f / 60);
        EXPECT_TRUE(action->isDone());
        // Compared exactly, because the end value has to be set as given and not approached.
        EXPECT_EQ(c.read(n), c.expected);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        action->release();
    }
}

TEST_F(ActionTimingTest, StartValuesAreReadAtTheFirstStep) {
    // Set up after runAction but before the next tick: the action starts from these values.
    run(MoveTo::create(1, Vec2(100, 0)));
    run(FadeIn::create(1));
    node->setPosition(50, 0);
    node->setOpacity(0);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0)) << "nothing happens before the first tick";
    // This first step carries a dt of 0.5 s that is not counted. If it were, x would already be 75
    // here.
    step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 0);
    // Halfway from 50 to 100 is 75, and halfway from 0 to 255 is 127.5, truncated to 127.
    step(0.5f);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 127);
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTimingTest, SequenceFiresCallbacksOnTheRightFrameInOrder) {
    std::vector<std::string> fired;
    int frame = 0;
    // Reads the frame counter when a callback fires, so each entry records both the order and the
    // frame.
    auto note = [&](const std::string& what) { fired.push_back(what + "@" + std::to_string(frame)); };
    Node* seen = nullptr;
    // The nested sequence has its own delay, which counts from the moment it starts at 0.75 s, so
    // "d" is due at 1 s. "c" has no time between it and "b" and shares its frame.
    run(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { note("a"); }), DelayTime::create(0.25f),
                         CallFuncN::create([&](Node* n) {
                             seen = n;
                             note("b");
                         }),
                         CallFunc::create([&] { note("c"); }),
                         Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { note("d"); }), nullptr), nullptr));
    // At 60 frames per second: the first step is progress 0, so an event at time T comes on frame
    // 1 + 60 T.
    for (frame = 1; frame <= 80; ++frame) step(1.0f / 60);
    // The delays end at 0.5, 0.75 and 1 s, which gives frames 31, 46 and 61. The loop runs on to
    // frame 80, so a callback firing twice would add an entry.
    EXPECT_EQ(fired, (std::vector<std::string>{"a@31", "b@46", "c@46", "d@61"}));
    EXPECT_EQ(seen, node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, InstantOnlySequenceRunsCompletelyInOneStep) {
    std::vector<std::string> fired;
    // Starts hidden so that Show has a visible effect for the next callback to report.
    node->setVisible(false);
    // Each callback reports the effect of the action just before it, which proves the order as
    // well as the completion. At the end Hide gives hidden, the first toggle shown and the second
    // hidden again.
    auto* seq = run(Sequence::create(CallFunc::create([&] { fired.push_back("first"); }), Show::create(),
                                     CallFunc::create([&] { fired.push_back(node->isVisible() ? "shown" : "hidden"); }),
                                     Place::create(Vec2(3, 4)),
                                     CallFuncN::create([&](Node* n) { fired.push_back(n->getPositionX() == 3 ? "placed" : "not placed"); }),
                                     Hide::create(), ToggleVisibility::create(), ToggleVisibility::create()));
    seq->retain();
    step(1.0f / 60);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "shown", "placed"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(seq->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    seq->release();
}

TEST_F(ActionTimingTest, ChildrenEndingInOneFrameEachGetTheirFinalUpdate) {
    // A path of short moves, several per frame: every point is reached exactly, in order.
    std::vector<Vec2> path, reached;
    std::vector<FiniteTimeAction*> moves;
    for (int i = 1; i <= 12; ++i) {
        // The alternating y makes each point a corner, so a move that was skipped or cut short
        // would leave a different position for its callback.
        path.emplace_back(10.0f * i, (i % 2) ? 7.0f : -3.0f);
        moves.push_back(MoveTo::create(0.005f, path.back()));
        moves.push_back(CallFunc::create([&] { reached.push_back(node->getPosition()); }));
    }
    auto* seq = run(Sequence::create(moves));
    // Twelve moves of 0.005 s; the callbacks between them add no time.
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.06f);
    // Four steps are 3/60 = 0.05 s of time, short of the 0.06 s total. The fifth step reaches
    // 0.067 s and has to finish all the moves that are left.
    step(1.0f / 60, 4);
    EXPECT_LT(reached.size(), path.size()) << "still running after 3 frames of time";
    step(1.0f / 60);
    // Exact equality: each move has to be set to its end point before the following callback reads
    // the position, even when both fall within one frame.
    EXPECT_EQ(reached, path);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// The spawn counts as one action and stays until the 1 s rotation ends. The 0.5 s move finishes
// earlier and then holds its end value.
TEST_F(ActionTimingTest, SpawnLastsAsLongAsItsLongestChild) {
    int calls = 0;
    auto* spawn = run(Spawn::create(MoveBy::create(0.5f, Vec2(50, 0)), RotateBy::create(1, 90),
                                    CallFunc::create([&] { ++calls; }), CallFunc::create([&] { ++calls; })));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    step(0.25f);
    EXPECT_EQ(calls, 2) << "instant children fire at the start";
    // Now at 0.5 s: the move is complete and the rotation is at half of 90.
    step(0.25f, 2);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3f);
    step(0.25f);
    EXPECT_EQ(node->getPositionX(), 50) << "the short child ended";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    step(0.25f);
    EXPECT_EQ(node->getRotation(), 90);
    // Still 2, so the instant children are not fired again in later steps or at the end.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTimingTest, RepeatRunsExactlyItsCount) {
    struct Case {
        const char* name;
        float dt;
        int steps;
    };
    // Whatever the frame length, 7 repetitions of 0.1 s, and never an 8th.
    for (const Case& c : {Case{"60 fps", 1.0f / 60, 60}, Case{"a frame per repetition", 0.1f, 12},
                          Case{"one long frame", 10.0f, 3}}) {
        // The step counts leave room beyond the end: 0.7 s needs 43 steps at 60 fps and 8 at 0.1
        // s. With the long frame, the second step alone must run all seven repetitions.
        SCOPED_TRACE(c.name);
        Node* n = make();
        int count = 0;
        run(Repeat::create(Sequence::create(RotateBy::create(0.1f, 10), CallFunc::create([&] { ++count; }), nullptr), 7),
            n);
        step(c.dt, c.steps);
        EXPECT_EQ(count, 7);
        // Seven turns of 10 degrees. A repetition cut short at a frame boundary, or an extra one,
        // would change the sum even if the callback count were right.
        EXPECT_FLOAT_EQ(n->getRotation(), 70);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
}

// The total length is about 1.07 billion seconds, where neighbouring float values lie at least 64
// s apart, so a count derived from the time left would lose steps of 0.25 s.
TEST_F(ActionTimingTest, RepeatWithTheLargestCountKeepsCountingExactly) {
    int count = 0;
    auto* repeat = run(Repeat::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++count; }), nullptr),
                                      2147483647u));
    // 600 steps of 0.25 s: 149.75 s after the first step, so 299 repetitions.
    step(0.25f, 600);
    // 149.75 / 0.5 is 299.5, so the 300th repetition is half done. Two more steps reach 150.25 s
    // and complete it.
    EXPECT_EQ(count, 299);
    EXPECT_FALSE(repeat->isDone());
    step(0.25f, 2);
    EXPECT_EQ(count, 300);
}

TEST_F(ActionTimingTest, RepeatForeverCarriesTheOvershootSoThePaceIgnoresTheFrameRate) {
    // A turn of 3 degrees every 0.01 s is 300 degrees per second at any frame length.
    for (float dt : {1.0f / 60, 1.0f / 30, 0.013f, 0.05f}) {
        SCOPED_TRACE(dt);
        Node* n = make();
        run(RepeatForever::create(RotateBy::create(0.01f, -3)), n);
        // About two seconds of frames: 60 at 1/30 s, and 154 at 0.013 s, which is 2.002 s. The
        // expected angle therefore uses steps * dt and not a flat two seconds.
        const int steps = static_cast<int>(std::lround(2.0f / dt));
        // The extra step is the one at progress 0. At 1/30 s, one turn per frame without the
        // carried time would give -180 instead of -600.
        step(dt, 1 + steps);
        EXPECT_NEAR(n->getRotation(), -300.0f * steps * dt, 0.05f);
    }
}

// A child without duration can never use up the time of a frame, so repeating until the frame is
// spent would not end. It runs once per step, the first included: 5 * 17 = 85.
TEST_F(ActionTimingTest, RepeatForeverOfZeroDurationRunsOncePerStep) {
    run(RepeatForever::create(RotateBy::create(0, 17)));
    step(1.0f / 60, 5);
    EXPECT_FLOAT_EQ(node->getRotation(), 85);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTimingTest, RepeatForeverOfDelayAndCallbackFiresEverySecond) {
    std::vector<int> frames;
    int frame = 0;
    run(RepeatForever::create(Sequence::create(DelayTime::create(1), CallFunc::create([&] { frames.push_back(frame); }), nullptr)));
    for (frame = 1; frame <= 190; ++frame) step(1.0f / 60);
    // The progress-0 step is paid once, at the start. Later passes follow at exactly 60 frames,
    // since the time left over from one pass goes into the next.
    EXPECT_EQ(frames, (std::vector<int>{61, 121, 181}));
}

// Several movers on one node have to add their changes to the position as they find it. A mover
// that wrote a position computed from its start value alone would wipe out what the other had
// done.
TEST_F(ActionTimingTest, ConcurrentMoversCompose) {
    struct Case {
        const char* name;
        std::function<void(Node*)> start;
        Vec2 end;
    };
    // In the mixed case the MoveTo has the same y at start and end, so it must leave alone the 50
    // that the MoveBy adds to y.
    const std::vector<Case> cases = {
        {"two MoveBy", [this](Node* n) {
             run(MoveBy::create(1, Vec2(100, 0)), n);
             run(MoveBy::create(1, Vec2(0, 50)), n);
         }, Vec2(100, 50)},
        {"MoveTo and MoveBy", [this](Node* n) {
             run(MoveTo::create(1, Vec2(100, 0)), n);
             run(MoveBy::create(0.5f, Vec2(0, 50)), n);
         }, Vec2(100, 50)},
        {"JumpBy and MoveBy", [this](Node* n) {
             run(JumpBy::create(1, Vec2(30, 0), 20, 2), n);
             run(MoveBy::create(1, Vec2(0, -10)), n);
         }, Vec2(30, -10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = make();
        c.start(n);
        step(0.125f, 9);
        EXPECT_NEAR(n->getPositionX(), c.end.x, 1e-3f);
        EXPECT_NEAR(n->getPositionY(), c.end.y, 1e-3f);
    }

    // A position set while a mover runs (a drag) is kept.
    run(MoveBy::create(1, Vec2(100, 0)));
    step(0.125f, 5);
    // Five steps put the node at 50 and this shifts it to 60. The remaining 50 are added on top,
    // which gives 110.
    node->setPositionX(node->getPositionX() + 10);
    step(0.125f, 4);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3f);
}

TEST_F(ActionTimingTest, CloneIsFreshAndIndependentAndReverseUndoes) {
    int calls = 0;
    auto* original = Sequence::create(MoveBy::create(1, Vec2(40, 0)), ScaleBy::create(1, 2), CallFunc::create([&] { ++calls; }),
                                      nullptr);
    original->setTag(7);
    run(original);
    step(0.5f, 2);  // the original is halfway through its move

    Node* other = make();
    // Cloned while the original is at x = 20, yet the copy starts from its own beginning and does
    // not take over the progress, the target or the tag.
    auto* copy = run(original->clone(), other);
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
    EXPECT_EQ(copy->getTag(), Action::INVALID_TAG);
    // The original needs 1.5 s more and the copy five steps for its 2 s, so both are finished and
    // each has fired the shared callback once.
    step(0.5f, 5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getPosition(), Vec2(40, 0));
    EXPECT_EQ(other->getPosition(), Vec2(40, 0));
    EXPECT_FLOAT_EQ(other->getScale(), 2.0f);

    // The reversed sequence runs the callback first, then halves the scale, then moves back by 40.
    // Nothing here retains the copy: step() does not clear the autorelease pool, so it can still
    // be read after it has finished.
    run(copy->reverse(), other);
    step(0.5f, 5);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(other->getPositionX(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(other->getScale(), 1.0f);

    // An action towards an absolute value does not record where it came from, so it has no
    // reverse. One such child is enough to make the reverse of a whole sequence null.
    EXPECT_EQ(MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(DelayTime::create(1), FadeTo::create(1, 4), nullptr)->reverse(), nullptr);
}

TEST_F(ActionTimingTest, BadArgumentsGiveNullAndALogLine) {
    std::vector<std::string> lines;
    // Each of the four bad calls below has to write exactly one line, which is why the sink is in
    // place before the first and cleared before the count.
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Spawn::create(nullptr), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 4u);
    // A null ends a list, as in the engine's null-terminated form.
    auto* seq = Sequence::create(DelayTime::create(1), nullptr, DelayTime::create(5));
    // Stops here on null, because the next check dereferences the sequence. Its duration is 1 and
    // not 6, as the delay after the null is ignored.
    ASSERT_NE(seq, nullptr);
    EXPECT_FLOAT_EQ(seq->getDuration(), 1.0f);
}
