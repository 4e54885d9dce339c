// The match-the-shadow quizzes played through the whole program: every picture dragged onto its own
// shadow, and a picture dropped on a foreign shadow as the wrong answer.

#include <algorithm>
#include <cmath>

#include "MatchingPlay.h"
#include "MatchingRows.h"
#include "2d/Node.h"
#include "PlayThrough.h"
#include "framework/QuizBaseLayer.h"
#include "OneHarnessPerProcess.h"
#include "ScreenPixels.h"
#include "storage/DataStore.h"

namespace curiola::games {

namespace {

using namespace matching;

const char* const kFamily = "matching";
// Stars follow the play's time on the wall clock, which a loaded machine cannot promise.
constexpr int kLeastStars = 1;

void dragEveryPictureOntoItsShadow(GameSession& s) {
    ASSERT_NE(s.waitForNode("shadowPicture"), nullptr);
    s.screenshot(kFamily, "MatchTheShadow_round");
    dragEveryPieceOntoItsHole(s, "shadowPicture", "shadowHole", 0.6f);
    s.skipWaiting(6.0f);  // the reveal or the tractor's ride
}

// The farm: the pictures and their shadows lie clear of the tractor and its trolley; each matched
// fruit rides on the trolley's bed, and the tractor pulls them all away, head first (the facing
// watcher follows it).
void loadTheFarmTrolley(GameSession& s) {
    ASSERT_NE(s.waitForNode("shadowPicture"), nullptr);
    ASSERT_EQ(s.currentQuiz()->getCurrentSetId(), "fruit_set_2");
    cocos2d::Node* trolley = s.find("trolley");
    cocos2d::Node* tractor = s.find("tractor");
    ASSERT_TRUE(trolley && tractor);
    s.screenshot(kFamily, "MatchTheShadow_farm");
    // The trolley stands on the ground the tractor's wheels roll on, not floating over it.
    cocos2d::Node* wheel = s.find("wheel_back");
    ASSERT_NE(wheel, nullptr);
    EXPECT_NEAR(screenBox(trolley).getMinY(), screenBox(wheel).getMinY(), 4.0f) << "the trolley's wheels and the tractor's stand apart";
    // Every wheel is seen whole and apart: along a line through the wheels' lower part (under their
    // hubs) the dark tyre through each of the tractor's wheels ends where that wheel ends; a trolley
    // wheel half behind a tractor wheel would run on from it and read as a third wheel on the
    // tractor. The trolley shows a wheel of its own too: three runs at least.
    {
        ScreenPixels frame;
        ASSERT_TRUE(frame.capture(s, kFamily, "MatchTheShadow_farm_wheels"));
        const cocos2d::Rect w = screenBox(wheel);
        const int row = static_cast<int>(std::lround(ScreenPixels::pixelOf(cocos2d::Vec2(w.getMidX(), w.getMinY() + 0.15f * w.size.height)).y));
        const auto column = [](float x) { return static_cast<int>(std::lround(ScreenPixels::pixelOf(cocos2d::Vec2(x, 0)).x)); };
        const auto tyre = [&](int x) {
            const cocos2d::Color4B c = frame.at(x, row);
            return std::max({c.r, c.g, c.b}) < 90;
        };
        int runs = 0;
        for (int x = column(screenBox(trolley).getMinX()), end = column(screenBox(tractor).getMaxX()); x <= end; ++x)
            runs += tyre(x) && !tyre(x - 1);
        EXPECT_GE(runs, 3) << "the wheels along the line under their hubs make " << runs << " dark runs";
        for (const char* name : {"wheel_back", "wheel_front"}) {
            const cocos2d::Rect own = screenBox(s.find(name));
            int from = column(own.getMidX()), to = from;
            while (from > 0 && tyre(from - 1)) --from;
            while (to + 1 < frame.width() && tyre(to + 1)) ++to;
            EXPECT_GE(from, column(own.getMinX()) - 2) << "another wheel shows behind the tractor's " << name << ", from x " << from;
            EXPECT_LE(to, column(own.getMaxX()) + 2) << "another wheel shows behind the tractor's " << name << ", to x " << to;
        }
    }
    const auto pictures = piecesOf(s, "shadowPicture");
    for (cocos2d::Node* piece : pictures) {
        for (cocos2d::Node* vehicle : {trolley, tractor})
            EXPECT_FALSE(screenBox(piece).intersectsRect(screenBox(vehicle))) << GameSession::describe(piece) << " lies over the "
                                                                              << GameSession::describe(vehicle);
        cocos2d::Node* shadow = holeFor(s, piece, "shadowHole");
        ASSERT_NE(shadow, nullptr);
        for (cocos2d::Node* vehicle : {trolley, tractor})
            EXPECT_FALSE(screenBox(shadow).intersectsRect(screenBox(vehicle))) << "the shadow of " << GameSession::describe(piece)
                                                                               << " lies over the " << GameSession::describe(vehicle);
    }
    for (cocos2d::Node* piece : pictures) {
        ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(holeFor(s, piece, "shadowHole"))));
        s.skipWaiting(0.6f);
        // On the bed: over the trolley, from side to side, and standing on it.
        const cocos2d::Rect fruit = screenBox(piece), bed = screenBox(trolley);
        EXPECT_TRUE(fruit.getMidX() > bed.getMinX() && fruit.getMidX() < bed.getMaxX() && fruit.getMinY() > bed.getMidY() &&
                    fruit.getMinY() < bed.getMaxY())
            << GameSession::describe(piece) << " at " << fruit.getMidX() << ", " << fruit.getMinY() << " is not on the trolley's bed ("
            << bed.getMinX() << ".." << bed.getMaxX() << ", " << bed.getMinY() << ".." << bed.getMaxY() << ")";
        EXPECT_LT(fruit.getMidX(), screenBox(tractor).getMinX()) << GameSession::describe(piece) << " rides behind the tractor's cab";
    }
    s.skipWaiting(6.0f);  // the tractor's ride
}

// A picture on a shadow that is not its own: "effect_card_flip", and the picture goes home.
void dropAPictureOnAForeignShadow(GameSession& s) {
    ASSERT_NE(s.waitForNode("shadowPicture"), nullptr);
    cocos2d::Node* picture = piecesOf(s, "shadowPicture").front();
    cocos2d::Node* foreign = holeFor(s, picture, "shadowHole", false);
    ASSERT_NE(foreign, nullptr);
    const cocos2d::Vec2 home = picture->getPosition();
    ASSERT_TRUE(s.dragNode(picture, GameSession::centreOf(foreign)));
    s.wait(0.8f);
    EXPECT_NEAR(picture->getPosition().distance(home), 0.0f, 1.0f) << "back where it started";
}

void spellTheWord(GameSession& s) {
    ASSERT_NE(s.waitForNode("shadowPicture"), nullptr);
    s.screenshot(kFamily, "SequentialMatchTheShadow_letters");
    dragEveryPieceOntoItsHole(s, "shadowPicture", "shadowHole", 0.5f);
    ASSERT_NE(s.waitForNode("spelledWord", 2.0f), nullptr) << "the spelled word's picture";
}

// Ten iterations: every picture onto its own shadow; each drop turns its smiley and brings the next
// iteration.
void playTenIterations(GameSession& s) {
    ASSERT_NE(s.waitForNode("sol_sprite_itr_0"), nullptr);
    s.screenshot(kFamily, "MatchTheShadowActivity_iteration");
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        cocos2d::Node* picture = s.find("sol_sprite_itr_" + n);
        ASSERT_NE(picture, nullptr) << "iteration " << i;
        ASSERT_EQ(holesOf(s, "ref_sprite_itr_" + n).size(), 4u) << "four shadows";
        cocos2d::Node* shadow = holeFor(s, picture, "ref_sprite_itr_" + n);
        ASSERT_NE(shadow, nullptr);
        ASSERT_TRUE(s.dragNode(picture, GameSession::centreOf(shadow)));
        s.skipWaiting(0.8f);
        cocos2d::Node* smiley = s.find("smiley_iteration_" + n);
        ASSERT_NE(smiley, nullptr);
        EXPECT_EQ(smiley->getOpacity(), 255) << "the smiley of iteration " << i << " follows the drop";
    }
}

// A picture on a foreign shadow: one wrong attempt, a sad smiley, and the next iteration comes in.
void dropTheFirstPictureOnAForeignShadow(GameSession& s) {
    ASSERT_NE(s.waitForNode("sol_sprite_itr_0"), nullptr);
    cocos2d::Node* picture = s.find("sol_sprite_itr_0");
    cocos2d::Node* foreign = holeFor(s, picture, "ref_sprite_itr_0", false);
    ASSERT_NE(foreign, nullptr);
    ASSERT_TRUE(s.dragNode(picture, GameSession::centreOf(foreign)));
    s.wait(0.8f);
    EXPECT_EQ(s.currentQuiz()->getWrongAttempts(), 1);
    EXPECT_TRUE(s.soundAskedFor("effect_enforcement_negative"));
    cocos2d::Node* next = s.find("sol_sprite_itr_1");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(s.unreachable(next, GameSession::centreOf(next), GameSession::Touch::Drag).empty()) << "the next picture came in";
}

}  // namespace

std::vector<QuizPlay> matching::matchTheShadowRows() {
    QuizPlay farm("MatchTheShadow", kFamily, loadTheFarmTrolley, kLeastStars);
    farm.linkQuery = "&set_id=fruit_set_2";
    farm.name = "MatchTheShadow_fruit_set_2";
    return {QuizPlay("MatchTheShadow", kFamily, dragEveryPictureOntoItsShadow, kLeastStars), farm,
            QuizPlay("SequentialMatchTheShadow", kFamily, spellTheWord, kLeastStars),
            QuizPlay("MatchTheShadowActivity", kFamily, playTenIterations, kLeastStars)};
}

// The case toggle stores the other case and leaves the quiz at once; the letters change from the next play.
TEST(SequentialMatchTheShadowCase, TheToggleStoresTheOtherCaseAndSkips) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    GameSession s(quizLink("SequentialMatchTheShadow"));
    ASSERT_TRUE(s.started());
    ASSERT_NE(s.waitForNode("letterCaseToggle"), nullptr);
    auto* user = QvApp::Storage::DataStoreManager::getInstance()->getUser();
    EXPECT_NE(user->getKey("SequentialMatchTheShadowType"), "uppercaseLetters") << "lower case at first";
    ASSERT_TRUE(s.tapNode("letterCaseToggle"));
    s.skipWaiting(1.0f);
    EXPECT_EQ(user->getKey("SequentialMatchTheShadowType"), "uppercaseLetters");
    EXPECT_FALSE(s.storedScore("SequentialMatchTheShadow").has_value()) << "a skip stores no score";
}

INSTANTIATE_TEST_SUITE_P(MatchingShadow, QuizWrongAnswerTest,
                         ::testing::Values(QuizWrongAnswer("MatchTheShadow", kFamily, dropAPictureOnAForeignShadow,
                                                           "effect_card_flip"),
                                           QuizWrongAnswer("MatchTheShadowActivity", kFamily, dropTheFirstPictureOnAForeignShadow,
                                                           "effect_card_flip")),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
