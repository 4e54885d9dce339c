// The steps refuse what a finger cannot do, on the fixture quiz (GameFixtureQuiz.h) with a few nodes
// put over and around its pieces: each refused touch fails the test naming the node and the reason,
// and nothing reaches the game; a touch a finger can make is made.

#include <gtest/gtest-spi.h>

#include <functional>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "GameFixtureQuiz.h"
#include "GameSteps.h"
#include "OneHarnessPerProcess.h"
#include "controls/div.h"
#include "dom/DomUtils.h"

namespace curiola::games {

namespace {

using cocos2d::Node;
using cocos2d::Vec2;

// A tappable box counting its taps, centred on `at`.
QvApp::Controls::div* tappableBox(const std::string& selector, const Vec2& at, int* taps) {
    // `at` is the wanted centre, while the position set here is the box's corner, half its 60x60
    // size away: a centre of (400, 200) gives (370, 170).
    auto* box = QvApp::Controls::div::create(cocos2d::Size(60, 60));
    box->setPosition(at - Vec2(30, 30));
    QvApp::Common::DomUtils::setSelector(box, selector);
    // The callback keeps the raw pointer, so the counter must live until the box is taken off the
    // quiz.
    box->onClick([taps] { ++*taps; });
    return box;
}

// One row of the table: the test calls `arrange`, steps a frame, runs `act`, checks the outcome
// and then calls the undo that `arrange` returned.
struct StepCase {
    const char* what;
    // Puts the case's nodes in (or changes the fixture) and answers how to undo it.
    std::function<std::function<void()>(GameSession&, GameFixtureQuiz*, int* coverTaps)> arrange;
    std::function<bool(GameSession&)> act;
    // Matched as a substring of the failure message, so a case may give just the part that tells
    // it from the others.
    const char* refusedFor;  // what the failure says (node and reason); "" = the touch is made
    // Asked before the undo, and must be false for a refused touch and true for one that is made.
    // Cases with a counting cover look at the cover's taps, the others at the fixture.
    std::function<bool(GameFixtureQuiz*, int coverTaps)> reachedTheGame;
};

Node* right(GameSession& s) { return s.find("fixtureRight"); }

// Returns a callable that does nothing rather than an empty std::function, because the test calls
// every undo without checking it and an empty one would throw.
std::function<void()> nothingToUndo() {
    return [] {};
}

// Puts `node` on the quiz at z and answers its removal.
std::function<void()> putOn(GameFixtureQuiz* quiz, Node* node, int z) {
    // The quiz holds the node from here on. The undo keeps only a raw pointer to it, so it may run
    // once, while the node is still a child.
    quiz->addChild(node, z);
    return [node] { node->removeFromParent(); };
}

// The test loop does not reset the fixture between cases, so the refused cases, which expect false
// here, stand in the table before those that really tap, place or trace.
bool tapped(GameFixtureQuiz* quiz, int) { return quiz->tapped(); }
bool placed(GameFixtureQuiz* quiz, int) { return quiz->placed(); }
bool coverTapped(GameFixtureQuiz*, int taps) { return taps > 0; }

std::vector<StepCase> stepCases() {
    return {
        {"a tappable box drawn over the card",
         [](GameSession& s, GameFixtureQuiz* q, int* taps) { return putOn(q, tappableBox("cover", GameSession::centreOf(right(s)), taps), 20); },
         [](GameSession& s) { return s.tapNode("fixtureRight"); }, "\"fixtureRight\": it is covered at", coverTapped},
        {"a faded box that still takes touches",
         [](GameSession& s, GameFixtureQuiz* q, int* taps) {
             auto* box = tappableBox("cover", GameSession::centreOf(right(s)), taps);
             // Opacity 0 hides the box but leaves its click handler in place, so it must still
             // count as a cover.
             box->setOpacity(0);
             return putOn(q, box, 20);
         },
         [](GameSession& s) { return s.tapNode("fixtureRight"); }, "by \"cover\", which takes touches (faded", coverTapped},
        {"an enabled menu item over the card",
         [](GameSession& s, GameFixtureQuiz* q, int* taps) {
             auto* item = cocos2d::MenuItem::create([taps](cocos2d::Ref*) { ++*taps; });
             // An item made from a callback alone has no size, so without this it would cover
             // nothing. Its anchor is its middle, so the card's centre is used below without a
             // half-size offset.
             item->setContentSize(cocos2d::Size(60, 60));
             item->setPosition(GameSession::centreOf(right(s)));
             QvApp::Common::DomUtils::setSelector(item, "coverItem");
             auto* menu = cocos2d::Menu::create(item, nullptr);
             // A menu starts out at the middle of the window; at zero, the item's position is read
             // in the quiz's own coordinates.
             menu->setPosition(Vec2::ZERO);
             return putOn(q, menu, 20);
         },
         [](GameSession& s) { return s.tapNode("fixtureRight"); }, "by \"coverItem\"", coverTapped},
        {"the home button over the card",
         [](GameSession& s, GameFixtureQuiz*, int*) {
             Node* card = right(s);
             const Vec2 was = card->getPosition();
             // Here the card goes under an existing control instead of a cover going over the
             // card. The button's centre is turned into the parent's space first: (100, 600) there
             // would put the card at (50, 550).
             card->setPosition(card->getParent()->convertToNodeSpace(GameSession::centreOf(s.find("homeButton"))) -
                               Vec2(50, 50));
             return std::function<void()>([card, was] { card->setPosition(was); });
         },
         [](GameSession& s) { return s.tapNode("fixtureRight"); }, "by \"homeButton\"", tapped},
        {"the card hidden",
         [](GameSession& s, GameFixtureQuiz*, int*) {
             right(s)->setVisible(false);
             // Looks the card up again while it is hidden, so it relies on find() returning hidden
             // nodes too, as does the tap that must name this reason.
             return std::function<void()>([&s] { right(s)->setVisible(true); });
         },
         [](GameSession& s) { return s.tapNode("fixtureRight"); }, "\"fixtureRight\": it is hidden", tapped},
        {"a hidden parent",
         [](GameSession&, GameFixtureQuiz* q, int* taps) {
             auto* shelf = Node::create();
             shelf->setName("shelf");
             shelf->setVisible(false);
             // The box itself stays visible, so the refusal can only come from looking at its
             // parents. Removing the shelf takes the box away with it.
             shelf->addChild(tappableBox("onShelf", Vec2(400, 200), taps));
             return putOn(q, shelf, 20);
         },
         [](GameSession& s) { return s.tapNode("onShelf"); }, "\"onShelf\": its parent \"shelf\" is hidden", coverTapped},
        {"the card wholly transparent",
         [](GameSession& s, GameFixtureQuiz*, int*) {
             // The counterpart of the faded cover: a transparent node still blocks others, but
             // cannot itself be the one a finger means to touch.
             right(s)->setOpacity(0);
             return std::function<void()>([&s] { right(s)->setOpacity(255); });
         },
         [](GameSession& s) { return s.tapNode("fixtureRight"); }, "it is wholly transparent", tapped},
        {"the card scaled to nothing",
         [](GameSession& s, GameFixtureQuiz*, int*) {
             // Only the height goes to zero, which checks that one flat axis is enough for a
             // refusal.
             right(s)->setScaleY(0.0f);
             return std::function<void()>([&s] { right(s)->setScaleY(1.0f); });
         },
         [](GameSession& s) { return s.tapNode("fixtureRight"); }, "it is scaled to nothing", tapped},
        {"a point outside the window",
         [](GameSession&, GameFixtureQuiz*, int*) { return nothingToUndo(); },
         [](GameSession& s) { return s.tapAt(GameSession::centreOf(right(s)) - Vec2(400, 0), right(s)); },
         "is outside the window", tapped},
        {"a point beside the card",
         [](GameSession&, GameFixtureQuiz*, int*) { return nothingToUndo(); },
         [](GameSession& s) { return s.tapAt(GameSession::centreOf(right(s)) + Vec2(0, 80), right(s)); },
         "is not on it", tapped},
        {"a drag from under a picture drawn over the piece",
         [](GameSession& s, GameFixtureQuiz* q, int*) {
             // A plain colour layer with no touch listener would not block a tap, but a drag needs
             // its piece to be the topmost thing drawn. The 20 offset centres the 40x40 sheet on
             // the piece.
             auto* sheet = cocos2d::LayerColor::create(cocos2d::Color4B(0, 0, 255, 255), 40, 40);
             sheet->setPosition(GameSession::centreOf(s.find("fixturePiece")) - Vec2(20, 20));
             sheet->setName("sheet");
             return putOn(q, sheet, 20);
         },
         [](GameSession& s) { return s.dragInto("fixturePiece", "fixtureHole"); },
         "\"fixturePiece\": it is not the topmost piece at", placed},
        {"a drag whose finger leaves the window",
         [](GameSession&, GameFixtureQuiz*, int*) { return nothingToUndo(); },
         [](GameSession& s) { return s.dragNode(s.find("fixturePiece"), Vec2(-30, 200)); }, "leaves the window", placed},
        {"a trace that jumps",
         [](GameSession&, GameFixtureQuiz*, int*) { return nothingToUndo(); },
         [](GameSession& s) {
             // With one move per segment the finger covers a whole gap between path points in a
             // frame. A gap of 100 would exceed the 44 finger width, while four moves would cut it
             // to 25 each.
             return s.tracePath(GameSession::toScene(s.find("fixtureTrace"), fixtureTracePath()), 1, s.find("fixtureTrace"));
         },
         "jumps", [](GameFixtureQuiz* q, int) { return q->traced(); }},
        // What a finger can do is done.
        {"a disabled menu item over the card",
         [](GameSession& s, GameFixtureQuiz* q, int* taps) {
             auto* item = cocos2d::MenuItem::create([taps](cocos2d::Ref*) { ++*taps; });
             item->setContentSize(cocos2d::Size(60, 60));
             item->setPosition(GameSession::centreOf(right(s)));
             // The same cover as in the enabled case except for this line: a disabled item takes
             // no touches, so the tap must go through to the card.
             item->setEnabled(false);
             auto* menu = cocos2d::Menu::create(item, nullptr);
             menu->setPosition(Vec2::ZERO);
             return putOn(q, menu, 20);
         },
         [](GameSession& s) { return s.tapNode("fixtureRight"); }, "", tapped},
        {"a drag of the piece into its hole", [](GameSession&, GameFixtureQuiz*, int*) { return nothingToUndo(); },
         [](GameSession& s) { return s.dragInto("fixturePiece", "fixtureHole"); }, "", placed},
        {"a trace a finger draws",
         [](GameSession&, GameFixtureQuiz*, int*) { return nothingToUndo(); },
         [](GameSession& s) {
             return s.tracePath(GameSession::toScene(s.find("fixtureTrace"), fixtureTracePath()), 4, s.find("fixtureTrace"));
         },
         "", [](GameFixtureQuiz* q, int) { return q->traced(); }},
    };
}

}  // namespace

TEST(GameSteps, RefuseWhatAFingerCannotDoAndDoWhatItCan) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    // Must come before the session, which opens the quiz by name and has to find the fixture in
    // its place; declared first, it also outlives the session.
    InstallGameFixtureQuiz fixture;
    GameSession session(quizLink("ScratchTheItems"));
    ASSERT_TRUE(session.waitUntil([&] { return session.currentQuizName() == "ScratchTheItems"; }));
    session.wait(1.0f);  // the navigation buttons come in
    auto* quiz = dynamic_cast<GameFixtureQuiz*>(session.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    ASSERT_NE(session.waitForNode("homeButton"), nullptr);

    // All cases share one running quiz, so each has to leave it as it found it.
    for (const StepCase& c : stepCases()) {
        SCOPED_TRACE(c.what);
        // Declared before `arrange` and fresh for each case; the covers write to it until the undo
        // removes them.
        int coverTaps = 0;
        const std::function<void()> undo = c.arrange(session, quiz, &coverTaps);
        // Runs a frame so that the arranged nodes are part of the running scene before the finger
        // comes down.
        session.step();
        ::testing::TestPartResultArray failures;
        bool made = false;
        {
            ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            // A refused step reports a test failure, which is collected in `failures` instead of
            // failing this test. The block ends straight after the step so that the checks below
            // report normally.
            made = c.act(session);
        }
        const bool refused = std::string(c.refusedFor) != "";
        EXPECT_EQ(made, !refused);
        EXPECT_EQ(c.reachedTheGame(quiz, coverTaps), !refused) << "a refused touch reaches nothing";
        if (refused) {
            // Stops the test if the count is wrong, since the next check reads result 0 and needs
            // it to exist.
            ASSERT_EQ(failures.size(), 1) << "one failure names the node and the reason";
            EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find(c.refusedFor), std::string::npos)
                << failures.GetTestPartResult(0).message();
        } else {
            // Failures caught during a touch that should succeed would otherwise be lost, so they
            // are raised again here.
            for (int i = 0; i < failures.size(); ++i) ADD_FAILURE() << failures.GetTestPartResult(i).message();
        }
        undo();
        // Lets the undo settle for a frame before the next case arranges its own nodes.
        session.step();
    }
}

}  // namespace curiola::games
