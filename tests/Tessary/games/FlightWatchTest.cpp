// The flight watch (FlightWatch.h) on the fixture quiz, with a picture of the pack put on it, tapped
// and then sent flying as a game would send it: where it ends is judged as a child sees it (at
// rest on what carries it, inside what it was put into, or waiting or vanishing over nothing).


#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "GameFixtureQuiz.h"
#include "GameSteps.h"
#include "OneHarnessPerProcess.h"
#include "base/Director.h"

namespace curiola::games {

namespace {

using cocos2d::Node;
using cocos2d::Sprite;
using cocos2d::Vec2;

// What the watch finds it reports once for each picture: every case flies a fruit of its own.
const char* const kFruits[] = {"apple", "banana", "cherry", "kiwi", "lemon", "mango", "orange", "peach", "strawberry", "grapes"};
const char* const kPear = "common/objects/fruits/pear.png";
constexpr float kThing = 50.0f;  // the touched thing's height on the screen

// A plain block of that size with its middle at `at` (in the spot's space).
Sprite* block(Node* spot, const cocos2d::Size& size, const Vec2& at, int z = 1) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(cocos2d::Rect(0, 0, size.width, size.height));
    sprite->setColor(cocos2d::Color3B(60, 120, 200));
    sprite->setPosition(at);
    spot->addChild(sprite, z);
    return sprite;
}

// Moves `thing` from its parent into `box`, behind the box's own picture, where it is on the screen.
void putInto(Node* thing, Node* box) {
    const Vec2 at = box->convertToNodeSpace(thing->getParent()->convertToWorldSpace(thing->getPosition()));
    thing->retain();
    thing->removeFromParentAndCleanup(false);
    box->addChild(thing, -1);
    thing->setPosition(at);
    thing->release();
}

// The spot lies in the window's middle; the thing is touched at the spot's (kFrom, 0) and flies
// left, to (-kFrom, 0) unless the case says otherwise.
constexpr float kFrom = 150.0f;
struct FlightCase {
    const char* what;
    // Puts what the flight needs on the spot, then sends the tapped thing on its way.
    std::function<void(Node* spot, Sprite* thing)> fly;
    const char* found;  // in the failure the watch reports; "" = none
};

std::vector<FlightCase> flightCases() {
    using namespace cocos2d;
    const float width = Director::getInstance()->getVisibleSize().width;
    return {
        {"it flies off and waits over nothing",
         [](Node*, Sprite* thing) { thing->runAction(MoveBy::create(0.5f, Vec2(-2 * kFrom, 0))); }, "waits in mid-air"},
        {"it shrinks to nothing on its way",
         [](Node*, Sprite* thing) {
             thing->runAction(Spawn::create(MoveBy::create(0.6f, Vec2(-2 * kFrom, 0)), ScaleTo::create(0.6f, 0.0f), nullptr));
         },
         "vanished in mid-air"},
        {"it comes to rest on water as wide as the window, its lower part in it",
         [width](Node* spot, Sprite* thing) {
             block(spot, Size(width, 60), Vec2(0, -30 - 0.5f * kThing + 0.3f * kThing));
             thing->runAction(MoveBy::create(0.5f, Vec2(-2 * kFrom, 0)));
         },
         ""},
        {"it waits high over that water",
         [width](Node* spot, Sprite* thing) {
             block(spot, Size(width, 60), Vec2(0, -30 - 0.5f * kThing - 30));
             thing->runAction(MoveBy::create(0.5f, Vec2(-2 * kFrom, 0)));
         },
         "waits in mid-air"},
        {"it is put into a box and sinks behind the box's front, shrinking",
         [](Node* spot, Sprite* thing) {
             Sprite* box = block(spot, Size(90, 90), Vec2(-kFrom, 0));
             thing->runAction(Sequence::create(MoveTo::create(0.4f, Vec2(-kFrom, 40)), CallFunc::create([thing, box] { putInto(thing, box); }),
                                               Spawn::create(MoveBy::create(0.3f, Vec2(0, -40)), ScaleBy::create(0.3f, 0.4f), nullptr),
                                               nullptr));
         },
         ""},
        {"it is put into a box, then left beside it",
         [](Node* spot, Sprite* thing) {
             Sprite* box = block(spot, Size(90, 90), Vec2(-kFrom / 2, 0));
             thing->runAction(Sequence::create(MoveTo::create(0.4f, Vec2(-kFrom / 2, 40)), CallFunc::create([thing, box] { putInto(thing, box); }),
                                               MoveBy::create(0.3f, Vec2(-kFrom, -40)), nullptr));
         },
         "waits in mid-air"},
        {"it rides a belt that carries it on, and opens on the way",
         [](Node* spot, Sprite* thing) {
             Sprite* belt = block(spot, Size(150, 40), Vec2(kFrom, -0.5f * kThing - 20));
             for (Node* n : {static_cast<Node*>(belt), static_cast<Node*>(thing)}) n->runAction(MoveBy::create(3.0f, Vec2(-2 * kFrom, 0)));
             thing->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([thing] { thing->setTexture(kPear); }), nullptr));
         },
         ""},
        {"its place is made anew and given another picture, a little aside (a tray filled again)",
         [](Node* spot, Sprite* thing) {
             thing->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([spot, thing] {
                                                   thing->retain();
                                                   thing->removeFromParentAndCleanup(false);
                                                   thing->setTexture(kPear);
                                                   thing->setPosition(kFrom - 60, 0);
                                                   spot->addChild(thing, 2);
                                                   thing->release();
                                               }),
                                               nullptr));
         },
         ""},
        {"it slides along a belt that stands, and changes on the way",
         [](Node* spot, Sprite* thing) {
             block(spot, Size(3 * kFrom, 40), Vec2(0, -0.5f * kThing - 20));
             thing->runAction(MoveBy::create(3.0f, Vec2(-2 * kFrom, 0)));
             thing->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([thing] { thing->setTexture(kPear); }), nullptr));
         },
         "instead while it flies"},
    };
}

}  // namespace

TEST(FlightWatch, JudgesWhereATouchedThingEndsItsFlight) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    InstallGameFixtureQuiz fixture;
    GameSession session(quizLink("ScratchTheItems"));
    ASSERT_TRUE(session.waitUntil([&] { return session.currentQuizName() == "ScratchTheItems"; }));
    Node* quiz = session.currentQuiz();
    ASSERT_NE(quiz, nullptr);
    const cocos2d::Size window = cocos2d::Director::getInstance()->getVisibleSize();
    const Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    // Only the flown thing and what a case puts by it stand over a plain backdrop filling the window.
    for (const char* piece : {"fixtureRight", "fixtureWrong", "fixtureHole", "fixturePiece", "fixtureTrace"})
        if (Node* node = session.find(piece)) node->setVisible(false);
    Sprite* backdrop = Sprite::create();
    backdrop->setTextureRect(cocos2d::Rect(0, 0, window.width, window.height));
    backdrop->setColor(cocos2d::Color3B(200, 230, 250));
    backdrop->setPosition(quiz->convertToNodeSpace(origin + Vec2(window.width / 2, window.height / 2)));
    quiz->addChild(backdrop, 40);

    const std::vector<FlightCase> cases = flightCases();
    ASSERT_LE(cases.size(), std::size(kFruits));
    for (size_t i = 0; i < cases.size(); ++i) {
        const FlightCase& c = cases[i];
        SCOPED_TRACE(c.what);
        Node* spot = Node::create();
        spot->setPosition(quiz->convertToNodeSpace(origin + Vec2(window.width / 2, window.height / 2)));
        quiz->addChild(spot, 50);
        Sprite* thing = Sprite::create(std::string("common/objects/fruits/") + kFruits[i] + ".png");
        ASSERT_NE(thing, nullptr);
        thing->setScale(kThing / thing->getContentSize().height);
        thing->setPosition(kFrom, 0);
        spot->addChild(thing, 2);
        session.step(5);
        const std::string found = joined(failuresOf([&] {
            ASSERT_TRUE(session.tapNode(thing));
            c.fly(spot, thing);
            session.step(7 * 60);  // past the time the watch follows it
        }));
        if (*c.found)
            EXPECT_NE(found.find(c.found), std::string::npos) << found;
        else
            EXPECT_EQ(found, "");
        spot->removeFromParent();
    }
}

}  // namespace curiola::games
