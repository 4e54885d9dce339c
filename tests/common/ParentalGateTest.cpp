/*
 * Puts the parental gate on a bare scene and answers it by keys, digits and the back key. The gate
 * asks for a two-digit number in words and reports the outcome once, through one of two member
 * callbacks on a target that counts them. The tests compare those counts before and after input,
 * so they see both a wrong verdict and a second one. The random seed is fixed where the outcome
 * depends on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "BareDirector.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "controls/ParentalFlyout.h"
#include "dom/DomUtils.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

using QvApp::Common::DomUtils;
using QvApp::Common::Utilities;
using QvApp::Controls::FlyoutCallback;
using QvApp::Controls::ParentalFlyout;

namespace {

// Stands for the app's protocol handler: a Ref whose member callbacks the gate calls.
class GateTarget : public cocos2d::Ref {
public:
    void accept(cocos2d::Ref*) { ++accepted; }
    void reject(cocos2d::Ref*) { ++rejected; }
    int accepted = 0, rejected = 0;
};

class ParentalGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        curiola::test::startBareDirector(cocos2d::Size(1366, 768));
        QvApp::Services::Navigator::reset();
        // Held through its initial reference until TearDown, so it outlives the gates a test
        // opens.
        target = new GateTarget();
    }
    void TearDown() override {
        target->release();
        cocos2d::Director::getInstance()->reset();
    }
    // The pointer returned is borrowed: the test holds no reference to the gate. A test that
    // touches the gate after an answer or a close has to retain it first.
    ParentalFlyout* openGate() {
        // The casts turn GateTarget's members into the general Ref callback type, which is valid
        // only because the object they are called on is a GateTarget.
        auto* gate = new ParentalFlyout(target, static_cast<FlyoutCallback>(&GateTarget::accept),
                                        static_cast<FlyoutCallback>(&GateTarget::reject));
        gate->show();
        cocos2d::Director::getInstance()->mainLoop();
        return gate;
    }
    static cocos2d::Node* scene() { return cocos2d::Director::getInstance()->getRunningScene(); }
    // Taps the key with that label through the gate's own hit test (world coordinates).
    static void tapKey(ParentalFlyout* gate, const std::string& label) {
        cocos2d::Node* key = DomUtils::querySelector(gate, "parentalGateKey_" + label);
        ASSERT_NE(key, nullptr) << label;
        // The middle of the key in world coordinates, so the tap has to find the key by position,
        // as a finger would.
        cocos2d::Rect box = DomUtils::getWorldBoundingBox(key);
        gate->tapAt(cocos2d::Vec2(box.getMidX(), box.getMidY()));
    }
    GateTarget* target = nullptr;
};

TEST_F(ParentalGateTest, RightAnswerOpensWrongAnswerClosesForGood) {
    Utilities::setRandomSeed(11);
    ParentalFlyout* gate = openGate();
    int answer = gate->getExpectedAnswer();
    ASSERT_GE(answer, 10);
    ASSERT_LE(answer, 99);
    EXPECT_EQ(gate->getQuestionText().find_first_of("0123456789"), std::string::npos) << "numbers are words";
    EXPECT_EQ(DomUtils::querySelector(scene(), "parentalGateKey_5") != nullptr, true);

    // With 47 as the answer the keys are 4, erase, 4, 7. Without the erase the second 4 would make
    // 44 and settle the matter too early.
    tapKey(gate, std::to_string(answer / 10));
    tapKey(gate, "<");  // erase, then type the whole answer
    tapKey(gate, std::to_string(answer / 10));
    EXPECT_EQ(target->accepted + target->rejected, 0);
    // The second digit decides at once; there is no key to confirm.
    tapKey(gate, std::to_string(answer % 10));
    EXPECT_EQ(target->accepted, 1);
    EXPECT_EQ(DomUtils::querySelector(scene(), "parentalGateKey_5"), nullptr) << "the gate closed";

    gate = openGate();
    answer = gate->getExpectedAnswer();
    gate->retain();  // keep it to poke at it after it closed
    // Stays at two digits: 47 gives 48, while 99 steps down to 98 because 100 would need a third.
    int wrong = answer == 99 ? 98 : answer + 1;
    gate->enterDigit(wrong / 10);
    gate->enterDigit(wrong % 10);
    EXPECT_EQ(target->rejected, 1);
    gate->enterDigit(answer / 10);  // no second try on a closed gate
    gate->enterDigit(answer % 10);
    EXPECT_EQ(target->accepted, 1);
    gate->release();
}

TEST_F(ParentalGateTest, CloseAndBackKeyRejectWithoutLeavingThePage) {
    ParentalFlyout* gate = openGate();
    tapKey(gate, "X");
    EXPECT_EQ(target->rejected, 1);

    openGate();
    // The open gate holds one priority, and the check after the key shows that closing gives it
    // back. If it were kept, the page would go on ignoring the back key.
    EXPECT_EQ(QvApp::Services::Navigator::getCurrentBackkeyPriority(), 1);  // the page does not see the key
    cocos2d::EventKeyboard back(cocos2d::EventKeyboard::KeyCode::KEY_BACK, false);
    cocos2d::Director::getInstance()->getEventDispatcher()->dispatchEvent(&back);
    EXPECT_EQ(target->rejected, 2);
    EXPECT_EQ(QvApp::Services::Navigator::getCurrentBackkeyPriority(), 0);
}

TEST_F(ParentalGateTest, RandomTappingAlmostNeverPasses) {
    Utilities::setRandomSeed(2024);
    const char* keys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "<", "X"};
    const int openings = 300;
    for (int i = 0; i < openings; ++i) {
        ParentalFlyout* gate = openGate();
        // A tap may close the gate, so this reference keeps the pointer valid until the matching
        // release.
        gate->retain();
        // Taps until the number of verdicts rises from i to i + 1, with 50 taps as a limit so that
        // a gate that gives no verdict fails instead of hanging. The random number is an index
        // into the twelve keys and has to stay below 12.
        for (int taps = 0; taps < 50 && target->accepted + target->rejected == i; ++taps)
            tapKey(gate, keys[Utilities::getRandomNumberWithinRange(0, 12)]);
        gate->release();
        ASSERT_EQ(target->accepted + target->rejected, i + 1);
    }
    // One chance in about ninety per opening; a gate that let every fourth tap through would fail.
    EXPECT_LE(target->accepted, openings / 30);
}

// The whole keypad stays inside the window, from the app's design size (a phone
// window in points) up to a large desktop window.
TEST_F(ParentalGateTest, KeypadFitsInsideTheWindow) {
    for (const cocos2d::Size& win : {cocos2d::Size(568, 320), cocos2d::Size(480, 320), cocos2d::Size(1366, 768),
                                     cocos2d::Size(1000, 600)}) {
        // Replaces the window made by SetUp, since the gate has to be laid out for the size under
        // test.
        curiola::test::startBareDirector(win);
        QvApp::Services::Navigator::reset();
        ParentalFlyout* gate = openGate();
        const cocos2d::Rect screen(0, 0, win.width, win.height);
        for (const char* label : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "X", "0", "<"}) {
            cocos2d::Node* key = DomUtils::querySelector(gate, std::string("parentalGateKey_") + label);
            ASSERT_NE(key, nullptr) << label;
            const cocos2d::Rect box = DomUtils::getWorldBoundingBox(key);
            // Two opposite corners are enough: the box is upright, so if both lie inside the
            // screen the whole key does.
            EXPECT_TRUE(screen.containsPoint(box.origin) &&
                        screen.containsPoint(cocos2d::Vec2(box.getMaxX(), box.getMaxY())))
                << "key " << label << " at " << box.origin.x << "," << box.origin.y << " size " << box.size.width
                << "x" << box.size.height << " in a " << win.width << "x" << win.height << " window";
        }
        // Closes the gate before the next size starts a new director.
        gate->cancel();
    }
}

}  // namespace
